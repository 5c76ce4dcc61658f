#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QPushButton;

namespace zov::shell {
class TelaEntrada;
}

namespace zov::lancamentos {

// The print buttons of a posting window. Each prints the posting shown, so it is enabled only on a
// saved posting (the window browsing: not while a new posting is typed nor while changes are
// unsaved, in a box or in a row of the items) and only while its report is in the program. The
// buttons follow the window: each change of a field, entering or leaving a field, a row of the items
// begun or ended; the window also calls Atualiza after each move to another posting and Desabilita
// when it is cleared.
class ImpressaoDaPostagem : public QObject {
public:
    explicit ImpressaoDaPostagem(shell::TelaEntrada& janela);

    // botao prints through the report class relatorio ("frmRel00343"). motivo, when given, is what
    // the disabled button's tool tip says while the posting shown is not saved (its own tool tip
    // comes back once it is).
    void Acrescenta(QPushButton* botao, const QString& relatorio, const QString& motivo = {});
    void Atualiza();
    void Desabilita();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    shell::TelaEntrada& m_janela;
    struct Botao {
        QPushButton* botao;
        QString relatorio, motivo, dica;
    };
    QList<Botao> m_botoes;
};

} // namespace zov::lancamentos

#pragma once

#include "adapter/MapeamentoCampos.h"
#include "adapter/PerguntasAdapta.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zov::adapter {

// The question of a table copy: in table mode, which old table fills a new table that has no
// namesake; in field mode, which old field (or constant text) fills each field of the new table.
// The grid's second column is edited in place; ".." on the selected row picks an old field.
class frmAdapDif : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Tabela, Campos };

    // Table mode.
    frmAdapDif(const QString& mensagem, const QStringList& tabelasAnteriores, QWidget* parent = nullptr);
    // Field mode: the rows of mapa, the old table's fields offered by "..".
    frmAdapDif(const QString& mensagem, const MapeamentoCampos& mapa, const QStringList& camposAnteriores,
               QWidget* parent = nullptr);

    RespostaMapa Resposta() const { return m_resposta; }
    QString TabelaEscolhida() const { return m_tabela; }
    // The mapping as edited.
    MapeamentoCampos Mapa() const { return m_mapa; }

    // Picks a field for the selected row (what ".." opens); a test sets its own.
    std::function<QString(const QStringList& campos)> escolheCampo;

protected:
    // The dialog has no control box: Esc does not leave it (only its buttons do).
    void reject() override {}

private:
    void Monta(const QString& mensagem);
    void SelecionaLinha(int linha);
    void Limpa();
    void PegaCampo();
    void Fecha(RespostaMapa resposta);

    Modo m_modo;
    MapeamentoCampos m_mapa;
    QStringList m_camposAnteriores;
    RespostaMapa m_resposta = RespostaMapa::Cancela;
    QString m_tabela;
    int m_linhaSel = -1;
    bool m_ocupado = false;

    QLabel* labMsg = nullptr;
    QListWidget* lstTabelas = nullptr;
    QTableWidget* picCp = nullptr;
    QPushButton* botCp = nullptr;
    QPushButton* botLimpa = nullptr;
    QPushButton* botCancela = nullptr;
    QPushButton* botIgnora = nullptr;
    QPushButton* botOk = nullptr;
};

} // namespace zov::adapter

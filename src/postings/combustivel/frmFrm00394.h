#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zov::engine {
class Database;
}

namespace zov::lancamentos {

class frmFrm00322;

// The plate look-up of the fill-up window: a plate and Enter list the vehicle's fill-ups, newest
// first; choosing one moves the fill-up window to it and closes the look-up.
class frmFrm00394 : public QWidget {
    Q_OBJECT

public:
    explicit frmFrm00394(frmFrm00322* abastecimento, QWidget* parent = nullptr);

    QLineEdit* Placa() const { return m_placa; }
    QLineEdit* Descricao() const { return m_descricao; }
    QTreeWidget* Lista() const { return m_lista; }
    QPushButton* Imprime() const { return m_imprime; }

    // Lists the fill-ups of the vehicle with the plate typed; false (and the message) when none has it.
    bool ListaAbastecimentosPlaca();
    // Moves the fill-up window to the chosen fill-up and closes this window.
    void PosicionaAbastecimento();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QPointer<frmFrm00322> m_abastecimento;
    QLineEdit* m_placa;
    QLineEdit* m_descricao;
    QTreeWidget* m_lista;
    QPushButton* m_imprime;
    QString m_codigo; // the vehicle found last
    // The print window this look-up opened, which follows every vehicle found afterwards.
    QPointer<QWidget> m_impressao;
    void EntregaVeiculo();
    QHash<QString, QString> QuantidadesDoVeiculo(engine::Database& banco) const;
};

} // namespace zov::lancamentos

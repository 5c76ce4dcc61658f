#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

// The window of a user's query that takes long: how many rows it has read so far, and "Parar"
// (also Esc and the close box), which ends the statement. It stays open until the statement has
// ended; while it is shown no other window takes input.
class frmExecutaConsulta : public QDialog {
    Q_OBJECT

public:
    explicit frmExecutaConsulta(QWidget* parent = nullptr);

    void MostraLinhas(qint64 lidas);
    QLabel* labLinhas() const { return m_linhas; }
    QPushButton* botParar() const { return m_parar; }
    bool PararPedido() const { return m_pararPedido; }
    // Closes the window once the statement has ended (before, closing it only asks to stop).
    void Encerra();

signals:
    void Parar();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override { PedeParada(); }

private:
    void PedeParada();

    QLabel* m_linhas = nullptr;
    QPushButton* m_parar = nullptr;
    bool m_pararPedido = false;
    bool m_podeFechar = false;
};

// Runs a query a user wrote or put together (the saved-query grid, the builder's test run), already
// checked as one reading (engine::TabelasDaLeitura), and gives its record set. Its rows are read
// on a connection of their own (engine::LeituraSeparada) while this thread goes on processing
// events; a query that has not answered within a moment shows frmExecutaConsulta until it ends.
// It never holds the shared file long (a long one goes on over a private copy) and keeps a bounded
// number of rows (engine::LimitesLeitura); when it had more, aviso (when given) receives what to
// tell the user ("São mostradas só as primeiras N linhas ..."), else it is emptied.
// Throws DbError: the query's own errors, and 3059 when the user stopped it, saying how many rows
// had been read.
std::unique_ptr<engine::Recordset> ExecutaConsulta(engine::Database& banco, const QString& sql, int tipo,
                                                   QWidget* pai = nullptr, QString* aviso = nullptr);

} // namespace zov::shell

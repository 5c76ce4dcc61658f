#pragma once

#include "adapter/AdaptaBanco.h"
#include "adapter/PerguntasJanela.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zov::engine {
class Workspace;
}

namespace zov::adapter {

// The adapter's window: the database to adapt (one of the system's three) and its folder; "&Ok"
// runs the adaptation, "&Cancela  " ends the program or, during a run, asks to cancel it.
class frmAdapta : public QDialog {
    Q_OBJECT
public:
    struct Dados {
        QString pastaPrograma;
        QStringList bancos;   // "VEICULO.MDB", "CLIENTES.MDB", "XAL.MDB"
        QStringList senhas;   // per database; empty for none
        QString chavePermissoes;
    };

    frmAdapta(engine::Workspace& ws, Dados dados, QWidget* parent = nullptr);

    PerguntasJanela& Perguntas() { return *m_perguntas; }
    AdaptaBanco::Resultado UltimoResultado() const { return m_resultado; }

protected:
    void reject() override; // Esc and the close button act as "&Cancela  "

private:
    void Escolhe(int indice);
    void AtualizaOk();
    void EscolhePasta();
    void Executa();
    void Cancela();

    Dados m_dados;
    int gBancoSel = 0;
    bool m_executando = false;
    AdaptaBanco::Resultado m_resultado = AdaptaBanco::Resultado::FaltaArquivo;
    std::unique_ptr<PerguntasJanela> m_perguntas;
    std::unique_ptr<AdaptaBanco> m_adapta;

    QLabel* labTitulo = nullptr;
    QList<QRadioButton*> opcDB;
    QLabel* labDEF = nullptr;
    QLineEdit* txtDir = nullptr;
    QPushButton* botDir = nullptr;
    QPushButton* botOk = nullptr;
    QPushButton* botCancela = nullptr;
    QLabel* labGauge = nullptr;
};

} // namespace zov::adapter

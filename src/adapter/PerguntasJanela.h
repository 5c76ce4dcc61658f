#pragma once

#include "adapter/PerguntasAdapta.h"

#include <QMessageBox>

class QLabel;
class QWidget;

namespace zov::adapter {

// The run's questions asked with the program's dialogs and message boxes.
class PerguntasJanela : public PerguntasAdapta {
public:
    // pai: the adapter's window; gauge: the label that shows the percentage.
    PerguntasJanela(QWidget* pai, QLabel* gauge);

    // A message box (Ok, or Yes/No with No as default when simNao is given); true for Yes.
    static bool Caixa(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                      bool simNao);

    RespostaMapa EscolheTabela(const QString& mensagem, const QStringList& tabelasAnteriores,
                               QString& escolhida) override;
    RespostaMapa RelacionaCampos(const QString& mensagem, const QString& tabelaAnterior,
                                 const CamposAnteriores& camposAnteriores, MapeamentoCampos& mapa) override;
    void AvisaLog(const QString& texto) override;
    bool ApagaConsultas(const QString& texto) override;
    void Erro(const QString& texto) override;
    void Terminou(const QString& texto) override;
    void VerLog(const QString& texto, const QString& arquivoLog) override;
    void Progresso(int percentual) override;
    void ProcessaEventos() override;

private:
    QWidget* m_pai;
    QLabel* m_gauge;
};

} // namespace zov::adapter

#pragma once

#include "adapter/MapeamentoCampos.h"

#include <QString>
#include <QStringList>

namespace zov::adapter {

// What the user chose in a mapping dialog.
enum class RespostaMapa { Prossegue, Ignora, Cancela };

// Everything the run asks or tells the user. The program answers with its windows; a test
// answers from a script.
class PerguntasAdapta {
public:
    virtual ~PerguntasAdapta() = default;

    // No old table has the new table's name: escolhida receives the old table to copy from
    // (Prossegue), or the table stays empty (Ignora), or the run is cancelled.
    virtual RespostaMapa EscolheTabela(const QString& mensagem, const QStringList& tabelasAnteriores,
                                       QString& escolhida) = 0;
    // The structures differ: the user relates the fields (mapa comes pre-filled by name, with the
    // new fields' types; camposAnteriores are the old table's fields with theirs).
    virtual RespostaMapa RelacionaCampos(const QString& mensagem, const QString& tabelaAnterior,
                                         const CamposAnteriores& camposAnteriores, MapeamentoCampos& mapa) = 0;
    // The first row refused: the log file is about to be created.
    virtual void AvisaLog(const QString& texto) = 0;
    // Delete the saved-queries file? (Yes/No)
    virtual bool ApagaConsultas(const QString& texto) = 0;
    virtual void Erro(const QString& texto) = 0;
    virtual void Terminou(const QString& texto) = 0;
    // Values or rows were not carried over exactly: offers to show the log file (Yes shows it;
    // when nothing can show it, the user is told where it is).
    virtual void VerLog(const QString& texto, const QString& arquivoLog) = 0;
    // Percentage of the tables done; the window repaints (and may ask to cancel) here.
    virtual void Progresso(int percentual) = 0;
    // Called once per table and once per row: the window processes its pending events.
    virtual void ProcessaEventos() = 0;
};

} // namespace zov::adapter

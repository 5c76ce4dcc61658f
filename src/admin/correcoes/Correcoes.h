#pragma once

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <functional>

namespace zov::engine {
class Database;
class Workspace;
} // namespace zov::engine

namespace zov::admin {

// The bulk corrections of the fill-ups, the parts items and the contract links. Each call is one
// unit of work on the workspace: it commits whole or leaves every table as it was (an error, or a
// cancel asked through the progress function, rolls it back). After the commit the call writes one
// line to the main database's audit log naming what it did and how many rows.

// Told the percentage done (0 to 100) after each step; answers false to stop the run, which then
// ends with DbError 3059 and changes nothing.
using Progresso = std::function<bool(int porcento)>;

// Thrown as DbError 3059 by a run that the user stopped.
[[noreturn]] void Interrompe();

// A file the run writes for the user (the text export's) could not be written: the message names
// the user's folder and file with the system's cause, and is shown as it is, since the data folder
// is not at fault.
class ErroDoArquivo {
public:
    explicit ErroDoArquivo(QString mensagem) : m_mensagem(std::move(mensagem)) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

struct ResultadoSecretaria {
    int cabecalhos = 0;      // fill-up headers written
    int itens = 0;           // fill-up items written
    int itensJaneiro = 0;    // January items re-priced (0 unless asked)
};

// Copies every vehicle's secretaria into all of its fill-up headers and items; with janeiro, also
// re-prices the January fill-up items at their fuels' current prices (item price, total and header
// total kept in step). Progress after each vehicle.
ResultadoSecretaria AtualizaSecretariaAbastecimentos(engine::Database& bd, engine::Workspace& ws, bool janeiro,
                                                     const Progresso& progresso);

// Gives every fill-up item the secretaria and vehicle of its header. An item is matched to a header
// by date and number; a date and number that two headers share (typed numbers) is left alone, so
// that the items of one header never take another's values. Returns the items changed.
int SincronizaItensAbastecimento(engine::Database& bd, engine::Workspace& ws, const Progresso& progresso);

// The new secretaria code as stored: the digits typed, zero-padded to two; empty when none.
QString CodigoSecretaria(const QString& digitado);

// Replaces the secretaria code velha by nova in the parts-replacement items; returns the rows.
int MudaSecretariaReposicao(engine::Database& bd, engine::Workspace& ws, const QString& velha, const QString& nova);

struct ResultadoExclusao {
    int cabecalhos = 0;
    int itens = 0;
    int contadores = 0; // day counters deleted (those of days left without fill-ups)
};

// The fill-up headers and items that ApagaAbastecimentos would delete for the same choice, counted
// now (contadores stays 0); DbError when the database cannot be read.
ResultadoExclusao ContaAbastecimentos(engine::Database& bd, const QString& mes, const QString& veiculo);

// Deletes the fill-ups (headers and items) of one month (mes "01".."12"; empty or "00": all) and
// one vehicle (empty: all). A day counter goes only when no fill-up of its day is left, so the next
// number of a day never repeats one that still exists. The audit line is written only when a row
// was deleted.
ResultadoExclusao ApagaAbastecimentos(engine::Database& bd, engine::Workspace& ws, const QString& mes,
                                      const QString& veiculo);

struct FiltroPreco {
    QString combustivel;  // Codigo_c
    QString secretaria;   // empty: every secretaria
    QDate inicio, fim;    // inclusive
    zov::Decimal preco;   // per litre, above 0
};

// Re-prices the fill-up items of one fuel in a period: each item's price per litre becomes the new
// price and its total the price times its quantity (rounded once to 2 places, halves to even); the totals
// of the headers of those items are rebuilt from their items. Returns the items re-priced.
int AtualizaValorAbastecimentos(engine::Database& bd, engine::Workspace& ws, const FiltroPreco& filtro,
                                const Progresso& progresso);

struct ResultadoContrato {
    int veiculos = 0;  // vehicles of the choice
    int ligados = 0;   // links added
};

// What VinculaContrato would do, read without writing: the vehicles of the choice and how many of
// them still lack the contract.
ResultadoContrato ContaVinculos(engine::Database& bd, const QString& contrato, const QString& secretaria,
                                const QString& combustivel);

// Links the contract to every vehicle of the secretaria (and of the fuel, when given) that does
// not have it yet.
ResultadoContrato VinculaContrato(engine::Database& bd, engine::Workspace& ws, const QString& contrato,
                                  const QString& secretaria, const QString& combustivel);

// The access codes of the deletion and the re-pricing: numbers derived from the date only, each
// dialog its own. They keep a casual user out; the rights decide who may open the dialogs.
QString CodigoLiberacao(const QDate& hoje);
int CodigoAutorizacao(const QDate& hoje);

} // namespace zov::admin

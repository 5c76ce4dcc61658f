#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace zov::engine {
class Database;
class DbError;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

class TelaRegistros;

// Navigation codes of Navega.
namespace CodigoNavega {
inline constexpr int Primeiro = 0;
inline constexpr int Anterior = 1;
inline constexpr int Seguinte = 2;
inline constexpr int Ultimo = 3;
inline constexpr int AposExclusao = 4; // off the record just deleted
} // namespace CodigoNavega

// Moves the window's record set (first, previous, next, last, or off a deleted record) and shows the
// result; a move that fails is passed over, an empty set ends with no record shown.
void Navega(TelaRegistros& janela, int codigo);


// The selectable indexes of a table, in the engine's order: no foreign-key index, no name with "~".
QStringList IndicesSelecionaveis(engine::Database& banco, const QString& tabela);

// A read the window makes at rest (the tool bar's count and the order selector at an activation)
// that another station kept out: past the busy timeout (a read made while another read's wait
// stands, whose note runs the events: waits do not nest), or in a wait the user gave up. The
// window keeps what it showed and reads again at its next activation or refresh; nothing is told,
// since nothing the user asked for failed.
bool LeituraEmRepousoAdiada(const engine::DbError& e);

// Fills the order selector for janela: resource text 140 (no order), the window's own order in
// captions (or resource text 143), then the selectable indexes of its table by their display names;
// gListaIndices gets their engine names. The item chosen is vgIndEmUso. Indexes kept out
// (LeituraEmRepousoAdiada) leave the selector as it was filled for this window, or empty.
void PreencheIndices(TelaRegistros& janela);

// Empties the order selector (its list and its text) and gListaIndices: once the window it spoke
// for has closed, the selector names no order of a window that is gone.
void LimpaSeletorOrdem();

// The fields of an index as the engine gives them ("+A;-B"); empty when the table has no such index.
QString CamposDoIndice(engine::Database& banco, const QString& tabela, const QString& indice);

} // namespace zov::shell

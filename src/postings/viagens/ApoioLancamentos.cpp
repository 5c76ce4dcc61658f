/*
 * Small helpers shared by posting windows, working on the window passed in or on the vehicle
 * table. They fill an empty date box, confirm a memo box, move the window's table to a key and
 * read one field of a vehicle.
 */
#include "postings/viagens/ApoioLancamentos.h"

#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

namespace zov::lancamentos {

bool Editando(const shell::TelaEntrada& janela) {
    return janela.vgSituacao == shell::SituacaoTela::Incluindo || janela.vgSituacao == shell::SituacaoTela::Alterando;
}

bool PoeDataDeHoje(shell::TelaEntrada& janela, int campo) {
    // The slashes are removed first, so a box holding just its date mask counts as empty.
    if (!Editando(janela) || !QString(janela.txtCp(campo)->text()).remove(u'/').trimmed().isEmpty()) return false;
    janela.Campo(campo).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

void ConfirmaMemo(shell::TelaEntrada& janela, int campo) {
    QLineEdit* caixa = janela.txtCp(campo);
    const QString maiusculas = caixa->text().toUpper();
    if (maiusculas != caixa->text()) janela.Campo(campo).Text(maiusculas);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(caixa, &tab);
}

bool SincronizaPorChave(shell::TelaEntrada& janela, const QVariantList& chave) {
    engine::Recordset* rs = janela.vgTb.get();
    if (!rs || rs->Type() != engine::dbOpenTable || rs->Eof() || rs->Bof()) return true;
    const QString indice = rs->Index();
    // The present place is kept as a fallback: when the key is not found, the window stays on the
    // same record.
    QByteArray marca = rs->Bookmark();
    rs->setIndex(janela.vgIndDefault);
    rs->Seek(QStringLiteral("="), chave);
    if (!rs->NoMatch()) marca = rs->Bookmark();
    // The caller's index goes back before the bookmark, so the position is set last, under that
    // index.
    rs->setIndex(indice);
    rs->setBookmark(marca);
    janela.Reposition();
    return true;
}

// An empty QVariant means no open database, a blank code or no such vehicle; a null field also
// reads as null.
QVariant CampoDoVeiculo(const QString& codigo, const QString& campo) {
    engine::Database* bd = core::gBD[0].get();
    if (!bd || codigo.trimmed().isEmpty()) return {};
    auto rs = bd->OpenRecordset(QStringLiteral("SELECT * FROM Veiculo WHERE Codigo_v = ?"), {codigo.trimmed()});
    return rs->Eof() ? QVariant() : rs->Fields(campo).Value();
}

} // namespace zov::lancamentos

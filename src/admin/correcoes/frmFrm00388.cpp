/*
 * Replaces one secretaria code by another in the parts items, with an optional resync of the
 * fill-up items beforehand. Executa normalises both typed codes, checks that the new one is
 * registered, asks about the resync and then makes up to two separate runs through Roda. A refused
 * code or an unfinished run leaves the dialog open for another try.
 */
#include "admin/correcoes/frmFrm00388.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QApplication>
#include <QLineEdit>

namespace zov::admin {

frmFrm00388::frmFrm00388(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00388"), 388, 25120, parent) {
    auto* velha = NovaCaixa(0, core::TextoRecurso(25128), shell::kTexto, QStringLiteral("99"), 0);
    velha->StuffChar(QStringLiteral("0"));
    // Box 1 holds the new code; the indexes given here are the ones txtCp and Recusa use.
    NovaCaixa(1, core::TextoRecurso(25129), shell::kTexto, QString(), 1)->MaxLength(254);
    TextosBotoes(25125, 25126, 25127, 0);
    resize(380, 150);
    TerminaCarga();
}

QString frmFrm00388::MensagemMudanca(int mudados, const QString& velha, const QString& nova) {
    if (mudados == 0)
        return QStringLiteral("Nenhum item de reposição tem a secretaria %1: nada foi alterado.").arg(velha);
    // The count fills %1 first, then both codes go in together: 5, "03" and "07" read as 5 items
    // moved from 03 to 07.
    return QStringLiteral("Operação executada com sucesso! %1 item(ns) de reposição passaram da secretaria %2 para a %3.")
        .arg(mudados)
        .arg(velha, nova);
}

QString frmFrm00388::PerguntaItens(const QString& velha, const QString& nova) {
    // The change of the parts items is the dialog's own work and happens either way: the question
    // says so, so that "Não" is not read as a refusal of that change.
    return QStringLiteral("Os itens de reposição da secretaria %1 passarão para a secretaria %2.\n\n"
                          "Copiar também a secretaria e o veículo de cada abastecimento para os seus itens?")
        .arg(velha, nova);
}

// Moves the focus to the box at fault, so the user can correct it at once.
bool frmFrm00388::Recusa(int caixa, const QString& texto) {
    MensagemCorrecao(QMessageBox::Critical, texto);
    txtCp(caixa)->setFocus();
    return false;
}

void frmFrm00388::Executa() {
    // The old code need not be registered: one that matches nothing ends in a count of 0, not in a
    // refusal.
    const QString velha = CodigoSecretaria(txtCp(0)->text());
    if (velha.isEmpty()) {
        Recusa(0, QStringLiteral("É necessário informar a secretaria velha!"));
        return;
    }
    const QString nova = CodigoSecretaria(txtCp(1)->text());
    if (nova.isEmpty()) {
        Recusa(1, QStringLiteral("É necessário informar a secretaria nova!"));
        return;
    }
    engine::Database& bd = *core::gBD[0];
    engine::Workspace& ws = core::gDBEngine().Workspaces(0);
    try {
        // Looks up the normalised code, the same value the change writes later, and binds it as a
        // parameter instead of joining it into the SQL.
        auto cadastro = bd.OpenRecordset(
            QStringLiteral("SELECT [Codigo secretaria] FROM Secretaria WHERE [Codigo secretaria] = ?"), {nova});
        if (cadastro->Eof()) {
            Recusa(1, QStringLiteral("A secretaria nova informada não está cadastrada!"));
            return;
        }
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
        return;
    }
    // Two corrections, each whole or not at all: the items' resync (when asked), then the change.
    if (PerguntaCorrecao(PerguntaItens(velha, nova)) &&
        !Roda([&](const Progresso& progresso) { SincronizaItensAbastecimento(bd, ws, progresso); }))
        return;
    // Reached when the resync was declined or has completed. Nothing here undoes a completed
    // resync if the change then fails.
    int mudados = 0;
    if (!Roda([&](const Progresso&) { mudados = MudaSecretariaReposicao(bd, ws, velha, nova); })) return;
    // Zero changed items still counts as a completed run: the user gets a warning instead of a
    // success message, and the dialog closes.
    MensagemCorrecao(mudados > 0 ? QMessageBox::Information : QMessageBox::Warning,
                     MensagemMudanca(mudados, velha, nova));
    accept();
}

} // namespace zov::admin

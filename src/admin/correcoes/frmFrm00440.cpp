/*
 * Sets a new price per litre on the fill-up items of a period and a fuel. Executar checks the
 * typed values and Executa does the run; both read them through CarregaVariaveis, so they
 * interpret the boxes alike. Executa does not repeat those checks: it counts on Executar having
 * returned an empty message for the same values. The update itself is AtualizaValorAbastecimentos,
 * called inside Roda once permission, code and question are passed.
 */
#include "admin/correcoes/frmFrm00440.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "core/base/Periodo.h"
#include "core/base/Relogio.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QLineEdit>

namespace zov::admin {

frmFrm00440::frmFrm00440(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00440"), 440, 32410, parent) {
    // These indexes are the ones Campo and txtCp use further down, so a box that changes number
    // must change there too.
    NovaCaixa(0, core::TextoRecurso(32419), shell::kTexto, QString(), 0)->MaxLength(2);
    NovaCaixa(1, core::TextoRecurso(32420), shell::kData, QStringLiteral("99/99/9999"), 1);
    NovaCaixa(2, core::TextoRecurso(32421), shell::kData, QStringLiteral("99/99/9999"), 2);
    NovaCaixa(3, core::TextoRecurso(32422), shell::kNumero, QStringLiteral("999,99"), 3)->Alignment(1);
    NovaCaixa(4, core::TextoRecurso(32423), shell::kTexto, QString(), 4)->MaxLength(3);
    NovaCaixa(5, core::TextoRecurso(32424), shell::kTexto, QStringLiteral("999999"), 5)->StuffChar(QStringLiteral("0"));
    TextosBotoes(32415, 32416, 32417, 32418);
    resize(440, 260);
    TerminaCarga();
}

// A value that is no date becomes an invalid QDate, which is left to ConfereDatas; an empty
// secretaria is passed on, as Executar does not demand one.
FiltroPreco frmFrm00440::CarregaVariaveis() const {
    FiltroPreco f;
    f.secretaria = Campo(0)->Value().toString().trimmed();
    f.inicio = Campo(1)->Value().toDate();
    f.fim = Campo(2)->Value().toDate();
    f.preco = zov::ValorDecimal(Campo(3)->Value());
    f.combustivel = Campo(4)->Value().toString().trimmed();
    return f;
}

// An empty return means the values are accepted. The first failure wins: with good dates, no fuel
// and a price of 0, the answer is the fuel message and the focus goes to box 4.
QString frmFrm00440::Executar(int vgOq) {
    if (vgOq != shell::OperacaoTela::Valida) return {};
    const FiltroPreco f = CarregaVariaveis();
    QString resposta;
    int caixa = -1;
    const core::FalhaDatas periodo = core::ConfereDatas(f.inicio, f.fim);
    if (periodo == core::FalhaDatas::Inicio) {
        resposta = QStringLiteral("Informe a Periodo Inicial correto!");
        caixa = 1;
    } else if (periodo != core::FalhaDatas::Nenhuma) {
        resposta = QStringLiteral("Informe a Periodo Final correto!");
        caixa = 2;
    } else if (f.combustivel.isEmpty()) {
        resposta = QStringLiteral("Favor informar o Combustivel");
        caixa = 4;
    } else if (f.preco <= zov::Decimal()) {
        // A price of 0 would wipe the totals of every matching item.
        resposta = QStringLiteral("Informe o Valor do Litro!");
        caixa = 3;
    }
    if (caixa >= 0) txtCp(caixa)->setFocus();
    QApplication::processEvents();
    return resposta;
}

void frmFrm00440::Executa() {
    if (!PermissaoCorrecao(0, QStringLiteral("Item abastece"), 3)) {
        MensagemCorrecao(QMessageBox::Critical,
                         QStringLiteral("Usuário sem permissão para alterar abastecimentos!"));
        return;
    }
    bool numero = false;
    const int codigo = txtCp(5)->text().trimmed().toInt(&numero);
    // toInt yields 0 for a text that is no number, so the flag is tested too. Leading zeros do not
    // matter, as "000123" reads as 123.
    if (!numero || codigo != CodigoAutorizacao(core::Hoje())) {
        MensagemCorrecao(QMessageBox::Warning, QStringLiteral("Código de Autorização errado!"));
        return;
    }
    if (!PerguntaCorrecao(QStringLiteral("confirma a operação?"))) return;
    const FiltroPreco filtro = CarregaVariaveis();
    int atualizados = 0;
    const bool feito = Roda([&](const Progresso& progresso) {
        atualizados = AtualizaValorAbastecimentos(*core::gBD[0], core::gDBEngine().Workspaces(0), filtro, progresso);
    });
    if (!feito) return;
    MensagemCorrecao(QMessageBox::Information,
                     QString::number(atualizados) + QStringLiteral(" Lançamentos foram atualizados!"));
}

} // namespace zov::admin

/*
 * Builds a dialog with a logo strip and an explanatory label, and copies the vehicles' current
 * secretaria into their fill-ups on OK. Executa first settles the January option from the
 * municipality code and a question, then passes it to the update that Roda runs. The update's
 * counts come back through a captured variable and feed the closing message.
 */
#include "admin/correcoes/frmFrm00374.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zov::admin {

namespace {

constexpr core::CorJanela kSistemaBarraTitulo = 0x80000002; // system colour of the active title bar

// The entity's municipality code, read from its own row.
QString CodigoMunicipio() {
    // Takes the first row; an empty table gives an empty code, which matches no municipality, so
    // Executa then leaves January alone.
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT Codigo_municipio FROM Usuario"));
    return rs->Eof() ? QString() : rs->Fields(0).Value().toString();
}

} // namespace

frmFrm00374::frmFrm00374(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00374"), 374, 23100, parent) {
    m_picLogotipo = new QLabel(this);
    m_picLogotipo->setObjectName(QStringLiteral("picLogotipo"));
    m_picLogotipo->setFixedWidth(24);
    // Puts the logo at the left of the outer row; if that layout is not a horizontal box, the cast
    // gives null and the insertion is skipped.
    if (auto* linha = qobject_cast<QHBoxLayout*>(layout())) linha->insertWidget(0, m_picLogotipo);
    m_logo.Logotipo(QStringLiteral("VORTAN"));
    m_logo.CorIni(kSistemaBarraTitulo);
    m_logo.PicLogo(m_picLogotipo);
    // What OK does, said on the dialog itself: it has no box that would tell.
    auto* explicacao = new QLabel(Explicacao(), this);
    explicacao->setObjectName(QStringLiteral("Explicacao"));
    explicacao->setWordWrap(true);
    Grade()->addWidget(explicacao, 0, 0);
    TextosBotoes(23105, 23106, 23107, 23108);
    resize(420, 150);
    TerminaCarga();
}

QString frmFrm00374::Explicacao() {
    return QStringLiteral("Copia a secretaria atual de cada veículo para todos os seus abastecimentos e itens de "
                          "abastecimento, de todos os meses.");
}

QString frmFrm00374::MensagemSucesso(const ResultadoSecretaria& r) {
    return QStringLiteral("Processo executado com sucesso! %1 abastecimento(s) e %2 item(ns) de abastecimento "
                          "atualizados.")
        .arg(r.cabecalhos)
        .arg(r.itens);
}

QString frmFrm00374::PerguntaJaneiro() {
    return QStringLiteral("Recalcular também o total dos itens de abastecimento de janeiro pelo valor atual de "
                          "cada combustível?");
}

void frmFrm00374::resizeEvent(QResizeEvent* evento) {
    DialogoCorrecao::resizeEvent(evento);
    // A minimised or zero-sized dialog has no area to paint, so drawing waits for the next usable
    // size.
    if (!isMinimized() && width() > 0 && height() > 0) m_logo.Draw();
}

void frmFrm00374::Executa() {
    bool janeiro = false;
    try {
        // The && asks the question for code "041" alone. Reading the code can throw, and then no
        // run starts.
        janeiro = CodigoMunicipio() == QLatin1String("041") && PerguntaCorrecao(PerguntaJaneiro());
    } catch (const engine::DbError& erro) {
        ErroCorrecao(erro);
        return;
    }
    ResultadoSecretaria r;
    // r is captured by reference so that the counts outlive the lambda and can be shown after Roda
    // returns.
    const bool feito = Roda([janeiro, &r](const Progresso& progresso) {
        r = AtualizaSecretariaAbastecimentos(*core::gBD[0], core::gDBEngine().Workspaces(0), janeiro, progresso);
    });
    if (!feito) return;
    MensagemCorrecao(QMessageBox::Information, MensagemSucesso(r));
    accept();
}

} // namespace zov::admin

/*
 * Runs the two steps of a month's export from a data-entry window and ties the second to the
 * result of the first. MesDigitado turns the month box into a MesEnvio; VerificaInformacoes passes
 * it to ExportacaoTCE and, if nothing is found, keeps the month and the mark of that check.
 * GeraArquivosSIM hands the mark back, so that a newer check of the same month can be noticed. The
 * write button's state is derived from the kept month and the box, so AtualizaBotaoGerar has to
 * run whenever either changes.
 */
#include "audit_export/frmFrm00453.h"

#include "audit_export/Costuras.h"

#include "audit_export/arquivos/ExportacaoTCE.h"
#include "audit_export/arquivos/GeradorArquivosSIM.h"
#include "audit_export/arquivos/ConversoesTCE.h"
#include "audit_export/arquivos/VerificacaoTCE.h"

#include "core/base/Relogio.h"
#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <stdexcept>

namespace zov::audit_export {

namespace {

// Positions in the list CamposExportacao returns; the two must keep the same order.
enum Caixa { kEnvio = 0, kDataGeracao = 1 };

QList<shell::CampoEntrada> CamposExportacao() {
    // The month is a text field so that its leading zero survives: as a number, 012024 would
    // become 12024.
    shell::CampoEntrada envio{.campo = QStringLiteral("Envio"), .tipo = shell::kTexto,
                              .mascara = QStringLiteral("999999"), .legenda = 35195,
                              .legendaPadrao = QStringLiteral("Mês de Envio ao TCE"), .zeros = true};
    envio.nota = 35199;
    envio.notaPadrao = QStringLiteral("Exemplo: 012024");
    shell::CampoEntrada data{.campo = QStringLiteral("Data_geracao"), .tipo = shell::kData,
                             .mascara = QStringLiteral("99/99/9999"), .legenda = 35197,
                             .legendaPadrao = QStringLiteral("Data de Geração")};
    return {envio, data};
}

} // namespace

namespace {

// How the window tells the outcome: message boxes titled gTituloMsg and the error box.
void Informa(const QString& texto) {
    // A hook set in costuras takes the place of the message box; Critica and MostraErro follow the
    // same pattern.
    if (costuras::InformacaoDaExportacao)
        costuras::InformacaoDaExportacao(texto);
    else
        QMessageBox::information(shell::DonoDaMensagem(), core::gTituloMsg, texto);
}

void Critica(const QString& texto) {
    if (costuras::CriticaDaExportacao)
        costuras::CriticaDaExportacao(texto);
    else
        QMessageBox::critical(shell::DonoDaMensagem(), core::gTituloMsg, texto);
}

void MostraErro(const engine::DbError& erro) {
    if (costuras::ErroDaExportacao) {
        costuras::ErroDaExportacao(erro);
        return;
    }
    core::DBox& caixa = core::DBox::Compartilhado();
    caixa.Erro(erro);
    caixa.Show();
}

} // namespace

frmFrm00453::frmFrm00453(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00453"));
    vgFormID = 453;
    vgIdentTab = QStringLiteral("Tabela_sim");
    vgIndDefault = QStringLiteral("Envio");
    vgDbAtual = 0;
    vgUltimoTabIndex = 1;
    shell::OpcoesEntrada opcoes;
    opcoes.fechoAdiado = false; // the close is decided at once by the question's answer
    // The fields have to be loaded first: the lines below use their boxes and add rows to the
    // panel's grid.
    Carrega(35190, QStringLiteral("Gerar Arquivos do SIM"), CamposExportacao(), opcoes);
    CriaBotoesEProgresso();
    txtCp(kDataGeracao)->installEventFilter(this);
    connect(txtCp(kEnvio), &QLineEdit::textChanged, this, [this] { AtualizaBotaoGerar(); });
    EscondeProgresso();
    AtualizaBotaoGerar();
}

void frmFrm00453::CriaBotoesEProgresso() {
    const QList<QPushButton*> botoes = AcrescentaBotoes(
        {{35200, QStringLiteral("Verificar Informações")}, {35201, QStringLiteral("Gerar Arquivos")}});
    m_botoes[0] = botoes.value(0);
    m_botoes[1] = botoes.value(1);
    connect(m_botoes[0], &QPushButton::clicked, this, [this] {
        // Clicks are ignored while vgPriVez is set. The guard sits in the click handlers, so
        // direct calls to the two public methods are not held back.
        if (!vgPriVez) VerificaInformacoes();
    });
    connect(m_botoes[1], &QPushButton::clicked, this, [this] {
        if (!vgPriVez) GeraArquivosSIM();
    });
    m_rotulo = new QLabel(QStringLiteral("Processando..."), Painel());
    m_rotulo->setObjectName(QStringLiteral("Label1"));
    m_barra = new QProgressBar(Painel());
    m_barra->setObjectName(QStringLiteral("Bar1"));
    m_barra->setRange(0, 100);
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    // The row count is read once, before anything is added, because adding the label makes it
    // grow. The cast is unchecked: the panel's layout must be a QGridLayout.
    const int linha = grade->rowCount();
    grade->addWidget(m_rotulo, linha, 0, 1, grade->columnCount());
    grade->addWidget(m_barra, linha + 1, 0, 1, grade->columnCount());
}

// The first failing field is the one reported. Only an empty month is refused here; whether the
// text is a valid month is tested by MesDigitado when a button's work starts.
QString frmFrm00453::Valida() {
    if (Texto(kEnvio).isEmpty()) return Falha(kEnvio, QStringLiteral("Envio não pode ser vazio!"));
    if (!Campo(kDataGeracao).Value().toDate().isValid())
        return Falha(kDataGeracao, QStringLiteral("Data_geracao não pode ser vazio!"));
    return {};
}

// Entering the empty generation date while inserting or editing proposes today.
bool frmFrm00453::eventFilter(QObject* objeto, QEvent* evento) {
    // An empty date box may still hold the mask's slashes and blanks, so these are removed before
    // the test for emptiness.
    if (objeto == txtCp(kDataGeracao) && evento->type() == QEvent::FocusIn &&
        vgSituacao != shell::SituacaoTela::Navegando && Texto(kDataGeracao).remove(u'/').trimmed().isEmpty())
        Campo(kDataGeracao).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    // The event goes on to the base class, so the box still receives its focus.
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

// On an invalid month the user has been told and the focus moved back to the box by the time this
// returns, so callers simply stop.
std::optional<MesEnvio> frmFrm00453::MesDigitado() {
    const QString texto = Texto(kEnvio);
    if (!shell::MesDeEnvioValido(texto)) {
        Critica(shell::MensagemEnvioInvalido());
        txtCp(kEnvio)->setFocus();
        return std::nullopt;
    }
    return MesEnvio::DoDigitado(texto);
}

void frmFrm00453::AtualizaBotaoGerar() {
    // There is nothing to enable until CriaBotoesEProgresso has made the buttons.
    if (!m_botoes[1]) return;
    // The texts must match exactly. After a clean check of 012024, typing 022024 disables the
    // button, and typing 012024 again enables it without another check.
    m_botoes[1]->setEnabled(m_mesVerificado && m_mesVerificado->digitado() == Texto(kEnvio));
}

// Called with 0 before a run and then by the run's callback. Every way out of a run must call
// EscondeProgresso, or the bar stays on the window.
void frmFrm00453::MostraProgresso(const QString& rotulo, int percentual) {
    m_rotulo->setText(rotulo);
    m_barra->setValue(percentual);
    m_rotulo->show();
    m_barra->show();
    // Only the progress is painted: no other event is handled while the run holds its unit of work.
    m_rotulo->repaint();
    m_barra->repaint();
}

void frmFrm00453::EscondeProgresso() {
    m_rotulo->hide();
    m_barra->hide();
}

void frmFrm00453::VerificaInformacoes() {
    const std::optional<MesEnvio> mes = MesDigitado();
    if (!mes) return;
    // The earlier approval is dropped before the run, since the check clears the month's tables.
    // Findings or an exception therefore leave the write button disabled.
    m_mesVerificado.reset();
    AtualizaBotaoGerar();
    VerificacaoFeitaTCE feita;
    try {
        // Scoped to the try block, so it is destroyed before any message box below opens.
        const platform::CursorEspera ampulheta;
        MostraProgresso(QString::fromUtf8(kRotuloVerificacao), 0);
        ExportacaoTCE run(*core::gBD[0], [this](const QString& r, int p) { MostraProgresso(r, p); });
        feita = run.VerificaInformacoes(*mes, DataDigitada(Texto(kDataGeracao)));
    } catch (const engine::DbError& e) {
        EscondeProgresso();
        MostraErro(e);
        return;
    } catch (const std::exception& e) {
        EscondeProgresso();
        Critica(QString::fromUtf8(e.what()));
        return;
    }
    EscondeProgresso();
    if (feita.criticas.isEmpty()) {
        // Month and mark are kept together: the mark belongs to this check and is what the write
        // step presents.
        m_mesVerificado = mes;
        m_marca = feita.marca;
        AtualizaBotaoGerar();
        Informa(QString::fromUtf8(kMensagemVerificada));
    } else {
        Critica(QString::fromUtf8(kMensagemCriticas));
    }
}

void frmFrm00453::GeraArquivosSIM() {
    const std::optional<MesEnvio> mes = MesDigitado();
    // The button's own condition is tested again because this method is public and can be called
    // without a click.
    if (!mes || !m_mesVerificado || m_mesVerificado->digitado() != mes->digitado()) return;
    const QString pasta = core::gDirBancos[0];
    QString mensagem;
    try {
        const platform::CursorEspera ampulheta;
        MostraProgresso(QStringLiteral("Gerando arquivos na pasta %1...").arg(pasta), 0);
        ExportacaoTCE run(*core::gBD[0], [this](const QString& r, int p) { MostraProgresso(r, p); });
        const QStringList arquivos = run.GeraArquivosSIM(*mes, pasta, m_marca);
        // The closing message is built inside the try, so an error here reaches the same handlers,
        // but it is shown only after the progress is hidden.
        mensagem = GeradorArquivosSIM(*core::gBD[0]).Mensagem(pasta, *mes, arquivos);
    } catch (const MesVerificadoDeNovo& e) {
        // The month's tables are no longer this check's build: only a new check enables the button.
        EscondeProgresso();
        m_mesVerificado.reset();
        AtualizaBotaoGerar();
        Critica(QString::fromUtf8(e.what()));
        return;
    } catch (const engine::DbError& e) {
        // Unlike the case above, the kept month and mark stay as they are, so the button remains
        // enabled and the write can be tried again.
        EscondeProgresso();
        MostraErro(e);
        return;
    } catch (const std::exception& e) {
        EscondeProgresso();
        Critica(QString::fromUtf8(e.what()));
        return;
    }
    EscondeProgresso();
    Informa(mensagem);
}

} // namespace zov::audit_export

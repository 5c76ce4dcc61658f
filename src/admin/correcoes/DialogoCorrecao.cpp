#include "admin/correcoes/DialogoCorrecao.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "core/ui/FiguraRecurso.h"
#include "engine/DbError.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/TarvoBotao.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/PosicaoTela.h"
#include "shell/tela/RespostaExecutar.h"

#include <QApplication>
#include <QLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zov::admin {

DialogoCorrecao::DialogoCorrecao(const QString& classe, long formulario, int recursoTitulo, QWidget* parent)
    : QDialog(parent) {
    setObjectName(classe);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vgPriVez = true;
    setWindowTitle(core::TextoRecurso(recursoTitulo));
    vgFormID = formulario;
    vgDbAtual = 0;
    vgTipo = shell::TipoTela::Principal; // kind 0: a dialog
    vgCaracteristica = 0;
    vgTemFiltro = false;
    vgSituacao = shell::SituacaoTela::Navegando;

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Painel(0)"));
    auto* coluna = new QVBoxLayout(painel);
    m_grade = new QGridLayout;
    coluna->addLayout(m_grade);
    m_bar1 = new QProgressBar(painel);
    m_bar1->setObjectName(QStringLiteral("Bar1"));
    m_bar1->setRange(0, 100);
    m_bar1->setVisible(false);
    m_label1 = new QLabel(painel);
    m_label1->setObjectName(QStringLiteral("Label1"));
    coluna->addWidget(m_bar1);
    coluna->addWidget(m_label1);
    m_botOk = new platform::TarvoBotao(painel);
    m_botOk->setObjectName(QStringLiteral("botOk"));
    m_botOk->Picture(core::FiguraRecurso(500));
    m_botCancela = new platform::TarvoBotao(painel);
    m_botCancela->setObjectName(QStringLiteral("botCancela"));
    m_botCancela->Picture(core::FiguraRecurso(520));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_botOk);
    botoes->addWidget(m_botCancela);
    coluna->addLayout(botoes);
    auto* fora = new QHBoxLayout(this);
    fora->setContentsMargins(4, 4, 4, 4);
    fora->addWidget(painel);
    connect(m_botOk, &platform::TarvoBotao::Click, this, &DialogoCorrecao::ClicaOk);
    connect(m_botCancela, &platform::TarvoBotao::Click, this, &DialogoCorrecao::ClicaCancela);
    vgTooltips = std::make_unique<core::cTooltips>();
    vgTooltips->Create();
}

DialogoCorrecao::~DialogoCorrecao() {
    // A dialog destroyed without passing through done() still leaves the pointer as it found it.
    if (vgPriVez && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The buttons are made before the dialog's own boxes, so Qt's order of creation would take Tab to
// them first and open the dialog with the focus on OK. The chain follows the boxes as they are laid
// out, row by row, then OK and Cancel; the focus starts in the first box.
void DialogoCorrecao::OrdenaTab() {
    QList<QWidget*> cadeia;
    for (int linha = 0; linha < m_grade->rowCount(); ++linha)
        for (int coluna = 0; coluna < m_grade->columnCount(); ++coluna) {
            const QLayoutItem* item = m_grade->itemAtPosition(linha, coluna);
            QWidget* w = item ? item->widget() : nullptr;
            if (w && (w->focusPolicy() & Qt::TabFocus) && !cadeia.contains(w)) cadeia << w;
        }
    if (cadeia.isEmpty()) return;
    QWidget* primeira = cadeia.front();
    // Enter presses OK wherever no box or button of the dialog takes it: the dialog's default
    // button would otherwise be the first push button of the chain (a folder's "...").
    m_botOk->setDefault(true);
    cadeia << m_botOk << m_botCancela;
    for (qsizetype i = 0; i + 1 < cadeia.size(); ++i) QWidget::setTabOrder(cadeia[i], cadeia[i + 1]);
    if (primeira->isEnabled()) primeira->setFocus(Qt::TabFocusReason);
}

void DialogoCorrecao::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!std::exchange(m_tabOrdenado, true)) OrdenaTab();
}

QString DialogoCorrecao::PerguntaSaida() {
    return QStringLiteral("Deseja sair sem executar a operação?");
}

void DialogoCorrecao::TextosBotoes(int dicaOk, int legendaOk, int dicaCancela, int legendaCancela) {
    if (dicaOk) vgTooltips->AddTool(m_botOk, 0, core::TextoRecurso(dicaOk));
    m_botOk->setText(legendaOk ? core::TextoRecurso(legendaOk) : QStringLiteral("OK"));
    if (dicaCancela) vgTooltips->AddTool(m_botCancela, 0, core::TextoRecurso(dicaCancela));
    m_botCancela->setText(legendaCancela ? core::TextoRecurso(legendaCancela) : QStringLiteral("Cancelar"));
}

shell::FormataCampos* DialogoCorrecao::NovaCaixa(int i, const QString& rotulo, int tipo, const QString& mascara,
                                                int linha) {
    auto* titulo = new QLabel(rotulo, this);
    titulo->setObjectName(QStringLiteral("Label(%1)").arg(i));
    auto* caixa = new QLineEdit(this);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(i));
    caixa->setMinimumWidth(120); // the layout would otherwise shrink a masked box below its text
    m_grade->addWidget(titulo, linha, 0);
    m_grade->addWidget(caixa, linha, 1);
    auto* campo = new shell::FormataCampos(this);
    campo->CtPri(caixa);
    campo->DataType(tipo);
    campo->Mask(mascara);
    while (m_campos.size() <= i) m_campos.append(nullptr);
    m_campos[i] = campo;
    return campo;
}

QLineEdit* DialogoCorrecao::txtCp(int i) const {
    const auto* campo = m_campos.value(i);
    return campo ? qobject_cast<QLineEdit*>(campo->CtPri()) : nullptr;
}

bool DialogoCorrecao::TemValoresDigitados() const {
    for (const auto* campo : m_campos) {
        if (!campo) continue;
        const QVariant valor = campo->Value();
        switch (campo->DataType()) {
        case shell::kData:
            if (valor.isValid() && !valor.isNull()) return true;
            break;
        case shell::kNumero:
        case shell::kNumeroComBarra:
            if (zov::ValorDecimal(valor) != zov::Decimal()) return true;
            break;
        default:
            if (!valor.toString().trimmed().isEmpty()) return true;
        }
    }
    return false;
}

void DialogoCorrecao::TerminaCarga() {
    // Wide enough for its whole title: the frame's icon and buttons take about as much again as a
    // short word, so the title's own width plus that room.
    const int titulo = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + 160;
    setMinimumWidth(std::max(minimumSizeHint().width(), titulo));
    if (width() < minimumWidth()) resize(minimumWidth(), height());
    shell::CentralizaForm(*this);
    shell::PosicionaTela(*this, {core::gArqIni, core::gEstacao});
    // Tall enough for its wrapped texts at the width it has (a kept size may be shorter).
    if (layout() && layout()->hasHeightForWidth()) {
        const int altura = layout()->totalHeightForWidth(width());
        if (height() < altura) resize(width(), altura);
    }
    Executar(shell::OperacaoTela::Limpa);
    QApplication::restoreOverrideCursor();
    vgPriVez = false;
}

void DialogoCorrecao::ClicaOk() {
    if (vgPriVez || m_rodando) return;
    vgPriVez = true;
    const QString resposta = Executar(shell::OperacaoTela::Valida);
    if (resposta.isEmpty()) {
        Executa();
    } else if (shell::RespostaExecutar::EhTextoErro(resposta)) {
        const auto erro = shell::RespostaExecutar::Interpreta(resposta);
        ErroCorrecao(engine::DbError(erro.numero, erro.descricao, erro.origem));
    } else {
        QApplication::beep();
        MensagemCorrecao(QMessageBox::Critical, resposta);
    }
    vgPriVez = false;
}

void DialogoCorrecao::ClicaCancela() {
    if (m_rodando) {
        m_cancelar = true;
        return;
    }
    reject();
}

void DialogoCorrecao::reject() {
    if (m_rodando) {
        m_cancelar = true;
        return;
    }
    // Values that a run has just carried out are not lost by closing: no question then.
    const bool executados = m_executado && *m_executado == Retrato();
    if (!m_fechando && !executados && TemValoresDigitados() && !PerguntaCorrecao(PerguntaSaida())) return;
    QDialog::reject();
}

QStringList DialogoCorrecao::Retrato() const {
    QStringList r;
    for (const QLineEdit* caixa : findChildren<QLineEdit*>()) r << caixa->text();
    for (const QComboBox* lista : findChildren<QComboBox*>()) r << lista->currentText();
    return r;
}

void DialogoCorrecao::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        reject();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void DialogoCorrecao::closeEvent(QCloseEvent* evento) {
    if (m_rodando) {
        m_cancelar = true;
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void DialogoCorrecao::done(int resultado) {
    m_fechando = true;
    shell::FechaTela(*this, shell::ServicosFecho{{core::gArqIni, core::gEstacao}, nullptr, [] { return 0; }, {}});
    QDialog::done(resultado);
}

bool DialogoCorrecao::Passo(int porcento) {
    m_bar1->setValue(porcento);
    m_label1->setText((m_rotulo.isEmpty() ? QString() : m_rotulo + u' ') + QString::number(porcento) + u'%');
    // The window repaints and the Cancel button can be pressed; nothing here waits for the user.
    QApplication::processEvents();
    return !m_cancelar;
}

bool DialogoCorrecao::Roda(const std::function<void(const Progresso&)>& trabalho, const QString& rotulo) {
    m_rotulo = rotulo;
    m_rodando = true;
    m_cancelar = false;
    m_bar1->setValue(0);
    m_bar1->setVisible(true);
    m_label1->setText((rotulo.isEmpty() ? QString() : rotulo + u' ') + QStringLiteral("0%"));
    m_botOk->setEnabled(false);
    bool feito = false;
    platform::CursorEspera cursor;
    try {
        trabalho([this](int porcento) { return Passo(porcento); });
        feito = true;
        m_executado = Retrato();
    } catch (const engine::DbError& erro) {
        cursor.Desliga();
        // Cancelled here, or a wait for another station given up: that one says so in its own words.
        if (erro.numero() == 3059)
            MensagemCorrecao(QMessageBox::Information,
                             m_cancelar || erro.descricao().isEmpty()
                                 ? QStringLiteral("Operação cancelada: nenhuma alteração foi gravada.")
                                 : erro.descricao());
        // A value that does not fit its field in the export, or a text where a number goes: the
        // refusal names table, record and field for the clerk to correct; it is no unexpected error.
        else if (erro.numero() == int(engine::Erro::EstouroNumerico) ||
                 erro.numero() == int(engine::Erro::ConversaoDeTipo))
            MensagemCorrecao(QMessageBox::Warning, erro.descricao());
        else
            ErroCorrecao(erro);
    } catch (const ErroDoArquivo& erro) {
        cursor.Desliga();
        MensagemCorrecao(QMessageBox::Critical, erro.mensagem());
    }
    cursor.Desliga();
    m_bar1->setVisible(false);
    m_label1->clear();
    m_botOk->setEnabled(true);
    m_rodando = false;
    return feito;
}

} // namespace zov::admin

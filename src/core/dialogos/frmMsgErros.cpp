#include "core/dialogos/frmMsgErros.h"

#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/Twips.h"
#include "engine/DbError.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace zov::core {

namespace {

constexpr int kTextoErroDesconhecido = 120;
constexpr int kTextoConcorrencia = 121;
constexpr int kTextoOrigem = 62;
constexpr int kTextoNumero = 63;
constexpr int kTextoDescricao = 64;
constexpr int kLadoIcone = 32; // pixels

QString Juntos(int primeiro, int segundo) {
    return TextoRecurso(primeiro) + QLatin1Char('\n') + TextoRecurso(segundo);
}

// The number as the old BASIC Str$ writes it: a leading blank for zero and positive numbers.
QString NumeroComSinal(int numero) {
    return numero < 0 ? QString::number(numero) : QLatin1Char(' ') + QString::number(numero);
}

QStyle::StandardPixmap IconeDoTipo(int tipo) {
    switch (tipo) {
    case DBox::kIconePergunta:
        return QStyle::SP_MessageBoxQuestion;
    case DBox::kIconeExclamacao:
        return QStyle::SP_MessageBoxWarning;
    case DBox::kIconeInformacao:
        return QStyle::SP_MessageBoxInformation;
    case DBox::kIconeAplicacao:
        return QStyle::SP_ComputerIcon;
    default:
        return QStyle::SP_MessageBoxCritical;
    }
}

} // namespace

frmMsgErros::MensagemMapeada frmMsgErros::MapeiaErro(int numero, const QString& descricao) {
    switch (numero) {
    case 3024: // file not found
    case 3163: // a value longer than its field
    case engine::Erro::BancoFechado: // a database not open: which one, and what to do
    case 3343: // a damaged file, or no database
        if (!descricao.isEmpty()) return {descricao};
        return {TextoRecurso(kTextoErroDesconhecido)};
    case 3218: // a file another station kept busy: which one, and that nothing was written
        if (!descricao.isEmpty()) return {descricao};
        return {Juntos(54, 56)};
    case 3001:
        return {TextoRecurso(71)};
    case 3022:
    case 3201:
        return {TextoRecurso(65)};
    case 3026:
        return {TextoRecurso(40)};
    case 3040:
        return {TextoRecurso(42)};
    case 3043:
        return {TextoRecurso(43)};
    case 3052:
        return {TextoRecurso(66)};
    case 3056:
        return {TextoRecurso(41)};
    case 3058:
        return {TextoRecurso(70)};
    case 3167:
        return {TextoRecurso(57), true};
    case 3197:
        return {Juntos(58, 59), true};
    case 3200:
        return {TextoRecurso(55)};
    case 3600:
        return {TextoRecurso(kTextoConcorrencia)};
    case 3601:
        return {TextoRecurso(kTextoConcorrencia), true};
    case engine::Erro::OperacaoCancelada:
        // The clerk stopped it: no fault of the program's, and the error's own words (a wait given
        // up says which file it waited for and what was left undone) or the caller's say so.
        if (!descricao.isEmpty()) return {descricao};
        return {QStringLiteral("A operação foi cancelada pelo usuário.")};
    default:
        if (DBox::EhBloqueio(numero)) return {Juntos(54, 56)};
        return {TextoRecurso(kTextoErroDesconhecido)};
    }
}

QString frmMsgErros::TextoDetalhes(const QString& origem, int numero, const QString& descricao) {
    return TextoRecurso(kTextoOrigem) + QLatin1Char(' ') + origem.toUpper() + QLatin1Char(' ') +
           TextoRecurso(kTextoNumero) + NumeroComSinal(numero) + QStringLiteral("\n\n") +
           TextoRecurso(kTextoDescricao) + QLatin1Char('\n') + QLatin1Char('"') + descricao +
           QLatin1Char('"');
}

frmMsgErros::frmMsgErros(DBox& caixa, QWidget* pai) : QDialog(pai), m_caixa(caixa) {
    const DBox::ErroPendente pendente = caixa.Pendente;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    MontaControles();

    setWindowTitle(caixa.Titulo);
    MostraIcone(caixa.Tipo);
    m_botDetalhes->setText(TextoRecurso(kTextoEscondeDetalhes));

    const MensagemMapeada mapeada = MapeiaErro(caixa.NumErro(), pendente.Descricao);
    caixa.Fatal = mapeada.fatal;
    QString mensagem = mapeada.texto;
    if (!caixa.Mensagem.isEmpty()) {
        mensagem = caixa.NumErro() == engine::Erro::OperacaoCancelada ? caixa.Mensagem
                                                                        : caixa.Mensagem + QLatin1Char('\n') + mensagem;
        caixa.Mensagem.clear();
    }
    m_labMsg->setText(mensagem);
    m_botDetalhes->setEnabled(true);
    m_txtDetalhes->setPlainText(TextoDetalhes(pendente.Origem, pendente.Numero, pendente.Descricao));

    AjustaLargura();
    AjustaAltura();
    Centraliza();
    m_botOk->setFocus();
}

frmMsgErros::~frmMsgErros() {
    QGuiApplication::restoreOverrideCursor();
}

void frmMsgErros::MontaControles() {
    setObjectName(QStringLiteral("frmMsgErros"));
    setModal(true);

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setContentsMargins(2, 2, 0, 0);
    m_picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picIcon->setFixedSize(kLadoIcone + 4, kLadoIcone + 4);
    m_picIcon->setFocusPolicy(Qt::StrongFocus);

    m_labMsg = new QLabel(this);
    m_labMsg->setObjectName(QStringLiteral("labMsg"));
    m_labMsg->setWordWrap(true);
    m_labMsg->setTextFormat(Qt::PlainText);
    m_labMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameShape(QFrame::HLine);
    m_line1->setFrameShadow(QFrame::Sunken);

    m_botDetalhes = new QPushButton(this);
    m_botDetalhes->setObjectName(QStringLiteral("botDetalhes"));
    connect(m_botDetalhes, &QPushButton::clicked, this, &frmMsgErros::AlternaDetalhes);

    m_botOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_botOk->setObjectName(QStringLiteral("botOk"));
    m_botOk->setDefault(true);
    connect(m_botOk, &QPushButton::clicked, this, &QDialog::accept);

    m_txtDetalhes = new QPlainTextEdit(this);
    m_txtDetalhes->setObjectName(QStringLiteral("txtDetalhes"));
    m_txtDetalhes->setReadOnly(true);
    m_txtDetalhes->setTabChangesFocus(true);

    auto* topo = new QHBoxLayout;
    topo->addWidget(m_picIcon, 0, Qt::AlignTop);
    topo->addWidget(m_labMsg, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_botDetalhes);
    botoes->addStretch(1);
    botoes->addWidget(m_botOk);
    auto* janela = new QVBoxLayout(this);
    janela->addLayout(topo, 1);
    janela->addWidget(m_line1);
    janela->addLayout(botoes);
    janela->addWidget(m_txtDetalhes, 2);
    setFixedWidth(TwipsParaPixelsX(kLarguraTwips, *this));
}

void frmMsgErros::MostraIcone(int tipo) {
    const QIcon icone = style()->standardIcon(IconeDoTipo(tipo), nullptr, this);
    m_picIcon->setPixmap(icone.pixmap(kLadoIcone, kLadoIcone));
}

void frmMsgErros::AlternaDetalhes() {
    m_detalhesVisiveis = !m_detalhesVisiveis;
    m_botDetalhes->setText(TextoRecurso(m_detalhesVisiveis ? kTextoEscondeDetalhes : kTextoMostraDetalhes));
    AjustaAltura();
    m_picIcon->setFocus();
}

// The box's width in twips, but a long message widens it as a message box widens for its text: up
// to half the screen, and no more than kLarguraLongaMaxima, so that it is read in a few lines rather
// than wrapped into a tall narrow column.
void frmMsgErros::AjustaLargura() {
    const int minima = TwipsParaPixelsX(kLarguraTwips, *this);
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const int metadeDaTela = tela ? tela->availableGeometry().width() / 2 : minima;
    const int maxima = qMax(minima, qMin(metadeDaTela, kLarguraLongaMaxima));
    // The message on one line (each of its lines), beside the icon and within the margins.
    const QRect texto = m_labMsg->fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                              Qt::TextExpandTabs, m_labMsg->text());
    const QMargins margens = layout()->contentsMargins();
    const int umaLinha = texto.width() + m_picIcon->width() + qMax(0, layout()->spacing()) + margens.left() + margens.right();
    setFixedWidth(qBound(minima, umaLinha, maxima));
}

// The box's heights in twips, but never less than the message needs: a long text of the caller
// ahead of the mapped message must not be cut.
void frmMsgErros::AjustaAltura() {
    m_txtDetalhes->setVisible(m_detalhesVisiveis);
    const int twips = m_detalhesVisiveis ? kAlturaComDetalhesTwips : kAlturaSemDetalhesTwips;
    int altura = TwipsParaPixelsY(twips, *this);
    if (layout()->hasHeightForWidth()) altura = qMax(altura, layout()->totalHeightForWidth(width()));
    altura = qMax(altura, layout()->totalMinimumSize().height());
    setFixedHeight(altura);
}

void frmMsgErros::Centraliza() {
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela == nullptr) return;
    QRect area = frameGeometry();
    area.moveCenter(tela->availableGeometry().center());
    move(area.topLeft());
}

} // namespace zov::core

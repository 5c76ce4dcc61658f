#include "reports/comum/CamposCriterio.h"

#include "core/base/Recursos.h"
#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/RazaoDoFoco.h"
#include "shell/entrada/ListaConsulta.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QWidgetAction>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>

namespace zov::reports {

namespace {

constexpr int kMargemTexto = 5; // pixels: a line edit's 2 each side of its text, and the cursor

class FiltroFoco : public QObject {
public:
    FiltroFoco(QObject* pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn)
            m_acao();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_acao;
};

engine::Database* Principal() {
    return core::gBD.empty() ? nullptr : core::gBD[0].get();
}

} // namespace

namespace {

// A date box the clerk enters (Tab, Shift+Tab, a click) has its whole text selected, so that the
// date typed next replaces it instead of landing in the middle of the mask; a focus coming back
// from a message box or a menu changes nothing.
class SelecionaAoEntrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn && shell::SaidaDoUsuario(static_cast<QFocusEvent*>(evento)->reason()))
            QMetaObject::invokeMethod(static_cast<QLineEdit*>(objeto), &QLineEdit::selectAll, Qt::QueuedConnection);
        return QObject::eventFilter(objeto, evento);
    }
};

// A separator typed after a part of one digit ("5" then "/" in a date, "3" then "/" in a month)
// writes the part's leading zero: "05/". The box's mask would otherwise leave a blank there
// ("5 /12/2026"), which no date reads.
class ZeroAntesDoSeparador : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* caixa = static_cast<QLineEdit*>(objeto);
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        const QString texto = caixa->displayText();
        const int p = caixa->cursorPosition();
        if ((tecla != u"/" && tecla != u":") || caixa->hasSelectedText() || p < 1 || p + 1 >= texto.size() ||
            texto.at(p) != u' ' || texto.at(p + 1) != tecla.at(0) || !texto.at(p - 1).isDigit() ||
            (p >= 2 && texto.at(p - 2).isDigit()))
            return false;
        // One digit typed, its part two wide: the digit moves right behind a zero.
        const QChar digito = texto.at(p - 1);
        caixa->setCursorPosition(p - 1);
        caixa->insert(QString(u'0') + digito);
        caixa->setCursorPosition(p + 2);
        return true;
    }
};

} // namespace

void ZeroAntesDoSeparadorNaMascara(QLineEdit* caixa) {
    caixa->installEventFilter(new ZeroAntesDoSeparador(caixa));
}

QLineEdit* CampoData(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->installEventFilter(new SelecionaAoEntrar(e));
    ZeroAntesDoSeparadorNaMascara(e);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    LarguraParaValores(e, {QStringLiteral("88/88/8888")});
    return e;
}

void LarguraParaValores(QLineEdit* campo, const QStringList& valores) {
    int texto = 0;
    for (const QString& v : valores)
        texto = std::max(texto, campo->fontMetrics().horizontalAdvance(v));
    // The box's own margins beside its text, then the style's frame.
    const QMargins margens = campo->textMargins();
    const int interno = texto + margens.left() + margens.right() + kMargemTexto;
    QStyleOptionFrame opcao;
    opcao.initFrom(campo);
    opcao.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, campo) : 0;
    const QSize externo =
        campo->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(interno, campo->fontMetrics().height()), campo);
    campo->setMinimumWidth(std::max(campo->minimumWidth(), externo.width()));
}

namespace {

// The month of the box's date (today's when it holds none) under the box; the day chosen by a
// click, or by the arrows and Enter, is written into it.
void AbreCalendario(QLineEdit* campo) {
    QMenu menu(campo);
    auto* calendario = new QCalendarWidget(&menu);
    calendario->setObjectName(QStringLiteral("Calendario"));
    // Months and week days in the clerk's language, Sunday first as on a Brazilian calendar.
    calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendario->setFirstDayOfWeek(Qt::Sunday);
    const QDate atual = DataDoCampo(campo);
    calendario->setSelectedDate(atual.isValid() ? atual : core::Hoje());
    auto* acao = new QWidgetAction(&menu);
    acao->setDefaultWidget(calendario);
    menu.addAction(acao);
    const auto escolhe = [&menu, campo](const QDate& dia) {
        campo->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        menu.close();
    };
    QObject::connect(calendario, &QCalendarWidget::clicked, &menu, escolhe);
    QObject::connect(calendario, &QCalendarWidget::activated, &menu, escolhe);
    // The calendar takes the keys once the menu is up.
    QObject::connect(&menu, &QMenu::aboutToShow, calendario, [calendario] {
        QMetaObject::invokeMethod(calendario, [calendario] { calendario->setFocus(Qt::PopupFocusReason); },
                                  Qt::QueuedConnection);
    });
    menu.exec(campo->mapToGlobal(campo->rect().bottomLeft()));
    campo->setFocus();
}

// Runs abre on F4 or Alt+Down in the box it watches.
class TeclaDaListaAbre : public QObject {
public:
    TeclaDaListaAbre(QLineEdit* caixa, std::function<void()> abre) : QObject(caixa), m_abre(std::move(abre)) {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !TeclaDaLista(*static_cast<QKeyEvent*>(evento)))
            return QObject::eventFilter(objeto, evento);
        m_abre();
        return true;
    }

private:
    std::function<void()> m_abre;
};

} // namespace

bool TeclaDaLista(const QKeyEvent& tecla) {
    return tecla.key() == Qt::Key_F4 || (tecla.key() == Qt::Key_Down && tecla.modifiers().testFlag(Qt::AltModifier));
}

QToolButton* BotaoCalendario(QLineEdit* campo, int indice) {
    auto* botao = new QToolButton(campo->parentWidget());
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(indice));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    QObject::connect(botao, &QToolButton::clicked, campo, [campo] { AbreCalendario(campo); });
    AbrePorTecla(campo, [campo] { AbreCalendario(campo); });
    return botao;
}

void AbrePorTecla(QLineEdit* caixa, std::function<void()> abre) {
    new TeclaDaListaAbre(caixa, std::move(abre));
}

QString TextoDoRecurso(int numero, const char* padrao) {
    const QString t = core::LeRecurso(numero);
    return t.isEmpty() ? QString::fromUtf8(padrao) : t;
}

QDate DataDoCampo(const QLineEdit* campo) {
    return QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
}

bool CampoVazio(const QLineEdit* campo) {
    for (QChar c : campo->text())
        if (c.isDigit())
            return false;
    return true;
}

namespace {

QLineEdit* CaixaDoCodigo(QWidget* pai, int indice, int tamanho) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(indice));
    caixa->setMaxLength(tamanho);
    return caixa;
}

QToolButton* BotaoDaLista(QWidget* pai, int indice) {
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(indice));
    botao->setText(QStringLiteral("..."));
    return botao;
}

QLabel* DescricaoDoCodigo(QWidget* pai, int indice) {
    auto* descricao = new NomeDoRegistro(pai);
    descricao->setObjectName(QStringLiteral("labFdo%1").arg(indice));
    return descricao;
}

} // namespace

// The room asked for: a registry's name of middle length, whole.
constexpr const char* kNomeMedio = "SECRETARIA MUNICIPAL DE SAÚDE";

NomeDoRegistro::NomeDoRegistro(QWidget* pai) : QLabel(pai) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize NomeDoRegistro::minimumSizeHint() const {
    const QMargins margens = contentsMargins();
    return {fontMetrics().horizontalAdvance(QString::fromUtf8(kNomeMedio)) + margens.left() + margens.right(),
            QLabel::minimumSizeHint().height()};
}

void NomeDoRegistro::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const QRect area = contentsRect();
    const QString visivel = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&pintor, area, int(alignment()), palette(), isEnabled(), visivel, foregroundRole());
}

CampoCodigo::CampoCodigo(QWidget* pai, int indice, int tamanho, shell::ConsultaCampo consulta)
    : CampoCodigo(CaixaDoCodigo(pai, indice, tamanho), BotaoDaLista(pai, indice), DescricaoDoCodigo(pai, indice),
                  std::move(consulta)) {}

CampoCodigo::CampoCodigo(QLineEdit* caixa_, QToolButton* botao_, QLabel* descricao_, shell::ConsultaCampo consulta)
    : QObject(caixa_), caixa(caixa_), descricao(descricao_), botao(botao_),
      m_lista(new shell::ListaConsulta(std::move(consulta), caixa_->window())) {
    caixa->installEventFilter(this);
    // Entered by Tab or a click, the code is selected whole: the one typed next replaces it.
    caixa->installEventFilter(new SelecionaAoEntrar(caixa));
    botao->setFocusPolicy(Qt::NoFocus);
    m_lista->escolhe = [this](const QString& codigo) {
        caixa->setText(codigo);
        caixa->setFocus();
    };
    QObject::connect(caixa, &QLineEdit::textChanged, this, [this] {
        MostraDescricao();
        if (mudou)
            mudou();
    });
    QObject::connect(botao, &QToolButton::clicked, this, [this] { AbreLista(); });
}

QString CampoCodigo::Codigo() const {
    return caixa->text().trimmed();
}

bool CampoCodigo::SemCadastro() const {
    engine::Database* bd = Principal();
    return bd && !Codigo().isEmpty() && !m_lista->ExisteNoBanco(*bd, Codigo());
}

bool CampoCodigo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == caixa && evento->type() == QEvent::KeyPress) {
        if (TeclaDaLista(*static_cast<QKeyEvent*>(evento))) {
            AbreLista();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void CampoCodigo::MostraDescricao() {
    engine::Database* bd = Principal();
    QString texto;
    if (bd && !Codigo().isEmpty()) {
        try {
            texto = m_lista->DescricaoNoBanco(*bd, Codigo());
        } catch (const engine::DbError& e) {
            texto = e.descricao(); // the label says why no record is shown
        }
    }
    descricao->setText(texto);
    // The whole text where the label has room for its start only.
    descricao->setToolTip(texto);
}

void CampoCodigo::AbreLista() {
    engine::Database* bd = Principal();
    if ((ocupada && ocupada()) || !bd)
        return;
    try {
        // Read at each opening: a record another station added since is offered.
        m_lista->Invalida();
        m_lista->Carrega(*bd);
        m_lista->Abre(caixa, Codigo());
    } catch (const engine::DbError& e) {
        if (erro)
            erro(QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
        else
            descricao->setText(e.descricao());
    }
}

void AoReceberFoco(QObject* objeto, std::function<void()> acao) {
    objeto->installEventFilter(new FiltroFoco(objeto, std::move(acao)));
}

CampoCriterio NovoCampo(QWidget* quadro, int linha, const QString& nome, const QString& rotulo, int tipo,
                        const QString& mascara, bool comBotao) {
    auto* grade = static_cast<QGridLayout*>(quadro->layout());
    CampoCriterio c;
    c.caixa = new QLineEdit(quadro);
    c.caixa->setObjectName(nome);
    c.rotulo = new QLabel(rotulo, quadro);
    c.rotulo->setBuddy(c.caixa);
    c.controle = new shell::FormataCampos(c.caixa);
    c.controle->CtPri(c.caixa);
    c.controle->DataType(tipo);
    if (!mascara.isEmpty())
        c.controle->Mask(mascara);
    grade->addWidget(c.rotulo, linha, 0);
    auto* caixa = new QHBoxLayout;
    caixa->setSpacing(2);
    caixa->addWidget(c.caixa);
    if (comBotao) {
        c.botao = new QToolButton(quadro);
        c.botao->setObjectName(QStringLiteral("bottxtCampo") + nome.mid(nome.indexOf(u'(') + 1).chopped(1));
        c.botao->setArrowType(Qt::DownArrow);
        c.botao->setFocusPolicy(Qt::NoFocus);
        caixa->addWidget(c.botao);
        c.controle->CtBot(c.botao);
    }
    caixa->addStretch(1);
    grade->addLayout(caixa, linha, 1);
    return c;
}

QString NumeroDigitado(const QString& texto) {
    QString numero = texto.trimmed();
    while (numero.endsWith(u'.'))
        numero.chop(1);
    return numero;
}

} // namespace zov::reports

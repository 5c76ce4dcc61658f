#include "reports/comum/CamposCriterio.h"

#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/RazaoDoFoco.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QWidgetAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

} // namespace

QLineEdit* CampoData(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->installEventFilter(new SelecionaAoEntrar(e));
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

QToolButton* BotaoCalendario(QLineEdit* campo, int indice) {
    auto* botao = new QToolButton(campo->parentWidget());
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(indice));
    botao->setText(QStringLiteral("..."));
    QObject::connect(botao, &QToolButton::clicked, campo, [campo] {
        QMenu menu(campo);
        auto* calendario = new QCalendarWidget(&menu);
        const QDate atual = DataDoCampo(campo);
        calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
        auto* acao = new QWidgetAction(&menu);
        acao->setDefaultWidget(calendario);
        menu.addAction(acao);
        QObject::connect(calendario, &QCalendarWidget::clicked, &menu, [&menu, campo](const QDate& dia) {
            campo->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
            menu.close();
        });
        menu.exec(campo->mapToGlobal(campo->rect().bottomLeft()));
        campo->setFocus();
    });
    return botao;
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

CampoCodigo::CampoCodigo(QWidget* pai, int indice, int tamanho, QString sql) : QObject(pai), m_sql(std::move(sql)) {
    caixa = new QLineEdit(pai);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(indice));
    caixa->setMaxLength(tamanho);
    descricao = new QLabel(pai);
    descricao->setObjectName(QStringLiteral("labFdo%1").arg(indice));
    // A long description is cut at the room it has, never widening its column: the labels and
    // boxes around it keep their width when a code is chosen.
    descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    botao = new QToolButton(pai);
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(indice));
    botao->setText(QStringLiteral("..."));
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

void CampoCodigo::MostraDescricao() {
    QString texto;
    m_semCadastro = false;
    engine::Database* bd = Principal();
    if (bd && !Codigo().isEmpty()) {
        try {
            // The same query as the list, narrowed to the code typed.
            auto rs = bd->OpenRecordset(m_sql, engine::Parametros{}, engine::dbOpenSnapshot);
            m_semCadastro = true;
            for (; !rs->Eof(); rs->MoveNext())
                if (rs->Fields(1).Value().toString() == Codigo()) {
                    texto = rs->Fields(0).Value().toString();
                    m_semCadastro = false;
                    break;
                }
        } catch (const engine::DbError& e) {
            texto = e.descricao();
        }
    }
    descricao->setText(texto);
}

void CampoCodigo::AbreLista() {
    engine::Database* bd = Principal();
    if (!bd)
        return;
    QMenu menu(caixa);
    try {
        auto rs = bd->OpenRecordset(m_sql, engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString codigo = rs->Fields(1).Value().toString();
            menu.addAction(rs->Fields(0).Value().toString() + QStringLiteral("  ") + codigo, this,
                           [this, codigo] { caixa->setText(codigo); });
        }
    } catch (const engine::DbError& e) {
        menu.addAction(e.descricao())->setEnabled(false);
    }
    menu.exec(caixa->mapToGlobal(caixa->rect().bottomLeft()));
    caixa->setFocus();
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

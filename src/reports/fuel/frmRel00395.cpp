#include "reports/fuel/frmRel00395.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CampoMes.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/fuel/ChecagemCriterios.h"
#include "reports/fuel/CorpoAutorizacao.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace zov::reports {

namespace {

// Reads a list when the user enters its box. The focus that comes back to the box when its own
// drop-down list closes (a pick by mouse, or arrows and Enter), or when its window is activated
// again, is no entering: reading the list then would empty the box and lose the pick.
class AoEntrarNaLista : public QObject {
public:
    AoEntrarNaLista(QComboBox* caixa, std::function<void()> acao) : QObject(caixa), m_acao(std::move(acao)) {
        caixa->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason)
                m_acao();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

frmRel00395::frmRel00395(QWidget* parent)
    : TelaRelatorioBase(395, 26130, QStringLiteral("Autorização de Abastecimento"),
                        std::make_unique<CorpoAutorizacao>(), parent) {
    SemFiltro();
    EscondeLogotipo();
    auto* quadro = QuadroCriterios(Painel, QString());
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](const char* nome, int recurso, const char* texto) {
        return RotuloCriterio(quadro, QString::fromLatin1(nome),
                              recurso > 0 ? TextoDoRecurso(recurso, texto) : QString::fromUtf8(texto));
    };

    // The print mode: typed ("1", "2") or chosen from its list.
    txtModo = new QLineEdit(quadro);
    txtModo->setObjectName(QStringLiteral("txtCp(4)"));
    auto* botModo = new QToolButton(quadro);
    botModo->setObjectName(QStringLiteral("bottxtCampo4"));
    botModo->setArrowType(Qt::DownArrow);
    connect(botModo, &QToolButton::clicked, this, [this] {
        QMenu menu(txtModo);
        for (const QString& item : {kIndividual, kPeriodo})
            menu.addAction(item, this, [this, item] { txtModo->setText(item); });
        menu.exec(txtModo->mapToGlobal(txtModo->rect().bottomLeft()));
        txtModo->setFocus();
    });
    // A digit typed alone names its entry.
    connect(txtModo, &QLineEdit::editingFinished, this, [this] { EscolheModo(); });
    connect(txtModo, &QLineEdit::textChanged, this, [this] { AlternaCriterios(); });

    LarguraParaValores(txtModo, {kIndividual, kPeriodo});
    txtNumero = new QLineEdit(quadro);
    txtNumero->setObjectName(QStringLiteral("txtCp(5)"));
    txtNumero->setInputMask(QStringLiteral("99.99.999"));
    LarguraParaValores(txtNumero, {QStringLiteral("88.88.888")});
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(6)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(7)"));
    SECRE = new QComboBox(quadro);
    SECRE->setObjectName(QStringLiteral("SECRE"));
    SECRE->setEditable(true);
    SECRE->setInsertPolicy(QComboBox::NoInsert);
    VEICU = new QComboBox(quadro);
    VEICU->setObjectName(QStringLiteral("VEICU"));
    VEICU->setEditable(true);
    VEICU->setInsertPolicy(QComboBox::NoInsert);

    QLabel* rotuloModo = rotulo("Label(7)", 26156, "Selecione a impressão");
    m_rotuloNumero = rotulo("Label(4)", 26153, "Abastecimento");
    QLabel* rotuloInicio = rotulo("Label(5)", 26154, "Período Inicial");
    QLabel* rotuloFim = rotulo("Label(6)", 26155, "Período Final");
    QLabel* rotuloSecre = rotulo("Label1", 0, "Selecione a Secretaria ou vazio para todas");
    QLabel* rotuloVeicu = rotulo("Label2", 0, "Selecione o Veículo ou vazio para todos");
    QToolButton* bot6 = BotaoCalendario(txtInicio, 6);
    QToolButton* bot7 = BotaoCalendario(txtFim, 7);
    rotuloModo->setBuddy(txtModo);
    m_rotuloNumero->setBuddy(txtNumero);
    rotuloInicio->setBuddy(txtInicio);
    rotuloFim->setBuddy(txtFim);
    rotuloSecre->setBuddy(SECRE);
    rotuloVeicu->setBuddy(VEICU);

    g->addWidget(rotuloModo, 0, 0);
    g->addWidget(txtModo, 0, 1);
    g->addWidget(botModo, 0, 2);
    g->addWidget(m_rotuloNumero, 1, 0);
    g->addWidget(txtNumero, 1, 1);
    g->addWidget(rotuloInicio, 2, 0);
    g->addWidget(txtInicio, 2, 1);
    g->addWidget(bot6, 2, 2);
    g->addWidget(rotuloFim, 3, 0);
    g->addWidget(txtFim, 3, 1);
    g->addWidget(bot7, 3, 2);
    g->addWidget(rotuloSecre, 4, 0);
    g->addWidget(SECRE, 4, 1, 1, 2);
    g->addWidget(rotuloVeicu, 5, 0);
    g->addWidget(VEICU, 5, 1, 1, 2);
    m_periodo = {rotuloInicio, txtInicio, bot6, rotuloFim, txtFim, bot7, rotuloSecre, SECRE, rotuloVeicu, VEICU};

    // The lists are read when the user enters them: entering the secretarias starts the choice
    // afresh (both lists emptied), the vehicles list every vehicle whatever secretaria was chosen.
    new AoEntrarNaLista(SECRE, [this] { EncheSecretarias(); });
    new AoEntrarNaLista(VEICU, [this] { EncheVeiculos(); });
    AcrescentaCriterios(quadro);
    Carrega();
    AlternaCriterios();
}

CorpoAutorizacao& frmRel00395::CorpoVale() {
    return static_cast<CorpoAutorizacao&>(Corpo());
}

QString frmRel00395::Modo() const {
    return txtModo->text().trimmed().left(1);
}

void frmRel00395::EscolheModo() {
    const QString m = Modo();
    if (txtModo->text().trimmed().size() == 1 && (m == u"1" || m == u"2"))
        txtModo->setText(m == u"1" ? kIndividual : kPeriodo);
}

void frmRel00395::AlternaCriterios() {
    const QString m = Modo();
    txtNumero->setVisible(m == u"1");
    m_rotuloNumero->setVisible(m == u"1");
    txtNumero->setEnabled(m == u"1");
    for (QWidget* w : m_periodo)
        w->setVisible(m == u"2");
    txtInicio->setEnabled(m == u"2");
    txtFim->setEnabled(m == u"2");
    CabemOsCriterios();
}

void frmRel00395::CabemOsCriterios() {
    // The rows just shown need their room: the window (its frame in the work area included) grows
    // to its new minimum instead of squashing them, and can no longer be made smaller than that. It
    // stays inside its area: a frame that would cross the area's bottom moves up instead.
    if (layout())
        layout()->activate();
    const QSize minimo = minimumSizeHint();
    setMinimumSize(minimo);
    const QSize falta = (minimo - size()).expandedTo(QSize(0, 0));
    if (falta.isNull())
        return;
    QWidget* moldura = shell::MolduraDe(this);
    moldura->resize(moldura->size() + falta);
    shell::CabeNaAreaDisponivel(moldura);
}

void frmRel00395::EncheSecretarias() {
    SECRE->clear();
    VEICU->clear();
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return;
    try {
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT * FROM SECRETARIA ORDER BY DESCRICAO"), engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            SECRE->addItem(rs->Fields(QStringLiteral("Codigo secretaria")).Value().toString() + QStringLiteral(" - ") +
                           rs->Fields(QStringLiteral("Descricao")).Value().toString());
    } catch (const engine::DbError& e) {
        mensagem(true, e.descricao());
    }
    SECRE->setCurrentIndex(-1);
    SECRE->setEditText({});
}

// The vehicle typed or chosen before stays in the box: only the list is read again.
void frmRel00395::EncheVeiculos() {
    const QString texto = VEICU->currentText();
    VEICU->clear();
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return;
    try {
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT * FROM VEICULO ORDER BY Descricao_v"), engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            VEICU->addItem(rs->Fields(QStringLiteral("Codigo_v")).Value().toString() + QStringLiteral(" - ") +
                           rs->Fields(QStringLiteral("Descricao_v")).Value().toString() + QStringLiteral(" - ") +
                           rs->Fields(QStringLiteral("Placa")).Value().toString());
    } catch (const engine::DbError& e) {
        mensagem(true, e.descricao());
    }
    VEICU->setCurrentIndex(-1);
    VEICU->setEditText(texto);
}

QString frmRel00395::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    const QString m = Modo();
    if (m != u"1" && m != u"2") {
        txtModo->setFocus();
        return QStringLiteral("Selecione a impressão: 1-INDIVIDUAL ou 2-PERÍODO.");
    }
    if (m == u"1") {
        const QString erro = ChecaNumeroAbastecimento(txtNumero->text());
        if (!erro.isEmpty()) {
            txtNumero->setFocus();
            return erro;
        }
    } else {
        const FalhaPeriodo falha = ChecaPeriodo(txtInicio, txtFim);
        if (falha.campo) {
            falha.campo->setFocus();
            return falha.mensagem;
        }
    }
    return TelaRelatorioBase::Executar(vgOq);
}

void frmRel00395::CopiaCriterios() {
    CorpoAutorizacao& c = CorpoVale();
    c.porPeriodo = Modo() != u"1";
    c.numero = txtNumero->text().trimmed();
    c.dataInicial = DataDoCampo(txtInicio);
    c.dataFinal = DataDoCampo(txtFim);
    c.secretaria = SECRE->currentText().trimmed().isEmpty() ? QString() : SECRE->currentText().left(2);
    c.veiculo = VEICU->currentText().trimmed().isEmpty() ? QString() : VEICU->currentText().left(3);
}

} // namespace zov::reports

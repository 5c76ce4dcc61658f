#include "reports/fuel/frmRel00395.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/KitCriterios.h"
#include "reports/fuel/ChecagemCriterios.h"
#include "reports/fuel/CorpoAutorizacao.h"
#include "shell/campos/RazaoDoFoco.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>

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
            if (!shell::FocoEmprestado(razao))
                m_acao();
            // Entered by Tab or a click, the entry kept is selected whole: the one typed next replaces it.
            if (shell::SaidaDoUsuario(razao))
                if (QLineEdit* texto = static_cast<QComboBox*>(objeto)->lineEdit())
                    QMetaObject::invokeMethod(texto, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        // Left, the box shows its entry from the start: the code, then as much of the name as fits.
        if (evento->type() == QEvent::FocusOut && !shell::FocoEmprestado(static_cast<QFocusEvent*>(evento)->reason()))
            if (QLineEdit* texto = static_cast<QComboBox*>(objeto)->lineEdit())
                texto->home(false);
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_acao;
};

// The drop-down shows every entry whole, wider than its box where the names need it.
void ListaMostraNomesInteiros(QComboBox& lista) {
    QAbstractItemView* vista = lista.view();
    const int barra = vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    vista->setMinimumWidth(vista->sizeHintForColumn(0) + barra + 2 * vista->frameWidth());
}

// A list typed into or chosen from, its entries read when the user enters it.
std::function<QWidget*(QWidget*)> Lista(const char* nome) {
    return [nome](QWidget* quadro) {
        auto* lista = new QComboBox(quadro);
        lista->setObjectName(QString::fromLatin1(nome));
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        // Room for the code and a middle-length name: "01 - SECRETARIA MUNICIPAL DE SAÚDE".
        lista->setMinimumContentsLength(34);
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return lista;
    };
}

} // namespace

frmRel00395::frmRel00395(QWidget* parent)
    : TelaRelatorioBase(395, 26130, QStringLiteral("Autorização de Abastecimento"),
                        std::make_unique<CorpoAutorizacao>(), parent) {
    DefineCriteriosDoVale();
    connect(txtModo, &QLineEdit::textChanged, this, [this] { AlternaCriterios(); });
    // The lists are read when the user enters them: entering the secretarias starts the choice
    // afresh (both lists emptied), the vehicles list every vehicle whatever secretaria was chosen.
    new AoEntrarNaLista(SECRE, [this] { EncheSecretarias(); });
    new AoEntrarNaLista(VEICU, [this] { EncheVeiculos(); });
    Carrega();
    AlternaCriterios();
}

// "1-INDIVIDUAL" selects by the number, "2-PERÍODO" by the period and the lists: each mode checks
// only its own fields.
void frmRel00395::DefineCriteriosDoVale() {
    CorpoAutorizacao& c = CorpoVale();
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    m_modo = Acrescenta<CriterioModo>(
        criterios, CriterioModo::Def{.rotulo = {QStringLiteral("Label(7)"), 26156, "Selecione a impressão"},
                                     .entradas = {kIndividual, kPeriodo},
                                     .exigido = QStringLiteral("Selecione a impressão: 1-INDIVIDUAL ou 2-PERÍODO.")});
    auto* numero = Acrescenta<CriterioNumeroMovimento>(
        criterios, CriterioNumeroMovimento::Def{
                       .rotulo = {QStringLiteral("Label(4)"), 26153, "Abastecimento"},
                       .exigido = QStringLiteral("É necessário informar o Nº do Abastecimento."),
                       .aceito = NumeroAbastecimentoCompleto,
                       .invalido = QStringLiteral("Nº do Abastecimento inválido: informe mês, dia e sequência (MM.DD.NNN)."),
                       .soMascara = true,
                       .numeroEm = &c.numero});
    auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios,
        CriterioPeriodo::Def{.inicio = 6,
                             .fim = 7,
                             .rotuloInicio = {QStringLiteral("Label(5)"), 26154, "Período Inicial"},
                             .rotuloFim = {QStringLiteral("Label(6)"), 26155, "Período Final"},
                             .mensagens = {.inicio = QStringLiteral("Período Inicial não é uma data válida."),
                                           .fim = QStringLiteral("Período Final não é uma data válida."),
                                           .ordemNoInicio = true,
                                           .ordem = QStringLiteral("O Período Inicial não pode ser posterior ao Período Final.")},
                             .inicioVazio = QStringLiteral("É necessário informar o Período Inicial."),
                             .fimVazio = QStringLiteral("É necessário informar o Período Final."),
                             .inicioEm = &c.dataInicial,
                             .fimEm = &c.dataFinal});
    auto* secretarias = Acrescenta<CriterioLivre>(
        criterios, Rotulo{QStringLiteral("Label1"), 0, "Selecione a Secretaria ou vazio para todas"}, Lista("SECRE"));
    auto* veiculos = Acrescenta<CriterioLivre>(
        criterios, Rotulo{QStringLiteral("Label2"), 0, "Selecione o Veículo ou vazio para todos"}, Lista("VEICU"));
    numero->emUso = m_modo->Quando(0);
    periodo->emUso = m_modo->Quando(1);
    DefineCriterios(std::move(criterios));
    txtModo = m_modo->caixa;
    txtNumero = numero->campo.caixa;
    txtInicio = periodo->txtInicio;
    txtFim = periodo->txtFim;
    SECRE = static_cast<QComboBox*>(secretarias->campo);
    VEICU = static_cast<QComboBox*>(veiculos->campo);
    // The lists follow the final date; the calendar buttons come after them.
    QWidget::setTabOrder(txtFim, SECRE);
    QWidget::setTabOrder(SECRE, VEICU);
    m_individual = numero->campos;
    m_periodo = periodo->campos + secretarias->campos + veiculos->campos;
}

CorpoAutorizacao& frmRel00395::CorpoVale() {
    return static_cast<CorpoAutorizacao&>(Corpo());
}

void frmRel00395::AlternaCriterios() {
    const int modo = m_modo->Escolhida();
    for (QWidget* w : m_individual)
        w->setVisible(modo == 0);
    txtNumero->setEnabled(modo == 0);
    for (QWidget* w : m_periodo)
        w->setVisible(modo == 1);
    txtInicio->setEnabled(modo == 1);
    txtFim->setEnabled(modo == 1);
    CabemOsCriterios();
}

void frmRel00395::CabemOsCriterios() {
    // The rows just shown need their room: the window (its frame in the work area included) grows
    // to its new minimum instead of squashing them, and can no longer be made smaller than that. It
    // stays inside its area: a frame that would cross the area's bottom moves up instead.
    if (layout())
        layout()->activate();
    const QSize minimo = minimumSizeHint();
    // What is missing is measured before the minimum is set: setting it grows this widget at once,
    // inside a frame that keeps its size and so cuts off the rows and buttons below its edge.
    const QSize falta = (minimo - size()).expandedTo(QSize(0, 0));
    // Rows hidden again give back the room they were given, never more: a size the clerk chose
    // stays.
    const QSize sobra = (size() - minimo).boundedTo(m_acrescimo).expandedTo(QSize(0, 0));
    QWidget* moldura = shell::MolduraDe(this);
    if (!falta.isNull()) {
        moldura->resize(moldura->size() + falta);
        shell::CabeNaAreaDisponivel(moldura);
        m_acrescimo += falta;
    }
    setMinimumSize(minimo);
    if (falta.isNull() && !sobra.isNull()) {
        moldura->resize(moldura->size() - sobra);
        m_acrescimo -= sobra;
    }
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
    ListaMostraNomesInteiros(*SECRE);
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
    ListaMostraNomesInteiros(*VEICU);
    VEICU->setEditText(texto);
}

void frmRel00395::CopiaCriterios() {
    CorpoAutorizacao& c = CorpoVale();
    c.porPeriodo = m_modo->Escolhida() != 0;
    c.secretaria = SECRE->currentText().trimmed().isEmpty() ? QString() : SECRE->currentText().left(2);
    c.veiculo = VEICU->currentText().trimmed().isEmpty() ? QString() : VEICU->currentText().left(3);
}

} // namespace zov::reports

/*
 * Sets up the expense report's window, where the user picks a month or a period and a secretariat
 * or a vehicle. MontaCriterios declares the criteria with the addresses of the report body's
 * fields and adds the vehicle list below them; the constructor then fills that list. MudaModo
 * switches the visible boxes between month and period. CopiaCriterios sets what the criteria do
 * not cover, the mode and the vehicle's code, which it cuts from the end of the list's text.
 */
#include "reports/consumption/frmRel00349.h"

#include "core/base/Relogio.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "reports/comum/KitCriterios.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/consumption/CorpoDespesa.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>

namespace zov::reports {

namespace {

// The vehicle list's typing: a typed character (upper-cased) completes the text to the first vehicle
// of the list that begins with it, the completed part selected; a character that matches none is
// typed as it is; Enter moves on to OK.
class CompletaVeiculo : public QObject {
public:
    // The combo is the parent and so deletes the filter; the OK button is only pointed at.
    CompletaVeiculo(QComboBox* combo, QWidget* ok) : QObject(combo), m_combo(combo), m_ok(ok) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        auto* tecla = static_cast<QKeyEvent*>(e);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            m_ok->setFocus();
            return true;
        }
        const QString texto = tecla->text();
        // Arrows, Backspace and control combinations give no printable character and keep their
        // normal handling.
        if (texto.size() != 1 || !texto.at(0).isPrint())
            return QObject::eventFilter(o, e);
        QLineEdit* caixa = m_combo->lineEdit();
        // A selected tail is taken as the earlier completion, so the new character replaces it:
        // with "ABC1234" showing and "BC1234" selected, typing b gives "AB", not "ABC1234B".
        const int caret = caixa->hasSelectedText() ? caixa->selectionStart() : caixa->cursorPosition();
        const QString digitado = caixa->text().left(caret) + texto.toUpper();
        for (int i = 0; i < m_combo->count(); ++i) {
            const QString item = m_combo->itemText(i);
            if (item.startsWith(digitado, Qt::CaseInsensitive)) {
                caixa->setText(digitado + item.mid(digitado.size()));
                // The negative length selects backwards from the end, leaving the cursor just
                // after the typed part. One character typed of a ten-character item gives
                // setSelection(10, -9).
                caixa->setSelection(int(caixa->text().size()), -int(item.size() - digitado.size()));
                return true;
            }
        }
        // Without a match the key goes on to the box, which inserts it in the case it was typed.
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox* m_combo;
    QWidget* m_ok;
};

} // namespace

// MontaCriterios must come first: it creates XCBO, which the rest of the constructor fills.
frmRel00349::frmRel00349(QWidget* parent)
    : TelaRelatorioBase(349, 19850, QStringLiteral("Relatório de Despesa"), std::make_unique<CorpoDespesa>(), parent) {
    MontaCriterios();
    Carrega();
    // The vehicles, "Placa - Descrição - Código" in the order of their descriptions.
    if (engine::Database* bd = core::gBD[0].get()) {
        // A failed reading shows the engine's message and the window still opens, with the
        // vehicles added until then.
        try {
            // The code has to stay last in the item's text, because CopiaCriterios takes it from
            // there.
            auto rs = bd->OpenRecordset(QStringLiteral("SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"),
                                        engine::Parametros{}, engine::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                XCBO->addItem(QStringLiteral("%1 - %2 - %3")
                                  .arg(rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString(),
                                       rs->Fields(2).Value().toString()));
        } catch (const engine::DbError& e) {
            mensagem(true, QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao()));
        }
    }
    // A combo selects its first item when filled, which would pass for a chosen vehicle; the index
    // and the text are both cleared.
    XCBO->setCurrentIndex(-1);
    XCBO->setEditText(QString());
}

// The cast holds because the constructor hands the base a CorpoDespesa.
CorpoDespesa& frmRel00349::Despesa() {
    return static_cast<CorpoDespesa&>(Corpo());
}

void frmRel00349::MontaCriterios() {
    CorpoDespesa& c = Despesa();
    output::DefinicaoCriterios criterios{.titulo = TextoDoRecurso(19875, "Informe os Dados"),
                                         .posicao = output::PosicaoCriterios::AbaixoDosBotoes};
    auto* modo = Acrescenta<CriterioOpcoes>(
        criterios, CriterioOpcoes::Def{.opcoes = {{QStringLiteral("Option1"), QStringLiteral("Mensal")},
                                                  {QStringLiteral("Option2"), QStringLiteral("Período")}}});
    // The example joins today's month to the entity's working year: in July with the year 2024 it
    // reads "Ex: 07/2024".
    m_mes = Acrescenta<CriterioMesAno>(
        criterios, CriterioMesAno::Def{.indice = 5,
                                       .rotulo = {QStringLiteral("Label(5)"), 0, "Mês/Ano:"},
                                       .exemplo = QStringLiteral("Ex: %1/%2")
                                                      .arg(core::Hoje().toString(QStringLiteral("MM")),
                                                           output::CampoEntidade(QStringLiteral("Exercicio")).toString()),
                                       .vazio = QStringLiteral("É necessário informar o Mês/Ano!"),
                                       .mensagem = QStringLiteral("Informe o Mês correto!"),
                                       .mesEm = &c.vgMes});
    m_periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label1"), 0, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label2"), 0, "Período Final"},
                                        .nomeInicio = QStringLiteral("DATA1"),
                                        .nomeFim = QStringLiteral("DATA2"),
                                        .calendario = false,
                                        .mensagens = {QStringLiteral("É necessário informar o Período Inicial correto!"),
                                                      QStringLiteral("É necessário informar o Período Final correto!")},
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    // The secretariat and the vehicle exclude each other: either is the statement's subject.
    auto* criterioSecretaria = Acrescenta<CriterioCodigo>(
        criterios, CriterioCodigo::Def{.cadastro = Cadastro::Secretaria,
                                       .indice = 6,
                                       .rotulo = {QStringLiteral("Label(7)"), 19880, "Secretaria"},
                                       .exigido = QStringLiteral("É necessário informar a Secretaria!"),
                                       .dispensado = [this] { return !XCBO->currentText().trimmed().isEmpty(); },
                                       .codigoEm = &c.vgSecretaria});
    // These conditions read the option buttons when called, not now: Option1 and Option2 are
    // assigned only after DefineCriterios. The same goes for XCBO in the secretariat's dispensado
    // above.
    m_mes->emUso = [this] { return Option1->isChecked(); };
    m_periodo->emUso = [this] { return Option2->isChecked(); };
    DefineCriterios(std::move(criterios));
    Option1 = modo->opcoes[0];
    Option2 = modo->opcoes[1];
    txtMes = m_mes->txtMes;
    DATA1 = m_periodo->txtInicio;
    DATA2 = m_periodo->txtFim;
    secretaria = criterioSecretaria->campo;
    auto* rotVeiculo = new QLabel(QStringLiteral("Selecione o Veículo para Individual"), Painel);
    rotVeiculo->setObjectName(QStringLiteral("Label3"));
    XCBO = new QComboBox(Painel);
    XCBO->setObjectName(QStringLiteral("XCBO"));
    XCBO->setEditable(true);
    // By default Enter in an editable combo adds the typed text as a new item; the list must hold
    // only registered vehicles.
    XCBO->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo brings its own completer, which would compete with CompletaVeiculo for the
    // same text.
    XCBO->setCompleter(nullptr);
    auto* completa = new CompletaVeiculo(XCBO, botOk);
    // The combo and its inner line edit are separate objects and either may get the key, so both
    // are filtered.
    XCBO->installEventFilter(completa);
    XCBO->lineEdit()->installEventFilter(completa);
    auto* grade = static_cast<QGridLayout*>(Painel->layout());
    // rowCount is the first row after those in use, so the vehicle goes below the criteria already
    // placed.
    const int linha = grade->rowCount();
    grade->addWidget(rotVeiculo, linha, 0);
    grade->addWidget(XCBO, linha, 1, 1, 2);
    // The handler already set is kept and called after the new step; replacing it outright would
    // lose what it does. The list is enabled only while no secretariat code is given.
    const auto vale = secretaria->mudou;
    secretaria->mudou = [this, vale] {
        XCBO->setEnabled(secretaria->Codigo().isEmpty());
        if (vale)
            vale();
    };
    // A switch of mode toggles both buttons, one off and one on; acting only on the one turned on
    // runs MudaModo once.
    connect(Option1, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            MudaModo(true);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            MudaModo(false);
    });
    // The connections react only to later changes, so the starting view is set directly.
    MudaModo(true);
}

// Both modes' boxes are cleared on every switch, so a value typed in one mode does not linger in a
// hidden box. The focus then goes to the first box of the new mode.
void frmRel00349::MudaModo(bool mensal) {
    for (QLineEdit* caixa : {DATA1, DATA2}) {
        caixa->clear();
        caixa->setEnabled(!mensal);
        caixa->setVisible(!mensal);
    }
    m_periodo->rotuloInicio->setVisible(!mensal);
    m_periodo->rotuloFim->setVisible(!mensal);
    txtMes->setVisible(mensal);
    m_mes->rotulo->setVisible(mensal);
    m_mes->exemplo->setVisible(mensal);
    txtMes->clear();
    (mensal ? static_cast<QWidget*>(txtMes) : static_cast<QWidget*>(DATA1))->setFocus();
}

// vgSecretaria must already hold its value here, since it decides whether the vehicle counts. A
// secretariat wins even if the disabled list still shows text. Otherwise "ABC1234 - GOL - 017"
// gives "017", trimmed first so that a trailing space does not shift the cut; an empty text gives
// an empty code.
void frmRel00349::CopiaCriterios() {
    CorpoDespesa& c = Despesa();
    c.vgMensal = Option1->isChecked();
    // The vehicle is the last three characters of the list's text.
    c.vgVeiculo = c.vgSecretaria.isEmpty() ? XCBO->currentText().trimmed().right(3) : QString();
}

} // namespace zov::reports

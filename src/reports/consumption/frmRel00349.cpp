#include "reports/consumption/frmRel00349.h"

#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/ChecagemPeriodo.h"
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
        if (texto.size() != 1 || !texto.at(0).isPrint())
            return QObject::eventFilter(o, e);
        QLineEdit* caixa = m_combo->lineEdit();
        const int caret = caixa->hasSelectedText() ? caixa->selectionStart() : caixa->cursorPosition();
        const QString digitado = caixa->text().left(caret) + texto.toUpper();
        for (int i = 0; i < m_combo->count(); ++i) {
            const QString item = m_combo->itemText(i);
            if (item.startsWith(digitado, Qt::CaseInsensitive)) {
                caixa->setText(digitado + item.mid(digitado.size()));
                caixa->setSelection(int(caixa->text().size()), -int(item.size() - digitado.size()));
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox* m_combo;
    QWidget* m_ok;
};

} // namespace

frmRel00349::frmRel00349(QWidget* parent)
    : TelaRelatorioBase(349, 19850, QStringLiteral("Relatório de Despesa"), std::make_unique<CorpoDespesa>(), parent) {
    MontaCriterios();
    Carrega();
    // The vehicles, "Placa - Descrição - Código" in the order of their descriptions.
    if (engine::Database* bd = core::gBD[0].get()) {
        try {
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
    XCBO->setCurrentIndex(-1);
    XCBO->setEditText(QString());
}

CorpoDespesa& frmRel00349::Despesa() {
    return static_cast<CorpoDespesa&>(Corpo());
}

void frmRel00349::MontaCriterios() {
    auto* quadro = QuadroCriterios(Painel, TextoDoRecurso(19875, "Informe os Dados"));
    auto* g = GradeCriterios(quadro);
    Option1 = new QRadioButton(QStringLiteral("Mensal"), quadro);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Período"), quadro);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    m_rotMes = new QLabel(QStringLiteral("Mês/Ano:"), quadro);
    m_rotMes->setObjectName(QStringLiteral("Label(5)"));
    txtMes = new QLineEdit(quadro);
    txtMes->setObjectName(QStringLiteral("txtCp(5)"));
    txtMes->setInputMask(QStringLiteral("99/9999"));
    m_exemplo = new QLabel(quadro);
    m_exemplo->setObjectName(QStringLiteral("Label(6)"));
    m_exemplo->setText(QStringLiteral("Ex: %1/%2")
                           .arg(QDate::currentDate().toString(QStringLiteral("MM")),
                                output::CampoEntidade(QStringLiteral("Exercicio")).toString()));
    m_rotData1 = new QLabel(QStringLiteral("Período Inicial"), quadro);
    m_rotData1->setObjectName(QStringLiteral("Label1"));
    DATA1 = CampoData(quadro, QStringLiteral("DATA1"));
    m_rotData2 = new QLabel(QStringLiteral("Período Final"), quadro);
    m_rotData2->setObjectName(QStringLiteral("Label2"));
    DATA2 = CampoData(quadro, QStringLiteral("DATA2"));
    auto* rotSec = new QLabel(TextoDoRecurso(19880, "Secretaria"), quadro);
    rotSec->setObjectName(QStringLiteral("Label(7)"));
    secretaria = new CampoCodigo(quadro, 6, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    g->addWidget(Option1, 0, 0);
    g->addWidget(Option2, 0, 1);
    g->addWidget(m_rotMes, 1, 0);
    g->addWidget(txtMes, 1, 1);
    g->addWidget(m_exemplo, 1, 2);
    g->addWidget(m_rotData1, 2, 0);
    g->addWidget(DATA1, 2, 1);
    g->addWidget(m_rotData2, 3, 0);
    g->addWidget(DATA2, 3, 1);
    g->addWidget(rotSec, 4, 0);
    g->addWidget(secretaria->caixa, 4, 1);
    g->addWidget(secretaria->botao, 4, 2);
    g->addWidget(secretaria->descricao, 5, 1, 1, 2);
    auto* rotVeiculo = new QLabel(QStringLiteral("Selecione o Veículo para Individual"), Painel);
    rotVeiculo->setObjectName(QStringLiteral("Label3"));
    XCBO = new QComboBox(Painel);
    XCBO->setObjectName(QStringLiteral("XCBO"));
    XCBO->setEditable(true);
    XCBO->setInsertPolicy(QComboBox::NoInsert);
    XCBO->setCompleter(nullptr);
    auto* completa = new CompletaVeiculo(XCBO, botOk);
    XCBO->installEventFilter(completa);
    XCBO->lineEdit()->installEventFilter(completa);
    auto* grade = static_cast<QGridLayout*>(Painel->layout());
    const int linha = grade->rowCount();
    grade->addWidget(quadro, linha, 0, 1, 3);
    grade->addWidget(rotVeiculo, linha + 1, 0);
    grade->addWidget(XCBO, linha + 1, 1, 1, 2);
    secretaria->mudou = [this] { XCBO->setEnabled(secretaria->Codigo().isEmpty()); };
    connect(Option1, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            MudaModo(true);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            MudaModo(false);
    });
    MudaModo(true);
}

void frmRel00349::MudaModo(bool mensal) {
    for (QWidget* w : {static_cast<QWidget*>(DATA1), static_cast<QWidget*>(DATA2)}) {
        static_cast<QLineEdit*>(w)->clear();
        w->setEnabled(!mensal);
        w->setVisible(!mensal);
    }
    m_rotData1->setVisible(!mensal);
    m_rotData2->setVisible(!mensal);
    txtMes->setVisible(mensal);
    m_rotMes->setVisible(mensal);
    m_exemplo->setVisible(mensal);
    txtMes->clear();
    (mensal ? static_cast<QWidget*>(txtMes) : static_cast<QWidget*>(DATA1))->setFocus();
}

QString frmRel00349::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    const bool mensal = Option1->isChecked();
    if (mensal) {
        if (CampoVazio(txtMes)) {
            txtMes->setFocus();
            return QStringLiteral("É necessário informar o Mês/Ano!");
        }
        // A month outside 01-12 would select nothing and end in "nothing to print": say why.
        const int mes = txtMes->text().left(2).toInt();
        if (mes < 1 || mes > 12) {
            txtMes->setFocus();
            return QStringLiteral("Informe o Mês correto!");
        }
    } else {
        if (const FalhaPeriodo falha = ChecaPeriodo(DataDoCampo(DATA1), DATA1, DataDoCampo(DATA2), DATA2,
                                                    {QStringLiteral("É necessário informar o Período Inicial correto!"),
                                                     QStringLiteral("É necessário informar o Período Final correto!")}))
            return falha.Recusa();
    }
    if (secretaria->Codigo().isEmpty() && XCBO->currentText().trimmed().isEmpty()) {
        secretaria->caixa->setFocus();
        return QStringLiteral("É necessário informar a Secretaria!");
    }
    return TelaRelatorioBase::Executar(0);
}

void frmRel00349::CopiaCriterios() {
    CorpoDespesa& c = Despesa();
    c.vgMensal = Option1->isChecked();
    c.vgMes = txtMes->text().left(2).toInt();
    c.vgInicio = DataDoCampo(DATA1);
    c.vgFim = DataDoCampo(DATA2);
    c.vgSecretaria = secretaria->Codigo();
    // The vehicle is the last three characters of the list's text.
    c.vgVeiculo = c.vgSecretaria.isEmpty() ? XCBO->currentText().trimmed().right(3) : QString();
}

} // namespace zov::reports

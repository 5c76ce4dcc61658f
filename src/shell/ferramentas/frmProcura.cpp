/*
 * Searches the recordset of a record window by the key fields of an index the user picks.
 * PreencheIndices lists the indexes, and each choice makes MontaCamposChave build one row per key
 * field through AdicionaLinha. Procura turns the rows into typed values, runs Seek on a table
 * recordset or FindFirst on other kinds, and leaves the window's own recordset on the record
 * found. The lists of labels, boxes, fields, engine types and controllers run in parallel: entry i
 * of each belongs to row i, so they must be filled and cleared together.
 */
#include "shell/ferramentas/frmProcura.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"

#include "core/base/Datas.h"
#include "core/base/Numeros.h"
#include "core/base/SqlTexto.h"
#include "core/sessao/Sessao.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/TelaRegistros.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zov::shell {

using ferramentas::TipoDoCampo;
using ferramentas::SoDe;

namespace {

constexpr int kTextoTitulo = 9000;
constexpr int kTextoNadaAchado = 9010;

} // namespace

frmProcura::frmProcura(TelaRegistros& janela, QWidget* parent) : QDialog(parent), m_janela(janela) {
    setObjectName(QStringLiteral("frmProcura"));
    // A cross cast from the window interface to its widget. It gives null when the window is no
    // QWidget, and the title then has no window name.
    QWidget* alvo = dynamic_cast<QWidget*>(&janela);
    m_alvoWidget = alvo;
    setWindowTitle(core::TextoRecursoOu(kTextoTitulo, "Procurar em ") + (alvo ? alvo->windowTitle() : QString()));

    auto* geral = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    geral->addLayout(corpo);

    auto* colunaIndices = new QVBoxLayout;
    colunaIndices->addWidget(new QLabel(core::TextoRecursoOu(9001, "Indices"), this));
    m_lstIndices = new QListWidget(this);
    m_lstIndices->setObjectName(QStringLiteral("lstIndices"));
    m_lstIndices->setToolTip(core::TextoRecurso(9030));
    colunaIndices->addWidget(m_lstIndices);
    corpo->addLayout(colunaIndices, 1);

    auto* colunaChave = new QVBoxLayout;
    auto* titulos = new QHBoxLayout;
    titulos->addWidget(new QLabel(core::TextoRecursoOu(9002, "Chave"), this));
    titulos->addWidget(new QLabel(core::TextoRecursoOu(9003, "Conteúdo a procurar"), this), 1);
    colunaChave->addLayout(titulos);
    m_linhas = new QWidget(this);
    auto* grade = new QGridLayout(m_linhas);
    grade->setContentsMargins(0, 0, 0, 0);
    colunaChave->addWidget(m_linhas);

    auto* operadores = new QGroupBox(core::TextoRecursoOu(9004, "Operadores"), this);
    auto* linhaOper = new QHBoxLayout(operadores);
    auto* grupo = new QButtonGroup(this);
    // The button text is itself the operator that goes into m_operador and from there into the
    // search, so a caption changed here changes the search too. The tooltips follow the same
    // order: ">" takes 9081 and "<" takes 9085.
    const char* textos[] = {">", ">=", "=", "<=", "<"};
    for (int i = 0; i < 5; ++i) {
        auto* opcao = new QRadioButton(QString::fromLatin1(textos[i]), operadores);
        opcao->setObjectName(QStringLiteral("opcOper(%1)").arg(i));
        opcao->setToolTip(core::TextoRecurso(9081 + i));
        grupo->addButton(opcao, i);
        linhaOper->addWidget(opcao);
        m_opcOper.append(opcao);
        connect(opcao, &QRadioButton::clicked, this, [this, opcao] { m_operador = opcao->text(); });
    }
    // setChecked does not emit clicked, so this only marks the "=" button and does not set
    // m_operador, which has to start out with the same operator.
    m_opcOper[2]->setChecked(true);
    colunaChave->addWidget(operadores);
    colunaChave->addStretch();
    corpo->addLayout(colunaChave, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_botOk = new QPushButton(QStringLiteral("&OK"), this);
    m_botOk->setObjectName(QStringLiteral("botOk"));
    m_botOk->setToolTip(core::TextoRecurso(9040));
    m_botLimpa = new QPushButton(QStringLiteral("&Limpar"), this);
    m_botLimpa->setObjectName(QStringLiteral("botLimpa"));
    m_botLimpa->setToolTip(core::TextoRecurso(9050));
    m_botCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_botCancela->setObjectName(QStringLiteral("botCancela"));
    m_botCancela->setToolTip(core::TextoRecurso(9060));
    for (QPushButton* b : {m_botOk, m_botLimpa, m_botCancela}) {
        // Without this Enter in a key box could press a button through the dialog; eventFilter
        // decides what Enter does.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    geral->addLayout(botoes);

    connect(m_botOk, &QPushButton::clicked, this, [this] { Procura(); });
    // Clearing is done by building the rows again, which also puts the focus back in the first
    // box.
    connect(m_botLimpa, &QPushButton::clicked, this, &frmProcura::MontaCamposChave);
    connect(m_botCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lstIndices, &QListWidget::currentRowChanged, this, [this](int) { MontaCamposChave(); });

    PreencheIndices();
    resize(520, 220);
}

// Defined here, where FormataCampos is a complete type, as the unique_ptr entries of m_controles
// need that to delete their objects.
frmProcura::~frmProcura() = default;

// Fills the list with the indexes that can be searched and preselects the one chosen in
// gComboIndices, or the first when none matches.
void frmProcura::PreencheIndices() {
    engine::Database* banco = core::gBD[m_janela.vgDbAtual].get();
    if (!banco || m_janela.vgIdentTab.isEmpty()) return;
    auto def = banco->TableDefs()[m_janela.vgIdentTab];
    const QString escolhido = gComboIndices ? gComboIndices->Text() : QString();
    int selecionar = 0;
    for (int i = 0; i < def.Indexes.Count(); ++i) {
        const engine::Index& ind = def.Indexes[i];
        // Foreign indexes and those with "~" in the name are left out, so a row number in the list
        // can differ from i; that is why the selection below is taken from the list's count.
        if (ind.Foreign || ind.Name.contains(u'~')) continue;
        const QString nome = core::CorrigeNomeIndice(ind.Name, core::gBancos[m_janela.vgDbAtual]);
        auto* item = new QListWidgetItem(nome, m_lstIndices);
        // The item shows the corrected name but carries the engine's own name and field list,
        // which setIndex and MontaCamposChave need.
        item->setData(Qt::UserRole, ind.Name);
        item->setData(Qt::UserRole + 1, ind.Fields);
        if (!escolhido.isEmpty() && nome.compare(escolhido, Qt::CaseInsensitive) == 0)
            selecionar = m_lstIndices->count() - 1;
    }
    // The signal is held back so that setting the row does not build the key rows a first time;
    // the direct call below does it once, also when the list is empty.
    QSignalBlocker bloqueio(m_lstIndices);
    if (m_lstIndices->count() > 0) m_lstIndices->setCurrentRow(selecionar);
    bloqueio.unblock();
    MontaCamposChave();
}

void frmProcura::MontaCamposChave() {
    // Deleted at once rather than later, so the old widgets are out of the grid before new ones
    // take the same cells and object names.
    for (QLabel* r : m_rotulos) delete r;
    for (QLineEdit* c : m_caixas) delete c;
    m_rotulos.clear();
    m_caixas.clear();
    m_controles.clear();
    m_campos.clear();
    m_tiposEngine.clear();
    m_indice.clear();
    QListWidgetItem* item = m_lstIndices->currentItem();
    engine::Database* banco = core::gBD[m_janela.vgDbAtual].get();
    if (item && banco) {
        m_indice = item->data(Qt::UserRole).toString();
        auto def = banco->TableDefs()[m_janela.vgIdentTab];
        // The field list is separated by semicolons and may carry a sign before each name:
        // "+Nome;-Data" gives the rows Nome and Data. A field not found in the table definition is
        // treated as text.
        for (QString campo : item->data(Qt::UserRole + 1).toString().split(u';', Qt::SkipEmptyParts)) {
            if (campo.startsWith(u'+') || campo.startsWith(u'-')) campo.remove(0, 1);
            int tipo = engine::dbText;
            for (int f = 0; f < def.Fields.Count(); ++f) {
                if (def.Fields[f].Name.compare(campo, Qt::CaseInsensitive) == 0) tipo = def.Fields[f].Type;
            }
            AdicionaLinha(campo, tipo);
        }
    }
    if (m_caixas.isEmpty()) AdicionaLinha(QString(), engine::dbText); // row 0 always stands
    AtualizaOk();
    adjustSize();
    if (!m_caixas.isEmpty()) m_caixas.first()->setFocus();
}

void frmProcura::AdicionaLinha(const QString& campo, int tipoEngine) {
    // Taken before the lists grow, so it is the number of the new row in the grid and in the
    // object names.
    const int i = static_cast<int>(m_caixas.size());
    auto* grade = static_cast<QGridLayout*>(m_linhas->layout());
    auto* rotulo = new QLabel(campo.isEmpty() ? QString() : core::DicionarioCampo(campo, core::kItemLegenda), m_linhas);
    rotulo->setObjectName(QStringLiteral("labChave(%1)").arg(i));
    auto* caixa = new QLineEdit(m_linhas);
    caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(i));
    caixa->setToolTip(core::TextoRecurso(9080));
    grade->addWidget(rotulo, i, 0);
    grade->addWidget(caixa, i, 1);
    auto controle = std::make_unique<FormataCampos>();
    controle->CtPri(caixa);
    // Qt calls the filter installed last first, so the dialog sees Escape and Enter before any
    // filter put on the box earlier.
    caixa->installEventFilter(this);
    // The controller works with the converted type, while m_tiposEngine keeps the engine's type,
    // by which Procura converts the value.
    const int tipo = TipoDoCampo(tipoEngine);
    controle->DataType(tipo);
    const QString mascara = campo.isEmpty() ? QString() : core::DicionarioCampo(campo, core::kItemMascara);
    controle->Mask(mascara);
    if (tipo == kTexto && SoDe(mascara, u'9')) controle->StuffChar(QStringLiteral("0"));
    if (tipo == kTexto && SoDe(mascara, u'#')) controle->StuffChar(QStringLiteral(" "));
    if (EhNumerico(tipo)) controle->Alignment(1);
    connect(caixa, &QLineEdit::textChanged, this, &frmProcura::AtualizaOk);
    // The box is not in m_caixas yet, so last() is still the one of the row above.
    if (i > 0) QWidget::setTabOrder(m_caixas.last(), caixa);
    m_rotulos.append(rotulo);
    m_caixas.append(caixa);
    m_campos.append(campo);
    m_tiposEngine.append(tipoEngine);
    m_controles.push_back(std::move(controle));
}

// One filled box is enough and blanks do not count: with "  " and "12" the button is enabled.
// Without an index it stays disabled, as the lone row of an empty list has nothing to search by.
void frmProcura::AtualizaOk() {
    bool algum = false;
    for (QLineEdit* c : m_caixas) algum = algum || !c->text().trimmed().isEmpty();
    m_botOk->setEnabled(algum && !m_indice.isEmpty());
}

bool frmProcura::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Only the last box starts the search on Enter. The key is consumed even when OK is
        // disabled, and LostFocus runs first because the focus does not leave the box.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !m_caixas.isEmpty() && objeto == m_caixas.last()) {
            m_controles.back()->LostFocus(); // the controller completes the value (zero fill, date)
            if (m_botOk->isEnabled()) Procura();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Returns true only when a record was found and the dialog accepted. All key rows take part in the
// search, the blank ones too, in the order of the index fields.
bool frmProcura::Procura() {
    engine::Recordset* rs = m_janela.vgTb.get();
    if (!rs || m_indice.isEmpty()) return false;
    // The bookmark is taken only when there is a current record; an empty one tells the code below
    // that there is no position to go back to.
    const QByteArray antes = rs->RecordCount() > 0 && !rs->Bof() && !rs->Eof() ? rs->Bookmark() : QByteArray();
    const bool tabela = rs->Type() == engine::dbOpenTable;
    QVariantList valores;
    QStringList condicoes;
    for (int i = 0; i < m_caixas.size(); ++i) {
        const QString texto = m_controles[i]->Text();
        QVariant valor;
        if (m_tiposEngine[i] == engine::dbText || m_tiposEngine[i] == engine::dbMemo) {
            valor = texto;
        } else if (m_tiposEngine[i] == engine::dbDate) {
            // A QString coming back means the text could not be converted. The return happens
            // before the recordset is touched, so there is no position to restore.
            valor = core::TextoParaData(texto.trimmed());
            if (valor.typeId() == QMetaType::QString) {
                // A text that is no date is refused rather than searched as Null.
                Avisos().mensagem(QStringLiteral("Data inválida: %1").arg(texto.trimmed()));
                m_caixas[i]->setFocus();
                return false;
            }
        } else if (m_tiposEngine[i] == engine::dbBoolean) {
            valor = m_controles[i]->Value().toBool();
        } else {
            valor = core::ValorNumerico(texto);
        }
        valores.append(valor);
        // The values travel apart from the condition, one per "?". Two fields searched with "="
        // give two comparisons joined by AND, with the values in the same order.
        condicoes.append(core::ColchetaNome(m_campos[i], true) + u' ' + m_operador + QStringLiteral(" ?"));
    }
    bool achou = false;
    try {
        if (tabela) {
            // Seek works on the recordset's current index, so the chosen one is set for the search
            // and the former one put back after it. The bookmark carries the found record across
            // that second change.
            const QString indiceAnterior = rs->Index();
            rs->setIndex(m_indice);
            rs->Seek(m_operador, valores);
            achou = !rs->NoMatch() && !rs->Eof();
            const QByteArray achado = achou ? rs->Bookmark() : QByteArray();
            rs->setIndex(indiceAnterior);
            if (achou) rs->setBookmark(achado);
        } else {
            rs->FindFirst(condicoes.join(QStringLiteral(" AND ")), valores);
            achou = !rs->NoMatch();
        }
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return false;
    }
    if (!achou) {
        // A failed search may have moved the recordset, so the window gets its former record back
        // before the user is told.
        if (!antes.isEmpty()) rs->setBookmark(antes);
        QApplication::beep();
        Avisos().aviso(core::TextoRecursoOu(kTextoNadaAchado, "Registro não encontrado!"));
        return false;
    }
    // Called while the recordset stands on the found record and before the dialog closes.
    m_janela.Reposition();
    accept();
    return true;
}

} // namespace zov::shell

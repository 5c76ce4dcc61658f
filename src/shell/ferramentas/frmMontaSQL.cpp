/*
 * Builds a SELECT statement from lists and combos, or lets the user edit it freely, and loads and
 * saves it under a name. m_consulta holds the SQL; a click in a list ends in AtualizaClausula,
 * which changes one clause, shows the text again and refills the lists that depend on it. m_edicao
 * is 0 while the lists build the query and -1 when the text box is the query. m_guarda is on while
 * code fills widgets, so their signals are not taken for user actions. Loading, clearing, changing
 * the database and closing first go through GravaConsulta, which settles pending changes.
 */
#include "shell/ferramentas/frmMontaSQL.h"
#include "platform/ui/CursorEspera.h"
#include "shell/ferramentas/ConsultasVisiveis.h"

#include "core/base/SqlTexto.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "core/ui/Janelas.h"
#include "shell/ferramentas/CamposMontagem.h"
#include "shell/ferramentas/Costuras.h"
#include "shell/ferramentas/EdicaoConsulta.h"
#include "shell/ferramentas/GravacaoMontagem.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zov::shell {

namespace {

// Name of the dynamic property that holds the SQL expressions of a combo or list, where entry i
// belongs to row i. Texts and property must be filled and emptied together, and such a widget must
// not be sorted, or a caption would lead to another field's expression.
const char* const kExpressoes = "expressoes";
constexpr int kTextoVazio = 145;
constexpr int kTextoHoje = 146;

QStringList Expressoes(const QWidget* caixa) {
    return caixa->property(kExpressoes).toStringList();
}

void AcrescentaItem(QComboBox* caixa, const QString& texto, const QString& expressao) {
    caixa->addItem(texto);
    caixa->setProperty(kExpressoes, Expressoes(caixa) << expressao);
}

// The item is put in the list before it is selected, because the selection belongs to the list.
// Selecting fires selectionChanged, so callers hold m_guarda; otherwise ClicaOrdem would add to
// the clause an item it already has.
void AcrescentaItem(QListWidget* lista, const QString& texto, const QString& expressao, bool selecionado) {
    auto* item = new QListWidgetItem(texto, lista);
    lista->setProperty(kExpressoes, Expressoes(lista) << expressao);
    item->setSelected(selecionado);
}

// The questions and messages of the builder: message boxes, or what a test set in their place.
// Yes/No/Cancel: 1, 0 or -1.
int PerguntaMontagem(const QString& texto) {
    if (costuras::PerguntaDaMontagem) return costuras::PerguntaDaMontagem(texto);
    const auto r = QMessageBox::question(DonoDaMensagem(), core::gTituloMsg, texto,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Closing the box with Escape counts as Cancel and gives -1.
    return r == QMessageBox::Yes ? 1 : r == QMessageBox::No ? 0 : -1;
}

bool ConfirmaMontagem(const QString& texto) {
    if (costuras::ConfirmaDaMontagem) return costuras::ConfirmaDaMontagem(texto);
    return QMessageBox::question(DonoDaMensagem(), core::gTituloMsg, texto) == QMessageBox::Yes;
}

void AvisoMontagem(const QString& texto) {
    if (costuras::AvisoDaMontagem) return costuras::AvisoDaMontagem(texto);
    QMessageBox::warning(DonoDaMensagem(), core::gTituloMsg, texto);
}

void InformaMontagem(const QString& texto) {
    if (costuras::InformaDaMontagem) return costuras::InformaDaMontagem(texto);
    QMessageBox::information(DonoDaMensagem(), core::gTituloMsg, texto);
}

} // namespace

// The order matters: the database combo is filled first because LimpaConsulta and EncheTabelas
// take vgDbAtual from it, and Liga comes after the filling so that no handler runs during it.
frmMontaSQL::frmMontaSQL(QString arquivo, Direito direito, QWidget* parent)
    : QDialog(parent), m_c(*this), m_consultas(std::move(arquivo)), m_direito(std::move(direito)) {
    setObjectName(QStringLiteral("frmMontaSQL"));
    setWindowTitle(QStringLiteral("MONTAGEM de consulta SQL"));
    setModal(true);
    vgCaracteristica = CaracteristicaTela::Outra;
    vgFormID = NumeroTela::frmMontaSQL;
    const platform::CursorEspera cursor;
    m_guarda = true;
    // Empty entries of gBancos are skipped, so a row is not the database number; the number goes
    // along as item data. With entry 1 empty, row 1 carries 2. A file name such as "dados.mdb" is
    // shown as "DADOS".
    for (int i = 0; i < core::kNumBancos; ++i)
        if (!core::gBancos[size_t(i)].isEmpty())
            m_c.cboDB->addItem(core::gBancos[size_t(i)].section(u'.', 0, 0).toUpper(), i);
    m_c.cboDB->setCurrentIndex(0);
    m_guarda = false;
    LimpaConsulta();
    EncheTabelas();
    EncheNomes();
    Liga();
    AtualizaBotGravacao(false);
}

void frmMontaSQL::Liga() {
    // textEdited fires for typing but not for setEditText, so a name put in by code does not mark
    // the query as changed.
    connect(m_c.cboNomeQuery->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (m_guarda || texto == m_nome) return;
        m_nome = texto;
        AtualizaBotGravacao(true);
    });
    connect(m_c.cboNomeQuery, &QComboBox::activated, this, [this](int) {
        if (m_guarda) return;
        const QString escolhido = m_c.cboNomeQuery->currentText();
        // The new query is loaded only after the pending one is settled. After Cancel m_nome still
        // holds the earlier name, which goes back into the combo below.
        if (GravaConsulta(false) && !escolhido.isEmpty()) {
            CarregaConsulta(escolhido);
            return;
        }
        m_guarda = true;
        m_c.cboNomeQuery->setEditText(m_nome);
        m_guarda = false;
    });
    connect(m_c.cboDB, &QComboBox::activated, this, [this](int indice) {
        if (m_guarda) return;
        // The database the query is built on until the change is allowed: the save reads the
        // combo, which already shows the new choice.
        const int anterior = vgDbAtual;
        m_guarda = true;
        m_c.cboDB->setCurrentIndex(m_c.cboDB->findData(anterior));
        m_guarda = false;
        if (GravaConsulta(false)) {
            m_guarda = true;
            // The combo has to show the new database before LimpaConsulta and EncheTabelas run,
            // since both read vgDbAtual from it.
            m_c.cboDB->setCurrentIndex(indice);
            m_guarda = false;
            LimpaConsulta();
            vgDbAtual = m_c.cboDB->itemData(indice).toInt();
            EncheTabelas();
            return;
        }
        vgDbAtual = anterior;
    });
    connect(m_c.botGrava, &QPushButton::clicked, this, [this] {
        if (!GravaConsulta(true)) return;
        m_guarda = true;
        // The names are read again so that a query saved for the first time appears in the list.
        EncheNomes();
        m_c.cboNomeQuery->setEditText(m_nome);
        m_guarda = false;
    });
    connect(m_c.botLimpa, &QPushButton::clicked, this, [this] {
        if (!GravaConsulta(false)) return;
        LimpaConsulta();
        m_c.cboNomeQuery->setFocus();
    });
    connect(m_c.botRetorna, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_c.chkExpSQL, &QCheckBox::toggled, this, [this] {
        // The box switches between SQL and captions without the query changing, so the guard keeps
        // textChanged from marking it as pending. The earlier guard value is put back because
        // setChecked in CarregaConsulta and LimpaConsulta also comes here, with the guard already
        // on.
        const bool guarda = m_guarda;
        m_guarda = true;
        MostraExpressao();
        m_guarda = guarda;
    });
    connect(m_c.chkPermitirATodos, &QCheckBox::toggled, this, [this] {
        if (!m_guarda) AtualizaBotGravacao(true);
    });
    connect(m_c.txtCriterio, &QPlainTextEdit::textChanged, this, [this] {
        if (m_guarda) return;
        AtualizaBotGravacao(true);
        // In free editing the typed text is the query. In builder mode the box may show captions,
        // so its text must not go into m_consulta.
        if (m_edicao != 0) m_consulta.Define(m_c.txtCriterio->toPlainText());
    });
    connect(m_c.lstTabelas, &QListWidget::currentRowChanged, this, [this] { CamposDaTabela(); });
    connect(m_c.lstCamposMostrar->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& marcadas, const QItemSelection& desmarcadas) {
                if (m_guarda) return;
                QList<int> linhas;
                for (const QModelIndex& i : marcadas.indexes())
                    linhas << i.row();
                for (const QModelIndex& i : desmarcadas.indexes())
                    linhas << i.row();
                // Marked and unmarked rows are treated alike, because AlternaCampo finds out from
                // the SELECT clause whether the field goes in or out. The item data is the field's
                // ordinal in its table, not the row.
                for (int linha : linhas)
                    AlternaCampo(m_c.lstCamposMostrar->item(linha)->data(Qt::UserRole).toInt());
            });
    // One handler serves the order and the group list; ClicaOrdem tells them apart by the pointer.
    auto ligaLista = [this](QListWidget* lista) {
        connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, lista](const QItemSelection& marcadas, const QItemSelection& desmarcadas) {
                    if (m_guarda) return;
                    for (const QModelIndex& i : marcadas.indexes())
                        ClicaOrdem(lista, i.row(), true);
                    for (const QModelIndex& i : desmarcadas.indexes())
                        ClicaOrdem(lista, i.row(), false);
                });
    };
    ligaLista(m_c.lstCampoOrdem);
    ligaLista(m_c.lstCampoGrupo);
    connect(m_c.txtTop, &QLineEdit::textChanged, this, [this] {
        if (m_guarda) return;
        // Code 6 with an empty text is the call for a changed row limit: the limit itself reaches
        // the query through Topo(), which reads txtTop and OpcTop.
        AtualizaClausula(6, QString());
        const bool tem = m_c.txtTop->text().trimmed().toInt() > 0;
        m_c.OpcTop[0]->setEnabled(tem);
        m_c.OpcTop[1]->setEnabled(tem);
    });
    for (QRadioButton* o : m_c.OpcTop)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (!m_guarda) AtualizaClausula(6, QString());
        });
    for (QRadioButton* o : m_c.opcFiltro)
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            // Changing the mode toggles both buttons, and only the one now marked acts. m_guarda
            // is not tested, so the switch back to opcFiltro[0] in RefazListas also runs
            // ModoCondicao.
            if (marcada) ModoCondicao();
        });
    connect(m_c.cboCampos, &QComboBox::activated, this, [this] {
        if (!m_guarda) EscolheCampoCondicao();
    });
    connect(m_c.cboValor, &QComboBox::activated, this, [this] {
        if (m_guarda) return;
        // In a join the two fields must come from different tables, so choosing the second one
        // refills the list of the first.
        if (m_c.opcFiltro[1]->isChecked()) EncheValores(m_c.cboCampos, m_c.cboValor);
        m_c.botConcatena->setEnabled(!m_c.cboCampos->currentText().isEmpty() &&
                                   !m_c.cboValor->currentText().isEmpty());
    });
    connect(m_c.cboValor, &QComboBox::editTextChanged, this, [this] {
        m_c.botConcatena->setEnabled(!m_c.cboCampos->currentText().isEmpty() &&
                                   !m_c.cboValor->currentText().isEmpty());
    });
    connect(m_c.botConcatena, &QPushButton::clicked, this, &frmMontaSQL::AcrescentaCondicao);
    connect(m_c.botTiraFiltro, &QPushButton::clicked, this, &frmMontaSQL::TiraFiltro);
    connect(m_c.cboFunc, &QComboBox::activated, this, [this] { EscolheFuncao(); });
    connect(m_c.cboFunc, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_guarda) HabilitaColunaAvulsa();
    });
    // Keeps what was typed, because by the time activated arrives the combo has already replaced
    // its edit text with the chosen item.
    connect(m_c.cboCampoFunc->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& texto) { m_textoColuna = texto; });
    connect(m_c.cboCampoFunc, &QComboBox::activated, this, [this](int indice) {
        // An operator typed at the end joins the chosen field to the expression typed so far.
        static const QString operadores = QStringLiteral("+-*<>=^%()/");
        const QString coluna = m_textoColuna.trimmed();
        // With "Valor*" typed, choosing "Quantidade" gives "Valor*Quantidade"; with "Valor" typed,
        // the choice replaces it.
        if (!coluna.isEmpty() && operadores.contains(coluna.back()))
            m_c.cboCampoFunc->setEditText(m_textoColuna + m_c.cboCampoFunc->itemText(indice));
        m_textoColuna = m_c.cboCampoFunc->currentText();
        HabilitaColunaAvulsa();
    });
    connect(m_c.cboCampoFunc, &QComboBox::editTextChanged, this, [this] {
        if (!m_guarda) HabilitaColunaAvulsa();
    });
    connect(m_c.botConcaFunc, &QPushButton::clicked, this, &frmMontaSQL::ColunaAvulsa);
}

// Handles keys before the value field and the query text get them; returning true swallows the
// key.
bool frmMontaSQL::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == m_c.cboValor->lineEdit()) {
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) return false;
        // Enter moves to the next control and goes no further, so it cannot press a default button
        // of the dialog.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // A join takes its other field from the list, never from typing.
        if (m_c.opcFiltro[1]->isChecked() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab)
            return true;
    }
    if (objeto == m_c.txtCriterio && tecla->key() == Qt::Key_Delete && !m_c.chkExpSQL->isChecked() &&
        m_edicao == 0)
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// The flag and the button change together: m_pendente is what GravaConsulta tests, the button is
// what the user sees.
void frmMontaSQL::AtualizaBotGravacao(bool status) {
    m_pendente = status;
    m_c.botGrava->setEnabled(status);
}

// Gives "TOP 10", or "TOP 10 PERCENT" with the second option marked. An empty text, 0, a negative
// number or something that is no number gives an empty string, which means no limit.
QString frmMontaSQL::Topo() const {
    if (m_c.txtTop->text().trimmed().toInt() <= 0) return {};
    return QStringLiteral("TOP ") + m_c.txtTop->text().trimmed() +
           (m_c.OpcTop[1]->isChecked() ? QStringLiteral(" PERCENT") : QString());
}

// Every clause change made in builder mode passes here. The query changes first, since the
// display, the lists and the enabled state are all derived from it. The calculated columns come
// after RefazListas because that call empties the lists they are added to.
void frmMontaSQL::AtualizaClausula(int codigo, const QString& texto) {
    vgDbAtual = m_c.cboDB->currentData().toInt();
    m_consulta.Troca(codigo, texto, Topo());
    MostraExpressao();
    // Refilling also empties the condition combos, so it is skipped when the new text is the FROM
    // the lists were last built from. With code 6 the text is empty, so the lists are refilled.
    const bool refaz = (codigo == 0 || codigo == 1 || codigo == 6) &&
                       !(!texto.trimmed().isEmpty() && texto.trimmed() == m_fromEmUso);
    if (refaz) RefazListas();
    if (codigo == 2 || codigo == 6) {
        const bool temWhere = !m_consulta.Clausula(core::ClausulaWhere).isEmpty();
        m_c.botTiraFiltro->setEnabled(temWhere);
        // E/OU has a meaning only when a condition already exists to join the new one to. In join
        // mode ModoCondicao decides about these buttons.
        if (m_c.opcFiltro[0]->isChecked())
            for (QWidget* w : {static_cast<QWidget*>(m_c.fraAndOr), static_cast<QWidget*>(m_c.opcAndOr[0]),
                               static_cast<QWidget*>(m_c.opcAndOr[1])})
                w->setEnabled(temWhere);
    }
    if (codigo == 0 || codigo == 6) HabilitaEdicao();
    if (refaz) AcrescentaColunasCalculadas();
    m_c.botConcatena->setEnabled(!m_c.cboCampos->currentText().isEmpty() && !m_c.cboValor->currentText().isEmpty());
}

// Ordering, grouping, conditions and calculated columns need at least one column in the SELECT and
// builder mode. In free editing the lists are off and the text box stays usable, even without a
// SELECT.
void frmMontaSQL::HabilitaEdicao() {
    const bool edita = !m_consulta.Clausula(core::ClausulaSelect).isEmpty() && m_edicao == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_c.lstCampoGrupo, m_c.lstCampoOrdem, m_c.cboCampos, m_c.cboOperador, m_c.cboValor, m_c.cboCampoFunc, m_c.cboFunc,
             m_c.fraFiltragem, m_c.fraOrdenacao, m_c.fraTop, m_c.fraFunc, m_c.txtTop, m_c.txtTitCol, m_c.opcFiltro[0],
             m_c.opcFiltro[1], m_c.opcOrdem[0], m_c.opcOrdem[1]})
        w->setEnabled(edita);
    for (QLabel* l : m_c.rotulosEdicao)
        l->setEnabled(edita);
    // The loop above enabled the join option with the rest, so the stricter rule comes after it: a
    // join needs two tables, seen by the comma in FROM. "Clientes" is not enough, "Clientes,
    // Pedidos" is.
    if (edita) {
        HabilitaColunaAvulsa();
        m_c.opcFiltro[1]->setEnabled(m_fromEmUso.contains(u','));
    } else {
        m_c.botConcaFunc->setEnabled(false);
    }
    m_c.tabMonta->setEnabled(m_edicao == 0);
    m_c.chkExpSQL->setEnabled(m_edicao == 0);
    m_c.labCriterio->setEnabled(edita || m_edicao == -1);
    m_c.txtCriterio->setEnabled(edita || m_edicao == -1);
    // In builder mode the box only shows the query: what would be typed there is not the query
    // and would be lost on saving, so it takes no typing. A free-edit query is edited in it.
    m_c.txtCriterio->setReadOnly(m_edicao == 0);
    m_c.lstTabelas->setEnabled(m_edicao == 0);
    m_c.lstCamposMostrar->setEnabled(m_edicao == 0);
}

void frmMontaSQL::MostraExpressao() {
    // Free editing shows the SQL itself whatever the check box says, because what stands in the
    // box is taken back as the query.
    const QString texto = m_c.chkExpSQL->isChecked() || m_edicao == -1 ? m_consulta.Texto()
                                                                      : TraduzCriterio(m_consulta.Texto());
    // Outside a guard, setPlainText fires textChanged, whose handler sets the query as pending:
    // this is how a click in the lists enables the save button. The comparison keeps an unchanged
    // text from doing so.
    if (m_c.txtCriterio->toPlainText() != texto) m_c.txtCriterio->setPlainText(texto);
}

// Gives the SQL expression while the combo shows its current item unchanged, otherwise the typed
// text. With an item "Nome do cliente" standing for Clientes.Nome the result is Clientes.Nome;
// after the user adds a letter it is the text as typed.
QString frmMontaSQL::ExpressaoItem(QComboBox* caixa) const {
    const QStringList expressoes = Expressoes(caixa);
    const int i = caixa->currentIndex();
    if (i >= 0 && i < expressoes.size() && caixa->itemText(i) == caixa->currentText()) return expressoes[i];
    return caixa->currentText();
}

void frmMontaSQL::RefazListas() {
    const QString from = m_consulta.Clausula(core::ClausulaFrom);
    // The comma at the end lets the last item be searched with its separator like the others:
    // "Itens.Valor," does not occur in "Itens.ValorTotal,".
    const QString ordem = m_consulta.Clausula(core::ClausulaOrderBy) + u',';
    const QString grupo = m_consulta.Clausula(core::ClausulaGroupBy) + u',';
    // The earlier value is put back at the end instead of false, because callers such as
    // CarregaConsulta hold the guard themselves and still have widgets to fill.
    const bool guarda = m_guarda;
    m_guarda = true;
    for (QComboBox* c : {m_c.cboCampos, m_c.cboValor, m_c.cboCampoFunc}) {
        c->clear();
        c->setProperty(kExpressoes, QStringList());
    }
    for (QListWidget* l : {m_c.lstCampoOrdem, m_c.lstCampoGrupo}) {
        l->clear();
        l->setProperty(kExpressoes, QStringList());
    }
    m_c.txtTitCol->clear();
    // Remembers which FROM the lists were built from; AtualizaClausula compares with it, and the
    // comma test for joins reads it.
    m_fromEmUso = from;
    for (const CamposMontagem::CampoFrom& f : CamposMontagem(vgDbAtual).CamposDoFrom(from)) {
        AcrescentaItem(m_c.cboCampos, f.texto, f.expressao);
        AcrescentaItem(m_c.cboValor, f.texto, f.expressao);
        // A memo field goes into the two condition combos only; this loop does not offer it for
        // ordering, grouping or a calculated column.
        if (f.memo) continue;
        // A field is marked when the clause has it in either direction, plain or with DESC.
        AcrescentaItem(m_c.lstCampoOrdem, f.texto, f.expressao,
                       ConsultaTrabalho::Contem(ordem, f.expressao + u',') ||
                           ConsultaTrabalho::Contem(ordem, f.expressao + QStringLiteral(" DESC,")));
        AcrescentaItem(m_c.cboCampoFunc, f.texto, f.expressao);
        AcrescentaItem(m_c.lstCampoGrupo, f.texto, f.expressao, ConsultaTrabalho::Contem(grupo, f.expressao + u','));
    }
    // Adding the first item to an empty combo selects it, so the combos are set back to no choice;
    // otherwise the first field would look chosen.
    m_c.cboCampos->setCurrentIndex(-1);
    m_c.cboValor->setCurrentIndex(-1);
    m_c.cboCampoFunc->setCurrentIndex(-1);
    m_c.cboValor->setEditText(QString());
    m_c.cboCampoFunc->setEditText(QString());
    m_c.opcFiltro[1]->setEnabled(m_fromEmUso.contains(u','));
    // With one table left a join is no longer possible, so the mode falls back to the filter.
    if (!m_c.opcFiltro[1]->isEnabled() && m_c.opcFiltro[1]->isChecked()) m_c.opcFiltro[0]->setChecked(true);
    m_guarda = guarda;
}

// Offers for ordering and grouping the SELECT columns that are not yet among the listed fields,
// such as SUM(Itens.Valor). It must run after RefazListas, because what that call put in
// lstCampoOrdem decides which columns are new. The comparison ignores case.
void frmMontaSQL::AcrescentaColunasCalculadas() {
    const QString ordem = m_consulta.Clausula(core::ClausulaOrderBy) + u',';
    const QString grupo = m_consulta.Clausula(core::ClausulaGroupBy) + u',';
    const QStringList conhecidas = Expressoes(m_c.lstCampoOrdem);
    const bool guarda = m_guarda;
    m_guarda = true;
    for (const QString& item : ConsultaTrabalho::Itens(m_consulta.Clausula(core::ClausulaSelect))) {
        const QString expressao = ConsultaTrabalho::SemTitulo(item);
        bool ja = false;
        for (const QString& c : conhecidas)
            ja = ja || c.toUpper() == expressao.toUpper();
        if (ja || expressao.isEmpty()) continue;
        const QString texto = TraduzClausula(expressao, core::ClausulaGroupBy);
        AcrescentaItem(m_c.lstCampoGrupo, texto, expressao, ConsultaTrabalho::Contem(grupo, expressao + u','));
        AcrescentaItem(m_c.lstCampoOrdem, texto, expressao,
                       ConsultaTrabalho::Contem(ordem, expressao + u',') ||
                           ConsultaTrabalho::Contem(ordem, expressao + QStringLiteral(" DESC,")));
    }
    m_guarda = guarda;
}

bool frmMontaSQL::TabelaPermitida(const QString& tabela) const {
    // Without a rights function every table is allowed; with one, a table for which it returns 0
    // is left out.
    return !m_direito || m_direito(vgDbAtual, tabela) != 0;
}

void frmMontaSQL::EncheTabelas() {
    const bool guarda = m_guarda;
    m_guarda = true;
    m_c.lstTabelas->clear();
    m_nomesTabelas.clear();
    m_c.lstCamposMostrar->clear();
    vgDbAtual = m_c.cboDB->currentData().toInt();
    // Row i of lstTabelas is entry i of m_nomesTabelas, and CamposDaTabela and AlternaCampo find
    // the table by that row. vgDbAtual is set just before because TabelaPermitida asks for the
    // right in that database.
    m_nomesTabelas = CamposMontagem(vgDbAtual).Tabelas([this](const QString& t) { return TabelaPermitida(t); });
    m_c.lstTabelas->addItems(m_nomesTabelas);
    m_c.lstTabelas->setCurrentRow(-1);
    m_guarda = guarda;
}

void frmMontaSQL::EncheNomes() {
    const bool guarda = m_guarda;
    m_guarda = true;
    // Emptying the combo would lose the name being typed, so it is kept and put back after the
    // filling.
    const QString texto = m_c.cboNomeQuery->currentText();
    m_c.cboNomeQuery->clear();
    QStringList nomes;
    QList<int> bancos;
    ConsultasVisiveis visiveis(m_direito);
    for (const ConsultaSalva& c : m_consultas.Todas()) {
        if (!visiveis.Visivel(c)) continue;
        // The database number is item data, so it moves with its name when the list is sorted
        // below. CarregaConsulta reads it to select the query's database.
        m_c.cboNomeQuery->addItem(c.nome, c.banco);
    }
    m_c.cboNomeQuery->model()->sort(0);
    m_c.cboNomeQuery->setCurrentIndex(-1);
    m_c.cboNomeQuery->setEditText(texto);
    m_guarda = guarda;
}

// Loads a saved query over the current one without asking, so callers settle pending changes
// first. The database is selected before anything else because the tables and the field lists are
// read from it. The guard stays on until the end, as none of this is a change by the user.
void frmMontaSQL::CarregaConsulta(const QString& nome) {
    m_nome = nome;
    m_gravada = nome;
    m_guarda = true;
    const int indice = m_c.cboNomeQuery->findText(nome);
    if (indice >= 0) m_c.cboDB->setCurrentIndex(m_c.cboDB->findData(m_c.cboNomeQuery->itemData(indice).toInt()));
    vgDbAtual = m_c.cboDB->currentData().toInt();
    EncheTabelas();
    const std::optional<ConsultasSalvas::ParaMontar> lida = m_consultas.LeParaMontar(nome);
    if (!lida) {
        // The guard was set without keeping its earlier value, so this early way out has to
        // release it too.
        m_guarda = false;
        return;
    }
    // Any stored value other than 0 becomes -1, the value the other methods compare with.
    m_edicao = lida->edicao == 0 ? 0 : -1;
    m_c.chkExpSQL->setChecked(m_edicao == -1);
    m_consulta.Define(lida->sql);
    m_c.chkPermitirATodos->setChecked(lida->todos);
    m_c.txtTop->clear();
    const QString& sql = m_consulta.Texto();
    const QString maiuscula = sql.toUpper();
    // The limit goes from the SQL back into the controls before AtualizaClausula below, which
    // hands Topo() to the query. "SELECT TOP " has 11 characters, so for "SELECT TOP 10 PERCENT
    // Nome" the rest starts with "10 PERCENT": txtTop gets 10 and the second option is marked.
    // Without a positive number txtTop stays empty.
    const qsizetype top = maiuscula.indexOf(QStringLiteral("SELECT TOP "));
    if (top >= 0) {
        const QString resto = sql.mid(top + 11).trimmed();
        const int limite = resto.section(u' ', 0, 0).toInt();
        if (limite > 0) {
            m_c.txtTop->setText(QString::number(limite));
            m_c.OpcTop[1]->setChecked(
                resto.section(u' ', 1, 1).compare(QLatin1String("PERCENT"), Qt::CaseInsensitive) == 0);
            m_c.OpcTop[0]->setChecked(!m_c.OpcTop[1]->isChecked());
        }
    }
    m_c.OpcTop[0]->setEnabled(!m_c.txtTop->text().isEmpty());
    m_c.OpcTop[1]->setEnabled(!m_c.txtTop->text().isEmpty());
    AtualizaClausula(6, QString());
    m_guarda = false;
    AtualizaBotGravacao(false);
}

// Empties the query without asking, so callers settle pending changes first. m_edicao goes back to
// 0 before AtualizaClausula, because the shown text and the enabled controls depend on it. The
// selected database stays.
void frmMontaSQL::LimpaConsulta() {
    m_consulta.Define(QString());
    m_nome.clear();
    m_gravada.clear();
    m_c.cboNomeQuery->setEditText(QString());
    const bool guarda = m_guarda;
    m_guarda = true;
    m_edicao = 0;
    m_c.chkExpSQL->setChecked(false);
    m_c.txtTop->clear();
    AtualizaClausula(6, QString());
    m_c.lstTabelas->setCurrentRow(-1);
    m_c.lstCamposMostrar->clear();
    m_guarda = guarda;
    AtualizaBotGravacao(false);
}

void frmMontaSQL::CamposDaTabela() {
    const bool guarda = m_guarda;
    m_guarda = true;
    m_c.lstCamposMostrar->clear();
    const int linha = m_c.lstTabelas->currentRow();
    if (linha >= 0 && linha < m_nomesTabelas.size()) {
        // Commas on both sides make a search match a whole column: ", Itens.Valor," is found in ",
        // Itens.Codigo, Itens.Valor," but not in ", SUM(Itens.Valor),". A column with a title is
        // found by the " AS" after it.
        const QString select = QStringLiteral(", ") + m_consulta.Clausula(core::ClausulaSelect) + u',';
        for (const CamposMontagem::CampoTabela& f : CamposMontagem(vgDbAtual).CamposDaTabela(m_nomesTabelas[linha])) {
            auto* item = new QListWidgetItem(f.legenda, m_c.lstCamposMostrar);
            item->setData(Qt::UserRole, f.ordinal);
            // Without the guard, marking a field that is already in the SELECT would call
            // AlternaCampo and take it out again.
            item->setSelected(ConsultaTrabalho::Contem(select, QStringLiteral(", ") + f.expressao + u',') ||
                              ConsultaTrabalho::Contem(select, QStringLiteral(", ") + f.expressao + QStringLiteral(" AS")));
        }
    }
    m_guarda = guarda;
}

// Takes a column out together with what depends on it. The table leaves FROM when no remaining
// column mentions it, and the expression leaves ORDER BY and GROUP BY. A WHERE that mentions it is
// emptied as a whole, including conditions on other fields. With "Clientes.Nome, Pedidos.Data",
// removing Pedidos.Data also removes Pedidos from FROM. An empty tabela leaves FROM alone.
void frmMontaSQL::RetiraDoSelect(const QString& expressao, const QString& tabela) {
    const QString resto = m_consulta.SelectSem(expressao);
    AtualizaClausula(core::ClausulaSelect, resto);
    if (!tabela.isEmpty() && !ConsultaTrabalho::Contem(resto, tabela)) RetiraItemClausula(core::ClausulaFrom, tabela);
    RetiraItemClausula(core::ClausulaOrderBy, expressao);
    RetiraItemClausula(core::ClausulaGroupBy, expressao);
    if (ConsultaTrabalho::Contem(m_consulta.Clausula(core::ClausulaWhere), expressao))
        AtualizaClausula(core::ClausulaWhere, QString());
}

void frmMontaSQL::AlternaCampo(int ordinal) {
    const int linha = m_c.lstTabelas->currentRow();
    if (linha < 0 || linha >= m_nomesTabelas.size()) return;
    const QString tabela = m_nomesTabelas[linha];
    const QString e = CamposMontagem(vgDbAtual).ExpressaoDoCampo(tabela, ordinal);
    // No expression for this ordinal means there is nothing to add or remove.
    if (e.isEmpty()) return;
    const QString tabelaSql = core::ColchetaNome(tabela, true);
    if (m_consulta.NoSelect(e)) {
        RetiraDoSelect(e, tabelaSql);
    } else {
        const QString select = m_consulta.Clausula(core::ClausulaSelect);
        AtualizaClausula(core::ClausulaSelect, select.isEmpty() ? e : select + QStringLiteral(", ") + e);
        const QString from = m_consulta.Clausula(core::ClausulaFrom);
        // The table enters FROM with its first field; later fields of the same table find it
        // there. Tables are only separated by commas, so without a join condition in WHERE every
        // record of one is combined with every record of the other.
        if (!ConsultaTrabalho::Contem(from + u',', tabelaSql + u','))
            AtualizaClausula(core::ClausulaFrom,
                             from.isEmpty() ? tabelaSql : from + QStringLiteral(", ") + tabelaSql);
    }
    MostraExpressao();
}

void frmMontaSQL::RetiraItemClausula(int clausula, const QString& item) {
    // When SemItem returns no value the clause is left as it is, and no list is refilled.
    if (const std::optional<QString> resto = m_consulta.SemItem(clausula, item)) AtualizaClausula(clausula, *resto);
}

QString frmMontaSQL::LetraTipo(const QString& expressao) const {
    return CamposMontagem(vgDbAtual).LetraTipo(expressao);
}

// Fills one condition combo according to the choice in the other. In filter mode all fields are
// offered; in join mode those of the source's table are left out, so with Pedidos.Cliente in the
// source no field of Pedidos appears. What the target showed is kept if the new list still has it.
void frmMontaSQL::EncheValores(QComboBox* alvo, QComboBox* fonte) {
    const QString expressao = ExpressaoItem(fonte);
    const QString tabela = expressao.section(u'.', 0, 0);
    const QString letra = fonte->currentIndex() >= 0 ? LetraTipo(expressao) : QString();
    const QString lembrado = alvo->currentText();
    const bool guarda = m_guarda;
    m_guarda = true;
    alvo->clear();
    alvo->setProperty(kExpressoes, QStringList());
    const bool filtro = m_c.opcFiltro[0]->isChecked();
    if (filtro && alvo == m_c.cboValor) {
        // These entries carry no SQL expression; AcrescentaCondicao passes their texts along with
        // the condition, so they can be recognised by the text.
        if (letra == QLatin1String("D") || letra == QLatin1String("C") || letra == QLatin1String("M"))
            AcrescentaItem(alvo, TextoMontagem(kTextoVazio, "(vazio)"), QString());
        if (letra == QLatin1String("D")) AcrescentaItem(alvo, TextoMontagem(kTextoHoje, "(hoje)"), QString());
    }
    const QStringList expressoes = Expressoes(m_c.lstCampoOrdem);
    for (int i = 0; i < m_c.lstCampoOrdem->count() && i < expressoes.size(); ++i) {
        if (!filtro && !tabela.isEmpty() && expressoes[i].section(u'.', 0, 0) == tabela) continue;
        AcrescentaItem(alvo, m_c.lstCampoOrdem->item(i)->text(), expressoes[i]);
    }
    alvo->setCurrentIndex(alvo->findText(lembrado));
    // A typed value that is not in the new list is dropped: "100" typed for one field does not
    // stay when another field is chosen.
    if (alvo->isEditable() && alvo->currentIndex() < 0) alvo->setEditText(QString());
    m_guarda = guarda;
}

void frmMontaSQL::EscolheCampoCondicao() {
    EncheValores(m_c.cboValor, m_c.cboCampos);
    const QString letra = LetraTipo(ExpressaoItem(m_c.cboCampos));
    // The operators depend on the field's type, and since the list is filled anew "=" has to be
    // selected again.
    core::PreencheOperadores(m_c.cboOperador, letra == QLatin1String("C") || letra == QLatin1String("M"));
    m_c.cboOperador->setCurrentIndex(m_c.cboOperador->findText(QStringLiteral("=")));
}

void frmMontaSQL::ModoCondicao() {
    const bool filtro = m_c.opcFiltro[0]->isChecked();
    m_c.cboOperador->setEnabled(filtro && m_c.fraFiltragem->isEnabled());
    // A join compares two fields with "=" only, so the operator is set and its combo stays
    // disabled.
    if (!filtro) m_c.cboOperador->setCurrentIndex(m_c.cboOperador->findText(QStringLiteral("=")));
    if (!m_consulta.Clausula(core::ClausulaWhere).isEmpty())
        for (QWidget* w : {static_cast<QWidget*>(m_c.fraAndOr), static_cast<QWidget*>(m_c.opcAndOr[0]),
                           static_cast<QWidget*>(m_c.opcAndOr[1])})
            w->setEnabled(filtro);
    // Each call reads the other combo, so the second one works with the choice the first has left.
    // Both are needed because the mode decides which fields each may offer.
    EncheValores(m_c.cboCampos, m_c.cboValor);
    EncheValores(m_c.cboValor, m_c.cboCampos);
}

// Collects the controls' state into a plain Condicao and leaves the making of the WHERE text to
// the function in edicao. A join has no type letter, since it compares two fields and not a field
// with a value.
void frmMontaSQL::AcrescentaCondicao() {
    edicao::Condicao c;
    c.campo = ExpressaoItem(m_c.cboCampos);
    c.operador = m_c.cboOperador->currentText();
    c.texto = m_c.cboValor->currentText();
    c.ligacao = m_c.opcFiltro[1]->isChecked();
    // The text is looked up instead of the current index, so a typed text equal to a list entry
    // counts as that entry.
    const int daLista = m_c.cboValor->findText(c.texto);
    c.daLista = daLista >= 0;
    c.expressaoDaLista = c.daLista ? Expressoes(m_c.cboValor).value(daLista) : QString();
    c.letra = c.ligacao ? QString() : LetraTipo(c.campo);
    c.letraDaLista = c.expressaoDaLista.isEmpty() ? QString() : LetraTipo(c.expressaoDaLista);
    c.ou = !m_c.opcAndOr[0]->isChecked();
    c.textoVazio = TextoMontagem(kTextoVazio, "(vazio)");
    c.textoHoje = TextoMontagem(kTextoHoje, "(hoje)");
    const std::optional<QString> nova = edicao::AcrescentaCondicao(m_consulta.Clausula(core::ClausulaWhere), c);
    // A refused condition changes neither the query nor the controls, so the user can correct the
    // input.
    if (!nova) return;
    const bool guarda = m_guarda;
    m_guarda = true;
    m_c.cboCampos->setCurrentIndex(-1);
    m_c.cboValor->setCurrentIndex(-1);
    m_c.cboValor->setEditText(QString());
    // The guard is released before AtualizaClausula, otherwise the new condition would not mark
    // the query as pending.
    m_guarda = guarda;
    AtualizaClausula(core::ClausulaWhere, *nova);
    // Both combos are empty now, so no source table excludes anything and each gets the full list
    // of fields again.
    EncheValores(m_c.cboCampos, m_c.cboValor);
    EncheValores(m_c.cboValor, m_c.cboCampos);
}

void frmMontaSQL::TiraFiltro() {
    QApplication::beep();
    if (ConfirmaMontagem(TextoMontagem(4155, "Retirar todas as condições da consulta?")))
        AtualizaClausula(core::ClausulaWhere, QString());
}

void frmMontaSQL::ClicaOrdem(QListWidget* lista, int linha, bool selecionado) {
    const QString e = Expressoes(lista).value(linha);
    if (e.isEmpty()) return;
    const int clausula = lista == m_c.lstCampoOrdem ? core::ClausulaOrderBy : core::ClausulaGroupBy;
    if (!selecionado) {
        RetiraItemClausula(clausula, e);
        if (clausula == core::ClausulaGroupBy && m_consulta.Clausula(clausula).isEmpty() && TemTotalizacao()) {
            // A total without a grouping would read one row of an arbitrary record: the last
            // grouping stays while a total column is in the query.
            AtualizaClausula(clausula, e);
            const bool guarda = m_guarda;
            m_guarda = true;
            lista->item(linha)->setSelected(true);
            m_guarda = guarda;
            InformaMontagem(QStringLiteral(
                "A consulta tem uma coluna de totalização: retire-a antes de desfazer o último agrupamento."));
        }
    } else {
        const QString atual = m_consulta.Clausula(clausula);
        // The new item goes to the end, so the order of the clicks is the order of sorting. The
        // direction is the one marked at the time of the click: after Clientes.Nome, clicking
        // Pedidos.Data with the second option gives "Clientes.Nome, Pedidos.Data DESC".
        const QString item =
            clausula == core::ClausulaOrderBy && m_c.opcOrdem[1]->isChecked() ? e + QStringLiteral(" DESC") : e;
        AtualizaClausula(clausula, atual.isEmpty() ? item : atual + QStringLiteral(", ") + item);
    }
    const bool guarda = m_guarda;
    m_guarda = true;
    // NoUpdate moves the current row without touching the selection; the usual call would select
    // the row and could undo the click just handled.
    if (linha < lista->count()) lista->setCurrentRow(linha, QItemSelectionModel::NoUpdate);
    m_guarda = guarda;
}

bool frmMontaSQL::TemTotalizacao() const {
    // The word boundary and the bracket keep other names out: "Sum (Itens.Valor)" matches,
    // "DISCOUNT(Itens.Valor)" does not.
    static const QRegularExpression total(QStringLiteral("\\b(SUM|COUNT|AVG|MIN|MAX)\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    return m_consulta.Clausula(core::ClausulaSelect).contains(total);
}

void frmMontaSQL::EscolheFuncao() {
    const int i = m_c.cboFunc->currentIndex();
    // Entries from index 6 on are the totals, which need a grouping. Without one the choice goes
    // back to the first entry; setCurrentIndex does not fire activated, so the message comes once.
    if (i >= 6 && m_consulta.Clausula(core::ClausulaGroupBy).isEmpty()) {
        InformaMontagem(
            TextoMontagem(4534, "Para usar uma função de totalização, agrupe antes a consulta por algum campo."));
        m_c.cboFunc->setCurrentIndex(0);
    }
    HabilitaColunaAvulsa();
}

void frmMontaSQL::HabilitaColunaAvulsa() {
    m_c.botConcaFunc->setEnabled(m_c.fraFunc->isEnabled() && m_c.cboFunc->currentIndex() >= 0 &&
                               !m_c.cboCampoFunc->currentText().isEmpty());
}

// Adds the calculated column, or removes it when the same expression is already in the SELECT. The
// captions in the typed text are turned into field names first, since everything after works on
// SQL.
void frmMontaSQL::ColunaAvulsa() {
    if (m_guarda || m_c.cboFunc->currentIndex() < 0 || m_c.cboCampoFunc->currentText().isEmpty()) return;
    const QString x = ConverteTitulosCampos(m_c.cboCampoFunc->currentText(), CamposMontagem(vgDbAtual).TabelasComCampos());
    // A table is taken only from a plain "Itens.Valor". With a bracket, as in "Abs(Itens.Valor)",
    // the part before the dot would be "Abs(Itens", so tabela stays empty and FROM is left alone
    // on removal.
    const QString tabela = !x.contains(u'(') && x.contains(u'.') ? x.section(u'.', 0, 0) : QString();
    const QString c = edicao::ColunaCalculada(m_c.cboFunc->currentIndex(), x);
    QString titulo;
    // The title typed by the user comes first, then the dictionary caption for a plain field. For
    // any other expression without a typed title the column gets none.
    if (!m_c.txtTitCol->text().trimmed().isEmpty())
        titulo = core::ColchetaNome(m_c.txtTitCol->text().trimmed(), false);
    else if (!tabela.isEmpty()) {
        QString campo = x.section(u'.', 1);
        campo.remove(u'[').remove(u']');
        titulo = core::ColchetaNome(core::DicionarioCampo(campo, core::kItemLegenda), true);
    }
    if (m_consulta.NoSelect(c)) {
        RetiraDoSelect(c, tabela);
    } else {
        const QString select = m_consulta.Clausula(core::ClausulaSelect);
        // A title already used by another column is dropped, so two columns do not get the same
        // name; the column itself is still added.
        if (!titulo.isEmpty() && ConsultaTrabalho::Contem(select + u',', QStringLiteral(" As ") + titulo + u','))
            titulo.clear();
        const QString coluna = titulo.isEmpty() ? c : c + QStringLiteral(" As ") + titulo;
        AtualizaClausula(core::ClausulaSelect,
                         select.isEmpty() ? coluna : select + QStringLiteral(", ") + coluna);
    }
    MostraExpressao();
    // The SELECT was changed outside lstCamposMostrar, so its marks are worked out again.
    CamposDaTabela();
    HabilitaColunaAvulsa();
}

// True means the caller may go on: nothing was pending, the changes were saved, or the user chose
// not to save them. False means Cancel, a missing or refused name, or a failed save, and the
// caller has to leave everything as it is. semPerguntar skips only the question whether to save,
// not the one about replacing another query.
bool frmMontaSQL::GravaConsulta(bool semPerguntar) {
    vgDbAtual = m_c.cboDB->currentData().toInt();
    const QString dono =
        m_c.chkPermitirATodos->isChecked() ? QString::fromLatin1(ConsultasSalvas::kTodos) : core::gUsuario;
    if (!m_pendente) return true;
    if (!semPerguntar) {
        const int resposta =
            PerguntaMontagem(TextoMontagem(4400, "Gravar as alterações da consulta?"));
        if (resposta == 0) return true;
        if (resposta < 0) return false;
    }
    m_nome = m_c.cboNomeQuery->currentText();
    if (m_nome.trimmed().isEmpty()) {
        QApplication::beep();
        AvisoMontagem(TextoMontagem(4410, "Informe o nome da consulta."));
        m_c.cboNomeQuery->setFocus();
        return false;
    }
    if (!PodeGravarComONome(m_nome)) {
        m_c.cboNomeQuery->setFocus();
        return false;
    }
    // In free editing the text in the box is the query, so it is taken over before saving.
    if (m_edicao != 0) m_consulta.Define(m_c.txtCriterio->toPlainText());
    const QString erro = GravacaoMontagem(m_consultas, m_direito).Grava(vgDbAtual, m_nome, dono, m_edicao, m_consulta.Texto());
    if (!erro.isEmpty()) {
        QApplication::beep();
        AvisoMontagem(erro);
        m_c.cboNomeQuery->setFocus();
        return false;
    }
    // From now on this name belongs to the open query, so saving again under it does not ask about
    // replacing.
    m_gravada = m_nome;
    m_guarda = true;
    m_c.txtCriterio->setPlainText(m_consulta.Texto());
    m_guarda = false;
    AtualizaBotGravacao(false);
    return true;
}

bool frmMontaSQL::PodeGravarComONome(const QString& nome) const {
    // No question is needed for the query's own name or for one that Numero does not find; any
    // other name would overwrite a different query.
    if (nome == m_gravada || m_consultas.Numero(nome) == 0) return true;
    QApplication::beep();
    return ConfirmaMontagem(QStringLiteral("Já existe uma consulta com este nome. Substituir?"));
}

// Closing by accept or reject passes here, so pending changes are settled in one place. Returning
// without the base call keeps the dialog open.
void frmMontaSQL::done(int resultado) {
    if (!GravaConsulta(false)) return;
    QDialog::done(resultado);
}

} // namespace zov::shell

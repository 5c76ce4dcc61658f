/*
 * Lets the user build a filter condition and a sort order as SQL text, kept in four shared strings
 * together with a readable version of each. IniciaTabDoFiltro has to run after the caller has
 * filled those strings and before the user picks anything: it copies them and lists the fields of
 * the record set. Picking a field prepares the value box, adding a condition turns the typed value
 * into a literal and joins it to the filter, and clicks in the order list add or remove sort
 * items. Edits go straight into the shared strings, so closing the dialog needs no copying out,
 * and the cancel button restores the first copy.
 */
#include "shell/ferramentas/frmFiltra.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"

#include "core/base/Datas.h"
#include "core/base/SqlTexto.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/ui/Janelas.h"
#include "engine/Decimal.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "platform/ui/EnterNoBotao.h"
#include "engine/TextoSql.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/tela/TelaRegistros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zov::shell {

using ferramentas::TipoDoCampo;
using ferramentas::SoDe;

// Each SQL text has a twin with captions in place of field names. The two are edited in step, here
// and in ClicaOrdem, Concatena, Limpa and Cancela: changing one alone would show the user a
// criterion other than the one applied.
QString gUltimoFiltroTransf;
QString gUltimoFiltroComTitTransf;
QString gUltimaOrdemTransf;
QString gUltimaOrdemComTitTransf;

namespace {

// Decides both which operators are offered and whether the value is quoted, so the two agree for a
// field.
bool EhTexto(int tipo) {
    return tipo == engine::dbText || tipo == engine::dbMemo;
}

// The order's items, split at the commas outside parentheses, trimmed.
QStringList ItensOrdem(const QString& ordem) {
    QStringList itens;
    // Depth of open parentheses. A comma counts as a separator only at depth 0, so "Left(Nome, 3),
    // Data DESC" gives two items, "Left(Nome, 3)" and "Data DESC".
    int nivel = 0;
    QString atual;
    for (QChar c : ordem) {
        if (c == u'(') ++nivel;
        if (c == u')') --nivel;
        if (c == u',' && nivel == 0) {
            itens.append(atual.trimmed());
            atual.clear();
            continue;
        }
        atual += c;
    }
    // The last item has no comma after it and is added here; an empty order or a trailing comma
    // adds nothing.
    if (!atual.trimmed().isEmpty()) itens.append(atual.trimmed());
    return itens;
}

// True for the field in either direction: "nome desc" and "Nome" both match the field "Nome". The
// whole text is compared, so "Nome2" does not.
bool ItemDe(const QString& item, const QString& campo) {
    return item.compare(campo, Qt::CaseInsensitive) == 0 ||
           item.compare(campo + QStringLiteral(" DESC"), Qt::CaseInsensitive) == 0;
}

} // namespace

frmFiltra::frmFiltra(QWidget* parent) : QDialog(parent), m_controle(std::make_unique<FormataCampos>()) {
    setObjectName(QStringLiteral("frmFiltra"));
    setWindowTitle(core::TextoRecursoOu(6000, "Montagem de FILTRO"));
    auto* geral = new QVBoxLayout(this);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("tabFiltro"));
    geral->addWidget(m_tab);

    auto* pagFiltro = new QWidget(m_tab);
    auto* grade = new QGridLayout(pagFiltro);
    grade->addWidget(new QLabel(core::TextoRecursoOu(6020, "Nome do campo"), pagFiltro), 0, 0);
    grade->addWidget(new QLabel(core::TextoRecursoOu(6030, "Operador"), pagFiltro), 0, 1);
    grade->addWidget(new QLabel(core::TextoRecursoOu(6040, "Valor"), pagFiltro), 0, 2);
    m_cboCampos = new QComboBox(pagFiltro);
    m_cboCampos->setObjectName(QStringLiteral("cboCampos"));
    m_cboCampos->setToolTip(core::TextoRecurso(6130));
    m_cboOperador = new QComboBox(pagFiltro);
    m_cboOperador->setObjectName(QStringLiteral("cboOperador"));
    m_cboOperador->setToolTip(core::TextoRecurso(6140));
    m_txtCp = new QLineEdit(pagFiltro);
    m_txtCp->setObjectName(QStringLiteral("txtCp(0)"));
    m_txtCp->setToolTip(core::TextoRecurso(6160));
    grade->addWidget(m_cboCampos, 1, 0);
    grade->addWidget(m_cboOperador, 1, 1);
    grade->addWidget(m_txtCp, 1, 2);
    grade->setColumnStretch(0, 2);
    grade->setColumnStretch(2, 2);
    auto* fraAndOr = new QGroupBox(pagFiltro);
    fraAndOr->setObjectName(QStringLiteral("fraAndOr"));
    auto* linhaAndOr = new QHBoxLayout(fraAndOr);
    m_opcAndOr[0] = new QRadioButton(core::TextoRecursoOu(6050, "E..."), fraAndOr);
    m_opcAndOr[1] = new QRadioButton(core::TextoRecursoOu(6060, "OU..."), fraAndOr);
    for (int i = 0; i < 2; ++i) {
        m_opcAndOr[i]->setObjectName(QStringLiteral("opcAndOr(%1)").arg(i));
        m_opcAndOr[i]->setToolTip(core::TextoRecurso(6150));
        linhaAndOr->addWidget(m_opcAndOr[i]);
    }
    // Checked before the signals are connected, so one join is always chosen when Concatena reads
    // the pair.
    m_opcAndOr[0]->setChecked(true);
    m_botConcatena = new QPushButton(core::TextoRecursoOu(6070, "&Adicionar"), pagFiltro);
    m_botConcatena->setObjectName(QStringLiteral("botConcatena"));
    m_botConcatena->setToolTip(core::TextoRecurso(6100));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the value box
    // would then press one of them.
    m_botConcatena->setAutoDefault(false);
    grade->addWidget(fraAndOr, 2, 0, 1, 2);
    grade->addWidget(m_botConcatena, 2, 2, Qt::AlignRight);
    grade->setRowStretch(3, 1);
    m_tab->addTab(pagFiltro, QStringLiteral("&Filtro"));

    auto* pagOrdem = new QWidget(m_tab);
    auto* linhaOrdem = new QHBoxLayout(pagOrdem);
    auto* colunaLista = new QVBoxLayout;
    colunaLista->addWidget(new QLabel(core::TextoRecursoOu(6125, "Campos da ordem"), pagOrdem));
    m_lstCampoOrdem = new QListWidget(pagOrdem);
    m_lstCampoOrdem->setObjectName(QStringLiteral("lstCampoOrdem"));
    // Each click toggles one row and leaves the others selected, which is how several fields can
    // make up the order.
    m_lstCampoOrdem->setSelectionMode(QAbstractItemView::MultiSelection);
    m_lstCampoOrdem->setToolTip(core::TextoRecurso(6162));
    colunaLista->addWidget(m_lstCampoOrdem);
    linhaOrdem->addLayout(colunaLista, 2);
    auto* fraOrdenacao = new QGroupBox(core::TextoRecursoOu(6122, "Ordenação"), pagOrdem);
    auto* colunaOrdem = new QVBoxLayout(fraOrdenacao);
    m_opcOrdem[0] = new QRadioButton(core::TextoRecursoOu(6123, "&Ascendente"), fraOrdenacao);
    m_opcOrdem[1] = new QRadioButton(core::TextoRecursoOu(6124, "&Descendente"), fraOrdenacao);
    for (int i = 0; i < 2; ++i) {
        m_opcOrdem[i]->setObjectName(QStringLiteral("opcOrdem(%1)").arg(i));
        m_opcOrdem[i]->setToolTip(core::TextoRecurso(6164 + 2 * i));
        colunaOrdem->addWidget(m_opcOrdem[i]);
    }
    m_opcOrdem[0]->setChecked(true);
    colunaOrdem->addStretch();
    linhaOrdem->addWidget(fraOrdenacao, 1);
    m_tab->addTab(pagOrdem, QStringLiteral("&Ordem"));

    geral->addWidget(new QLabel(core::TextoRecursoOu(6080, "Critério"), this));
    m_txtCriterio = new QTextEdit(this);
    m_txtCriterio->setObjectName(QStringLiteral("txtCriterio"));
    m_txtCriterio->setReadOnly(true);
    m_txtCriterio->setFixedHeight(80);
    geral->addWidget(m_txtCriterio);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_botOk = new QPushButton(QStringLiteral("&OK"), this);
    m_botOk->setObjectName(QStringLiteral("botOk"));
    m_botOk->setToolTip(core::TextoRecurso(6120));
    m_botLimpa = new QPushButton(QStringLiteral("&Limpar"), this);
    m_botLimpa->setObjectName(QStringLiteral("botLimpa"));
    m_botLimpa->setToolTip(core::TextoRecurso(6110));
    m_botCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_botCancela->setObjectName(QStringLiteral("botCancela"));
    m_botCancela->setToolTip(core::TextoRecurso(6090));
    for (QPushButton* b : {m_botOk, m_botLimpa, m_botCancela}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    geral->addLayout(botoes);

    // From here on the value box is masked and limited through m_controle; PreparaValor sets it up
    // again for each field or operator picked.
    m_controle->CtPri(m_txtCp);
    m_txtCp->installEventFilter(this);
    m_txtCp->setEnabled(false);
    m_botConcatena->setEnabled(false);

    // The activated signal comes only from the user's choice, not from setCurrentIndex, so
    // resetting the list to -1 in code does not run this. The box is cleared first because the old
    // text was typed for another field's type and mask.
    connect(m_cboCampos, &QComboBox::activated, this, [this] {
        m_txtCp->clear();
        m_txtCp->setEnabled(true);
        PreparaValor(true);
    });
    // False keeps the operator just picked; refilling the list here would lose it.
    connect(m_cboOperador, &QComboBox::activated, this, [this] { PreparaValor(false); });
    connect(m_txtCp, &QLineEdit::textChanged, this, &frmFiltra::AtualizaConcatena);
    connect(m_botConcatena, &QPushButton::clicked, this, [this] { Concatena(); });
    connect(m_lstCampoOrdem, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ClicaOrdem(m_lstCampoOrdem->row(item)); });
    connect(m_botLimpa, &QPushButton::clicked, this, &frmFiltra::Limpa);
    // A field still picked counts as a condition not yet added, so OK adds it first. When its
    // value is refused, the dialog stays open for another try.
    connect(m_botOk, &QPushButton::clicked, this, [this] {
        if (m_botConcatena->isEnabled() && !Concatena()) return;
        accept();
    });
    connect(m_botCancela, &QPushButton::clicked, this, &frmFiltra::Cancela);
    resize(560, 360);
}

frmFiltra::~frmFiltra() = default;

// Only the window's SQL is taken from it. Its current filter and order are not read here, so they
// must already be in the shared strings.
void frmFiltra::IniciaTabDoFiltro(TelaRegistros& janela, engine::Recordset& registros) {
    IniciaTabDoFiltro(janela.vgSQL, registros);
}

// Keeps a pointer to registros, not a copy: the record set must outlive the use of the dialog,
// since later picks read its fields again.
void frmFiltra::IniciaTabDoFiltro(const QString& sqlJanela, engine::Recordset& registros) {
    m_preenchendo = true;
    m_sqlJanela = sqlJanela;
    // The copy Cancela puts back. It is taken before any edit, and Limpa leaves it alone, so
    // cancelling also undoes a clearing.
    m_inicial[0] = gUltimoFiltroTransf;
    m_inicial[1] = gUltimoFiltroComTitTransf;
    m_inicial[2] = gUltimaOrdemTransf;
    m_inicial[3] = gUltimaOrdemComTitTransf;
    m_registros = &registros;
    m_cboCampos->clear();
    m_lstCampoOrdem->clear();
    const QStringList escolhidos = ItensOrdem(gUltimaOrdemTransf);
    for (int i = 0; i < registros.Fields().Count(); ++i) {
        const engine::Field& f = registros.Fields(i);
        if (f.Type == engine::dbLongBinary || f.Name.contains(u'~')) continue;
        const QString legenda = core::DicionarioCampo(f.Name, core::kItemLegenda);
        // The field's index travels with the entry because skipped fields shift the rows: if field
        // 0 is binary, field 1 stands in row 0 and still carries 1. The order list does the same
        // through UserRole.
        m_cboCampos->addItem(legenda, i);
        auto* item = new QListWidgetItem(legenda, m_lstCampoOrdem);
        item->setData(Qt::UserRole, i);
        // Must be the same text ClicaOrdem writes, or a field already in the order would not be
        // shown as selected.
        const QString texto = TextoDoCampo(f.Name);
        for (const QString& e : escolhidos) {
            if (ItemDe(e, texto)) item->setSelected(true);
        }
    }
    // A combo box selects the first entry added to it when empty; -1 makes the user pick the
    // field.
    m_cboCampos->setCurrentIndex(-1);
    MostraCriterio();
    m_preenchendo = false;
}

// The one spelling of a field used in the filter and the order. It needs m_registros and
// m_sqlJanela set first, as IniciaTabDoFiltro does before listing the fields.
QString frmFiltra::TextoDoCampo(const QString& nome) const {
    const QString campo = core::ColchetaNome(nome, false);
    return m_registros ? core::TrocaApelidos(campo, m_sqlJanela) : campo;
}

void frmFiltra::MostraCriterio() {
    QString texto;
    // Tests the SQL text but shows its caption twin.
    if (!gUltimoFiltroTransf.isEmpty())
        texto = core::TextoRecursoOu(141, "Filtro:") + u'\n' + gUltimoFiltroComTitTransf;
    if (!gUltimaOrdemTransf.isEmpty()) {
        if (!texto.isEmpty()) texto += u'\n';
        texto += core::TextoRecursoOu(142, "Ordem:") + u'\n' + gUltimaOrdemComTitTransf;
    }
    m_txtCriterio->setPlainText(texto);
    const bool temFiltro = !gUltimoFiltroTransf.isEmpty();
    // The first condition has nothing to be joined to, so the AND/OR group is disabled until a
    // filter exists.
    m_opcAndOr[0]->parentWidget()->setEnabled(temFiltro);
}

// renova is true when the field changed, and the operators are then refilled for its type; it is
// false when only the operator changed.
void frmFiltra::PreparaValor(bool renova) {
    if (!m_registros || m_cboCampos->currentIndex() < 0) return;
    const engine::Field& f = m_registros->Fields(m_cboCampos->currentData().toInt());
    // The mask is looked up without the table prefix: "Clientes.Nome" is looked up as "Nome".
    const QString nome = f.Name.contains(u'.') ? f.Name.section(u'.', 1) : f.Name;
    const QString mascara = core::DicionarioCampo(nome, core::kItemMascara);
    if (renova) core::PreencheOperadores(m_cboOperador, EhTexto(f.Type));
    const bool like = m_cboOperador->currentText().trimmed().toUpper() == QStringLiteral("LIKE");
    // Reset first, since only text fields whose mask is all 9 or all # set a fill character below;
    // the previous field's would otherwise remain.
    m_controle->StuffChar(QString());
    // A LIKE pattern need not fit the field's mask or size, so it is typed as free text up to 254
    // characters.
    if (f.Type == engine::dbMemo || like) {
        m_controle->DataType(kTexto);
        m_controle->Mask(QString());
        m_controle->MaxLength(254);
    } else if (f.Type == engine::dbText) {
        m_controle->DataType(kTexto);
        m_controle->Mask(mascara);
        m_controle->MaxLength(f.Size);
        if (SoDe(mascara, u'9')) m_controle->StuffChar(QStringLiteral("0"));
        if (SoDe(mascara, u'#')) m_controle->StuffChar(QStringLiteral(" "));
    } else if (f.Type == engine::dbBoolean) {
        m_controle->DataType(kNumero);
        m_controle->Mask(QStringLiteral("99"));
        m_controle->MaxLength(2);
    } else {
        m_controle->DataType(f.Type == engine::dbDate ? kData : kNumero);
        m_controle->Mask(mascara);
        if (!mascara.isEmpty()) m_controle->MaxLength(static_cast<int>(mascara.size()));
    }
    AtualizaConcatena();
}

void frmFiltra::AtualizaConcatena() {
    // The value is not tested: an empty box is a valid condition, read as an empty text or, for
    // numbers, as 0.
    m_botConcatena->setEnabled(m_cboCampos->currentIndex() >= 0);
}

// Returns false when no field is picked or the value is refused. The filter is touched only after
// the value has been converted, so a refusal leaves it as it was.
bool frmFiltra::Concatena() {
    if (!m_registros || m_cboCampos->currentIndex() < 0) return false;
    const engine::Field& f = m_registros->Fields(m_cboCampos->currentData().toInt());
    QString operador = m_cboOperador->currentText();
    const bool like = operador.trimmed().toUpper() == QStringLiteral("LIKE");
    const QString texto = m_controle->Text();
    QString valor;
    try {
        if (EhTexto(f.Type)) {
            // With LIKE the user's * ? # [ are the pattern; % is read as *.
            valor = engine::Aspas(like ? QString(texto).replace(u'%', u'*') : texto);
        } else if (f.Type == engine::dbDate) {
            // A null date cannot be compared with "=", so the operator is rewritten: "=" gives "Is
            // Null" and every other operator gives "Is Not Null".
            const QVariant lida = core::TextoParaData(texto.trimmed());
            if (lida.isNull()) {
                valor = QStringLiteral("Null");
                operador = operador == QStringLiteral("=") ? QStringLiteral("Is") : QStringLiteral("Is Not");
            } else if (lida.typeId() == QMetaType::QDate || lida.typeId() == QMetaType::QDateTime) {
                valor = engine::LiteralData(lida.toDate());
            } else {
                // Thrown to reach the handler below, so bad dates, bad numbers and values the
                // engine helpers refuse share one message and one reset.
                throw engine::DbError(3421, QStringLiteral("Data inválida: %1").arg(texto.trimmed()));
            }
        } else {
            const auto numero = Decimal::parse(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto.trimmed());
            if (!numero) throw engine::DbError(3421, QStringLiteral("Número inválido: %1").arg(texto.trimmed()));
            valor = engine::LiteralNumero(*numero);
        }
    } catch (const engine::DbError& e) {
        // The value is refused: nothing is added, the user types it again.
        Avisos().mensagem(e.descricao());
        m_txtCp->clear();
        m_txtCp->setFocus();
        return false;
    }
    // The first condition becomes "(A = 1)". AND then opens a new group: "(A = 1) AND (B = 2)".
    QString prefixo = QStringLiteral("(");
    QString prefixoTit = QStringLiteral("(");
    if (!gUltimoFiltroTransf.isEmpty()) {
        if (m_opcAndOr[0]->isChecked()) {
            prefixo = QStringLiteral(" AND (");
            prefixoTit = u' ' + core::TextoRecursoOu(6050, "E...") + QStringLiteral(" (");
        } else {
            // OR joins the last group instead of opening one: its closing parenthesis is removed
            // and corpo supplies a new one. "(A = 1) AND (B = 2)" with C = 3 becomes "(A = 1) AND
            // (B = 2 OR C = 3)". A filter that does not end in a parenthesis gets a new group.
            prefixo = QStringLiteral(" OR ");
            prefixoTit = u' ' + core::TextoRecursoOu(6060, "OU...") + u' ';
            if (gUltimoFiltroTransf.endsWith(u')')) {
                gUltimoFiltroTransf.chop(1);
                gUltimoFiltroComTitTransf.chop(1);
            } else {
                prefixo += u'(';
                prefixoTit += u'(';
            }
        }
    }
    // Shared by both texts, so they differ only in the field's name and the joining word.
    const QString corpo = u' ' + operador + u' ' + valor + u')';
    gUltimoFiltroTransf += prefixo + TextoDoCampo(f.Name).trimmed() + corpo;
    gUltimoFiltroComTitTransf += prefixoTit + m_cboCampos->currentText().trimmed() + corpo;
    MostraCriterio();
    // Back to no field picked, so that a following OK does not add the same condition again.
    m_cboCampos->setCurrentIndex(-1);
    m_txtCp->clear();
    m_txtCp->setEnabled(false);
    AtualizaConcatena();
    return true;
}

// The item's selection has already changed when the click arrives: selected means add, unselected
// means remove. New fields go to the end, so the order of the clicks is the sort precedence.
void frmFiltra::ClicaOrdem(int linha) {
    if (m_preenchendo || !m_registros || linha < 0) return;
    QListWidgetItem* item = m_lstCampoOrdem->item(linha);
    const QString campo = TextoDoCampo(m_registros->Fields(item->data(Qt::UserRole).toInt()).Name);
    if (item->isSelected()) {
        if (!gUltimaOrdemTransf.isEmpty()) {
            gUltimaOrdemTransf += QStringLiteral(", ");
            gUltimaOrdemComTitTransf += QStringLiteral(", ");
        }
        gUltimaOrdemTransf += campo;
        gUltimaOrdemComTitTransf += item->text();
        // The direction is read at the click; switching it later leaves fields already in the
        // order as they are. Nome ascending, then Data descending, gives "Nome, Data DESC".
        if (m_opcOrdem[1]->isChecked()) {
            gUltimaOrdemTransf += QStringLiteral(" DESC");
            gUltimaOrdemComTitTransf += QStringLiteral(" DESC");
        }
    } else {
        // The field is removed whichever direction it was added with. The twin is searched by
        // caption, since that is what was added to it.
        gUltimaOrdemTransf = RetiraCampoOrdem(gUltimaOrdemTransf, campo);
        gUltimaOrdemComTitTransf = RetiraCampoOrdem(gUltimaOrdemComTitTransf, item->text());
    }
    MostraCriterio();
}

// Rebuilds the list without the item: "Nome, Data DESC, Cidade" without "Data" gives "Nome,
// Cidade". Removing the only item gives an empty text, which means no order.
QString frmFiltra::RetiraCampoOrdem(const QString& ordem, const QString& item) {
    QStringList resto;
    for (const QString& i : ItensOrdem(ordem)) {
        if (!ItemDe(i, item)) resto.append(i);
    }
    return resto.join(QStringLiteral(", "));
}

void frmFiltra::Limpa() {
    // ClicaOrdem ignores calls while this is set, so clearing the selection cannot edit the order
    // texts.
    m_preenchendo = true;
    gUltimoFiltroTransf.clear();
    gUltimoFiltroComTitTransf.clear();
    gUltimaOrdemTransf.clear();
    gUltimaOrdemComTitTransf.clear();
    m_txtCriterio->clear();
    m_cboCampos->setCurrentIndex(-1);
    m_txtCp->clear();
    m_cboCampos->setFocus();
    m_txtCp->setEnabled(false);
    m_lstCampoOrdem->clearSelection();
    MostraCriterio();
    m_preenchendo = false;
}

void frmFiltra::Cancela() {
    // Without a record set no copy was taken, and restoring the empty one would wipe the caller's
    // texts.
    if (m_registros) {
        gUltimoFiltroTransf = m_inicial[0];
        gUltimoFiltroComTitTransf = m_inicial[1];
        gUltimaOrdemTransf = m_inicial[2];
        gUltimaOrdemComTitTransf = m_inicial[3];
    }
    reject();
}

bool frmFiltra::eventFilter(QObject* objeto, QEvent* evento) {
    // "|" separates the criterion's parts in the settings: it cannot be typed into a value.
    if (objeto == m_txtCp && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->text() == QStringLiteral("|"))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void frmFiltra::keyPressEvent(QKeyEvent* evento) {
    // Escape keeps what was built (Cancelar puts the window's own texts back).
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // No button is the default (Enter in the value box must not close the dialog), so Enter on a
    // focused button is pressed here, as Space does.
    if (platform::EnterNoBotao(*evento, focusWidget())) return;
    QDialog::keyPressEvent(evento);
}

} // namespace zov::shell

/*
 * Builds the query builder's controls in code and sets their starting state. The constructor fills
 * the dialog from top to bottom: the name row, three tabs, the query text and the buttons. It
 * connects no signals; what it leaves behind is the member pointers, the object names and two
 * event filters that send events to the dialog. Within each part a control is created before its
 * label, since the label takes it as its buddy.
 */
#include "shell/ferramentas/ControlesMontaSQL.h"

#include "core/dialogos/LeitorTextos.h"
#include "core/ui/Janelas.h"
#include "shell/ferramentas/LeituraConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zov::shell {

QString TextoMontagem(int numero, const char* padrao) {
    // The default is decoded as UTF-8 because captions such as "E&xpressão:" hold accented
    // letters.
    return core::TextoRecursoOu(numero, QString::fromUtf8(padrao));
}

// Qt's parent chain owns every widget made here and deletes it with janela, so the stored pointers
// must not be used after the dialog is gone.
ControlesMontaSQL::ControlesMontaSQL(QDialog& janela) {
    auto* geral = new QVBoxLayout(&janela);
    auto* topo = new QGridLayout;
    geral->addLayout(topo);
    // The buddy is what makes the "&" letter of the caption move the focus to the control. Labels
    // start as children of janela; adding one to a tab's or group box's layout makes it a child of
    // that page or box.
    auto rotulo = [&janela](const char* nome, int numero, const char* padrao, QWidget* amigo) {
        auto* l = new QLabel(TextoMontagem(numero, padrao), &janela);
        l->setObjectName(QString::fromLatin1(nome));
        if (amigo) l->setBuddy(amigo);
        return l;
    };
    cboNomeQuery = new QComboBox(&janela);
    cboNomeQuery->setObjectName(QStringLiteral("cboNomeQuery"));
    cboNomeQuery->setEditable(true);
    // By default an editable combo adds the typed text to its list when Enter is pressed. NoInsert
    // keeps the list as the program filled it, here and in cboCampoFunc and cboValor.
    cboNomeQuery->setInsertPolicy(QComboBox::NoInsert);
    cboNomeQuery->setToolTip(core::TextoRecurso(4000));
    topo->addWidget(rotulo("labNomeQuery", 4000, "&Nome da consulta:", cboNomeQuery), 0, 0);
    topo->addWidget(cboNomeQuery, 0, 1, 1, 3);
    chkPermitirATodos = new QCheckBox(TextoMontagem(4275, "&Permitir a todos os usuários"), &janela);
    chkPermitirATodos->setObjectName(QStringLiteral("chkPermitirATodos"));
    chkExpSQL = new QCheckBox(TextoMontagem(4277, "Expressão em &SQL"), &janela);
    chkExpSQL->setObjectName(QStringLiteral("chkExpSQL"));
    topo->addWidget(chkPermitirATodos, 1, 1);
    topo->addWidget(chkExpSQL, 1, 2);

    tabMonta = new QTabWidget(&janela);
    tabMonta->setObjectName(QStringLiteral("tabMonta"));
    // The stretch of 1 gives the tabs the height gained when the window is enlarged.
    geral->addWidget(tabMonta, 1);

    // "Conteúdos": database, tables, fields to show and the computed column.
    auto* conteudos = new QWidget;
    auto* g1 = new QGridLayout(conteudos);
    cboDB = new QComboBox(conteudos);
    cboDB->setObjectName(QStringLiteral("cboDB"));
    g1->addWidget(cboDB, 0, 0);
    lstTabelas = new QListWidget(conteudos);
    lstTabelas->setObjectName(QStringLiteral("lstTabelas"));
    lstTabelas->setToolTip(core::TextoRecurso(4340));
    lstCamposMostrar = new QListWidget(conteudos);
    lstCamposMostrar->setObjectName(QStringLiteral("lstCamposMostrar"));
    // In this mode a click toggles one item and leaves the others as they are, so several fields
    // can be chosen without holding Ctrl. The order and group lists work the same way.
    lstCamposMostrar->setSelectionMode(QAbstractItemView::MultiSelection);
    lstCamposMostrar->setToolTip(core::TextoRecurso(4330));
    g1->addWidget(rotulo("labTabelas", 4020, "&Tabelas:", lstTabelas), 1, 0);
    g1->addWidget(lstTabelas, 2, 0);
    g1->addWidget(rotulo("labCamposMostrar", 4030, "&Campos a mostrar:", lstCamposMostrar), 1, 1);
    g1->addWidget(lstCamposMostrar, 2, 1);
    fraFunc = new QGroupBox(TextoMontagem(4530, "Coluna calculada"), conteudos);
    fraFunc->setObjectName(QStringLiteral("fraFunc"));
    auto* gf = new QGridLayout(fraFunc);
    cboFunc = new QComboBox(fraFunc);
    cboFunc->setObjectName(QStringLiteral("cboFunc"));
    // The blank first entry stands for no function and shifts the rest by one: NomeFuncao(0) is at
    // index 1 and NomeFuncao(8) at index 9. Code that turns the current index into a function
    // number must subtract one.
    cboFunc->addItem(QString());
    for (int j = 0; j < 9; ++j)
        cboFunc->addItem(NomeFuncao(j));
    cboCampoFunc = new QComboBox(fraFunc);
    cboCampoFunc->setObjectName(QStringLiteral("cboCampoFunc"));
    cboCampoFunc->setEditable(true);
    cboCampoFunc->setInsertPolicy(QComboBox::NoInsert);
    txtTitCol = new QLineEdit(fraFunc);
    txtTitCol->setObjectName(QStringLiteral("txtTitCol"));
    botConcaFunc = new QPushButton(QStringLiteral("+/-"), fraFunc);
    botConcaFunc->setObjectName(QStringLiteral("botConcaFunc"));
    botConcaFunc->setToolTip(core::TextoRecurso(4244));
    auto* lf = rotulo("labFunc", 4531, "&Função:", cboFunc);
    auto* lc = rotulo("LabCampoFunc", 4532, "E&xpressão:", cboCampoFunc);
    auto* lt = rotulo("labTitCol", 4533, "T&ítulo:", txtTitCol);
    gf->addWidget(lf, 0, 0);
    gf->addWidget(cboFunc, 0, 1);
    gf->addWidget(lc, 1, 0);
    gf->addWidget(cboCampoFunc, 1, 1);
    gf->addWidget(lt, 2, 0);
    gf->addWidget(txtTitCol, 2, 1);
    gf->addWidget(botConcaFunc, 2, 2);
    g1->addWidget(fraFunc, 3, 0, 1, 2);
    // The page was created without a parent; addTab puts it under tabMonta, which then owns it.
    // The same holds for the other two pages.
    tabMonta->addTab(conteudos, QStringLiteral("Conteúdos"));

    // "Grupos e ordenação".
    auto* grupos = new QWidget;
    auto* g2 = new QGridLayout(grupos);
    lstCampoOrdem = new QListWidget(grupos);
    lstCampoOrdem->setObjectName(QStringLiteral("lstCampoOrdem"));
    lstCampoOrdem->setSelectionMode(QAbstractItemView::MultiSelection);
    lstCampoGrupo = new QListWidget(grupos);
    lstCampoGrupo->setObjectName(QStringLiteral("lstCampoGrupo"));
    lstCampoGrupo->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* lo = rotulo("labCampoOrdem", 4015, "&Ordenar por:", lstCampoOrdem);
    auto* lg = rotulo("labCampoGrupo", 4010, "&Agrupar por:", lstCampoGrupo);
    g2->addWidget(lo, 0, 0);
    g2->addWidget(lstCampoOrdem, 1, 0);
    g2->addWidget(lg, 0, 1);
    g2->addWidget(lstCampoGrupo, 1, 1);
    fraOrdenacao = new QGroupBox(TextoMontagem(4040, "Ordenação"), grupos);
    fraOrdenacao->setObjectName(QStringLiteral("fraOrdenacao"));
    auto* ho = new QHBoxLayout(fraOrdenacao);
    // Radio buttons with the same parent exclude each other, so each pair needs a box of its own.
    // Were both pairs children of one widget, choosing in one would clear the other.
    opcOrdem[0] = new QRadioButton(TextoMontagem(4050, "Crescente"), fraOrdenacao);
    opcOrdem[1] = new QRadioButton(TextoMontagem(4060, "Decrescente"), fraOrdenacao);
    for (int i = 0; i < 2; ++i) {
        opcOrdem[i]->setObjectName(QStringLiteral("opcOrdem(%1)").arg(i));
        ho->addWidget(opcOrdem[i]);
    }
    opcOrdem[0]->setChecked(true);
    g2->addWidget(fraOrdenacao, 2, 0);
    tabMonta->addTab(grupos, QStringLiteral("Grupos e ordenação"));

    // "Seleção": the TOP limit and the conditions.
    auto* selecao = new QWidget;
    auto* g3 = new QGridLayout(selecao);
    fraTop = new QGroupBox(TextoMontagem(4070, "Primeiros"), selecao);
    fraTop->setObjectName(QStringLiteral("fraTop"));
    auto* ht = new QHBoxLayout(fraTop);
    // The field may stay empty, since QIntValidator takes an empty text as unfinished and not as
    // wrong, and its range lets 0 through. Whoever reads the text must handle both.
    txtTop = new QLineEdit(fraTop);
    txtTop->setObjectName(QStringLiteral("txtTop"));
    // Digits only: the limit goes into the SQL text as typed.
    txtTop->setValidator(new QIntValidator(0, 999999, txtTop));
    OpcTop[0] = new QRadioButton(TextoMontagem(4080, "registros"), fraTop);
    OpcTop[1] = new QRadioButton(TextoMontagem(4090, "por cento"), fraTop);
    ht->addWidget(txtTop);
    for (int i = 0; i < 2; ++i) {
        OpcTop[i]->setObjectName(QStringLiteral("OpcTop(%1)").arg(i));
        // Both start disabled because txtTop starts empty: with no limit there is nothing to count
        // in records or per cent. The first is still checked below, so a choice already stands
        // when they are enabled.
        OpcTop[i]->setEnabled(false);
        ht->addWidget(OpcTop[i]);
    }
    OpcTop[0]->setChecked(true);
    g3->addWidget(fraTop, 0, 0, 1, 2);
    fraFiltragem = new QGroupBox(TextoMontagem(4100, "Condições"), selecao);
    fraFiltragem->setObjectName(QStringLiteral("fraFiltragem"));
    auto* gc = new QGridLayout(fraFiltragem);
    opcFiltro[0] = new QRadioButton(TextoMontagem(4110, "&Filtro"), fraFiltragem);
    opcFiltro[1] = new QRadioButton(TextoMontagem(4120, "&Ligação entre tabelas"), fraFiltragem);
    for (int i = 0; i < 2; ++i) {
        opcFiltro[i]->setObjectName(QStringLiteral("opcFiltro(%1)").arg(i));
        gc->addWidget(opcFiltro[i], 0, i);
    }
    opcFiltro[0]->setChecked(true);
    cboCampos = new QComboBox(fraFiltragem);
    cboCampos->setObjectName(QStringLiteral("cboCampos"));
    cboOperador = new QComboBox(fraFiltragem);
    cboOperador->setObjectName(QStringLiteral("cboOperador"));
    cboValor = new QComboBox(fraFiltragem);
    cboValor->setObjectName(QStringLiteral("cboValor"));
    cboValor->setEditable(true);
    cboValor->setInsertPolicy(QComboBox::NoInsert);
    auto* lcampo = rotulo("labNomeCampo", 4160, "Ca&mpo:", cboCampos);
    auto* lop = rotulo("labOperador", 4170, "O&perador:", cboOperador);
    auto* lval = rotulo("labValor", 4180, "&Valor:", cboValor);
    gc->addWidget(lcampo, 1, 0);
    gc->addWidget(cboCampos, 1, 1);
    gc->addWidget(lop, 2, 0);
    gc->addWidget(cboOperador, 2, 1);
    gc->addWidget(lval, 3, 0);
    gc->addWidget(cboValor, 3, 1);
    // This inner box keeps the and/or pair apart from opcFiltro, whose buttons are direct children
    // of fraFiltragem.
    fraAndOr = new QGroupBox(fraFiltragem);
    fraAndOr->setObjectName(QStringLiteral("fraAndOr"));
    auto* ha = new QHBoxLayout(fraAndOr);
    opcAndOr[0] = new QRadioButton(PalavraE() + QStringLiteral("..."), fraAndOr);
    opcAndOr[1] = new QRadioButton(PalavraOu() + QStringLiteral("..."), fraAndOr);
    for (int i = 0; i < 2; ++i) {
        opcAndOr[i]->setObjectName(QStringLiteral("opcAndOr(%1)").arg(i));
        ha->addWidget(opcAndOr[i]);
    }
    opcAndOr[0]->setChecked(true);
    gc->addWidget(fraAndOr, 4, 0, 1, 2);
    botConcatena = new QPushButton(TextoMontagem(4150, "&Acrescentar condição"), fraFiltragem);
    botConcatena->setObjectName(QStringLiteral("botConcatena"));
    botTiraFiltro = new QPushButton(TextoMontagem(4490, "&Retirar condições"), fraFiltragem);
    botTiraFiltro->setObjectName(QStringLiteral("botTiraFiltro"));
    gc->addWidget(botConcatena, 5, 0);
    gc->addWidget(botTiraFiltro, 5, 1);
    g3->addWidget(fraFiltragem, 1, 0, 1, 2);
    tabMonta->addTab(selecao, QStringLiteral("Seleção"));

    txtCriterio = new QPlainTextEdit(&janela);
    txtCriterio->setObjectName(QStringLiteral("txtCriterio"));
    txtCriterio->setToolTip(core::TextoRecurso(4380));
    // The label is created after its field but added to the layout before it, so it stands above
    // the text.
    labCriterio = rotulo("labCriterio", 4190, "Consulta:", txtCriterio);
    geral->addWidget(labCriterio);
    geral->addWidget(txtCriterio);
    auto* botoes = new QHBoxLayout;
    botGrava = new QPushButton(TextoMontagem(4220, "&Gravar"), &janela);
    botGrava->setObjectName(QStringLiteral("botGrava"));
    botLimpa = new QPushButton(TextoMontagem(4230, "&Limpar"), &janela);
    botLimpa->setObjectName(QStringLiteral("botLimpa"));
    botRetorna = new QPushButton(TextoMontagem(4210, "&Retornar"), &janela);
    botRetorna->setObjectName(QStringLiteral("botRetorna"));
    for (QPushButton* b : {botGrava, botLimpa, botRetorna}) {
        // A QPushButton inside a QDialog is auto-default unless told otherwise, and Enter in a
        // line edit such as txtTop would then click one of them. All six buttons of the window are
        // switched off, here and after the loop; a button added later needs the same.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botConcatena->setAutoDefault(false);
    botTiraFiltro->setAutoDefault(false);
    botConcaFunc->setAutoDefault(false);
    geral->addLayout(botoes);
    // These eight labels are otherwise held in local pointers, so the list is how they are reached
    // as a set later. labNomeQuery, labTabelas, labCamposMostrar and labCriterio are not in it,
    // and a change made through the list leaves them as they are.
    rotulosEdicao = {lf, lc, lt, lo, lg, lcampo, lop, lval};
    core::PreencheOperadores(cboOperador, true);
    // Typed keys reach the combo's inner line edit, so the filter goes there and not on the combo.
    // lineEdit() is null until setEditable(true) has run, which fixes the order. Turning editing
    // off and on again would create a new line edit without this filter.
    cboValor->lineEdit()->installEventFilter(&janela);
    // Key and focus events of the text pass through janela's eventFilter first. Mouse events go to
    // the viewport of the text box, a separate widget, and so do not come this way.
    txtCriterio->installEventFilter(&janela);
    janela.resize(640, 600);
}

} // namespace zov::shell

#include "shell/ferramentas/frmMontaSQL.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/Arquivos.h"
#include "core/base/SqlTexto.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "core/ui/Janelas.h"
#include "engine/ConsultaLeitura.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/TextoSql.h"
#include "engine/Tipos.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zov::shell {

namespace {

const char* const kExpressoes = "expressoes";
constexpr int kTextoVazio = 145;
constexpr int kTextoHoje = 146;

QString Recurso(int numero, const char* padrao) {
    return core::TextoRecursoOu(numero, QString::fromUtf8(padrao));
}

// The items of a clause's content: split at the commas outside brackets, parentheses and quotes.
QStringList Itens(const QString& conteudo) {
    QStringList itens;
    int nivel = 0;
    bool aspas = false;
    QString atual;
    for (QChar c : conteudo) {
        if (c == u'\'')
            aspas = !aspas;
        else if (!aspas && (c == u'(' || c == u'['))
            ++nivel;
        else if (!aspas && (c == u')' || c == u']'))
            --nivel;
        if (c == u',' && nivel == 0 && !aspas) {
            itens << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.trimmed().isEmpty()) itens << atual.trimmed();
    return itens;
}

// The expression of a SELECT item: the part before its last " AS " outside parentheses.
QString SemTitulo(const QString& item) {
    int nivel = 0;
    qsizetype corte = -1;
    for (qsizetype i = 0; i < item.size(); ++i) {
        if (item[i] == u'(' || item[i] == u'[')
            ++nivel;
        else if (item[i] == u')' || item[i] == u']')
            --nivel;
        else if (nivel == 0 && item.mid(i, 4).compare(QLatin1String(" AS "), Qt::CaseInsensitive) == 0)
            corte = i;
    }
    return corte < 0 ? item.trimmed() : item.left(corte).trimmed();
}

bool Contem(const QString& texto, const QString& palavra) {
    return core::PosicaoPalavra(texto, palavra, false) > 0;
}

QStringList Expressoes(const QWidget* caixa) {
    return caixa->property(kExpressoes).toStringList();
}

void AcrescentaItem(QComboBox* caixa, const QString& texto, const QString& expressao) {
    caixa->addItem(texto);
    caixa->setProperty(kExpressoes, Expressoes(caixa) << expressao);
}

void AcrescentaItem(QListWidget* lista, const QString& texto, const QString& expressao, bool selecionado) {
    auto* item = new QListWidgetItem(texto, lista);
    lista->setProperty(kExpressoes, Expressoes(lista) << expressao);
    item->setSelected(selecionado);
}

} // namespace

DialogosMontagem& DialogosDaMontagem() {
    static DialogosMontagem d{
        [](const QString& texto) {
            const auto r = QMessageBox::question(QApplication::activeWindow(), core::gTituloMsg, texto,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            return r == QMessageBox::Yes ? 1 : r == QMessageBox::No ? 0 : -1;
        },
        [](const QString& texto) {
            return QMessageBox::question(QApplication::activeWindow(), core::gTituloMsg, texto) ==
                   QMessageBox::Yes;
        },
        [](const QString& texto) {
            QMessageBox::warning(QApplication::activeWindow(), core::gTituloMsg, texto);
        },
        [](const QString& texto) {
            QMessageBox::information(QApplication::activeWindow(), core::gTituloMsg, texto);
        },
    };
    return d;
}

frmMontaSQL::frmMontaSQL(QString arquivo, Direito direito, QWidget* parent)
    : QDialog(parent), m_consultas(std::move(arquivo)), m_direito(std::move(direito)) {
    setObjectName(QStringLiteral("frmMontaSQL"));
    setWindowTitle(QStringLiteral("MONTAGEM de consulta SQL"));
    setModal(true);
    vgCaracteristica = CaracteristicaTela::Outra;
    vgFormID = NumeroTela::frmMontaSQL;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MontaControles();
    m_guarda = true;
    for (int i = 0; i < core::kNumBancos; ++i)
        if (!core::gBancos[size_t(i)].isEmpty())
            m_cboDB->addItem(core::gBancos[size_t(i)].section(u'.', 0, 0).toUpper(), i);
    m_cboDB->setCurrentIndex(0);
    m_guarda = false;
    LimpaConsulta();
    EncheTabelas();
    EncheNomes();
    Liga();
    AtualizaBotGravacao(false);
    QGuiApplication::restoreOverrideCursor();
}

void frmMontaSQL::MontaControles() {
    auto* geral = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    geral->addLayout(topo);
    auto rotulo = [this](const char* nome, int numero, const char* padrao, QWidget* amigo) {
        auto* l = new QLabel(Recurso(numero, padrao), this);
        l->setObjectName(QString::fromLatin1(nome));
        if (amigo) l->setBuddy(amigo);
        return l;
    };
    m_cboNome = new QComboBox(this);
    m_cboNome->setObjectName(QStringLiteral("cboNomeQuery"));
    m_cboNome->setEditable(true);
    m_cboNome->setInsertPolicy(QComboBox::NoInsert);
    m_cboNome->setToolTip(core::TextoRecurso(4000));
    topo->addWidget(rotulo("labNomeQuery", 4000, "&Nome da consulta:", m_cboNome), 0, 0);
    topo->addWidget(m_cboNome, 0, 1, 1, 3);
    m_chkTodos = new QCheckBox(Recurso(4275, "&Permitir a todos os usuários"), this);
    m_chkTodos->setObjectName(QStringLiteral("chkPermitirATodos"));
    m_chkExpSQL = new QCheckBox(Recurso(4277, "Expressão em &SQL"), this);
    m_chkExpSQL->setObjectName(QStringLiteral("chkExpSQL"));
    topo->addWidget(m_chkTodos, 1, 1);
    topo->addWidget(m_chkExpSQL, 1, 2);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("tabMonta"));
    geral->addWidget(m_tab, 1);

    // "Conteúdos": database, tables, fields to show and the computed column.
    auto* conteudos = new QWidget;
    auto* g1 = new QGridLayout(conteudos);
    m_cboDB = new QComboBox(conteudos);
    m_cboDB->setObjectName(QStringLiteral("cboDB"));
    g1->addWidget(m_cboDB, 0, 0);
    m_lstTabelas = new QListWidget(conteudos);
    m_lstTabelas->setObjectName(QStringLiteral("lstTabelas"));
    m_lstTabelas->setToolTip(core::TextoRecurso(4340));
    m_lstCampos = new QListWidget(conteudos);
    m_lstCampos->setObjectName(QStringLiteral("lstCamposMostrar"));
    m_lstCampos->setSelectionMode(QAbstractItemView::MultiSelection);
    m_lstCampos->setToolTip(core::TextoRecurso(4330));
    g1->addWidget(rotulo("labTabelas", 4020, "&Tabelas:", m_lstTabelas), 1, 0);
    g1->addWidget(m_lstTabelas, 2, 0);
    g1->addWidget(rotulo("labCamposMostrar", 4030, "&Campos a mostrar:", m_lstCampos), 1, 1);
    g1->addWidget(m_lstCampos, 2, 1);
    m_fraFunc = new QGroupBox(Recurso(4530, "Coluna calculada"), conteudos);
    m_fraFunc->setObjectName(QStringLiteral("fraFunc"));
    auto* gf = new QGridLayout(m_fraFunc);
    m_cboFunc = new QComboBox(m_fraFunc);
    m_cboFunc->setObjectName(QStringLiteral("cboFunc"));
    m_cboFunc->addItem(QString());
    for (int j = 0; j < 9; ++j)
        m_cboFunc->addItem(NomeFuncao(j));
    m_cboCampoFunc = new QComboBox(m_fraFunc);
    m_cboCampoFunc->setObjectName(QStringLiteral("cboCampoFunc"));
    m_cboCampoFunc->setEditable(true);
    m_cboCampoFunc->setInsertPolicy(QComboBox::NoInsert);
    m_txtTitCol = new QLineEdit(m_fraFunc);
    m_txtTitCol->setObjectName(QStringLiteral("txtTitCol"));
    m_botConcaFunc = new QPushButton(QStringLiteral("+/-"), m_fraFunc);
    m_botConcaFunc->setObjectName(QStringLiteral("botConcaFunc"));
    m_botConcaFunc->setToolTip(core::TextoRecurso(4244));
    auto* lf = rotulo("labFunc", 4531, "&Função:", m_cboFunc);
    auto* lc = rotulo("LabCampoFunc", 4532, "E&xpressão:", m_cboCampoFunc);
    auto* lt = rotulo("labTitCol", 4533, "T&ítulo:", m_txtTitCol);
    gf->addWidget(lf, 0, 0);
    gf->addWidget(m_cboFunc, 0, 1);
    gf->addWidget(lc, 1, 0);
    gf->addWidget(m_cboCampoFunc, 1, 1);
    gf->addWidget(lt, 2, 0);
    gf->addWidget(m_txtTitCol, 2, 1);
    gf->addWidget(m_botConcaFunc, 2, 2);
    g1->addWidget(m_fraFunc, 3, 0, 1, 2);
    m_tab->addTab(conteudos, QStringLiteral("Conteúdos"));

    // "Grupos e ordenação".
    auto* grupos = new QWidget;
    auto* g2 = new QGridLayout(grupos);
    m_lstOrdem = new QListWidget(grupos);
    m_lstOrdem->setObjectName(QStringLiteral("lstCampoOrdem"));
    m_lstOrdem->setSelectionMode(QAbstractItemView::MultiSelection);
    m_lstGrupo = new QListWidget(grupos);
    m_lstGrupo->setObjectName(QStringLiteral("lstCampoGrupo"));
    m_lstGrupo->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* lo = rotulo("labCampoOrdem", 4015, "&Ordenar por:", m_lstOrdem);
    auto* lg = rotulo("labCampoGrupo", 4010, "&Agrupar por:", m_lstGrupo);
    g2->addWidget(lo, 0, 0);
    g2->addWidget(m_lstOrdem, 1, 0);
    g2->addWidget(lg, 0, 1);
    g2->addWidget(m_lstGrupo, 1, 1);
    m_fraOrdem = new QGroupBox(Recurso(4040, "Ordenação"), grupos);
    m_fraOrdem->setObjectName(QStringLiteral("fraOrdenacao"));
    auto* ho = new QHBoxLayout(m_fraOrdem);
    m_opcOrdem[0] = new QRadioButton(Recurso(4050, "Crescente"), m_fraOrdem);
    m_opcOrdem[1] = new QRadioButton(Recurso(4060, "Decrescente"), m_fraOrdem);
    for (int i = 0; i < 2; ++i) {
        m_opcOrdem[i]->setObjectName(QStringLiteral("opcOrdem(%1)").arg(i));
        ho->addWidget(m_opcOrdem[i]);
    }
    m_opcOrdem[0]->setChecked(true);
    g2->addWidget(m_fraOrdem, 2, 0);
    m_tab->addTab(grupos, QStringLiteral("Grupos e ordenação"));

    // "Seleção": the TOP limit and the conditions.
    auto* selecao = new QWidget;
    auto* g3 = new QGridLayout(selecao);
    m_fraTop = new QGroupBox(Recurso(4070, "Primeiros"), selecao);
    m_fraTop->setObjectName(QStringLiteral("fraTop"));
    auto* ht = new QHBoxLayout(m_fraTop);
    m_txtTop = new QLineEdit(m_fraTop);
    m_txtTop->setObjectName(QStringLiteral("txtTop"));
    // Digits only: the limit goes into the SQL text as typed.
    m_txtTop->setValidator(new QIntValidator(0, 999999, m_txtTop));
    m_opcTop[0] = new QRadioButton(Recurso(4080, "registros"), m_fraTop);
    m_opcTop[1] = new QRadioButton(Recurso(4090, "por cento"), m_fraTop);
    ht->addWidget(m_txtTop);
    for (int i = 0; i < 2; ++i) {
        m_opcTop[i]->setObjectName(QStringLiteral("OpcTop(%1)").arg(i));
        m_opcTop[i]->setEnabled(false);
        ht->addWidget(m_opcTop[i]);
    }
    m_opcTop[0]->setChecked(true);
    g3->addWidget(m_fraTop, 0, 0, 1, 2);
    m_fraFiltragem = new QGroupBox(Recurso(4100, "Condições"), selecao);
    m_fraFiltragem->setObjectName(QStringLiteral("fraFiltragem"));
    auto* gc = new QGridLayout(m_fraFiltragem);
    m_opcFiltro[0] = new QRadioButton(Recurso(4110, "&Filtro"), m_fraFiltragem);
    m_opcFiltro[1] = new QRadioButton(Recurso(4120, "&Ligação entre tabelas"), m_fraFiltragem);
    for (int i = 0; i < 2; ++i) {
        m_opcFiltro[i]->setObjectName(QStringLiteral("opcFiltro(%1)").arg(i));
        gc->addWidget(m_opcFiltro[i], 0, i);
    }
    m_opcFiltro[0]->setChecked(true);
    m_cboCampos = new QComboBox(m_fraFiltragem);
    m_cboCampos->setObjectName(QStringLiteral("cboCampos"));
    m_cboOperador = new QComboBox(m_fraFiltragem);
    m_cboOperador->setObjectName(QStringLiteral("cboOperador"));
    m_cboValor = new QComboBox(m_fraFiltragem);
    m_cboValor->setObjectName(QStringLiteral("cboValor"));
    m_cboValor->setEditable(true);
    m_cboValor->setInsertPolicy(QComboBox::NoInsert);
    auto* lcampo = rotulo("labNomeCampo", 4160, "Ca&mpo:", m_cboCampos);
    auto* lop = rotulo("labOperador", 4170, "O&perador:", m_cboOperador);
    auto* lval = rotulo("labValor", 4180, "&Valor:", m_cboValor);
    gc->addWidget(lcampo, 1, 0);
    gc->addWidget(m_cboCampos, 1, 1);
    gc->addWidget(lop, 2, 0);
    gc->addWidget(m_cboOperador, 2, 1);
    gc->addWidget(lval, 3, 0);
    gc->addWidget(m_cboValor, 3, 1);
    m_fraAndOr = new QGroupBox(m_fraFiltragem);
    m_fraAndOr->setObjectName(QStringLiteral("fraAndOr"));
    auto* ha = new QHBoxLayout(m_fraAndOr);
    m_opcAndOr[0] = new QRadioButton(PalavraE() + QStringLiteral("..."), m_fraAndOr);
    m_opcAndOr[1] = new QRadioButton(PalavraOu() + QStringLiteral("..."), m_fraAndOr);
    for (int i = 0; i < 2; ++i) {
        m_opcAndOr[i]->setObjectName(QStringLiteral("opcAndOr(%1)").arg(i));
        ha->addWidget(m_opcAndOr[i]);
    }
    m_opcAndOr[0]->setChecked(true);
    gc->addWidget(m_fraAndOr, 4, 0, 1, 2);
    m_botConcatena = new QPushButton(Recurso(4150, "&Acrescentar condição"), m_fraFiltragem);
    m_botConcatena->setObjectName(QStringLiteral("botConcatena"));
    m_botTiraFiltro = new QPushButton(Recurso(4490, "&Retirar condições"), m_fraFiltragem);
    m_botTiraFiltro->setObjectName(QStringLiteral("botTiraFiltro"));
    gc->addWidget(m_botConcatena, 5, 0);
    gc->addWidget(m_botTiraFiltro, 5, 1);
    g3->addWidget(m_fraFiltragem, 1, 0, 1, 2);
    m_tab->addTab(selecao, QStringLiteral("Seleção"));

    m_txtCriterio = new QPlainTextEdit(this);
    m_txtCriterio->setObjectName(QStringLiteral("txtCriterio"));
    m_txtCriterio->setToolTip(core::TextoRecurso(4380));
    m_labCriterio = rotulo("labCriterio", 4190, "Consulta:", m_txtCriterio);
    geral->addWidget(m_labCriterio);
    geral->addWidget(m_txtCriterio);
    auto* botoes = new QHBoxLayout;
    m_botGrava = new QPushButton(Recurso(4220, "&Gravar"), this);
    m_botGrava->setObjectName(QStringLiteral("botGrava"));
    m_botLimpa = new QPushButton(Recurso(4230, "&Limpar"), this);
    m_botLimpa->setObjectName(QStringLiteral("botLimpa"));
    m_botRetorna = new QPushButton(Recurso(4210, "&Retornar"), this);
    m_botRetorna->setObjectName(QStringLiteral("botRetorna"));
    for (QPushButton* b : {m_botGrava, m_botLimpa, m_botRetorna}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    m_botConcatena->setAutoDefault(false);
    m_botTiraFiltro->setAutoDefault(false);
    m_botConcaFunc->setAutoDefault(false);
    geral->addLayout(botoes);
    m_rotulosEdicao = {lf, lc, lt, lo, lg, lcampo, lop, lval};
    core::PreencheOperadores(m_cboOperador, true);
    m_cboValor->lineEdit()->installEventFilter(this);
    m_txtCriterio->installEventFilter(this);
    resize(640, 600);
}

void frmMontaSQL::Liga() {
    connect(m_cboNome->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (m_guarda || texto == m_nome) return;
        m_nome = texto;
        AtualizaBotGravacao(true);
    });
    connect(m_cboNome, &QComboBox::activated, this, [this](int) {
        if (m_guarda) return;
        const QString escolhido = m_cboNome->currentText();
        if (GravaConsulta(false) && !escolhido.isEmpty()) {
            CarregaConsulta(escolhido);
            return;
        }
        m_guarda = true;
        m_cboNome->setEditText(m_nome);
        m_guarda = false;
    });
    connect(m_cboDB, &QComboBox::activated, this, [this](int indice) {
        if (m_guarda) return;
        // The database the query is built on until the change is allowed: the save reads the
        // combo, which already shows the new choice.
        const int anterior = vgDbAtual;
        m_guarda = true;
        m_cboDB->setCurrentIndex(m_cboDB->findData(anterior));
        m_guarda = false;
        if (GravaConsulta(false)) {
            m_guarda = true;
            m_cboDB->setCurrentIndex(indice);
            m_guarda = false;
            LimpaConsulta();
            vgDbAtual = m_cboDB->itemData(indice).toInt();
            EncheTabelas();
            return;
        }
        vgDbAtual = anterior;
    });
    connect(m_botGrava, &QPushButton::clicked, this, [this] {
        if (!GravaConsulta(true)) return;
        m_guarda = true;
        EncheNomes();
        m_cboNome->setEditText(m_nome);
        m_guarda = false;
    });
    connect(m_botLimpa, &QPushButton::clicked, this, [this] {
        if (!GravaConsulta(false)) return;
        LimpaConsulta();
        m_cboNome->setFocus();
    });
    connect(m_botRetorna, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chkExpSQL, &QCheckBox::toggled, this, [this] {
        const bool guarda = m_guarda;
        m_guarda = true;
        MostraExpressao();
        m_guarda = guarda;
    });
    connect(m_chkTodos, &QCheckBox::toggled, this, [this] {
        if (!m_guarda) AtualizaBotGravacao(true);
    });
    connect(m_txtCriterio, &QPlainTextEdit::textChanged, this, [this] {
        if (m_guarda) return;
        AtualizaBotGravacao(true);
        if (m_edicao != 0) m_sql = m_txtCriterio->toPlainText();
    });
    connect(m_lstTabelas, &QListWidget::currentRowChanged, this, [this] { CamposDaTabela(); });
    connect(m_lstCampos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& marcadas, const QItemSelection& desmarcadas) {
                if (m_guarda) return;
                QList<int> linhas;
                for (const QModelIndex& i : marcadas.indexes())
                    linhas << i.row();
                for (const QModelIndex& i : desmarcadas.indexes())
                    linhas << i.row();
                for (int linha : linhas)
                    AlternaCampo(m_lstCampos->item(linha)->data(Qt::UserRole).toInt());
            });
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
    ligaLista(m_lstOrdem);
    ligaLista(m_lstGrupo);
    connect(m_txtTop, &QLineEdit::textChanged, this, [this] {
        if (m_guarda) return;
        AtualizaClausula(6, QString());
        const bool tem = m_txtTop->text().trimmed().toInt() > 0;
        m_opcTop[0]->setEnabled(tem);
        m_opcTop[1]->setEnabled(tem);
    });
    for (QRadioButton* o : m_opcTop)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (!m_guarda) AtualizaClausula(6, QString());
        });
    for (QRadioButton* o : m_opcFiltro)
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada) ModoCondicao();
        });
    connect(m_cboCampos, &QComboBox::activated, this, [this] {
        if (!m_guarda) EscolheCampoCondicao();
    });
    connect(m_cboValor, &QComboBox::activated, this, [this] {
        if (m_guarda) return;
        if (m_opcFiltro[1]->isChecked()) EncheValores(m_cboCampos, m_cboValor);
        m_botConcatena->setEnabled(!m_cboCampos->currentText().isEmpty() &&
                                   !m_cboValor->currentText().isEmpty());
    });
    connect(m_cboValor, &QComboBox::editTextChanged, this, [this] {
        m_botConcatena->setEnabled(!m_cboCampos->currentText().isEmpty() &&
                                   !m_cboValor->currentText().isEmpty());
    });
    connect(m_botConcatena, &QPushButton::clicked, this, &frmMontaSQL::AcrescentaCondicao);
    connect(m_botTiraFiltro, &QPushButton::clicked, this, &frmMontaSQL::TiraFiltro);
    connect(m_cboFunc, &QComboBox::activated, this, [this] { EscolheFuncao(); });
    connect(m_cboFunc, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_guarda) HabilitaColunaAvulsa();
    });
    connect(m_cboCampoFunc->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& texto) { m_textoColuna = texto; });
    connect(m_cboCampoFunc, &QComboBox::activated, this, [this](int indice) {
        // An operator typed at the end joins the chosen field to the expression typed so far.
        static const QString operadores = QStringLiteral("+-*<>=^%()/");
        const QString coluna = m_textoColuna.trimmed();
        if (!coluna.isEmpty() && operadores.contains(coluna.back()))
            m_cboCampoFunc->setEditText(m_textoColuna + m_cboCampoFunc->itemText(indice));
        m_textoColuna = m_cboCampoFunc->currentText();
        HabilitaColunaAvulsa();
    });
    connect(m_cboCampoFunc, &QComboBox::editTextChanged, this, [this] {
        if (!m_guarda) HabilitaColunaAvulsa();
    });
    connect(m_botConcaFunc, &QPushButton::clicked, this, &frmMontaSQL::ColunaAvulsa);
}

bool frmMontaSQL::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == m_cboValor->lineEdit()) {
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) return false;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // A join takes its other field from the list, never from typing.
        if (m_opcFiltro[1]->isChecked() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab)
            return true;
    }
    if (objeto == m_txtCriterio && tecla->key() == Qt::Key_Delete && !m_chkExpSQL->isChecked() &&
        m_edicao == 0)
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void frmMontaSQL::AtualizaBotGravacao(bool status) {
    m_pendente = status;
    m_botGrava->setEnabled(status);
}

QString frmMontaSQL::Clausula(int i) const {
    if (i == core::ClausulaFrom && !m_sql.toUpper().contains(QStringLiteral("FROM "))) return {};
    return core::ExtraiClausula(m_sql, i, i == core::ClausulaSelect);
}

void frmMontaSQL::AtualizaClausula(int codigo, const QString& texto) {
    vgDbAtual = m_cboDB->currentData().toInt();
    static const char* const chaves[] = {"SELECT", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY"};
    QString sql;
    for (int i = 0; i <= core::ClausulaOrderBy; ++i) {
        QString conteudo = i == codigo ? texto.trimmed() : Clausula(i);
        if (conteudo.isEmpty()) continue;
        if (i == core::ClausulaSelect && m_txtTop->text().trimmed().toInt() > 0)
            conteudo = QStringLiteral("TOP ") + m_txtTop->text().trimmed() +
                       (m_opcTop[1]->isChecked() ? QStringLiteral(" PERCENT") : QString()) + u' ' + conteudo;
        sql += QLatin1String(chaves[i]) + u' ' + conteudo + QStringLiteral("\r\n");
    }
    m_sql = sql;
    MostraExpressao();
    const bool refaz = (codigo == 0 || codigo == 1 || codigo == 6) &&
                       !(!texto.trimmed().isEmpty() && texto.trimmed() == m_fromEmUso);
    if (refaz) RefazListas();
    if (codigo == 2 || codigo == 6) {
        const bool temWhere = !Clausula(core::ClausulaWhere).isEmpty();
        m_botTiraFiltro->setEnabled(temWhere);
        if (m_opcFiltro[0]->isChecked())
            for (QWidget* w : {static_cast<QWidget*>(m_fraAndOr), static_cast<QWidget*>(m_opcAndOr[0]),
                               static_cast<QWidget*>(m_opcAndOr[1])})
                w->setEnabled(temWhere);
    }
    if (codigo == 0 || codigo == 6) HabilitaEdicao();
    if (refaz) AcrescentaColunasCalculadas();
    m_botConcatena->setEnabled(!m_cboCampos->currentText().isEmpty() && !m_cboValor->currentText().isEmpty());
}

void frmMontaSQL::HabilitaEdicao() {
    const bool edita = !Clausula(core::ClausulaSelect).isEmpty() && m_edicao == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_lstGrupo, m_lstOrdem, m_cboCampos, m_cboOperador, m_cboValor, m_cboCampoFunc, m_cboFunc,
             m_fraFiltragem, m_fraOrdem, m_fraTop, m_fraFunc, m_txtTop, m_txtTitCol, m_opcFiltro[0],
             m_opcFiltro[1], m_opcOrdem[0], m_opcOrdem[1]})
        w->setEnabled(edita);
    for (QLabel* l : m_rotulosEdicao)
        l->setEnabled(edita);
    if (edita) {
        HabilitaColunaAvulsa();
        m_opcFiltro[1]->setEnabled(m_fromEmUso.contains(u','));
    } else {
        m_botConcaFunc->setEnabled(false);
    }
    m_tab->setEnabled(m_edicao == 0);
    m_chkExpSQL->setEnabled(m_edicao == 0);
    m_labCriterio->setEnabled(edita || m_edicao == -1);
    m_txtCriterio->setEnabled(edita || m_edicao == -1);
    // In builder mode the box only shows the query: what would be typed there is not the query
    // and would be lost on saving, so it takes no typing. A free-edit query is edited in it.
    m_txtCriterio->setReadOnly(m_edicao == 0);
    m_lstTabelas->setEnabled(m_edicao == 0);
    m_lstCampos->setEnabled(m_edicao == 0);
}

void frmMontaSQL::MostraExpressao() {
    const QString texto = m_chkExpSQL->isChecked() || m_edicao == -1 ? m_sql : TraduzCriterio(m_sql);
    if (m_txtCriterio->toPlainText() != texto) m_txtCriterio->setPlainText(texto);
}

QString frmMontaSQL::ExpressaoItem(QComboBox* caixa) const {
    const QStringList expressoes = Expressoes(caixa);
    const int i = caixa->currentIndex();
    if (i >= 0 && i < expressoes.size() && caixa->itemText(i) == caixa->currentText()) return expressoes[i];
    return caixa->currentText();
}

void frmMontaSQL::RefazListas() {
    const QString from = Clausula(core::ClausulaFrom);
    const QString ordem = Clausula(core::ClausulaOrderBy) + u',';
    const QString grupo = Clausula(core::ClausulaGroupBy) + u',';
    const bool guarda = m_guarda;
    m_guarda = true;
    for (QComboBox* c : {m_cboCampos, m_cboValor, m_cboCampoFunc}) {
        c->clear();
        c->setProperty(kExpressoes, QStringList());
    }
    for (QListWidget* l : {m_lstOrdem, m_lstGrupo}) {
        l->clear();
        l->setProperty(kExpressoes, QStringList());
    }
    m_txtTitCol->clear();
    m_fromEmUso = from;
    engine::Database* banco = core::gBD[size_t(vgDbAtual)].get();
    if (banco && !from.isEmpty()) {
        const auto definicoes = banco->TableDefs();
        for (const QString& parte : from.split(u',')) {
            const QString tabela = parte.trimmed();
            QString nome = tabela;
            nome.remove(u'[').remove(u']');
            for (const engine::TableDef& t : definicoes) {
                if (t.Name.compare(nome, Qt::CaseInsensitive) != 0) continue;
                for (const engine::Field& f : t.Fields) {
                    if (f.Name.contains(u'~') || f.Type == engine::dbLongBinary) continue;
                    const QString expressao = tabela + u'.' + core::ColchetaNome(f.Name, true);
                    const QString texto = TraduzClausula(expressao, core::ClausulaGroupBy);
                    AcrescentaItem(m_cboCampos, texto, expressao);
                    AcrescentaItem(m_cboValor, texto, expressao);
                    if (f.Type == engine::dbMemo) continue;
                    AcrescentaItem(m_lstOrdem, texto, expressao,
                                   Contem(ordem, expressao + u',') ||
                                       Contem(ordem, expressao + QStringLiteral(" DESC,")));
                    AcrescentaItem(m_cboCampoFunc, texto, expressao);
                    AcrescentaItem(m_lstGrupo, texto, expressao, Contem(grupo, expressao + u','));
                }
            }
        }
    }
    m_cboCampos->setCurrentIndex(-1);
    m_cboValor->setCurrentIndex(-1);
    m_cboCampoFunc->setCurrentIndex(-1);
    m_cboValor->setEditText(QString());
    m_cboCampoFunc->setEditText(QString());
    m_opcFiltro[1]->setEnabled(m_fromEmUso.contains(u','));
    if (!m_opcFiltro[1]->isEnabled() && m_opcFiltro[1]->isChecked()) m_opcFiltro[0]->setChecked(true);
    m_guarda = guarda;
}

void frmMontaSQL::AcrescentaColunasCalculadas() {
    const QString ordem = Clausula(core::ClausulaOrderBy) + u',';
    const QString grupo = Clausula(core::ClausulaGroupBy) + u',';
    const QStringList conhecidas = Expressoes(m_lstOrdem);
    const bool guarda = m_guarda;
    m_guarda = true;
    for (const QString& item : Itens(Clausula(core::ClausulaSelect))) {
        const QString expressao = SemTitulo(item);
        bool ja = false;
        for (const QString& c : conhecidas)
            ja = ja || c.toUpper() == expressao.toUpper();
        if (ja || expressao.isEmpty()) continue;
        const QString texto = TraduzClausula(expressao, core::ClausulaGroupBy);
        AcrescentaItem(m_lstGrupo, texto, expressao, Contem(grupo, expressao + u','));
        AcrescentaItem(m_lstOrdem, texto, expressao,
                       Contem(ordem, expressao + u',') ||
                           Contem(ordem, expressao + QStringLiteral(" DESC,")));
    }
    m_guarda = guarda;
}

bool frmMontaSQL::TabelaPermitida(const QString& tabela) const {
    return !m_direito || m_direito(vgDbAtual, tabela) != 0;
}

void frmMontaSQL::EncheTabelas() {
    const bool guarda = m_guarda;
    m_guarda = true;
    m_lstTabelas->clear();
    m_nomesTabelas.clear();
    m_lstCampos->clear();
    vgDbAtual = m_cboDB->currentData().toInt();
    if (engine::Database* banco = core::gBD[size_t(vgDbAtual)].get()) {
        for (const engine::TableDef& t : banco->TableDefs()) {
            if ((t.Attributes & engine::dbSystemObject) || t.Name.contains(u'~') || !TabelaPermitida(t.Name))
                continue;
            m_lstTabelas->addItem(t.Name);
            m_nomesTabelas << t.Name;
        }
    }
    m_lstTabelas->setCurrentRow(-1);
    m_guarda = guarda;
}

QList<TabelaDoBanco> frmMontaSQL::TabelasDoBanco() const {
    QList<TabelaDoBanco> tabelas;
    if (engine::Database* banco = core::gBD[size_t(vgDbAtual)].get())
        for (const engine::TableDef& t : banco->TableDefs()) {
            if (t.Attributes & engine::dbSystemObject) continue;
            TabelaDoBanco d{t.Name, {}};
            for (const engine::Field& f : t.Fields)
                d.campos << f.Name;
            tabelas << d;
        }
    return tabelas;
}

void frmMontaSQL::EncheNomes() {
    const bool guarda = m_guarda;
    m_guarda = true;
    const QString texto = m_cboNome->currentText();
    m_cboNome->clear();
    QStringList nomes;
    QList<int> bancos;
    for (const ConsultaSalva& c : m_consultas.Todas()) {
        if (c.sql.isEmpty() || c.nome.contains(u'~')) continue;
        if (c.dono != QLatin1String(ConsultasSalvas::kTodos) && c.dono != core::gUsuario) continue;
        if (m_direito && m_direito(c.banco, ConsultasSalvas::PrimeiraTabela(c.sql)) == 0) continue;
        m_cboNome->addItem(c.nome, c.banco);
    }
    m_cboNome->model()->sort(0);
    m_cboNome->setCurrentIndex(-1);
    m_cboNome->setEditText(texto);
    m_guarda = guarda;
}

void frmMontaSQL::CarregaConsulta(const QString& nome) {
    m_nome = nome;
    m_guarda = true;
    const int indice = m_cboNome->findText(nome);
    if (indice >= 0) m_cboDB->setCurrentIndex(m_cboDB->findData(m_cboNome->itemData(indice).toInt()));
    vgDbAtual = m_cboDB->currentData().toInt();
    EncheTabelas();
    const std::optional<ConsultasSalvas::ParaMontar> lida = m_consultas.LeParaMontar(nome);
    if (!lida) {
        m_guarda = false;
        return;
    }
    m_edicao = lida->edicao == 0 ? 0 : -1;
    m_chkExpSQL->setChecked(m_edicao == -1);
    m_sql = lida->sql;
    m_chkTodos->setChecked(lida->todos);
    m_txtTop->clear();
    const QString maiuscula = m_sql.toUpper();
    const qsizetype top = maiuscula.indexOf(QStringLiteral("SELECT TOP "));
    if (top >= 0) {
        const QString resto = m_sql.mid(top + 11).trimmed();
        const int limite = resto.section(u' ', 0, 0).toInt();
        if (limite > 0) {
            m_txtTop->setText(QString::number(limite));
            m_opcTop[1]->setChecked(
                resto.section(u' ', 1, 1).compare(QLatin1String("PERCENT"), Qt::CaseInsensitive) == 0);
            m_opcTop[0]->setChecked(!m_opcTop[1]->isChecked());
        }
    }
    m_opcTop[0]->setEnabled(!m_txtTop->text().isEmpty());
    m_opcTop[1]->setEnabled(!m_txtTop->text().isEmpty());
    AtualizaClausula(6, QString());
    m_guarda = false;
    AtualizaBotGravacao(false);
}

void frmMontaSQL::LimpaConsulta() {
    m_sql.clear();
    m_nome.clear();
    m_cboNome->setEditText(QString());
    const bool guarda = m_guarda;
    m_guarda = true;
    m_edicao = 0;
    m_chkExpSQL->setChecked(false);
    m_txtTop->clear();
    AtualizaClausula(6, QString());
    m_lstTabelas->setCurrentRow(-1);
    m_lstCampos->clear();
    m_guarda = guarda;
    AtualizaBotGravacao(false);
}

void frmMontaSQL::CamposDaTabela() {
    const bool guarda = m_guarda;
    m_guarda = true;
    m_lstCampos->clear();
    const int linha = m_lstTabelas->currentRow();
    engine::Database* banco = core::gBD[size_t(vgDbAtual)].get();
    if (linha >= 0 && linha < m_nomesTabelas.size() && banco) {
        const QString tabela = m_nomesTabelas[linha];
        const QString select = QStringLiteral(", ") + Clausula(core::ClausulaSelect) + u',';
        const auto definicoes = banco->TableDefs();
        for (const engine::TableDef& t : definicoes) {
            if (t.Name != tabela) continue;
            int ordinal = 0;
            for (const engine::Field& f : t.Fields) {
                const int este = ordinal++;
                if (f.Name.contains(u'~')) continue;
                auto* item =
                    new QListWidgetItem(core::DicionarioCampo(f.Name, core::kItemLegenda), m_lstCampos);
                item->setData(Qt::UserRole, este);
                const QString e = ExpressaoCampo(tabela, f.Name);
                item->setSelected(Contem(select, QStringLiteral(", ") + e + u',') ||
                                  Contem(select, QStringLiteral(", ") + e + QStringLiteral(" AS")));
            }
        }
    }
    m_guarda = guarda;
}

void frmMontaSQL::RetiraDoSelect(const QString& expressao, const QString& tabela) {
    QStringList itens = Itens(Clausula(core::ClausulaSelect));
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (SemTitulo(itens[i]).compare(expressao, Qt::CaseInsensitive) == 0) {
            itens.removeAt(i);
            break;
        }
    const QString resto = itens.join(QStringLiteral(", "));
    AtualizaClausula(core::ClausulaSelect, resto);
    if (!tabela.isEmpty() && !Contem(resto, tabela)) RetiraItemClausula(core::ClausulaFrom, tabela);
    RetiraItemClausula(core::ClausulaOrderBy, expressao);
    RetiraItemClausula(core::ClausulaGroupBy, expressao);
    if (Contem(Clausula(core::ClausulaWhere), expressao)) AtualizaClausula(core::ClausulaWhere, QString());
}

void frmMontaSQL::AlternaCampo(int ordinal) {
    const int linha = m_lstTabelas->currentRow();
    engine::Database* banco = core::gBD[size_t(vgDbAtual)].get();
    if (linha < 0 || linha >= m_nomesTabelas.size() || !banco) return;
    const QString tabela = m_nomesTabelas[linha];
    engine::TableDef definicao = banco->TableDefs()[tabela];
    if (ordinal < 0 || ordinal >= definicao.Fields.Count()) return;
    const QString e = ExpressaoCampo(tabela, definicao.Fields[ordinal].Name);
    const QString tabelaSql = core::ColchetaNome(tabela, true);
    const bool presente = Itens(Clausula(core::ClausulaSelect)).contains(e, Qt::CaseInsensitive) || [&] {
        for (const QString& item : Itens(Clausula(core::ClausulaSelect)))
            if (SemTitulo(item).compare(e, Qt::CaseInsensitive) == 0) return true;
        return false;
    }();
    if (presente) {
        RetiraDoSelect(e, tabelaSql);
    } else {
        const QString select = Clausula(core::ClausulaSelect);
        AtualizaClausula(core::ClausulaSelect, select.isEmpty() ? e : select + QStringLiteral(", ") + e);
        const QString from = Clausula(core::ClausulaFrom);
        if (!Contem(from + u',', tabelaSql + u','))
            AtualizaClausula(core::ClausulaFrom,
                             from.isEmpty() ? tabelaSql : from + QStringLiteral(", ") + tabelaSql);
    }
    MostraExpressao();
}

void frmMontaSQL::RetiraItemClausula(int clausula, const QString& item) {
    if (item.isEmpty()) return;
    QStringList itens = Itens(Clausula(clausula));
    const qsizetype antes = itens.size();
    itens.removeIf([&](const QString& i) {
        return i.compare(item, Qt::CaseInsensitive) == 0 ||
               i.compare(item + QStringLiteral(" DESC"), Qt::CaseInsensitive) == 0;
    });
    if (itens.size() != antes) AtualizaClausula(clausula, itens.join(QStringLiteral(", ")));
}

QString frmMontaSQL::LetraTipo(const QString& expressao) const {
    const qsizetype ponto = expressao.indexOf(u'.');
    if (ponto <= 0) return {};
    QString tabela = expressao.left(ponto);
    QString campo = expressao.mid(ponto + 1);
    tabela.remove(u'[').remove(u']');
    campo.remove(u'[').remove(u']');
    const QString letra = core::DicionarioCampo(campo, core::kItemTipo);
    if (!letra.isEmpty()) return letra;
    // A field the dictionary does not know: its kind from the table's definition.
    if (engine::Database* banco = core::gBD[size_t(vgDbAtual)].get())
        for (const engine::TableDef& t : banco->TableDefs())
            if (t.Name.compare(tabela, Qt::CaseInsensitive) == 0)
                for (const engine::Field& f : t.Fields)
                    if (f.Name.compare(campo, Qt::CaseInsensitive) == 0)
                        return f.Type == engine::dbText   ? QStringLiteral("C")
                               : f.Type == engine::dbMemo ? QStringLiteral("M")
                               : f.Type == engine::dbDate ? QStringLiteral("D")
                                                          : QStringLiteral("N");
    return {};
}

void frmMontaSQL::EncheValores(QComboBox* alvo, QComboBox* fonte) {
    const QString expressao = ExpressaoItem(fonte);
    const QString tabela = expressao.section(u'.', 0, 0);
    const QString letra = fonte->currentIndex() >= 0 ? LetraTipo(expressao) : QString();
    const QString lembrado = alvo->currentText();
    const bool guarda = m_guarda;
    m_guarda = true;
    alvo->clear();
    alvo->setProperty(kExpressoes, QStringList());
    const bool filtro = m_opcFiltro[0]->isChecked();
    if (filtro && alvo == m_cboValor) {
        if (letra == QLatin1String("D") || letra == QLatin1String("C") || letra == QLatin1String("M"))
            AcrescentaItem(alvo, Recurso(kTextoVazio, "(vazio)"), QString());
        if (letra == QLatin1String("D")) AcrescentaItem(alvo, Recurso(kTextoHoje, "(hoje)"), QString());
    }
    const QStringList expressoes = Expressoes(m_lstOrdem);
    for (int i = 0; i < m_lstOrdem->count() && i < expressoes.size(); ++i) {
        if (!filtro && !tabela.isEmpty() && expressoes[i].section(u'.', 0, 0) == tabela) continue;
        AcrescentaItem(alvo, m_lstOrdem->item(i)->text(), expressoes[i]);
    }
    alvo->setCurrentIndex(alvo->findText(lembrado));
    if (alvo->isEditable() && alvo->currentIndex() < 0) alvo->setEditText(QString());
    m_guarda = guarda;
}

void frmMontaSQL::EscolheCampoCondicao() {
    EncheValores(m_cboValor, m_cboCampos);
    const QString letra = LetraTipo(ExpressaoItem(m_cboCampos));
    core::PreencheOperadores(m_cboOperador, letra == QLatin1String("C") || letra == QLatin1String("M"));
    m_cboOperador->setCurrentIndex(m_cboOperador->findText(QStringLiteral("=")));
}

void frmMontaSQL::ModoCondicao() {
    const bool filtro = m_opcFiltro[0]->isChecked();
    m_cboOperador->setEnabled(filtro && m_fraFiltragem->isEnabled());
    if (!filtro) m_cboOperador->setCurrentIndex(m_cboOperador->findText(QStringLiteral("=")));
    if (!Clausula(core::ClausulaWhere).isEmpty())
        for (QWidget* w : {static_cast<QWidget*>(m_fraAndOr), static_cast<QWidget*>(m_opcAndOr[0]),
                           static_cast<QWidget*>(m_opcAndOr[1])})
            w->setEnabled(filtro);
    EncheValores(m_cboCampos, m_cboValor);
    EncheValores(m_cboValor, m_cboCampos);
}

void frmMontaSQL::AcrescentaCondicao() {
    const QString f = ExpressaoItem(m_cboCampos);
    QString o = m_cboOperador->currentText();
    const QString t = m_cboValor->currentText();
    const bool liga = m_opcFiltro[1]->isChecked();
    const int daLista = m_cboValor->findText(t);
    const QString doItem = daLista >= 0 ? Expressoes(m_cboValor).value(daLista) : QString();
    QString v;
    if (f.isEmpty() || t.isEmpty()) return;
    if (liga) {
        if (daLista < 0) return;
        v = doItem;
        o = QStringLiteral("=");
    } else {
        const QString letra = LetraTipo(f);
        const bool vazio = t.isEmpty() || t.toUpper() == Recurso(kTextoVazio, "(vazio)").toUpper();
        // A typed value always travels quoted by the engine's helper, whatever its field.
        if (letra == QLatin1String("C") || letra == QLatin1String("M")) {
            v = vazio ? QStringLiteral("''") : daLista >= 0 && !doItem.isEmpty() ? doItem : engine::Aspas(t);
        } else if (letra == QLatin1String("D")) {
            const QString m = t.toUpper();
            if (vazio) {
                v = QStringLiteral("Null");
                o = o == QLatin1String("=") ? QStringLiteral("Is") : QStringLiteral("Is Not");
            } else if (m == QLatin1String("DATE") || m == QLatin1String("DATE()") ||
                       m == Recurso(kTextoHoje, "(hoje)").toUpper()) {
                v = QStringLiteral("Date()");
            } else if (daLista >= 0 && !doItem.isEmpty()) {
                v = LetraTipo(doItem) == QLatin1String("D") ? doItem
                                                            : QStringLiteral("CDate(") + doItem + u')';
            } else {
                v = QStringLiteral("CDate(") + engine::Aspas(t) + u')';
            }
        } else if (daLista >= 0 && !doItem.isEmpty()) {
            v = doItem;
        } else {
            // "1,5" and "1.5" are both one and a half: a point is the decimal separator when no comma is
            // typed.
            const QString n = t.trimmed();
            const std::optional<Decimal> d =
                n.contains(u',') ? Decimal::parse(n) : Decimal::parse(n, u'.', u'\x01');
            v = d ? engine::LiteralNumero(*d) : engine::Aspas(t);
        }
    }
    QString w = Clausula(core::ClausulaWhere);
    QString conector;
    if (w.isEmpty())
        conector = QStringLiteral("(");
    else if (liga || m_opcAndOr[0]->isChecked())
        conector = QStringLiteral(" AND (");
    else if (w.endsWith(u')')) {
        w.chop(1);
        conector = QStringLiteral(" OR ");
    } else {
        conector = QStringLiteral(" OR (");
    }
    if (o.trimmed().toUpper() == QLatin1String("LIKE")) v.replace(u'%', u'*');
    const QString nova = w + conector + f + u' ' + o + u' ' + v + u')';
    const bool guarda = m_guarda;
    m_guarda = true;
    m_cboCampos->setCurrentIndex(-1);
    m_cboValor->setCurrentIndex(-1);
    m_cboValor->setEditText(QString());
    m_guarda = guarda;
    AtualizaClausula(core::ClausulaWhere, nova);
    EncheValores(m_cboCampos, m_cboValor);
    EncheValores(m_cboValor, m_cboCampos);
}

void frmMontaSQL::TiraFiltro() {
    QApplication::beep();
    if (DialogosDaMontagem().confirma(Recurso(4155, "Retirar todas as condições da consulta?")))
        AtualizaClausula(core::ClausulaWhere, QString());
}

void frmMontaSQL::ClicaOrdem(QListWidget* lista, int linha, bool selecionado) {
    const QString e = Expressoes(lista).value(linha);
    if (e.isEmpty()) return;
    const int clausula = lista == m_lstOrdem ? core::ClausulaOrderBy : core::ClausulaGroupBy;
    if (!selecionado) {
        RetiraItemClausula(clausula, e);
    } else {
        const QString atual = Clausula(clausula);
        const QString item =
            clausula == core::ClausulaOrderBy && m_opcOrdem[1]->isChecked() ? e + QStringLiteral(" DESC") : e;
        AtualizaClausula(clausula, atual.isEmpty() ? item : atual + QStringLiteral(", ") + item);
    }
    const bool guarda = m_guarda;
    m_guarda = true;
    if (linha < lista->count()) lista->setCurrentRow(linha, QItemSelectionModel::NoUpdate);
    m_guarda = guarda;
}

void frmMontaSQL::EscolheFuncao() {
    const int i = m_cboFunc->currentIndex();
    if (i >= 6 && Clausula(core::ClausulaGroupBy).isEmpty()) {
        DialogosDaMontagem().informa(
            Recurso(4534, "Para usar uma função de totalização, agrupe antes a consulta por algum campo."));
        m_cboFunc->setCurrentIndex(0);
    }
    HabilitaColunaAvulsa();
}

void frmMontaSQL::HabilitaColunaAvulsa() {
    m_botConcaFunc->setEnabled(m_fraFunc->isEnabled() && m_cboFunc->currentIndex() >= 0 &&
                               !m_cboCampoFunc->currentText().isEmpty());
}

void frmMontaSQL::ColunaAvulsa() {
    if (m_guarda || m_cboFunc->currentIndex() < 0 || m_cboCampoFunc->currentText().isEmpty()) return;
    const QString x = ConverteTitulosCampos(m_cboCampoFunc->currentText(), TabelasDoBanco());
    const QString tabela = !x.contains(u'(') && x.contains(u'.') ? x.section(u'.', 0, 0) : QString();
    const int f = m_cboFunc->currentIndex();
    QString c = x;
    if (f > 0) {
        const QString nome = core::gFuncoesSQL[size_t(f - 1)];
        c = nome + u'(' + x +
            (f == 5   ? QStringLiteral(", 'yyyy/mm')")
             : f == 4 ? QStringLiteral(", 'dd/mm/yyyy')")
                      : QStringLiteral(")"));
    }
    QString titulo;
    if (!m_txtTitCol->text().trimmed().isEmpty())
        titulo = core::ColchetaNome(m_txtTitCol->text().trimmed(), false);
    else if (!tabela.isEmpty()) {
        QString campo = x.section(u'.', 1);
        campo.remove(u'[').remove(u']');
        titulo = core::ColchetaNome(core::DicionarioCampo(campo, core::kItemLegenda), true);
    }
    bool presente = false;
    for (const QString& item : Itens(Clausula(core::ClausulaSelect)))
        presente = presente || SemTitulo(item).compare(c, Qt::CaseInsensitive) == 0;
    if (presente) {
        RetiraDoSelect(c, tabela);
    } else {
        const QString select = Clausula(core::ClausulaSelect);
        if (!titulo.isEmpty() && Contem(select + u',', QStringLiteral(" As ") + titulo + u','))
            titulo.clear();
        const QString coluna = titulo.isEmpty() ? c : c + QStringLiteral(" As ") + titulo;
        AtualizaClausula(core::ClausulaSelect,
                         select.isEmpty() ? coluna : select + QStringLiteral(", ") + coluna);
    }
    MostraExpressao();
    CamposDaTabela();
    HabilitaColunaAvulsa();
}

bool frmMontaSQL::TesteDeLeitura(const QString& sql, QString& erro) {
    engine::Database* banco = core::gBD[size_t(vgDbAtual)].get();
    if (!banco) {
        erro = Recurso(4470, "A consulta não pôde ser executada.");
        return false;
    }
    try {
        // Whatever the expression box holds: one SELECT that changes nothing, on tables the group
        // may consult.
        for (const QString& tabela : engine::TabelasDaLeitura(*banco, sql))
            if (!TabelaPermitida(tabela)) {
                erro = QStringLiteral("A consulta lê a tabela \"%1\", que o seu grupo não pode consultar.")
                           .arg(tabela);
                return false;
            }
        auto rs = banco->OpenRecordset(sql, engine::dbOpenSnapshot, engine::dbReadOnly);
        rs->Close();
        return true;
    } catch (const engine::DbError& e) {
        if (e.numero() == engine::Erro::NaoAtualizavel)
            erro = e.descricao();
        else if (e.numero() == 3012)
            erro = Recurso(4420, "Já existe um objeto com esse nome.");
        else
            erro = Recurso(4470, "A consulta não pôde ser executada.") + QStringLiteral("\n") + e.descricao();
        return false;
    }
}

bool frmMontaSQL::GravaConsulta(bool semPerguntar) {
    vgDbAtual = m_cboDB->currentData().toInt();
    const QString dono =
        m_chkTodos->isChecked() ? QString::fromLatin1(ConsultasSalvas::kTodos) : core::gUsuario;
    if (!m_pendente) return true;
    if (!semPerguntar) {
        const int resposta =
            DialogosDaMontagem().pergunta(Recurso(4400, "Gravar as alterações da consulta?"));
        if (resposta == 0) return true;
        if (resposta < 0) return false;
    }
    m_nome = m_cboNome->currentText();
    if (m_nome.trimmed().isEmpty()) {
        QApplication::beep();
        DialogosDaMontagem().aviso(Recurso(4410, "Informe o nome da consulta."));
        m_cboNome->setFocus();
        return false;
    }
    if (m_edicao != 0) m_sql = m_txtCriterio->toPlainText();
    ConsultasSalvas::Gravacao g;
    g.nome = m_nome;
    g.dono = dono;
    g.arquivoBanco = core::gBancos[size_t(vgDbAtual)];
    g.edicao = m_edicao;
    g.filtro = core::ExtraiClausula(m_sql, core::ClausulaWhere);
    g.ordem = core::ExtraiClausula(m_sql, core::ClausulaOrderBy);
    g.sql = core::TrocaClausula(core::TrocaClausula(m_sql, core::ClausulaWhere, QString()),
                                core::ClausulaOrderBy, QString());
    // The test run takes the text as the file will give it back, so that what is stored is what ran.
    QString erro;
    if (!TesteDeLeitura(ConsultasSalvas::TextoLido(g), erro)) {
        QApplication::beep();
        DialogosDaMontagem().aviso(erro);
        m_cboNome->setFocus();
        return false;
    }
    const bool nova = m_consultas.Numero(m_nome) == 0;
    core::RegistraLog(vgDbAtual,
                      Recurso(nova ? 4525 : 4520, nova ? "Inclusão da consulta" : "Alteração da consulta") +
                          u' ' + m_nome);
    if (!m_consultas.Grava(g)) {
        QApplication::beep();
        DialogosDaMontagem().aviso(
            QStringLiteral("Não foi possível gravar a consulta no arquivo \"%1\"; ele ficou como estava.")
                .arg(core::gArqIniView));
        m_cboNome->setFocus();
        return false;
    }
    m_guarda = true;
    m_txtCriterio->setPlainText(m_sql);
    m_guarda = false;
    AtualizaBotGravacao(false);
    return true;
}

void frmMontaSQL::done(int resultado) {
    if (!GravaConsulta(false)) return;
    QDialog::done(resultado);
}

} // namespace zov::shell

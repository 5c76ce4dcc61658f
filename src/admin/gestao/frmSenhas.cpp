/*
 * Lets a user change the own password and lets the administrator group keep groups, their rights
 * on tables and menus, and users, on three tabs that share one row of buttons. The window holds no
 * rules of its own for the data: reads and writes go to RegrasSenhas, mostly through Tenta, which
 * turns refusals and database errors into messages and retries when the database is busy. While
 * something is being added or changed, the Modo methods disable the other tabs and lists until
 * Grava or CancelaEdicao ends the edit. Two pieces of state tie the methods together: m_ocupado,
 * raised while the code itself changes widgets so that handlers ignore it, and the enabled state
 * of the Add button, which the Habilita methods read as the sign that no edit is pending.
 */
#include "admin/gestao/frmSenhas.h"

#include "admin/gestao/RegrasSenhas.h"
#include "core/base/Recursos.h"
#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/MaiusculasAoDigitar.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/principal/MenuPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zov::admin {

namespace {

// Longest text, in characters, that the eight text fields accept, names and passwords alike.
constexpr int kMaximo = 25;

QString R(int numero) {
    return core::LeRecurso(numero);
}

// Builds the object name of an element of a control array: txtCampo and 3 give txtCampo(3).
QString Indexado(const char* nome, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(nome)).arg(i);
}

// Error numbers that Tenta takes as a passing lock and tries again; the range from 3186 to 3189
// includes both ends.
bool EhBloqueio(int n) {
    return n == 3046 || n == 3158 || (n >= 3186 && n <= 3189) || n == 3218 || n == 3260;
}

} // namespace

frmSenhas::frmSenhas(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmSenhas"));
    vgTipo = shell::TipoTela::Senhas;
    vgFormID = shell::NumeroTela::frmSenhas;
    vgCaracteristica = shell::CaracteristicaTela::Outra;
    setWindowTitle(R(11000));
    // Held up until the widgets are built, since handlers connected below use buttons that do not
    // exist yet.
    m_ocupado = true;

    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit;
        e->setObjectName(Indexado("txtCampo", i));
        e->setMaxLength(kMaximo);
        e->setToolTip(R(11180 + i));
        // Fields 0 to 2 (the own password) and 5 and 6 (a new user's) hide what is typed; 3, 4 and
        // 7 stay readable.
        if (i == 0 || i == 1 || i == 2 || i == 5 || i == 6) e->setEchoMode(QLineEdit::Password);
        e->installEventFilter(this);
        // Names and passwords are kept in upper case: the text turns upper case as it is typed.
        platform::MaiusculasAoDigitar(*e);
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (m_ocupado) return;
            HabilitaGrava();
            m_botCancela->setEnabled(true);
        });
        m_txtCampo[i] = e;
    }
    for (int i = 0; i < 10; ++i) {
        m_labSenha[i] = new QLabel(R(11120 + i));
        m_labSenha[i]->setObjectName(Indexado("labSenha", i));
    }
    for (int i = 0; i < 4; ++i) {
        m_chkPermis[i] = new QCheckBox(R(11150 + i));
        m_chkPermis[i]->setObjectName(Indexado("chkPermis", i));
        m_chkPermis[i]->setToolTip(R(11160 + i));
        // clicked comes from the user's action and not from setChecked, so loading a table's
        // rights into the boxes does not start an edit.
        connect(m_chkPermis[i], &QCheckBox::clicked, this, [this, i] { CliqueDireito(i); });
    }

    // Tab 0: the own password.
    auto* tab0 = new QWidget;
    auto* g0 = new QGridLayout(tab0);
    for (int i = 0; i < 3; ++i) {
        g0->addWidget(m_labSenha[i], i, 0);
        g0->addWidget(m_txtCampo[i], i, 1);
    }
    g0->setRowStretch(3, 1);

    // Tab 1: groups and their rights.
    m_fraGrupos = new QGroupBox(R(11165));
    m_fraGrupos->setObjectName(QStringLiteral("fraGrupos"));
    m_lstGrupos = new QListWidget;
    m_lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    m_lstGrupos->setToolTip(R(11174));
    auto* lg = new QVBoxLayout(m_fraGrupos);
    lg->addWidget(m_lstGrupos, 1);
    lg->addWidget(m_labSenha[3]);
    lg->addWidget(m_txtCampo[3]);
    m_tabPermis = new QTabWidget;
    m_tabPermis->setObjectName(QStringLiteral("tabPermis"));
    auto* permTabelas = new QWidget;
    m_cboDB = new QComboBox;
    m_cboDB->setObjectName(QStringLiteral("cboDB"));
    m_lstTabelas = new QListWidget;
    m_lstTabelas->setObjectName(QStringLiteral("lstTabelas"));
    m_lstTabelas->setToolTip(R(11175));
    auto* lt = new QGridLayout(permTabelas);
    lt->addWidget(m_cboDB, 0, 0, 1, 2);
    lt->addWidget(m_lstTabelas, 1, 0, 4, 1);
    for (int i = 0; i < 4; ++i) lt->addWidget(m_chkPermis[i], 1 + i, 1);
    m_lstMenus = new QListWidget;
    m_lstMenus->setObjectName(QStringLiteral("lstMenus"));
    m_lstMenus->setToolTip(R(11205));
    m_tabPermis->addTab(permTabelas, R(11140));
    m_tabPermis->addTab(m_lstMenus, R(11141));
    auto* tab1 = new QWidget;
    auto* l1 = new QHBoxLayout(tab1);
    l1->addWidget(m_fraGrupos, 1);
    l1->addWidget(m_tabPermis, 2);

    // Tab 2: users.
    m_cboGrupos = new QComboBox;
    m_cboGrupos->setObjectName(QStringLiteral("cboGrupos"));
    m_lstUsuarios = new QListWidget;
    m_lstUsuarios->setObjectName(QStringLiteral("lstUsuarios"));
    m_lstUsuarios->setToolTip(R(11176));
    auto* tab2 = new QWidget;
    auto* g2 = new QGridLayout(tab2);
    g2->addWidget(m_labSenha[4], 0, 0);
    g2->addWidget(m_cboGrupos, 0, 1);
    g2->addWidget(m_labSenha[5], 1, 0);
    g2->addWidget(m_lstUsuarios, 1, 1);
    // The labels run two ahead of the fields, because labels 4 and 5 belong to the group box and
    // the user list: field 4 takes label 6 in row 2, field 7 takes label 9 in row 5.
    for (int i = 4; i < 8; ++i) {
        g2->addWidget(m_labSenha[i + 2], i - 2, 0);
        g2->addWidget(m_txtCampo[i], i - 2, 1);
    }

    m_tabSenhas = new QTabWidget;
    m_tabSenhas->setObjectName(QStringLiteral("tabSenhas"));
    m_tabSenhas->addTab(tab0, R(11110));
    m_tabSenhas->addTab(tab1, R(11111));
    m_tabSenhas->addTab(tab2, R(11112));

    const auto botao = [](const char* nome, int dica, const QString& texto) {
        auto* b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(R(dica));
        return b;
    };
    m_botGrava = botao("botGrava", 11170, QStringLiteral("&Gravar"));
    m_botAdiciona = botao("botAdiciona", 11171, QStringLiteral("&Adicionar"));
    m_botRemove = botao("botRemove", 11172, QStringLiteral("&Remover"));
    m_botCancela = botao("botCancela", 11173, QStringLiteral("&Cancelar"));
    m_botRetorna = botao("botRetorna", 11177, QStringLiteral("&Fechar"));
    auto* botoes = new QHBoxLayout;
    // Without autoDefault, Enter pressed elsewhere in the dialog does not trigger one of these
    // buttons.
    for (QPushButton* b : {m_botGrava, m_botAdiciona, m_botRemove, m_botCancela}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    m_botRetorna->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(m_botRetorna);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(m_tabSenhas, 1);
    tudo->addLayout(botoes);

    // Load: the administrator group alone keeps groups and users.
    const bool admin = Administrador(core::gGrupoUsuario);
    m_tabSenhas->setTabEnabled(1, admin);
    m_tabSenhas->setTabEnabled(2, admin);
    // Others see the password tab alone.
    m_tabSenhas->setTabVisible(1, admin);
    m_tabSenhas->setTabVisible(2, admin);
    // The position in this box is the database number handed to RegrasSenhas, so the items must
    // stay in the order of gBancos. The text is the part before the first dot: dados.mdb would
    // show as DADOS.
    for (int i = 0; i < core::kNumBancos; ++i) m_cboDB->addItem(core::gBancos[i].section(u'.', 0, 0).toUpper());
    m_ocupado = false;
    if (admin) {
        PreencheTabelas();
        PreencheMenus();
        PreencheGrupos();
    }
    m_botGrava->setEnabled(false);
    m_botCancela->setEnabled(false);
    m_botAdiciona->setEnabled(false);
    m_botRemove->setEnabled(false);

    // The lists are connected after the first load, so filling them above does not run these
    // handlers.
    connect(m_tabSenhas, &QTabWidget::currentChanged, this, &frmSenhas::MudaTab);
    connect(m_cboDB, &QComboBox::currentIndexChanged, this, [this] { PreencheTabelas(); });
    // A new group means other rights, so the tables, boxes and menus are all loaded again. The
    // guard covers only the clearing of the name field and must be down before PreencheTabelas,
    // which would otherwise keep it up for the selection it makes.
    connect(m_lstGrupos, &QListWidget::currentRowChanged, this, [this] {
        if (m_ocupado) return;
        m_ocupado = true;
        m_txtCampo[3]->clear();
        m_ocupado = false;
        PreencheTabelas();
        HabilitaPermissoes();
        CarregaPermissoes();
        CarregaMenus();
        HabilitaRemove();
    });
    connect(m_lstTabelas, &QListWidget::currentRowChanged, this, [this] {
        if (m_ocupado) return;
        CarregaPermissoes();
    });
    // Changing a check state from code raises this signal too; CarregaMenus keeps m_ocupado up
    // while it ticks the rows, so that only a change by the user starts an edit.
    connect(m_lstMenus, &QListWidget::itemChanged, this, [this] {
        if (!m_ocupado) ModoPermissoesAlteradas(true);
    });
    connect(m_cboGrupos, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_ocupado) PreencheUsuarios();
    });
    connect(m_lstUsuarios, &QListWidget::currentRowChanged, this, [this] { HabilitaRemove(); });
    connect(m_botGrava, &QPushButton::clicked, this, &frmSenhas::Grava);
    connect(m_botAdiciona, &QPushButton::clicked, this, &frmSenhas::Adiciona);
    connect(m_botRemove, &QPushButton::clicked, this, &frmSenhas::Remove);
    connect(m_botCancela, &QPushButton::clicked, this, &frmSenhas::CancelaEdicao);
    // reject is virtual, so this press reaches the override below, which asks about unsaved
    // rights.
    connect(m_botRetorna, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
}

// The comparison ignores the case of the name given, and an empty name, meaning no group selected,
// is not the administrator.
bool frmSenhas::Administrador(const QString& grupo) const {
    return !grupo.isEmpty() && grupo.toUpper() == RegrasSenhas::GrupoAdministrador();
}

// Returns an empty string when no row is current; callers test for that before they ask for
// rights.
QString frmSenhas::GrupoSelecionado() const {
    return m_lstGrupos->currentItem() ? m_lstGrupos->currentItem()->text() : QString();
}

void frmSenhas::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    m_txtCampo[0]->setFocus();
}

// Sees the keys of the text fields before they do. Returning true consumes Enter, so it never
// reaches the dialog, where it could press a default button.
bool frmSenhas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter never closes the window: in the last field of a group it moves to Save (when
            // Save can be used), elsewhere it acts as Tab.
            const bool ultimo = objeto == m_txtCampo[2] || objeto == m_txtCampo[3] || objeto == m_txtCampo[6] ||
                                objeto == m_txtCampo[7];
            if (ultimo && m_botGrava->isEnabled()) m_botGrava->setFocus();
            else focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmSenhas::Mensagem(int icone, const QString& texto) {
    QApplication::beep();
    shell::MostraMensagem(QMessageBox::Icon(icone), core::gTituloMsg, texto);
}

// Runs a read or write and returns true once it succeeds. A refusal by the rules is shown and
// passed by number to recusada, if given, to place the focus; it is not retried. A lock is tried
// up to ten times, half a second apart, so the user hears of it after about 4.5 seconds of
// waiting. Since escrita may run several times, it must bear being repeated from the start.
bool frmSenhas::Tenta(const std::function<void()>& escrita, const std::function<void(int)>& recusada) {
    const platform::CursorEspera cursor;
    for (int tentativa = 1;; ++tentativa) {
        try {
            escrita();
            return true;
        } catch (const RecusaSenhas& r) {
            Mensagem(r.recurso() == 11200 || r.recurso() == 11210 ? QMessageBox::Warning : QMessageBox::Critical,
                     r.mensagem());
            if (recusada) recusada(r.recurso());
            return false;
        } catch (const engine::DbError& e) {
            // The unit of work was rolled back when it threw: the wait runs outside it.
            if (EhBloqueio(e.numero()) && tentativa < 10) {
                core::Espera(0.5);
                continue;
            }
            if (EhBloqueio(e.numero())) Mensagem(QMessageBox::Critical, R(56));
            else if (e.numero() == 3197) Mensagem(QMessageBox::Critical, R(58) + u'\n' + R(59));
            else if (e.numero() == 3167) Mensagem(QMessageBox::Critical, R(57));
            else {
                core::DBox::Compartilhado().Erro(e);
                core::DBox::Compartilhado().Show();
            }
            // These failures also end the edit in progress, so the window goes back to its resting
            // state; other database errors leave what was typed.
            if (EhBloqueio(e.numero()) || e.numero() == 3197 || e.numero() == 3167) CancelaEdicao();
            return false;
        }
    }
}

// Fills the group list and the group box of the users' tab with the same names and leaves nothing
// selected in either. The explicit -1 matters for the combo box, which picks its first item by
// itself when filled. After a failed read both end up empty. Callers that want a group shown must
// select it afterwards, which then loads its rights.
void frmSenhas::PreencheGrupos() {
    QStringList grupos;
    Tenta([&] { grupos = RegrasSenhas::Grupos(); });
    m_ocupado = true;
    m_lstGrupos->clear();
    m_lstGrupos->addItems(grupos);
    m_lstGrupos->setCurrentRow(-1);
    m_cboGrupos->clear();
    m_cboGrupos->addItems(grupos);
    m_cboGrupos->setCurrentIndex(-1);
    m_ocupado = false;
}

// Puts m_ocupado back to the value it found instead of lowering it, so it can be called from
// inside a guarded stretch. The closing CarregaPermissoes covers the cases where selecting row 0
// raises no signal that loads the rights.
void frmSenhas::PreencheTabelas() {
    const bool ocupado = m_ocupado;
    m_ocupado = true;
    m_lstTabelas->clear();
    m_lstTabelas->addItems(RegrasSenhas::TabelasComDireito(m_cboDB->currentIndex()));
    m_ocupado = ocupado;
    if (m_lstTabelas->count() > 0) m_lstTabelas->setCurrentRow(0);
    CarregaPermissoes();
}

void frmSenhas::PreencheMenus() {
    m_ocupado = true;
    m_lstMenus->clear();
    for (const shell::ItemMenu& item : shell::TabelaMenuPrincipal()) {
        // Entries without a positive number or without a parent get no row, so no right can be set
        // for them here.
        if (item.numero <= 0 || !item.pai) continue;
        // The depth becomes indentation, two spaces a level after the first: level 1 gets none,
        // level 3 gets four.
        const int nivel = shell::ProfundidadeMenu(item);
        auto* linha = new QListWidgetItem(QString(2 * (nivel - 1), u' ') + QString::fromUtf8(item.titulo).remove(u'&'));
        // The number, kept as text, is the key of the row: CarregaMenus looks it up among the
        // permitted menus and Grava sends it back. The title is for display only.
        linha->setData(Qt::UserRole, QString::number(item.numero));
        linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
        linha->setCheckState(Qt::Unchecked);
        m_lstMenus->addItem(linha);
    }
    if (m_lstMenus->count() > 0) m_lstMenus->setCurrentRow(0);
    m_ocupado = false;
}

// With no group chosen the list is left empty, and HabilitaRemove then turns Remove off.
void frmSenhas::PreencheUsuarios() {
    m_lstUsuarios->clear();
    QStringList usuarios;
    if (m_cboGrupos->currentIndex() >= 0)
        Tenta([&] { usuarios = RegrasSenhas::UsuariosDoGrupo(m_cboGrupos->currentText()); });
    m_lstUsuarios->addItems(usuarios);
    if (m_lstUsuarios->count() > 0) m_lstUsuarios->setCurrentRow(0);
    HabilitaRemove();
}

// Shows the selected group's rights on the selected table; with either missing there is nothing to
// read, and it returns at once.
void frmSenhas::CarregaPermissoes() {
    if (GrupoSelecionado().isEmpty() || !m_lstTabelas->currentItem()) return;
    std::optional<QString> direito;
    Tenta([&] {
        direito = RegrasSenhas::DireitoTabela(GrupoSelecionado(), m_cboDB->currentIndex(), m_lstTabelas->currentItem()->text());
    });
    if (direito) {
        m_ocupado = true;
        // Each box reads the digit at its own position, and a missing digit counts as no right:
        // 1010 ticks boxes 0 and 2, and a bare 1 ticks box 0 alone. Grava writes the same form.
        for (int i = 0; i < 4; ++i) m_chkPermis[i]->setChecked(i < direito->size() && direito->at(i) != u'0');
        m_ocupado = false;
    }
    m_botGrava->setEnabled(false);
    m_botCancela->setEnabled(false);
}

// Ticks the rows whose number is among the group's permitted menus; without a selected group the
// set stays empty and every row is unticked.
void frmSenhas::CarregaMenus() {
    m_ocupado = true;
    QSet<QString> permitidos;
    if (!GrupoSelecionado().isEmpty()) Tenta([&] { permitidos = RegrasSenhas::MenusPermitidos(GrupoSelecionado()); });
    for (int i = 0; i < m_lstMenus->count(); ++i) {
        QListWidgetItem* item = m_lstMenus->item(i);
        item->setCheckState(permitidos.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    m_botGrava->setEnabled(false);
    m_botCancela->setEnabled(false);
    m_ocupado = false;
}

// Decides from the current tab what Save needs: all three passwords on the first, a group name or
// changed rights on the second, and fields 4 to 6 on the third, where field 7 may stay empty.
void frmSenhas::HabilitaGrava() {
    const auto cheio = [this](int i) { return !m_txtCampo[i]->text().isEmpty(); };
    switch (m_tabSenhas->currentIndex()) {
    case 0: m_botGrava->setEnabled(cheio(0) && cheio(1) && cheio(2)); break;
    case 1: m_botGrava->setEnabled(cheio(3) || m_permissoesAlteradas); break;
    default: m_botGrava->setEnabled(cheio(4) && cheio(5) && cheio(6)); break;
    }
}

// Remove is offered only while no edit is pending. The administrator group cannot be removed, nor
// its last user: with one user left in it the button is off, with two it is on. Other groups can
// be emptied.
void frmSenhas::HabilitaRemove() {
    if (m_tabSenhas->currentIndex() == 1) {
        m_botRemove->setEnabled(m_botAdiciona->isEnabled() && !GrupoSelecionado().isEmpty() &&
                                !Administrador(GrupoSelecionado()));
        return;
    }
    const int usuarios = m_lstUsuarios->count();
    const bool admin = Administrador(m_cboGrupos->currentText());
    m_botRemove->setEnabled(m_tabSenhas->currentIndex() == 2 && usuarios > 0 && m_botAdiciona->isEnabled() &&
                            (!admin || usuarios > 1));
}

void frmSenhas::HabilitaPermissoes() {
    // The administrator group's own rights cannot be edited, so it never locks itself out.
    const bool pode = !GrupoSelecionado().isEmpty() && !Administrador(GrupoSelecionado()) && m_botAdiciona->isEnabled();
    m_tabPermis->setEnabled(pode);
    m_lstTabelas->setEnabled(pode);
    m_lstMenus->setEnabled(pode);
    for (QCheckBox* c : m_chkPermis) c->setEnabled(pode);
    m_botRemove->setEnabled(pode);
}

// Enters or leaves the naming of a new group. m_novoGrupo tells CancelaEdicao which of the two
// edits of this tab to undo. The Add button must change before HabilitaPermissoes runs, because
// that method reads it to decide whether the rights can be edited.
void frmSenhas::ModoNovoGrupo(bool on) {
    m_novoGrupo = on;
    m_ocupado = true;
    m_txtCampo[3]->clear();
    m_botAdiciona->setEnabled(!on);
    m_lstGrupos->setEnabled(!on);
    m_labSenha[3]->setEnabled(on);
    m_txtCampo[3]->setEnabled(on);
    m_tabSenhas->setTabEnabled(0, !on);
    m_tabSenhas->setTabEnabled(2, !on);
    HabilitaPermissoes();
    m_ocupado = false;
    if (on) m_txtCampo[3]->setFocus();
}

// Marks the rights shown as changed, or ends that state. It may be entered again at each further
// click, with the same result.
void frmSenhas::ModoPermissoesAlteradas(bool on) {
    m_permissoesAlteradas = on;
    m_botAdiciona->setEnabled(!on);
    m_fraGrupos->setEnabled(!on);
    m_lstGrupos->setEnabled(!on);
    m_labSenha[3]->setEnabled(!on);
    // The group name stays closed in both directions: Grava takes a filled name field as a new
    // group, so nothing may be typed there while rights are being changed.
    m_txtCampo[3]->setEnabled(false);
    m_tabSenhas->setTabEnabled(0, !on);
    m_tabSenhas->setTabEnabled(2, !on);
    // Save writes the rights shown (one table's, or the menus'): while a change is pending nothing
    // that shows other rights can be picked, so no change is lost without Save or Cancel.
    const bool pode = !Administrador(GrupoSelecionado()) && m_botAdiciona->isEnabled();
    m_lstTabelas->setEnabled(pode);
    m_cboDB->setEnabled(!on);
    // With two inner tabs, 1 minus the current index is the other one: 0 gives 1 and 1 gives 0.
    m_tabPermis->setTabEnabled(1 - m_tabPermis->currentIndex(), !on);
    m_botRemove->setEnabled(pode);
    m_botGrava->setEnabled(on);
    m_botCancela->setEnabled(on);
}

// Opens or closes the entry of a new user. The fields are cleared both ways, so passwords typed do
// not outlast the edit. When it ends, Add is enabled before HabilitaRemove, which would otherwise
// keep Remove off.
void frmSenhas::ModoNovoUsuario(bool on) {
    m_ocupado = true;
    m_botAdiciona->setEnabled(!on);
    m_tabSenhas->setTabEnabled(0, !on);
    m_tabSenhas->setTabEnabled(1, !on);
    m_lstUsuarios->setEnabled(!on);
    if (on) m_botRemove->setEnabled(false);
    else {
        m_botCancela->setEnabled(false);
        HabilitaRemove();
    }
    m_botGrava->setEnabled(false);
    for (int i = 4; i < 8; ++i) {
        m_txtCampo[i]->clear();
        m_txtCampo[i]->setEnabled(on);
        m_labSenha[i + 2]->setEnabled(on);
    }
    m_ocupado = false;
    if (on) m_txtCampo[4]->setFocus();
}

void frmSenhas::MudaTab(int tab) {
    if (tab == m_tabAtual) return;
    const int anterior = m_tabAtual;
    m_tabAtual = tab;
    if (tab == 1 && m_lstGrupos->count() > 0) {
        // Selecting the first group runs the list's handler, which loads its rights. Coming from
        // the password tab, Add is still off at that moment, so HabilitaPermissoes is called again
        // further down, after Add is enabled.
        m_lstGrupos->setCurrentRow(0);
        if (m_lstTabelas->count() > 0) m_lstTabelas->setCurrentRow(0);
    }
    if (tab == 2 && m_cboGrupos->count() > 0) {
        m_cboGrupos->setCurrentIndex(0);
        // Called directly because setCurrentIndex raises no signal when index 0 was already
        // current.
        PreencheUsuarios();
    }
    m_botGrava->setEnabled(false);
    m_botCancela->setEnabled(false);
    m_botAdiciona->setEnabled(tab == 1 || tab == 2);
    HabilitaRemove();
    if (tab == 1) HabilitaPermissoes();
    HabilitaGrava();
    // Passwords typed but not saved are wiped when the first tab is left.
    if (anterior == 0) {
        m_ocupado = true;
        for (int i = 0; i < 3; ++i) m_txtCampo[i]->clear();
        m_ocupado = false;
    }
    if (tab != 0)
        for (int i = 3; i < 8; ++i) m_txtCampo[i]->setEnabled(false);
}

// Keeps box 0 ticked whenever one of the others is: ticking box 2 alone gives 1010, and unticking
// box 0 from 1101 gives 0000.
void frmSenhas::CliqueDireito(int i) {
    if (m_ocupado) return;
    m_ocupado = true;
    // Inserting, modifying or deleting needs seeing; without seeing nothing else is granted.
    if (i > 0) m_chkPermis[0]->setChecked(true);
    else if (!m_chkPermis[0]->isChecked())
        for (int j = 1; j < 4; ++j) m_chkPermis[j]->setChecked(false);
    m_ocupado = false;
    ModoPermissoesAlteradas(true);
}

// The Close button, Esc and the window's own close button all arrive here. Changed rights can be
// pending only on the second tab, since the others are disabled meanwhile, so Grava takes the
// branch that writes them.
void frmSenhas::reject() {
    if (m_permissoesAlteradas) {
        const auto resposta = shell::MostraMensagem(
            QMessageBox::Question, core::gTituloMsg,
            QStringLiteral("Os direitos alterados não foram gravados. Deseja gravá-los antes de fechar?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (resposta == QMessageBox::Cancel) return;
        if (resposta == QMessageBox::Yes) Grava();
    }
    QDialog::reject();
}

// Saves what the current tab holds. On the second tab a filled name field means a new group;
// otherwise the rights on the visible inner tab are written.
void frmSenhas::Grava() {
    switch (m_tabSenhas->currentIndex()) {
    case 0: {
        const bool feito = Tenta(
            [this] {
                RegrasSenhas::TrocaSenha(core::gUsuario, m_txtCampo[0]->text(), m_txtCampo[1]->text(),
                                         m_txtCampo[2]->text());
            },
            [this](int recurso) { (recurso == 11210 ? m_txtCampo[2] : m_txtCampo[0])->setFocus(); });
        if (!feito) return;
        QApplication::beep();
        shell::MostraMensagem(QMessageBox::Information, core::gTituloMsg, R(11220));
        m_ocupado = true;
        for (int i = 0; i < 3; ++i) m_txtCampo[i]->clear();
        m_ocupado = false;
        m_botGrava->setEnabled(false);
        m_botCancela->setEnabled(false);
        m_txtCampo[0]->setFocus();
        return;
    }
    case 1: {
        if (!m_txtCampo[3]->text().isEmpty()) {
            const QString nome = m_txtCampo[3]->text().trimmed();
            const bool feito = Tenta([&] { RegrasSenhas::NovoGrupo(nome); },
                                     [this](int) {
                                         m_ocupado = true;
                                         m_txtCampo[3]->clear();
                                         m_ocupado = false;
                                         HabilitaGrava();
                                     });
            if (!feito) return;
            // Leaving the new-group state first enables Add again, so that selecting the new group
            // below opens its rights for editing.
            ModoNovoGrupo(false);
            PreencheGrupos();
            // The reloaded list has no selection, so the new group is looked up by its upper-case
            // name and selected, ready to receive rights.
            const auto achados = m_lstGrupos->findItems(nome.toUpper(), Qt::MatchExactly);
            if (!achados.isEmpty()) m_lstGrupos->setCurrentItem(achados.first());
            HabilitaGrava();
            return;
        }
        const QString grupo = GrupoSelecionado();
        if (m_tabPermis->currentIndex() == 0) {
            if (!m_lstTabelas->currentItem()) return;
            QString digitos;
            // One digit per box, in the order of the boxes: boxes 0 and 1 ticked give 1100.
            for (QCheckBox* c : m_chkPermis) digitos += c->isChecked() ? u'1' : u'0';
            const QString tabela = m_lstTabelas->currentItem()->text();
            ModoPermissoesAlteradas(false);
            Tenta([&] { RegrasSenhas::GravaDireitoTabela(grupo, m_cboDB->currentIndex(), tabela, digitos); });
        } else {
            // Both the numbers of all rows and those ticked are sent, so that the menus left
            // unticked are known as well.
            QStringList numeros;
            QSet<QString> permitidos;
            for (int i = 0; i < m_lstMenus->count(); ++i) {
                const QString numero = m_lstMenus->item(i)->data(Qt::UserRole).toString();
                numeros << numero;
                if (m_lstMenus->item(i)->checkState() == Qt::Checked) permitidos << numero;
            }
            Tenta([&] { RegrasSenhas::GravaDireitosMenu(grupo, numeros, permitidos); });
            ModoPermissoesAlteradas(false);
        }
        m_botGrava->setEnabled(false);
        m_botCancela->setEnabled(false);
        return;
    }
    default: {
        const QString grupo = m_cboGrupos->currentText();
        // The trimmed upper-case name goes both to NovoUsuario and into the list, so the new row
        // can later be removed by the same text.
        const QString nome = m_txtCampo[4]->text().trimmed().toUpper();
        const bool feito = Tenta(
            [&] {
                RegrasSenhas::NovoUsuario(grupo, nome, m_txtCampo[5]->text(), m_txtCampo[6]->text(),
                                          m_txtCampo[7]->text());
            },
            [this](int recurso) {
                if (recurso == 11210) m_txtCampo[5]->setFocus();
                else if (recurso == 11280) {
                    // Only the name is refused: everything typed stays, the name selected for retyping.
                    m_txtCampo[4]->setFocus();
                    m_txtCampo[4]->selectAll();
                }
            });
        if (!feito) return;
        ModoNovoUsuario(false);
        m_lstUsuarios->addItem(nome);
        m_lstUsuarios->setCurrentRow(m_lstUsuarios->count() - 1);
        HabilitaRemove();
        return;
    }
    }
}

// Save stays off at this point; typing in the opened fields turns it on through HabilitaGrava.
void frmSenhas::Adiciona() {
    if (m_tabSenhas->currentIndex() == 1) ModoNovoGrupo(true);
    else ModoNovoUsuario(true);
    m_botCancela->setEnabled(true);
}

void frmSenhas::Remove() {
    const bool grupos = m_tabSenhas->currentIndex() == 1;
    QApplication::beep();
    // The question has No as its default answer, so a hasty Enter removes nothing.
    if (!shell::PerguntaSimNao(QMessageBox::Warning, core::gTituloMsg, R(grupos ? 11260 : 11265), QMessageBox::No))
        return;
    if (grupos) {
        const QString grupo = GrupoSelecionado();
        if (!Tenta([&] { RegrasSenhas::RemoveGrupo(grupo); })) return;
        // Reloading clears the selection, so the first group is selected again to show its rights.
        PreencheGrupos();
        if (m_lstGrupos->count() > 0) m_lstGrupos->setCurrentRow(0);
    } else {
        if (!m_lstUsuarios->currentItem()) return;
        const QString grupo = m_cboGrupos->currentText();
        const QString nome = m_lstUsuarios->currentItem()->text();
        if (!Tenta([&] { RegrasSenhas::RemoveUsuario(grupo, nome); })) return;
        // takeItem hands the row over to the caller, which must delete it; the name was copied out
        // beforehand.
        delete m_lstUsuarios->takeItem(m_lstUsuarios->currentRow());
        if (m_lstUsuarios->count() > 0) m_lstUsuarios->setCurrentRow(0);
        HabilitaRemove();
    }
    HabilitaGrava();
}

// Drops the pending edit of the current tab; Tenta also calls it after a lock that lasts. On the
// second tab the edit state ends first, because HabilitaPermissoes needs Add enabled, and then the
// stored rights are read again over the discarded ticks.
void frmSenhas::CancelaEdicao() {
    switch (m_tabSenhas->currentIndex()) {
    case 0:
        m_ocupado = true;
        for (int i = 0; i < 3; ++i) m_txtCampo[i]->clear();
        m_ocupado = false;
        break;
    case 1:
        if (m_novoGrupo) ModoNovoGrupo(false);
        else ModoPermissoesAlteradas(false);
        CarregaPermissoes();
        CarregaMenus();
        HabilitaPermissoes();
        break;
    default: ModoNovoUsuario(false); break;
    }
    m_botGrava->setEnabled(false);
    m_botCancela->setEnabled(false);
}

} // namespace zov::admin

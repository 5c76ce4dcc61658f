/*
 * Builds the e-mail window, keeps its fields in an INI section and mails the files a report
 * exports. The recipient fields edit one row of the list at a time: vgSituacao says whether the
 * user is browsing, adding or editing, and vgPriVez tells changes made by the code from typing. A
 * click on send checks the input, has frmRel export into a temporary folder, and passes the files
 * to the desktop's mail program or to an SMTP mailer. Closing the window, by the user or after a
 * failed export, stores the settings and brings the report window back.
 */
#include "output/mail/frmEnviaEMail.h"
#include "output/JanelaSaida.h"

#include "core/base/PastasTemporarias.h"
#include "core/base/Cp1252.h"
#include "core/base/Embaralha.h"
#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "core/ui/FiguraRecurso.h"
#include "platform/mail/EnderecosEMail.h"
#include "platform/mail/MAPIClass.h"
#include "platform/mail/clsEnviaEMail.h"
#include "platform/ui/TarvoBotao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zov::output {

namespace {

const QString kSecao = QStringLiteral("E-Mail");
const QChar kSeparador(216); // between the fields of a stored recipient
const QString kCrLf = QStringLiteral("\r\n");

using core::LeRecurso;
using platform::TarvoBotao;

// A button with its two resource pictures; without pictures (a resource file that lacks them) the
// first line of its tip stands as caption, so the button is never blank.
TarvoBotao* Botao(QWidget* pai, int figura1, int figura2, int textoDica)
{
    auto* b = new TarvoBotao(pai);
    const QPixmap p1 = figura1 ? core::FiguraRecurso(figura1) : QPixmap();
    if (!p1.isNull()) {
        b->Picture(p1);
        // A second picture is optional: figura2 is 0 for the send button, which keeps the first
        // one alone.
        if (figura2)
            b->Picture2(core::FiguraRecurso(figura2));
    } else {
        // A tip such as "Salva|Salva o destinatário" gives the caption "Salva".
        b->setText(LeRecurso(textoDica).section(QLatin1Char('|'), 0, 0));
    }
    return b;
}

} // namespace

frmEnviaEMail::frmEnviaEMail(QString arquivoIni, QString chave, QWidget* parent)
    : QWidget(parent, Qt::Window), m_arquivoIni(std::move(arquivoIni)), m_chave(std::move(chave))
{
    // Qt deletes the window after an accepted close, so it must be created with new. The deletion
    // is deferred to the event loop, which lets a method that calls close() still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls come first because reading the settings fills them. Their signals are already
    // connected by then, so loading also runs the handlers.
    MontaControles();
    // A child of the window, deleted by the base class after the members are gone; poSendMail,
    // which is given this socket, is therefore destroyed before it.
    wskRef = new QSslSocket(this);
    LeConfiguracao();
    vgSituacao = 1;
    // Needed even after loading: with format 0 and no recipients, no signal or MostraItem call has
    // set the enabled states yet.
    HabilitaControles();
}

// Defined here, where cTooltips and clsEnviaEMail are complete types; the unique_ptr members could
// not delete them from the header's forward declarations.
frmEnviaEMail::~frmEnviaEMail() = default;

void frmEnviaEMail::MontaControles()
{
    setWindowTitle(LeRecurso(9240));
    auto* raiz = new QGridLayout(this);

    fraRem = new QGroupBox(LeRecurso(9253), this);
    auto* gRem = new QGridLayout(fraRem);
    // Index 0 is the name and index 1 the e-mail address, here and in txtTo below.
    for (int i = 0; i < 2; ++i) {
        labFrom[i] = new QLabel(LeRecurso(9250 + i), fraRem);
        txtFrom[i] = new QLineEdit(fraRem);
        labFrom[i]->setBuddy(txtFrom[i]);
        gRem->addWidget(labFrom[i], 0, i);
        gRem->addWidget(txtFrom[i], 1, i);
    }

    fraDest = new QGroupBox(LeRecurso(9249), this);
    auto* gDest = new QGridLayout(fraDest);
    for (int i = 0; i < 2; ++i) {
        labTo[i] = new QLabel(LeRecurso(9250 + i), fraDest);
        txtTo[i] = new QLineEdit(fraDest);
        labTo[i]->setBuddy(txtTo[i]);
        gDest->addWidget(labTo[i], 0, i);
        gDest->addWidget(txtTo[i], 1, i);
    }
    labTo[2] = new QLabel(LeRecurso(9252), fraDest);
    cboTipoDest = new QComboBox(fraDest);
    // The position in this box is the recipient's kind: 0 To, 1 Cc, 2 Bcc. The same number is kept
    // in the list item, written to the INI and used to pick the address list in EnviaDireto, so
    // the order must not change.
    cboTipoDest->addItems({LeRecurso(9218), LeRecurso(9220), LeRecurso(9222)});
    labTo[2]->setBuddy(cboTipoDest);
    gDest->addWidget(labTo[2], 0, 2);
    gDest->addWidget(cboTipoDest, 1, 2);
    lstDest = new QTreeWidget(fraDest);
    lstDest->setHeaderLabels({LeRecurso(9250), LeRecurso(9251), LeRecurso(9252)});
    lstDest->setRootIsDecorated(false);
    lstDest->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Comes after the call for all columns, which would otherwise put this one back to Stretch.
    // The kind takes just the width it needs and leaves the rest to name and address.
    lstDest->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    gDest->addWidget(lstDest, 2, 0, 1, 3);
    // The buttons under the list, two by two: beside it, captioned buttons would leave the fields
    // and the list too narrow to read an address.
    auto* botoes = new QGridLayout;
    botInclui = Botao(fraDest, 655, 656, 9262);
    botSalva = Botao(fraDest, 659, 660, 9260);
    botCancela = Botao(fraDest, 661, 662, 9261);
    botExclui = Botao(fraDest, 657, 658, 9263);
    botoes->addWidget(botInclui, 0, 0);
    botoes->addWidget(botSalva, 0, 1);
    botoes->addWidget(botCancela, 1, 1);
    botoes->addWidget(botExclui, 1, 0);
    gDest->addLayout(botoes, 3, 0, 1, 3);
    gDest->setColumnStretch(0, 2);
    gDest->setColumnStretch(1, 3);
    lstDest->setMinimumHeight(110);

    fraFormato = new QGroupBox(LeRecurso(9245), this);
    auto* gForm = new QGridLayout(fraFormato);
    optFormato[0] = new QRadioButton(LeRecurso(9246), fraFormato);
    optFormato[1] = new QRadioButton(LeRecurso(9247), fraFormato);
    // Checked before the signals are connected, because HabilitaControles touches controls that
    // are created further down.
    optFormato[0]->setChecked(true);
    gForm->addWidget(optFormato[0], 0, 0, 1, 2);
    gForm->addWidget(optFormato[1], 1, 0, 1, 2);
    labSmtp = new QLabel(LeRecurso(9248), fraFormato);
    txtSmtp = new QLineEdit(fraFormato);
    labUsuario = new QLabel(LeRecurso(9254), fraFormato);
    txtUsuario = new QLineEdit(fraFormato);
    labSenha = new QLabel(LeRecurso(9255), fraFormato);
    txtSenha = new QLineEdit(fraFormato);
    txtSenha->setEchoMode(QLineEdit::Password);
    int linha = 2;
    // Rows 0 and 1 hold the radio buttons, so server, user and password land in rows 2, 3 and 4;
    // linha moves on only after both label and field are placed.
    for (auto [rotulo, campo] : {std::pair<QLabel*, QLineEdit*>{labSmtp, txtSmtp}, {labUsuario, txtUsuario}, {labSenha, txtSenha}}) {
        rotulo->setBuddy(campo);
        gForm->addWidget(rotulo, linha, 0);
        gForm->addWidget(campo, linha++, 1);
    }

    fraEMail = new QGroupBox(this);
    auto* gMail = new QGridLayout(fraEMail);
    labAssunto = new QLabel(LeRecurso(9244), fraEMail);
    txtAssunto = new QLineEdit(fraEMail);
    labMensagem = new QLabel(LeRecurso(9243), fraEMail);
    txtMensagem = new QPlainTextEdit(fraEMail);
    // Tab leaves the message for the next control instead of typing a tab character.
    txtMensagem->setTabChangesFocus(true);
    labAssunto->setBuddy(txtAssunto);
    labMensagem->setBuddy(txtMensagem);
    botEnviaEMail = Botao(fraEMail, 663, 0, 9266);
    gMail->addWidget(labAssunto, 0, 0);
    gMail->addWidget(txtAssunto, 1, 0);
    gMail->addWidget(labMensagem, 2, 0);
    gMail->addWidget(txtMensagem, 3, 0);
    gMail->addWidget(botEnviaEMail, 1, 1, 3, 1, Qt::AlignBottom);

    fraProgresso = new QGroupBox(LeRecurso(9241), this);
    auto* gProg = new QGridLayout(fraProgresso);
    labEnvia = new QLabel(LeRecurso(9242), fraProgresso);
    lstProgresso = new QListWidget(fraProgresso);
    pbgEnvia = new QProgressBar(fraProgresso);
    pbgEnvia->setRange(0, 100);
    pbgEnvia->setTextVisible(false);
    labEnviaProg = new QLabel(QStringLiteral("0 %"), fraProgresso);
    botConcluido = Botao(fraProgresso, 664, 665, 9264);
    botAborta = Botao(fraProgresso, 666, 667, 9265);
    botConcluido->setText(LeRecurso(9224));
    botAborta->setText(LeRecurso(9226));
    gProg->addWidget(labEnvia, 0, 0, 1, 2);
    gProg->addWidget(lstProgresso, 1, 0, 1, 2);
    gProg->addWidget(pbgEnvia, 2, 0);
    gProg->addWidget(labEnviaProg, 2, 1);
    auto* fim = new QHBoxLayout;
    fim->addStretch();
    fim->addWidget(botConcluido);
    fim->addWidget(botAborta);
    gProg->addLayout(fim, 3, 0, 1, 2);
    fraProgresso->setMinimumSize(420, 300);
    fraProgresso->hide();

    raiz->addWidget(fraRem, 0, 0);
    raiz->addWidget(fraFormato, 0, 1, 2, 1);
    raiz->addWidget(fraDest, 1, 0);
    raiz->addWidget(fraEMail, 2, 0, 1, 2);
    // Shares grid cells with the format and message groups. That works because it starts hidden
    // and ExecutaEnvio hides the other groups before showing it.
    raiz->addWidget(fraProgresso, 0, 1, 3, 1);

    vgTooltips = std::make_unique<core::cTooltips>();
    vgTooltips->Create();
    // Each control with the number of its tip text. For the buttons it is the number Botao was
    // given, so tip and fallback caption come from one resource.
    const std::pair<QWidget*, int> dicas[] = {
        {botSalva, 9260},     {botCancela, 9261},   {botInclui, 9262},   {botExclui, 9263},
        {botConcluido, 9264}, {botAborta, 9265},    {botEnviaEMail, 9266}, {optFormato[0], 9267},
        {optFormato[1], 9268}, {txtSmtp, 9269},     {txtFrom[0], 9270},  {txtFrom[1], 9271},
        {txtTo[0], 9272},     {txtTo[1], 9273},     {cboTipoDest, 9274}, {lstDest, 9275},
        {txtAssunto, 9276},   {txtMensagem, 9277},  {txtUsuario, 9278},  {txtSenha, 9279}};
    for (const auto& [controle, texto] : dicas)
        vgTooltips->AddTool(controle, 0, LeRecurso(texto));

    // The two radio buttons share a parent and exclude each other, so watching one of them catches
    // a change in either direction.
    connect(optFormato[0], &QRadioButton::toggled, this, [this] { HabilitaControles(); });
    connect(lstDest, &QTreeWidget::currentItemChanged, this, [this] { MostraItem(); });
    // textChanged also fires when the code sets the text, hence the vgPriVez check in CampoMudou.
    // The combo's activated signal below comes only from a choice by the user.
    connect(txtTo[0], &QLineEdit::textChanged, this, [this] { CampoMudou(); });
    connect(txtTo[1], &QLineEdit::textChanged, this, [this] { CampoMudou(); });
    connect(cboTipoDest, &QComboBox::activated, this, [this] { CampoMudou(); });
    connect(botInclui, &TarvoBotao::Click, this, &frmEnviaEMail::botInclui_Click);
    connect(botSalva, &TarvoBotao::Click, this, &frmEnviaEMail::botSalva_Click);
    connect(botCancela, &TarvoBotao::Click, this, &frmEnviaEMail::botCancela_Click);
    connect(botExclui, &TarvoBotao::Click, this, &frmEnviaEMail::botExclui_Click);
    connect(botEnviaEMail, &TarvoBotao::Click, this, &frmEnviaEMail::botEnviaEMail_Click);
    connect(botConcluido, &TarvoBotao::Click, this, &QWidget::close);
    connect(botAborta, &TarvoBotao::Click, this, [this] {
        // Until EnviaDireto creates the mailer there is nothing to abort, as during the export or
        // when the desktop's program is used.
        if (poSendMail)
            poSendMail->Aborta();
    });
}

// ---- settings ----

QString frmEnviaEMail::SenhaGuardada() const
{
    // Reverses GuardaSenha: base64 to bytes, then Embaralha with the same key, which serves for
    // both directions, then Cp1252 to text. A missing password or an empty key gives an empty
    // string.
    const QByteArray guardada = QByteArray::fromBase64(core::LeIni(kSecao, QStringLiteral("Senha SMTP"), m_arquivoIni).toLatin1());
    if (guardada.isEmpty() || m_chave.isEmpty())
        return {};
    return core::Cp1252::Decodifica(core::Embaralha(guardada, core::Cp1252::Codifica(m_chave)));
}

// Text and key are turned into Cp1252 bytes exactly as SenhaGuardada does; a change on one side
// alone would make stored passwords unreadable. An empty password or key writes an empty value
// over the old one.
void frmEnviaEMail::GuardaSenha(const QString& senha)
{
    // Scrambled with the session's key and kept as base64, so that the INI never shows it.
    const QByteArray guardada = senha.isEmpty() || m_chave.isEmpty()
                                    ? QByteArray()
                                    : core::Embaralha(core::Cp1252::Codifica(senha), core::Cp1252::Codifica(m_chave)).toBase64();
    core::GravaIni(kSecao, QStringLiteral("Senha SMTP"), QString::fromLatin1(guardada), m_arquivoIni);
}

void frmEnviaEMail::LeConfiguracao()
{
    // fromUtf8 because some key names carry accents, as in "Usuário SMTP".
    const auto le = [&](const char* chave) { return core::LeIni(kSecao, QString::fromUtf8(chave), m_arquivoIni); };
    // Only a stored 1 selects the direct way; a missing key or any other number falls back to the
    // desktop's program.
    optFormato[core::LeIniNumero(kSecao, QStringLiteral("Formato"), 0, m_arquivoIni).toInt() == 1 ? 1 : 0]->setChecked(true);
    txtSmtp->setText(le("Servidor SMTP"));
    txtUsuario->setText(le("Usuário SMTP"));
    txtSenha->setText(SenhaGuardada());
    txtFrom[0]->setText(le("Nome remetente"));
    txtFrom[1]->setText(le("E-Mail remetente"));
    // Held at -1 during the whole load, so that filling the recipient fields is not taken for
    // typing and does not start an edit.
    vgPriVez = -1;
    const int n = core::LeIniNumero(kSecao, QStringLiteral("Número destinatários"), 0, m_arquivoIni).toInt();
    // Entries are numbered from 1, and each holds name, address and kind between separators: with
    // "/" standing for kSeparador, "Ana/endereço/1" is a Cc recipient called Ana.
    for (int i = 1; i <= n; ++i) {
        const QStringList campos = core::LeIni(kSecao, QStringLiteral("Destinatário %1").arg(i), m_arquivoIni).split(kSeparador);
        // A damaged entry is left out; the others still load.
        if (campos.size() < 3)
            continue;
        bool ok = false;
        const int tipo = campos[2].trimmed().toInt(&ok);
        auto* item = new QTreeWidgetItem(lstDest, {campos[0], campos[1], ok && tipo >= 0 && tipo <= 2 ? cboTipoDest->itemText(tipo) : QString()});
        // A kind that is not a number becomes -1, and one out of range, say 5, is kept as it is;
        // both show an empty kind column and are refused by DestinatariosCompletos until the user
        // picks one.
        item->setData(0, Qt::UserRole, ok ? tipo : -1);
    }
    txtAssunto->setText(le("Assunto"));
    txtMensagem->setPlainText(le("Mensagem").replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    if (lstDest->topLevelItemCount() > 0)
        lstDest->setCurrentItem(lstDest->topLevelItem(0));
    MostraItem();
    vgPriVez = 0;
}

// Stores the recipients as they stand in the list. Text still in the recipient fields and not yet
// taken over by botSalva_Click is not written.
void frmEnviaEMail::GravaConfiguracao()
{
    const auto grava = [&](const QString& chave, const QString& valor) { core::GravaIni(kSecao, chave, valor, m_arquivoIni); };
    grava(QStringLiteral("Formato"), optFormato[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    grava(QStringLiteral("Servidor SMTP"), txtSmtp->text());
    grava(QStringLiteral("Usuário SMTP"), txtUsuario->text());
    GuardaSenha(txtSenha->text());
    grava(QStringLiteral("Nome remetente"), txtFrom[0]->text());
    grava(QStringLiteral("E-Mail remetente"), txtFrom[1]->text());
    const int n = lstDest->topLevelItemCount();
    // The old count has to be read before it is overwritten below, as it tells which entries are
    // left over. With 5 stored and 3 in the list, entries 4 and 5 are deleted.
    const int antes = core::LeIniNumero(kSecao, QStringLiteral("Número destinatários"), 0, m_arquivoIni).toInt();
    for (int i = n + 1; i <= antes; ++i)
        core::ApagaIni(kSecao, QStringLiteral("Destinatário %1").arg(i), m_arquivoIni);
    grava(QStringLiteral("Número destinatários"), QString::number(n));
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* item = lstDest->topLevelItem(i);
        // The list counts from 0 and the keys from 1. An unreadable kind goes back as -1, so it is
        // still refused after the next load.
        grava(QStringLiteral("Destinatário %1").arg(i + 1),
              item->text(0) + kSeparador + item->text(1) + kSeparador + QString::number(item->data(0, Qt::UserRole).toInt()));
    }
    grava(QStringLiteral("Assunto"), txtAssunto->text());
    // One INI line holds the message: its line breaks are kept as "\n".
    grava(QStringLiteral("Mensagem"), txtMensagem->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\\n")));
}

// ---- recipient list ----

void frmEnviaEMail::HabilitaControles()
{
    // Browsing allows adding, deleting and moving in the list; adding or editing allows only save
    // and cancel. Locking the list meanwhile keeps the current row fixed, so that saving changes
    // the row the edit began on.
    const bool navegando = vgSituacao == 1;
    botCancela->setEnabled(!navegando);
    botSalva->setEnabled(!navegando);
    botExclui->setEnabled(navegando && lstDest->topLevelItemCount() > 0 && lstDest->currentItem());
    botInclui->setEnabled(navegando);
    lstDest->setEnabled(navegando);
    // The desktop way uses neither server, login nor sender, and only the direct mailer reports
    // progress lines and percentages, so these controls follow the second radio button.
    const bool direto = optFormato[1]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{labSmtp, txtSmtp, labUsuario, txtUsuario, labSenha, txtSenha, labEnvia,
                                                       lstProgresso, labEnviaProg, fraRem, labFrom[0], labFrom[1],
                                                       txtFrom[0], txtFrom[1]})
        w->setEnabled(direto);
}

void frmEnviaEMail::MostraItem()
{
    // Without a current row the fields keep their content; callers that want them empty clear them
    // themselves.
    const QTreeWidgetItem* item = lstDest->currentItem();
    if (!item)
        return;
    // Remembers whether a caller already holds the guard. LeConfiguracao and botCancela_Click set
    // -1 around this call and go on filling fields or finishing up, so -1 must survive; otherwise
    // the guard is lifted to 0 at the end.
    const int antes = vgPriVez;
    vgPriVez = -1;
    txtTo[0]->setText(item->text(0));
    txtTo[1]->setText(item->text(1));
    // A kind of -1 leaves the box without a selection.
    cboTipoDest->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    vgPriVez = antes == -1 ? -1 : 0;
    HabilitaControles();
}

// Turns the first keystroke or choice into an edit without a button press. Later ones return at
// once, because vgSituacao is no longer 1.
void frmEnviaEMail::CampoMudou()
{
    if (vgPriVez != 0 || vgSituacao != 1)
        return;
    // With an empty list there is no row to edit, so typing starts a new recipient (2); otherwise
    // it changes the current one (3).
    vgSituacao = lstDest->topLevelItemCount() == 0 ? 2 : 3;
    HabilitaControles();
}

void frmEnviaEMail::botInclui_Click()
{
    // No row is created yet. The list changes only in botSalva_Click, so cancelling has just the
    // fields to restore.
    vgSituacao = 2;
    vgPriVez = -1;
    txtTo[0]->clear();
    txtTo[1]->clear();
    // A new recipient is "Para" until the user chooses otherwise: a recipient without a kind
    // would be sent to nobody.
    cboTipoDest->setCurrentIndex(0);
    vgPriVez = 0;
    txtTo[0]->setFocus();
    HabilitaControles();
}

void frmEnviaEMail::botSalva_Click()
{
    // Adding appends a row, editing overwrites the current one. If an edit began with no row
    // selected, the next test creates one so that the typed text is not lost. Neither duplicates
    // nor the address are checked here; the address is checked when sending directly.
    QTreeWidgetItem* item = vgSituacao == 2 ? new QTreeWidgetItem(lstDest) : lstDest->currentItem();
    if (!item)
        item = new QTreeWidgetItem(lstDest);
    item->setText(0, txtTo[0]->text());
    item->setText(1, txtTo[1]->text());
    item->setText(2, cboTipoDest->currentText());
    item->setData(0, Qt::UserRole, cboTipoDest->currentIndex());
    // Back to browsing, with the guard up, before the row is selected: selecting a new row runs
    // MostraItem, which rewrites the fields and sets the enabled states from vgSituacao.
    vgSituacao = 1;
    vgPriVez = -1;
    lstDest->setCurrentItem(item);
    vgPriVez = 0;
    txtTo[0]->setFocus();
    // An edited row was already current, so selecting it sent no signal; the buttons are switched
    // back here.
    HabilitaControles();
}

void frmEnviaEMail::botCancela_Click()
{
    vgSituacao = 1;
    HabilitaControles();
    vgPriVez = -1;
    // With no recipients there is no row to restore from, so the fields are emptied; otherwise
    // MostraItem puts back the stored values of the current row.
    if (lstDest->topLevelItemCount() == 0) {
        txtTo[0]->clear();
        txtTo[1]->clear();
        cboTipoDest->setCurrentIndex(0); // what a recipient typed next will be
    } else {
        MostraItem();
    }
    vgPriVez = 0;
    txtTo[0]->setFocus();
}

void frmEnviaEMail::botExclui_Click()
{
    // The pergunta hook, when set, answers in place of the message box. No current row or a "no"
    // leaves everything as it was.
    QTreeWidgetItem* item = lstDest->currentItem();
    if (!item || !(pergunta ? pergunta(LeRecurso(9216))
                            : QMessageBox::question(this, core::gTituloMsg, LeRecurso(9216), QMessageBox::Yes | QMessageBox::No)
                                  == QMessageBox::Yes))
        return;
    // Deleting the item also takes it out of the tree.
    delete item;
    if (lstDest->topLevelItemCount() > 0)
        lstDest->setCurrentItem(lstDest->topLevelItem(0));
    // The cancel path does the rest: it shows the row now current, or empties the fields if the
    // last recipient was deleted.
    botCancela_Click();
}

// ---- sending ----

void frmEnviaEMail::Mensagem(QMessageBox::Icon icone, const QString& texto)
{
    // A hook that is set replaces the box entirely; without one, exec() blocks until the user
    // confirms.
    if (mensagem) {
        mensagem(icone, texto);
        return;
    }
    QMessageBox caixa(icone, core::gTituloMsg, texto, QMessageBox::Ok, this);
    caixa.exec();
}

void frmEnviaEMail::botEnviaEMail_Click()
{
    // Server and sender matter only for the direct way, while the recipient check below applies to
    // both. Text made only of spaces counts as empty, and each refusal puts the focus on the field
    // to fill in.
    if (optFormato[1]->isChecked() && txtSmtp->text().trimmed().isEmpty()) {
        Mensagem(QMessageBox::Warning, LeRecurso(9210));
        txtSmtp->setFocus();
        return;
    }
    if (optFormato[1]->isChecked() && txtFrom[1]->text().trimmed().isEmpty()) {
        Mensagem(QMessageBox::Warning, LeRecurso(9212));
        txtFrom[1]->setFocus();
        return;
    }
    // Only rows in the list count; a recipient typed but not saved is not one yet.
    if (lstDest->topLevelItemCount() == 0) {
        Mensagem(QMessageBox::Warning, LeRecurso(9214));
        txtTo[0]->setFocus();
        return;
    }
    if (!DestinatariosCompletos())
        return;
    ExecutaEnvio();
}

// Every recipient has a kind (To, Cc or Bcc) and, for the direct way, a valid address; the first
// that has not is shown in the fields with a message, and nothing is sent.
bool frmEnviaEMail::DestinatariosCompletos()
{
    const bool direto = optFormato[1]->isChecked();
    if (direto && !platform::mail::IsValidEmailAddress(txtFrom[1]->text().trimmed())) {
        Mensagem(QMessageBox::Warning,
                 QStringLiteral("O e-mail do remetente \"%1\" não é um endereço válido.").arg(txtFrom[1]->text().trimmed()));
        txtFrom[1]->setFocus();
        return false;
    }
    for (int i = 0; i < lstDest->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstDest->topLevelItem(i);
        const int tipo = item->data(0, Qt::UserRole).toInt();
        QString problema;
        QWidget* foco = txtTo[1];
        // The kind is tested first and for both ways of sending, as it decides which list the
        // recipient goes into. The address is tested only when sending directly.
        if (tipo < 0 || tipo > 2) {
            problema = QStringLiteral("O destinatário \"%1\" não tem tipo. Escolha Para, Cc ou Cco e salve-o antes de enviar.");
            foco = cboTipoDest;
        } else if (direto && !platform::mail::IsValidEmailAddress(item->text(1).trimmed())) {
            problema = QStringLiteral("O e-mail \"%2\" do destinatário \"%1\" não é um endereço válido.");
        }
        if (problema.isEmpty())
            continue;
        // Selecting the row makes MostraItem load it, so the fields show the recipient in question
        // before the message appears.
        lstDest->setCurrentItem(item);
        // Both values are filled in by one arg call, so a "%2" typed inside a name stays as it is.
        Mensagem(QMessageBox::Warning, problema.arg(item->text(0), item->text(1)));
        foco->setFocus();
        return false;
    }
    return true;
}

void frmEnviaEMail::ExecutaEnvio()
{
    // Nothing in this class shows these groups again: one window sends one message. Failures
    // before the sending step close the window, and after that step only botConcluido is left
    // enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{fraDest, fraFormato, fraEMail, fraRem})
        w->hide();
    fraProgresso->show();
    botConcluido->setEnabled(false);
    botAborta->setEnabled(true);
    botAborta->setFocus();
    adjustSize();
    // Lets the progress group be painted before the export, which runs inside this same call.
    QCoreApplication::processEvents();

    // The export goes into a folder of this message's own, removed with its files at the end of
    // this function whatever happened (sent, failed, export failed or cancelled): nothing of a
    // report is left behind in the temporary folder, and no file of the user's is overwritten.
    // Only a message handed to the desktop's mail program keeps it (below).
    QTemporaryDir pasta(core::ModeloPastaTemporaria());
    if (!frmRel || !pasta.isValid()) {
        // The reason is added only when the folder could not be created; a missing report gives
        // just the general text.
        Mensagem(QMessageBox::Critical, LeRecurso(9228)
                                            + (pasta.isValid() ? QString()
                                                               : kCrLf + kCrLf + LeRecurso(9230) + QStringLiteral(" não foi possível criar a pasta temporária.")));
        close();
        return;
    }
    // The queries that follow describe this run, so they come after it: first the error text, then
    // cancellation, then a run without rows.
    const QString erro = frmRel->EnviaEMailRel(pasta.path());
    if (!erro.isEmpty()) {
        Mensagem(QMessageBox::Critical, LeRecurso(9228) + kCrLf + kCrLf + LeRecurso(9230) + QLatin1Char(' ') + erro);
        // closeEvent stores the settings and shows the report window again; returning then
        // destroys pasta and with it whatever was exported.
        close();
        return;
    }
    if (frmRel->vgCancelou()) {
        Mensagem(QMessageBox::Warning, LeRecurso(9232));
        close();
        return;
    }
    // A report without rows is not mailed: the message would go out with nothing attached.
    if (frmRel->SemDados()) {
        Mensagem(QMessageBox::Information, JanelaSaida::TextoSemDados());
        close();
        return;
    }
    QString lista = frmRel->vgArqExportados();
    // Each path is followed by "|", so "a|b|" loses its last character and splits into "a" and
    // "b"; without the chop a third, empty path would be attached.
    if (!lista.isEmpty())
        lista.chop(1);
    const QStringList arquivos = lista.isEmpty() ? QStringList() : lista.split(QLatin1Char('|'));
    if (optFormato[0]->isChecked()) {
        // The desktop's mail program reads the files when its user sends the message, later than
        // this: a message it took keeps them, and the next start of the program a day later sweeps
        // them (core::VarrePastasTemporarias). One it refused leaves nothing behind.
        pasta.setAutoRemove(!EnviaPeloDesktop(arquivos));
    } else {
        // The attachments must have been read by the time this returns, because pasta is removed
        // at the end of the function.
        EnviaDireto(arquivos);
    }
    botAborta->setEnabled(false);
    botConcluido->setEnabled(true);
    botConcluido->setFocus();
}

bool frmEnviaEMail::EnviaPeloDesktop(const QStringList& arquivos)
{
    platform::mail::MAPIClass mapi;
    mapi.Programa(programaCorreio);
    mapi.TextosErro(LeRecurso(9200) + QLatin1Char(' '), LeRecurso(9202) + QLatin1Char(' '));
    for (int i = 0; i < lstDest->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstDest->topLevelItem(i);
        // MAPI counts recipient kinds from 1 (To 1, Cc 2, Bcc 3), while the list counts from 0,
        // hence the + 1. DestinatariosCompletos has already limited the kind to 0 to 2.
        mapi.IncluiDestinatario(item->text(1), item->text(0), item->data(0, Qt::UserRole).toInt() + 1);
    }
    for (const QString& caminho : arquivos)
        mapi.IncluiAttach(caminho);
    mapi.Assunto(txtAssunto->text());
    mapi.Mensagem(txtMensagem->toPlainText());
    mapi.EnviaEMail();
    // Failure shows only in the error text, read after the call. The result decides whether the
    // caller keeps the temporary folder.
    if (!mapi.Erro().isEmpty()) {
        Mensagem(QMessageBox::Critical, LeRecurso(9236) + kCrLf + kCrLf + mapi.Erro());
        return false;
    }
    Mensagem(QMessageBox::Information, LeRecurso(9234));
    return true;
}

void frmEnviaEMail::EnviaDireto(const QStringList& arquivos)
{
    using platform::mail::clsEnviaEMail;
    // Kept as a member, not a local, so that botAborta and closeEvent can reach the mailer while
    // it is sending.
    poSendMail = std::make_unique<clsEnviaEMail>();
    clsEnviaEMail& m = *poSendMail;
    connect(&m, &clsEnviaEMail::Status, this, [this](const QString& linha) {
        lstProgresso->addItem(linha);
        lstProgresso->scrollToBottom();
    });
    connect(&m, &clsEnviaEMail::Progress, this, [this](int p) {
        labEnviaProg->setText(QString::number(p) + QStringLiteral(" %"));
        pbgEnvia->setValue(p);
    });
    connect(&m, &clsEnviaEMail::SendSuccesful, this, [this] { Mensagem(QMessageBox::Information, LeRecurso(9234)); });
    connect(&m, &clsEnviaEMail::SendFailed, this, [this](const QString& explicacao) {
        Mensagem(QMessageBox::Critical, LeRecurso(9236) + kCrLf + kCrLf + LeRecurso(9238) + QLatin1Char(' ') + explicacao);
    });
    m.Inicia(wskRef);
    m.SMTPHostValidation(0);
    m.EmailAddressValidation(1);
    // "servidor:porta" names a port other than 25.
    QString servidor = txtSmtp->text().trimmed();
    // "servidor:587" gives port 587 and host "servidor". If what follows the last colon is not a
    // number, or the colon comes first, the text stays whole as the host and no port is set.
    const int doisPontos = int(servidor.lastIndexOf(QLatin1Char(':')));
    bool temPorta = false;
    const int porta = doisPontos > 0 ? servidor.mid(doisPontos + 1).toInt(&temPorta) : 0;
    if (temPorta) {
        m.SMTPPort(porta);
        servidor = servidor.left(doisPontos);
    }
    m.SMTPHost(servidor);
    m.from(txtFrom[1]->text());
    m.FromDisplayName(txtFrom[0]->text());
    // A user name is what turns the login on; with a blank one the password is not passed to the
    // mailer.
    if (!txtUsuario->text().trimmed().isEmpty()) {
        m.UseAuthentication(true);
        m.Username(txtUsuario->text().trimmed());
        m.Password(txtSenha->text());
    }
    // One list per kind, indexed 0 To, 1 Cc, 2 Bcc, with names and addresses matched by position.
    QString enderecos[3], nomes[3];
    const QString delim = m.Delimiter();
    for (int i = 0; i < lstDest->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstDest->topLevelItem(i);
        const int k = item->data(0, Qt::UserRole).toInt();
        if (k < 0 || k > 2)
            continue; // refused before sending (DestinatariosCompletos)
        // Testing both strings keeps the positions aligned when a name is blank. With ";" standing
        // for the delimiter, a nameless "a" followed by Bia with "b" gives "a;b" and ";Bia";
        // testing the names alone would make Bia the name of "a".
        if (!enderecos[k].isEmpty() || !nomes[k].isEmpty()) {
            enderecos[k] += delim;
            nomes[k] += delim;
        }
        enderecos[k] += item->text(1);
        nomes[k] += item->text(0);
    }
    m.Recipient(enderecos[0]);
    m.RecipientDisplayName(nomes[0]);
    m.CcRecipient(enderecos[1]);
    m.CcDisplayName(nomes[1]);
    m.BccRecipient(enderecos[2]);
    m.Subject(txtAssunto->text());
    // The additional message is typed as plain text and goes out as such.
    m.AsHTML(false);
    m.message(txtMensagem->toPlainText());
    // Paths are joined with the mailer's own delimiter, like the recipients.
    if (!arquivos.isEmpty())
        m.Attachment(arquivos.join(delim));
    m.send();
}

void frmEnviaEMail::closeEvent(QCloseEvent* evento)
{
    // A window can get more than one close event; the flag makes storing, aborting and showing the
    // report happen once.
    if (!m_gravado) {
        m_gravado = true;
        GravaConfiguracao();
        if (poSendMail)
            poSendMail->Aborta();
        // Null when the output window has been destroyed, in which case there is nothing to show
        // again.
        if (frmRel)
            frmRel->Show();
    }
    QWidget::closeEvent(evento);
}

} // namespace zov::output

/*
 * Runs the dialog that backs up the main database to an archive or restores it from one. The two
 * radio buttons choose the operation, enable its frame and button, and fill the path fields. The
 * archive path field is shared by both operations: folder changes and list choices set or clear
 * it, and the action buttons read it and refuse when it is empty. The work runs on the window's
 * own thread between Trabalhando(true) and Trabalhando(false), with Progresso called back to
 * repaint and to pass on a cancel. A restore also closes the databases first and opens them again
 * afterwards, whether it succeeded or failed.
 */
#include "admin/gestao/frmCompactador.h"

#include "admin/gestao/Backup.h"
#include "admin/gestao/Costuras.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/inicio/CaixaMensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace zov::admin {

namespace {

// Names the widget and returns it with its own type, so creating, naming and storing fit in one
// statement. The widgets start without a parent and get one when their layout is installed on a
// frame or on the dialog.
template <typename T>
T* Nomeado(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void Erro(const QString& texto) {
    // The window's own boxes carry no title.
    shell::MostraMensagem(QMessageBox::Critical, QString(), texto);
}

// After a restore that failed, the databases opened again, and the sentence that says which data
// the system now uses (the backup's when its swap was made), or why it could not open them: told
// with the failure, in one message, and never as an unexpected error of its own.
QString AbreDepoisDaFalha(bool backupEmUso) {
    // Filled with the engine's reason when the opening fails. It can stay empty on a refusal,
    // which is why the last sentence has a text of its own for that case.
    std::optional<engine::DbError> falha;
    if (core::AbreBancos(falha))
        return backupEmUso
                   ? QStringLiteral("\nO sistema está usando o banco de dados '%1', com os dados do backup restaurado.")
                         .arg(core::CaminhoBanco(0))
                   : QStringLiteral("\nO sistema continua usando o banco de dados '%1', com os dados de antes da "
                                    "restauração.")
                         .arg(core::CaminhoBanco(0));
    return QStringLiteral("\nO banco de dados não pôde ser aberto de novo: %1\nFeche o sistema e abra-o de novo depois de "
                          "resolver isso.")
        .arg(falha ? falha->descricao() : QStringLiteral("a abertura foi recusada."));
}

} // namespace

frmCompactador::frmCompactador(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmCompactador"));
    setWindowTitle(QStringLiteral("Backup / Restauração"));

    m_frame0 = Nomeado(new QGroupBox(QStringLiteral("Operação a Realizar")), "Frame0");
    m_option1 = Nomeado(new QRadioButton(QStringLiteral("Backup do Banco de Dados")), "Option1");
    m_option2 = Nomeado(new QRadioButton(QStringLiteral("Restauração do Backup")), "Option2");
    auto* l0 = new QHBoxLayout(m_frame0);
    l0->addWidget(m_option1);
    l0->addWidget(m_option2);

    m_frame1 = Nomeado(new QGroupBox(QStringLiteral("Destino do Backup")), "Frame1");
    m_dir1 = Nomeado(new QLineEdit, "Dir1");
    m_escolheDir1 = Nomeado(new QPushButton(QStringLiteral("...")), "botDir1");
    m_escolheDir1->setToolTip(QStringLiteral("Escolher a pasta de destino"));
    auto* l1 = new QHBoxLayout(m_frame1);
    l1->addWidget(m_dir1, 1);
    l1->addWidget(m_escolheDir1);

    m_frame2 = Nomeado(new QGroupBox(QStringLiteral("Origem do Backup")), "Frame2");
    m_dir2 = Nomeado(new QLineEdit, "Dir2");
    m_escolheDir2 = Nomeado(new QPushButton(QStringLiteral("...")), "botDir2");
    m_escolheDir2->setToolTip(QStringLiteral("Escolher a pasta de origem"));
    m_file1 = Nomeado(new QListWidget, "File1");
    m_file1->setToolTip(QStringLiteral("Click no arquivo para seleciona-lo."));
    m_check1 = Nomeado(new QCheckBox(QStringLiteral("Mostrar Backup Diário")), "Check1");
    auto* l2 = new QGridLayout(m_frame2);
    l2->addWidget(m_dir2, 0, 0);
    l2->addWidget(m_escolheDir2, 0, 1);
    l2->addWidget(m_file1, 1, 0, 1, 2);
    l2->addWidget(m_check1, 2, 0, 1, 2);

    m_txtArqOrigem = Nomeado(new QLineEdit, "txtArqOrigem");
    m_txtArqCompactado = Nomeado(new QLineEdit, "txtArqCompactado");
    m_txtExtrairPara = Nomeado(new QLineEdit, "txtExtrairPara");
    // These fields only show what the code puts in them. The user changes the archive path through
    // the folder fields and the file list.
    for (QLineEdit* e : {m_txtArqOrigem, m_txtArqCompactado, m_txtExtrairPara}) e->setEnabled(false);
    m_lblProgresso = Nomeado(new QLabel, "lblProgresso");
    // A long path in the progress line must not widen the window: the line takes the width it is
    // given and MostraProgresso elides the text to it.
    m_lblProgresso->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_bar1 = Nomeado(new QProgressBar, "Bar1");
    // The scale is the percentage that Progresso passes on. The bar is shown by Trabalhando only
    // while work is under way.
    m_bar1->setRange(0, 100);
    m_bar1->hide();

    m_cmdCompactar = Nomeado(new QPushButton(QStringLiteral("&Gera Backup")), "cmdCompactar");
    m_cmdCompactar->setToolTip(QStringLiteral("Gera Backup"));
    m_cmdDescompacta = Nomeado(new QPushButton(QStringLiteral("&Restaura Backup")), "cmdDescompacta");
    m_cmdDescompacta->setToolTip(QStringLiteral("Restaura backup"));
    m_cmdCancela = Nomeado(new QPushButton(QStringLiteral("&Cancelar")), "cmdCancela");
    m_cmdCancela->setToolTip(QStringLiteral("Interrompe o backup ou a leitura do arquivo"));
    m_command1 = Nomeado(new QPushButton(QStringLiteral("&Finalizar")), "Command1");

    auto* caminhos = new QGridLayout;
    caminhos->addWidget(new QLabel(QStringLiteral("Arquivo(s) para compactação")), 0, 0);
    caminhos->addWidget(m_txtArqOrigem, 0, 1);
    caminhos->addWidget(new QLabel(QStringLiteral("Nome do arquivo compactado")), 1, 0);
    caminhos->addWidget(m_txtArqCompactado, 1, 1);
    caminhos->addWidget(new QLabel(QStringLiteral("Local para descompactação")), 2, 0);
    caminhos->addWidget(m_txtExtrairPara, 2, 1);
    caminhos->addWidget(new QLabel(QStringLiteral("Progresso")), 3, 0);
    caminhos->addWidget(m_lblProgresso, 3, 1);
    caminhos->addWidget(m_bar1, 4, 0, 1, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_cmdCompactar);
    botoes->addWidget(m_cmdDescompacta);
    botoes->addWidget(m_cmdCancela);
    botoes->addStretch();
    botoes->addWidget(m_command1);

    auto* quadros = new QHBoxLayout;
    quadros->addWidget(m_frame1);
    quadros->addWidget(m_frame2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(m_frame0);
    tudo->addLayout(quadros);
    tudo->addLayout(caminhos);
    tudo->addLayout(botoes);

    // At opening no operation is chosen and both path frames are disabled.
    m_frame1->setEnabled(false);
    m_frame2->setEnabled(false);
    // Both action buttons wait for an operation to be chosen, and Cancel waits for work to be
    // running.
    m_cmdCompactar->setEnabled(false);
    m_cmdDescompacta->setEnabled(false);
    m_cmdCancela->setEnabled(false);

    // The signal clicked comes from the user and also when the option is already checked, so
    // clicking it again resets the paths. Both handlers rely on that.
    connect(m_option1, &QRadioButton::clicked, this, &frmCompactador::EscolheBackup);
    connect(m_option2, &QRadioButton::clicked, this, &frmCompactador::EscolheRestauracao);
    // textChanged fires for typing and for setText alike, so a folder chosen with the "..." button
    // takes the same path as one typed in.
    connect(m_dir1, &QLineEdit::textChanged, this, &frmCompactador::MudaDestino);
    connect(m_dir2, &QLineEdit::textChanged, this, &frmCompactador::MudaOrigem);
    connect(m_escolheDir1, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getExistingDirectory(this, QStringLiteral("Destino do Backup"), m_dir1->text());
        // An empty text means the folder dialog was cancelled, and the field keeps its folder.
        if (!p.isEmpty()) m_dir1->setText(p);
    });
    connect(m_escolheDir2, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getExistingDirectory(this, QStringLiteral("Origem do Backup"), m_dir2->text());
        if (!p.isEmpty()) m_dir2->setText(p);
    });
    connect(m_check1, &QCheckBox::toggled, this, &frmCompactador::ListaArquivos);
    // Both signals are needed: itemClicked answers a click on the row that is already current,
    // currentRowChanged answers the keyboard.
    connect(m_file1, &QListWidget::itemClicked, this, &frmCompactador::EscolheArquivo);
    connect(m_file1, &QListWidget::currentRowChanged, this, &frmCompactador::EscolheArquivo);
    connect(m_cmdCompactar, &QPushButton::clicked, this, &frmCompactador::GeraBackup);
    connect(m_cmdDescompacta, &QPushButton::clicked, this, &frmCompactador::RestauraBackup);
    // Only raises a flag. Progresso reads it at its next call, so the work stops at a progress
    // message and not at the press itself.
    connect(m_cmdCancela, &QPushButton::clicked, this, [this] { m_cancelado = true; });
    connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 460);
}

// The option is already checked when this runs, so the guard in MudaDestino lets the archive name
// be filled in.
void frmCompactador::EscolheBackup() {
    m_cmdCompactar->setEnabled(true);
    m_cmdDescompacta->setEnabled(false);
    m_frame1->setEnabled(true);
    m_frame2->setEnabled(false);
    m_txtArqOrigem->setText(core::CaminhoBanco(0));
    m_txtExtrairPara->clear();
    m_txtArqCompactado->clear();
    m_file1->setEnabled(false);
    // The unit's backup folder (never the program folder) instead of a drive's root.
    const QString pasta = PastaBackup();
    // setText sends no textChanged when the text stays the same, and the archive path was cleared
    // above. Without this direct call, choosing the option a second time would leave the path
    // empty.
    if (m_dir1->text() == pasta) MudaDestino(pasta);
    m_dir1->setText(pasta);
}

void frmCompactador::EscolheRestauracao() {
    m_cmdCompactar->setEnabled(false);
    m_cmdDescompacta->setEnabled(true);
    m_frame1->setEnabled(false);
    m_frame2->setEnabled(true);
    m_txtArqOrigem->clear();
    // Shown for information: the restore itself is given the path from CaminhoBanco.
    m_txtExtrairPara->setText(core::gDirBancos[0]);
    m_txtArqCompactado->clear();
    m_file1->setEnabled(true);
    const QString pasta = PastaBackup();
    // The same case as in EscolheBackup: with the folder unchanged MudaOrigem does not run, so the
    // list is refreshed here.
    if (m_dir2->text() == pasta) ListaArquivos();
    m_dir2->setText(pasta);
}

void frmCompactador::MudaDestino(const QString& pasta) {
    // The archive path belongs to the chosen operation, so a change of the destination folder must
    // not overwrite it during a restore.
    if (!m_option1->isChecked()) return;
    // A blank folder gives an empty path, which GeraBackup refuses. Otherwise the target is the
    // unit's rolling archive inside that folder.
    m_txtArqCompactado->setText(pasta.trimmed().isEmpty()
                                    ? QString()
                                    : QDir(pasta.trimmed()).filePath(NomeArquivoRolante(EntidadeBackup::Atual())));
}

// A file chosen earlier belonged to the former folder, so its path is dropped before the new list
// is shown.
void frmCompactador::MudaOrigem(const QString&) {
    m_txtArqCompactado->clear();
    ListaArquivos();
}

void frmCompactador::ListaArquivos() {
    m_file1->clear();
    const QDir pasta(m_dir2->text().trimmed());
    // The blank test is needed besides exists(), because a QDir made from an empty text means the
    // current folder, which would then be listed.
    if (m_dir2->text().trimmed().isEmpty() || !pasta.exists()) return;
    // Unticked: every archive; ticked: the dated (daily) archives of this unit only.
    const QString rolante = NomeArquivoRolante(EntidadeBackup::Atual());
    // Drops the four characters of the extension, leaving the start that the unit's archive names
    // share.
    const QString base = rolante.left(rolante.size() - 4);
    const QStringList nomes = pasta.entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : nomes) {
        // The 12 characters are eight after the base and four of extension. With a base of 6
        // characters a dated name has 18, while the rolling archive has 10 and is left out.
        if (m_check1->isChecked() && !(nome.startsWith(base) && nome.size() == base.size() + 12)) continue;
        m_file1->addItem(nome);
    }
}

// The path is cleared first and set only at the end, so no selection or an archive of another unit
// leaves it empty, and RestauraBackup then has nothing to restore.
void frmCompactador::EscolheArquivo() {
    QListWidgetItem* item = m_file1->currentItem();
    m_txtArqCompactado->clear();
    if (!item || m_trabalhando) return;
    if (!NomeDaEntidade(item->text(), EntidadeBackup::Atual())) {
        Erro(QStringLiteral("Arquivo não pertence a este Órgão! bbb"));
        return;
    }
    m_txtArqCompactado->setText(QDir(m_dir2->text().trimmed()).filePath(item->text()));
}

// The progress callback of both backup and restore. It shows action, file and percentage, and its
// result says whether to go on: false once Cancel was pressed.
bool frmCompactador::Progresso(const QString& mensagem) {
    const int pct = PercentualZip(mensagem);
    MostraProgresso(DescricaoAcaoZip(AcaoZip(mensagem)) + u' ' + ArquivoZip(mensagem) + QStringLiteral(" -> ") + u' ' +
                    QString::number(pct) + u'%');
    m_bar1->setValue(pct);
    // The work runs on this thread: let the window repaint and the Cancel button be pressed.
    QApplication::processEvents();
    return !m_cancelado;
}

// Cutting in the middle keeps both the start of the text and the percentage at its end, and the
// tooltip holds the whole. The cut is made for the label's width at the moment of the call.
void frmCompactador::MostraProgresso(const QString& texto) {
    m_lblProgresso->setToolTip(texto);
    m_lblProgresso->setText(m_lblProgresso->fontMetrics().elidedText(texto, Qt::ElideMiddle, m_lblProgresso->width()));
}

// Locks the window for the work and unlocks it after. Calls must come in pairs, true then false,
// because override cursors stack and each one set needs its own restore. The cancel flag is reset
// on both, so an earlier press cannot stop the next operation.
void frmCompactador::Trabalhando(bool sim) {
    m_trabalhando = sim;
    m_cancelado = false;
    for (QWidget* w : {static_cast<QWidget*>(m_frame0), static_cast<QWidget*>(m_command1)}) w->setEnabled(!sim);
    // On unlocking, the radio buttons decide what is enabled, so the window returns to the chosen
    // operation and not to everything enabled.
    m_cmdCompactar->setEnabled(!sim && m_option1->isChecked());
    m_cmdDescompacta->setEnabled(!sim && m_option2->isChecked());
    m_frame1->setEnabled(!sim && m_option1->isChecked());
    m_frame2->setEnabled(!sim && m_option2->isChecked());
    m_cmdCancela->setEnabled(sim);
    m_bar1->setVisible(sim);
    if (sim) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void frmCompactador::GeraBackup() {
    // Copied before the work starts, so later changes to the field do not affect the running
    // operation.
    const QString arquivo = m_txtArqCompactado->text();
    if (arquivo.isEmpty()) {
        Erro(QStringLiteral("Você deve escolher onde será compactado o arquivo!"));
        return;
    }
    // Only a file (or a link to one) is replaced; a pipe or a device is refused by the backup and
    // left as it is, so nothing is said of deleting it.
    if (QFileInfo(arquivo).isFile())
        shell::MostraMensagem(QMessageBox::NoIcon, QString(), QStringLiteral("Apagando arquivo : ") + arquivo);
    Trabalhando(true);
    QString falha;
    try {
        // The lambda hands Progresso's answer back to the backup, which is how a cancel reaches
        // it.
        Backup::Gera(core::CaminhoBanco(0), core::ConexaoBanco(0), arquivo,
                     [this](const QString& m) { return Progresso(m); });
    } catch (const ErroBackup& e) {
        falha = e.mensagem();
    }
    // Unlocked before any box is shown, so neither the outcome nor an error appears under the wait
    // cursor.
    Trabalhando(false);
    m_lblProgresso->clear();
    if (!falha.isEmpty()) {
        Erro(falha);
        return;
    }
    // Reached only after a successful backup, so a folder where writing failed is not recorded.
    DefinePastaBackup(m_dir1->text().trimmed());
    shell::MostraMensagem(QMessageBox::Information, QString(), QStringLiteral("Backup executado com sucesso!"));
}

void frmCompactador::RestauraBackup() {
    const QString arquivo = m_txtArqCompactado->text();
    if (arquivo.isEmpty()) {
        Erro(QStringLiteral("Nenhum arquivo selecionado para restaurar!"));
        return;
    }
    // The live data are lost to the user once replaced: nothing is touched before a plain Yes.
    const QFileInfo escolhido(arquivo);
    // The date shown is the file's modification time and not one read from its name, so a copied
    // or renamed archive shows whatever time the file system holds.
    const QString origem = escolhido.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                           QStringLiteral(" (") + escolhido.fileName() + u')';
    // No is the default button, so pressing Enter by habit does not start the restore.
    if (!shell::PerguntaSimNao(QMessageBox::Question, QString(),
                               QStringLiteral("Os dados atuais serão substituídos pelos do backup de ") + origem +
                                   QStringLiteral(". Continuar?"),
                               QMessageBox::No))
        return;
    // Taken while the databases are still open, since they are closed below before the restore
    // uses it.
    const EntidadeBackup entidade = EntidadeBackup::Atual();
    Trabalhando(true);
    QString falha, guardado;
    // Stays false unless the failure itself reports that the swap was already made. It selects
    // which data the message says are in use.
    bool backupEmUso = false;
    // This station's own openings count as another station's for the swap: closed meanwhile.
    core::FechaBancos();
    try {
        // Returns where the former database was kept, which is shown to the user at the end. The
        // second callback passes each stage name to a hook that is called only if one is defined.
        guardado = Backup::Restaura(
            arquivo, core::CaminhoBanco(0), core::ConexaoBanco(0), entidade,
            [this](const QString& m) { return Progresso(m); },
            [](const QString& etapa) { costuras::EtapaDaRestauracao.SeDefinida(etapa); });
    } catch (const ErroBackup& e) {
        falha = e.mensagem();
        backupEmUso = e.backupEmUso();
    }
    // What failed is told first, in words, with the database the system now uses (or why the
    // opening that follows failed, say when the database is not back under its name).
    if (!falha.isEmpty()) {
        // The databases are opened again while the window is still locked, so the user cannot
        // start another operation before that is done. The result is joined to the failure in a
        // single box.
        const QString depois = AbreDepoisDaFalha(backupEmUso);
        Trabalhando(false);
        m_lblProgresso->clear();
        Erro(falha + depois);
        return;
    }
    // On success too the databases closed above must be opened again before the window is
    // released.
    core::AbreBancos(false);
    Trabalhando(false);
    m_lblProgresso->clear();
    // Written after the line is cleared, so the place of the former database stays readable once
    // the success box is closed.
    MostraProgresso(QStringLiteral("Banco de dados anterior guardado em ") + guardado);
    shell::MostraMensagem(QMessageBox::Information, QString(), QStringLiteral("Restauração executado com sucesso!"));
}

} // namespace zov::admin

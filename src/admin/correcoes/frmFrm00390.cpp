/*
 * Lets the user pick a folder, lists its dBASE files and imports the selected one, or exports the
 * tables as text into another folder. An import goes through PreveImportacao, a question and
 * ImportaArquivoDBF, with the preview result carried from the first to the last. The export has
 * its own button and a chooser that can create the folder. Both do their writing inside Roda, and
 * their outcome messages depend on its result.
 */
#include "admin/correcoes/frmFrm00390.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "admin/correcoes/ExportaTexto.h"
#include "admin/correcoes/ImportaDbf.h"
#include "core/bancos/AbreBancos.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "platform/ui/TarvoBotao.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLocale>
#include <QFileInfo>
#include <QMessageBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

namespace zov::admin {

namespace {

// Folder chooser of the export: the folder the user types may not exist yet, and is created when
// chosen, so "Escolher" stays enabled for any name typed.
class EscolhaPastaCriando : public QFileDialog {
public:
    EscolhaPastaCriando(QWidget* pai, const QString& titulo, const QString& inicio) : QFileDialog(pai, titulo, inicio) {
        setObjectName(QStringLiteral("EscolhaPastaExportacao"));
        setFileMode(QFileDialog::Directory);
        // The lookups by widget name below and in LiberaEscolher work on Qt's own dialog, not on a
        // native one, so this option must be set before them.
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // Qt calls slots in the order they were connected, so this one, added after construction,
        // has the last word on the button. If the name were not found, a missing folder could not
        // be chosen.
        if (auto* nome = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(nome, &QLineEdit::textChanged, this, &EscolhaPastaCriando::LiberaEscolher);
    }

    void accept() override {
        const QStringList escolhidas = selectedFiles();
        const QString pasta = escolhidas.value(0);
        // The folder must exist before the base accept runs, since QFileDialog refuses a missing
        // one in Directory mode. mkpath also creates missing parents; on failure the return keeps
        // the chooser open.
        if (!pasta.isEmpty() && !QFileInfo::exists(pasta) && !QDir().mkpath(pasta)) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
            return;
        }
        QFileDialog::accept();
    }

private:
    // Runs after the dialog's own check, which disables the button for a folder that is missing.
    void LiberaEscolher(const QString& texto) {
        // With a blank name the button stays as the dialog's own check left it.
        if (texto.trimmed().isEmpty()) return;
        if (auto* botoes = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            if (auto* escolher = botoes->button(QDialogButtonBox::Open)) escolher->setEnabled(true);
    }
};

} // namespace

frmFrm00390::frmFrm00390(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00390"), 390, 25250, parent) {
    auto* rotulo = new QLabel(QStringLiteral("Pasta dos arquivos da versão anterior"), this);
    m_dir1 = new QLineEdit(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    // Read-only, so the path is changed through MostraPasta, which refills the list in the same
    // step and keeps the two in agreement.
    m_dir1->setReadOnly(true);
    auto* procura = new QPushButton(QStringLiteral("..."), this);
    procura->setObjectName(QStringLiteral("botPasta"));
    m_file1 = new QListWidget(this);
    m_file1->setObjectName(QStringLiteral("File1"));
    m_tarvoBotao1 = new platform::TarvoBotao(this);
    m_tarvoBotao1->setObjectName(QStringLiteral("TarvoBotao1"));
    m_tarvoBotao1->setText(QStringLiteral("GERAR ARQUIVO SCRIPTCASE"));
    QFont fonte(QStringLiteral("Arial"), 12);
    fonte.setBold(true);
    m_tarvoBotao1->setFont(fonte);
    Grade()->addWidget(rotulo, 0, 0, 1, 2);
    Grade()->addWidget(m_dir1, 1, 0);
    Grade()->addWidget(procura, 1, 1);
    Grade()->addWidget(m_file1, 2, 0, 1, 2);
    Grade()->addWidget(m_tarvoBotao1, 3, 0, 1, 2);
    connect(procura, &QPushButton::clicked, this, &frmFrm00390::ClicaPasta);
    connect(m_tarvoBotao1, &platform::TarvoBotao::Click, this, &frmFrm00390::GeraArquivosTexto);
    TextosBotoes(25255, 0, 25257, 0);
    BotOk()->setText(QStringLiteral("Importar arquivo selecionado"));
    resize(420, 400); // 6045 twips high
    TerminaCarga();
    MostraPasta(QDir::homePath());
}

QString frmFrm00390::PastaExportacaoPadrao() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void frmFrm00390::MostraPasta(const QString& pasta) {
    // The box is also where the current folder is kept: Executa reads it back and converts the
    // separators again.
    m_dir1->setText(QDir::toNativeSeparators(pasta));
    m_file1->clear();
    const QDir dir(pasta);
    // QDir matches name filters without regard to case unless told otherwise, so "X.DBF" and
    // "x.dbf" are both listed.
    m_file1->addItems(dir.entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmFrm00390::ClicaPasta() {
    // A chooser that was set replaces the system dialog. An empty answer means the user gave up,
    // and folder and list stay as they are.
    const QString pasta =
        escolhePastaImportacao
            ? escolhePastaImportacao(m_dir1->text())
            : QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta dos arquivos da versão anterior"),
                                                m_dir1->text());
    if (!pasta.isEmpty()) MostraPasta(pasta);
}

void frmFrm00390::Executa() {
    const auto* item = m_file1->currentItem();
    if (!item) {
        MensagemCorrecao(QMessageBox::Critical, QStringLiteral("Selecione o arquivo a importar!"));
        return;
    }
    const QString nome = item->text();
    // The name is put in upper case for the lookup, so "usuario.dbf" is looked up as
    // "USUARIO.DBF"; the path below keeps the spelling on disk.
    if (!ArquivosImportaveis().contains(nome.toUpper())) {
        MensagemCorrecao(QMessageBox::Critical,
                         QStringLiteral("O arquivo %1 não é um dos arquivos da versão anterior.").arg(nome));
        return;
    }
    const QString arquivo = QDir(QDir::fromNativeSeparators(m_dir1->text())).filePath(nome);
    // The file is read and checked, and the user asked, before any unit of work opens.
    PreviaImportacao previa;
    try {
        previa = PreveImportacao(*core::gBD[0], arquivo);
    } catch (const engine::DbError& erro) {
        // 3265 is the number LeitorDbf gives for a field the file lacks; its description is shown
        // as it stands, while other errors go through ErroCorrecao.
        if (erro.numero() == 3265) {
            MensagemCorrecao(QMessageBox::Critical, erro.descricao());
        } else {
            ErroCorrecao(erro);
        }
        return;
    }
    // An empty file stops here, before the question, so a filled table is not replaced by nothing.
    if (previa.registros == 0) {
        MensagemCorrecao(QMessageBox::Warning, QStringLiteral("Tabela ") + nome + QStringLiteral(" vázia!") +
                                                   AvisoAlemDaConta(previa.alemDaConta, false));
        return;
    }
    if (!PerguntaCorrecao(
            PerguntaSubstituicao(previa.tabela, previa.existentes, previa.registros, previa.alemDaConta)))
        return;
    ResultadoImportacao r;
    // The import receives the same preview whose counts the user has just confirmed.
    const bool feito = Roda([&](const Progresso& progresso) {
        r = ImportaArquivoDBF(*core::gBD[0], core::gDBEngine().Workspaces(0), previa, progresso);
    }, nome);
    if (!feito) return;
    // A completed run can still report no records; that is told as an empty table, not as a
    // success.
    if (r.registros == 0) {
        MensagemCorrecao(QMessageBox::Warning, QStringLiteral("Tabela ") + nome + QStringLiteral(" vázia!"));
        return;
    }
    // The session's entity record shows the row just imported.
    if (r.tabela == QLatin1String("Usuario") && core::gTbUsuario) {
        try {
            // A failure to refresh the session is reported but does not undo the import, so the
            // closing message still follows.
            core::AtualizaEntidade();
        } catch (const engine::DbError& erro) {
            ErroCorrecao(erro);
        }
    }
    MensagemCorrecao(QMessageBox::Information,
                     QStringLiteral("Importação concluída!") + AvisoAlemDaConta(r.alemDaConta, true));
}

QString frmFrm00390::PerguntaSubstituicao(const QString& tabela, int existentes, int registros, qint64 alemDaConta) {
    // The notice brings its own leading space, so an empty one leaves "arquivo. Confirma?" with a
    // single space.
    return QStringLiteral("A tabela %1 tem %2 registros, que serão substituídos pelos %3 do arquivo.%4 Confirma?")
        .arg(tabela)
        .arg(existentes)
        .arg(registros)
        .arg(AvisoAlemDaConta(alemDaConta, false));
}

// The header's count of records is the rule, so records written past it (a program that appended
// without updating the count) are left out; the user learns how many, to fix the file if they count.
QString frmFrm00390::AvisoAlemDaConta(qint64 alemDaConta, bool importados) {
    if (alemDaConta <= 0) return {};
    // The count is written with Brazilian grouping, 12345 as "12.345". importados picks the tense:
    // false for the texts shown before an import, true for the one after it.
    return QStringLiteral(" O arquivo tem mais %1 registro(s) além dos que o seu cabeçalho conta, que %2 importados "
                          "(vale a conta do cabeçalho).")
        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(alemDaConta),
             importados ? QStringLiteral("não foram") : QStringLiteral("não serão"));
}

void frmFrm00390::keyPressEvent(QKeyEvent* evento) {
    // Enter in the folder box only ends its typing: an import starts from the button alone.
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // A line edit passes Enter on to its dialog, where it could press the default button;
    // accepting the event here ends it.
    if (enter && focusWidget() == m_dir1) {
        evento->accept();
        return;
    }
    DialogoCorrecao::keyPressEvent(evento);
}

QString frmFrm00390::PastaExportacaoPeloDialogo(const QString& inicio) {
    EscolhaPastaCriando escolha(this, QStringLiteral("Pasta dos arquivos texto"), inicio);
    // The accepted folder already exists, because the chooser's accept creates it when missing.
    // Giving up returns an empty string, which the caller takes as no export.
    return escolha.exec() == QDialog::Accepted ? escolha.selectedFiles().value(0) : QString();
}

void frmFrm00390::GeraArquivosTexto() {
    // Ignores a click while a run is under way or while the flag set below is still up, so two
    // exports cannot overlap.
    if (Rodando() || vgPriVez) return;
    // The proposed folder is created first, so the chooser opens in it and can take it as it is.
    const QString padrao = PastaExportacaoPadrao();
    // Failing to create the proposed folder only warns: the chooser still opens and another folder
    // can be taken.
    if (!QDir().mkpath(padrao))
        MensagemCorrecao(
            QMessageBox::Warning,
            QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(padrao)));
    const QString pasta =
        escolhePastaExportacao ? escolhePastaExportacao(padrao) : PastaExportacaoPeloDialogo(padrao);
    if (pasta.isEmpty()) return;
    vgPriVez = true;
    const bool feito = Roda([&](const Progresso& progresso) {
        // The admin:: prefix is needed: inside the class the bare name finds this parameterless
        // method, not the free function that does the export.
        admin::GeraArquivosTexto(*core::gBD[0], pasta, progresso);
    });
    // Cleared whether or not the run completed; left set, it would make the button ignore further
    // clicks.
    vgPriVez = false;
    if (feito) MensagemCorrecao(QMessageBox::NoIcon, QStringLiteral("Ok"));
}

} // namespace zov::admin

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

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

namespace zov::admin {

frmFrm00390::frmFrm00390(QWidget* parent) : DialogoCorrecao(QStringLiteral("frmFrm00390"), 390, 25250, parent) {
    auto* rotulo = new QLabel(QStringLiteral("Pasta dos arquivos da versão anterior"), this);
    m_dir1 = new QLineEdit(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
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
    escolhePastaImportacao = [this](const QString& inicio) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta dos arquivos da versão anterior"), inicio);
    };
    escolhePastaExportacao = [this](const QString& inicio) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta dos arquivos texto"), inicio);
    };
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
    m_dir1->setText(QDir::toNativeSeparators(pasta));
    m_file1->clear();
    const QDir dir(pasta);
    m_file1->addItems(dir.entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmFrm00390::ClicaPasta() {
    const QString pasta = escolhePastaImportacao(m_dir1->text());
    if (!pasta.isEmpty()) MostraPasta(pasta);
}

void frmFrm00390::Executa() {
    const auto* item = m_file1->currentItem();
    if (!item) {
        AvisosCorrecoes().mensagem(QMessageBox::Critical, QStringLiteral("Selecione o arquivo a importar!"));
        return;
    }
    const QString nome = item->text();
    if (!ArquivosImportaveis().contains(nome.toUpper())) {
        AvisosCorrecoes().mensagem(QMessageBox::Critical,
                                   QStringLiteral("O arquivo %1 não é um dos arquivos da versão anterior.").arg(nome));
        return;
    }
    const QString arquivo = QDir(QDir::fromNativeSeparators(m_dir1->text())).filePath(nome);
    ResultadoImportacao r;
    const bool feito = Roda([&](const Progresso& progresso) {
        r = ImportaArquivoDBF(*core::gBD[0], core::gDBEngine().Workspaces(0), arquivo, progresso);
    }, nome);
    if (!feito) return;
    if (r.registros == 0) {
        AvisosCorrecoes().mensagem(QMessageBox::Warning, QStringLiteral("Tabela ") + nome + QStringLiteral(" vázia!"));
        return;
    }
    // The session's entity record shows the row just imported.
    if (r.tabela == QLatin1String("Usuario") && core::gTbUsuario) {
        try {
            core::gTbUsuario->MoveFirst();
        } catch (const engine::DbError& erro) {
            AvisosCorrecoes().erro(erro);
        }
    }
    AvisosCorrecoes().mensagem(QMessageBox::Information, QStringLiteral("Importação concluída!"));
}

void frmFrm00390::GeraArquivosTexto() {
    if (Rodando() || vgPriVez) return;
    const QString pasta = escolhePastaExportacao(PastaExportacaoPadrao());
    if (pasta.isEmpty()) return;
    vgPriVez = true;
    const bool feito = Roda([&](const Progresso& progresso) {
        admin::GeraArquivosTexto(*core::gBD[0], pasta, progresso);
    });
    vgPriVez = false;
    if (feito) AvisosCorrecoes().mensagem(QMessageBox::NoIcon, QStringLiteral("Ok"));
}

} // namespace zov::admin

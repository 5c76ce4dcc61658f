#include "ftp_utility/frmMain.h"

#include "admin/backup/ConfereBackup.h"
#include "admin/backup/EspacoEmDisco.h"
#include "admin/backup/PastaTrabalho.h"
#include "core/base/Ini.h"
#include "ftp_utility/ArquivoDeBackup.h"
#include "ftp_utility/Costuras.h"
#include "ftp_utility/TextosFtp.h"
#include "platform/arquivo/ArquivoAoLado.h"
#include "platform/ui/IconeDoPrograma.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>

namespace zov::ftp {

namespace {

const QString kTituloErro = QStringLiteral("UTILITARIO FTP");
const QString kTituloAviso = QStringLiteral("FTP");
const QString kDesconectado = QStringLiteral("Desconectado.");

// The caption names the program before its state, so the window is told apart in the task bar.
QString Titulo(const QString& estado) {
    return QStringLiteral("Utilitário FTP - ") + estado;
}
constexpr int kLarguraTwips = 7900;
constexpr int kAlturaTwips = 5700;
constexpr int kPastaNaLista = Qt::UserRole; // true for a folder row
constexpr int kTamanhoNaLista = Qt::UserRole + 1; // a file's size on the server, bytes

int Pixels(int twips, int dpi) {
    return twips * qMax(1, dpi) / 1440;
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    return b;
}

QRadioButton* Opcao(QWidget* pai, const char* nome, const QString& texto) {
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QLatin1String(nome));
    return o;
}

// The window's dialogs: a message box with one OK button, the file to send, a Yes/No question.
void Avisa(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto) {
    if (costuras::Aviso) {
        costuras::Aviso(pai, icone, titulo, texto);
        return;
    }
    QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
    caixa.exec();
}

QString EscolheArquivo(QWidget* pai, const QString& pastaInicial) {
    if (costuras::ArquivoAEnviar) return costuras::ArquivoAEnviar(pai, pastaInicial);
    return QFileDialog::getOpenFileName(pai, QString(), pastaInicial);
}

bool Pergunta(QWidget* pai, const QString& titulo, const QString& texto) {
    if (costuras::Pergunta) return costuras::Pergunta(pai, titulo, texto);
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    caixa.setDefaultButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

} // namespace

frmMain::frmMain(ConfiguracaoFtp configuracao, QWidget* parent)
    : QWidget(parent), m_config(std::move(configuracao)) {
    setObjectName(QStringLiteral("frmMain"));
    Monta();
    txtServer->setText(m_config.servidor);
    txtUser->setText(m_config.usuario);
    txtPassword->setText(m_config.senha);
    m_ftp.DefineAutoridades(m_config.autoridades);
    m_ftp.SetModeActive();
    m_ftp.SetTransferBinary();
    setWindowTitle(Titulo(kDesconectado));
    setWindowIcon(platform::IconeDoPrograma());
    connect(&m_ftp, &platform::cFTP::FileTransferProgress, this, &frmMain::FileTransferProgress);
    setFixedSize(Pixels(kLarguraTwips, logicalDpiX()), Pixels(kAlturaTwips, logicalDpiY()));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void frmMain::Monta() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    // Connection: the buttons; the connection data stays under them, as the settings give it.
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* linhaConexao = new QHBoxLayout(Frame1);
    linhaConexao->setContentsMargins(6, 4, 6, 4);
    cmdConnect = Botao(Frame1, "cmdConnect", QStringLiteral("&Conectar ao Servidor"),
                       QStringLiteral("Click aqui para Conectar ao Servidor"));
    cmdConnect->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    cmdDisconnect = Botao(Frame1, "cmdDisconnect", QStringLiteral("&Desconectar do Servidor"),
                          QStringLiteral("Click aqui para Desconectar do Servidor"));
    cmdDisconnect->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    linhaConexao->addWidget(cmdConnect);
    linhaConexao->addWidget(cmdDisconnect);
    const auto caixa = [Frame1](const char* nome, const char* rotulo, const char* nomeRotulo) {
        auto* r = new QLabel(QString::fromUtf8(rotulo), Frame1);
        r->setObjectName(QLatin1String(nomeRotulo));
        r->hide();
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QLatin1String(nome));
        t->hide();
        return t;
    };
    txtServer = caixa("txtServer", "Servidor:", "Label1");
    txtUser = caixa("txtUser", "Usuário:", "Label2");
    txtPassword = caixa("txtPassword", "Senha:", "Label3");
    txtPassword->setEchoMode(QLineEdit::Password);
    raiz->addWidget(Frame1);

    // Operation, connection mode, transfer type.
    auto* linhaOpcoes = new QHBoxLayout;
    auto* Frame4 = new QGroupBox(QStringLiteral("Operação"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* l4 = new QVBoxLayout(Frame4);
    Option2 = Opcao(Frame4, "Option2", QStringLiteral("Enviar Backup"));
    Option3 = Opcao(Frame4, "Option3", QStringLiteral("Baixar Backup"));
    l4->addWidget(Option2);
    l4->addWidget(Option3);
    auto* Frame3 = new QGroupBox(QStringLiteral("Modos de Conexão"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* l3 = new QVBoxLayout(Frame3);
    optActive = Opcao(Frame3, "optActive", QStringLiteral("Conexão Ativa"));
    optPassive = Opcao(Frame3, "optPassive", QStringLiteral("Conexão Passiva"));
    optActive->setChecked(true);
    l3->addWidget(optActive);
    l3->addWidget(optPassive);
    auto* Frame2 = new QGroupBox(QStringLiteral("Transferência de Arquivos:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QVBoxLayout(Frame2);
    optBin = Opcao(Frame2, "optBin", QStringLiteral("Binária"));
    optAscii = Opcao(Frame2, "optAscii", QStringLiteral("ASCII"));
    optBin->setChecked(true);
    l2->addWidget(optBin);
    l2->addWidget(optAscii);
    linhaOpcoes->addWidget(Frame4);
    linhaOpcoes->addWidget(Frame3);
    linhaOpcoes->addWidget(Frame2);
    raiz->addLayout(linhaOpcoes);

    lv = new QTreeWidget(this);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Data"),
                         QStringLiteral("Atributos")});
    lv->setRootIsDecorated(false);
    // A long name keeps its end in sight: "….dll" and "….dll.parcial" must not look alike.
    lv->setTextElideMode(Qt::ElideMiddle);
    lv->setToolTip(QStringLiteral("Click no arquivo para seleciona-lo e depois no botão Baixar Arquivo"));
    lv->header()->resizeSection(0, 190);
    lv->header()->resizeSection(1, 90);
    lv->header()->resizeSection(2, 80);
    raiz->addWidget(lv, 1);

    auto* linhaProgresso = new QHBoxLayout;
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(false);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setMinimumWidth(40);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    linhaProgresso->addWidget(Label4, 1);
    linhaProgresso->addWidget(pb, 2);
    linhaProgresso->addWidget(Label5);
    raiz->addLayout(linhaProgresso);
    pb->hide();
    Label4->hide();
    Label5->hide();

    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setStyleSheet(QStringLiteral("color: blue"));
    // Its width is the window's: a long folder is shortened (AjustaDica) instead of widening it.
    Label7->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label7->setToolTip(QDir::toNativeSeparators(QDir::cleanPath(m_config.pastaLocal)));
    raiz->addWidget(Label7);

    // Two by two: the captions are too long for one row of the window's fixed width.
    auto* linhaBotoes = new QGridLayout;
    cmdDownload = Botao(this, "cmdDownload", QStringLiteral("&Baixar Arquivo Selecionado"),
                        QStringLiteral("Click aqui para baixar o arquivo selecionado na grade"));
    cmdUpload = Botao(this, "cmdUpload", QStringLiteral("&Escolher Arquivo para Enviar"),
                      QStringLiteral("Click aqui para enviar um backup"));
    cmdRefresh = Botao(this, "cmdRefresh", QStringLiteral("&Atualizar Janela"),
                       QStringLiteral("Click aqui para atualizar a tela"));
    cmdFinalizar = Botao(this, "cmdFinalizar", QStringLiteral("&Finalizar"), QStringLiteral("Click aqui para sair "));
    linhaBotoes->addWidget(cmdDownload, 0, 0);
    linhaBotoes->addWidget(cmdUpload, 0, 1);
    linhaBotoes->addWidget(cmdRefresh, 1, 0);
    linhaBotoes->addWidget(cmdFinalizar, 1, 1);
    raiz->addLayout(linhaBotoes);

    cmdConnect->setEnabled(false);
    cmdDisconnect->setEnabled(false);
    cmdDownload->setEnabled(false);
    cmdUpload->setEnabled(false);
    cmdRefresh->setEnabled(false);

    connect(Option2, &QRadioButton::clicked, this, [this] { EscolheOperacao(Option2); });
    connect(Option3, &QRadioButton::clicked, this, [this] { EscolheOperacao(Option3); });
    connect(optActive, &QRadioButton::toggled, this, [this](bool on) { if (on) m_ftp.SetModeActive(); });
    connect(optPassive, &QRadioButton::toggled, this, [this](bool on) { if (on) m_ftp.SetModePassive(); });
    connect(optBin, &QRadioButton::toggled, this, [this](bool on) { if (on) m_ftp.SetTransferBinary(); });
    connect(optAscii, &QRadioButton::toggled, this, [this](bool on) { if (on) m_ftp.SetTransferASCII(); });
    connect(cmdConnect, &QPushButton::clicked, this, &frmMain::Conecta);
    connect(cmdDisconnect, &QPushButton::clicked, this, &frmMain::Desconecta);
    connect(cmdDownload, &QPushButton::clicked, this, &frmMain::Baixa);
    connect(cmdUpload, &QPushButton::clicked, this, &frmMain::Envia);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmMain::RefreshListing);
    connect(cmdFinalizar, &QPushButton::clicked, this, &frmMain::Finaliza);
}

// --- Operation and connection ------------------------------------------------------------------

void frmMain::EscolheOperacao(QRadioButton* escolhida) {
    // One click decides; the other operation waits for a disconnection.
    (escolhida == Option2 ? Option3 : Option2)->setEnabled(false);
    cmdConnect->setEnabled(!m_ftp.Conectado());
    optPassive->setChecked(true);
}

void frmMain::Conecta() {
    ShowHourglass();
    if (!m_ftp.OpenConnection(txtServer->text(), txtUser->text(), txtPassword->text())) {
        ShowDefaultCursor();
        Erro(m_ftp.GetLastErrorMessage());
        return;
    }
    const bool naPasta = m_ftp.SetFTPDirectory(PastaBackup());
    if (!VerificaConexao()) return;
    setWindowTitle(Titulo(QStringLiteral("Conectado ao servidor ") + m_config.servidorWeb));
    RefreshListing();
    if (!m_ftp.Conectado()) return; // lost while listing, already told
    const QString preferencias = GravaPreferencias();
    cmdConnect->setEnabled(false);
    cmdDisconnect->setEnabled(true);
    cmdDownload->setEnabled(Option3->isChecked());
    cmdUpload->setEnabled(Option2->isChecked());
    cmdRefresh->setEnabled(true);
    ShowDefaultCursor();
    if (!preferencias.isEmpty()) Erro(preferencias);
    // A backup must not land in another folder unnoticed.
    if (!naPasta) Erro(m_ftp.GetLastErrorMessage());
}

bool frmMain::VerificaConexao() {
    if (m_ftp.Conectado() || !m_ftp.ConexaoPerdida()) return true;
    ShowDefaultCursor();
    Desconecta();
    Erro(m_ftp.GetLastErrorMessage() + QStringLiteral(" Escolha a operação e conecte-se de novo."));
    return false;
}

void frmMain::Desconecta() {
    m_ftp.CloseConnection(); // during a transfer: cancels it, closing when it returns
    lv->clear();
    setWindowTitle(Titulo(kDesconectado));
    cmdConnect->setEnabled(true);
    for (QPushButton* b : {cmdDisconnect, cmdDownload, cmdUpload, cmdRefresh})
        b->setEnabled(false);
    Option2->setEnabled(true);
    Option3->setEnabled(true);
}

QString frmMain::GravaPreferencias() {
    // The password is not written: it stays in the program folder's settings only. The two keys
    // go in one write of the program's one writer (an INI file, as the platform keeps settings).
    const QString& arquivo = m_config.arquivoPreferencias;
    if (arquivo.isEmpty()) return {};
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QString motivo;
    if (core::GravaChavesIni(QStringLiteral("Settings"),
                             {{QStringLiteral("Server"), txtServer->text()}, {QStringLiteral("User"), txtUser->text()}},
                             arquivo, &motivo))
        return {};
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(QDir::toNativeSeparators(arquivo), motivo);
}

// --- Listing -----------------------------------------------------------------------------------

bool frmMain::EnvioIncompleto(const QString& nome) {
    return nome.endsWith(platform::cFTP::SufixoParcial(), Qt::CaseInsensitive);
}

void frmMain::RefreshListing() {
    if (!m_ftp.Conectado()) return;
    ShowHourglass();
    m_ftp.GetDirectoryListing(QStringLiteral("*.*")); // an empty or unreadable folder lists nothing
    lv->clear();
    for (const platform::cDirItem& item : m_ftp.Directory()) {
        auto* linha = new QTreeWidgetItem(lv);
        linha->setText(0, item.Filename);
        linha->setData(0, kPastaNaLista, item.Directory);
        if (item.Directory) {
            linha->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
            linha->setText(1, QStringLiteral("< Directory >"));
        } else {
            linha->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            linha->setText(1, TextosFtp::Bytes(item.FileSize));
            linha->setData(0, kTamanhoNaLista, qlonglong(item.FileSize));
            linha->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            linha->setText(2, TextosFtp::Data(item.LastWriteTime));
            linha->setText(3, TextosFtp::Atributos(item));
            if (EnvioIncompleto(item.Filename)) {
                // An upload that did not finish: shown as such, and not offered for fetching.
                linha->setText(3, QStringLiteral("envio incompleto"));
                linha->setFlags(linha->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
                for (int coluna = 0; coluna < 4; ++coluna)
                    linha->setToolTip(coluna, QStringLiteral("Envio que não se completou: não é um backup e não pode ser baixado."));
            }
        }
    }
    ShowDefaultCursor();
    VerificaConexao();
}

// --- Transfers ---------------------------------------------------------------------------------

void frmMain::TipoParaTransferencia(bool backup) {
    // A zip archive sent or fetched as text has its line-end bytes changed: it no longer opens.
    if (backup) m_ftp.SetTransferBinary();
    else TipoEscolhido();
}

void frmMain::TipoEscolhido() {
    if (optAscii->isChecked()) m_ftp.SetTransferASCII();
    else m_ftp.SetTransferBinary();
}

void frmMain::Baixa() {
    QTreeWidgetItem* linha = lv->currentItem();
    if (!linha || !linha->isSelected() || linha->text(0) == QLatin1String("..") ||
        linha->data(0, kPastaNaLista).toBool())
        return;
    const QString nome = linha->text(0);
    if (!ArquivoDeBackup::NomeSimples(nome)) {
        Erro(QStringLiteral("O nome %1 não é o de um arquivo da pasta do servidor (tem \"/\", \"\\\" ou \"..\"): "
                            "o arquivo não foi baixado.").arg(nome));
        return;
    }
    if (EnvioIncompleto(nome)) {
        Erro(QStringLiteral("O arquivo %1 é um envio que não se completou, não um backup: não pode ser baixado.").arg(nome));
        return;
    }
    QDir().mkpath(m_config.pastaLocal);
    const QString local = QDir(m_config.pastaLocal).filePath(nome);
    {
        // What stands at the name is looked at before anything is asked or fetched, as the one
        // writer will look at it: a folder, a device or a pipe is never replaced by a backup, and
        // a folder where the file cannot be made says so now.
        platform::ArquivoAoLado sonda(local, platform::Dispositivo::Recusa);
        if (!sonda.Abre()) {
            Erro(sonda.Erro());
            return;
        }
    }
    const bool existia = QFileInfo::exists(local);
    if (existia &&
        !Pergunta(this, kTituloAviso,
                  QStringLiteral("O arquivo %1 já existe na pasta %2.\nSubstituí-lo pelo do servidor?")
                      .arg(nome, QDir::toNativeSeparators(QDir::cleanPath(m_config.pastaLocal)))))
        return;
    // A file the local disk cannot hold is not fetched to fill it.
    const quint64 tamanho = quint64(std::max<qlonglong>(0, linha->data(0, kTamanhoNaLista).toLongLong()));
    const QString semEspaco = admin::EspacoEmDisco::Confere(m_config.pastaLocal, tamanho);
    if (!semEspaco.isEmpty()) {
        Erro(semEspaco + (existia ? QStringLiteral("\nO arquivo que já estava neste computador foi mantido.") : QString()));
        return;
    }
    // Received into a hidden work folder beside the target (the ones of fetches killed half-way
    // are removed first) and moved over it only after every check.
    RemoveParciais(m_config.pastaLocal);
    admin::PastaTrabalho trabalho(m_config.pastaLocal, QStringLiteral("baixando"));
    if (!trabalho.isValid()) {
        Erro(QStringLiteral("Não foi possível gravar na pasta %1: %2.")
                 .arg(QDir::toNativeSeparators(QDir::cleanPath(m_config.pastaLocal)), trabalho.motivo()) +
             (existia ? QStringLiteral("\nO arquivo que já estava neste computador foi mantido.") : QString()));
        return;
    }
    const QString recebido = trabalho.filePath(QStringLiteral("recebido"));
    // Everything this window fetches is a backup, whatever its name: it travels in binary and
    // must read as a whole zip before it replaces anything.
    InicioTransferencia();
    ShowHourglass();
    TipoParaTransferencia(true);
    bool ok = m_ftp.FTPDownloadFile(recebido, nome);
    TipoEscolhido();
    QString falha = ok || m_ftp.FoiCancelada() ? QString() : m_ftp.GetLastErrorMessage();
    // A disk that filled during the transfer (another program took the room the check found) is
    // told as the check tells it, with the user's folder, not the work file. A write cut short sets
    // no errno: the disk, which the removed part no longer takes, tells whether it is full.
    if (!ok && m_ftp.FalhouLocal()) {
        const int erro = m_ftp.ErroLocal();
        if (erro == ENOSPC || erro == EDQUOT ||
            (erro == 0 && !admin::EspacoEmDisco::Confere(m_config.pastaLocal, tamanho).isEmpty()))
            falha = admin::EspacoEmDisco::Falta(m_config.pastaLocal, tamanho);
        else
            falha.replace(recebido, QDir::toNativeSeparators(local)); // the user's file, not the work file
    }
    if (ok) {
        const QString motivo = ArquivoDeBackup::Testa(recebido);
        if (!motivo.isEmpty()) {
            ok = false;
            falha = QStringLiteral("O arquivo recebido não é um backup válido: %1.").arg(motivo);
        }
    }
    if (ok) {
        // A whole zip is not yet a backup: it must hold what a restore would take.
        QString banco;
        // The entity is held to the name and the local copy as soon as its page is unpacked: another
        // entity's backup stops there, before its bulk is written.
        const std::optional<admin::EntidadeBackup> daCopia =
            existia ? ArquivoDeBackup::EntidadeDaCopia(local, m_config.nomeBanco, m_config.conexaoBanco, trabalho)
                    : std::nullopt;
        bool outroOrgao = false;
        QString motivo = admin::ConfereBackup::Extrai(
            recebido, m_config.nomeBanco, m_config.conexaoBanco, m_config.esquema, trabalho, {}, &banco,
            [&](const admin::EntidadeBackup& e) {
                const QString recusa = ArquivoDeBackup::RecusaEntidade(nome, e, daCopia);
                outroOrgao = !recusa.isEmpty();
                return recusa;
            });
        if (admin::EspacoEmDisco::EhFalta(motivo) || outroOrgao) {
            ok = false;
            falha = motivo;
        } else if (!motivo.isEmpty()) {
            ok = false;
            motivo[0] = motivo[0].toLower();
            falha = QStringLiteral("O arquivo recebido não é um backup válido: %1")
                        .arg(motivo.replace(recebido, nome)); // the work file is the fetched one
        } else {
            // A sound backup of another unit stored under this one's name would replace the good
            // copy that the restore then needs: it must be the unit its name and the local copy state.
            falha = ArquivoDeBackup::ConfereEntidade(nome, banco, m_config.conexaoBanco, daCopia);
            ok = falha.isEmpty();
        }
    }
    // The work folder is private to its owner; the backup gets the permissions the replaced file
    // had, or a new file's usual ones.
    if (ok)
        QFile::setPermissions(recebido, existia ? QFileInfo(local).permissions()
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (ok) {
        // Put in place by the program's one writer: beside the name (a link's file, in its own
        // folder), on the disk, renamed over it, and the folder on the disk after the rename; what
        // took the name meanwhile (a folder, a device, a pipe) is refused with its cause.
        platform::ArquivoAoLado destino(local, platform::Dispositivo::Recusa);
        if (!destino.Abre() || !destino.Adota(recebido) || !destino.Conclui()) {
            ok = false;
            falha = destino.Erro();
        }
    }
    ShowDefaultCursor();
    if (ok) {
        Avisa(this, QMessageBox::Information, kTituloAviso,
              QStringLiteral("Arquivo gravado na pasta ") + QDir::toNativeSeparators(local));
    } else if (!falha.isEmpty()) {
        if (existia) falha += QStringLiteral("\nO arquivo que já estava neste computador foi mantido.");
        if (!m_ftp.Conectado() && m_ftp.ConexaoPerdida()) falha += QStringLiteral("\nEscolha a operação e conecte-se de novo.");
        Erro(falha);
    }
    FimTransferencia();
}

void frmMain::RemoveParciais(const QString& pasta) {
    // A fetch killed half-way, when fetches were received into hidden "….parcial" files beside
    // the backups, left its file there; nothing receives into such files any more.
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral(".*.parcial")}, QDir::Files | QDir::Hidden))
        QFile::remove(QDir(pasta).filePath(nome));
}

void frmMain::Envia() {
    ShowHourglass();
    const QString arquivo = EscolheArquivo(this, QDir::homePath());
    const QString remoto = QFileInfo(arquivo).fileName().trimmed();
    if (!remoto.isEmpty()) {
        const qint64 tamanho = m_ftp.GetFTPFileSize(remoto);
        if (tamanho < -1) { // the server could not say: nothing is sent blind over a backup
            ShowDefaultCursor();
            if (VerificaConexao()) Erro(m_ftp.GetLastErrorMessage());
            return;
        }
        if (tamanho >= 0) {
            ShowDefaultCursor();
            if (!Pergunta(
                    this, kTituloAviso,
                    QStringLiteral("O arquivo %1 já existe no servidor.\nSubstituí-lo pelo deste computador?")
                        .arg(remoto)))
                return;
            ShowHourglass();
        }
    }
    InicioTransferencia();
    if (!remoto.isEmpty()) {
        TipoParaTransferencia(ArquivoDeBackup::EhBackup(remoto, arquivo));
        const bool ok = m_ftp.FTPUploadFile(arquivo, remoto);
        TipoEscolhido();
        if (ok) {
            Avisa(this, QMessageBox::Information, kTituloAviso, QStringLiteral("Envio de Backup completado"));
        } else if (!m_ftp.FoiCancelada()) {
            QString falha = m_ftp.GetLastErrorMessage();
            if (!m_ftp.Conectado() && m_ftp.ConexaoPerdida()) falha += QStringLiteral("\nEscolha a operação e conecte-se de novo.");
            Erro(falha);
        }
    }
    ShowDefaultCursor();
    FimTransferencia();
}

void frmMain::InicioTransferencia() {
    pb->setValue(0);
    Label4->clear();
    Label5->clear();
    pb->show();
    Label4->show();
    Label5->show();
    // The client holds one transfer at a time: nothing else may start one meanwhile.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdConnect, cmdDownload, cmdUpload, cmdRefresh, Option2,
                                                      Option3, optActive, optPassive, optBin, optAscii}) {
        w->setProperty("antesDaTransferencia", w->isEnabled());
        w->setEnabled(false);
    }
}

void frmMain::FimTransferencia() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdConnect, cmdDownload, cmdUpload, cmdRefresh, Option2,
                                                      Option3, optActive, optPassive, optBin, optAscii})
        w->setEnabled(w->property("antesDaTransferencia").toBool());
    if (!m_ftp.Conectado()) Desconecta(); // disconnected during the transfer
    pb->hide();
    Label4->hide();
    Label5->hide();
    RefreshListing();
    if (m_fechaAoTerminar) close();
}

void frmMain::FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes) {
    if (lTotalBytes > 0) {
        // The bar counts in KiB so that files beyond 2 GiB fit its int range.
        pb->setRange(0, static_cast<int>(lTotalBytes / 1024 + 1));
        if (lTotalBytes >= lCurrentBytes) {
            pb->setValue(static_cast<int>(lCurrentBytes / 1024));
            const QString prefixo = Option2->isChecked() ? QStringLiteral("Enviados: ") : QStringLiteral("Recebidos: ");
            Label4->setText(prefixo + TextosFtp::Bytes(lCurrentBytes) + QStringLiteral(" Bytes"));
            Label5->setText(QString::number(lCurrentBytes * 100 / lTotalBytes) + QLatin1Char('%'));
        }
    }
    QApplication::processEvents();
}

// --- End ---------------------------------------------------------------------------------------

void frmMain::Finaliza() {
    Label4->setText(QStringLiteral("Finalizando conexão..."));
    Label4->show();
    m_ftp.CloseConnection();
    close();
}

void frmMain::closeEvent(QCloseEvent* evento) {
    if (m_ftp.EmTransferencia()) {
        // The transfer is cancelled; the window closes when it has returned.
        m_fechaAoTerminar = true;
        m_ftp.Cancela();
        evento->ignore();
        return;
    }
    m_ftp.CloseConnection();
    evento->accept();
}

void frmMain::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && m_ftp.EmTransferencia()) {
        m_ftp.Cancela();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void frmMain::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    AjustaDica();
}

void frmMain::AjustaDica() {
    const QString inicio = QStringLiteral("Os backups baixados são salvos na pasta ");
    const QString pasta = QDir::toNativeSeparators(QDir::cleanPath(m_config.pastaLocal));
    const QFontMetrics medida(Label7->font());
    const int largura = qMax(0, Label7->contentsRect().width() - 2 * Label7->margin());
    const int resto = largura - medida.horizontalAdvance(inicio);
    Label7->setText(inicio + medida.elidedText(pasta, Qt::ElideMiddle, qMax(0, resto)));
}

void frmMain::ShowHourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmMain::ShowDefaultCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmMain::Erro(const QString& texto) {
    Avisa(this, QMessageBox::Critical, kTituloErro, texto);
}

} // namespace zov::ftp

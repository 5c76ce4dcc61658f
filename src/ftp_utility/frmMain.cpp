#include "ftp_utility/frmMain.h"

#include "ftp_utility/TextosFtp.h"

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
#include <QSettings>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zov::ftp {

namespace {

const QString kTituloErro = QStringLiteral("UTILITARIO FTP");
const QString kTituloAviso = QStringLiteral("FTP");
const QString kDesconectado = QStringLiteral("Desconectado.");
constexpr int kLarguraTwips = 7900;
constexpr int kAlturaTwips = 5700;
constexpr int kPastaNaLista = Qt::UserRole; // true for a folder row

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

} // namespace

DialogosFtp DialogosFtp::Padrao() {
    DialogosFtp d;
    d.avisa = [](QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto) {
        QMessageBox caixa(icone, titulo, texto, QMessageBox::Ok, pai);
        caixa.exec();
    };
    d.escolheArquivo = [](QWidget* pai, const QString& pastaInicial) {
        return QFileDialog::getOpenFileName(pai, QString(), pastaInicial);
    };
    return d;
}

frmMain::frmMain(ConfiguracaoFtp configuracao, DialogosFtp dialogos, QWidget* parent)
    : QWidget(parent), m_config(std::move(configuracao)), m_dialogos(std::move(dialogos)) {
    setObjectName(QStringLiteral("frmMain"));
    Monta();
    txtServer->setText(m_config.servidor);
    txtUser->setText(m_config.usuario);
    txtPassword->setText(m_config.senha);
    m_ftp.DefineAutoridades(m_config.autoridades);
    m_ftp.SetModeActive();
    m_ftp.SetTransferBinary();
    setWindowTitle(kDesconectado);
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

    Label7 = new QLabel(QStringLiteral("Os arquivos .EXE serão salvos na pasta %1")
                            .arg(QDir::toNativeSeparators(QDir::cleanPath(m_config.pastaLocal))),
                        this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setStyleSheet(QStringLiteral("color: blue"));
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
    setWindowTitle(QStringLiteral("Conectado ao servidor ") + m_config.servidorWeb);
    RefreshListing();
    GravaPreferencias();
    cmdConnect->setEnabled(false);
    cmdDisconnect->setEnabled(true);
    cmdDownload->setEnabled(Option3->isChecked());
    cmdUpload->setEnabled(Option2->isChecked());
    cmdRefresh->setEnabled(true);
    ShowDefaultCursor();
    // A backup must not land in another folder unnoticed.
    if (!naPasta) Erro(m_ftp.GetLastErrorMessage());
}

void frmMain::Desconecta() {
    m_ftp.CloseConnection(); // during a transfer: cancels it, closing when it returns
    lv->clear();
    setWindowTitle(kDesconectado);
    cmdConnect->setEnabled(true);
    for (QPushButton* b : {cmdDisconnect, cmdDownload, cmdUpload, cmdRefresh})
        b->setEnabled(false);
    Option2->setEnabled(true);
    Option3->setEnabled(true);
}

void frmMain::GravaPreferencias() {
    // The password is not written: it stays in the program folder's settings only.
    std::unique_ptr<QSettings> s =
        m_config.arquivoPreferencias.isEmpty()
            ? std::make_unique<QSettings>(QStringLiteral("Dorvex FTP Client"), QStringLiteral("Dorvex FTP Client"))
            : std::make_unique<QSettings>(m_config.arquivoPreferencias, QSettings::IniFormat);
    s->beginGroup(QStringLiteral("Settings"));
    s->setValue(QStringLiteral("Server"), txtServer->text());
    s->setValue(QStringLiteral("User"), txtUser->text());
    s->endGroup();
}

// --- Listing -----------------------------------------------------------------------------------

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
            linha->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            linha->setText(2, TextosFtp::Data(item.LastWriteTime));
            linha->setText(3, TextosFtp::Atributos(item));
        }
    }
    ShowDefaultCursor();
}

// --- Transfers ---------------------------------------------------------------------------------

void frmMain::Baixa() {
    QTreeWidgetItem* linha = lv->currentItem();
    if (!linha || !linha->isSelected() || linha->text(0) == QLatin1String("..") ||
        linha->data(0, kPastaNaLista).toBool())
        return;
    const QString nome = linha->text(0);
    QDir().mkpath(m_config.pastaLocal);
    const QString local = QDir(m_config.pastaLocal).filePath(nome);
    // The old file is replaced only once the new one has arrived whole.
    if (QFileInfo::exists(local))
        m_dialogos.avisa(this, QMessageBox::Information, kTituloAviso,
                         QStringLiteral("Arquivo já existe nesta pasta, apagando para gravar o novo!"));
    InicioTransferencia();
    ShowHourglass();
    const bool ok = m_ftp.FTPDownloadFile(local, nome);
    ShowDefaultCursor();
    if (ok)
        m_dialogos.avisa(this, QMessageBox::Information, kTituloAviso,
                         QStringLiteral("Arquivo gravado na pasta ") + QDir::toNativeSeparators(local));
    else if (!m_ftp.FoiCancelada())
        Erro(m_ftp.GetLastErrorMessage());
    FimTransferencia();
}

void frmMain::Envia() {
    ShowHourglass();
    const QString arquivo = m_dialogos.escolheArquivo(this, QDir::homePath());
    const QString remoto = QFileInfo(arquivo).fileName().trimmed();
    InicioTransferencia();
    if (!remoto.isEmpty()) {
        if (m_ftp.FTPUploadFile(arquivo, remoto))
            m_dialogos.avisa(this, QMessageBox::Information, kTituloAviso, QStringLiteral("Envio de Backup completado"));
        else if (!m_ftp.FoiCancelada())
            Erro(m_ftp.GetLastErrorMessage());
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

void frmMain::ShowHourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmMain::ShowDefaultCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmMain::Erro(const QString& texto) {
    m_dialogos.avisa(this, QMessageBox::Critical, kTituloErro, texto);
}

} // namespace zov::ftp

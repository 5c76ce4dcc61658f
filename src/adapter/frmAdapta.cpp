/*
 * Lets the user pick a database and a folder, then runs the adaptation through m_adapta and keeps
 * its result. gBancoSel indexes both the database names and the passwords, and Executa turns it
 * and the folder text into the run's configuration. The run is a direct call that returns when it
 * is over; m_executando is true meanwhile, which keeps "&Ok" off and changes what Cancela does.
 */
#include "adapter/frmAdapta.h"

#include "adapter/Costuras.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zov::adapter {

frmAdapta::frmAdapta(engine::Workspace& ws, Dados dados, QWidget* parent)
    : QDialog(parent), m_dados(std::move(dados)) {
    setObjectName(QStringLiteral("frmAdapta"));
    setWindowTitle(QStringLiteral("Utilitário adaptador de arquivos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    labTitulo = new QLabel(QStringLiteral("Carvelo").toUpper(), this);
    labTitulo->setObjectName(QStringLiteral("labTitulo"));
    labTitulo->setAlignment(Qt::AlignCenter);
    QFont negrito = labTitulo->font();
    negrito.setBold(true);
    // Half as large again as the dialog's font: 8 points become 12.
    negrito.setPointSizeF(negrito.pointSizeF() * 1.5);
    labTitulo->setFont(negrito);
    raiz->addWidget(labTitulo);

    for (int i = 0; i < m_dados.bancos.size(); ++i) {
        // The text before the first dot: "VEICULO.MDB" is offered as "VEICULO".
        const QString nome = m_dados.bancos[i].section(QLatin1Char('.'), 0, 0);
        auto* opcao = new QRadioButton(nome, this);
        opcao->setObjectName(QStringLiteral("opcDB(%1)").arg(i));
        // clicked comes from the user and not from setChecked, so checking the first option below
        // does not call Escolhe; gBancoSel already starts at 0 to match it.
        connect(opcao, &QRadioButton::clicked, this, [this, i] { Escolhe(i); });
        opcDB << opcao;
        raiz->addWidget(opcao);
    }
    if (!opcDB.isEmpty()) opcDB.first()->setChecked(true);

    auto* fraDEF = new QGroupBox(QStringLiteral("Arquivo MDB"), this);
    fraDEF->setObjectName(QStringLiteral("fraDEF"));
    auto* quadro = new QVBoxLayout(fraDEF);
    labDEF = new QLabel(QStringLiteral("Diretório do arquivo a adaptar"), fraDEF);
    labDEF->setObjectName(QStringLiteral("labDEF"));
    auto* linhaDir = new QHBoxLayout;
    txtDir = new QLineEdit(QDir::toNativeSeparators(m_dados.pastaPrograma), fraDEF);
    txtDir->setObjectName(QStringLiteral("txtDir"));
    labDEF->setBuddy(txtDir);
    botDir = new QPushButton(QStringLiteral("..."), fraDEF);
    botDir->setObjectName(QStringLiteral("botDir"));
    // With autoDefault off here and on botCancela, Enter is left to botOk.
    botDir->setAutoDefault(false);
    botDir->setFixedWidth(32);
    linhaDir->addWidget(txtDir);
    linhaDir->addWidget(botDir);
    quadro->addWidget(labDEF);
    quadro->addLayout(linhaDir);
    raiz->addWidget(fraDEF);

    labGauge = new QLabel(this);
    labGauge->setObjectName(QStringLiteral("labGauge"));
    labGauge->setAlignment(Qt::AlignCenter);
    labGauge->setFrameShape(QFrame::Panel);
    labGauge->setFrameShadow(QFrame::Sunken);
    labGauge->hide();
    raiz->addWidget(labGauge);

    auto* linhaBotoes = new QHBoxLayout;
    botOk = new QPushButton(QStringLiteral("&Ok"), this);
    botOk->setObjectName(QStringLiteral("botOk"));
    botOk->setEnabled(false);
    botCancela = new QPushButton(QStringLiteral("&Cancela  "), this);
    botCancela->setObjectName(QStringLiteral("botCancela"));
    botCancela->setAutoDefault(false);
    linhaBotoes->addStretch();
    linhaBotoes->addWidget(botOk);
    linhaBotoes->addWidget(botCancela);
    raiz->addLayout(linhaBotoes);

    // The order matters: m_adapta receives a reference to *m_perguntas, which in turn needs
    // labGauge. The header declares the two in the same order, so m_adapta is destroyed first.
    m_perguntas = std::make_unique<PerguntasJanela>(this, labGauge);
    m_adapta = std::make_unique<AdaptaBanco>(ws, *m_perguntas);
    connect(txtDir, &QLineEdit::textChanged, this, &frmAdapta::AtualizaOk);
    connect(botDir, &QPushButton::clicked, this, &frmAdapta::EscolhePasta);
    connect(botOk, &QPushButton::clicked, this, &frmAdapta::Executa);
    connect(botCancela, &QPushButton::clicked, this, &frmAdapta::Cancela);
    // The folder text was set before textChanged was connected, so the first state of "&Ok" has to
    // be worked out by hand.
    AtualizaOk();
    setFixedWidth(360);
}

void frmAdapta::Escolhe(int indice) {
    gBancoSel = indice;
    AtualizaOk();
}

// Only a blank folder or a current run turns "&Ok" off; whether the file exists is not tested
// here.
void frmAdapta::AtualizaOk() {
    botOk->setEnabled(!m_executando && !txtDir->text().trimmed().isEmpty());
}

namespace {
// On Windows, " C:\dados " with "VEICULO.MDB" gives "C:/dados/VEICULO.MDB".
QString CaminhoBanco(const QString& pasta, const QString& banco) {
    return QDir(QDir::fromNativeSeparators(pasta.trimmed())).filePath(banco);
}
} // namespace

void frmAdapta::EscolhePasta() {
    const QString pasta = costuras::PastaEscolhida ? costuras::PastaEscolhida(txtDir->text())
                                                   : QFileDialog::getExistingDirectory(this, labDEF->text(), txtDir->text());
    if (pasta.isEmpty()) return; // the folder box keeps what it had
    txtDir->setText(QDir::toNativeSeparators(pasta));
    // A folder chosen again, the same as before, is a new try: after a run that stopped (a missing
    // file put there since, say) "&Ok" is offered again.
    AtualizaOk();
    const QString banco = CaminhoBanco(pasta, m_dados.bancos.value(gBancoSel));
    // Only a warning: the folder stays in the box and "&Ok" stays enabled.
    if (!QFileInfo(banco).isFile()) {
        QApplication::beep();
        m_perguntas->Caixa(this, QMessageBox::Warning, QStringLiteral("ATENÇÃO!"),
                           QStringLiteral("Arquivo não existe no diretório informado!\r\n(%1)").arg(banco),
                           false);
    }
}

void frmAdapta::Executa() {
    // Set before the run, so that a change of folder or database during it cannot enable "&Ok"
    // through AtualizaOk and start a second run inside the first.
    m_executando = true;
    botOk->setEnabled(false);
    labGauge->setText(QStringLiteral("0%"));
    labGauge->show();
    ConfiguracaoAdapta config;
    config.pastaPrograma = m_dados.pastaPrograma;
    config.arquivoBanco = CaminhoBanco(txtDir->text(), m_dados.bancos.value(gBancoSel));
    // value() gives an empty string when the list has no entry at this index.
    config.senha = m_dados.senhas.value(gBancoSel);
    config.chavePermissoes = m_dados.chavePermissoes;
    m_resultado = m_adapta->Executa(config);
    labGauge->hide();
    m_executando = false;
    // "&Ok" waits for a change of the folder or of the database chosen.
}

// Outside a run it closes the window. During one it never closes it: it asks first, and passes
// either answer on to m_adapta.
void frmAdapta::Cancela() {
    if (!m_executando) {
        done(QDialog::Rejected);
        return;
    }
    if (!m_adapta->Copiando()) return; // only the copy of the tables can stop
    QApplication::beep();
    const bool sim = m_perguntas->Caixa(
        this, QMessageBox::Question, QStringLiteral("ATENÇÃO!"),
        QStringLiteral("A adaptação não terminou ainda! Deseja realmente cancelar?"), true);
    if (sim) m_adapta->Cancela();
    else m_adapta->Continua();
}

// QDialog brings both Esc and the close button here. The base reject is not called, so the window
// stays open during a run; Cancela closes it with done, which does not come back to this method.
void frmAdapta::reject() {
    Cancela();
}

} // namespace zov::adapter

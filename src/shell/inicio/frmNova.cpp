#include "shell/inicio/frmNova.h"

#include "core/base/Arquivos.h"
#include "core/base/Recursos.h"
#include "core/ui/FiguraRecurso.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/TarvoBotao.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/ListaUnidades.h"
#include "shell/inicio/PastaDados.h"
#include "shell/inicio/RespostaDialogo.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/PosicaoTela.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zov::shell {

namespace {

constexpr core::CorJanela kSistemaBarraTitulo = 0x80000002; // system colour of the active title bar

QPixmap Figura(int numero) {
    return core::FiguraRecurso(numero);
}

} // namespace

frmNova::frmNova(ListaUnidades& lista, QWidget* parent) : QDialog(parent), m_lista(lista) {
    setObjectName(QStringLiteral("frmNova"));
    const platform::CursorEspera cursor;
    vgPriVez = true;
    setWindowTitle(core::TextoRecurso(22490));
    // Dialog frame of the screen contract: the contract's defaults (kind 0, browsing) stand.
    vgFormID = 368;
    MontaControles();
    m_logo.Logotipo(QStringLiteral("VORTAN"));
    m_logo.CorIni(kSistemaBarraTitulo);
    m_logo.PicLogo(m_picLogotipo);
    vgTooltips = std::make_unique<core::cTooltips>();
    vgTooltips->Create();
    vgTooltips->AddTool(m_botOk, 0, core::TextoRecurso(22495));
    vgTooltips->AddTool(findChild<QWidget*>(QStringLiteral("botCancela")), 0, core::TextoRecurso(22496));
    vgTooltips->AddTool(m_txtCp[0], 0, core::TextoRecurso(22498));
    vgTooltips->AddTool(m_txtCp[1], 0, core::TextoRecurso(22500));
    // Centred on the screen until the station has a place of its own for it.
    CentralizaForm(*this);
    PosicionaTela(*this, {core::gArqIni, core::gEstacao});
    Executar(OperacaoTela::Limpa);
    vgPriVez = false;
}

frmNova::~frmNova() = default;

void frmNova::MontaControles() {
    m_picLogotipo = new QLabel(this);
    m_picLogotipo->setObjectName(QStringLiteral("picLogotipo"));
    m_picLogotipo->setFixedWidth(24);
    auto* grade = new QGridLayout;
    const QStringList rotulos{core::TextoRecurso(22497),
                              QStringLiteral("Pasta do banco de dados VEICULO.MDB")};
    for (int i = 0; i < 2; ++i) {
        auto* rotulo = new QLabel(rotulos[i], this);
        rotulo->setObjectName(QStringLiteral("Label(%1)").arg(i));
        m_txtCp[i] = new QLineEdit(this);
        m_txtCp[i]->setObjectName(QStringLiteral("txtCp(%1)").arg(i));
        grade->addWidget(rotulo, i * 2, 0, 1, 2);
        grade->addWidget(m_txtCp[i], i * 2 + 1, 0);
    }
    m_txtCp[0]->setMaxLength(70);
    m_txtCp[1]->setMaxLength(255);
    // Each box has its field controller, so that typing, Enter and the arrows behave as in every
    // field. Folder names are case-sensitive here: only the unit's name is kept in upper case.
    for (int i = 0; i < 2; ++i) {
        auto* campo = new FormataCampos(this);
        campo->CtPri(m_txtCp[i]);
        campo->DataType(kTexto);
        campo->Mask(i == 0 ? QStringLiteral("@!") : QString());
    }
    auto* procura = new platform::TarvoBotao(this);
    procura->setObjectName(QStringLiteral("TarvoBotao1"));
    procura->setText(QStringLiteral("..."));
    grade->addWidget(procura, 3, 1);
    m_botOk = new platform::TarvoBotao(this);
    m_botOk->setObjectName(QStringLiteral("botOk"));
    m_botOk->Picture(Figura(500));
    m_botOk->setText(QStringLiteral("OK"));
    auto* cancela = new platform::TarvoBotao(this);
    cancela->setObjectName(QStringLiteral("botCancela"));
    cancela->Picture(Figura(520));
    cancela->setText(QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_botOk);
    botoes->addWidget(cancela);
    grade->addLayout(botoes, 4, 0, 1, 2);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 8, 8);
    linha->addWidget(m_picLogotipo);
    linha->addLayout(grade);
    connect(procura, &platform::TarvoBotao::Click, this, &frmNova::ClicaProcura);
    connect(m_botOk, &platform::TarvoBotao::Click, this, &frmNova::ClicaOk);
    connect(cancela, &platform::TarvoBotao::Click, this, &QDialog::reject);
    resize(560, 188); // 2820 twips high
}

void frmNova::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    if (!isMinimized() && width() > 0 && height() > 0) m_logo.Draw();
}

QString frmNova::Executar(int vgOq) {
    if (vgOq != OperacaoTela::Valida) return {};
    QString resposta;
    if (m_txtCp[0]->text().trimmed().isEmpty()) {
        resposta = QStringLiteral("É necessário informar a Unidade Gestora");
        m_txtCp[0]->setFocus();
    } else if (m_txtCp[1]->text().trimmed().isEmpty()) {
        resposta = QStringLiteral("É necessário informar a Pasta do Banco de Dados!");
        m_txtCp[1]->setFocus();
    }
    QApplication::processEvents();
    return resposta;
}

// A folder chooser (not a file chooser): a new unit's folder is usually new and empty.
void frmNova::ClicaProcura() {
    const QString pasta = EscolhePasta(this, QStringLiteral("Localizar a pasta do banco de dados"),
                                       m_txtCp[1]->text(), core::gDirAplicacao);
    if (!pasta.isEmpty()) m_txtCp[1]->setText(pasta);
    m_txtCp[1]->setFocus();
}

void frmNova::ClicaOk() {
    if (vgPriVez) return;
    vgPriVez = true;
    const QString resposta = Executar(OperacaoTela::Valida);
    if (resposta.isEmpty())
        Grava();
    else
        MostraRespostaDialogo(resposta);
    vgPriVez = false;
}

void frmNova::Recusa(const QString& texto) {
    MostraMensagem(QMessageBox::Warning, core::gTituloMsg, texto);
}

void frmNova::Grava() {
    const QString nome = m_txtCp[0]->text().trimmed();
    // A relative folder is kept whole, so that a start from another working folder finds it.
    const QString pasta = QDir::current().absoluteFilePath(m_txtCp[1]->text().trimmed());
    if (const QString invalido = ValidaNomeUnidade(nome); !invalido.isEmpty()) {
        MostraMensagem(QMessageBox::Warning, core::gTituloMsg, invalido);
        m_txtCp[0]->setFocus();
        return;
    }
    try {
        if (m_lista.Existe(nome)) {
            // The folder typed stays: only the name must change.
            Recusa(QStringLiteral("Unidade Gestora já existe!"));
            m_txtCp[0]->clear();
            m_txtCp[0]->setFocus();
            return;
        }
        // The folder first: a unit is listed only once its folder exists.
        // One level: a folder typed under a missing one is refused, saying which is missing.
        if (const QString motivo = core::CriaPasta(pasta); !motivo.isEmpty()) {
            QApplication::beep();
            MostraMensagem(QMessageBox::Critical, core::gTituloMsg,
                           core::TextoRecurso(5010) + QDir::toNativeSeparators(pasta) + QStringLiteral(": ") + motivo + u'.');
            m_txtCp[1]->setFocus();
            return;
        }
        // A folder that is there but takes no file would be listed and fail at its first opening.
        if (const QString motivo = core::MotivoSemGravacao(pasta); !motivo.isEmpty()) {
            QApplication::beep();
            MostraMensagem(QMessageBox::Critical, core::gTituloMsg,
                           QStringLiteral("A pasta %1 não pode receber os bancos de dados da unidade: %2.")
                               .arg(QDir::toNativeSeparators(pasta), motivo));
            m_txtCp[1]->setFocus();
            return;
        }
        m_lista.Adiciona({nome, pasta}); // trimmed: the name also names the settings file
    } catch (const engine::DbError& erro) {
        MostraErroBanco(erro);
        return;
    }
    // The settings in use (gArqIni) stay those of the session: the new unit's file is only written.
    if (GravaIniUnidade(core::gDirAplicacao, core::gEstacao, nome, pasta).isEmpty())
        MostraMensagem(QMessageBox::Critical, core::gTituloMsg,
                       QStringLiteral("Não foi possível gravar o arquivo de configuração da unidade em ") +
                           core::gDirAplicacao);
    m_txtCp[0]->clear();
    m_txtCp[1]->clear();
    accept();
}

void frmNova::done(int resultado) {
    FechaTela(*this, ServicosFecho{{core::gArqIni, core::gEstacao}, nullptr, [] { return 0; }, {}});
    QDialog::done(resultado);
}

} // namespace zov::shell

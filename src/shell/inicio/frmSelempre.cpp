#include "shell/inicio/frmSelempre.h"

#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/ui/FiguraRecurso.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/cTooltips.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/LinhaDaLetra.h"
#include "platform/ui/TarvoBotao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/inicio/RespostaDialogo.h"
#include "shell/inicio/frmNova.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/tela/PosicaoTela.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QSize>
#include <QVBoxLayout>

namespace zov::shell {

namespace {

constexpr core::CorJanela kSistemaBarraTitulo = 0x80000002; // system colour of the active title bar
const QString kChaveUltima = QStringLiteral("Ultima unidade");
constexpr QSize kTamanho(598, 430); // 8970 × 6450 twips
constexpr int kLarguraNome = 4900 / 15; // twips to pixels at 96 dpi
constexpr int kLarguraPasta = 3250 / 15;

QPixmap Figura(int numero) {
    return core::FiguraRecurso(numero);
}

// The list of units could not be read: what happened, in the user's words, and the choice between
// trying again and leaving. A file kept busy by another station, or a wait for it given up, is told
// as such (nothing was typed here, and nothing written).
QString TextoListaNaoLida(const engine::DbError& erro, const QString& arquivo) {
    const bool ocupado =
        erro.numero() == engine::Erro::TravaTabela || erro.numero() == engine::Erro::OperacaoCancelada;
    const QString motivo = ocupado ? QStringLiteral("outra estação está gravando no arquivo '%1'.")
                                         .arg(QDir::toNativeSeparators(arquivo))
                                   : erro.descricao();
    return QStringLiteral("A lista de unidades gestoras não pôde ser lida agora: %1\n\n"
                          "Tentar de novo agora? Sim tenta de novo; Não encerra o programa.")
        .arg(motivo);
}

void AbreNovaPadrao(ListaUnidades& lista, QWidget* dono) {
    frmNova nova(lista, dono);
    nova.exec();
}

} // namespace

frmSelempre::frmSelempre(ListaUnidades lista, AbreNova abreNova, QWidget* parent)
    : QDialog(parent), m_unidades(std::move(lista)),
      m_abreNova(abreNova ? std::move(abreNova) : AbreNova(AbreNovaPadrao)) {
    setObjectName(QStringLiteral("frmSelempre"));
    platform::CursorEspera cursor;
    vgPriVez = true;
    setWindowTitle(core::TextoRecurso(22340));
    // Dialog frame of the screen contract: the contract's defaults (kind 0, browsing) stand.
    vgFormID = 367;
    MontaControles();
    // The side strip as the other start-up dialogs paint it.
    m_logo.Logotipo(QStringLiteral("VORTAN"));
    m_logo.CorIni(kSistemaBarraTitulo);
    m_logo.PicLogo(m_picLogotipo);
    vgTooltips = std::make_unique<core::cTooltips>();
    vgTooltips->Create();
    vgTooltips->AddTool(m_botOk, 0, core::TextoRecurso(22345));
    vgTooltips->AddTool(m_botCancela, 0, core::TextoRecurso(22346));
    vgTooltips->AddTool(m_botNova, 0, core::TextoRecurso(22347));
    // Centred on the screen until the station has a place of its own for it.
    resize(kTamanho);
    CentralizaForm(*this);
    PosicionaTela(*this, {core::gArqIni, core::gEstacao});
    Executar(OperacaoTela::Limpa);
    cursor.Desliga();
    if (PreencheLista()) Preseleciona(UltimaUnidade());
    vgPriVez = false;
    resize(kTamanho);
    DaEspacoAosNomes();
}

frmSelempre::~frmSelempre() = default;

void frmSelempre::MontaControles() {
    m_picLogotipo = new QLabel(this);
    m_picLogotipo->setObjectName(QStringLiteral("picLogotipo"));
    m_picLogotipo->setFixedWidth(24);
    auto* rotulo = new QLabel(this);
    rotulo->setObjectName(QStringLiteral("Label(0)"));
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("ListView1"));
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setHeaderLabels(
        {QStringLiteral("Nome da Unidade de Trabalho"), QStringLiteral("Pasta do Banco de Dados")});
    m_lista->header()->resizeSection(0, kLarguraNome);
    m_lista->header()->resizeSection(1, kLarguraPasta);
    m_lista->setTextElideMode(Qt::ElideMiddle);
    m_lista->setItemDelegate(new platform::LinhaDaLetra(m_lista));
    connect(m_lista, &QTreeWidget::itemDoubleClicked, this, &frmSelempre::Escolhe);
    auto botao = [this](const QString& nome, int figura, const QString& texto) {
        auto* b = new platform::TarvoBotao(this);
        b->setObjectName(nome);
        b->Picture(Figura(figura));
        b->setText(texto);
        return b;
    };
    m_botNova = botao(QStringLiteral("Botao(0)"), 13845, QStringLiteral("Nova"));
    m_botOk = botao(QStringLiteral("botOk"), 500, QStringLiteral("OK"));
    m_botCancela = botao(QStringLiteral("botCancela"), 520, QStringLiteral("Cancelar"));
    connect(m_botNova, &platform::TarvoBotao::Click, this, &frmSelempre::ClicaNova);
    connect(m_botOk, &platform::TarvoBotao::Click, this, &frmSelempre::ClicaOk);
    connect(m_botCancela, &platform::TarvoBotao::Click, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_botNova);
    botoes->addStretch();
    botoes->addWidget(m_botOk);
    botoes->addWidget(m_botCancela);
    auto* coluna = new QVBoxLayout;
    coluna->addWidget(rotulo);
    coluna->addWidget(m_lista);
    coluna->addLayout(botoes);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 8, 8);
    linha->addWidget(m_picLogotipo);
    linha->addLayout(coluna);
}

bool frmSelempre::PreencheLista() {
    for (;;) {
        try {
            const platform::CursorEspera cursor;
            const QList<Unidade> unidades = m_unidades.CriaSeAusente() ? m_unidades.Le() : QList<Unidade>();
            m_lista->clear();
            for (const Unidade& u : unidades) {
                auto* item = new QTreeWidgetItem(m_lista, {u.nome, u.diretorio});
                item->setToolTip(1, u.diretorio);
            }
            DaEspacoAosNomes();
            return true;
        } catch (const engine::DbError& erro) {
            if (!PerguntaSimNao(QMessageBox::Warning, core::gTituloMsg, TextoListaNaoLida(erro, m_unidades.Arquivo())))
                break;
            // Yes is the user's action: a file still held is waited for with the note again.
            EsperaArquivo::TentaDeNovo();
        }
    }
    // Leaving: the start ends as the list's Cancel ends it, never on an empty list taken for none.
    m_semLista = true;
    if (isVisible()) reject();
    return false;
}

int frmSelempre::exec() {
    return m_semLista ? int(QDialog::Rejected) : QDialog::exec();
}

// The names are read whole (two units differ at their ends, "... 2026" and "... 2027"): their
// column widens to the longest, and the window with it inside the screen. A deep folder gives up
// its middle in its own column, whole in its tool tip.
void frmSelempre::DaEspacoAosNomes() {
    m_lista->resizeColumnToContents(0);
    const int nomes = std::max(kLarguraNome, m_lista->columnWidth(0));
    m_lista->setColumnWidth(0, nomes);
    // Only the width changes: the window's place is its frame's (where the station's settings put
    // it and where they keep it), which a move of the inner rectangle would shift by the frame's
    // title and border at every start.
    resize(std::max(width(), kTamanho.width() + nomes - kLarguraNome), height());
    CabeNaAreaDisponivel(this);
}

void frmSelempre::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CabeNaAreaDisponivel(this);
}

QString frmSelempre::ArquivoUltima() {
    return core::gDirAplicacao + QStringLiteral("ZOV.INI");
}

QString frmSelempre::UltimaUnidade() {
    return core::LeIni(core::gEstacao + QStringLiteral("Geral"), kChaveUltima, ArquivoUltima());
}

void frmSelempre::Preseleciona(const QString& nome) {
    // No unit yet (the first start): making one is all there is to do, by Enter or Space.
    if (m_lista->topLevelItemCount() == 0) return m_botNova->setFocus();
    QTreeWidgetItem* escolhido = m_lista->topLevelItemCount() == 1 ? m_lista->topLevelItem(0) : nullptr;
    for (int i = 0; i < m_lista->topLevelItemCount() && !nome.isEmpty(); ++i) {
        if (m_lista->topLevelItem(i)->text(0).compare(nome, Qt::CaseInsensitive) == 0) escolhido = m_lista->topLevelItem(i);
    }
    if (!escolhido) return;
    m_lista->setCurrentItem(escolhido);
    m_lista->scrollToItem(escolhido);
    m_lista->setFocus(); // Enter opens it
}

void frmSelempre::keyPressEvent(QKeyEvent* evento) {
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_lista->hasFocus()) return Escolhe();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return; // only the list's Enter chooses
    QDialog::keyPressEvent(evento);
}

void frmSelempre::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    if (!isMinimized() && width() > 0 && height() > 0) m_logo.Draw();
}

void frmSelempre::ClicaOk() {
    if (vgPriVez) return;
    vgPriVez = true;
    const QString resposta = Executar(OperacaoTela::Valida);
    vgPriVez = false;
    if (!resposta.isEmpty()) return MostraRespostaDialogo(resposta);
    Escolhe();
}

void frmSelempre::Escolhe() {
    const QList<QTreeWidgetItem*> escolhidos = m_lista->selectedItems();
    if (escolhidos.isEmpty()) {
        MostraMensagem(QMessageBox::Warning, core::gTituloMsg,
                       QStringLiteral("Você deve selecionar uma UNIDADE GESTORA"));
        return;
    }
    core::gFirmaNome = escolhidos.first()->text(0);
    // The next start offers this unit first.
    core::GravaIni(core::gEstacao + QStringLiteral("Geral"), kChaveUltima, core::gFirmaNome, ArquivoUltima());
    accept();
}

void frmSelempre::ClicaNova() {
    if (vgPriVez) return;
    QStringList antes;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i)
        antes << m_lista->topLevelItem(i)->text(0);
    m_abreNova(m_unidades, this);
    if (!PreencheLista()) return;
    // A unit just created is the one the user means to open.
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QString nome = m_lista->topLevelItem(i)->text(0);
        if (!antes.contains(nome)) return Preseleciona(nome);
    }
}

void frmSelempre::done(int resultado) {
    FechaTela(*this, ServicosFecho{{core::gArqIni, core::gEstacao}, nullptr, [] { return 0; }, {}});
    QDialog::done(resultado);
}

} // namespace zov::shell

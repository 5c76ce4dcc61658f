#include "admin/gestao/frmFrm00371.h"

#include "admin/gestao/NovaUnidade.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"
#include "platform/ui/LinhaDaLetra.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/ListaUnidades.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zov::admin {

namespace {

constexpr int kCaracteresPasta = 40; // room for a data folder's path beside the names, in characters
constexpr int kMolduraLista = 48;    // pixels: the window's margins, the list's frame and its scroll bar

// The data windows of the main window close first (each asks about its unsaved work); false when
// one of them stays open.
bool FechaJanelas() {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QMdiArea* area : w->findChildren<QMdiArea*>()) {
            area->closeAllSubWindows();
            if (!area->subWindowList().isEmpty()) return false;
        }
    return true;
}

} // namespace

frmFrm00371::frmFrm00371(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmFrm00371"));
    setWindowTitle(QStringLiteral("Mudar Unidade Gestora"));
    vgFormID = 371;
    auto* rotulo = new QLabel(QStringLiteral("Selecione a Unidade Gestora"));
    rotulo->setObjectName(QStringLiteral("Label(0)"));
    m_lista = new QTreeWidget;
    m_lista->setObjectName(QStringLiteral("ListView1"));
    m_lista->setRootIsDecorated(false);
    m_lista->setItemDelegate(new platform::LinhaDaLetra(m_lista)); // "SAÚDE", "SÃO JOÃO" keep their accents
    m_lista->setHeaderLabels({QStringLiteral("Descrição da Unidade Gestora"), QStringLiteral("Pasta da Base de Dados")});
    m_lista->header()->resizeSection(0, 327); // 4900 twips at 96 dpi
    // Two units are told apart by their names, which are shown whole; a long data folder gives up
    // its middle, never its last folders, and is read whole in its tip.
    m_lista->setTextElideMode(Qt::ElideMiddle);
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("botOk"));
    ok->setToolTip(QStringLiteral("Muda para a unidade selecionada"));
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"));
    cancela->setObjectName(QStringLiteral("botCancela"));
    cancela->setToolTip(QStringLiteral("Fecha sem mudar de unidade"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    auto* l = new QVBoxLayout(this);
    l->addWidget(rotulo);
    l->addWidget(m_lista, 1);
    l->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, &frmFrm00371::Ok);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lista, &QTreeWidget::itemActivated, this, &frmFrm00371::Ok);
    try {
        engine::Workspace ws(core::gDBEngine());
        for (const shell::Unidade& u : shell::ListaUnidades(core::gDirAplicacao, ws).Le()) {
            auto* item = new QTreeWidgetItem(m_lista, {u.nome, u.diretorio});
            item->setToolTip(0, u.nome);
            item->setToolTip(1, u.diretorio);
            if (u.nome.trimmed().compare(core::gFirmaNome.trimmed(), Qt::CaseInsensitive) == 0) m_lista->setCurrentItem(item);
        }
    } catch (const engine::DbError& e) {
        // Said in the window itself: a message box here would stand before the window is shown.
        rotulo->setText(QStringLiteral("Não foi possível ler a lista de unidades: %1").arg(e.descricao()));
        ok->setEnabled(false);
    }
    resize(590, 196); // 8850 × 2940 twips
    AlargaParaOsNomes();
}

void frmFrm00371::AlargaParaOsNomes() {
    m_lista->resizeColumnToContents(0);
    QHeaderView* cabecalho = m_lista->header();
    cabecalho->resizeSection(0, std::max(cabecalho->sectionSize(0), 327));
    // The window takes the names' column and room for a path, within the screen's work area.
    const int pasta = m_lista->fontMetrics().averageCharWidth() * kCaracteresPasta;
    int largura = std::max(width(), cabecalho->sectionSize(0) + pasta + kMolduraLista);
    if (const QScreen* tela = screen()) largura = std::min(largura, tela->availableGeometry().width());
    resize(largura, height());
}

void frmFrm00371::Ok() {
    if (vgPriVez || !m_lista->currentItem()) return;
    vgPriVez = true;
    const QString nome = m_lista->currentItem()->text(0);
    QString falha;
    if (!FechaJanelas()) {
        vgPriVez = false;
        return;
    }
    try {
        MudaUnidadeGestora(nome);
    } catch (const ErroUnidade& e) {
        falha = e.mensagem();
    }
    vgPriVez = false;
    if (!falha.isEmpty()) {
        shell::MostraMensagem(QMessageBox::Critical, core::gTituloMsg, falha);
        return;
    }
    accept();
}

} // namespace zov::admin

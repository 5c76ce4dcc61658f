#include "adapter/frmAdapDif.h"

#include "adapter/frmAdapCps.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zov::adapter {

namespace {

constexpr int kColunaDestino = 0;
constexpr int kColunaOrigem = 1;
constexpr int kColunaBotao = 2;

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmAdapDif::frmAdapDif(const QString& mensagem, const QStringList& tabelasAnteriores, QWidget* parent)
    : QDialog(parent), m_modo(Modo::Tabela) {
    Monta(mensagem);
    setWindowTitle(QStringLiteral("TABELA a adaptar"));
    lstTabelas->addItems(tabelasAnteriores);
    picCp->hide();
    botOk->setEnabled(false);
    connect(lstTabelas, &QListWidget::itemClicked, this, [this] { botOk->setEnabled(true); });
    connect(lstTabelas, &QListWidget::currentRowChanged, this, [this](int r) { botOk->setEnabled(r >= 0); });
}

frmAdapDif::frmAdapDif(const QString& mensagem, const MapeamentoCampos& mapa, const QStringList& camposAnteriores,
                       QWidget* parent)
    : QDialog(parent), m_modo(Modo::Campos), m_mapa(mapa), m_camposAnteriores(camposAnteriores) {
    Monta(mensagem);
    setWindowTitle(QStringLiteral("CAMPOS a adaptar"));
    lstTabelas->hide();
    m_ocupado = true;
    picCp->setRowCount(static_cast<int>(m_mapa.size()));
    for (int i = 0; i < m_mapa.size(); ++i) {
        auto* destino = new QTableWidgetItem(QLatin1Char(' ') + m_mapa[i].destino);
        destino->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        picCp->setItem(i, kColunaDestino, destino);
        picCp->setItem(i, kColunaOrigem, new QTableWidgetItem(m_mapa[i].origem));
        auto* vazio = new QTableWidgetItem;
        vazio->setFlags(Qt::ItemIsEnabled);
        picCp->setItem(i, kColunaBotao, vazio);
    }
    picCp->setEnabled(!m_mapa.isEmpty());
    m_ocupado = false;
    // A row is chosen by a click; the keyboard moves the choice once there is one.
    connect(picCp, &QTableWidget::cellPressed, this, [this](int linha) { SelecionaLinha(linha); });
    connect(picCp, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (m_linhaSel >= 0) SelecionaLinha(linha);
    });
    connect(picCp, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_ocupado || item->column() != kColunaOrigem) return;
        m_mapa[item->row()].origem = item->text();
    });
}

void frmAdapDif::Monta(const QString& mensagem) {
    setObjectName(QStringLiteral("frmAdapDif"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no control box
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    labMsg = new QLabel(mensagem, this);
    labMsg->setObjectName(QStringLiteral("labMsg"));
    labMsg->setAlignment(Qt::AlignCenter);
    labMsg->setWordWrap(true);
    raiz->addWidget(labMsg);

    lstTabelas = new QListWidget(this);
    lstTabelas->setObjectName(QStringLiteral("lstTabelas"));
    raiz->addWidget(lstTabelas, 1);

    picCp = new QTableWidget(0, 3, this);
    picCp->setObjectName(QStringLiteral("picCp"));
    picCp->setHorizontalHeaderLabels({QStringLiteral("Tabela atual"), QStringLiteral("Tabela anterior"), QString()});
    QFont negrito = picCp->horizontalHeader()->font();
    negrito.setBold(true);
    picCp->horizontalHeader()->setFont(negrito);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaDestino, QHeaderView::Stretch);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaOrigem, QHeaderView::Stretch);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaBotao, QHeaderView::Fixed);
    picCp->setColumnWidth(kColunaBotao, 28);
    picCp->verticalHeader()->hide();
    picCp->setSelectionMode(QAbstractItemView::SingleSelection);
    picCp->setEditTriggers(QAbstractItemView::AllEditTriggers);
    raiz->addWidget(picCp, 1);

    auto* linha = new QHBoxLayout;
    botLimpa = Botao(this, "botLimpa", QStringLiteral("&Limpa"));
    botLimpa->setEnabled(false);
    botCancela = Botao(this, "botCancela", QStringLiteral("&Cancela  "));
    botIgnora = Botao(this, "botIgnora", QStringLiteral("&Ignora"));
    botOk = Botao(this, "botOk", QStringLiteral("&Prossegue"));
    for (QPushButton* b : {botLimpa, botCancela, botIgnora, botOk})
        linha->addWidget(b);
    raiz->addLayout(linha);
    connect(botLimpa, &QPushButton::clicked, this, &frmAdapDif::Limpa);
    connect(botCancela, &QPushButton::clicked, this, [this] { Fecha(RespostaMapa::Cancela); });
    connect(botIgnora, &QPushButton::clicked, this, [this] { Fecha(RespostaMapa::Ignora); });
    connect(botOk, &QPushButton::clicked, this, [this] { Fecha(RespostaMapa::Prossegue); });
    escolheCampo = [this](const QStringList& campos) {
        frmAdapCps dialogo(campos, this);
        dialogo.exec();
        return dialogo.Escolhido();
    };
    resize(460, 360);
}

void frmAdapDif::SelecionaLinha(int linha) {
    if (m_ocupado || linha < 0 || linha >= m_mapa.size()) return;
    if (m_linhaSel >= 0 && m_linhaSel != linha) picCp->removeCellWidget(m_linhaSel, kColunaBotao);
    m_linhaSel = linha;
    botLimpa->setEnabled(true);
    // The pick button travels with the selected row.
    botCp = Botao(picCp, "botCp", QStringLiteral(".."));
    connect(botCp, &QPushButton::clicked, this, &frmAdapDif::PegaCampo);
    picCp->setCellWidget(linha, kColunaBotao, botCp);
}

void frmAdapDif::Limpa() {
    if (m_linhaSel < 0) return;
    picCp->item(m_linhaSel, kColunaOrigem)->setText(QString());
}

void frmAdapDif::PegaCampo() {
    if (m_linhaSel < 0) return;
    const QString campo = escolheCampo(m_camposAnteriores);
    if (!campo.isEmpty()) picCp->item(m_linhaSel, kColunaOrigem)->setText(campo);
}

void frmAdapDif::Fecha(RespostaMapa resposta) {
    m_resposta = resposta;
    if (resposta == RespostaMapa::Prossegue && m_modo == Modo::Tabela && lstTabelas->currentItem())
        m_tabela = lstTabelas->currentItem()->text();
    if (resposta == RespostaMapa::Ignora) m_tabela.clear();
    done(resposta == RespostaMapa::Prossegue ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace zov::adapter

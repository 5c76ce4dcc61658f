/*
 * Builds one modal dialog in either of two modes: Monta creates the widgets of both, and each
 * constructor hides the set it does not need. In field mode row i of the grid stands for element i
 * of m_mapa. Typing, Limpa and PegaCampo only change the text of the source cell; the itemChanged
 * handler then copies it into m_mapa and calls MostraTipoOrigem to judge the row again. The four
 * bottom buttons are created by Monta, and three of them leave through Fecha, which stores the
 * answer before the dialog ends.
 */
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

// The background of a row whose value will not pass as it is.
const QColor kCorDiferente(255, 226, 150);

// The flags leave out Qt::ItemIsEditable, which keeps these cells read-only although the grid
// accepts every edit trigger. The grid owns the item once setItem receives it.
QTableWidgetItem* ItemFixo(const QString& texto) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// With autoDefault off the button never becomes the dialog's default one, so Enter typed in a cell
// or in the list does not answer the question.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmAdapDif::frmAdapDif(const QString& mensagem, const QStringList& tabelasAnteriores, QWidget* parent)
    : QDialog(parent), m_modo(Modo::Tabela) {
    // Monta comes first: the lines after it use widgets that are null until it has run.
    Monta(mensagem);
    setWindowTitle(QStringLiteral("TABELA a adaptar"));
    lstTabelas->addItems(tabelasAnteriores);
    picCp->hide();
    botOk->setEnabled(false);
    // A click on the row that is already current changes no row, so itemClicked covers what
    // currentRowChanged does not report.
    connect(lstTabelas, &QListWidget::itemClicked, this, [this] { botOk->setEnabled(true); });
    connect(lstTabelas, &QListWidget::currentRowChanged, this, [this](int r) { botOk->setEnabled(r >= 0); });
}

frmAdapDif::frmAdapDif(const QString& mensagem, const MapeamentoCampos& mapa, const CamposAnteriores& camposAnteriores,
                       QWidget* parent)
    : QDialog(parent), m_modo(Modo::Campos), m_mapa(mapa), m_camposAnteriores(camposAnteriores) {
    Monta(mensagem);
    setWindowTitle(QStringLiteral("CAMPOS a adaptar"));
    lstTabelas->hide();
    // The grid is filled before its signals are connected further down, so filling it writes
    // nothing back into m_mapa.
    m_ocupado = true;
    picCp->setRowCount(static_cast<int>(m_mapa.size()));
    for (int i = 0; i < m_mapa.size(); ++i) {
        // The leading space is for display only; m_mapa keeps the name without it.
        picCp->setItem(i, kColunaDestino, ItemFixo(QLatin1Char(' ') + m_mapa[i].destino));
        picCp->setItem(i, kColunaTipoDestino, ItemFixo(m_mapa[i].tipoDestino));
        // The only item of the row with the default flags, and so the only one that can be edited.
        picCp->setItem(i, kColunaOrigem, new QTableWidgetItem(m_mapa[i].origem));
        picCp->setItem(i, kColunaTipoOrigem, ItemFixo(QString()));
        auto* vazio = new QTableWidgetItem;
        vazio->setFlags(Qt::ItemIsEnabled);
        picCp->setItem(i, kColunaBotao, vazio);
        // Needs the row's other items in place, since it writes to them without testing for null.
        MostraTipoOrigem(i);
    }
    picCp->setEnabled(!m_mapa.isEmpty());
    m_ocupado = false;
    // A row is chosen by a click; the keyboard moves the choice once there is one.
    connect(picCp, &QTableWidget::cellPressed, this, [this](int linha) { SelecionaLinha(linha); });
    // The lambda takes only the first of the signal's arguments, the new row. It is -1 when no
    // cell is current, and SelecionaLinha refuses that.
    connect(picCp, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (m_linhaSel >= 0) SelecionaLinha(linha);
    });
    // The single place where an edit reaches m_mapa, whether it was typed or set by code. Changes
    // in the other columns are not part of the mapping.
    connect(picCp, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_ocupado || item->column() != kColunaOrigem) return;
        m_mapa[item->row()].origem = item->text();
        MostraTipoOrigem(item->row());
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

    picCp = new QTableWidget(0, 5, this);
    picCp->setObjectName(QStringLiteral("picCp"));
    picCp->setHorizontalHeaderLabels({QStringLiteral("Tabela atual"), QStringLiteral("Tipo atual"),
                                      QStringLiteral("Tabela anterior"), QStringLiteral("Tipo anterior"), QString()});
    QFont negrito = picCp->horizontalHeader()->font();
    negrito.setBold(true);
    picCp->horizontalHeader()->setFont(negrito);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaDestino, QHeaderView::Stretch);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaOrigem, QHeaderView::Stretch);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaTipoDestino, QHeaderView::ResizeToContents);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaTipoOrigem, QHeaderView::ResizeToContents);
    picCp->horizontalHeader()->setSectionResizeMode(kColunaBotao, QHeaderView::Fixed);
    picCp->setColumnWidth(kColunaBotao, 28);
    picCp->verticalHeader()->hide();
    picCp->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on any trigger, even a single click; the item flags decide which cells really
    // open an editor.
    picCp->setEditTriggers(QAbstractItemView::AllEditTriggers);
    raiz->addWidget(picCp, 1);

    auto* linha = new QHBoxLayout;
    botLimpa = Botao(this, "botLimpa", QStringLiteral("&Limpa"));
    // Stays off until SelecionaLinha has a row for it to clear.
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
    resize(620, 380);
}

// Works out the source's type and the warning from m_mapa, then paints the row. An empty warning
// clears an earlier mark, so the method can be called again after each edit.
void frmAdapDif::MostraTipoOrigem(int linha) {
    const LinhaMapa& mapa = m_mapa[linha];
    QString tipo;
    QString aviso;
    if (mapa.origem.isEmpty()) {
        aviso = QStringLiteral("Sem origem: o campo fica com o valor padrão.");
    } else {
        // A source that matches no old field is taken as constant text. The word is then compared
        // with the target type like any other type, so a constant is normally marked too.
        tipo = QStringLiteral("constante");
        // Case is ignored: the source "nome" finds the field "NOME". The loop does not stop at a
        // match, so the last of several would count.
        for (const CampoAnterior& campo : m_camposAnteriores)
            if (campo.nome.compare(mapa.origem, Qt::CaseInsensitive) == 0) tipo = campo.tipo;
        if (tipo != mapa.tipoDestino)
            aviso = QStringLiteral("Tipos diferentes: o valor será convertido; o que não passar exatamente vai "
                                   "para o arquivo de erros.");
    }
    // Setting the background of the source cell would otherwise emit itemChanged and enter this
    // method again. Only the widget's signals are blocked; its model still tells the view to
    // repaint.
    const bool bloqueio = picCp->blockSignals(true); // the marks are no edit of the mapping
    picCp->item(linha, kColunaTipoOrigem)->setText(tipo);
    for (int coluna : {kColunaDestino, kColunaTipoDestino, kColunaOrigem, kColunaTipoOrigem}) {
        QTableWidgetItem* item = picCp->item(linha, coluna);
        // Marcada reads the mark back from this brush: a default QBrush has the style NoBrush, one
        // made from a colour does not.
        item->setBackground(aviso.isEmpty() ? QBrush() : QBrush(kCorDiferente));
        item->setToolTip(aviso);
    }
    for (int coluna : {kColunaTipoDestino, kColunaTipoOrigem}) {
        QFont fonte = picCp->font();
        fonte.setBold(!aviso.isEmpty());
        picCp->item(linha, coluna)->setFont(fonte);
    }
    // Puts back the earlier state instead of false, so a caller that had already blocked the
    // signals keeps them blocked.
    picCp->blockSignals(bloqueio);
}

// Looks at the grid, not at m_mapa, so linha must be a row that the field constructor filled.
bool frmAdapDif::Marcada(int linha) const {
    return picCp->item(linha, kColunaTipoOrigem)->background().style() != Qt::NoBrush;
}

void frmAdapDif::SelecionaLinha(int linha) {
    if (m_ocupado || linha < 0 || linha >= m_mapa.size()) return;
    // The grid owns its cell widgets and deletes one that is removed or replaced. Choosing the
    // same row again therefore still leaves a single button, and botCp points to the newest.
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
    // Only the cell is emptied here; the itemChanged handler updates m_mapa and marks the row as
    // having no source.
    picCp->item(m_linhaSel, kColunaOrigem)->setText(QString());
}

void frmAdapDif::PegaCampo() {
    if (m_linhaSel < 0) return;
    QStringList nomes;
    for (const CampoAnterior& campo : m_camposAnteriores)
        nomes << campo.nome;
    QString campo;
    if (escolheCampo) {
        campo = escolheCampo(nomes);
    } else {
        frmAdapCps dialogo(nomes, this);
        dialogo.exec();
        // The result of exec is not looked at: an empty name is what says that nothing was picked,
        // and the row then keeps its source.
        campo = dialogo.Escolhido();
    }
    if (!campo.isEmpty()) picCp->item(m_linhaSel, kColunaOrigem)->setText(campo);
}

// Ends the dialog through done, since reject is overridden to do nothing. In field mode m_tabela
// stays empty.
void frmAdapDif::Fecha(RespostaMapa resposta) {
    m_resposta = resposta;
    if (resposta == RespostaMapa::Prossegue && m_modo == Modo::Tabela && lstTabelas->currentItem())
        m_tabela = lstTabelas->currentItem()->text();
    if (resposta == RespostaMapa::Ignora) m_tabela.clear();
    // Cancela and Ignora both give Rejected, so the caller must read Resposta() to tell them
    // apart.
    done(resposta == RespostaMapa::Prossegue ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace zov::adapter

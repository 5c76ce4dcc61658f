/*
 * Looks a vehicle up by its plate, lists its fill-ups newest first and sends the chosen one back
 * to the fill-up window. Enter in the plate box runs the search, which stores the vehicle code in
 * m_codigo; the fill-up and quantity queries, the print button and a report window already open
 * all work from that code. OK or activating a row hands the number in column 0 to PesquisaNumero
 * of frmFrm00322 and closes the window.
 */
#include "postings/combustivel/frmFrm00394.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/combustivel/frmFrm00322.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/janelas/AbridorRelatorios.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zov::lancamentos {

namespace {

// The plate-consult report, which takes the vehicle code in its box 5.
const QString kConsultaPlaca = QStringLiteral("frmRel00439");

// The message handler may be unset; the text is then dropped.
void Mensagem(const QString& texto) {
    if (shell::Avisos().mensagem) shell::Avisos().mensagem(texto);
}

} // namespace

// Qt::Window keeps this a separate window even when it has a parent.
frmFrm00394::frmFrm00394(frmFrm00322* abastecimento, QWidget* parent)
    : QWidget(parent, Qt::Window), m_abastecimento(abastecimento), m_placa(new QLineEdit(this)),
      m_descricao(new QLineEdit(this)), m_lista(new QTreeWidget(this)),
      m_imprime(new QPushButton(QStringLiteral("Imprimir"), this)) {
    setObjectName(QStringLiteral("frmFrm00394"));
    setWindowTitle(QStringLiteral("Consulta por Placa"));
    // Closing also deletes the object, so a pointer kept elsewhere must cope with that, as the
    // QPointer in frmFrm00322 does by turning null.
    setAttribute(Qt::WA_DeleteOnClose);
    m_placa->setObjectName(QStringLiteral("txtCp(0)"));
    m_placa->setMaxLength(9);
    m_descricao->setObjectName(QStringLiteral("txtCp(1)"));
    m_descricao->setReadOnly(true);
    m_lista->setObjectName(QStringLiteral("ListView1"));
    m_lista->setRootIsDecorated(false);
    // The order here must match the strings given to each row in ListaAbastecimentosPlaca, and the
    // number must stay in column 0, where PosicionaAbastecimento reads it.
    m_lista->setHeaderLabels({QStringLiteral("Nº Abastecimento"), QStringLiteral("Data Abastecimento"),
                              QStringLiteral("Controle/Bloco"), QStringLiteral("Km Rodados"), QStringLiteral("Qtd. Posta")});
    // Rounded to the nearest pixel: 1700 / 15 = 113.3 gives 113, and 1300 / 15 = 86.7 gives 87.
    const int larguras[] = {100, 113, 100, 87, 87}; // twips 1500, 1700, 1500, 1300, 1300 at 15 per pixel
    for (int i = 0; i < 5; ++i) m_lista->setColumnWidth(i, larguras[i]);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("botOk"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela->setObjectName(QStringLiteral("botCancela"));
    m_imprime->setObjectName(QStringLiteral("TarvoBotao1"));
    // The fill-ups of the vehicle found last, printed once the plate-consult report is in the program.
    m_imprime->setEnabled(shell::RelatorioDisponivel(kConsultaPlaca));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(new QLabel(QStringLiteral("Digite a Placa e tecle ENTER"), this));
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_placa);
    linha->addWidget(m_descricao, 1);
    coluna->addLayout(linha);
    coluna->addWidget(m_lista, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    botoes->addWidget(m_imprime);
    coluna->addLayout(botoes);
    resize(533, 500); // 8000 × 7510 twips
    m_placa->installEventFilter(this);
    m_lista->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &frmFrm00394::PosicionaAbastecimento);
    connect(cancela, &QPushButton::clicked, this, &QWidget::close);
    // m_codigo is read at the click, not when connecting, so the report gets the last vehicle
    // found; a plate that matches nothing leaves the code as it was. The opened window is kept for
    // EntregaVeiculo to update.
    connect(m_imprime, &QPushButton::clicked, this, [this] {
        m_impressao = shell::AbreRelatorioPreenchido(kConsultaPlaca, {.caixas = {{"txtCp(5)", m_codigo}}, .foco = {}});
    });
    connect(m_lista, &QTreeWidget::itemActivated, this, &frmFrm00394::PosicionaAbastecimento);
}

bool frmFrm00394::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Key_Return is the main key and Key_Enter the keypad's. Returning true stops the key
        // here, before the line edit handles it.
        if (objeto == m_placa && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            ListaAbastecimentosPlaca();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// A plain QWidget does not close on Escape as a QDialog does. The key gets here when the focused
// child leaves it unhandled.
void frmFrm00394::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// True means the vehicle was found, even with no fill-ups; false means an unknown plate or a
// database error, each reported through its own handler. The description is emptied first, so a
// failed search does not show the previous vehicle's.
bool frmFrm00394::ListaAbastecimentosPlaca() {
    m_descricao->clear();
    engine::Database& banco = *core::gBD[0];
    try {
        auto carro = banco.OpenRecordset(
            QStringLiteral("SELECT [Codigo_v], [Descricao_v] FROM [Veiculo] WHERE [Placa] = ?"), {m_placa->text().trimmed()});
        if (carro->Eof()) {
            Mensagem(QStringLiteral("Não foi encontrado nenhum veículo com esta placa!"));
            return false;
        }
        m_codigo = carro->Fields(0).Value().toString();
        m_descricao->setText(carro->Fields(1).Value().toString());
        // Done before the fill-ups are read, so an open report window gets the vehicle even when
        // it has none.
        EntregaVeiculo();
        auto postagens = banco.OpenRecordset(
            QStringLiteral("SELECT [Numero abastece], [Data abastece], [Autorizacao], [Kmrodados] FROM [Abastecimento] "
                           "WHERE [Veiculo] = ? ORDER BY [Data abastece] DESC, [Numero abastece] DESC"),
            {m_codigo});
        if (postagens->Eof()) return true;
        const QHash<QString, QString> quantidades = QuantidadesDoVeiculo(banco);
        m_lista->clear();
        for (; !postagens->Eof(); postagens->MoveNext()) {
            const QString numero = postagens->Fields(0).Value().toString();
            // A fill-up without items is missing from the hash and gets an empty cell.
            const QString quantidade = quantidades.value(numero);
            // Passing the tree as parent appends the row and gives the tree ownership. Kilometres
            // are shown without decimals: 350.7 becomes 351.
            auto* linha = new QTreeWidgetItem(
                m_lista, {numero, postagens->Fields(1).Value().toDate().toString(QStringLiteral("dd/MM/yyyy")),
                          postagens->Fields(2).Value().toString(), QString::number(postagens->Fields(3).Value().toDouble(), 'f', 0),
                          quantidade});
            linha->setTextAlignment(3, Qt::AlignRight);
            linha->setTextAlignment(4, Qt::AlignRight);
        }
        return true;
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return false;
    }
}

// The quantity shown for each fill-up of the vehicle: its item of the lowest fuel code (a fill-up
// with a lubricant shows its fuel's), read in one statement over the vehicle's items in the order
// of their index (vehicle, fuel), where a statement per fill-up walked them all again each time.
QHash<QString, QString> frmFrm00394::QuantidadesDoVeiculo(engine::Database& banco) const {
    QHash<QString, QString> quantidades;
    auto itens = banco.OpenRecordset(
        QStringLiteral("SELECT [Numero abastece], [Qtd_posta] FROM [Item abastece] WHERE [Veiculo] = ? ORDER BY [Codigo_c]"),
        {m_codigo});
    // Brazilian format with three decimals: 1234.5 is shown as 1.234,500.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (; !itens->Eof(); itens->MoveNext()) {
        const QString numero = itens->Fields(0).Value().toString();
        // Rows come in fuel code order, so the first one seen for a number wins: with code 1 at 40
        // and code 5 at 2, the fill-up shows 40,000.
        if (!quantidades.contains(numero))
            quantidades.insert(numero, brasil.toString(itens->Fields(1).Value().toDouble(), 'f', 3));
    }
    return quantidades;
}

// A print window opened before this search prints the vehicle just found, not the one it was
// opened with (or none), without the print button being pressed again.
void frmFrm00394::EntregaVeiculo() {
    if (!m_impressao)
        return;
    // The box is found by the same object name used to fill it when the report was opened; if
    // there is none, nothing changes.
    if (auto* caixa = m_impressao->findChild<QLineEdit*>(QStringLiteral("txtCp(5)")))
        caixa->setText(m_codigo);
}

void frmFrm00394::PosicionaAbastecimento() {
    const QList<QTreeWidgetItem*> escolhidos = m_lista->selectedItems();
    const QString numero = escolhidos.isEmpty() ? QString() : escolhidos.first()->text(0);
    // With no row selected the message is shown and no search is made.
    if (numero.isEmpty() || !m_abastecimento) Mensagem(QStringLiteral("Abastecimento não encontrado!"));
    else m_abastecimento->PesquisaNumero(numero);
    // Closes whether or not the search found the posting, and stays last because closing schedules
    // this object's deletion.
    close();
}

} // namespace zov::lancamentos

/*
 * Shows the structure of one open database at a time: picking a database rebuilds the table list,
 * and selecting a table refills the record count, the field lines and the index lines. Control
 * runs from the combo box to ListaTabelas, whose row selection triggers EncheListas, which formats
 * each line through LinhaCampo or LinhaIndice. The database number in vgDbAtual and the joined
 * names in vgNTabelas are the state these steps share, so both must be set before a row is
 * selected. Readers of the structure call EncheListas for a table and then take the finished lines
 * from Campos and Indices.
 */
#include "output/infobd/frmInfoDB.h"

#include "core/base/SqlTexto.h"
#include "core/base/Textos.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/CursorEspera.h"
#include "shell/ferramentas/FechoFerramenta.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace zov::output {

namespace {

QString Recurso(int numero, const char* padrao) {
    return core::TextoRecursoOu(numero, QString::fromUtf8(padrao));
}

// The 8-character name of an engine field type (1 Boolean ... 12 Memo).
QString NomeTipo(int tipo) {
    // Each name fills exactly 8 characters, so type n starts at 8 * n - 8: type 3 reads from
    // position 16 and gives "Inteiro ". A replacement text must keep this padding, or every later
    // name shifts.
    const QString nomes = Recurso(
        3110,
        "Lógico  Byte    Inteiro Longo   Moeda   Simples Duplo   Data    Binário Texto   OLE     Memo    ");
    // Type 12 needs 96 characters, the full length of the default text; type 13 would need 104 and
    // yields 8 blanks, which keeps the size column in place.
    if (tipo < 1 || 8 * tipo > nomes.size()) return QString(8, u' ');
    return nomes.mid(8 * tipo - 8, 8);
}

} // namespace

frmInfoDB::frmInfoDB(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmInfoDB"));
    // The object lives until the constructor returns, so it also covers the first reading of
    // tables and the record count below.
    const platform::CursorEspera cursor;
    vgSituacao = shell::SituacaoTela::Navegando;
    vgCaracteristica = shell::CaracteristicaTela::Outra;
    vgTipo = shell::TipoTela::InformacaoBanco;
    vgFormID = shell::NumeroTela::frmInfoDB;
    auto* grade = new QGridLayout(this);
    QFont fixa(QStringLiteral("Courier New"), 9);
    // The list lines are aligned with blanks, so if the named font is not installed its substitute
    // must be fixed pitch too.
    fixa.setStyleHint(QFont::Monospace);
    fixa.setFixedPitch(true);
    // The pointer is taken by reference because the lambda creates the list and stores it in the
    // member passed in.
    auto lista = [&](QListWidget*& l, const char* nome, int dica) {
        l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(fixa);
        l->setToolTip(core::TextoRecurso(dica));
    };
    lista(m_lstTabelas, "lstTabelas", 3090);
    lista(m_lstCampos, "lstCampos", 3060);
    lista(m_lstIndices, "lstIndices", 3080);
    m_cboDB = new QComboBox(this);
    m_cboDB->setObjectName(QStringLiteral("cboDB"));
    m_labNReg = new QLabel(this);
    m_labNReg->setObjectName(QStringLiteral("labNReg"));
    m_labNReg->setVisible(false);
    const char* rotulos[] = {"Tabelas:", "Campos:", "Índices:", "Banco de dados:"};
    const int numeros[] = {3000, 3010, 3030, 3020};
    QLabel* labInfo[4];
    for (int i = 0; i < 4; ++i) {
        labInfo[i] = new QLabel(Recurso(numeros[i], rotulos[i]), this);
        labInfo[i]->setObjectName(QStringLiteral("labInfo(%1)").arg(i));
    }
    labInfo[0]->setBuddy(m_lstTabelas);
    labInfo[1]->setBuddy(m_lstCampos);
    labInfo[2]->setBuddy(m_lstIndices);
    labInfo[3]->setBuddy(m_cboDB);
    grade->addWidget(labInfo[3], 0, 0);
    grade->addWidget(m_cboDB, 1, 0);
    grade->addWidget(labInfo[0], 2, 0);
    grade->addWidget(m_lstTabelas, 3, 0, 3, 1);
    grade->addWidget(labInfo[1], 0, 1);
    grade->addWidget(m_labNReg, 0, 2);
    grade->addWidget(m_lstCampos, 1, 1, 3, 2);
    grade->addWidget(labInfo[2], 4, 1);
    grade->addWidget(m_lstIndices, 5, 1, 1, 2);
    grade->setColumnStretch(1, 1);
    // The fixed-pitch lines whole: 38 characters a field line, about 75 an index line.
    const int letra = QFontMetrics(fixa).horizontalAdvance(u'n');
    m_lstCampos->setMinimumWidth(42 * letra);
    m_lstIndices->setMinimumWidth(42 * letra);
    m_lstTabelas->setMinimumWidth(22 * letra);
    // Empty slots are skipped, so a combo row can differ from its database number; the number
    // travels as item data. With slots 0 and 2 filled, row 1 carries 2. The text is the file name
    // up to its first dot, in capitals.
    for (int i = 0; i < core::kNumBancos; ++i)
        if (!core::gBancos[size_t(i)].isEmpty())
            m_cboDB->addItem(core::gBancos[size_t(i)].section(u'.', 0, 0).toUpper(), i);
    // Connected after the combo is filled, because adding the first item already changes the
    // current index and would list the tables too early.
    connect(m_cboDB, &QComboBox::currentIndexChanged, this, [this] {
        vgDbAtual = m_cboDB->currentData().toInt();
        ListaTabelas();
    });
    // The row serves as an index into Tabelas(), which holds the names in the same order as the
    // list. The range check also drops row -1, sent when nothing is current.
    connect(m_lstTabelas, &QListWidget::currentRowChanged, this, [this](int linha) {
        const QStringList nomes = Tabelas();
        if (linha >= 0 && linha < nomes.size()) EncheListas(nomes[linha]);
    });
    shell::LeConfiguracaoTela(*this, shell::LocalFerramentas());
    // The first fill is done by hand, since the combo chose its first item before the connection
    // existed. Without any database the lists stay empty and vgDbAtual is left alone.
    if (m_cboDB->count() > 0) {
        vgDbAtual = m_cboDB->itemData(0).toInt();
        ListaTabelas();
    }
    resize(760, 480);
}

void frmInfoDB::ListaTabelas() {
    // Signals stay blocked until vgNTabelas matches the new list; otherwise a row change during
    // the rebuild would look up a name in the previous database's list.
    m_lstTabelas->blockSignals(true);
    m_lstTabelas->clear();
    QStringList nomes;
    if (engine::Database* banco = core::gBD[size_t(vgDbAtual)].get()) {
        for (const engine::TableDef& t : banco->TableDefs()) {
            // System tables and names containing "~" enter neither the list nor vgNTabelas, which
            // keeps rows and names in step.
            if ((t.Attributes & engine::dbSystemObject) || t.Name.contains(u'~')) continue;
            nomes << t.Name;
            m_lstTabelas->addItem(t.Name);
        }
    }
    vgNTabelas = nomes.join(u'|');
    m_lstTabelas->blockSignals(false);
    // Selecting the first row after unblocking fires the row handler, and that is what fills the
    // fields and indexes of the new database.
    if (!nomes.isEmpty()) m_lstTabelas->setCurrentRow(0);
    setWindowTitle(Recurso(3150, "Informações sobre o banco de dados ") + m_cboDB->currentText());
}

// Builds a 38-character line: caption in 25, a blank, type name in 8, size in 4. The size is blank
// for a field without a positive size, unless it is numeric.
QString frmInfoDB::LinhaCampo(const QString& campo, int tipo, int tamanho) {
    QString medida;
    if (tamanho <= 0 && (tipo == engine::dbMemo || tipo == engine::dbLongBinary)) {
        medida = QString(4, u' ');
    } else if (tipo >= engine::dbByte && tipo <= engine::dbDouble) {
        // Numbers: as many digits as the field's mask holds.
        const QString mascara = core::DicionarioCampo(campo, core::kItemMascara);
        // Separators are not digits: a mask "###.##0,00" has 10 characters, less one point and one
        // comma, so the size shown is 8.
        medida = core::AlinhaDireita(int(mascara.size() - mascara.count(u'.') - mascara.count(u',')), 4,
                                     QStringLiteral(" "));
    } else {
        medida = tamanho <= 0 ? QString(4, u' ') : core::AlinhaDireita(tamanho, 4, QStringLiteral(" "));
    }
    return core::AlinhaEsquerda(core::DicionarioCampo(campo, core::kItemLegenda), 25, QStringLiteral(" ")) +
           u' ' + NomeTipo(tipo) + medida;
}

// Turns the signed field list into captions: "+CODIGO;-DATA" with captions "Código" and "Data"
// becomes "+Código; -Data". A field without a sign counts as ascending.
QString frmInfoDB::LinhaIndice(const QString& nome, const QString& camposComSinal, bool primario, bool unico,
                               const QString& arquivoBanco) {
    QStringList partes;
    for (const QString& campo : camposComSinal.split(u';', Qt::SkipEmptyParts)) {
        const QChar sinal = campo.startsWith(u'-') ? u'-' : u'+';
        // The signs must go before the dictionary lookup, which is made by the bare field name.
        QString nomeCampo = campo;
        nomeCampo.remove(u'+').remove(u'-');
        partes << sinal + core::DicionarioCampo(nomeCampo, core::kItemLegenda);
    }
    return core::AlinhaEsquerda(core::CorrigeNomeIndice(nome, arquivoBanco), 18, QStringLiteral(" ")) + u' ' +
           core::AlinhaEsquerda(partes.join(QStringLiteral("; ")), 34, QStringLiteral(" ")) + u' ' +
           (primario ? Recurso(3120, "Primário") : Recurso(3130, "Secundário")) +
           (unico ? Recurso(3140, " Único") : QString());
}

// The name must match a table of the current database exactly, as Tabelas() returns it. The
// selected row is not moved, so a direct call can show a table other than the selected one.
void frmInfoDB::EncheListas(const QString& tabela) {
    m_lstCampos->clear();
    m_lstIndices->clear();
    engine::Database* banco = core::gBD[size_t(vgDbAtual)].get();
    if (!banco) return;
    qint64 registros = 0;
    try {
        auto rs =
            banco->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + core::ColchetaNome(tabela, true),
                                 engine::dbOpenSnapshot, engine::dbReadOnly);
        if (!rs->Eof()) registros = rs->Fields(0).Value().toLongLong();
        rs->Close();
    } catch (const engine::DbError& e) {
        qWarning("Contagem de %s: %s", qPrintable(tabela), e.what());
    }
    m_labNReg->setVisible(true);
    m_labNReg->setText(Recurso(3050, "Registros: ") + QString::number(registros));
    const QString arquivo = core::gBancos[size_t(vgDbAtual)];
    for (const engine::TableDef& t : banco->TableDefs()) {
        if (t.Name != tabela) continue;
        for (const engine::Field& f : t.Fields)
            if (!f.Name.contains(u'~')) m_lstCampos->addItem(LinhaCampo(f.Name, f.Type, f.Size));
        // Indexes flagged Foreign are left out, as are names containing "~".
        for (const engine::Index& i : t.Indexes)
            if (!i.Foreign && !i.Name.contains(u'~'))
                m_lstIndices->addItem(LinhaIndice(i.Name, i.camposComSinal(), i.Primary, i.Unique, arquivo));
    }
}

QString frmInfoDB::NomeBanco() const {
    return m_cboDB->currentText();
}
QStringList frmInfoDB::Tabelas() const {
    // Splitting an empty string would give a list with one empty name, so a database without
    // tables is answered separately.
    return vgNTabelas.isEmpty() ? QStringList() : vgNTabelas.split(u'|');
}
int frmInfoDB::TabelaEscolhida() const {
    return m_lstTabelas->currentRow();
}

QStringList frmInfoDB::Indices() const {
    QStringList linhas;
    for (int i = 0; i < m_lstIndices->count(); ++i)
        linhas << m_lstIndices->item(i)->text();
    return linhas;
}

QStringList frmInfoDB::Campos() const {
    QStringList linhas;
    for (int i = 0; i < m_lstCampos->count(); ++i)
        linhas << m_lstCampos->item(i)->text();
    return linhas;
}

void frmInfoDB::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void frmInfoDB::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // A window can be shown many times; the flag lets the activation hook be installed once.
    if (m_segueAtivacao) return;
    m_segueAtivacao = true;
    shell::SegueAtivacaoFerramenta(*this, *this);
}

void frmInfoDB::closeEvent(QCloseEvent* evento) {
    evento->accept();
    // Close events can repeat, for instance when close() is called again, and the flag keeps
    // FechaFerramenta from running twice for the same window.
    if (m_fechada) return;
    m_fechada = true;
    shell::FechaFerramenta(*this, *this);
}

shell::ListaJanelas JanelasInformacaoBanco() {
    return {{"frmInfoDB",
             shell::NumeroTela::frmInfoDB,
             "Menu_Info",
             "Informações sobre o BD",
             shell::TipoJanela::NaoModal,
             {},
             []() -> QWidget* { return new frmInfoDB; }}};
}

} // namespace zov::output

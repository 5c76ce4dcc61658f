#include "shell/entrada/ListaConsulta.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Parametros.h"
#include "engine/Recordset.h"
#include "shell/campos/AtalhoDoMenu.h"
#include "shell/entrada/ValoresCampo.h"

#include <QAction>
#include <QRegularExpression>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zov::shell {

namespace {

constexpr int kLinhasVisiveis = 8;

// Upper case without accents: "ÁGUA" and "agua" compare equal.
QString Dobra(const QString& texto) {
    QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString simples;
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing) simples.append(c);
    return simples.toUpper();
}

// A code's letters and digits, its marks left out and in upper case: "001/2026" gives "0012026".
QString SemMarcas(const QString& codigo) {
    QString resto;
    for (QChar c : codigo)
        if (c.isLetterOrNumber()) resto += c.toUpper();
    return resto;
}

} // namespace

ListaConsulta::ListaConsulta(ConsultaCampo consulta, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_consulta(std::move(consulta)), m_modelo(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("ListaConsulta"));
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The grid of the rows is made when the list is first dropped (or asked for): a window holds a list
// for every box and column with a look-up, and most are never dropped while it is open, so its
// opening does not pay for their views. The descriptions and the codes read from the file need none.
QTableView* ListaConsulta::Vista() {
    if (m_grade) return m_grade;
    m_grade = new QTableView(this);
    layout()->addWidget(m_grade);
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grade->installEventFilter(this);
    connect(m_grade, &QTableView::clicked, this, &ListaConsulta::Escolhe);
    m_grade->resizeColumnsToContents();
    return m_grade;
}

// The columns take the width of the rows read, now if the grid is there, else when it is made.
void ListaConsulta::AjustaColunas() {
    if (m_grade) m_grade->resizeColumnsToContents();
}

void ListaConsulta::Carrega(engine::Database& banco) {
    Preenche(banco.OpenRecordset(m_consulta.sql));
}

void ListaConsulta::Carrega(engine::Database& banco, const QVariant& filtro) {
    CarregaComValores(banco, engine::Parametros{filtro});
}

void ListaConsulta::CarregaComValores(engine::Database& banco, const engine::Parametros& valores) {
    Preenche(banco.OpenRecordset(m_consulta.sql, valores));
}

void ListaConsulta::CarregaItens(const QString& titulo, const QStringList& itens) {
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels({titulo});
    m_codigos = itens;
    m_colunaCodigo = 0;
    for (const QString& item : itens) m_modelo->appendRow(new QStandardItem(item));
    AjustaColunas();
    m_carregada = true;
}

void ListaConsulta::Preenche(std::unique_ptr<engine::Recordset> rs) {
    m_modelo->clear();
    m_codigos.clear();
    QStringList cabecalhos;
    m_colunaCodigo = -1;
    for (int c = 0; c < rs->Fields().Count(); ++c) {
        cabecalhos << m_consulta.titulos.value(c, rs->Fields(c).Name);
        if (rs->Fields(c).Name.compare(m_consulta.codigo, Qt::CaseInsensitive) == 0) m_colunaCodigo = c;
    }
    m_modelo->setHorizontalHeaderLabels(cabecalhos);
    for (; !rs->Eof(); rs->MoveNext()) {
        QList<QStandardItem*> linha;
        for (int c = 0; c < cabecalhos.size(); ++c) linha << new QStandardItem(TextoDoValor(rs->Fields(c).Value()));
        m_codigos << (m_colunaCodigo >= 0 ? rs->Fields(m_colunaCodigo).Value().toString() : QString());
        m_modelo->appendRow(linha);
    }
    AjustaColunas();
    m_carregada = true;
}

int ListaConsulta::Linhas() const {
    return m_modelo->rowCount();
}

int ListaConsulta::LinhaDoCodigo(const QString& codigo) const {
    return codigo.isEmpty() ? -1 : static_cast<int>(m_codigos.indexOf(codigo));
}

QString ListaConsulta::Descricao(const QString& codigo) const {
    const int linha = LinhaDoCodigo(codigo);
    if (linha < 0) return {};
    QStringList partes;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (c != m_colunaCodigo) partes << m_modelo->item(linha, c)->text();
    return partes.join(QStringLiteral(" - "));
}

// The list's row of codigo alone, its `?` marks given valores.
std::unique_ptr<engine::Recordset> ListaConsulta::LinhaNoBanco(engine::Database& banco, const QString& codigo,
                                                               engine::Parametros valores) const {
    // One row needs no order: a list's ORDER BY at its end is left out of the narrowed statement.
    static const QRegularExpression ordem(QStringLiteral("\\s+ORDER\\s+BY\\s+[^()']*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString sql = m_consulta.sql;
    sql.remove(ordem);
    valores.push_back(codigo);
    return banco.OpenRecordset(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS Lista WHERE [") +
                                   m_consulta.codigo + QStringLiteral("] = ?"),
                               valores, engine::dbOpenSnapshot);
}

bool ListaConsulta::ExisteNoBanco(engine::Database& banco, const QString& codigo, engine::Parametros valores) const {
    return !codigo.isEmpty() && !LinhaNoBanco(banco, codigo, std::move(valores))->Eof();
}

QString ListaConsulta::CodigoNoBanco(engine::Database& banco, const QString& digitado,
                                    engine::Parametros valores) const {
    if (digitado.isEmpty()) return {};
    if (ExisteNoBanco(banco, digitado, valores)) return digitado;
    if (!m_consulta.semMarcas || SemMarcas(digitado).isEmpty()) return {};
    QString achado;
    auto rs = banco.OpenRecordset(m_consulta.sql, valores, engine::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codigo = rs->Fields(m_consulta.codigo).Value().toString().trimmed();
        if (SemMarcas(codigo) != SemMarcas(digitado)) continue;
        if (!achado.isEmpty()) return {}; // two codes with those letters: the typed one names neither
        achado = codigo;
    }
    return achado;
}

QString ListaConsulta::DescricaoNoBanco(engine::Database& banco, const QString& codigo,
                                        engine::Parametros valores) const {
    if (codigo.isEmpty()) return {};
    QString chave = codigo;
    for (const QVariant& v : valores) chave += QChar(u'\x1f') + TextoDoValor(v);
    if (const auto guardada = m_descricoes.constFind(chave); guardada != m_descricoes.cend()) return *guardada;
    auto rs = LinhaNoBanco(banco, codigo, std::move(valores));
    QStringList partes;
    if (!rs->Eof()) {
        for (int c = 0; c < rs->Fields().Count(); ++c)
            if (rs->Fields(c).Name.compare(m_consulta.codigo, Qt::CaseInsensitive) != 0)
                partes << TextoDoValor(rs->Fields(c).Value());
    }
    const QString descricao = partes.join(QStringLiteral(" - "));
    m_descricoes.insert(chave, descricao);
    return descricao;
}

void ListaConsulta::Abre(QWidget* caixa, const QString& codigo) {
    Abre(caixa, caixa->rect(), codigo);
}

void ListaConsulta::Abre(QWidget* base, const QRect& area, const QString& codigo) {
    m_procura.clear();
    Vista();
    const int linha = std::max(LinhaDoCodigo(codigo), 0);
    if (m_modelo->rowCount() > 0) m_grade->setCurrentIndex(m_modelo->index(linha, 0));
    const int altura = m_grade->horizontalHeader()->sizeHint().height() +
                       std::clamp(m_modelo->rowCount(), 1, kLinhasVisiveis) * m_grade->verticalHeader()->defaultSectionSize() +
                       2 * frameWidth() + 4;
    int largura = 2 * frameWidth() + 4;
    for (int c = 0; c < m_modelo->columnCount(); ++c) largura += m_grade->columnWidth(c);
    largura = std::clamp(largura + m_grade->verticalScrollBar()->sizeHint().width() + 8, std::max(area.width(), 240), 640);
    QPoint lugar = base->mapToGlobal(area.bottomLeft() + QPoint(0, 2));
    if (const QScreen* tela = base->screen(); tela && lugar.y() + altura > tela->availableGeometry().bottom())
        lugar.setY(base->mapToGlobal(area.topLeft()).y() - altura - 1);
    setGeometry(lugar.x(), lugar.y(), largura, altura);
    show();
    m_grade->setFocus();
}

void ListaConsulta::Escolhe() {
    if (!m_grade) return;
    const int linha = m_grade->currentIndex().row();
    if (linha < 0 || linha >= m_codigos.size()) return;
    const QString codigo = m_codigos[linha];
    hide();
    if (escolhe) escolhe(codigo);
}

void ListaConsulta::Procura(const QString& texto) {
    const QString procurado = Dobra(texto);
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        if (Dobra(m_modelo->item(linha, 0)->text()).startsWith(procurado)) {
            m_procura = texto;
            Vista()->setCurrentIndex(m_modelo->index(linha, 0));
            return;
        }
    }
    QApplication::beep(); // no row continues the text: it keeps its earlier part
}

bool ListaConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != m_grade || evento->type() != QEvent::KeyPress) return QFrame::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // A key of the menu (Ctrl+S, Ctrl+A ...) closes the list as Esc does, and the menu item acts
    // on the window of the box, as the same key does from the box itself.
    if (QAction* acao = AcaoDoAtalho(parentWidget(), tecla)) {
        hide();
        acao->trigger();
        return true;
    }
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Escolhe(); return true;
    case Qt::Key_Escape: hide(); return true;
    case Qt::Key_Backspace: m_procura.chop(1); return true;
    default: break;
    }
    const QString texto = tecla->text();
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        Procura(m_procura + texto);
        return true;
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace zov::shell

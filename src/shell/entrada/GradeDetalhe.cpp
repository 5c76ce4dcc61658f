#include "shell/entrada/GradeDetalhe.h"

#include "engine/Decimal.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/SqlTexto.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/MaiusculasAoDigitar.h"
#include "shell/entrada/CabecalhoDosItens.h"
#include "shell/campos/FiltroTecla.h"
#include "shell/campos/ListaFixa.h"
#include "shell/campos/Mascara.h"
#include "shell/campos/Recusas.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/entrada/Navegacao.h"
#include "shell/entrada/RepeteEmBloqueio.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/AberturaTabela.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/MudancaDeMoldura.h"
#include "shell/tela/OperacaoDaTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include <utility>

namespace zov::shell {

namespace {

constexpr double kEsperaBloqueioS = 3.0;
constexpr int kTextoConcorrencia = 122;
constexpr int kTextoExcluiLinha = 150;
constexpr int kDireitoInclusao = 2;
constexpr int kDireitoAlteracao = 3;
constexpr int kDireitoExclusao = 4;

ControleBotoes* Botoes() {
    return Ambiente().botoes ? Ambiente().botoes() : nullptr;
}

// The decimals of a number column's mask ("999.999,99": 2), as the boxes read the mask.
int CasasDaMascara(const QString& mascara) {
    return Mascara::Analisa(mascara, kNumero).DigitosDecimais;
}

// A number typed into a cell with its thousands marks read as a box reads them: with a comma the
// points are thousands marks ("1.234,56"); without one, the last point is the decimal mark when the
// digits after it fit the column's decimals ("5.5" is 5,5, "0.005" in a column of three), else the
// points are thousands marks ("1.234" in a column of two is 1234). The text comes back with the
// comma alone.
QString SemMilhares(const QString& texto, int casas) {
    if (texto.contains(u',')) return QString(texto).remove(u'.');
    QStringList partes = texto.split(u'.');
    if (partes.size() == 1) return texto;
    const QString ultima = partes.takeLast();
    const QString inteira = partes.join(QString());
    return casas > 0 && ultima.size() <= casas ? inteira + u',' + ultima : inteira + ultima;
}

// A time of day comes back as a date with a time, or as the bare day when it is midnight.
QString TextoDaHora(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate) return QStringLiteral("00:00:00");
    return v.toString();
}

std::function<QString(const QVariant&)> Formato(const ColunaDetalhe& c) {
    if (c.mostra) return c.mostra;
    if (c.tipo == kTipoHora) return TextoDaHora;
    if (c.tipo == 1 && !c.mascara.contains(u',')) // a whole number: no decimals shown
        return [](const QVariant& v) {
            return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().format(0, u',') : TextoDoValor(v);
        };
    if (c.tipo == 1) { // the decimals of the mask, with the thousands grouped
        const int casas = CasasDaMascara(c.mascara);
        return [casas](const QVariant& v) {
            if (!v.isValid() || v.isNull()) return QString();
            const Decimal d = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>()
                                                                             : Decimal::fromDouble(v.toDouble());
            return d.format(casas, u',', u'.');
        };
    }
    return [](const QVariant& v) { return TextoDoValor(v); };
}

// The mask of a text column made of digits and literals ("99/9999", "99.99.999"); empty otherwise.
QString MascaraDeDigitos(const ColunaDetalhe& c) {
    if (c.tipo != 0 || !c.lista.isEmpty() || c.consulta.Existe() || !c.mascara.contains(u'9')) return {};
    bool literal = false;
    for (QChar ch : c.mascara) {
        if (ch == u'9') continue;
        if (ch.isLetterOrNumber() || QStringLiteral("@!#<>[]{}\\").contains(ch)) return {};
        literal = true;
    }
    return literal ? c.mascara : QString();
}

// A typed date: "15/08/2025", or its eight digits alone ("15082025"); an invalid QDate otherwise.
QDate DataDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "ddMMyyyy"}) {
        const QDate data = QDate::fromString(t, QString::fromLatin1(formato));
        if (data.isValid()) return data;
    }
    return {};
}

// A typed time "hh:mm[:ss]" as stored; a text that is no time stays text, for the row's validation.
QVariant HoraDigitada(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime) return valor;
    const QString t = valor.toString().trimmed();
    if (t.isEmpty()) return {};
    for (const char* formato : {"HH:mm:ss", "HH:mm", "HHmmss", "HHmm"}) {
        const QTime hora = QTime::fromString(t, QString::fromLatin1(formato));
        if (hora.isValid()) return QDateTime(QDate(1899, 12, 30), hora);
    }
    return t;
}

// What a cell's editor takes: a number within its mask's digits, a text within its mask or its
// field's size. A key or a paste that does not fit is refused whole, with a beep and its reason on
// the status line; nothing is cut.
class LimiteCelula : public QValidator {
public:
    LimiteCelula(const ColunaDetalhe& coluna, int tamanhoCampo, QObject* pai)
        : QValidator(pai), m_legenda(coluna.legenda), m_mascara(coluna.mascara), m_numero(coluna.tipo == 1) {
        if (m_numero) {
            const qsizetype virgula = m_mascara.indexOf(u',');
            const QString inteira = virgula < 0 ? m_mascara : m_mascara.left(virgula);
            m_inteiros = static_cast<int>(inteira.count(u'9') + inteira.count(u'#'));
            m_casas = CasasDaMascara(m_mascara);
        } else {
            const bool padrao = !m_mascara.isEmpty() && !m_mascara.startsWith(u'@');
            m_tamanho = padrao ? static_cast<int>(m_mascara.size()) : tamanhoCampo;
        }
    }
    // The text the editor opened with, the stored value as the cell shows it: taken as it is, even
    // with more places than the mask (a value the program worked out), so that leaving the cell
    // untouched keeps the value; what the clerk types keeps the mask.
    void Mostrado(const QString& texto) const {
        m_mostrado = texto;
        m_aceito = texto;
    }
    State validate(QString& texto, int&) const override {
        if (!m_mostrado.isEmpty() && texto == m_mostrado) return Acceptable;
        // One character more than the editor last held is a key typed; anything else a paste.
        const bool tecla = texto.size() == m_aceito.size() + 1;
        const QString motivo = Motivo(texto, tecla);
        if (motivo.isEmpty()) {
            m_aceito = texto;
            return Acceptable;
        }
        platform::LinhaEstado::Recusa(motivo);
        return Invalid;
    }
    // Whether the column needs a limit at all.
    bool Limita() const { return m_numero ? m_inteiros > 0 : m_tamanho > 0; }

private:
    QString Motivo(const QString& texto, bool tecla) const {
        if (!m_numero) {
            if (m_tamanho <= 0 || texto.size() <= m_tamanho) return {};
            return tecla ? TextoTeclaNaoCabe(m_legenda, m_tamanho) : TextoNaoCabe(m_legenda, m_tamanho);
        }
        QString t = SemMilhares(texto.trimmed(), m_casas);
        if (t.startsWith(u'-')) t.remove(0, 1);
        const QStringList partes = t.split(u',');
        const QString inteira = partes.value(0);
        const QString fracao = partes.value(1);
        bool digitos = partes.size() <= 2 && (m_casas > 0 || partes.size() == 1);
        for (QChar c : inteira + fracao) digitos = digitos && c.isDigit();
        QString significativa = inteira;
        while (significativa.size() > 1 && significativa.startsWith(u'0')) significativa.remove(0, 1);
        if (!digitos || significativa.size() > m_inteiros || fracao.size() > m_casas)
            return tecla ? TextoTeclaForaDaMascara(m_legenda, m_mascara) : TextoForaDaMascara(m_legenda, m_mascara);
        return {};
    }

    QString m_legenda;
    QString m_mascara;
    bool m_numero;
    int m_inteiros = 0;
    int m_casas = 0;
    int m_tamanho = 0;
    mutable QString m_aceito;   // the editor's text as last taken
    mutable QString m_mostrado; // the editor's text when it opened
};

// A date cell's editor holding a whole date ("15/08/2026") takes a digit typed before one of its
// digits (after Home, or a click inside it) in that digit's place, through the date boxes' own key
// filter, instead of pushing the date out of shape. Any other typing reaches the cell as it is, and
// the row tells a text that is no date.
class DataCheiaNaCelula : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* caixa = qobject_cast<QLineEdit*>(objeto);
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        if (!caixa || tecla.size() != 1 || !tecla.at(0).isDigit() || caixa->hasSelectedText() || !Cheia(caixa->text()))
            return false;
        EstadoTexto estado{caixa->text(), caixa->cursorPosition(), 0};
        if (estado.Inicio >= estado.Texto.size() || FiltroTecla(MascaraDaData(), kTamanho).Aplica(estado, tecla.at(0).unicode()))
            return false;
        caixa->setText(estado.Texto);
        caixa->setCursorPosition(estado.Inicio);
        return true;
    }

private:
    static constexpr int kTamanho = 10;
    static const Mascara& MascaraDaData() {
        static const Mascara mascara = Mascara::Analisa(QStringLiteral("99/99/9999"), kData);
        return mascara;
    }
    // Every place of the date's mask filled: digits and its slashes.
    static bool Cheia(const QString& texto) {
        if (texto.size() != kTamanho) return false;
        for (int i = 0; i < kTamanho; ++i)
            if (MascaraDaData().Em(i + 1) == u'9' ? !texto.at(i).isDigit() : texto.at(i) != MascaraDaData().Em(i + 1))
                return false;
        return true;
    }
};

} // namespace

// The grid's view of the rows.
class GradeDetalhe::Fonte : public platform::FonteGrade {
public:
    explicit Fonte(GradeDetalhe& g) : m_g(g) {}
    int Linhas() const override { return static_cast<int>(m_g.m_linhas.size()); }
    QVariant Valor(int linha, int coluna) const override { return m_g.m_linhas[linha].valores.value(coluna); }
    QByteArray Marca(int linha) const override {
        const QByteArray& m = m_g.m_linhas[linha].marca;
        return m.isEmpty() ? QByteArray("nova") : m;
    }
    int LinhaDaMarca(const QByteArray& marca) const override {
        for (int i = 0; i < Linhas(); ++i)
            if (Marca(i) == marca) return i;
        return -1;
    }

private:
    GradeDetalhe& m_g;
};

// The cells' editors as Qt makes them, each watched by the grid for the keys and the double click
// that drop a column's list.
class GradeDetalhe::Delegado : public QStyledItemDelegate {
    static constexpr const char* kTextoAoAbrir = "textoAoAbrir";

public:
    Delegado(GradeDetalhe& g, QObject* pai) : QStyledItemDelegate(pai), m_g(g) {}
    // The cell that keys type into stands out of its marked row: drawn unmarked, inside a frame of
    // the marking colour. The style's own focus frame alone is too faint to tell it, and a value
    // typed into the cell beside is a wrong row.
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        if (!(opcao.state & QStyle::State_HasFocus)) {
            QStyledItemDelegate::paint(pintor, opcao, indice);
            return;
        }
        QStyleOptionViewItem celula(opcao);
        celula.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        pintor->fillRect(opcao.rect, opcao.palette.brush(QPalette::Base)); // over the row's marking
        QStyledItemDelegate::paint(pintor, celula, indice);
        pintor->save();
        pintor->setPen(QPen(opcao.palette.color(QPalette::Active, QPalette::Highlight), 2));
        pintor->setBrush(Qt::NoBrush);
        pintor->drawRect(QRectF(opcao.rect).adjusted(1, 1, -1, -1));
        pintor->restore();
    }
    // Every cell is edited as the text it shows (a date or a number as typed, never a spin box),
    // and the row reads that text as typed.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const override {
        const ColunaDetalhe& coluna = m_g.m_colunas[indice.column()];
        if (coluna.somenteLeitura) return nullptr;
        // A cell that may not change now opens no editor: the key is answered at once.
        if (!m_g.PodeEditar(indice.row())) {
            m_g.Recusa(indice.row());
            return nullptr;
        }
        if (m_g.m_estado == LinhaPendente::Nenhuma && m_g.ComecaLinha(indice.row())) m_g.m_comecadaPeloEditor = true;
        auto* editor = new QLineEdit(pai);
        editor->setFrame(false);
        // A text of digits and literals ("99/9999") is typed as its mask: the literals are there.
        if (const QString mascara = MascaraDeDigitos(coluna); !mascara.isEmpty()) {
            editor->setInputMask(mascara);
        } else if (coluna.lista.isEmpty() && (coluna.tipo == 0 || coluna.tipo == 1)) {
            auto* limite = new LimiteCelula(coluna, m_g.TamanhoDoCampo(coluna.campo), editor);
            if (limite->Limita())
                editor->setValidator(limite);
            else
                delete limite;
        }
        if (Mascara::Analisa(coluna.mascara, coluna.tipo).SoMaiusculas) platform::MaiusculasAoDigitar(*editor);
        if (coluna.tipo == 2) editor->installEventFilter(new DataCheiaNaCelula(editor));
        if (m_g.Lista(indice.column())) editor->installEventFilter(&m_g);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        // A code column shows its record's description too; the code alone is what is typed.
        const bool codigo = m_g.m_colunas[indice.column()].consulta.Existe();
        auto* caixa = static_cast<QLineEdit*>(editor);
        const QString texto = codigo ? TextoDoValor(indice.data(Qt::EditRole)) : indice.data(Qt::DisplayRole).toString();
        // The validator knows the opening text before the editor takes it, so a stored value with more
        // places than the mask is not told as refused on its way in.
        if (const auto* limite = dynamic_cast<const LimiteCelula*>(caixa->validator())) limite->Mostrado(texto);
        caixa->setText(texto);
        caixa->setProperty(kTextoAoAbrir, caixa->text());
    }
    // An editor left with the text it opened with writes nothing: the row keeps its stored value (not
    // a copy read back from its shown text) and nothing worked out from that cell is done again.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        const QString texto = static_cast<QLineEdit*>(editor)->text();
        if (texto == editor->property(kTextoAoAbrir).toString()) return;
        modelo->setData(indice, texto, Qt::EditRole);
    }
    // An editor closed with nothing written (Esc) gives up the row edit its opening began, so the
    // row is not saved when the clerk moves on, and the grid keeps the cell the clerk stands on.
    void destroyEditor(QWidget* editor, const QModelIndex& indice) const override {
        QStyledItemDelegate::destroyEditor(editor, indice);
        if (!m_g.m_comecadaPeloEditor || m_g.m_estado == LinhaPendente::Nenhuma) return;
        m_g.m_comecadaPeloEditor = false;
        const bool nova = m_g.m_pendente >= 0 && m_g.m_pendente < m_g.Linhas() && m_g.m_linhas[m_g.m_pendente].marca.isEmpty();
        m_g.Termina(nova); // a new row's defaults go with it
    }
    // The editor takes the text chosen in the list and closes as after Enter; a choice is the clerk's
    // own act, written even when it names the record the cell held.
    void Confirma(QWidget* editor, const QString& texto) {
        if (auto* caixa = qobject_cast<QLineEdit*>(editor)) caixa->setText(texto);
        editor->setProperty(kTextoAoAbrir, QVariant());
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    GradeDetalhe& m_g;
};

GradeDetalhe::GradeDetalhe(TelaEntrada& janela, QString tabela, QString indice, QString campoChave,
                           QString campoCabecalho, QList<ColunaDetalhe> colunas, QWidget* pai)
    : QObject(pai), m_janela(janela), m_tabela(std::move(tabela)), m_indice(std::move(indice)),
      m_camposChave{std::move(campoChave)}, m_camposCabecalho{std::move(campoCabecalho)},
      m_colunas(std::move(colunas)), m_grade(new platform::TarvoGrid(pai)), m_fonte(std::make_shared<Fonte>(*this)) {
    m_grade->setObjectName(QStringLiteral("Grid(0)"));
    m_grade->setProperty("Index", 0);
    m_grade->Desvinculada = true;
    // A description beside its code is read whole while the grid has room for it.
    m_grade->AlargaAosValores = true;
    m_grade->AllowAddNew = true;
    m_grade->SaiComTab = true; // a grid among the form's boxes: Tab goes on past it
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 is the window's (the edit lock), never the cell editor's.
    m_grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    QList<platform::ColunaGrade> cols;
    for (int coluna = 0; coluna < m_colunas.size(); ++coluna) {
        const ColunaDetalhe& c = m_colunas[coluna];
        platform::ColunaGrade g;
        g.Caption = c.legenda;
        g.Tipo = c.tipo;
        g.Largura = c.largura;
        g.DataField = c.campo;
        g.Formata = c.consulta.Existe() && !c.mostra ? FormatoDaConsulta(coluna) : Formato(c);
        g.Direita = c.tipo == 1;
        cols.append(g);
    }
    m_grade->DefineColunas(cols);
    m_grade->DefineFonte(m_fonte);
    m_delegado = new Delegado(*this, m_grade);
    m_grade->setItemDelegate(m_delegado);
    CriaListas();
    m_grade->EditaCelula = [this](int linha, int coluna, const QVariant& valor) { return Edita(linha, coluna, valor); };
    connect(m_grade, &platform::TarvoGrid::RowColChange, this, [this] {
        if (m_estado == LinhaPendente::Nenhuma || m_grade->currentIndex().row() == m_pendente) return;
        // Not while another save or move of the window runs: the row is saved as the clerk leaves
        // it again, or by that operation.
        const OperacaoDaTela vez(m_janela);
        if (vez.PodeComecar()) LostFocus();
    });
    connect(m_grade, &platform::TarvoGrid::PedeExclusao, this, [this] {
        const OperacaoDaTela vez(m_janela);
        if (!vez.PodeComecar()) {
            QApplication::beep();
            return;
        }
        Exclui();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (EhCaixaDoCabecalho(agora)) m_caixaDeixada = agora;
        AoEntrarNoCabecalho(agora);
    });
    m_grade->installEventFilter(this);
    m_grade->viewport()->installEventFilter(this);
    m_rs = core::gBD[m_janela.vgDbAtual]->OpenRecordset(m_tabela, engine::dbOpenTable);
    m_rs->setIndex(m_indice);
}

GradeDetalhe::~GradeDetalhe() = default;

engine::Recordset& GradeDetalhe::Registros() {
    return *m_rs;
}

void GradeDetalhe::DefineChaves(QStringList camposItem, QStringList camposCabecalho) {
    m_camposChave = std::move(camposItem);
    m_camposCabecalho = std::move(camposCabecalho);
}

QVariantList GradeDetalhe::ChaveCabecalho() const {
    const auto& tb = m_janela.vgTb;
    if (!tb || tb->Eof() || tb->Bof() || m_janela.vgSituacao == SituacaoTela::Incluindo) return {};
    QVariantList chave;
    for (const QString& campo : m_camposCabecalho) {
        const QVariant valor = tb->Fields(campo).Value();
        if (!valor.isValid() || valor.isNull()) return {};
        chave.append(valor);
    }
    return chave;
}

void GradeDetalhe::Segue() {
    if (m_estado != LinhaPendente::Nenhuma) return;
    try {
        const QVariantList antes = std::exchange(m_chave, ChaveCabecalho());
        m_marcaCabecalho = m_chave.isEmpty() ? QByteArray() : m_janela.vgTb->Bookmark();
        // The same record read again (F2, a save elsewhere): the cursor stays with its row, wherever
        // rows another station added or deleted meanwhile put it.
        Rele(m_chave == antes ? m_grade->Bookmark() : QByteArray());
    } catch (const engine::DbError& e) {
        qWarning("Grade de itens não relida: %s", e.what());
    }
}

void GradeDetalhe::Limpa() {
    m_estado = LinhaPendente::Nenhuma;
    m_pendente = -1;
    if (aoTerminar) aoTerminar();
    m_chave.clear();
    m_marcaCabecalho.clear();
    Rele();
    emit EstadoMudou();
}

// The rows of the header key, read again; then the place for a new row.
void GradeDetalhe::Rele(const QByteArray& seguir) {
    m_linhas.clear();
    if (!m_chave.isEmpty()) {
        engine::Database& banco = *core::gBD[m_janela.vgDbAtual];
        // The key is made of bound values: an apostrophe or a wildcard in it is only a character.
        QStringList condicoes;
        for (const QString& campo : m_camposChave) condicoes << core::ColchetaNome(campo, true) + QStringLiteral(" = ?");
        auto rs = banco.OpenRecordset(QStringLiteral("SELECT * FROM ") + core::ColchetaNome(m_tabela, true) +
                                          QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")) +
                                          (ordem.isEmpty() ? OrdemDoIndice(CamposDoIndice(banco, m_tabela, m_indice))
                                                           : QStringLiteral(" ORDER BY ") + ordem),
                                      m_chave);
        for (; !rs->Eof(); rs->MoveNext()) {
            LinhaDetalhe l;
            l.marca = rs->Bookmark();
            for (const ColunaDetalhe& c : m_colunas) l.lidos.append(rs->Fields(c.campo).Value());
            // A number column hands its value as a Decimal, as a typed one (a field of doubles reads
            // as a double); the values as read stay for the concurrency check.
            l.valores = l.lidos;
            for (int c = 0; c < m_colunas.size(); ++c)
                if (m_colunas[c].tipo == 1 && l.lidos[c].typeId() == QMetaType::Double)
                    l.valores[c] = QVariant::fromValue(Decimal::fromDouble(l.lidos[c].toDouble()));
            m_linhas.push_back(std::move(l));
        }
        LinhaDetalhe nova;
        for (int i = 0; i < m_colunas.size(); ++i) nova.valores.append(QVariant());
        m_linhas.push_back(std::move(nova));
    }
    m_descricoes.clear();
    for (ListaConsulta* lista : std::as_const(m_listas))
        if (lista) lista->Invalida(); // descriptions read afresh with the rows
    for (int i = 0; i < Linhas(); ++i) Descreve(i);
    m_grade->ReBind();
    if (!seguir.isEmpty() && m_fonte->LinhaDaMarca(seguir) >= 0 && m_grade->currentIndex().isValid())
        m_grade->Bookmark(seguir); // in the same column
}

// The descriptions of the codes of row linha's look-up columns, each read once per reading of the
// rows (a few rows: one short query each), so that painting reads nothing.
void GradeDetalhe::Descreve(int linha) {
    for (int c = 0; c < m_colunas.size(); ++c) {
        const ColunaDetalhe& coluna = m_colunas[c];
        if (!coluna.consulta.Existe() || coluna.mostra) continue;
        const QString codigo = TextoDoValor(m_linhas[linha].valores.value(c)).trimmed();
        if (codigo.isEmpty() || !m_descricoes[c].value(codigo).isEmpty()) continue;
        try {
            const engine::Parametros valores =
                coluna.valoresConsulta ? coluna.valoresConsulta(m_linhas[linha].valores, m_chave) : engine::Parametros{};
            if (ListaConsulta* lista = m_listas.value(c))
                m_descricoes[c].insert(codigo, lista->DescricaoNoBanco(*core::gBD[m_janela.vgDbAtual], codigo, valores));
        } catch (const engine::DbError& e) {
            qWarning("%s: descrição de %s não lida: %s", qPrintable(m_tabela), qPrintable(codigo), e.what());
        }
    }
}

// A code cell shows "code - description" once its record is known.
std::function<QString(const QVariant&)> GradeDetalhe::FormatoDaConsulta(int coluna) const {
    return [this, coluna](const QVariant& valor) {
        const QString codigo = TextoDoValor(valor).trimmed();
        const QString descricao = m_descricoes.value(coluna).value(codigo);
        return descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao;
    };
}

QVariant GradeDetalhe::Normaliza(int coluna, const QVariant& valor) const {
    const ColunaDetalhe& c = m_colunas[coluna];
    if (c.tipo == kTipoHora) return HoraDigitada(valor);
    if (c.tipo == 2) {
        if (valor.typeId() == QMetaType::QDate) return valor;
        const QDate d = DataDigitada(valor.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (c.tipo == 1) {
        if (valor.metaType() == QMetaType::fromType<Decimal>()) return valor;
        const auto numero = Decimal::parse(SemMilhares(valor.toString().trimmed(), CasasDaMascara(c.mascara)), u',');
        return numero ? QVariant::fromValue(*numero) : QVariant();
    }
    QString t = valor.toString().trimmed();
    if (const QString mascara = MascaraDeDigitos(c); !mascara.isEmpty()) {
        // The digits typed, with the mask's literals when they fill it; an empty mask is no value.
        QString digitos;
        for (QChar ch : t)
            if (ch.isDigit()) digitos += ch;
        if (digitos.isEmpty()) return {};
        if (digitos.size() != mascara.count(u'9')) return t;
        QString texto;
        for (int i = 0, d = 0; i < mascara.size(); ++i) texto += mascara[i] == u'9' ? digitos[d++] : mascara[i];
        return texto;
    }
    if (!c.lista.isEmpty() && !t.isEmpty()) return ListaFixa::ItemDoTexto(c.lista, t);
    if (c.mascara.startsWith(QStringLiteral("@!"))) t = t.toUpper();
    if (c.zeros && !t.isEmpty()) t = t.rightJustified(static_cast<int>(c.mascara.size()), u'0').right(c.mascara.size());
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Whether a cell of row linha may be edited now (a row pending elsewhere is committed first).
bool GradeDetalhe::PodeEditar(int linha) const {
    if (m_janela.vgPriVez || linha < 0 || linha >= Linhas()) return false;
    if (m_estado != LinhaPendente::Nenhuma) return true;
    return m_janela.vgSituacao == SituacaoTela::Navegando && !m_chave.isEmpty() &&
           Liberada(m_linhas[linha].marca.isEmpty()) && (!podeAlterar || podeAlterar());
}

// Why a cell of row linha may not be typed now, told with a beep on the status line.
void GradeDetalhe::Recusa(int linha) const {
    if (m_janela.vgPriVez) return;
    // A record that no lock opens: the window tells why.
    const QString motivo = MotivoSemAlteracao(&m_janela);
    platform::LinhaEstado::Recusa(motivo.isEmpty() ? MotivoDaRecusa(linha) : motivo);
}

QString GradeDetalhe::MotivoDaRecusa(int linha) const {
    const bool nova = linha < 0 || linha >= Linhas() || m_linhas[linha].marca.isEmpty();
    if (exigeTrava && m_janela.UsaTravaF2() && !gAlteracaoLiberada) return TextoRegistroTravado(&m_janela);
    if (m_chave.isEmpty()) return QStringLiteral("Grave o registro antes de digitar os seus itens");
    if (podeAlterar && !podeAlterar()) return QStringLiteral("Os itens deste registro não podem ser alterados");
    return QStringLiteral("Sem permissão para %1 itens em %2").arg(nova ? QStringLiteral("incluir") : QStringLiteral("alterar"), m_tabela);
}

int GradeDetalhe::TamanhoDoCampo(const QString& campo) const {
    if (!m_rs || !m_rs->Fields().Contem(campo)) return 0;
    const engine::Field& f = m_rs->Fields(campo);
    return f.Type == engine::dbText ? f.Size : 0;
}

// Whether a new row (nova) or a stored one may be written now: the edit lock open, where the window
// keeps one, and the group's right on the item table.
bool GradeDetalhe::Liberada(bool nova) const {
    if (exigeTrava && m_janela.UsaTravaF2() && !gAlteracaoLiberada) return false;
    const auto& permissao = Ambiente().permissao;
    return !permissao || permissao(m_janela.vgDbAtual, m_tabela, nova ? kDireitoInclusao : kDireitoAlteracao) != 0;
}

// The refusal of a code typed into a look-up column that names no record of the column's list (the
// list narrowed as when it is dropped); empty when every code is there. Read now, so that a record
// another station has just added counts. Throws the engine's DbError.
QString GradeDetalhe::CodigoSemCadastro(const QVariantList& valores) const {
    engine::Database& banco = *core::gBD[m_janela.vgDbAtual];
    for (int c = 0; c < m_colunas.size(); ++c) {
        const ColunaDetalhe& coluna = m_colunas[c];
        const QString codigo = TextoDoValor(valores.value(c)).trimmed();
        if (!coluna.consulta.Existe() || coluna.consulta.livre || codigo.isEmpty() || !m_listas.value(c)) continue;
        const engine::Parametros filtro =
            coluna.valoresConsulta ? coluna.valoresConsulta(valores, m_chave) : engine::Parametros{};
        if (m_listas[c]->ExisteNoBanco(banco, codigo, filtro)) continue;
        return coluna.consulta.SemCadastro(codigo, coluna.legenda.toLower());
    }
    return {};
}

QVariant GradeDetalhe::CodigoDigitado(int linha, int coluna, const QVariant& valor) const {
    const ColunaDetalhe& c = m_colunas[coluna];
    const QString texto = TextoDoValor(valor).trimmed();
    if (!c.consulta.semMarcas || texto.isEmpty() || !m_listas.value(coluna)) return valor;
    try {
        const engine::Parametros filtro =
            c.valoresConsulta ? c.valoresConsulta(m_linhas[linha].valores, m_chave) : engine::Parametros{};
        const QString codigo = m_listas[coluna]->CodigoNoBanco(*core::gBD[m_janela.vgDbAtual], texto, filtro);
        return codigo.isEmpty() ? valor : QVariant(codigo);
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return valor;
    }
}

bool GradeDetalhe::Edita(int linha, int coluna, const QVariant& valor) {
    if (!PodeEditar(linha)) {
        // Typed on a row that may not change now (the edit lock closed, no right): nothing is kept,
        // and the user is told why.
        if (!m_janela.vgPriVez) Recusa(linha);
        return false;
    }
    if (m_colunas[coluna].somenteLeitura) return false;
    const QString lista = m_colunas[coluna].lista;
    if (!lista.isEmpty() && !valor.toString().trimmed().isEmpty() && ListaFixa::ItemDoTexto(lista, valor.toString()).isEmpty()) {
        Avisos().mensagem(QStringLiteral("%1 não é um item da lista.").arg(valor.toString().trimmed()));
        return false;
    }
    // A date cell takes a day of the calendar or nothing: any other text is told, never dropped.
    if (m_colunas[coluna].tipo == 2 && valor.typeId() != QMetaType::QDate && !valor.toString().trimmed().isEmpty() &&
        !DataDigitada(valor.toString()).isValid()) {
        platform::LinhaEstado::Recusa(TextoDataInvalida(m_colunas[coluna].legenda, valor.toString()));
        return false;
    }
    if (m_estado != LinhaPendente::Nenhuma && linha != m_pendente &&
        !(LostFocus(), m_estado == LinhaPendente::Nenhuma))
        return false;
    if (m_estado == LinhaPendente::Nenhuma && !ComecaLinha(linha)) return false;
    m_comecadaPeloEditor = false; // a value is written: the row edit stands until saved or cancelled
    m_linhas[linha].valores[coluna] = Normaliza(coluna, CodigoDigitado(linha, coluna, valor));
    if (aoEditar) {
        aoEditar(coluna, m_linhas[linha].valores);
        m_grade->viewport()->update();
    }
    Descreve(linha);
    return true;
}

// The row edit begins (a cell's editor opens, or a cell is written): the row becomes the pending
// one, with a new row's defaults, and Save and Cancel act on it from now on, while its first cell is
// still being typed.
bool GradeDetalhe::ComecaLinha(int linha) {
    if (m_estado != LinhaPendente::Nenhuma) return linha == m_pendente;
    if (!PodeEditar(linha)) return false;
    const bool nova = m_linhas[linha].marca.isEmpty();
    m_estado = nova ? LinhaPendente::Nova : LinhaPendente::Alterada;
    m_pendente = linha;
    if (nova && padrao) {
        for (int c = 0; c < m_colunas.size(); ++c)
            if (const QVariant v = padrao(c); v.isValid()) m_linhas[linha].valores[c] = v;
    }
    ControleBotoes* b = Botoes();
    if (b) b->MarcaAlteracao(m_janela);
    m_janela.vgSituacao = SituacaoDaLinha(m_estado);
    if (b) b->MostraTrava(); // the status line says that the record is stored and the row is pending
    emit EstadoMudou();
    return true;
}

void GradeDetalhe::CriaListas() {
    for (const ColunaDetalhe& c : m_colunas) {
        ListaConsulta* lista = nullptr;
        if (!c.lista.isEmpty()) {
            lista = new ListaConsulta({}, m_grade);
            lista->CarregaItens(c.legenda, c.lista.split(u'|'));
        } else if (c.consulta.Existe()) {
            lista = new ListaConsulta(c.consulta, m_grade);
        }
        m_listas.append(lista);
    }
}

ListaConsulta* GradeDetalhe::Lista(int coluna) const {
    return m_listas.value(coluna);
}

// The rows of a column's list of records, read at every opening with the pending row's values.
bool GradeDetalhe::LeLista(int linha, int coluna) {
    const ColunaDetalhe& c = m_colunas[coluna];
    if (!c.consulta.Existe()) return true;
    try {
        engine::Database& banco = *core::gBD[m_janela.vgDbAtual];
        if (c.valoresConsulta)
            m_listas[coluna]->CarregaComValores(banco, c.valoresConsulta(m_linhas[linha].valores, m_chave));
        else
            m_listas[coluna]->Carrega(banco);
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return false;
    }
    return true;
}

bool GradeDetalhe::AbreLista(int linha, int coluna) {
    ListaConsulta* lista = Lista(coluna);
    if (!lista || !PodeEditar(linha) || !m_grade->AllowUpdate) return false;
    const QModelIndex celula = m_grade->model()->index(linha, coluna);
    m_grade->setCurrentIndex(celula);
    if (!LeLista(linha, coluna)) return false;
    lista->escolhe = [this, linha, coluna](const QString& codigo) { Escolhe(linha, coluna, codigo); };
    QWidget* editor = m_grade->indexWidget(celula);
    const auto* caixa = qobject_cast<QLineEdit*>(editor);
    const QString atual = caixa ? caixa->text().trimmed() : TextoDoValor(m_linhas[linha].valores.value(coluna));
    lista->Abre(m_grade->viewport(), m_grade->visualRect(celula), atual);
    return true;
}

// The code chosen goes into the cell as if typed there: through the open editor, or as the cell's edit.
void GradeDetalhe::Escolhe(int linha, int coluna, const QString& codigo) {
    if (linha >= Linhas()) return;
    const QModelIndex celula = m_grade->model()->index(linha, coluna);
    m_grade->setFocus();
    if (QWidget* editor = m_grade->indexWidget(celula))
        m_delegado->Confirma(editor, codigo);
    else
        m_grade->model()->setData(celula, codigo, Qt::EditRole);
    if (linha < Linhas()) m_grade->setCurrentIndex(m_grade->model()->index(linha, coluna));
}

// F4 or Alt+Down in a cell, a double click in a cell's editor.
bool GradeDetalhe::TeclaDaLista(const QEvent* evento) const {
    if (evento->type() == QEvent::MouseButtonDblClick) return true;
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    return (tecla->key() == Qt::Key_F4 && tecla->modifiers() == Qt::NoModifier) ||
           (tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::AltModifier);
}

void GradeDetalhe::LostFocus() {
    if (m_janela.vgSituacao == SituacaoTela::Navegando || m_janela.vgPriVez || m_estado == LinhaPendente::Nenhuma)
        return;
    if (m_janela.vgSituacao == SituacaoTela::CancelaLinha) {
        const bool nova = m_estado == LinhaPendente::Nova;
        Termina(true);
        // A new row given up leaves its place empty: the next keys begin a row there, at its first
        // cell, as after Down saved one (the cell left would take the row's first value). A stored row
        // given up keeps the cursor where it was, on its stored values.
        if (nova) VaiParaANovaLinha();
        return;
    }
    if (!Grava()) m_grade->setFocus();
}

// The clerk went from a pending row to a box of the header: the row is saved first, as leaving the
// grid does, so that the header is typed on a window at rest and the next save stores what was typed
// there (a header typed over a pending row would be shown again as stored once the row is saved).
// A row refused keeps the focus in the grid, its reason told; nothing typed is lost.
void GradeDetalhe::AoEntrarNoCabecalho(QWidget* agora) {
    // The frame maximised or restored moves the focus and gives it back: the clerk did not move.
    if (m_estado == LinhaPendente::Nenhuma || m_gravando || !agora || m_janela.vgPriVez || MudancaDeMoldura::Ativa())
        return;
    if (!EhCaixaDoCabecalho(agora)) return;
    const OperacaoDaTela vez(m_janela);
    if (!vez.PodeComecar()) return;
    m_gravando = true;
    LostFocus();
    m_gravando = false;
}

bool GradeDetalhe::EhCaixaDoCabecalho(const QWidget* w) const {
    if (!w) return false;
    for (int i = 0; i < m_janela.Campos(); ++i)
        if (m_janela.Caixa(i) == w) return true;
    return false;
}

// The focus back in the header box the clerk last left, while it still takes the focus; else in the
// window's first box.
void GradeDetalhe::VoltaACaixaDeixada() {
    if (m_caixaDeixada && m_caixaDeixada->isVisible() && m_caixaDeixada->isEnabled())
        m_caixaDeixada->setFocus(Qt::OtherFocusReason);
    else
        FocaPrimeiroCampo(m_janela);
}

// The pending row is given up: the window back at rest, the rows as stored.
void GradeDetalhe::Termina(bool recarrega, const QByteArray& seguir) {
    m_comecadaPeloEditor = false;
    m_estado = LinhaPendente::Nenhuma;
    m_pendente = -1;
    if (aoTerminar) aoTerminar();
    m_janela.vgSituacao = SituacaoTela::Navegando;
    if (recarrega) Rele(seguir);
    if (ControleBotoes* b = Botoes()) b->AtualizaBotoes(m_janela, SituacaoTela::Navegando);
    emit EstadoMudou();
}

// Inside the row's unit of work: the stored row taken with its lock (a row another station is
// editing gives the lock error, which the caller waits out) and read as the file holds it now. No
// other station can write it until the unit ends, so what is compared and what the header's delta
// is worked out from is what the write replaces or the delete removes.
QVariantList GradeDetalhe::LeSobTrava(engine::Recordset& rs, const QByteArray& marca) {
    rs.setBookmark(marca); // reads the row again from the file; 3167 when it was deleted
    rs.Edit();             // the row's lock: a row another station holds is not taken away from it
    QVariantList guardada;
    for (const ColunaDetalhe& c : std::as_const(m_colunas)) guardada.append(rs.Fields(c.campo).Value());
    return guardada;
}

bool GradeDetalhe::MudouNoBanco(const QVariantList& guardada, const LinhaDetalhe& linha) const {
    for (int c = 0; c < m_colunas.size(); ++c) {
        // A field filled since it was read, when it was empty, counts as a change too.
        if (ValoresDiferem(linha.lidos[c], guardada[c])) return true;
    }
    return false;
}

// A row refused because the file no longer holds what the grid read (changed or deleted by another
// station): the pending edit is dropped and every window shows what is stored, its rows and the
// header's figures (a total moved by the other station's write) alike.
void GradeDetalhe::MostraGuardado() {
    Termina(true);
    OperacoesRegistro::RemontaForm();
}

bool GradeDetalhe::Grava() {
    LinhaDetalhe& linha = m_linhas[m_pendente];
    // The clerk's answers to the checks' questions belong to this save alone.
    checagens.Esquece();
    const auto esquece = qScopeGuard([this] { checagens.Esquece(); });
    // A code naming no record is told first: the window's rules would read that record.
    QString resposta;
    try {
        resposta = CodigoSemCadastro(linha.valores);
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return false;
    }
    if (resposta.isEmpty() && valida) resposta = valida(linha.valores);
    if (!resposta.isEmpty()) {
        if (RespostaExecutar::EhTextoErro(resposta))
            Avisos().erro(RespostaExecutar::Interpreta(resposta));
        else
            Avisos().mensagem(resposta);
        return false;
    }
    const bool nova = m_estado == LinhaPendente::Nova;
    engine::Recordset& rs = Registros();
    core::OrigemAlteracao origem{m_janela.vgDbAtual, m_tabela, &rs, m_indice};
    QByteArray gravada; // the saved row's bookmark
    bool mudou = false; // the stored row is no longer the one the grid read
    int naoCabe = -1;   // the column whose value the field's type cannot hold
    std::optional<Achado> parada; // what a check in the unit found, told once the unit rolled back
    ChamaAntesDaUnidade();
    try {
        for (;;) {
            // The check, the lock, the write and the header's delta in one unit of work, each from the
            // row as read under its lock: a write another station makes before the lock is seen by the
            // check, and none can come between the check and the write.
            RepeteEmBloqueio(
                [&] {
                    parada.reset();
                    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
                    // No row for a header another station deleted or re-keyed meanwhile.
                    Cabecalho()->Confere(false);
                    QVariantList guardada; // the row as stored, read under its lock; empty for a new row
                    if (nova) {
                        parada = checagens.Confere(linha.valores, guardada);
                        if (parada) return; // the unit rolls back: nothing written
                        core::RegistraAlteracao(origem, SituacaoTela::Incluindo, true);
                        rs.AddNew();
                    } else {
                        guardada = LeSobTrava(rs, linha.marca);
                        mudou = MudouNoBanco(guardada, linha);
                        if (!mudou) parada = checagens.Confere(linha.valores, guardada);
                        if (mudou || parada) {
                            rs.CancelUpdate(); // the unit rolls back: nothing written
                            return;
                        }
                        core::RegistraAlteracao(origem, SituacaoTela::Alterando, true);
                    }
                    for (int k = 0; k < m_camposChave.size(); ++k) rs.Fields(m_camposChave[k]).setValue(m_chave[k]);
                    for (int c = 0; c < m_colunas.size(); ++c) {
                        try {
                            rs.Fields(m_colunas[c].campo).setValue(linha.valores[c]);
                        } catch (const engine::DbError& e) {
                            if (e.numero() == engine::Erro::ConversaoDeTipo) naoCabe = c;
                            throw; // the unit rolls back: nothing written
                        }
                    }
                    if (completaLinha) completaLinha(rs);
                    rs.Update();
                    rs.setBookmark(rs.LastModified());
                    gravada = rs.Bookmark();
                    if (naUnidade) naUnidade(*core::gBD[m_janela.vgDbAtual], guardada, linha.valores);
                    unidade.commit();
                },
                kEsperaBloqueioS);
            if (mudou) {
                Avisos().erro({m_janela.TituloCurto(), 3600, core::TextoRecurso(kTextoConcorrencia)});
                MostraGuardado();
                return false;
            }
            if (!parada) break;
            // Told or asked now that the unit has rolled back; a Yes saves again, checked again.
            if (!checagens.Resolve(*parada)) return false;
        }
        core::RegistraAlteracao(origem, nova ? SituacaoTela::Incluindo : SituacaoTela::Alterando, false);
    } catch (const CabecalhoMudou& cabecalhoMudou) {
        MostraCabecalhoGuardado(cabecalhoMudou, QStringLiteral("gravado"));
        return false;
    } catch (const engine::DbError& e) {
        // A row that repeats another's key, or holds a number its field cannot (the mask allows more
        // digits than the field's type), is the user's slip, told in the window's words; the row
        // stays in edit for correction.
        if (e.numero() == engine::Erro::ChaveDuplicada)
            Avisos().mensagem(mensagemRepetida);
        else if (naoCabe >= 0)
            Avisos().mensagem(TextoNumeroNaoCabe(m_colunas[naoCabe].legenda, TextoDoValor(linha.valores[naoCabe])));
        else
            Avisos().erro({e.origem(), e.numero(), e.descricao()});
        // A row another station deleted meanwhile cannot be saved: the window shows what is left.
        if (e.numero() == engine::Erro::RegistroExcluido) MostraGuardado();
        return false;
    }
    if (depois) depois();
    // The save may move rows in their order: the cursor stays with the row it stands on (the one
    // saved, or the one the clerk moved to), so that the next keys reach that row, not whichever
    // took its place.
    const bool naGravada = m_grade->currentIndex().row() == m_pendente;
    Termina(true, naGravada ? gravada : m_grade->Bookmark());
    OperacoesRegistro::RemontaForm();
    AvisaGravacaoNaoConfirmada(core::gDBEngine().Workspaces(0));
    return true;
}

void GradeDetalhe::Exclui() {
    const int linha = m_grade->currentIndex().row();
    if (m_estado != LinhaPendente::Nenhuma) {
        QApplication::beep();
        return;
    }
    if (linha < 0 || linha >= Linhas() || m_linhas[linha].marca.isEmpty()) return;
    if (Ambiente().permissao && Ambiente().permissao(m_janela.vgDbAtual, m_tabela, kDireitoExclusao) == 0) return;
    const TelaOcupada ocupada(true); // ready again when the row is gone or kept, however this ends
    if (!Avisos().confirma(core::TextoRecurso(kTextoExcluiLinha))) {
        core::gDBEngine().Idle();
        return;
    }
    engine::Recordset& rs = Registros();
    core::OrigemAlteracao origem{m_janela.vgDbAtual, m_tabela, &rs, m_indice};
    try {
        // The header's delta takes off what the file holds under the row's lock, not what the grid
        // read (another station may have changed the row since).
        RepeteEmBloqueio(
            [&] {
                engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
                // The header held as F2 holds it, until the unit ends: a record another station is
                // editing loses no item under it. Refused at once, as F2 is: that lock is held for as
                // long as the other clerk edits, and no wait here would outlast it.
                const std::unique_ptr<CabecalhoDosItens> cabecalho = Cabecalho();
                cabecalho->Confere(true);
                const QVariantList guardada = LeSobTrava(rs, m_linhas[linha].marca);
                core::RegistraAlteracao(origem, SituacaoTela::Excluindo, true);
                rs.Update();
                rs.Delete();
                if (naUnidade) naUnidade(*core::gBD[m_janela.vgDbAtual], guardada, QVariantList());
                unidade.commit();
            },
            kEsperaBloqueioS);
        core::RegistraAlteracao(origem, SituacaoTela::Excluindo, false);
        m_janela.vgSituacao = SituacaoTela::LinhaExcluida;
        if (depois) depois();
        m_janela.vgSituacao = SituacaoTela::Navegando;
        AvisaGravacaoNaoConfirmada(core::gDBEngine().Workspaces(0));
    } catch (const CabecalhoMudou& mudou) {
        core::gDBEngine().Idle();
        MostraCabecalhoGuardado(mudou, QStringLiteral("excluído"));
        return;
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    core::gDBEngine().Idle();
    Rele();
    OperacoesRegistro::RemontaForm();
}

std::unique_ptr<CabecalhoDosItens> GradeDetalhe::Cabecalho() const {
    return std::make_unique<CabecalhoDosItens>(*core::gBD[m_janela.vgDbAtual], m_janela.vgIdentTab, m_marcaCabecalho,
                                               m_camposCabecalho, m_chave);
}

// What another station did to the header is told over what the file holds: a header deleted is
// left as after a delete made here (to a stored record, or none), a header re-keyed is shown anew
// with its rows under its new key; a row pending is given up, as after any refusal by another
// station. A header being edited elsewhere changed nothing yet: the rows are read again all the same.
void GradeDetalhe::MostraCabecalhoGuardado(const CabecalhoMudou& mudou, const QString& acao) {
    CabecalhoMudou dito = mudou;
    for (QString& campo : dito.campos) campo = m_janela.Legenda(campo);
    if (m_estado != LinhaPendente::Nenhuma) Termina(false);
    if (mudou.motivo == CabecalhoMudou::Motivo::Excluido)
        Navega(m_janela, CodigoNavega::AposExclusao);
    else
        Rele();
    OperacoesRegistro::RemontaForm();
    Avisos().aviso(dito.Texto(acao));
}

// Down on a new row typed at the end of the grid, where no row lies below to move to, leaves it as
// moving to another row does: the cell being typed goes to the row, the row is saved, and the
// cursor goes down to the next new row's place. A row the rules refuse stays, told why.
bool GradeDetalhe::DesceDaNovaLinha(const QEvent* evento) {
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_Down || tecla->modifiers() != Qt::NoModifier) return false;
    if (m_estado != LinhaPendente::Nova || m_pendente != Linhas() - 1 || m_grade->currentIndex().row() != m_pendente)
        return false;
    if (!m_grade->ConfirmaEdicao()) return true;
    const OperacaoDaTela vez(m_janela);
    if (!vez.PodeComecar()) {
        QApplication::beep();
        return true;
    }
    LostFocus();
    if (m_estado == LinhaPendente::Nenhuma) VaiParaANovaLinha();
    return true;
}

// Down from the last stored row reaches the place of a new row as a click into it does: at its
// first cell, where a row is typed from, whatever cell the cursor left (the month typed next went
// into the value cell, and the row was refused for an empty month on every Down).
bool GradeDetalhe::DesceParaANovaLinha(const QEvent* evento) {
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_Down || tecla->modifiers() != Qt::NoModifier) return false;
    if (m_grade->currentIndex().row() != Linhas() - 2) return false;
    if (!m_grade->ConfirmaEdicao()) return true;
    VaiParaANovaLinha();
    return true;
}

// The cursor to the first cell the clerk types of the new row's place.
void GradeDetalhe::VaiParaANovaLinha() {
    int coluna = 0;
    while (coluna + 1 < m_colunas.size() && m_colunas[coluna].somenteLeitura) ++coluna;
    m_grade->setCurrentIndex(m_grade->model()->index(Linhas() - 1, coluna));
    // Leaving a changed row saves it and reads the rows again: the place is the new last one.
    if (m_estado == LinhaPendente::Nenhuma && m_grade->currentIndex().row() != Linhas() - 1)
        m_grade->setCurrentIndex(m_grade->model()->index(Linhas() - 1, coluna));
    // In sight, even when the cursor stood there already (rows read anew below a cursor the view
    // kept): keys typed into a cell out of sight are typed blind.
    m_grade->scrollTo(m_grade->currentIndex());
}

// A click into the empty area below the rows chooses no cell: the view would leave the cursor on
// the cell it stood on, a stored row's, and the keys typed next would change that row. Where a new
// row may be typed, the cursor goes to its first cell, as Down from the last row goes; where none
// may, the click moves nothing and the keys are refused as on any cell.
bool GradeDetalhe::CliqueAbaixoDasLinhas(const QEvent* evento) {
    const auto* clique = static_cast<const QMouseEvent*>(evento);
    if (clique->button() != Qt::LeftButton || m_grade->indexAt(clique->position().toPoint()).isValid()) return false;
    if (!PodeEditar(Linhas() - 1)) return false;
    if (!m_grade->ConfirmaEdicao()) return true;
    VaiParaANovaLinha();
    return false;
}

// A key an input method hands over as committed text, on a cell with no editor open, opens the
// cell's editor as a key press does, and that text is typed into it: the view alone would open the
// editor without handing it the text, and the value's first character would be lost.
bool GradeDetalhe::TextoDoMetodo(QEvent* evento) {
    auto* texto = static_cast<QInputMethodEvent*>(evento);
    const QModelIndex celula = m_grade->currentIndex();
    if (texto->commitString().isEmpty() || !texto->preeditString().isEmpty() || !celula.isValid() ||
        m_grade->indexWidget(celula))
        return false;
    m_grade->edit(celula);
    // A cell that may not change now opened no editor: the refusal is told already.
    if (QWidget* editor = m_grade->indexWidget(celula)) QCoreApplication::sendEvent(editor, texto);
    return true;
}

// Six events of the grid (and of the editors of its list columns) are handled here before the view
// or the editor sees them; a case that has taken its event returns true, and the view does nothing
// more with it. The order:
// 1. The press that follows a focus whose header save read rows anew under its point: dropped.
//    First, as nothing may act on it: the click below the rows (2) would move the cursor for it.
// 2. A press below the rows: the cursor to the new row's first cell, the press going on to the view
//    for the focus. After 1, the only other case of that event; before the view, which would leave
//    the cursor on a stored row.
// 3. An input method's text on the grid with no editor open: typed into the editor it opens. An
//    event no other case takes; here before the view, which would open the editor without the text.
// 4. The list's keys (F4, Alt+Down; a double click in an editor): the list dropped. Before 5, so that
//    a key of the list is never read as a move (5 takes a bare Down only); before the editor, which
//    would take F4 and the double click as its own.
// 5. Down on the new row, or from the last stored row to it: the row saved, or the cursor to the new
//    row's first cell, where the view would not move from the last row, or keep the column.
// 6. The focus coming into the grid while the header is being typed: the header saved first. Last:
//    a focus event, which no other case takes; it stops the event only when the save was not made,
//    and the grid takes the focus after a save as after any entry.
bool GradeDetalhe::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_grade->viewport() && evento->type() == QEvent::MouseButtonPress &&
        std::exchange(m_pressaoSobreLinhasNovas, false))
        return true;
    if (objeto == m_grade->viewport() && evento->type() == QEvent::MouseButtonPress && CliqueAbaixoDasLinhas(evento))
        return true;
    if (objeto == m_grade && evento->type() == QEvent::InputMethod && TextoDoMetodo(evento)) return true;
    const bool naGrade = objeto == m_grade && evento->type() == QEvent::KeyPress;
    const bool noEditor = objeto != m_grade && qobject_cast<QWidget*>(objeto) &&
                          static_cast<QWidget*>(objeto)->parentWidget() == m_grade->viewport();
    if ((naGrade || noEditor) && TeclaDaLista(evento)) {
        const QModelIndex celula = m_grade->currentIndex();
        if (celula.isValid() && Lista(celula.column())) {
            if (!AbreLista(celula.row(), celula.column())) QApplication::beep();
            return true;
        }
    }
    if ((naGrade || (noEditor && evento->type() == QEvent::KeyPress)) &&
        (DesceDaNovaLinha(evento) || DesceParaANovaLinha(evento)))
        return true;
    // The focus given back to the grid while the header's save (or another save or move of the
    // window) runs, when its wait's note closes: that save goes on; another would store the header
    // twice.
    if (objeto == m_grade && evento->type() == QEvent::FocusIn && m_janela.vgSituacao >= SituacaoTela::Incluindo &&
        m_janela.vgSituacao <= SituacaoTela::Alterando && !OperacaoDaTela::EmCurso(m_janela)) {
        // A header being typed is saved before its rows can be touched; the rows are typed next,
        // so the edit lock stays open and the focus stays in the grid, whatever the save moved it to.
        const int linhasAntes = Linhas();
        if (!m_janela.GravaCabecalhoParaItens()) {
            // A refusal about a box has put the focus there, for the value typed next; a save that
            // could not be made and names no box (its wait given up) leaves the clerk where they
            // were: in the box left for the grid, else the first one.
            const QWidget* foco = m_janela.focusWidget();
            if (!foco || foco == m_grade || m_grade->isAncestorOf(foco)) VoltaACaixaDeixada();
            return true;
        }
        if (QApplication::focusWidget() != m_grade) m_grade->setFocus(Qt::OtherFocusReason);
        // The rows are typed next, from the new row's first cell, however the grid was entered: a
        // click into the grid's empty area sets no cell, and keys typed without one reach no row
        // but the stored header's boxes. A click into a cell moves the cursor there afterwards, as
        // the click's press reaches the grid after this focus.
        VaiParaANovaLinha();
        // A save that read other rows (a plan built anew) puts them under the click's point, where
        // the clerk saw the empty area or the new row's place: that press chooses no row of them.
        // It follows this focus at once; no later click is taken for it.
        m_pressaoSobreLinhasNovas =
            static_cast<const QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason && Linhas() != linhasAntes;
        if (m_pressaoSobreLinhasNovas) QTimer::singleShot(0, this, [this] { m_pressaoSobreLinhasNovas = false; });
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace zov::shell

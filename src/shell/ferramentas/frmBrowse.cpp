#include "shell/ferramentas/frmBrowse.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"
#include "shell/ferramentas/ExecucaoConsulta.h"
#include "shell/ferramentas/FechoFerramenta.h"
#include "shell/ferramentas/LinhasDaConsulta.h"

#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/ConsultaLeitura.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/CondicaoFiltro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/ferramentas/frmFiltra.h"
#include "shell/ferramentas/GradeTarvoConfiguravel.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/tela/AberturaTabela.h"
#include "shell/tela/CodigosTela.h"

#include "core/base/Ini.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <malloc.h>

namespace zov::shell {

using ferramentas::TipoDoCampo;
using ferramentas::SoDe;

namespace {

constexpr int kTextoTitulo = 1630;
constexpr int kEsperaFiltroMs = 500;
constexpr int kLarguraMemoTwips = 2000;
constexpr int kTwipsPorPixel = 15;

// A number or date of a column without a mask: money and decimals with a comma and without the
// zeros after their last digit, whole numbers whole.
QString TextoSemMascara(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>() || v.typeId() == QMetaType::Double ||
        v.typeId() == QMetaType::Float) {
        QString texto = TextoDoValor(v); // "322,8000"
        if (texto.contains(u',')) {
            while (texto.endsWith(u'0')) texto.chop(1);
            if (texto.endsWith(u',')) texto.chop(1);
        }
        return texto;
    }
    return TextoDoValor(v);
}

} // namespace

frmBrowse::frmBrowse(int banco, const QString& sql, const QString& titulo, const QString& filtroInicial,
                     const QString& ordemInicial, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("frmBrowse"));
    vgTipo = TipoTela::GradeConsulta;
    vgCaracteristica = CaracteristicaTela::GradeConsulta;
    vgFormID = NumeroTela::frmBrowse;
    vgSituacao = SituacaoTela::Navegando;
    vgTemFiltro = true;
    vgTemBrowse = true;
    vgDbAtual = banco;
    vgQueryAtual = sql;
    vgIdentTab = sql;
    vgFiltroInicial = filtroInicial;
    vgOrdemInicial = ordemInicial;
    vgTitConsulta = titulo;
    setWindowTitle(Legenda(titulo));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_picFundo = new QWidget(this);
    m_picFundo->setObjectName(QStringLiteral("picFundo"));
    new QHBoxLayout(m_picFundo);
    m_picFundo->layout()->setContentsMargins(0, 0, 0, 0);
    m_picFundo->layout()->setSpacing(0);
    m_grade = new platform::TarvoGrid(this);
    m_grade->setObjectName(QStringLiteral("dbgBrowse"));
    m_grade->AllowAddNew = false;
    m_grade->AllowDelete = false;
    m_grade->AllowUpdate = false;
    layout->addWidget(m_picFundo);
    layout->addWidget(m_grade, 1);
    m_timRefresh = new QTimer(this);
    m_timRefresh->setObjectName(QStringLiteral("timRefresh"));
    m_timRefresh->setSingleShot(true);
    m_timRefresh->setInterval(kEsperaFiltroMs);
    connect(m_timRefresh, &QTimer::timeout, this, &frmBrowse::AplicaFiltroLinha);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { AjustaCampos(); });
    connect(m_grade, &platform::TarvoGrid::ColunasMovidas, this, [this] { AjustaCampos(); });
    m_configuravel = std::make_unique<GradeTarvoConfiguravel>(*m_grade, vgGrvCol);

    // The user's filter and order kept for this query on this station, before the first opening.
    LeConfiguracaoTela(*this, LocalFerramentas());
    Reabre();
    MontaColunas();
    resize(640, 400);
}

frmBrowse::~frmBrowse() = default;

QString frmBrowse::Legenda(const QString& titulo) {
    const QString cabeca = core::TextoRecurso(kTextoTitulo);
    return (cabeca.isEmpty() ? QStringLiteral("Consulta: ") : cabeca) + titulo;
}

QString frmBrowse::SecaoConfiguracao(const QString& titulo) {
    return SecaoTela(QStringLiteral("frmBrowse"), Legenda(titulo), LocalFerramentas());
}

GradeConfiguravel* frmBrowse::dbgBrowseConfiguravel() { return m_configuravel.get(); }

void frmBrowse::PosicionaTela() {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        moldura->setMinimumSize(kLarguraMinimaTwips / kTwipsPorPixel, kAlturaMinimaTwips / kTwipsPorPixel);
        // Without a size kept for this query on this station, the window opens as large as its
        // columns and rows need; the settings then fit it into the work area.
        const LocalConfiguracao local = LocalFerramentas();
        if (core::LeIni(SecaoConfiguracao(vgTitConsulta), QStringLiteral("Width"), local.arquivo).isEmpty())
            moldura->resize(TamanhoDoConteudo() + (moldura->sizeHint() - sizeHint()));
    }
    LeConfiguracaoTela(*this, LocalFerramentas());
    AjustaCampos();
}

QSize frmBrowse::TamanhoDoConteudo() const {
    const int moldura = 2 * m_grade->frameWidth();
    // Room for the vertical scroll bar always: rows that overflow show it, and it would take its
    // width from the last column, cutting a right-aligned figure's last digits (35.250 read 35.25).
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grade);
    // The row markers take the width they are given, not their empty sections' size hint; they
    // count before the window is first shown too (isVisible is false until then).
    const QHeaderView& marcadores = *m_grade->verticalHeader();
    int largura = moldura + barra + (marcadores.isVisibleTo(m_grade) ? marcadores.width() : 0);
    for (int i = 0; i < m_grade->Cols(); ++i)
        if (!m_grade->isColumnHidden(i)) largura += m_grade->columnWidth(i);
    // Rows beyond the work area's height are reached by scrolling anyway: counting them stops there.
    const int linhas = std::min(m_fonte ? m_fonte->Linhas() : 0, 200);
    const int altura = m_picFundo->height() + moldura + barra + m_grade->horizontalHeader()->sizeHint().height() +
                       linhas * m_grade->verticalHeader()->defaultSectionSize();
    return {largura, altura};
}

void frmBrowse::closeEvent(QCloseEvent* evento) {
    if (m_fechada) {
        evento->accept();
        return;
    }
    m_fechada = true;
    m_timRefresh->stop();
    if (!vgGrvFiltro) {
        vgUltimoFiltro.clear();
        vgUltimoFiltroComTit.clear();
        vgUltimaOrdem.clear();
        vgUltimaOrdemComTit.clear();
    }
    evento->accept();
    FechaFerramenta(*this, *this);
    // The record set and its rows have just gone, and the reading's connections with their page
    // caches went when it ended: the C library keeps freed heap for later, which after a large
    // result is hundreds of megabytes the system never sees again. It is given back now.
    malloc_trim(0);
}

void frmBrowse::Reabre() {
    engine::Database* banco = core::gBD[vgDbAtual].get();
    if (!banco) return;
    FontesAbertura fontes;
    QString corte;
    try {
        AbreTabelaTela(*this, fontes, [this, banco, &corte](TelaRegistros& j, const PlanoAbertura& plano) {
            // A saved query is text anyone with the data folder can edit: it runs only as one
            // reading statement on tables the group may consult.
            for (const QString& tabela : engine::TabelasDaLeitura(*banco, plano.sql))
                if (Ambiente().permissao && Ambiente().permissao(j.vgDbAtual, tabela, 1) == 0)
                    throw engine::DbError(engine::Erro::NaoAtualizavel,
                                          QStringLiteral("A consulta lê a tabela \"%1\", que o seu grupo não pode consultar.")
                                              .arg(tabela));
            // The query may take any time: it runs without holding the program, and may be stopped.
            j.vgTb = ExecutaConsulta(*banco, plano.sql, engine::dbOpenDynaset, isVisible() ? this : nullptr, &corte);
            j.vgSQL = plano.sql;
        });
    } catch (const engine::DbError& e) {
        // The log says which run failed: the query's first (no rows yet), or a run again with a new
        // filter or order.
        if (!vgTb)
            qWarning("Consulta não executada: %s", e.what());
        else
            qWarning("Consulta não refeita: %s", e.what());
        // A wait given up is told once: asking the error box claims the telling, so a read that
        // follows while the file is still held (a rights look-up, an activation) is passed over.
        if (e.numero() == engine::Erro::OperacaoCancelada && ErroCalado(e.numero())) return;
        // A query that does not open at all is refused with its reason and gets no window.
        if (!vgTb) {
            if (Avisos().aviso) Avisos().aviso(e.descricao());
            return;
        }
        // The rows of the last statement do not answer the filter or order just asked for: the
        // grid shows none until one that opens. The record set is kept for its fields, which the
        // filter dialog offers to mend the condition.
        m_semLinhas = true;
        if (m_fonte) m_grade->ReBind();
        if (Avisos().aviso)
            Avisos().aviso(QStringLiteral("A consulta não pôde ser refeita com o filtro e a ordem pedidos, e a grade "
                                          "fica vazia até que sejam corrigidos.\n\n") +
                           e.descricao());
        return;
    }
    m_semLinhas = false;
    if (m_fonte) {
        m_grade->ReBind();
        AlargaAosValores();
    }
    // A query with more rows than a run keeps shows the first ones, and says so.
    if (!corte.isEmpty() && Avisos().aviso) Avisos().aviso(corte);
}

void frmBrowse::MontaColunas() {
    if (!vgTb) return;
    const QFontMetrics medida(font());
    QList<platform::ColunaGrade> colunas;
    for (int i = 0; i < vgTb->Fields().Count(); ++i) {
        const engine::Field& f = vgTb->Fields(i);
        platform::ColunaGrade c;
        c.Caption = core::DicionarioCampo(f.Name, core::kItemLegenda);
        if (c.Caption.isEmpty()) c.Caption = f.Name;
        c.DataField = f.Name;
        c.Tipo = TipoDoCampo(f.Type);
        c.Direita = c.Tipo == kNumero;
        const QString mascara = core::DicionarioCampo(f.Name, core::kItemMascara);
        // Numbers are as wide as their mask, other columns as their size, in "n"s of the font.
        const int caracteres = c.Tipo == kNumero && !mascara.isEmpty() ? int(mascara.size()) : f.Size;
        const int largura = f.Type == engine::dbMemo ? kLarguraMemoTwips / kTwipsPorPixel
                                                     : caracteres * medida.horizontalAdvance(u'n') + 6;
        c.Largura = std::max(largura, medida.horizontalAdvance(c.Caption) + 6);
        m_campos.append(f.Name);
        m_tipos.append(c.Tipo);
        auto* caixa = new QLineEdit(m_picFundo);
        caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(i));
        auto controle = std::make_unique<FormataCampos>();
        controle->CtPri(caixa);
        controle->DataType(c.Tipo == kCaixaMarcacao ? kNumero : c.Tipo);
        controle->Mask(c.Tipo == kCaixaMarcacao ? QStringLiteral("99") : core::DicionarioCampo(f.Name, core::kItemMascara));
        if (c.Direita) controle->Alignment(1);
        // Numbers and dates are shown as the field shows them everywhere (money with its cents);
        // texts as they are stored.
        if (c.Tipo == kNumero || c.Tipo == kData)
            c.Formata = [controle = controle.get(), comMascara = !mascara.isEmpty()](const QVariant& v) {
                return comMascara ? controle->FormatText(TextoDoValor(v)) : TextoSemMascara(v);
            };
        if (c.Tipo == kTexto && f.Size > 0) caixa->setMaxLength(f.Size);
        if (c.Tipo == kMemo) caixa->setMaxLength(c.Largura * kTwipsPorPixel);
        connect(caixa, &QLineEdit::textChanged, this, [this] { m_timRefresh->start(); });
        m_caixas.append(caixa);
        m_controles.push_back(std::move(controle));
        colunas.append(c);
    }
    m_grade->DefineColunas(colunas);
    // The grid shows the rows the run kept, where they lie: no second copy of a large result.
    m_fonte = std::make_shared<LinhasDaConsulta>([this] { return m_semLinhas ? nullptr : vgTb.get(); });
    m_grade->DefineFonte(m_fonte);
    m_grade->ReBind();
    AlargaAosValores();
    m_picFundo->setFixedHeight(m_caixas.isEmpty() ? 0 : m_caixas.first()->sizeHint().height());
    AjustaCampos();
}

void frmBrowse::AlargaAosValores() {
    const QList<platform::ColunaGrade>& colunas = m_grade->Colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i].Tipo == kMemo) continue; // a memo keeps its fixed width; its tip shows it whole
        const LinhasDaConsulta::MaisLargos valores = m_fonte->ValoresMaisLargos(i);
        int precisa = 0;
        for (const QVariant& v : {valores.maior, valores.menor}) {
            if (!v.isValid() || v.isNull()) continue;
            const QString texto = colunas[i].Formata ? colunas[i].Formata(v) : v.toString();
            precisa = std::max(precisa, m_grade->LarguraParaTexto(texto));
        }
        if (precisa > m_grade->columnWidth(i)) m_grade->setColumnWidth(i, precisa);
    }
}

bool frmBrowse::AjustaCampos(std::optional<bool>) {
    const int inicio = m_grade->verticalHeader()->isVisibleTo(m_grade) ? m_grade->verticalHeader()->width() : 0;
    for (int i = 0; i < m_caixas.size(); ++i) {
        const bool visivel = !m_grade->isColumnHidden(i);
        m_caixas[i]->setVisible(visivel);
        if (!visivel) continue;
        const int x = inicio + m_grade->columnViewportPosition(i) + m_grade->frameWidth();
        m_caixas[i]->setGeometry(x, 0, m_grade->columnWidth(i) + 1, m_picFundo->height());
    }
    return true;
}

void frmBrowse::AplicaFiltroLinha() {
    QList<CaixaFiltro> caixas;
    for (int i = 0; i < m_caixas.size(); ++i)
        caixas.append({m_campos[i], m_tipos[i], m_caixas[i]->text(), m_controles[i]->Value()});
    vgUltimoFiltro = CondicaoFiltro(gUltimoFiltroTransf, caixas, vgSQL, true);
    Reabre();
}

void frmBrowse::Reposition() {
    if (m_semLinhas) return;
    if (vgTb && vgTb->RecordCount() > 0 && !vgTb->Bof() && !vgTb->Eof()) m_grade->Bookmark(vgTb->Bookmark());
}

SituacaoRegistros frmBrowse::Registros() const {
    if (!vgTb || m_semLinhas) return {};
    return {vgTb->RecordCount(), vgTb->Bof(), vgTb->Eof()};
}

void frmBrowse::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace zov::shell

#include "shell/entrada/TelaEntrada.h"

#include "core/bancos/NomeOrgao.h"

#include "core/bancos/Sequencial.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "core/ui/FiguraRecurso.h"
#include "engine/AguardaArquivo.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/ControleCampo.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/ListaFixa.h"
#include "shell/campos/Mascara.h"
#include "shell/campos/Recusas.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/ChaveRepetida.h"
#include "shell/entrada/CondicaoFiltro.h"
#include "shell/entrada/FechoAdiado.h"
#include "core/dialogos/LogoLateral.h"
#include "shell/entrada/FonteRegistros.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/entrada/Navegacao.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/RepeteEmBloqueio.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/AberturaTabela.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/RespostaExecutar.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zov::shell {

namespace {

// A guidance label's example of a month ("Exemplo: 012024") given in the unit's working year
// ("012026"), as the messages about a month give theirs; a unit without a working year keeps it.
QString NotaDoAnoDeTrabalho(QString nota) {
    const QString ano = core::AnoDeTrabalho();
    if (ano.isEmpty()) return nota;
    static const QRegularExpression mes(QStringLiteral("\\b(0[1-9]|1[0-2])\\d{4}\\b"));
    return nota.replace(mes, QStringLiteral("\\1") + ano);
}

constexpr int kIntervaloFiltroMs = 500;
constexpr double kEsperaBloqueioS = 0.5;
constexpr int kTextoConcorrencia = 122;
constexpr int kAlturaFiltro = 22;
constexpr int kAlturaMinimaGrade = 220; // pixels: about ten rows
constexpr int kLarguraCaracter = 9; // pixels per mask character of a box
constexpr int kLarguraLista = 300;  // pixels of a box holding a list item ("n - TEXT")

} // namespace

TelaEntrada::TelaEntrada(QWidget* parent) : QWidget(parent) {
    vgTipo = TipoTela::EntradaComGrade;
    vgCaracteristica = CaracteristicaTela::Entrada;
    vgSituacao = SituacaoTela::Navegando;
    vgPriVez = true;
}

TelaEntrada::~TelaEntrada() {
    // The area may activate another window while this one is taken apart: it is no longer told.
    QObject::disconnect(m_ligacaoAtivacao);
    m_controles.clear();
    m_controlesFiltro.clear();
}

void TelaEntrada::Carrega(int textoTitulo, const QString& tituloPadrao, QList<CampoEntrada> campos,
                          OpcoesEntrada opcoes) {
    setWindowTitle(core::TextoRecursoOu(textoTitulo, tituloPadrao));
    m_campos = std::move(campos);
    m_opcoes = opcoes;
    vgIndEmUso = 1;
    vgPriVez = true;
    vgTipo = opcoes.browse ? TipoTela::EntradaComGrade : TipoTela::EntradaSimples;
    vgTemInclusao = vgTemExclusao = vgTemAlteracao = vgTemProcura = true;
    vgTemFiltro = vgTemBrowse = opcoes.browse;
    vgRepeticao = RepeticaoTela::NaoOferecida;
    vgCaracteristica = CaracteristicaTela::Entrada;
    vgSituacao = SituacaoTela::Navegando;
    m_filtroOriginal = vgFiltroInicial;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!opcoes.logoLateral.isEmpty()) CriaLogo(*layout);
    MontaFormulario();
    if (opcoes.figuraFundo > 0) {
        m_painel->ModoDesenho(platform::TarvoPainel::Esticada);
        m_painel->Picture(core::FiguraRecurso(opcoes.figuraFundo));
    }
    layout->addWidget(m_painel);
    if (opcoes.browse) {
        MontaBrowse();
        layout->addWidget(m_picFundo);
        layout->addWidget(m_grade, 1);
    }
    m_timRefresh = new QTimer(this);
    m_timRefresh->setObjectName(QStringLiteral("timRefresh"));
    m_timRefresh->setSingleShot(true);
    m_timRefresh->setInterval(kIntervaloFiltroMs);
    connect(m_timRefresh, &QTimer::timeout, this, &TelaEntrada::AplicaFiltroLinha);

    ServicosInicio servicos;
    servicos.botoes = Botoes();
    servicos.limpaSeletorOrdem = LimpaSeletorOrdem;
    servicos.abreTabela = [this](TelaRegistros&) { AbreRegistros(); };
    servicos.permissao = [](int bd, const QString& tabela) {
        return Ambiente().permissao ? Ambiente().permissao(bd, tabela, 0) : 0;
    };
    servicos.mostraVisao = [this](TelaRegistros&) { MostraVisao(); };
    IniciaTela(*this, servicos);
    LimitaCaixasAosCampos();
    vgPriVez = false;
    MostraVisao();
    Reposition();
}

// A box takes no more characters than its table field holds (a mask of flags sets no length), so
// a longer text is refused as it is typed, not by the database when it is saved.
void TelaEntrada::LimitaCaixasAosCampos() {
    if (!vgTb) return;
    for (int i = 0; i < m_campos.size(); ++i) {
        const QString& campo = m_campos[i].campo;
        if (campo.isEmpty() || !vgTb->Fields().Contem(campo)) continue;
        m_controles[i]->LimitaAoCampo(vgTb->Fields(campo).Size);
        DaEspacoAoTexto(i);
    }
}

namespace {

constexpr int kTextoLido = 60; // characters of a text read whole in its box; a longer one scrolls

// The width of a text of that many capitals and blanks, as a name or an address is written.
int LarguraDeMaiusculas(const QFontMetrics& fm, int letras) {
    const QString maiusculas = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    return int(double(fm.horizontalAdvance(maiusculas)) / maiusculas.size() * letras);
}

} // namespace

// A text box of a short field (a name, a document number) is wide enough for as many capitals as
// the field holds, whatever width its mask gave it: the value is read whole without scrolling. A
// longer field (a remark) scrolls in its box.
void TelaEntrada::DaEspacoAoTexto(int i) {
    auto* caixa = qobject_cast<QLineEdit*>(m_caixas[i]);
    const CampoEntrada& c = m_campos[i];
    if (!caixa || c.tipo != kTexto || !c.lista.isEmpty()) return;
    if (caixa->maxLength() > kTextoLido) {
        EstendeNaLinha(*caixa);
        m_caixasLongas.append(caixa);
        return;
    }
    constexpr int kMolduraETexto = 10; // pixels of the box's frame and text margins
    const int precisa = LarguraDeMaiusculas(caixa->fontMetrics(), caixa->maxLength()) + kMolduraETexto;
    if (precisa > caixa->minimumWidth()) caixa->setFixedWidth(precisa);
}

// The strip stands outside the layout, over the left margin the form and grids leave for it, so that
// it takes the window's whole height on every resize. Made before the window is placed, whose size
// counts it.
void TelaEntrada::CriaLogo(QVBoxLayout& layout) {
    constexpr int kLarguraLogo = 24; // pixels
    m_picLogotipo = new QLabel(this);
    m_picLogotipo->setObjectName(QStringLiteral("picLogotipo"));
    m_picLogotipo->setGeometry(0, 0, kLarguraLogo, height());
    layout.setContentsMargins(kLarguraLogo, 0, 0, 0);
    m_logo = std::make_unique<core::LogoLateral>();
    m_logo->Logotipo(m_opcoes.logoLateral);
    m_logo->PicLogo(m_picLogotipo);
}

void TelaEntrada::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // A wider grid shows more columns: their filter boxes come into view with them.
    if (m_grade && m_grade->isVisible()) AjustaCampos();
    if (!m_picLogotipo || isMinimized() || width() <= 0 || height() <= 0) return;
    m_picLogotipo->setGeometry(0, 0, m_picLogotipo->width(), height());
    m_logo->Draw();
}

QList<QPushButton*> TelaEntrada::AcrescentaBotoes(const QList<BotaoJanela>& botoes, LugarBotoes lugar) {
    const bool aoLado = lugar == LugarBotoes::AoLadoDoDetalhe && m_detalhe;
    QBoxLayout* fila = aoLado ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    QList<QPushButton*> feitos;
    for (const BotaoJanela& b : botoes) {
        auto* botao = new QPushButton(core::TextoRecursoOu(b.legenda, b.padrao), m_painel);
        botao->setObjectName(QStringLiteral("Botao(%1)").arg(feitos.size()));
        botao->setToolTip(!b.dica.isEmpty() ? b.dica : b.legenda > 0 ? core::TextoRecurso(b.legenda - 1) : QString());
        fila->addWidget(botao);
        feitos << botao;
    }
    fila->addStretch(1);
    auto* grade = static_cast<QGridLayout*>(m_painel->layout());
    if (!aoLado) {
        grade->addLayout(fila, grade->rowCount(), 0, 1, grade->columnCount());
        return feitos;
    }
    // The grid's row of the form holds the grid and, at its right, the column of buttons.
    QWidget* itens = m_detalhe->Grid();
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(itens), &linha, &coluna, &linhas, &colunas);
    grade->removeWidget(itens);
    auto* lado = new QHBoxLayout;
    lado->addWidget(itens, 1);
    lado->addLayout(fila);
    grade->addLayout(lado, linha, coluna, linhas, colunas);
    return feitos;
}

void TelaEntrada::MontaFormulario() {
    m_painel = new platform::TarvoPainel(this);
    m_painel->setObjectName(QStringLiteral("Painel(0)"));
    auto* grade = new QGridLayout(m_painel);
    grade->setContentsMargins(12, 10, 12, 10);
    grade->setHorizontalSpacing(8);
    // A long form stands in several columns of label and box, filled top to bottom.
    const int colunas = std::max(1, m_opcoes.colunasFormulario);
    qsizetype visiveis = 0;
    for (const CampoEntrada& c : m_campos) visiveis += c.campo.isEmpty() ? 0 : 1;
    const int porColuna = static_cast<int>((visiveis + colunas - 1) / colunas);
    m_colunasFormulario = colunas;
    for (int c = 0; c < colunas; ++c) grade->setColumnStretch(2 * c + 1, 1);
    int posicao = 0;
    for (int i = 0; i < m_campos.size(); ++i) {
        const CampoEntrada& c = m_campos[i];
        QWidget* caixa = CriaCaixa(c);
        caixa->setObjectName(QStringLiteral("txtCp(%1)").arg(i));
        caixa->setProperty("Index", i);
        if (!c.campo.isEmpty()) caixa->setProperty("DataField", c.campo);
        const int altura = m_alturaLinha;
        m_caixas.append(caixa);
        auto controle = std::make_unique<FormataCampos>();
        controle->CtPri(caixa);
        // Installed after the controller's, so the window sees its keys first.
        caixa->installEventFilter(this);
        controle->DataType(c.tipo);
        if (c.lista.isEmpty()) controle->Mask(c.mascara);
        if (c.zeros) controle->StuffChar(QStringLiteral("0"));
        if (EhNumerico(c.tipo)) controle->Alignment(1);
        if (c.campo.isEmpty()) {
            controle->Visible(false);
            m_controles.push_back(std::move(controle));
            continue;
        }
        auto* legenda = new QLabel(core::TextoRecursoOu(c.legenda, c.legendaPadrao), m_painel);
        legenda->setObjectName(QStringLiteral("Label(%1)").arg(i));
        legenda->setBuddy(caixa);
        controle->NomeDoCampo(legenda->text());
        const QString dica = c.legenda > 0 ? core::TextoRecurso(c.legenda + 1) : QString();
        if (!dica.isEmpty()) caixa->setToolTip(dica);
        const int largura = c.largura > 0 ? c.largura
                            : c.lista.isEmpty() ? std::max(60, kLarguraCaracter * (int(c.mascara.size()) + 2))
                                                : kLarguraLista;
        caixa->setFixedWidth(std::min(largura, 420));
        const int linhaGrade = porColuna > 0 ? posicao % porColuna : i;
        const int colunaGrade = porColuna > 0 ? 2 * (posicao / porColuna) : 0;
        ++posicao;
        grade->addWidget(legenda, linhaGrade, colunaGrade);
        // The box, its look-up button right beside it, and its description label.
        auto* linha = new QHBoxLayout;
        linha->setSpacing(2);
        linha->addWidget(caixa);
        grade->addLayout(linha, linhaGrade, colunaGrade + 1);
        m_linhasFormulario.append({legenda, linha});
        if (!c.lista.isEmpty() || c.calculadora) {
            auto* botao = new QToolButton(m_painel);
            botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(i));
            botao->setArrowType(Qt::DownArrow);
            botao->setFocusPolicy(Qt::NoFocus);
            botao->setFixedHeight(altura);
            auto* fundo = new QLabel(m_painel);
            fundo->setObjectName(QStringLiteral("labFdo%1").arg(i));
            linha->addWidget(botao);
            linha->addWidget(fundo);
            controle->CtFdo(fundo);
            controle->CtBot(botao);
            if (!c.lista.isEmpty()) controle->ListFields(c.lista);
        }
        if (c.consulta.Existe()) LigaConsulta(i, *linha, altura);
        if (c.nota > 0 || !c.notaPadrao.isEmpty()) {
            auto* nota = new QLabel(NotaDoAnoDeTrabalho(core::TextoRecursoOu(c.nota, c.notaPadrao)), m_painel);
            nota->setObjectName(QStringLiteral("labNota%1").arg(i));
            linha->addWidget(nota);
        }
        linha->addStretch(1);
        controle->Visible(true);
        connect(controle.get(), &FormataCampos::Alterado, this, &TelaEntrada::AoAlterarCampo);
        connect(controle.get(), &FormataCampos::DataRecusadaAoSair, this, [this, i] { RecusaDataAoSair(i); });
        connect(controle.get(), &FormataCampos::SaiuDoUltimoCampo, this, [this] {
            if (auto* salva = window()->findChild<QWidget*>(QStringLiteral("botSalva"))) salva->setFocus();
        });
        m_controles.push_back(std::move(controle));
    }
    grade->setRowStretch(static_cast<int>(m_campos.size()) + 1, 1);
}

// A line box, or for a memo of several lines a plain-text box as high as its lines.
QWidget* TelaEntrada::CriaCaixa(const CampoEntrada& campo) {
    if (campo.tipo == kMemo && campo.linhas > 1) {
        auto* memo = new QPlainTextEdit(m_painel);
        memo->setTabChangesFocus(true);
        const QMargins margens = memo->contentsMargins();
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * campo.linhas +
                             2 * int(memo->document()->documentMargin()) + margens.top() + margens.bottom() +
                             2 * memo->frameWidth());
        return memo;
    }
    auto* caixa = new QLineEdit(m_painel);
    m_alturaLinha = caixa->sizeHint().height();
    caixa->setFixedHeight(m_alturaLinha);
    return caixa;
}

void TelaEntrada::AcrescentaAoLado(int campo, QWidget* controle) {
    QWidget* caixa = txtCp(campo);
    auto* grade = static_cast<QGridLayout*>(m_painel->layout());
    for (int k = 0; caixa && k < grade->count(); ++k) {
        auto* linha = qobject_cast<QHBoxLayout*>(grade->itemAt(k)->layout());
        if (!linha || linha->indexOf(caixa) < 0) continue;
        // Before the stretch that closes the row.
        linha->insertWidget(linha->count() - 1, controle);
        return;
    }
}

GradeDetalhe* TelaEntrada::DefineDetalhe(const QString& tabela, const QString& indice, const QString& campoChave,
                                         const QString& campoCabecalho, const QList<ColunaDetalhe>& colunas) {
    m_detalhe = new GradeDetalhe(*this, tabela, indice, campoChave, campoCabecalho, colunas, m_painel);
    auto* grade = static_cast<QGridLayout*>(m_painel->layout());
    grade->addWidget(m_detalhe->Grid(), static_cast<int>(m_campos.size()), 0, 1, grade->columnCount());
    // The item grid takes the height the form leaves, so that its rows reach the window's bottom.
    grade->setRowStretch(static_cast<int>(m_campos.size()), 1);
    grade->setRowStretch(static_cast<int>(m_campos.size()) + 1, 0);
    int largura = m_detalhe->Grid()->verticalHeader()->width() + 4;
    for (const ColunaDetalhe& c : colunas) largura += c.largura;
    // Room for its heading and four rows: the form above keeps the rest of the window's height.
    const platform::TarvoGrid& itens = *m_detalhe->Grid();
    const int altura = itens.horizontalHeader()->sizeHint().height() + 4 * itens.verticalHeader()->defaultSectionSize() + 2 * itens.frameWidth();
    m_detalhe->Grid()->setMinimumSize(largura, altura);
    m_detalhe->Segue();
    return m_detalhe;
}

bool TelaEntrada::Grid_LostFocus(int) {
    if (m_detalhe) m_detalhe->LostFocus();
    return m_detalhe != nullptr;
}

QWidget* TelaEntrada::ControleDaLinhaPendente() {
    return m_detalhe && EstadoDeLinha(vgSituacao) ? m_detalhe->Grid() : nullptr;
}

void TelaEntrada::MontaBrowse() {
    m_picFundo = new QWidget(this);
    m_picFundo->setObjectName(QStringLiteral("picFundo"));
    m_picFundo->setFixedHeight(kAlturaFiltro);
    m_grade = new platform::TarvoGrid(this);
    m_grade->setObjectName(QStringLiteral("dbgBrowse"));
    m_grade->setMinimumHeight(kAlturaMinimaGrade);
    m_grade->AllowAddNew = false;
    m_grade->AllowDelete = true;
    m_grade->AllowUpdate = true;
    DefineTag(m_grade, QStringLiteral("1"));
    QList<platform::ColunaGrade> colunas;
    QStringList campos;
    QList<int> ordem; // the fields in the order of their browse columns
    for (int i = 0; i < m_campos.size(); ++i) ordem.append(i);
    auto lugar = [this](int i) { return m_campos[i].colunaBrowse >= 0 ? m_campos[i].colunaBrowse : i; };
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return lugar(a) < lugar(b); });
    for (int i : ordem) {
        const CampoEntrada& c = m_campos[i];
        if (c.campo.isEmpty() || !c.filtro) continue;
        FormataCampos* controle = m_controles[i].get();
        platform::ColunaGrade coluna;
        // The column is titled as its box is on the form ("Código Secretaria", "Descrição"), not by
        // the table field's bare name; a field without a caption of its own keeps the dictionary's.
        coluna.Caption = TituloDaColuna(i);
        coluna.Tipo = c.tipo;
        coluna.DataField = c.campo;
        coluna.Direita = EhNumerico(c.tipo);
        coluna.Maiusculas = Mascara::Analisa(c.mascara, c.tipo).SoMaiusculas;
        coluna.Largura = std::max(70, std::min(c.lista.isEmpty() ? kLarguraCaracter * int(c.mascara.size() + 2) : 200, 320));
        // A free text's column is as wide as its box when the field gives the box a width.
        if (c.mascara.startsWith(u'@')) coluna.Largura = c.largura > 0 ? c.largura : 320;
        coluna.Largura = std::max(coluna.Largura, m_grade->fontMetrics().horizontalAdvance(coluna.Caption) + 16);
        coluna.Formata = [controle](const QVariant& v) { return controle->FormatText(TextoDoValor(v)); };
        colunas.append(coluna);
        campos.append(c.campo);

        auto* caixa = new QLineEdit(m_picFundo);
        caixa->setObjectName(QStringLiteral("txtCpBrw(%1)").arg(m_filtros.size()));
        caixa->setProperty("Index", int(m_filtros.size()));
        DefineTag(caixa, QString::fromLatin1(kValorTagFiltro));
        auto filtro = std::make_unique<FormataCampos>();
        filtro->CtPri(caixa);
        filtro->DataType(c.tipo);
        filtro->Mask(c.lista.isEmpty() ? c.mascara : QString());
        if (c.mascaraFiltro > 0) filtro->MaxLength(c.mascaraFiltro);
        filtro->Alignment(0);
        filtro->Visible(true);
        // Every keystroke starts the pause afresh: the record set is reopened once the user stops.
        connect(caixa, &QLineEdit::textChanged, this, [this, controle = filtro.get()] {
            if (!vgPriVez && !controle->PriVez()) m_timRefresh->start();
        });
        m_filtros.append(caixa);
        m_colunaDoFiltro.append(i);
        m_controlesFiltro.push_back(std::move(filtro));
    }
    m_grade->DefineColunas(colunas);
    m_fonte = std::make_shared<FonteRegistros>([this] { return core::gBD[vgDbAtual].get(); },
                                               [this] { return SqlBrowse(); }, campos);
    m_grade->DefineFonte(m_fonte);
    m_grade->EstabStatus = 2;
    connect(m_grade, &platform::TarvoGrid::RowColChange, this, &TelaEntrada::AoMudarLinhaGrade);
    // A cell typed over (or double-clicked) is edited in place and written as the form would write it.
    m_grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    m_grade->GravaLinha = [this](const QByteArray& marca, int coluna, const QString& texto) {
        return GravaLinhaGrade(marca, coluna, texto);
    };
    connect(m_grade, &platform::TarvoGrid::ColunasMovidas, this, [this] { AjustaCampos(); });
    connect(m_grade, &platform::TarvoGrid::PedeExclusao, this, [] {
        if (Ambiente().excluiRegistro) Ambiente().excluiRegistro();
    });
    connect(m_grade, &platform::TarvoGrid::MenuPedido, this, [this](const QPoint& ponto) {
        if (Ambiente().menuGrade) Ambiente().menuGrade(this, ponto);
    });
}

ControleBotoes* TelaEntrada::Botoes() const {
    return Ambiente().botoes ? Ambiente().botoes() : nullptr;
}

// --- Record set ----------------------------------------------------------------------------------

void TelaEntrada::AbreRegistros() {
    engine::Database* banco = core::gBD[vgDbAtual].get();
    if (!banco) throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
    FontesAbertura fontes;
    fontes.listaIndices = gListaIndices;
    fontes.preencheIndices = [this, banco] {
        gListaIndices.clear();
        for (const QString& nome : IndicesSelecionaveis(*banco, vgIdentTab)) gListaIndices += nome + u'|';
        return gListaIndices;
    };
    fontes.camposDoIndice = [this, banco](const QString& indice) {
        return CamposDoIndice(*banco, vgIdentTab, indice);
    };
    AbreTabelaTela(*this, fontes, [this, banco](TelaRegistros&, const PlanoAbertura& plano) {
        if (!m_opcoes.consulta.isEmpty()) {
            m_sqlBrowse = SqlConsulta();
            vgTb = banco->OpenRecordset(m_sqlBrowse, engine::dbOpenSnapshot);
            if (!vgTb->Eof()) vgTb->MoveFirst();
            // The grid shows these rows rather than computing the list a second time.
            if (m_fonte) m_fonte->UsaRegistrosNaProximaLeitura(*vgTb, m_sqlBrowse);
        } else if (plano.dynaset) {
            vgTb = banco->OpenRecordset(plano.sql, engine::dbOpenDynaset);
            m_sqlBrowse = plano.sql;
        } else {
            auto rs = banco->OpenRecordset(vgIdentTab, engine::dbOpenTable);
            const QString indice = plano.indice.isEmpty() ? vgIndDefault : plano.indice;
            if (!indice.isEmpty()) rs->setIndex(indice);
            vgTb = std::move(rs);
            m_sqlBrowse = plano.sql;
            if (!plano.sql.contains(QStringLiteral(" ORDER BY "), Qt::CaseInsensitive))
                m_sqlBrowse += OrdemDoIndice(CamposDoIndice(*banco, vgIdentTab, indice));
        }
        if (!vgTb->Eof()) vgTb->MoveFirst();
    });
    gListaIndices = fontes.listaIndices;
    if (m_grade) m_grade->EstabStatus = 2;
}

// The computed list, narrowed by the filter row's condition (over the list's own column names).
QString TelaEntrada::SqlConsulta() const {
    QString sql = QStringLiteral("SELECT * FROM (") + m_opcoes.consulta + QStringLiteral(") AS Lista");
    if (!vgFiltroInicial.isEmpty()) sql += QStringLiteral(" WHERE ") + vgFiltroInicial;
    if (!m_opcoes.ordemConsulta.isEmpty()) sql += QStringLiteral(" ORDER BY ") + m_opcoes.ordemConsulta;
    return sql;
}

QString TelaEntrada::SqlBrowse() const {
    return m_sqlBrowse;
}

// A table's count is read from the file at each refresh of the tool bar (every activation of the
// window). Kept out by another station, the bar keeps the last count read; so it does while the
// databases are not open (a restore's reopening refused), whose record sets read nothing.
SituacaoRegistros TelaEntrada::Registros() const {
    if (!vgTb) return {};
    if (SemBanco()) return m_situacaoLida;
    try {
        m_situacaoLida.quantidade = vgTb->RecordCount();
    } catch (const engine::DbError& e) {
        if (!LeituraEmRepousoAdiada(e)) throw;
    }
    m_situacaoLida.bof = vgTb->Bof();
    m_situacaoLida.eof = vgTb->Eof();
    return m_situacaoLida;
}

bool TelaEntrada::SincronizaTabela() {
    if (!vgTb || vgTb->Type() != engine::dbOpenTable || vgTb->Eof() || vgTb->Bof() || m_campos.isEmpty())
        return true;
    const QString chave = TextoDoValor(vgTb->Fields(m_campos[0].campo).Value());
    const QString indice = vgTb->Index();
    QByteArray marca = vgTb->Bookmark();
    vgTb->setIndex(vgIndDefault);
    vgTb->Seek(QStringLiteral("="), QVariantList{chave});
    if (!vgTb->NoMatch()) marca = vgTb->Bookmark();
    vgTb->setIndex(indice);
    vgTb->setBookmark(marca);
    Reposition();
    return true;
}

// --- Operation codes -----------------------------------------------------------------------------

QString TelaEntrada::Executar(int vgOq) {
    const bool priVez = vgPriVez;
    for (int tentativa = 0;; ++tentativa) {
        try {
            QString resposta;
            switch (vgOq) {
            case OperacaoTela::Valida:
                resposta = ValorForaDoFormato();
                if (resposta.isEmpty()) resposta = CodigoSemCadastro();
                if (resposta.isEmpty()) resposta = Valida();
                break;
            case OperacaoTela::MostraRegistro: resposta = MostraRegistro(); break;
            case OperacaoTela::Limpa: resposta = Limpa(); break;
            case OperacaoTela::DevolveSequencia:
                if (m_opcoes.numerada && vgSituacao == SituacaoTela::Incluindo && m_numeroSorteado)
                    core::DesfazSequencial(0, vgIdentTab, m_campos[0].campo);
                m_numeroSorteado = false;
                break;
            case OperacaoTela::CopiaCampos: resposta = CopiaCampos(); break;
            case OperacaoTela::Concorrencia: resposta = Concorrencia(); break;
            case OperacaoTela::DepoisDoCommit:
                if (vgSituacao == SituacaoTela::Incluindo) m_ultimaChave = Texto(0);
                CarregaVariaveis(0);
                if (std::abs(vgSituacao) == 2 || std::abs(vgSituacao) == 3)
                    AtualizaTelaAtiva(m_gravandoParaItens ||
                                      (std::abs(vgSituacao) == 2 && m_opcoes.travaAbertaAposInclusao));
                break;
            default: resposta = Gancho(vgOq); break;
            }
            vgPriVez = priVez;
            return resposta;
        } catch (const engine::DbError& e) {
            vgPriVez = priVez;
            if (core::DBox::EhBloqueio(e.numero()) && tentativa < kTentativasBloqueio) {
                // Inside a unit of work the wait would keep the unit (and the database's write lock)
                // open: the lock error goes on to the unit's owner, which rolls back, waits and runs
                // the whole unit again.
                if (core::gDBEngine().Workspaces(0).nivelTransacao() > 0) throw;
                core::Espera(kEsperaBloqueioS);
                continue;
            }
            if (e.numero() == 3197 && tentativa < kTentativasBloqueio) continue;
            if (e.numero() == 3167) {
                vgPriVez = false;
                Navega(*this, CodigoNavega::AposExclusao);
                if (ControleBotoes* b = Botoes()) b->AtualizaBotoes(*this, vgSituacao);
            }
            return RespostaExecutar::TextoErro(e.origem(), e.numero(), e.descricao());
        }
    }
}

QString TelaEntrada::MostraRegistro() {
    if (!vgTb || vgTb->Eof() || vgTb->Bof()) return Limpa();
    vgPriVez = true;
    CarregaVariaveis(0);
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].campo.isEmpty()) continue;
        m_controles[i]->SetOriginalValue(true);
        m_controles[i]->Value(vgTb->Fields(m_campos[i].campo).Value());
    }
    for (QLineEdit* caixa : std::as_const(m_caixasLongas)) DaEspacoAoValor(*caixa);
    if (vgEmBrowse && m_grade) m_grade->Bookmark(vgTb->Bookmark());
    return {};
}

QString TelaEntrada::Limpa() {
    if (!vgPriVez) {
        vgPriVez = true;
        for (int i = 0; i < m_campos.size(); ++i) {
            if (!m_campos[i].campo.isEmpty() && !ConservaAoLimpar(i)) m_controles[i]->Text(QString());
        }
        AposLimpar();
        CarregaVariaveis(1);
        if (m_detalhe) m_detalhe->Limpa();
    }
    if (vgSituacao == SituacaoTela::Incluindo && m_opcoes.numerada) {
        vgPriVez = true;
        m_controles[0]->Value(core::ProximoSequencial(0, vgIdentTab, m_campos[0].campo, QString(), 1));
        m_numeroSorteado = true;
    }
    return {};
}

QString TelaEntrada::CopiaCampos() {
    for (int i = 0; i < m_campos.size(); ++i) {
        const QString& campo = m_campos[i].campo;
        if (campo.isEmpty()) continue;
        const QVariant novo = ValorParaGravar(m_controles[i]->Value());
        engine::Field& f = vgTb->Fields(campo);
        // A number box reads an empty field as 0: that zero is not the user's and is not written.
        if (EhNumerico(m_campos[i].tipo) && Vazio(f.Value()) && novo.value<zov::Decimal>() == zov::Decimal()) continue;
        // A box still showing the stored value as it shows it keeps that value: a number with more
        // decimals than its mask shows (192,857 shown 192,85), or a text longer than its box, is
        // never written back cut.
        if (!Vazio(f.Value()) && m_controles[i]->MostraGuardado(f.Value())) continue;
        if (ValoresDiferem(novo, f.Value())) f.setValue(novo);
    }
    return {};
}

QString TelaEntrada::Concorrencia() {
    // The save takes the record's lock itself from here on.
    SoltaTrava();
    // The row as it stands in the file now, not as it was read.
    vgTb->setBookmark(vgTb->Bookmark());
    QString resposta;
    for (int i = 0; i < m_campos.size(); ++i) {
        const QString& campo = m_campos[i].campo;
        if (campo.isEmpty()) continue;
        const QVariant agora = vgTb->Fields(campo).Value();
        // A field that was empty when shown and was filled since is a change as well.
        if (!ValoresDiferem(m_controles[i]->OriginalValue(), agora)) continue;
        if (resposta.isEmpty())
            resposta = RespostaExecutar::TextoConcorrencia(TituloCurto(), vgEmBrowse,
                                                           core::TextoRecurso(kTextoConcorrencia));
        if (vgEmBrowse) break;
        vgPriVez = true;
        m_controles[i]->SetOriginalValue(true);
        m_controles[i]->Value(agora);
        vgPriVez = false;
    }
    // The refusal shows the record as stored, its item rows with it: a header total moved by an
    // item another station deleted is not shown over that item still in the grid.
    if (!resposta.isEmpty() && m_detalhe) m_detalhe->Segue();
    return resposta;
}

// An impossible date left by the clerk is answered at once, in the save's words: one message, the
// focus back in the box with its text selected, so that what is typed next replaces it; nothing is
// stored. Once the focus has settled: a box the focus is back in was told already (a save started
// by the click that left it), the window itself holding the focus is a save leaving the box (the
// save tells it), and a date corrected meanwhile is no refusal.
void TelaEntrada::RecusaDataAoSair(int campo) {
    if (DataDitaPelaJanela(campo)) return;
    QTimer::singleShot(0, this, [this, campo, caixa = QPointer<QLineEdit>(txtCp(campo))] {
        if (!caixa || (vgSituacao != SituacaoTela::Incluindo && vgSituacao != SituacaoTela::Alterando)) return;
        const QString motivo = m_controles[campo]->ForaDoFormato();
        const QWidget* foco = QApplication::focusWidget();
        if (motivo.isEmpty() || foco == caixa || foco == this) return;
        if (Avisos().mensagem) Avisos().mensagem(motivo);
        caixa->setFocus();
        caixa->selectAll();
    });
}

// --- Display -------------------------------------------------------------------------------------

void TelaEntrada::Reposition() {
    if (vgPriVez) return;
    if (vgSituacao != SituacaoTela::Incluindo && vgSituacao != SituacaoTela::Alterando) {
        m_numeroSorteado = false;
        Executar(OperacaoTela::MostraRegistro);
    }
    // The record's rows first: a refusal of its lock is told over the record whole, not over the
    // rows of the one before.
    if (m_detalhe) m_detalhe->Segue();
    if (vgSituacao == SituacaoTela::Navegando && m_opcoes.travaF2) VerificaAlteracao();
    EscondeAuxiliares();
    if (vgSituacao == SituacaoTela::Navegando && vgEmBrowse && m_grade && !vgFrmImpCons) {
        if (m_grade->EstabStatus != 1) ReleGrade();
        if (vgTb && !vgTb->Eof() && !vgTb->Bof()) m_grade->Bookmark(vgTb->Bookmark());
        m_grade->Refresh();
    }
}

// After a save in another window: the record as stored, and the names beside its code boxes read
// again, also where the code shown is the same (a secretariat renamed meanwhile keeps its code, and
// the label would otherwise keep the old name).
void TelaEntrada::Remonta() {
    for (ListaConsulta* lista : std::as_const(m_listas)) lista->Invalida();
    Reposition();
    for (auto it = m_listas.cbegin(); it != m_listas.cend(); ++it) MostraDescricao(it.key());
}

void TelaEntrada::VerificaAlteracao() {
    bool permitido = false;
    if (gAlteracaoLiberada) {
        permitido = !Ambiente().permissao || Ambiente().permissao(vgDbAtual, vgIdentTab, 3) != 0;
    }
    // Only the window the clerk stands in holds its record's lock. A window behind it, shown again
    // after a save elsewhere, would keep its record from the other stations while nobody edits it,
    // and would report another station's lock in the middle of that save, closing the session's
    // lock under the clerk; it takes the lock when it comes to the front (AoAtivar).
    // A window being built is not yet the clerk's: its lock is asked when it is first shown, so
    // that a refusal is told over it and not over the window it is opened from.
    const bool daFrente = m_mostrada && EhJanelaDaFrente();
    const std::optional<RespostaExecutar::Erro> recusa =
        permitido && daFrente ? TravaRegistro() : std::optional<RespostaExecutar::Erro>();
    if (recusa) {
        permitido = false;
        gAlteracaoLiberada = false;
    }
    if (!permitido || !daFrente) SoltaTrava();
    if (permitido != vgTemAlteracao) {
        vgTemAlteracao = permitido;
        if (m_grade) m_grade->AllowUpdate = permitido;
        AjustaAjuda(this, permitido ? 0 : -1);
    }
    if (!recusa) return;
    // The lock is closed before the refusal is told: the status line and the Alterar button say so
    // while the message is up, and a window activated under the message (one being opened from the
    // menu) does not ask the other station again and tell the refusal a second time.
    if (ControleBotoes* b = Botoes()) b->MostraTrava();
    // A record another station deleted is not left on screen over its emptied rows, not even under
    // the message: the window first moves off it as after a delete here, to what the file holds.
    if (recusa->numero == engine::Erro::RegistroExcluido) Navega(*this, CodigoNavega::AposExclusao);
    Avisos().erro(*recusa);
}

// While the edit lock is open the record shown is held with the engine's record lock, so that no
// other station can alter it meanwhile. The refusal to tell when another station holds it.
std::optional<RespostaExecutar::Erro> TelaEntrada::TravaRegistro() {
    if (!vgTb || vgTb->Eof() || vgTb->Bof()) return {};
    const QByteArray marca = vgTb->Bookmark();
    if (m_trava && m_marcaTravada == marca) return {};
    SoltaTrava();
    try {
        m_trava = core::gBD[vgDbAtual]->OpenRecordset(vgIdentTab, engine::dbOpenTable);
        m_trava->setBookmark(marca);
        m_trava->Edit();
        m_marcaTravada = marca;
        MostraSeMudou();
        return {};
    } catch (const engine::DbError& e) {
        SoltaTrava();
        // Shown as stored all the same: the save that the other station made may have changed it
        // (a posting's total moved by its items), and the rows beside it are read afresh.
        try {
            MostraSeMudou();
        } catch (const engine::DbError& leitura) {
            qWarning("Registro não relido: %s", leitura.what());
        }
        return RespostaExecutar::Erro{e.origem(), e.numero(), e.descricao()};
    }
}

// The record as the file holds it now that it is locked: another station may have saved it since
// it was read, and the clerk edits what is stored, not what was shown before.
void TelaEntrada::MostraSeMudou() {
    std::vector<QVariant> antes;
    antes.reserve(size_t(m_campos.size()));
    for (const CampoEntrada& c : std::as_const(m_campos))
        antes.push_back(c.campo.isEmpty() ? QVariant() : vgTb->Fields(c.campo).Value());
    vgTb->setBookmark(vgTb->Bookmark());
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].campo.isEmpty() || !ValoresDiferem(antes[size_t(i)], vgTb->Fields(m_campos[i].campo).Value()))
            continue;
        Executar(OperacaoTela::MostraRegistro);
        return;
    }
}

bool TelaEntrada::EhJanelaDaFrente() const {
    auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = moldura ? moldura->mdiArea() : nullptr;
    // currentSubWindow, not activeSubWindow: a message box over the main window leaves this one
    // the clerk's.
    return !area || area->currentSubWindow() == moldura;
}

void TelaEntrada::SoltaTrava() {
    if (!m_trava) return;
    try {
        if (m_trava->EditMode() != 0) m_trava->CancelUpdate();
    } catch (const engine::DbError& e) {
        qWarning("Trava não solta: %s", e.what());
    }
    m_trava.reset();
    m_marcaTravada.clear();
}

void TelaEntrada::AtualizaTelaAtiva(bool liberada) {
    gAlteracaoLiberada = liberada;
    Executar(OperacaoTela::MostraRegistro);
    Reposition();
    // Back to the box the clerk saved from: the window itself takes no keys.
    DevolveFoco(this);
    // The Alterar button and the status line follow the lock the save left.
    if (ControleBotoes* b = Botoes()) b->MostraTrava();
}

void TelaEntrada::EscondeAuxiliares() {
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].campo.isEmpty()) m_controles[i]->Visible(false);
    }
}

// The browse grid reads its rows again; a failure is reported and leaves it empty.
void TelaEntrada::ReleGrade() {
    try {
        m_grade->ReBind();
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

void TelaEntrada::MostraVisao() {
    const bool grade = vgEmBrowse != 0 && m_grade;
    QWidget* foco = focusWidget();
    const bool voltaAoFormulario = !grade && m_grade && !m_grade->isHidden();
    if (grade && !m_painel->isHidden() && foco && m_painel->isAncestorOf(foco)) m_focoDoFormulario = foco;
    auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (moldura && grade && !m_painel->isHidden()) m_molduraDoFormulario = moldura->size();
    m_painel->setVisible(!grade);
    // The focus given to the window itself (on opening, on activation) goes on to the grid shown.
    setFocusProxy(grade ? m_grade : nullptr);
    // A window without a filter row (filtroLinha false) never shows the strip of filter boxes.
    if (m_picFundo) m_picFundo->setVisible(grade && m_opcoes.filtroLinha);
    if (m_grade) m_grade->setVisible(grade);
    // The frame grows to what the grid needs (it wants more room than a short form) and goes back
    // to the form's own size with the form, never keeping the grid's room under it.
    if (moldura) {
        if (!grade && m_molduraDoFormulario.isValid()) {
            moldura->setMinimumSize(0, 0); // the grid's minimum; CresceMoldura sets the form's
            moldura->resize(m_molduraDoFormulario);
        } else
            moldura->resize(moldura->size().expandedTo(moldura->sizeHint()));
        CresceMoldura();
    }
    if (grade) {
        if (m_grade->EstabStatus != 1) ReleGrade();
        if (vgTb && !vgTb->Eof() && !vgTb->Bof()) m_grade->Bookmark(vgTb->Bookmark());
        AjustaCampos();
    } else {
        for (auto it = m_listas.cbegin(); it != m_listas.cend(); ++it) MostraDescricao(it.key());
    }
    PassaFocoAVisao(grade, foco, voltaAoFormulario);
}

// Keys act in the view shown at once. The grid takes a focus left in the form, on the window itself
// or never given (not one in its own filter boxes). Back in the form, the focus the grid or its
// filter boxes had goes to the box the user left for the grid, else to the form's first one: the
// focus chain alone would take it to whatever follows the grid, a detail grid of the form maybe.
void TelaEntrada::PassaFocoAVisao(bool grade, QWidget* foco, bool voltaAoFormulario) {
    const bool focoNoFormulario = !foco || foco == this || m_painel->isAncestorOf(foco);
    if (grade) {
        if (focoNoFormulario) m_grade->setFocus();
        return;
    }
    if (!voltaAoFormulario || (foco && foco != this && m_painel->isAncestorOf(foco))) return;
    QWidget* antes = m_focoDoFormulario.data();
    if (antes && m_painel->isAncestorOf(antes) && !antes->isHidden() && antes->isEnabled())
        antes->setFocus(Qt::OtherFocusReason);
    else
        FocaPrimeiroCampo(*this);
}

bool TelaEntrada::AjustaCampos(std::optional<bool>) {
    if (!m_grade) return true;
    const int inicio = m_grade->verticalHeader()->width() + m_grade->frameWidth();
    // Each box over its column, as far as the column is in view: a column scrolled past the strip's
    // end has no box, and the last one seen is cut where the strip ends, as its column is.
    const int fim = std::min(m_picFundo->width(), inicio + m_grade->viewport()->width());
    for (int k = 0; k < m_filtros.size(); ++k) {
        const int x = inicio + m_grade->columnViewportPosition(k);
        const int largura = std::min(m_grade->columnWidth(k) + 1, fim - x);
        m_filtros[k]->setVisible(!m_grade->isColumnHidden(k) && x >= inicio && largura > 0);
        m_filtros[k]->setGeometry(x, 0, std::max(largura, 0), kAlturaFiltro);
    }
    return true;
}

void TelaEntrada::ReabreNaOrdem() {
    try {
        AbreRegistros();
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    Reposition();
}

void TelaEntrada::AplicaFiltroLinha() {
    m_timRefresh->stop();
    QList<CaixaFiltro> caixas;
    for (int k = 0; k < m_filtros.size(); ++k) {
        const CampoEntrada& c = m_campos[m_colunaDoFiltro[k]];
        caixas.append({c.campo, c.tipo, m_filtros[k]->text(), m_controlesFiltro[k]->Value()});
    }
    vgFiltroInicial = CondicaoFiltro(m_filtroOriginal, caixas, vgSQL);
    try {
        AbreRegistros();
        // A dynaset of the browse statement has just read its rows: the grid takes them as read.
        if (vgTb->Type() == engine::dbOpenDynaset && vgTb->Name() == SqlBrowse())
            if (auto rowids = vgTb->Rowids()) m_fonte->UsaLinhasNaProximaLeitura(std::move(*rowids));
        m_grade->ReBind();
        if (m_fonte->Linhas() > 0) {
            if (m_grade->Bookmark().isEmpty()) m_grade->Bookmark(m_fonte->Marca(0));
            vgTb->setBookmark(m_grade->Bookmark());
        }
    } catch (const engine::DbError& e) {
        core::DBox::Compartilhado().Erro(e);
        core::DBox::Compartilhado().Show();
    }
    Reposition();
}

void TelaEntrada::AoMudarLinhaGrade(const QByteArray& anterior) {
    const QByteArray marca = m_grade->Bookmark();
    if (marca == anterior || marca.isEmpty() || !vgTb) return;
    if (vgSituacao != SituacaoTela::Navegando) {
        m_grade->Bookmark(anterior);
        return;
    }
    try {
        vgTb->setBookmark(marca);
    } catch (const engine::DbError& e) {
        core::DBox::Compartilhado().Erro(e);
        core::DBox::Compartilhado().Show();
    }
    Reposition();
    AjustaCampos();
}

// The edit of a browse cell goes through the record operations of the form: the record is shown,
// the field takes the text as if typed, and the save runs its validation, concurrency check and
// unit of work. False (the cell stays in edit) when the save did not go through; a change another
// station made meanwhile cancels the edit instead and the grid shows that station's values.
bool TelaEntrada::GravaLinhaGrade(const QByteArray& marca, int coluna, const QString& texto) {
    if (!vgTb || coluna < 0 || coluna >= m_colunaDoFiltro.size()) return true;
    const int campo = m_colunaDoFiltro[coluna];
    if (vgSituacao == SituacaoTela::Navegando) {
        if (!vgTemAlteracao || !m_grade->AllowUpdate) return true;
        try {
            vgTb->setBookmark(marca);
        } catch (const engine::DbError& e) {
            Avisos().erro({e.origem(), e.numero(), e.descricao()});
            ReleGrade();
            return true;
        }
        Reposition();
        // Showing the record may have closed the edit lock (another station holds the record).
        if (!vgTemAlteracao) return true;
        OriginaisDaGrade(marca);
    } else if (vgSituacao != SituacaoTela::Alterando || vgTb->Bookmark() != marca) {
        return false;
    }
    QString valor = texto.trimmed();
    if (!m_campos[campo].lista.isEmpty() && !valor.isEmpty()) {
        valor = ItemDaLista(campo, valor);
        if (valor.isEmpty()) {
            Avisos().mensagem(QStringLiteral("%1 não é um item da lista.").arg(texto.trimmed()));
            return false;
        }
    }
    m_controles[campo]->Text(m_controles[campo]->TextoDigitado(valor));
    if (vgSituacao != SituacaoTela::Alterando) return true; // the same value: nothing to write
    if (!Ambiente().salvaDados) return false;
    Ambiente().salvaDados();
    // At rest again: written, or cancelled because another station changed the record.
    const bool emRepouso = vgSituacao == SituacaoTela::Navegando;
    if (emRepouso) {
        ReleGrade();
        if (vgTb && !vgTb->Eof() && !vgTb->Bof()) m_grade->Bookmark(vgTb->Bookmark());
    }
    return emRepouso;
}

// The grid's row is what the user saw and edits: its values become the fields' values as read, so
// that the concurrency check of the save compares the record with them, not with the record as it
// was re-read just now.
void TelaEntrada::OriginaisDaGrade(const QByteArray& marca) {
    const int linha = m_fonte->LinhaDaMarca(marca);
    if (linha < 0) return;
    const bool priVez = vgPriVez;
    vgPriVez = true;
    for (int k = 0; k < m_colunaDoFiltro.size(); ++k) {
        FormataCampos& controle = *m_controles[m_colunaDoFiltro[k]];
        controle.SetOriginalValue(true);
        controle.Value(m_fonte->Valor(linha, k));
    }
    vgPriVez = priVez;
}

// The fixed-list item the user meant: the item itself or its leading number ("2" for
// "2 - LUBRIFICANTE"); empty when the list has none such.
QString TelaEntrada::ItemDaLista(int campo, const QString& texto) const {
    return ListaFixa::ItemDoTexto(m_campos[campo].lista, texto);
}

void TelaEntrada::AoAlterarCampo() {
    if (vgPriVez) return;
    if (ControleBotoes* b = Botoes()) {
        b->MarcaAlteracao(*this);
    } else if (vgSituacao == SituacaoTela::Navegando) {
        vgSituacao = SituacaoTela::Alterando;
    }
    CarregaVariaveis(1);
}

// Code 0, first of all: a box whose text is no value it takes (a date that is no day of the
// calendar, a box of digits left unfilled) is refused naming that box, so that no rule after it
// takes the box for empty or names another one. A record being altered is checked in the boxes the
// user changed (a stored text in another shape, or longer than the box, stays as it is); a date box
// always, since no stored date is shown as an impossible one. The refusal puts the focus in the box.
QString TelaEntrada::ValorForaDoFormato() {
    for (int campo = 0; campo < m_campos.size(); ++campo) {
        if (m_campos[campo].campo.isEmpty()) continue;
        const FormataCampos& f = *m_controles[campo];
        const bool mudou = ValoresDiferem(f.OriginalValue(), f.Value()) &&
                           !(!Vazio(f.OriginalValue()) && f.MostraGuardado(f.OriginalValue()));
        if (vgSituacao != SituacaoTela::Incluindo && f.DataType() != kData && !mudou) continue;
        if (const QString motivo = f.ForaDoFormato(); !motivo.isEmpty()) return Falha(campo, motivo);
    }
    return {};
}

// Code 0, before the window's own rules: a code in a box with a look-up list of records must name a
// record of that list (narrowed as when it drops), read now so that a record another station has
// just added counts. An empty box is left to the window's rules (an optional field stays empty); a
// record being altered is checked only in the boxes the user changed. The refusal names the box and
// puts the focus there. Throws the engine's DbError.
QString TelaEntrada::CodigoSemCadastro() {
    engine::Database* banco = core::gBD[vgDbAtual].get();
    if (!banco) return {};
    for (int campo = 0; campo < m_campos.size(); ++campo) {
        ListaConsulta* lista = m_listas.value(campo);
        const ConsultaCampo& consulta = m_campos[campo].consulta;
        const QString codigo = Texto(campo);
        if (!lista || consulta.livre || codigo.isEmpty()) continue;
        if (vgSituacao != SituacaoTela::Incluindo &&
            !ValoresDiferem(m_controles[campo]->OriginalValue(), m_controles[campo]->Value()))
            continue;
        const int filtro = consulta.campoFiltro;
        // A list narrowed by an empty box is the window's rule on that box to tell.
        if (filtro >= 0 && Texto(filtro).isEmpty()) continue;
        if (lista->ExisteNoBanco(*banco, codigo, filtro >= 0 ? engine::Parametros{Texto(filtro)} : engine::Parametros{}))
            continue;
        return Falha(campo, consulta.SemCadastro(codigo, Legenda(campo).toLower()));
    }
    return {};
}

QString TelaEntrada::Legenda(int i) const {
    if (i < 0 || i >= m_campos.size()) return {};
    return core::TextoRecursoOu(m_campos[i].legenda, m_campos[i].legendaPadrao);
}

QString TelaEntrada::TituloDaColuna(int i) const {
    QString titulo = Legenda(i).trimmed();
    if (titulo.endsWith(u':')) titulo.chop(1);
    if (titulo.trimmed().isEmpty()) titulo = core::DicionarioCampo(m_campos[i].campo, core::kItemLegenda);
    return titulo.isEmpty() ? m_campos[i].campo : titulo.trimmed();
}

QString TelaEntrada::Legenda(const QString& campo) const {
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].campo.compare(campo, Qt::CaseInsensitive) != 0) continue;
        const QString legenda = Legenda(i);
        return legenda.isEmpty() ? campo : legenda;
    }
    return campo;
}

bool TelaEntrada::GravaCabecalhoParaItens() {
    if (!Ambiente().salvaDados) return false;
    // The save acts on the window in front: a window whose items were clicked while it stood behind
    // another comes to the front first (its frame follows the focus only after this focus-in), so
    // that its own header is saved, not the other window's.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = moldura->mdiArea(); area && area->activeSubWindow() != moldura) area->setActiveSubWindow(moldura);
    m_gravandoParaItens = true;
    Ambiente().salvaDados();
    m_gravandoParaItens = false;
    if (vgSituacao != SituacaoTela::Navegando) return false;
    // Stored now, before any item: the clerk is told, since Cancel will no longer undo it.
    m_gravadoParaItens = MarcadorDoRegistro();
    platform::LinhaEstado::Informa(TextoGravadoParaItens());
    return true;
}

bool TelaEntrada::CabecalhoGravadoParaItens() const {
    return !m_gravadoParaItens.isEmpty() && MarcadorDoRegistro() == m_gravadoParaItens;
}

// The bookmark of the record shown; empty when none can be read.
QByteArray TelaEntrada::MarcadorDoRegistro() const {
    if (!vgTb) return {};
    try {
        return vgTb->Bookmark();
    } catch (const engine::DbError& e) {
        qWarning("Marcador do registro não lido: %s", e.what());
        return {};
    }
}

QString TelaEntrada::MensagemChaveRepetida() {
    if (!vgTb || !core::gBD[vgDbAtual]) return {};
    return shell::MensagemChaveRepetida(*core::gBD[vgDbAtual], vgIdentTab, *vgTb, windowTitle(),
                                        [this](const QString& campo) { return Legenda(campo); });
}

QString TelaEntrada::FalhaVazio(int campo) {
    return Falha(campo, MensagemVazio(Legenda(campo)));
}

QString TelaEntrada::FalhaInvalido(int campo) {
    return Falha(campo, MensagemInvalido(Legenda(campo)));
}

QString TelaEntrada::Falha(int campo, const QString& mensagem) {
    if (campo >= 0 && campo < m_caixas.size()) m_caixas[campo]->setFocus();
    return mensagem;
}

QString TelaEntrada::Texto(int campo) const {
    return controle::Texto(m_caixas[campo]).trimmed();
}

// --- Keys, activation and close ------------------------------------------------------------------

void TelaEntrada::keyPressEvent(QKeyEvent* evento) {
    if (!TeclaDaJanela(evento)) QWidget::keyPressEvent(evento);
}

bool TelaEntrada::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && TeclaDaJanela(static_cast<QKeyEvent*>(evento))) return true;
    return QWidget::eventFilter(objeto, evento);
}

// F2 opens the edit lock while browsing; Esc gives back a lock opened with nothing typed, else
// closes the window. True when the key was taken.
bool TelaEntrada::TeclaDaJanela(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F2 && m_opcoes.travaF2) {
        if (vgSituacao == SituacaoTela::Navegando) {
            if (ControleBotoes* b = Botoes()) {
                b->LiberaAlteracao();
            } else {
                gAlteracaoLiberada = true;
                Executar(OperacaoTela::MostraRegistro);
                Reposition();
            }
        }
        evento->accept();
        return true;
    }
    if (evento->key() == Qt::Key_F12 && (vgSituacao == SituacaoTela::Incluindo || vgSituacao == SituacaoTela::Alterando)) {
        const int campo = m_caixas.indexOf(focusWidget());
        if (campo >= 0 && !m_campos[campo].inclusaoRapida.isEmpty()) {
            ChamaInclusaoRapida(campo);
            evento->accept();
            return true;
        }
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        const int campo = m_caixas.indexOf(focusWidget());
        if (campo >= 0 && m_campos[campo].enterMaiusculas) {
            if (!controle::Locked(m_caixas[campo]).value_or(false) && !m_controles[campo]->Locked())
                m_controles[campo]->Text(controle::Texto(m_caixas[campo]).toUpper());
            focusNextPrevChild(true);
            evento->accept();
            return true;
        }
    }
    if (evento->key() == Qt::Key_F4) {
        const int campo = m_caixas.indexOf(focusWidget());
        if (m_listas.contains(campo)) {
            AbreConsulta(campo);
            evento->accept();
            return true;
        }
    }
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        // A lock opened with nothing typed is given back first, the status line and Alterar saying
        // so; the next Esc closes the window.
        ControleBotoes* b = Botoes();
        if (m_opcoes.travaF2 && gAlteracaoLiberada && vgSituacao == SituacaoTela::Navegando && b)
            b->BloqueiaAlteracao();
        else
            close();
        return true;
    }
    return false;
}

namespace {

// A window holding the clerk's typing comes back to the front for the next click or key, which
// asked for no read: its look-up lists and the tool bar's count are tried once, without the note.
// A note there would take in the very click that brought the window back (a click into the item
// grid that saves the header) and leave the next keys to the box the clerk had left. A file held
// by another station leaves the lists and the bar as they were until the next activation; the
// save the click makes waits for the file as every save does. A window at rest reads on its
// return as the clerk's move does, with the note.
void LeiturasDaVolta(const TelaEntrada& janela, std::optional<engine::LeiturasSemEspera>& semEspera) {
    if (janela.vgSituacao != SituacaoTela::Navegando) semEspera.emplace();
}

} // namespace

bool TelaEntrada::event(QEvent* evento) {
    if (evento->type() == QEvent::Show) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QMdiArea*>(w);
            if (!area) continue;
            // The tool bar follows this window whenever it becomes the active one, the first time too.
            QTimer::singleShot(0, this, [this] {
                std::optional<engine::LeiturasSemEspera> semEspera;
                LeiturasDaVolta(*this, semEspera);
                if (ControleBotoes* b = Botoes()) b->AtualizaBarra(*this);
            });
            if (m_ligadaArea) break;
            m_ligadaArea = true;
            // The area activates a new window before showing it: that first activation is this one.
            m_ativacoes = 1;
            TiraFocoDaMoldura();
            m_ligacaoAtivacao = connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
                // No window at all: the main window lost the focus (a message box); this one stays.
                if (!sub) return;
                if (sub->widget() == this)
                    AoAtivar();
                else
                    AoDesativar();
            });
            break;
        }
        if (!m_mostrada) {
            m_mostrada = true;
            AjustaTamanhoTela();
            QTimer::singleShot(0, this, [this] {
                if (vgSituacao == SituacaoTela::Navegando && m_opcoes.travaF2) VerificaAlteracao();
            });
        }
    }
    return QWidget::event(evento);
}

bool TelaEntrada::SemBanco() {
    return Ambiente().semBanco && !Ambiente().semBanco().isEmpty();
}

void TelaEntrada::AoAtivar() {
    // The databases went away (a restore whose reopening failed): the window only comes to the
    // front; its lists, its lock and the tool bar's record commands would read what is not there.
    if (SemBanco()) return;
    std::optional<engine::LeiturasSemEspera> semEspera;
    LeiturasDaVolta(*this, semEspera);
    // Another window may have added or changed the records a look-up lists meanwhile.
    if (++m_ativacoes > 1) RecarregaListas();
    // The look-up lists of records are read again at their next opening.
    for (ListaConsulta* lista : std::as_const(m_listas)) lista->Invalida();
    // The lock is the session's: another window's close or F2 may have changed it meanwhile, and the
    // record shown takes typing exactly as the status line will say.
    if (vgSituacao == SituacaoTela::Navegando && m_opcoes.travaF2) VerificaAlteracao();
    if (ControleBotoes* b = Botoes()) b->AtualizaBarra(*this);
    TiraFocoDaMoldura();
}

// Opened, or brought to the front by the keyboard (Ctrl+Tab, the Janela menu), the area leaves the
// focus on the window or its frame, where F2 and typing do nothing: it goes to the box or cell the
// clerk left, at first the first box.
void TelaEntrada::TiraFocoDaMoldura() {
    QTimer::singleShot(0, this, [this] {
        QWidget* foco = QApplication::focusWidget();
        if (EhJanelaDaFrente() && (!foco || foco->isAncestorOf(this)))
            DevolveFoco(this);
    });
}

// Another window came to the front: a record only shown here is free for the other stations again.
// A record being typed keeps its lock until it is saved or cancelled. With the databases gone there
// is no lock to give back.
void TelaEntrada::AoDesativar() {
    if (vgSituacao == SituacaoTela::Navegando && !SemBanco()) SoltaTrava();
}

void TelaEntrada::RecarregaListas() {
    bool algum = false;
    for (const auto& controle : m_controles) algum = algum || controle->ComLstExt();
    if (!algum) return;
    const platform::CursorEspera cursor;
    const bool priVez = vgPriVez;
    vgPriVez = true;
    for (const auto& controle : m_controles) {
        if (!controle->ComLstExt()) continue;
        try {
            controle->Refresh();
        } catch (const engine::DbError& e) {
            // A list kept out by another station's hold keeps its items until the next activation.
            if (!LeituraEmRepousoAdiada(e)) Avisos().erro({e.origem(), e.numero(), e.descricao()});
        }
    }
    vgPriVez = priVez;
}

// The window's fixed size, where it has one, replaces the size its settings gave it. The stored
// sizes count the window frame as 200 by 470 twips; Qt keeps its own frame outside the client area.
void TelaEntrada::AjustaTamanhoTela() {
    auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!moldura || (m_opcoes.larguraFixa <= 0 && m_opcoes.alturaFixa <= 0)) return;
    constexpr int kTwipsPorPixel = 15;
    QSize cliente = size();
    if (m_opcoes.larguraFixa > 0) cliente.setWidth((m_opcoes.larguraFixa - 200) / kTwipsPorPixel);
    if (m_opcoes.alturaFixa > 0) cliente.setHeight((m_opcoes.alturaFixa - 470) / kTwipsPorPixel);
    const QSize margem = moldura->size() - size();
    moldura->resize(cliente.expandedTo(minimumSizeHint()) + margem);
    // Grown where it stood, it may reach past the work area: it moves back inside, no larger than
    // the area.
    if (QMdiArea* area = moldura->mdiArea()) moldura->setGeometry(CabeNaArea(moldura->geometry(), area->viewport()->rect()));
}

void TelaEntrada::ChamadaRapida(const QString& marca, std::function<void(const QString&)> retorno) {
    m_marca = marca;
    m_retorno = std::move(retorno);
    m_ultimaChave.clear();
    if (m_opcoes.caixaMarcador >= 0) controle::DefineTexto(m_caixas[m_opcoes.caixaMarcador], marca);
}

bool TelaEntrada::ChamaInclusaoRapida(int campo) {
    if (!Ambiente().abreJanela) return false;
    auto* cadastro = dynamic_cast<TelaEntrada*>(Ambiente().abreJanela(m_campos[campo].inclusaoRapida));
    if (!cadastro || cadastro == this) return false;
    QPointer<TelaEntrada> chamador(this);
    m_campoRetorno = campo;
    cadastro->ChamadaRapida(QStringLiteral("1"), [chamador](const QString& chave) {
        if (!chamador) return;
        chamador->m_chaveRetornada = chave;
        // Copied in when this window is back in front (the registry window closes first).
        QTimer::singleShot(0, chamador, [chamador] {
            if (chamador) chamador->RecebeChave();
        });
    });
    if (Ambiente().incluiRegistro) Ambiente().incluiRegistro();
    return true;
}

constexpr int kLarguraDescricao = 170; // pixels of a look-up box's description label

// The button and the description label of a box with a look-up list of records; the list itself
// is made now and read at its first opening.
void TelaEntrada::LigaConsulta(int campo, QHBoxLayout& linha, int altura) {
    auto* botao = new QToolButton(m_painel);
    botao->setObjectName(QStringLiteral("bottxtCampo%1").arg(campo));
    botao->setArrowType(Qt::DownArrow);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setFixedHeight(altura);
    auto* descricao = new QLabel(m_painel);
    descricao->setObjectName(QStringLiteral("labFdo%1").arg(campo));
    // A room of its own from the start, widened by a longer description (DaEspacoADescricao). Its
    // width is a minimum the row must give: an ignored width would let a stretching box beside it
    // take that room and push the label past the form's edge.
    descricao->setMinimumWidth(kLarguraDescricao);
    descricao->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    linha.addWidget(botao);
    linha.addWidget(descricao);
    auto* lista = new ListaConsulta(m_campos[campo].consulta, this);
    lista->escolhe = [this, campo](const QString& codigo) {
        m_caixas[campo]->setFocus();
        m_controles[campo]->Text(codigo);
        MostraDescricao(campo);
    };
    m_listas.insert(campo, lista);
    connect(botao, &QToolButton::clicked, this, [this, campo] { AbreConsulta(campo); });
    if (QLineEdit* caixa = txtCp(campo)) connect(caixa, &QLineEdit::textChanged, this, [this, campo] { MostraDescricao(campo); });
}

bool TelaEntrada::AbreTabelaCbo(int index) {
    ListaConsulta* lista = m_listas.value(index);
    if (!lista) return false;
    const int filtro = m_campos[index].consulta.campoFiltro;
    if (lista->Carregada() && filtro < 0) return true;
    try {
        if (filtro >= 0)
            lista->Carrega(*core::gBD[vgDbAtual], Texto(filtro));
        else
            lista->Carrega(*core::gBD[vgDbAtual]);
    } catch (const engine::DbError& e) {
        Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return false;
    }
    MostraDescricao(index);
    return true;
}

void TelaEntrada::AbreConsulta(int campo) {
    // A box that cannot be typed into now cannot take a choice either.
    if (!m_listas.contains(campo) || m_controles[campo]->Locked() || !m_caixas[campo]->isEnabled()) return;
    if (!AbreTabelaCbo(campo)) return;
    m_listas[campo]->Abre(m_caixas[campo], Texto(campo));
}

ListaConsulta* TelaEntrada::Consulta(int campo) const {
    return m_listas.value(campo);
}

// The description of the code shown: from the list once it has been read, else from that one row
// (a whole list is not read for a label).
void TelaEntrada::MostraDescricao(int campo) {
    ListaConsulta* lista = m_listas.value(campo);
    auto* rotulo = m_painel->findChild<QLabel*>(QStringLiteral("labFdo%1").arg(campo));
    if (!lista || !rotulo) return;
    // In the grid view the form is hidden: its labels are read when it is shown again.
    if (vgEmBrowse != 0 && m_grade) return;
    const int filtro = m_campos[campo].consulta.campoFiltro;
    if (lista->Carregada() && filtro < 0) {
        rotulo->setText(lista->Descricao(Texto(campo)));
        DaEspacoADescricao(*rotulo);
        return;
    }
    QString descricao;
    try {
        if (engine::Database* banco = core::gBD[vgDbAtual].get())
            descricao = lista->DescricaoNoBanco(*banco, Texto(campo),
                                                filtro >= 0 ? engine::Parametros{Texto(filtro)} : engine::Parametros{});
    } catch (const engine::DbError& e) {
        qWarning("%s: descrição do campo %d não lida: %s", qPrintable(objectName()), campo, e.what());
    }
    rotulo->setText(descricao);
    DaEspacoADescricao(*rotulo);
}

constexpr int kDescricaoLida = 40; // capitals of a description read whole beside its code box

// A description wider than its label widens the label, and the window with it, inside the work
// area, up to the room of a name read whole: the record a code names is read at a glance. A longer
// one (a secretariat of 78 characters) is cut with an ellipsis in that room, whole in the label's
// tool tip, so that no name drives the form's layout (its columns stand side by side whatever the
// record). The label never narrows again, so the form does not jump from record to record.
void TelaEntrada::DaEspacoADescricao(QLabel& rotulo) {
    const QString texto = rotulo.text();
    const QFontMetrics fm = rotulo.fontMetrics();
    const int maximo = std::max(kLarguraDescricao, LarguraDeMaiusculas(fm, kDescricaoLida));
    const int precisa = fm.horizontalAdvance(texto) + 2 * rotulo.margin();
    rotulo.setToolTip(precisa > maximo ? texto : QString());
    if (precisa > maximo) rotulo.setText(fm.elidedText(texto, Qt::ElideRight, maximo - 2 * rotulo.margin()));
    const int largura = std::min(precisa, maximo);
    if (largura <= rotulo.minimumWidth()) return;
    rotulo.setMinimumWidth(largura);
    CresceMoldura();
}

// A long text shown at rest is read whole: its box widens to the record's value (the window with
// it, inside the work area) up to as many capitals as a short field is read in; a longer value
// scrolls. The box never narrows again, so the form does not jump from record to record.
void TelaEntrada::DaEspacoAoValor(QLineEdit& caixa) {
    constexpr int kMargemLinha = 2; // QLineEdit's own margin each side of its text
    const QFontMetrics fm = caixa.fontMetrics();
    const int moldura = caixa.hasFrame() ? caixa.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &caixa) : 0;
    const QMargins margens = caixa.textMargins();
    const int bordas = 2 * moldura + 2 * kMargemLinha + margens.left() + margens.right();
    const int maximo = LarguraDeMaiusculas(fm, kTextoLido) + bordas;
    const int precisa = std::min(fm.horizontalAdvance(caixa.displayText()) + bordas, maximo);
    if (precisa <= caixa.minimumWidth()) return;
    caixa.setMinimumWidth(precisa);
    CresceMoldura();
}

// A box of a long text takes the room its row leaves, which its value scrolls in only past that.
void TelaEntrada::EstendeNaLinha(QLineEdit& caixa) {
    auto* grade = static_cast<QGridLayout*>(m_painel->layout());
    for (int k = 0; k < grade->count(); ++k) {
        auto* linha = qobject_cast<QHBoxLayout*>(grade->itemAt(k)->layout());
        if (!linha || linha->indexOf(&caixa) < 0) continue;
        caixa.setMaximumWidth(QWIDGETSIZE_MAX);
        caixa.setSizePolicy(QSizePolicy::Expanding, caixa.sizePolicy().verticalPolicy());
        linha->setStretchFactor(&caixa, 1);
        linha->setStretch(linha->count() - 1, 0); // the stretch that closes the row
        return;
    }
}

// The frame in the client area is never smaller than the view it shows needs (whatever size its
// settings gave it), grows to that and moves back inside the area: no control is squeezed onto
// another or cut at the window's edge.
void TelaEntrada::CresceMoldura() {
    auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!moldura) return;
    // The layouts measure again now, not at their next event.
    m_painel->layout()->activate();
    m_painel->updateGeometry();
    layout()->activate();
    updateGeometry();
    QMdiArea* area = moldura->mdiArea();
    // A form whose columns side by side are wider than the work area stands in one column, as
    // much taller as its fields need (the grids under it keep their rows) and no wider than it.
    const int alturaFormulario = m_painel->minimumSizeHint().height();
    const bool empilhou = area && moldura->minimumSizeHint().width() > area->viewport()->width() && EmpilhaColunas();
    moldura->setMinimumSize(moldura->minimumSizeHint());
    QRect quadro(moldura->pos(), moldura->size());
    if (empilhou)
        quadro.setSize({moldura->minimumWidth(), quadro.height() + m_painel->minimumSizeHint().height() - alturaFormulario});
    quadro.setSize(quadro.size().expandedTo(moldura->minimumSize()));
    if (area) quadro = empilhou ? CabeNaArea(quadro, area->viewport()->rect()) : AjustaNaArea(quadro, area->viewport()->rect());
    moldura->setGeometry(quadro);
}

// Lays the form's fields out in a single column of label and box, in their order; false when it
// already stands so. The rows under the fields (grids, buttons) stay where they are: they come
// after the last field's row.
bool TelaEntrada::EmpilhaColunas() {
    if (m_colunasFormulario <= 1) return false;
    auto* grade = static_cast<QGridLayout*>(m_painel->layout());
    for (const auto& [legenda, linha] : m_linhasFormulario) {
        grade->removeWidget(legenda);
        grade->removeItem(linha);
    }
    for (int k = 0; k < m_linhasFormulario.size(); ++k) {
        grade->addWidget(m_linhasFormulario[k].first, k, 0);
        grade->addItem(m_linhasFormulario[k].second, k, 1);
    }
    for (int c = 2; c < grade->columnCount(); ++c) grade->setColumnStretch(c, 0);
    m_colunasFormulario = 1;
    m_painel->layout()->activate();
    m_painel->updateGeometry();
    layout()->activate();
    updateGeometry();
    return true;
}

void TelaEntrada::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    CresceMoldura();
}

// The key a quick-add handed back goes into the field that asked for it, as the user's edit.
void TelaEntrada::RecebeChave() {
    if (m_campoRetorno < 0 || m_chaveRetornada.isEmpty()) return;
    if (vgSituacao == SituacaoTela::Incluindo || vgSituacao == SituacaoTela::Alterando) {
        m_controles[m_campoRetorno]->Text(m_chaveRetornada);
        CarregaVariaveis(1);
    }
    m_campoRetorno = -1;
    m_chaveRetornada.clear();
}

void TelaEntrada::RetornaCodigoChamador() {
    // Only a record inserted during the call is handed back: after a cancelled insert the key shown
    // belongs to another record, and the caller would take it for the new one.
    if (!m_marca.isEmpty() && m_retorno && !m_ultimaChave.isEmpty()) m_retorno(m_ultimaChave);
    m_marca.clear();
    m_retorno = nullptr;
    gAlteracaoLiberada = false;
}

void TelaEntrada::closeEvent(QCloseEvent* evento) {
    if (!m_fechoConfirmado) {
        ControleBotoes* botoes = Botoes();
        if (vgSituacao != SituacaoTela::Navegando && gTelaPronta && botoes) botoes->AtualizaBarra(*this);
        const PerguntaSaida pergunta = Ambiente().pergunta ? Ambiente().pergunta : PerguntaSaida(PerguntaComCaixa);
        const bool cancela = ConfirmaSaida(
            *this, pergunta, [] { if (Ambiente().salvaDados) Ambiente().salvaDados(); },
            [] { if (Ambiente().cancelaAlteracoes) Ambiente().cancelaAlteracoes(); });
        if (cancela || m_opcoes.fechoAdiado) {
            evento->ignore();
            if (!cancela && !m_fechando) {
                m_fechando = true;
                QTimer::singleShot(kIntervaloFechoMs, this, [this] {
                    m_fechoConfirmado = true;
                    close();
                });
            }
            return;
        }
    }
    m_timRefresh->stop();
    SoltaTrava();
    RetornaCodigoChamador();
    ServicosFecho fecho;
    fecho.local = {core::gArqIni, core::gEstacao};
    fecho.botoes = Botoes();
    fecho.limpaSeletorOrdem = LimpaSeletorOrdem;
    FechaTela(*this, fecho);
    vgTb.reset();
    evento->accept();
    // The frame of the client area goes with the window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
}

} // namespace zov::shell

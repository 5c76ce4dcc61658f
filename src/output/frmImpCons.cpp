/*
 * Prints or exports the rows of a grid as a report: the window asks for destination, file format
 * and columns to total, then runs the report to the preview, a printer, a file or an e-mail
 * attachment. The controls are copied into the vg variables by AtualizaVariaveis, and the run
 * reads those, not the controls. AbreConsulta takes one reading of the rows, Cabecalho lays the
 * columns out, Linha places each row and adds to the totals, and Fechamento prints them. Positions
 * depend on page width and text font, so they are cleared whenever either may change. vgPriVez
 * silences the controls' handlers and also marks a run in progress.
 */
#include "output/frmImpCons.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/Recursos.h"
#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "output/EstadoSaida.h"
#include "output/FontesRelatorio.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "output/SelecaoImpressora.h"
#include "output/TelaRelatorioBase.h"
#include "output/TextoGrade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace zov::output {

namespace {

// The printable area of an A4 sheet, in mm: the page when no printer can be asked for its own.
constexpr double kLarguraA4Mm = 197.0018;
constexpr double kAlturaA4Mm = 286.8078;
// Below this room (mm) under a line the page is full.
constexpr double kRodape = 5;

// The built-in text stands in when the resource gives none, so a caption is not left blank by a
// lacking resource. The fallback is read as UTF-8, which its accented letters need.
QString Texto(int numero, const char* padrao) {
    const QString t = core::LeRecurso(numero);
    return t.isEmpty() ? QString::fromUtf8(padrao) : t;
}

// A Decimal is kept exact; another type goes through double, and one that can't be converted
// counts as 0. Nulls are left out by ColocaValor before they get here.
Decimal ComoDecimal(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return Decimal::fromDouble(v.toDouble());
}

} // namespace

// vgPriVez stays true until the last line, so setting up the controls does not run their handlers
// on a half-built window. The order matters: MontaTela creates the controls, Executar(4) fills
// them with defaults, AtualizaVariaveis(1) copies those to the variables, and HabilitaOpcoes
// enables by the variables.
frmImpCons::frmImpCons(FonteGrade& origem, QWidget* parent)
    : JanelaSaida(parent), m_origem(origem), m_moldura(*this) {
    vgTipo = shell::TipoTela::ImpressaoPreview;
    vgFormID = 9999;
    vgPriVez = true;
    setObjectName(QStringLiteral("frmImpCons"));
    setWindowTitle(QStringLiteral("Impressão de ") + origem.Titulo());
    m_moldura.aviso = [this](const QString& t) { mensagem(false, t); };
    // Only texts that begin with resource 296 reach the log; the others handed to this callback
    // are dropped.
    m_moldura.registraLog = [this](const QString& t) {
        if (t.startsWith(core::LeRecurso(296)))
            core::RegistraLog(vgDbAtual, t);
    };
    MedePagina();
    vgFP->setWindowTitle(Texto(7505, "Visualização - ") + windowTitle());
    MontaTela();
    Executar(4);
    AtualizaVariaveis(1);
    HabilitaOpcoes();
    vgPriVez = false;
}

frmImpCons::~frmImpCons() = default;

void frmImpCons::MontaTela() {
    // Builds one radio button with its handler. Changing the choice fires toggled twice, for the
    // button going off and the one going on; only the latter acts, so the variables are read once
    // per change.
    const auto opcao = [this](QGroupBox* pai, const QString& nome, const QString& texto) {
        auto* r = new QRadioButton(texto, pai);
        r->setObjectName(nome);
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado && !vgPriVez) {
                AtualizaVariaveis(1);
                HabilitaOpcoes();
            }
        });
        return r;
    };
    m_frames[0] = new QGroupBox(Texto(5301, "Destino do relatório"), this);
    auto* g0 = new QGridLayout(m_frames[0]);
    const char* destinos[] = {"Janela", "Impressora", "Arquivo", "Destinatário de Correio"};
    for (int i = 0; i < 4; ++i) {
        // Captions come from consecutive resource numbers, 5302 to 5305, in the order of
        // vgDestino: 0 window, 1 printer, 2 file, 3 e-mail. Reordering the buttons would change
        // what the stored number means.
        opcFrame0Cp[i] = opcao(m_frames[0], QStringLiteral("opcFrame0Cp(%1)").arg(i), Texto(5302 + i, destinos[i]));
        g0->addWidget(opcFrame0Cp[i], i / 2, i % 2);
    }
    opcFrame0Cp[3]->setEnabled(false); // until the program gives the e-mail window (abreEmail)
    m_frames[1] = new QGroupBox(Texto(5323, "Arquivo de saída"), this);
    auto* g1 = new QGridLayout(m_frames[1]);
    m_rotulos[2] = new QLabel(Texto(5318, "Formato:"), m_frames[1]);
    m_rotulos[3] = new QLabel(Texto(5319, "Nome:"), m_frames[1]);
    txtFormato = new QComboBox(m_frames[1]);
    txtFormato->setObjectName(QStringLiteral("txtCp(0)"));
    // The index in this list is used directly as the export format (vgExporta), so its order must
    // match the Exporta values. The items go in before the signal is connected further down.
    txtFormato->addItems(FormatosExporta());
    txtArquivo = new QLineEdit(m_frames[1]);
    txtArquivo->setObjectName(QStringLiteral("txtCp(1)"));
    g1->addWidget(m_rotulos[2], 0, 0);
    g1->addWidget(txtFormato, 0, 1);
    g1->addWidget(m_rotulos[3], 1, 0);
    g1->addWidget(txtArquivo, 1, 1);
    m_frames[2] = new QGroupBox(QStringLiteral("Formato TXT"), this);
    auto* g2 = new QGridLayout(m_frames[2]);
    const char* txts[] = {"Sem formatação", "Formato SDF", "Texto delimitado"};
    for (int i = 0; i < 3; ++i) {
        opcFrame2Cp[i] = opcao(m_frames[2], QStringLiteral("opcFrame2Cp(%1)").arg(i), Texto(5325 + i, txts[i]));
        g2->addWidget(opcFrame2Cp[i], 0, i);
    }
    m_rotulos[4] = new QLabel(Texto(5320, "Separador:"), m_frames[2]);
    m_rotulos[5] = new QLabel(Texto(5321, "Delimitador:"), m_frames[2]);
    txtSeparador = new QLineEdit(m_frames[2]);
    txtSeparador->setObjectName(QStringLiteral("txtCp(2)"));
    // One character at most, here and in the delimiter; an emptied box is replaced by a default in
    // AtualizaVariaveis.
    txtSeparador->setMaxLength(1);
    txtDelimitador = new QLineEdit(m_frames[2]);
    txtDelimitador->setObjectName(QStringLiteral("txtCp(3)"));
    txtDelimitador->setMaxLength(1);
    g2->addWidget(m_rotulos[4], 1, 0);
    g2->addWidget(txtSeparador, 1, 1);
    g2->addWidget(m_rotulos[5], 2, 0);
    g2->addWidget(txtDelimitador, 2, 1);
    auto* fraTotal = new QGroupBox(QStringLiteral("Totaliza colunas"), this);
    auto* gt = new QVBoxLayout(fraTotal);
    lstTotal = new QListWidget(fraTotal);
    lstTotal->setObjectName(QStringLiteral("lstTotal"));
    lstTotal->setSelectionMode(QAbstractItemView::MultiSelection);
    gt->addWidget(lstTotal);
    m_rotulos[0] = new QLabel(Texto(5313, "Impressora padrão"), this);
    m_rotulos[1] = new QLabel(ImpressoraPadrao(), this);
    m_rotulos[1]->setFrameShape(QFrame::StyledPanel);
    botConfImp = new QPushButton(QStringLiteral("Impressora..."), this);
    botConfImp->setToolTip(Texto(5314, "Configurar a impressora"));
    botOk = new QPushButton(QStringLiteral("OK"), this);
    botOk->setToolTip(Texto(5315, "Imprimir"));
    botOk->setDefault(true);
    botCancela = new QPushButton(QStringLiteral("Fechar"), this);
    botCancela->setToolTip(Texto(5316, "Fechar a janela"));

    auto* l = new QGridLayout(this);
    l->addWidget(m_frames[0], 0, 0);
    l->addWidget(fraTotal, 0, 1, 3, 1);
    l->addWidget(m_frames[1], 1, 0);
    l->addWidget(m_frames[2], 2, 0);
    auto* imp = new QHBoxLayout;
    imp->addWidget(m_rotulos[0]);
    imp->addWidget(m_rotulos[1], 1);
    imp->addWidget(botConfImp);
    l->addLayout(imp, 3, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(botOk);
    botoes->addWidget(botCancela);
    l->addLayout(botoes, 4, 0, 1, 2);

    connect(botOk, &QPushButton::clicked, this, [this] { botOk_Click(); });
    connect(botCancela, &QPushButton::clicked, this, [this] { FechaJanela(); });
    connect(botConfImp, &QPushButton::clicked, this, [this] {
        // Another printer or orientation may have another printable area, so the page is measured
        // again, which also drops the column positions worked out for the old width.
        if (ConfiguraImpressora(this)) {
            m_rotulos[1]->setText(ImpressoraPadrao());
            MedePagina();
        }
    });
    connect(txtFormato, &QComboBox::currentIndexChanged, this, [this] {
        if (!vgPriVez) {
            AtualizaVariaveis(1);
            HabilitaOpcoes();
        }
    });
}

// Takes a command number and returns an error text, empty when all went well: 0 reads the controls
// and checks them before a run, 4 puts the window in its initial state, 5 shows the variables in
// the controls. Other numbers do nothing.
QString frmImpCons::Executar(int vgOq) {
    switch (vgOq) {
    case 0:
        AtualizaVariaveis(1);
        // File and e-mail both write a file, so both need a name; the focus goes to the box that
        // must be filled.
        if ((vgDestino == 2 || vgDestino == 3) && vgArqSaida.trimmed().isEmpty()) {
            txtArquivo->setFocus();
            return QStringLiteral("Nome do arquivo não pode ser vazio!");
        }
        return {};
    case 4: {
        lstTotal->clear();
        m_colunas = m_origem.Colunas();
        for (int i = 0; i < m_colunas.size(); ++i) {
            if (!m_colunas[i].visivel || !m_colunas[i].numerico())
                continue;
            auto* item = new QListWidgetItem(m_colunas[i].titulo, lstTotal);
            // The list holds only visible numeric columns, so its rows don't match column numbers;
            // each item carries its own. With a text column 0, a numeric 1, a hidden 2 and a
            // numeric 3, list rows 0 and 1 carry 1 and 3.
            item->setData(Qt::UserRole, i);
        }
        // The previous value is put back rather than false, because the constructor calls this
        // with vgPriVez already true and still needs it so afterwards.
        const bool antes = vgPriVez;
        vgPriVez = true;
        opcFrame0Cp[0]->setChecked(true);
        opcFrame2Cp[0]->setChecked(true);
        txtSeparador->setText(QStringLiteral(","));
        txtDelimitador->setText(QStringLiteral("\""));
        vgPriVez = antes;
        return {};
    }
    case 5:
        AtualizaVariaveis(0);
        HabilitaOpcoes();
        return {};
    default:
        return {};
    }
}

// Mode 0 copies variables to controls; any other mode copies controls to variables.
void frmImpCons::AtualizaVariaveis(int modo) {
    if (modo == 0) {
        // The clamp keeps a stored number within the button array: a vgDestino of 7 would select
        // button 3.
        opcFrame0Cp[std::clamp(vgDestino, 0, 3)]->setChecked(true);
        opcFrame2Cp[std::clamp(vgFormatoTxt, 0, 2)]->setChecked(true);
        txtFormato->setCurrentIndex(vgExporta);
        txtArquivo->setText(vgArqSaida);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (opcFrame0Cp[i]->isChecked())
            vgDestino = i;
    for (int i = 0; i < 3; ++i)
        if (opcFrame2Cp[i]->isChecked())
            vgFormatoTxt = i;
    vgExporta = txtFormato->currentIndex();
    // The name is fitted to the format just read on the line above, so the two lines must keep
    // this order.
    vgArqSaida = ArquivoDoFormato(txtArquivo->text().trimmed(), vgExporta);
    vgSeparador = txtSeparador->text().isEmpty() ? QStringLiteral(",") : txtSeparador->text();
    vgDelimitador = txtDelimitador->text().isEmpty() ? QStringLiteral("\"") : txtDelimitador->text();
}

// Each group depends on the one before: the file group needs destination 2 or 3, the TXT group
// also the text format, and separator and delimiter also the delimited choice (vgFormatoTxt 2). It
// looks at the variables, not the controls, so AtualizaVariaveis(1) must run first after a change.
void frmImpCons::HabilitaOpcoes() {
    opcFrame0Cp[3]->setEnabled(static_cast<bool>(abreEmail));
    const bool arquivo = vgDestino == 2 || vgDestino == 3;
    m_frames[1]->setEnabled(arquivo);
    const bool texto = arquivo && vgExporta == Exporta::Texto;
    m_frames[2]->setEnabled(texto);
    const bool delimitado = texto && vgFormatoTxt == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{txtSeparador, txtDelimitador, m_rotulos[4], m_rotulos[5]})
        w->setEnabled(delimitado);
}

QString frmImpCons::TituloLog() const {
    return QStringLiteral(" ") + m_origem.Titulo();
}

// Takes the printable area of the program's printer, or the A4 one when none is given. The column
// positions go because their line breaks were chosen for the old width, and the preview surface
// gets the same paper so that it shows the page as measured.
void frmImpCons::MedePagina() {
    const std::optional<QSizeF> area = AreaImpressaoMm(ImpressoraDoPrograma(), OrientacaoDoPrograma());
    vgLarguraMm = area ? area->width() : kLarguraA4Mm;
    vgAlturaMm = area ? area->height() : kAlturaA4Mm;
    m_posicoes.clear();
    vgFP->picAux.DefinePapel(PapelRelatorio());
}

Papel frmImpCons::PapelRelatorio() const {
    // The printer keeps the paper it has: the page is its printable area.
    return {vgLarguraMm, vgAlturaMm, OrientacaoDoPrograma(), Papel::DaImpressora};
}

// The run's rows are read here, all of them in one state of the file (the window's grid reads its
// rows by pages, as the file stands when each page is read): page 1 shown again, the last page and
// the totals all come from this one reading.
int frmImpCons::AbreConsulta() {
    m_lidas = std::make_unique<FonteGradeLida>(m_origem);
    // From here the columns are those of the reading, while the totals' numbers were stored from
    // the grid's columns by Executar(4); both must number the columns alike.
    m_colunas = m_lidas->Colunas();
    m_colunasTotal.clear();
    for (const QListWidgetItem* item : lstTotal->selectedItems())
        m_colunasTotal << item->data(Qt::UserRole).toInt();
    std::sort(m_colunasTotal.begin(), m_colunasTotal.end());
    m_totais.clear();
    // Cleared so that the first Cabecalho of the run lays the columns out again, with this run's
    // font and columns.
    m_posicoes.clear();
    return m_lidas->Linhas();
}

// A text line's height; in a text export whole lines of its character page (the text font's
// height on the page differs from the file's line by a fraction, and rows stepped by it would fall
// two to a line of the file now and then).
double frmImpCons::AlturaX(SaidaRelatorio& s) const {
    // Measured on the current output with its current font, so the font must be set before the run
    // starts.
    return AjustaAlturaTexto(s.Estado().saida->AlturaTextoMm());
}

void frmImpCons::Posiciona(SaidaRelatorio& s) {
    m_posicoes.clear();
    m_alturaX = AlturaX(s);
    double x = 2;
    int linha = 0;
    bool primeiro = true;
    for (int i = 0; i < m_colunas.size(); ++i) {
        const ColunaGrade& c = m_colunas[i];
        if (!TextoGrade::Imprimivel(c))
            continue;
        const double w = c.larguraTwips / kTwipsPorMm + 2;
        if (!primeiro && x + w > vgLarguraMm) {
            ++linha;
            x = 10;
        }
        m_posicoes.push_back({i, x, w, linha});
        x += w + 2;
        primeiro = false;
    }
}

void frmImpCons::Cabecalho(SaidaRelatorio& s, int pagina) {
    // Done on the first page of a run only; the later pages keep the same positions, and m_alturaX
    // with them.
    if (m_posicoes.empty())
        Posiciona(s);
    QString titulo = m_origem.Titulo();
    if (titulo.contains(u'-'))
        titulo = titulo.mid(titulo.indexOf(u'-') + 1).trimmed();
    s.ImprimeItem(titulo, 3, 6, Formato().Tamanho(15).Negrito());
    const double largRotulo = s.Estado().saida->LarguraTextoMm(QStringLiteral("Página:"));
    // The block ends 2 mm inside the page, so the date is never cut at the edge.
    const double largData = s.Estado().saida->LarguraTextoMm(QStringLiteral("00/00/0000"));
    // With a 12 mm label and a 20 mm date on a 197 mm page the choices are 171 and 161. 161 wins:
    // the date starts at 175 and ends at 195.
    const double x = std::min(vgLarguraMm - 14 - largRotulo, vgLarguraMm - 2 - largData - 2 - largRotulo);
    double y = 4;
    const double passo = AlturaX(s) + 1;
    s.ImprimeItem(QStringLiteral("Página:"), x, y);
    s.ImprimeItem(pagina, x + largRotulo + 2, y, QString(), QStringLiteral("9999"));
    y += passo;
    s.ImprimeItem(QStringLiteral("Data:"), x, y);
    s.ImprimeItem(vgDataEmissao.date(), x + largRotulo + 2, y, QString(), QStringLiteral("99/99/9999"));
    y += passo;
    s.ImprimeItem(QStringLiteral("Hora:"), x, y);
    s.ImprimeItem(vgDataEmissao.time().toString(QStringLiteral("hh:mm")), x + largRotulo + 2, y);
    y = 28;
    int ultimaLinha = 0;
    for (const Posicao& p : m_posicoes) {
        const ColunaGrade& c = m_colunas[p.coluna];
        const double yl = y + p.linha * (m_alturaX + 2);
        ultimaLinha = std::max(ultimaLinha, p.linha);
        // A number is given its column's right edge as x and aligned right, the same as
        // ColocaValor does, so that titles stand over their values.
        if (c.numerico())
            s.ImprimeItem(c.campo, p.x + p.largura, yl, Formato().Limite(p.largura).Direita());
        else
            s.ImprimeItem(c.campo, p.x, yl, Formato().Limite(p.largura));
    }
    // The titles' lines are stepped by the row height plus 2 mm. With a height of 4 and two title
    // lines the rule falls at 28 + 6 + 6 = 40 and the rows start at 42.
    y += ultimaLinha * (m_alturaX + 2) + 6;
    Regua(s, 0, y, vgLarguraMm, y);
    vgPosLin = y + 2;
    // In a text export the rows start in the middle of a line of the file, so that rows stepped by
    // whole lines stay each on its own line whatever the sums' last bits.
    if (vgModo.exporta == Exporta::Texto)
        vgPosLin = (std::floor(vgPosLin / m_alturaX) + 0.5) * m_alturaX;
}

// Packs the running totals into one value, keyed by column number as text since the map takes
// string keys. DefineValorPagina is its mirror: a change to the keys or the stored type must be
// made in both.
QVariant frmImpCons::ValorPagina() const {
    QVariantMap totais;
    for (const auto& [coluna, total] : m_totais)
        totais.insert(QString::number(coluna), QVariant::fromValue(total));
    return totais;
}

void frmImpCons::DefineValorPagina(const QVariant& valor) {
    // Cleared first, so a column absent from the given value doesn't keep a total from elsewhere.
    m_totais.clear();
    const QVariantMap totais = valor.toMap();
    for (auto it = totais.cbegin(); it != totais.cend(); ++it)
        m_totais[it.key().toInt()] = it.value().value<Decimal>();
}

bool frmImpCons::CabeLinha() const {
    return Cabe(kRodape, vgAlturaMm);
}

// Places row i from vgPosLin down. When the page fills up inside the row, vgLinhaPagina keeps the
// line to go on with, and the next call for the same row starts there; it is 0 again once the row
// is complete.
double frmImpCons::Linha(SaidaRelatorio& s, int i) {
    // The row's items by text line: each column on its title line, a memo's further lines below
    // its first one in the same column.
    struct Peca {
        int linha;
        const Posicao* posicao;
        QVariant valor;
    };
    std::vector<Peca> pecas;
    int linhasUsadas = 1;
    for (const Posicao& p : m_posicoes) {
        const ColunaGrade& c = m_colunas[p.coluna];
        const QVariant v = m_lidas->Valor(i, p.coluna);
        if (c.tipo == TipoCampo::Memorando) {
            // One memo box serves every memo column, so font, width and text are set anew for
            // each, and its lines are copied out before the next column overwrites them.
            MemoFixo& memo = vgFP->txtFixa[0];
            memo.DefineFonte(s.Estado().saida->fonte);
            memo.DefineLargura(c.larguraTwips);
            memo.DefineTexto(EhNulo(v) ? QString() : v.toString());
            // The lines asked for run from 0 to ContaLinhasMemo() inclusive. An empty or null memo
            // still takes one line, as any other column does.
            const int n = memo.Texto().isEmpty() ? 1 : memo.ContaLinhasMemo() + 1;
            for (int l = 0; l < n; ++l)
                pecas.push_back({p.linha + l, &p, memo.ExtraiLinhaMemo(l)});
            linhasUsadas = std::max(linhasUsadas, p.linha + n);
        } else {
            pecas.push_back({p.linha, &p, v});
            linhasUsadas = std::max(linhasUsadas, p.linha + 1);
        }
    }
    // A page continued inside the row starts with the first line the page before could not hold.
    const int primeira = std::clamp(vgLinhaPagina, 0, linhasUsadas - 1);
    for (int linha = primeira; linha < linhasUsadas; ++linha) {
        const double acima = (linha - primeira) * m_alturaX; // the row's lines placed on this page
        if (linha > primeira && !Cabe(acima + kRodape, vgAlturaMm)) {
            vgLinhaPagina = linha;
            return AvancaLinha(acima, 0);
        }
        for (const Peca& peca : pecas)
            if (peca.linha == linha)
                ColocaValor(s, *peca.posicao, peca.valor, vgPosLin + acima);
    }
    vgLinhaPagina = 0;
    return AvancaLinha((linhasUsadas - primeira) * m_alturaX, 0);
}

// Draws one value and, for a totalled column, adds it in the same step. A number is a single piece
// of its row, so it is added once even when a long memo splits the row over two pages. Drawing a
// row again adds it again unless the totals are first set back through DefineValorPagina.
void frmImpCons::ColocaValor(SaidaRelatorio& s, const Posicao& p, const QVariant& v, double y) {
    const ColunaGrade& c = m_colunas[p.coluna];
    const Formato formato = Formato().Limite(p.largura);
    if (c.tipo == TipoCampo::Memorando) {
        s.ImprimeItem(v, p.x, y, formato);
    } else if (c.numerico()) {
        s.ImprimeItem(v, p.x + p.largura, y, Formato(formato).Direita(), c.mascara);
        if (m_colunasTotal.contains(p.coluna) && !EhNulo(v))
            m_totais[p.coluna] += ComoDecimal(v);
    } else {
        s.ImprimeItem(v, p.x, y, formato, c.mascara);
    }
}

// The lines the totals take: the columns' lines of the row layout that hold a totalled column.
int frmImpCons::LinhasDoTotal() const {
    int linhas = 0;
    double anterior = -1;
    for (const Posicao& p : m_posicoes) {
        if (!m_colunasTotal.contains(p.coluna))
            continue;
        // Positions run left to right within a line, so an x smaller than the one before means a
        // new line. Fechamento moves down on the same test; the two must agree, since
        // CabeFechamento reserves room by this count.
        if (linhas == 0 || p.x < anterior)
            ++linhas;
        anterior = p.x;
    }
    return linhas;
}

bool frmImpCons::CabeFechamento() const {
    const int linhas = LinhasDoTotal();
    // The rule's 3 mm, the lines above the last, and the last line's room as a row's.
    return linhas == 0 || Cabe(3 + (linhas - 1) * m_alturaX + kRodape, vgAlturaMm);
}

void frmImpCons::Fechamento(SaidaRelatorio& s) {
    if (m_colunasTotal.isEmpty())
        return;
    // The 2 mm before the rule and the 1 mm after it are the 3 mm that CabeFechamento counts;
    // change them together.
    vgPosLin += 2;
    Regua(s, 0, vgPosLin, vgLarguraMm, vgPosLin);
    vgPosLin += 1;
    double anterior = -1;
    for (const Posicao& p : m_posicoes) {
        if (!m_colunasTotal.contains(p.coluna))
            continue;
        if (p.x < anterior)
            vgPosLin += m_alturaX;
        const QVariant total = QVariant::fromValue(m_totais[p.coluna]);
        const QString mascara = m_colunas[p.coluna].mascara;
        // A column with no mask gets its total as text with 2 decimals; otherwise the Decimal goes
        // through the same mask as the column's values.
        s.ImprimeItem(mascara.isEmpty() ? QVariant(m_totais[p.coluna].format(2)) : total, p.x + p.largura, vgPosLin,
                      Formato().Limite(p.largura).Direita(), mascara);
        anterior = p.x;
    }
}

// Prepares the run and hands it to Executa, or writes the SDF and delimited files itself. Returns
// an error text, empty on success.
QString frmImpCons::ProssegueExecucao(SuperficiePagina& saida, int vgNumPg, int exporta, const QString& arquivo,
                                      bool email) {
    // One issue time a run: a page shown again or printed from the preview keeps the run's.
    if (m_moldura.NovaCorrida(saida, vgNumPg))
        vgDataEmissao = core::Agora();
    vgModo.exporta = exporta;
    m_moldura.tituloJanela = windowTitle();
    m_moldura.modoTexto = false;
    m_moldura.copias = 1;
    m_moldura.vgPaginas.clear();
    // The two text files of a grid go straight to the file, without the engine.
    if (exporta == Exporta::Texto && vgFormatoTxt > 0 && vgNumPg == Navega::RelatorioInteiro) {
        QString erro;
        // Executa isn't reached on this path, so the results of the run are set here. The file
        // list is emptied first, so a failed reading or writing doesn't leave the names of an
        // earlier run.
        vgArqExportados.clear();
        vgNenhumaPagina = 0;
        vgCancelou = false;
        try {
            AbreConsulta();
        } catch (const engine::DbError& e) {
            // A refused reading becomes the returned text, number first, instead of an exception
            // that would pass through the button's handler.
            return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
        }
        if (!TextoGrade::Grava(*m_lidas, vgFormatoTxt == 1, vgSeparador, vgDelimitador, arquivo, &erro))
            return QStringLiteral("75 - ") + erro;
        // The list of files ends each name with a bar; botOk_Click takes a list that isn't empty
        // as files to announce.
        vgArqExportados = arquivo + u'|';
        return {};
    }
    // Set before Executa because the row height and the header's label widths are measured with
    // the output's font.
    if (exporta == Exporta::Texto)
        saida.fonte = FonteTexto();
    return Executa(m_moldura, saida, vgNumPg, exporta, arquivo, email);
}

QString frmImpCons::ProssegueExecucao(SuperficiePagina& saida, int vgNumPg) {
    return ProssegueExecucao(saida, vgNumPg, Exporta::Nenhum, QString(), false);
}

// Exports the whole report into the given folder under the attachment's name, with the format
// chosen in the window. It returns the run's error text, so the caller can tell whether there is a
// file to attach.
QString frmImpCons::EnviaEMailRel(const QString& pasta) {
    return ProssegueExecucao(vgFP->picAux, Navega::RelatorioInteiro, vgExporta,
                             QDir(pasta).filePath(TelaRelatorioBase::NomeAnexo(vgArqSaida, vgExporta)), true);
}

// vgPriVez works here as a busy flag: a second press during a run returns at once, and the
// controls' handlers stay quiet. Each way out past this point must set it back to false, or the
// button stops answering.
void frmImpCons::botOk_Click() {
    if (vgPriVez)
        return;
    vgPriVez = true;
    const QString msg = Executar(0);
    if (!msg.isEmpty()) {
        mensagem(true, msg);
        vgPriVez = false;
        return;
    }
    // Each run starts from a fresh preview state, so nothing of the report shown before carries
    // over.
    m_moldura.preview = EstadoPreview{};
    QString r;
    QString onde; // where the output went, said at its end
    if (vgDestino == 0) {
        vgFP->cboEscala->setCurrentIndex(3);
        r = ProssegueExecucao(vgFP->picAux, Navega::RelatorioInteiro, Exporta::Nenhum, {}, false);
    } else if (vgDestino == 1) {
        auto impressora = NovaImpressora();
        if (!impressora) {
            AvisaSemImpressora();
            vgPriVez = false;
            return;
        }
        r = ProssegueExecucao(*impressora, Navega::RelatorioInteiro, Exporta::Nenhum, {}, false);
        // Asked for inside this branch because the printer object ends with it.
        onde = TextoImpresso(*impressora);
    } else if (vgDestino == 2) {
        r = ProssegueExecucao(vgFP->picAux, Navega::RelatorioInteiro, vgExporta, vgArqSaida, false);
        // The list stays empty when no file came out, and then no message about the output is
        // shown.
        if (!vgArqExportados.isEmpty())
            onde = TextoArquivos(vgArqExportados);
    } else if (vgDestino == 3 && abreEmail) {
        // The e-mail window exports through EnviaEMailRel and shows this window again when it closes.
        EscondeParaEMail();
        abreEmail(*this);
        vgPriVez = false;
        return;
    }
    // An error takes precedence over the other messages. Without one, the preview opens only if
    // the run produced a page; otherwise the user is told there is no data.
    if (!r.isEmpty()) {
        mensagem(true, r);
    } else if (vgDestino == 0) {
        if (vgNenhumaPagina != 0) {
            mensagem(false, TextoSemDados());
        } else {
            MostraPrevia();
        }
    } else if (!onde.isEmpty()) {
        InformaSaida(onde);
    }
    vgPriVez = false;
}

} // namespace zov::output

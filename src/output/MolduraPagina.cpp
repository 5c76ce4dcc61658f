#include "output/MolduraPagina.h"

#include "core/base/PastasTemporarias.h"
#include "core/base/Recursos.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "output/EstadoSaida.h"
#include "output/FontesRelatorio.h"
#include "output/SaidaRelatorio.h"
#include "platform/saida/FilaImpressao.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <memory>

namespace zov::output {

namespace {

// Why caminho cannot be written, in the system's words (empty when it can): the file is opened for
// appending, so one that exists keeps its bytes, and one made by the trial is removed again.
// Why the printer or the PDF file did not take the document.
QString FalhaDoDocumento(const SuperficieImpressora& impressora) {
    const QString falha = impressora.FalhaDoArquivo();
    return falha.isEmpty() ? QStringLiteral("A impressora recusou o documento.") : falha;
}

const QString kPaginaNaoEncontrada = QStringLiteral("A página especificada não foi encontrada no relatório!");

// "<number> - <description>" of a failure that ended a run.
QString TextoErro(int numero, const QString& descricao) {
    return QStringLiteral("%1 - %2").arg(numero).arg(descricao);
}

constexpr int kErroArquivo = 75; // path or file access error

// The refusal of a statement while a run lays out its pages.
const QString kLeituraNaPagina = QStringLiteral(
    "O relatório tentou ler o banco de dados ao montar uma página; tudo o que ele imprime é lido quando "
    "começa, para que imprima um só estado do arquivo.");

QString Numero(double v) {
    return QString::number(v, 'f', 4);
}

} // namespace

struct MolduraPagina::Corrida {
    SuperficiePagina* superficie = nullptr;
    std::unique_ptr<SaidaRelatorio> saida;
    int exporta = Exporta::Nenhum;
    bool comProgresso = false;
    bool cancelou = false;
    int linhasFeitas = 0;
    int ultimaPagina = 0; // the last page laid out in this call, drawn or not
    bool reimpressao = false; // printing what the preview laid out: known page starts stay
};

MolduraPagina::MolduraPagina(CorpoRelatorio& corpo) : m_corpo(corpo) {}

void MolduraPagina::IniciaSaida(Corrida& c, const QString& arquivo, bool email) {
    SuperficiePagina& s = *c.superficie;
    const Papel papel = m_corpo.PapelRelatorio();
    if (auto* impressora = dynamic_cast<SuperficieImpressora*>(&s)) {
        impressora->DefineTitulo(tituloJanela);
        if (!modoTexto)
            impressora->DefinePapel(papel);
    } else if (auto* figura = dynamic_cast<SuperficieImagem*>(&s)) {
        if (figura->papel().larguraMm != papel.larguraMm || figura->papel().alturaMm != papel.alturaMm)
            figura->DefinePapel(papel);
    }
    s.fonte = modoTexto && c.exporta != Exporta::Html ? FonteTexto() : FonteGrafica();
    s.cor = Qt::black;
    c.saida = std::make_unique<SaidaRelatorio>(s, c.exporta, modoTexto);
    if (filaTexto)
        c.saida->DefineFilaTexto([this] { return filaTexto(); });
    const double alturaTw = papel.alturaMm * kTwipsPorMm;
    const double larguraTw = papel.larguraMm * kTwipsPorMm;
    c.saida->ImprimeItem(QString(), 0, 0,
                         QStringLiteral("EXPORTA=INICIOREL/TITULO=%1/CABECALHO=-1/DESTINO=%2/FUNDO=16750950/"
                                        "ALTURA=%3/LARGURA=%4/PAPEL=%5*%6*%7/ENVIAEMAIL=%8")
                             .arg(tituloJanela, arquivo, Numero(alturaTw),
                                  Numero(larguraTw), Numero(papel.alturaMm), Numero(papel.larguraMm))
                             .arg(papel.orientacao)
                             .arg(email ? -1 : 0));
}

std::vector<engine::Conexao*> MolduraPagina::Conexoes() const {
    std::vector<engine::Conexao*> conexoes;
    for (engine::Database* bd : m_corpo.BancosDaCorrida())
        conexoes.push_back(&bd->conexao());
    return conexoes;
}

// Every statement of the opening reads one state of each file: another station's commit waits for
// the opening's shared lock (a fraction of a second), never for a preview left on screen.
int MolduraPagina::AbreCorrida() {
    return AbreEmUmEstado(m_corpo);
}

bool MolduraPagina::NovaCorrida(const SuperficiePagina& saida, int vgNumPg) const {
    const bool impressora = dynamic_cast<const SuperficieImpressora*>(&saida) != nullptr;
    return vgNumPg == Navega::RelatorioInteiro && !(impressora && preview.vgContaPg >= 1 && m_consultaAberta);
}

int AbreEmUmEstado(CorpoRelatorio& corpo) {
    std::vector<std::unique_ptr<engine::LeituraUnica>> leituras;
    for (engine::Database* bd : corpo.BancosDaCorrida())
        leituras.push_back(std::make_unique<engine::LeituraUnica>(bd->conexao()));
    return corpo.AbreConsulta();
}

// The pages are laid out from what the opening read: a statement here would read another state.
int MolduraPagina::RodaPagina(Corrida& c, int pagina, int lugar, int inicio, bool desenha) {
    const engine::ProibeLeituras semLeituras(Conexoes(), kLeituraNaPagina);
    SaidaRelatorio& s = *c.saida;
    s.procurando = !desenha;
    if (size_t(pagina) <= m_valores.size())
        m_corpo.DefineValorPagina(m_valores[size_t(pagina) - 1]);
    m_corpo.vgLinhaPagina = size_t(pagina) <= m_linhasMemo.size() ? m_linhasMemo[size_t(pagina) - 1] : 0;
    s.ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=PAGINA/NRPG=%1/NRMOSTRAR=%2").arg(lugar).arg(pagina));
    m_corpo.Cabecalho(s, pagina);
    if (desenha)
        vgNenhumaPagina = 0;
    int i = inicio;
    double lacuna = 0;
    bool dentroDaLinha = false;
    while (HaLinha(i) && (i == inicio || m_corpo.CabeLinha())) {
        const int linhaAntes = m_corpo.vgLinhaPagina;
        lacuna = m_corpo.Linha(s, i);
        // A body that placed nothing new of the row cannot hold it back, or no page would end.
        if (m_corpo.vgLinhaPagina > linhaAntes) {
            dentroDaLinha = true;
            break;
        }
        m_corpo.vgLinhaPagina = 0;
        ++i;
        if (desenha)
            Progresso(c, i, lugar, 0);
        if (c.cancelou)
            break;
    }
    m_corpo.vgPosLin -= lacuna;
    // After the last row the closing, here when it fits (or the page holds no row, so that it is
    // never put off for ever); else this page ends and the next one, begun after the last row,
    // holds the closing alone.
    const bool fim = !HaLinha(i) && (i == inicio || m_corpo.CabeFechamento());
    if (fim)
        m_corpo.Fechamento(s);
    // A page cut short by a cancel says nothing of where the next one begins; a reprint keeps the
    // starts the preview found and records only pages it had not reached.
    const bool nova = int(m_marcas.size()) < pagina + 1;
    if (!c.cancelou && (nova || !c.reimpressao)) {
        if (nova) {
            m_marcas.resize(size_t(pagina) + 1, -1);
            m_linhasMemo.resize(size_t(pagina) + 1, 0);
            m_valores.resize(size_t(pagina) + 1);
        }
        m_marcas[size_t(pagina)] = fim ? -1 : i;
        m_linhasMemo[size_t(pagina)] = dentroDaLinha ? m_corpo.vgLinhaPagina : 0;
        m_valores[size_t(pagina)] = m_corpo.ValorPagina();
    }
    m_corpo.vgLinhaPagina = 0;
    s.procurando = false;
    c.ultimaPagina = pagina;
    return i;
}

bool MolduraPagina::HaLinha(int i) {
    if (i < m_linhas)
        return true;
    const engine::ProibeLeituras semLeituras(Conexoes(), kLeituraNaPagina);
    m_linhas = std::max(m_linhas, m_corpo.LeAte(i));
    return i < m_linhas;
}

int MolduraPagina::InicioDaPagina(Corrida& c, int p) {
    if (p < 1 || m_marcas.empty())
        return -1;
    while (int(m_marcas.size()) < p) {
        if (c.cancelou)
            return -1;
        const int ultima = int(m_marcas.size());
        const int inicio = m_marcas.back();
        if (inicio < 0)
            return -1;
        PreparaPagina(c, ultima);
        RodaPagina(c, ultima, ultima, inicio, false);
    }
    return m_marcas[size_t(p) - 1];
}

void MolduraPagina::PreparaPagina(Corrida& c, int p) {
    if (p < 2 || size_t(p) > m_linhasMemo.size() || m_linhasMemo[size_t(p) - 1] == 0 || c.ultimaPagina == p - 1)
        return;
    int desde = p - 1;
    while (desde > 1 && m_linhasMemo[size_t(desde) - 1] != 0)
        --desde;
    for (int q = desde; q < p; ++q)
        RodaPagina(c, q, q, m_marcas[size_t(q) - 1], false);
}

void MolduraPagina::Progresso(Corrida& c, int linha, int lugar, int) {
    ++c.linhasFeitas;
    if (!c.comProgresso || !progresso)
        return;
    const int percent = vgPaginas.isEmpty() ? m_corpo.Percentual(linha, m_linhas)
                                            : std::min(100, lugar * 100 / int(vgPaginas.size()));
    // The progress window lets the program's events run (its timers may read): not the body's reads.
    const engine::ProibeLeituras livre(Conexoes(), QString());
    progresso->Avanca(percent, QStringLiteral("%1|%2").arg(linha).arg(m_linhas));
    if (progresso->QuerCancelar())
        c.cancelou = true;
}

QString MolduraPagina::ProssegueExecucao(SuperficiePagina& saida, int vgNumPg, int vgExporta,
                                         const QString& arquivo, bool email) {
    vgCancelou = false;
    try {
        auto* impressora = dynamic_cast<SuperficieImpressora*>(&saida);
        // A queue that refuses documents is told before any page is laid out: Qt's printer would
        // hand the document over and say nothing of the refusal, and a text print would say only
        // that its data were not taken.
        if (impressora)
            if (const QString recusa = impressora->Recusa(); !recusa.isEmpty()) return TextoErro(kErroArquivo, recusa);
        if (impressora && registraLog)
            registraLog(core::LeRecurso(296) + m_corpo.TituloLog());
        if (impressora && vgNumPg == Navega::PaginaMostrada)
            return ImprimeDaPrevia(*impressora, true);
        if (impressora && vgNumPg == Navega::RelatorioInteiro && preview.vgContaPg >= 1 && m_consultaAberta)
            return ImprimeDaPrevia(*impressora, false);
        if (vgNumPg == Navega::RelatorioInteiro && vgExporta == Exporta::Pdf)
            return ExportaPdf(arquivo);
        if (vgNumPg == Navega::RelatorioInteiro)
            return NovaExecucao(saida, vgExporta, arquivo, email);
        return Navegacao(saida, vgNumPg);
    } catch (const engine::DbError& e) {
        if (progresso)
            progresso->Termina();
        return TextoErro(e.numero(), e.descricao());
    }
}

QString MolduraPagina::NovaExecucao(SuperficiePagina& saida, int vgExporta, const QString& arquivo,
                                    bool email) {
    auto* impressora = dynamic_cast<SuperficieImpressora*>(&saida);
    if (!impressora && registraLog)
        registraLog(core::LeRecurso(297) + m_corpo.TituloLog());
    vgArqExportados.clear();
    paginasProduzidas = 0;
    m_linhas = AbreCorrida();
    m_consultaAberta = true;
    m_marcas.assign(1, 0);
    m_linhasMemo.assign(1, 0);
    m_corpo.vgLinhaPagina = 0;
    m_valores.assign(1, m_corpo.ValorPagina());
    preview = EstadoPreview{};
    if (m_linhas <= 0) {
        m_marcas.assign(1, -1);
        vgNenhumaPagina = 1;
        return {};
    }
    vgNenhumaPagina = -1;
    if (!impressora && vgExporta == Exporta::Nenhum) {
        preview.vgContaPg = 0;
        return Navegacao(saida, vgPaginas.isEmpty() ? 1 : Navega::Primeira);
    }

    Corrida c;
    c.superficie = &saida;
    c.exporta = impressora ? Exporta::Nenhum : vgExporta;
    c.comProgresso = true;
    int passes = 1;
    if (impressora && !modoTexto && !impressora->DefineCopias(copias))
        passes = copias;
    else if (impressora && modoTexto)
        passes = copias;
    if (progresso)
        progresso->Inicia(tituloJanela);
    IniciaSaida(c, arquivo, email);
    const bool graficoImpressora = impressora && !modoTexto;
    for (int passe = 0; passe < passes && !c.cancelou; ++passe) {
        int lugar = 0;
        // Without a page list each page is drawn as it is laid out: the start of the next page is
        // known once this one is done, so the report is laid out once, not first searched whole.
        const bool todas = vgPaginas.isEmpty();
        for (qsizetype k = 0; todas || k < vgPaginas.size(); ++k) {
            const int p = todas ? int(k) + 1 : vgPaginas[k];
            const int inicio = InicioDaPagina(c, p);
            if (inicio < 0 && todas)
                break; // the page after the last
            if (inicio < 0)
                continue; // a listed page the report does not have
            PreparaPagina(c, p);
            if (graficoImpressora && (lugar > 0 || passe > 0))
                saida.NovaPagina();
            ++lugar;
            RodaPagina(c, p, lugar, inicio, true);
            ++paginasProduzidas;
            if (!graficoImpressora)
                c.saida->ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
            if (c.cancelou || !c.saida->Erro().isEmpty())
                break;
        }
    }
    if (c.cancelou) {
        vgCancelou = true;
        c.saida->Estado().cancelada = true;
        if (impressora)
            impressora->Aborta();
    } else if (graficoImpressora && !impressora->Termina()) {
        // A text print went to the raw queue alone: the Qt printer, never begun, would send a
        // blank page of its own if it were ended.
        c.saida->Estado().Falha(FalhaDoDocumento(*impressora));
    }
    c.saida->ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    if (progresso)
        progresso->Termina();
    vgArqExportados = c.saida->ArqExportados();
    if (!c.saida->Erro().isEmpty())
        return TextoErro(kErroArquivo, c.saida->Erro());
    return {};
}

QString MolduraPagina::ExportaPdf(const QString& arquivo) {
    const QString caminho = arquivo.isEmpty() ? core::ArquivoTemporario(QStringLiteral("ExpTemp.pdf")) : arquivo;
    // The PDF is written beside its name, which it takes only once it is whole: a folder that
    // refuses it is told with its cause before the pages are drawn, a failure on the way at the
    // end, and either leaves an earlier file of the name as it was.
    SuperficieImpressora pdf(QString(), caminho);
    if (const QString falha = pdf.FalhaDoArquivo(); !falha.isEmpty())
        return TextoErro(kErroArquivo, falha);
    if (registraLog)
        registraLog(core::LeRecurso(297) + m_corpo.TituloLog());
    // The page engine draws the PDF as it draws on a printer; text mode and copies belong to a
    // printer, so the file always gets the graphic pages once.
    const bool texto = modoTexto;
    const int copiasAntes = copias;
    modoTexto = false;
    copias = 1;
    const QString r = NovaExecucao(pdf, Exporta::Nenhum, {}, false);
    modoTexto = texto;
    copias = copiasAntes;
    vgArqExportados.clear();
    if (!r.isEmpty())
        return r;
    if (vgNenhumaPagina == 0 && !vgCancelou)
        vgArqExportados << caminho;
    return {};
}

QString MolduraPagina::ImprimeDaPrevia(SuperficieImpressora& impressora, bool soPaginaMostrada) {
    Corrida c;
    c.superficie = &impressora;
    c.comProgresso = !soPaginaMostrada;
    c.reimpressao = true;
    const int copiasAntes = copias;
    int passes = 1;
    if (soPaginaMostrada)
        impressora.DefineCopias(1);
    else if (modoTexto || !impressora.DefineCopias(copias))
        passes = copias;
    if (progresso)
        progresso->Inicia(tituloJanela);
    IniciaSaida(c, {}, false);
    const EstadoPreview salvo = preview;
    const QList<int> paginas = soPaginaMostrada ? QList<int>{preview.vgContaPg} : vgPaginas;
    // Every page: drawn as it is laid out, as a new run does.
    const bool todas = paginas.isEmpty();
    for (int passe = 0; passe < passes && !c.cancelou; ++passe) {
        int lugar = 0;
        for (qsizetype k = 0; todas || k < paginas.size(); ++k) {
            const int p = todas ? int(k) + 1 : paginas[k];
            const int inicio = InicioDaPagina(c, p);
            if (inicio < 0 && todas)
                break;
            if (inicio < 0)
                continue;
            PreparaPagina(c, p);
            if (!modoTexto && (lugar > 0 || passe > 0))
                impressora.NovaPagina();
            ++lugar;
            RodaPagina(c, p, lugar, inicio, true);
            if (modoTexto)
                c.saida->ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
            if (c.cancelou)
                break;
        }
    }
    if (c.cancelou) {
        vgCancelou = true;
        impressora.Aborta();
    } else if (!modoTexto && !impressora.Termina()) {
        c.saida->Estado().Falha(FalhaDoDocumento(impressora));
    }
    c.saida->ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    if (progresso)
        progresso->Termina();
    preview = salvo;
    copias = copiasAntes;
    if (!c.saida->Erro().isEmpty())
        return TextoErro(kErroArquivo, c.saida->Erro());
    return {};
}

QString MolduraPagina::Navegacao(SuperficiePagina& saida, int codigo) {
    if (!m_consultaAberta || m_linhas <= 0)
        return {};
    Corrida c;
    c.superficie = &saida;
    IniciaSaida(c, {}, false);
    int alvo = 0;
    int posicao = 0;
    if (vgPaginas.isEmpty()) {
        switch (codigo) {
        case Navega::Primeira: alvo = 1; break;
        case Navega::Proxima: alvo = preview.vgContaPg + 1; break;
        case Navega::Anterior: alvo = std::max(1, preview.vgContaPg - 1); break;
        case Navega::Ultima:
            while (m_marcas.back() >= 0)
                InicioDaPagina(c, int(m_marcas.size()) + 1);
            alvo = int(m_marcas.size()) - 1;
            break;
        default: alvo = codigo; break;
        }
        posicao = alvo;
    } else {
        switch (codigo) {
        case Navega::Primeira: posicao = 1; break;
        case Navega::Proxima: posicao = preview.vgPagRef + 1; break;
        case Navega::Anterior: posicao = std::max(1, preview.vgPagRef - 1); break;
        case Navega::Ultima: posicao = int(vgPaginas.size()); break;
        default: posicao = int(vgPaginas.indexOf(codigo)) + 1; break;
        }
        alvo = posicao >= 1 && posicao <= vgPaginas.size() ? vgPaginas[posicao - 1] : 0;
    }
    const int inicio = InicioDaPagina(c, alvo);
    if (inicio < 0) {
        if (aviso)
            aviso(kPaginaNaoEncontrada);
        AtualizaBotoes();
        return {};
    }
    PreparaPagina(c, alvo);
    saida.Limpa();
    RodaPagina(c, alvo, posicao, inicio, true);
    if (modoTexto)
        c.saida->ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=GRAVAPAGINA/SEMCONTROLAPG=0"));
    c.saida->ImprimeItem(QString(), 0, 0, QStringLiteral("EXPORTA=FIMREL"));
    preview.vgContaPg = alvo;
    preview.vgPagRef = posicao;
    preview.vgUltPagVista = std::max(preview.vgUltPagVista, alvo);
    AtualizaBotoes();
    return {};
}

void MolduraPagina::AtualizaBotoes() {
    preview.vgFimDoArq = !m_marcas.empty() && m_marcas.back() < 0;
    if (vgPaginas.isEmpty()) {
        const size_t proxima = size_t(preview.vgContaPg);
        preview.podeAvancar = !(proxima < m_marcas.size() && m_marcas[proxima] < 0);
    } else {
        preview.podeAvancar = preview.vgPagRef < vgPaginas.size();
    }
    preview.podeVoltar = preview.vgPagRef >= 2;
}

} // namespace zov::output

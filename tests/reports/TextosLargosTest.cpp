// Every report with every free text (names, descriptions, addresses, invoices) at the widest its
// field's size in the schema allows: no text drawn on its first or its last page runs into another
// text, and no word of its PDF leaves its page. The sibling of the widest-values table
// (PaginasRelatoriosTest.cpp), for texts.
#include "apoio/DiaDoTeste.h"
#include "bench/EntradaBench.h"
#include "RelatoriosDaTabela.h"
#include "output/UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "output/CorpoRelatorio.h"
#include "output/Costuras.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/Costuras.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <vector>

using namespace zov;

namespace {

[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();

// The texts a user types freely, by table: a report prints them as they are, so each may hold as
// many characters as its field's size. Codes, documents kept as digits, dates and the values the
// program compares (fuel kinds, yes/no fields, months of sending) keep what the generated
// municipality holds.
const std::map<QString, QStringList> kTextosLivres = {
    {QStringLiteral("Veiculo"),
     {QStringLiteral("Descricao_v"), QStringLiteral("Proprietario"), QStringLiteral("Chassi"),
      QStringLiteral("Cidade_emplacamento"), QStringLiteral("Cor"), QStringLiteral("Marca"), QStringLiteral("Tombo"),
      QStringLiteral("Finalidade")}},
    {QStringLiteral("Usuario"),
     {QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("Bairro"), QStringLiteral("Municipio"),
      QStringLiteral("Gestor"), QStringLiteral("Responsavel"), QStringLiteral("Lei"), QStringLiteral("Escritorio")}},
    {QStringLiteral("Motorista"),
     {QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
      QStringLiteral("Rg"), QStringLiteral("Habilitacao")}},
    {QStringLiteral("Contrato"),
     {QStringLiteral("Contratado"), QStringLiteral("Contato"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
      QStringLiteral("Cidade")}},
    {QStringLiteral("Fornecedor"),
     {QStringLiteral("Nome"), QStringLiteral("Atividade"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
      QStringLiteral("Cidade")}},
    {QStringLiteral("Secretaria"), {QStringLiteral("Descricao"), QStringLiteral("Responsavel")}},
    {QStringLiteral("Orgao"), {QStringLiteral("Nome_orgao"), QStringLiteral("Nome_unidade")}},
    {QStringLiteral("Combustivel"), {QStringLiteral("Descricao")}},
    {QStringLiteral("Natureza"), {QStringLiteral("Descricao")}},
    {QStringLiteral("Tipo_servico"), {QStringLiteral("Descricao")}},
    {QStringLiteral("Pecas"), {QStringLiteral("Descricao")}},
    {QStringLiteral("Municipio"), {QStringLiteral("Descricao")}},
    {QStringLiteral("Coordenador"), {QStringLiteral("Nome_coordenador")}},
    {QStringLiteral("Responsavel_abastece"), {QStringLiteral("Nome")}},
    {QStringLiteral("Responsavel_servico"), {QStringLiteral("Nome")}},
    {QStringLiteral("Abastecimento"), {QStringLiteral("Nome")}},
    {QStringLiteral("Reposicao"), {QStringLiteral("Nota_fiscal")}},
    {QStringLiteral("Servicos"), {QStringLiteral("Nota_fiscal")}},
    {QStringLiteral("Orcamento"), {QStringLiteral("Nome_secretario_transporte")}},
    {QStringLiteral("Orcamento_item"), {QStringLiteral("Descricao")}},
    {QStringLiteral("Multas"),
     {QStringLiteral("Local_infracao"), QStringLiteral("Infracao"), QStringLiteral("Digitador")}},
};

// The text fields' sizes of the fleet database's schema text: table -> field -> characters.
std::map<QString, std::map<QString, int>> TamanhosDoEsquema() {
    QFile def(QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"));
    EXPECT_TRUE(def.open(QIODevice::ReadOnly | QIODevice::Text)) << def.fileName().toStdString();
    static const QRegularExpression kTabela(QStringLiteral("^\\s*TABELA\\s+(.+?)\\s*$"));
    static const QRegularExpression kTexto(QStringLiteral("^\\s*CAMPO\\s+(.+?)\\s*\\{TEXTO\\s+(\\d+)\\}"));
    std::map<QString, std::map<QString, int>> tamanhos;
    QString tabela;
    for (const QString& linha : QString::fromUtf8(def.readAll()).split(u'\n')) {
        if (const auto t = kTabela.match(linha); t.hasMatch())
            tabela = t.captured(1);
        else if (const auto c = kTexto.match(linha); c.hasMatch())
            tamanhos[tabela][c.captured(1)] = c.captured(2).toInt();
    }
    return tamanhos;
}

// Fills every free text of the unit's fleet database up to its field's size with the widest letter
// (what it held stays at its start, so the rows stay apart); empty fields stay empty. A plate keeps
// its shape, its letters made the widest: the licensing month follows its last digit.
void AlargaTextos(const core::teste::UnidadeDeTeste& unidade) {
    unidade.executa(0, QStringLiteral("UPDATE Veiculo SET Placa = 'WWW' & Mid(Placa, 4) WHERE Placa <> ''"));
    const auto tamanhos = TamanhosDoEsquema();
    for (const auto& [tabela, campos] : kTextosLivres) {
        for (const QString& campo : campos) {
            const auto t = tamanhos.find(tabela);
            ASSERT_TRUE(t != tamanhos.end() && t->second.count(campo)) << tabela.toStdString() << "." << campo.toStdString();
            const int n = t->second.at(campo);
            unidade.executa(0, QStringLiteral("UPDATE [%1] SET [%2] = Left([%2] & ?, %3) WHERE [%2] <> ''").arg(tabela, campo).arg(n),
                            {QString(n, u'W')});
        }
    }
}

struct Texto {
    QString texto;
    QRectF mm;
};

// The pairs of texts of one line (boxes sharing more than half the smaller height) that stand less
// than kFolga apart or over each other.
QStringList TextosEncostados(const std::vector<Texto>& textos) {
    constexpr double kFolga = 0.3;
    QStringList pares;
    for (size_t i = 0; i < textos.size(); ++i) {
        for (size_t j = i + 1; j < textos.size(); ++j) {
            const Texto& a = textos[i];
            const Texto& b = textos[j];
            const double comum = std::min(a.mm.bottom(), b.mm.bottom()) - std::max(a.mm.top(), b.mm.top());
            if (comum <= 0.5 * std::min(a.mm.height(), b.mm.height()))
                continue;
            const double folga = std::max(a.mm.left(), b.mm.left()) - std::min(a.mm.right(), b.mm.right());
            if (folga < kFolga)
                pares << QStringLiteral("\"%1\" at %2 and \"%3\" at %4 (%5 mm apart)")
                             .arg(a.texto.left(30))
                             .arg(a.mm.left(), 0, 'f', 1)
                             .arg(b.texto.left(30))
                             .arg(b.mm.left(), 0, 'f', 1)
                             .arg(folga, 0, 'f', 2);
        }
    }
    return pares;
}

class TextosLargos : public ::testing::TestWithParam<const char*> {};

// The report's first and last page with every free text at its widest and the page number at its
// widest (99999): every text stays inside its own column, cut or wrapped as the report lays it out.
TEST_P(TextosLargos, NoTextRunsIntoAnother) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    AlargaTextos(unidade);
    ASSERT_TRUE(unidade.abre());
    const QString janela = QString::fromLatin1(GetParam());
    std::vector<Texto> textos;
    auto colocados =
        output::costuras::TextoColocado.EmTeste([&](const QString& texto, const QRectF& mm, bool) { textos.push_back({texto, mm}); });
    auto numeracao = reports::costuras::NumeroImpresso.EmTeste([](int) { return 99999; });
    int achados = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        if (e.janela != janela)
            continue;
        ++achados;
        auto corpo = e.corpo();
        corpo->vgDataEmissao = zov::core::Agora();
        output::MolduraPagina moldura(*corpo);
        output::SuperficieImagem figura(corpo->PapelRelatorio());
        for (const int pagina : {output::Navega::RelatorioInteiro, output::Navega::Ultima}) {
            textos.clear();
            EXPECT_EQ(moldura.ProssegueExecucao(figura, pagina), QString());
            const QStringList encostados = TextosEncostados(textos);
            EXPECT_FALSE(textos.empty()) << "nothing printed";
            EXPECT_TRUE(encostados.isEmpty()) << "page " << (pagina == output::Navega::Ultima ? "last" : "1") << ", "
                                              << encostados.size() << " pairs: " << encostados.mid(0, 12).join(u';').toStdString();
        }
    }
    EXPECT_EQ(achados, 1);
}

// The words of a PDF that do not lie wholly on their page (pdftotext -bbox: each page's size and each
// word's box, in points from the page's top-left corner).
QStringList PalavrasForaDaPagina(const QString& pdf, int& palavras) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    static const QRegularExpression kPagina(QStringLiteral(R"re(<page width="([^"]+)" height="([^"]+)">)re"));
    static const QRegularExpression kPalavra(
        QStringLiteral(R"re(<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">([^<]*)</word>)re"));
    constexpr double kTolerancia = 0.01; // pt: the rounding of pdftotext's figures
    QStringList fora;
    int pagina = 0;
    double largura = 0, altura = 0;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (const auto m = kPagina.match(linha); m.hasMatch()) {
            ++pagina;
            largura = m.captured(1).toDouble();
            altura = m.captured(2).toDouble();
        } else if (const auto w = kPalavra.match(linha); w.hasMatch()) {
            ++palavras;
            const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
            const double x1 = w.captured(3).toDouble(), y1 = w.captured(4).toDouble();
            if (x0 < -kTolerancia || y0 < -kTolerancia || x1 > largura + kTolerancia || y1 > altura + kTolerancia)
                fora << QStringLiteral("page %1: \"%2\" at x %3..%4, y %5..%6 pt (page %7 x %8)")
                            .arg(pagina)
                            .arg(w.captured(5))
                            .arg(x0)
                            .arg(x1)
                            .arg(y0)
                            .arg(y1)
                            .arg(largura)
                            .arg(altura);
        }
    }
    return fora;
}

// The report's PDF with every free text at its widest: every word of every page lies on its page
// (a supplier's name and address printed from 60 mm with a 300 mm limit ran 23 words past the
// paper's right edge, and the end of the address was on no page).
TEST_P(TextosLargos, EveryWordStaysOnItsPage) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    AlargaTextos(unidade);
    ASSERT_TRUE(unidade.abre());
    QTemporaryDir pasta;
    const QString janela = QString::fromLatin1(GetParam());
    auto numeracao = reports::costuras::NumeroImpresso.EmTeste([](int) { return 99999; });
    int achados = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        if (e.janela != janela)
            continue;
        ++achados;
        auto corpo = e.corpo();
        corpo->vgDataEmissao = zov::core::Agora();
        output::MolduraPagina moldura(*corpo);
        const QString pdf = pasta.filePath(janela + QStringLiteral(".pdf"));
        output::SuperficieImpressora impressora(QString(), pdf);
        // pdftotext reads only what lies on the paper (a word wholly past its edge is not there to
        // be seen): every text's box as placed is held to the report's page (its printable area)
        // across too. (Down the page a box holds the font's descent below the ink, and the page
        // tests keep the lines above the footer.)
        const output::Papel papel = corpo->PapelRelatorio();
        QStringList foraDoPapel;
        auto colocados = output::costuras::TextoColocado.EmTeste([&](const QString& texto, const QRectF& mm, bool) {
            constexpr double kTolerancia = 0.01; // mm
            if (mm.left() < -kTolerancia || mm.right() > papel.larguraMm + kTolerancia)
                foraDoPapel << QStringLiteral("\"%1\" at x %2..%3 mm").arg(texto.left(40)).arg(mm.left()).arg(mm.right());
        });
        ASSERT_EQ(moldura.ProssegueExecucao(impressora, output::Navega::RelatorioInteiro), QString());
        int palavras = 0;
        const QStringList fora = PalavrasForaDaPagina(pdf, palavras);
        EXPECT_GT(palavras, 0) << "nothing printed";
        EXPECT_TRUE(fora.isEmpty()) << fora.size() << " words off the paper: " << fora.mid(0, 12).join(u';').toStdString();
        foraDoPapel.removeDuplicates();
        EXPECT_TRUE(foraDoPapel.isEmpty()) << foraDoPapel.size() << " texts past the page's width ("
                                           << papel.larguraMm << " mm): " << foraDoPapel.mid(0, 12).join(u';').toStdString();
    }
    EXPECT_EQ(achados, 1);
}

INSTANTIATE_TEST_SUITE_P(TodosOsRelatorios, TextosLargos, ::testing::ValuesIn(teste::kRelatorios),
                         [](const auto& caso) { return std::string(caso.param); });

// The table above holds every report of the report table.
TEST(TextosLargosTabela, HoldsEveryReport) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    ASSERT_TRUE(unidade.abre());
    QStringList tabela;
    for (const char* r : teste::kRelatorios)
        tabela << QString::fromLatin1(r);
    QStringList todas;
    for (const bench::EntradaBench& e : bench::TodasEntradas())
        todas << e.janela;
    tabela.sort();
    todas.sort();
    EXPECT_EQ(tabela, todas);
}

} // namespace

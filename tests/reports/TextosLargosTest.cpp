// Every report with every free text (names, descriptions, addresses, invoices) at the widest its
// field's size in the schema allows: no text drawn on its first or its last page runs into another
// text. The sibling of the widest-values table (PaginasRelatoriosTest.cpp), for texts.
#include "apoio/DiaDoTeste.h"
#include "bench/EntradaBench.h"
#include "RelatoriosDaTabela.h"
#include "output/UnidadeRelatorios.h"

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
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>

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

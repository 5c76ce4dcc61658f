#include "reports/fuel/CorpoAutorizacao.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/ItensDasPostagens.h"
#include "reports/fuel/NomeEstado.h"
#include "reports/trips/CorpoViagens.h"
#include "core/base/SqlTexto.h"

#include <QSet>

namespace zov::reports {

using output::Formato;

namespace {


// The left copy starts at 3.43 mm, the right one at 100.79 mm; most items of the right copy stand
// 97.36 mm to the right, but the form's own drawing is not regular, so both x are kept.
struct Texto {
    const char* texto;
    double xEsq, xDir, y;
    Formato formato;
};

const Texto kTextos[] = {
    {"AUTORIZAÇÃO DE ABASTECIMENTO", 3.43, 100.79, 15.34, Formato().Limite(92).Centro(92.06)},
    {"Nº Controle:", 4.49, 101.85, 21.69, Formato().Peso(700).Limite(21)},
    {"DATA:", 60.43, 157.79, 21.69, Formato().Limite(57).Direita()},
    {"ESPECIFICAÇÃO DOS PRODUTOS", 3.43, 100.79, 25.92, Formato().Limite(92).Centro(92.06)},
    {"Quant.", 4.49, 101.85, 30.15, Largura(12)},
    {"Und", 18.25, 115.6, 30.15, Largura(12)},
    {"Comb.", 26.71, 124.07, 30.15, Largura(12)},
    {"Km", 42.59, 139.94, 30.15, Formato().Limite(15).Centro(14.81)},
    {"Preço Unit.", 59.52, 156.87, 30.15, Largura(20)},
    {"Total", 82.8, 180.15, 30.15, Largura(12)},
    {"LIT.", 18.25, 115.6, 35.44, Largura(12)},
    {"ALCOOL", 26.71, 124.07, 35.44, Largura(13)},
    {"GASOLINA", 26.71, 124.07, 40.74, Largura(18)},
    {"DIESEL", 26.71, 124.07, 46.03, Largura(13)},
    {"GNV", 26.71, 124.07, 51.32, Largura(13)},
    {"Autorizado por:", 3.43, 100.79, 89.41, Largura(23)},
    {"Responsável pelo Abastecimento", 24.6, 121.95, 92.59, Formato().Limite(71).Centro(70.89)},
    {"Identificação do Veículo:", 3.43, 100.79, 101.05, Largura(37)},
    {"Placa:", 3.43, 100.79, 106.34, Largura(11)},
    {"Motorista:", 37.3, 134.65, 106.34, Largura(37)},
    {"Secretaria:", 3.43, 100.79, 111.64, Largura(17)},
    // The place line's date, left blank for the hand.
    {"/          /", 82.93, 180.28, 116.93, Formato().Limite(16).Direita()},
};

// The grid's horizontal rules (mm below the voucher's top), across each copy.
const double kHorizontais[] = {0,     13.75, 25.39, 29.62, 33.86, 39.15, 44.44, 49.73,
                               55.02, 60.31, 65.6,  70.89, 76.19, 81.48, 86.77};

struct Segmento {
    double x1, y1, x2, y2;
};
// The borders, the column separators and the lines to write on, left and right copy.
const std::pair<Segmento, Segmento> kSegmentos[] = {
    {{3.43, 0.26, 3.43, 86.5}, {100.79, 0.29, 100.79, 86.54}},      // left border
    {{95.5, 0.26, 95.5, 86.7}, {192.85, 0.29, 192.85, 86.8}},       // right border
    {{16.77, 30, 16.77, 86.61}, {114.55, 29.5, 114.55, 86.11}},     // after "Quant."
    {{25.27, 29.89, 25.27, 86.5}, {123.01, 29.5, 123.01, 86.11}},   // after "Und"
    {{41.53, 30, 41.53, 86.61}, {138.88, 29.5, 138.88, 86.11}},     // after "Comb."
    {{57.4, 30, 57.4, 86.61}, {154.76, 29.5, 154.76, 86.11}},       // after "Km"
    {{76.45, 29.89, 76.45, 86.5}, {173.8, 29.5, 173.8, 86.11}},     // after "Preço Unit."
    {{24.6, 92.06, 95.5, 92.06}, {121.95, 92.06, 192.85, 92.06}},   // signature
    {{35.18, 103.7, 95.5, 103.7}, {132.53, 103.7, 192.85, 103.7}},  // vehicle
    {{12.96, 108.99, 35.18, 108.99}, {110.31, 108.99, 132.53, 108.99}}, // plate
    {{51.05, 108.99, 95.5, 108.99}, {148.41, 108.99, 192.85, 108.99}},  // driver
    {{19.31, 114.28, 95.5, 114.28}, {116.66, 114.28, 192.85, 114.28}},  // secretaria
    {{65.87, 119.57, 95.5, 119.57}, {163.22, 119.57, 192.85, 119.57}},  // date
};

// The product grid's fuel rows: the fuel description's beginning (exact: case and accents as
// stored) chooses the row; its quantity, odometer and total stand at these x in each copy. Only
// these fuels have a row on the printed form.
struct LinhaCombustivel {
    const char* prefixo;
    double y;
    double qtdEsq, qtdDir, kmEsq, kmDir, totalEsq, totalDir;
    const char* mascaraEsq;
    const char* mascaraDir;
};
const LinhaCombustivel kLinhas[] = {
    {"ETANOL", 35.44, 7, 104, 48, 145.5, 83, 182, "9.999,99", "9.999,99"},
    {"ÁLCOOL", 35.44, 7, 104, 48, 145.5, 83, 184, "9.999,99", "999,99"},
    {"ALCOOL", 35.44, 7, 104, 48, 145.5, 83, 182, "9.999,99", "9.999,99"},
    {"GASOLINA", 40.74, 7, 104, 48, 145.5, 83, 180, "9.999,99", "9.999,99"},
    {"DIESEL", 46.03, 6, 103, 46, 145.5, 83, 180, "9.999,99", "9.999,99"},
    {"GNV", 51.32, 6, 103, 46, 145.5, 86, 180, "999,99", "999,99"},
};

} // namespace

CorpoAutorizacao::CorpoAutorizacao() {
    vgOrdemBase = QStringLiteral("[Numero abastece]");
}

CondicaoPropria CorpoAutorizacao::Condicao() const {
    if (!porPeriodo)
        return {QStringLiteral("[Numero abastece] = ?"), {numero}};
    CondicaoPropria c{QStringLiteral("[Data abastece] >= ? AND [Data abastece] <= ?"), {dataInicial, dataFinal}};
    if (!secretaria.trimmed().isEmpty()) {
        c.texto += QStringLiteral(" and [Codigo secretaria] = ?");
        c.valores << secretaria.trimmed();
    }
    if (!veiculo.trimmed().isEmpty()) {
        c.texto += QStringLiteral(" and veiculo = ?");
        c.valores << veiculo.trimmed();
    }
    return c;
}

QHash<QString, QString> DescricoesCombustivel(engine::Database& banco) {
    return DescricoesCombustivel(
        *banco.OpenRecordset(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), engine::dbOpenSnapshot));
}

QHash<QString, QString> DescricoesCombustivel(engine::Recordset& rs) {
    QHash<QString, QString> descricoes;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = rs.Fields(0).Value().toString().trimmed().toUpper();
        if (!descricoes.contains(k))
            descricoes.insert(k, rs.Fields(1).Value().toString());
    }
    return descricoes;
}

namespace {

// The fill-up's key and the item fields a voucher prints. The first item is sought by the
// fill-up's whole key (number, date and vehicle): the numbers start again every year, so the
// number alone could find another year's item. First: in the order of the items' key (fuel type,
// then fuel).
const QString kChave = QStringLiteral("[Data abastece], [Numero abastece], Veiculo");
const QString kDaChave = QStringLiteral("[Data abastece] = ? AND [Numero abastece] = ? AND Veiculo = ?");
const QStringList kCamposItem{QStringLiteral("Codigo_c"), QStringLiteral("Qtd_posta"), QStringLiteral("Total")};

} // namespace

QString CorpoAutorizacao::Postagens(bool primeiras, const QString& colunas) const {
    const QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                            .arg(primeiras ? QStringLiteral("TOP %1 ").arg(kPrimeiraEtapa) : QString(), colunas,
                                 TabelaPrincipal());
    // The report's order, the user's, then the fill-up's key (unique): the first fill-ups of a TOP
    // statement are the first ones of the whole statement.
    QStringList ordem;
    for (const QString& parte : {vgOrdemBase, vgUltimaOrdem, kChave})
        if (!parte.isEmpty())
            ordem << parte;
    return core::TrocaClausula(ComFiltro(sql, Condicao().texto, QString()), core::ClausulaOrderBy,
                               ordem.join(QStringLiteral(", ")));
}

std::vector<CorpoPreparado::Instrucao> CorpoAutorizacao::PrimeiraEtapa() const {
    // The first fill-ups' keys, found once (the period's fill-ups ordered for them), then each
    // fill-up and its first item by its key: a few lookups of the tables' keys.
    std::vector<Instrucao> instrucoes{{Postagens(true, kChave + QStringLiteral(", 1 AS Ler")), m_valores, {}}};
    const auto porPostagem = [](const QString& sql) {
        Instrucao i{sql, {}, {}};
        i.porLinhaDe = 0;
        i.campoCondicao = QStringLiteral("Ler");
        i.camposLigados = {QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"), QStringLiteral("Veiculo")};
        return i;
    };
    instrucoes.push_back(porPostagem(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(TabelaPrincipal(), kDaChave)));
    instrucoes.push_back(porPostagem(QStringLiteral("SELECT TOP 1 %1, %2 FROM [Item abastece] WHERE %3 "
                                                    "ORDER BY [Tipo combustivel], Codigo_c")
                                         .arg(kChave, kCamposItem.join(QStringLiteral(", ")), kDaChave)));
    for (const CadastroUsado& c : {CorpoPorCriterio::kVeiculos, CorpoPorCriterio::kSecretarias})
        instrucoes.push_back({QStringLiteral("SELECT * FROM [%1]").arg(c.tabela), {}, {}});
    instrucoes.push_back({QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}});
    return instrucoes;
}

std::vector<CorpoPreparado::Instrucao> CorpoAutorizacao::EtapaFinal() const {
    // Every fill-up, and every fill-up's items through the item table's key, each fill-up's in the
    // order its own statement gives them.
    return {{Postagens(false, QStringLiteral("*")), m_valores, {}},
            {QStringLiteral("SELECT i.[Data abastece], i.[Numero abastece], i.Veiculo, i.Codigo_c, i.Qtd_posta, i.Total "
                            "FROM [Item abastece] AS i INNER JOIN (%1) AS p ON (i.[Data abastece] = p.[Data abastece] "
                            "AND i.[Numero abastece] = p.[Numero abastece] AND i.Veiculo = p.Veiculo) "
                            "ORDER BY i.[Data abastece], i.[Numero abastece], i.Veiculo, i.[Tipo combustivel], i.Codigo_c")
                 .arg(Postagens(false, kChave)),
             m_valores,
             {}}};
}

int CorpoAutorizacao::AbreConsulta() {
    EncerraLeitura(); // a run's reading never outlives the run
    m_primeiros.clear();
    m_cadastros.Limpa();
    vgQReg = 0;
    m_valores = Condicao().valores;
    // Built afresh every run: a criterion changed since the last run never runs on the old one.
    vgQueryAtual = Postagens(false, QStringLiteral("*"));
    vgMudouCriterio = false;
    const std::vector<Instrucao> primeira = PrimeiraEtapa();
    LeEmEtapas({primeira, EtapaFinal()});
    Lido(0, 0); // the keys, bound by the reading itself
    auto postagens = Lido(0, 1);
    auto itens = Lido(0, 2);
    m_cadastros.Carrega(*Lido(0, 3), CorpoPorCriterio::kVeiculos.tabela, CorpoPorCriterio::kVeiculos.campo);
    m_cadastros.Carrega(*Lido(0, 4), CorpoPorCriterio::kSecretarias.tabela, CorpoPorCriterio::kSecretarias.campo);
    m_combustiveis = DescricoesCombustivel(*Lido(0, 5));
    TomaPostagens(*postagens, *itens);
    // Fewer fill-ups than the first stage reads are all of them: the later stage is not needed.
    if (Preparadas() < kPrimeiraEtapa)
        EncerraLeitura();
    return Preparadas();
}

void CorpoAutorizacao::ProssegueLeitura(int etapa) {
    TomaPostagens(*Lido(etapa, 0), *Lido(etapa, 1));
}

void CorpoAutorizacao::TomaPostagens(engine::Recordset& postagens, engine::Recordset& itens) {
    const int pular = Preparadas();
    if (pular == 0)
        vgLinhas.Le(postagens);
    else
        vgLinhas.Acrescenta(postagens, pular);
    QHash<QString, std::vector<size_t>> porChave; // a key may name more than one fill-up of the run
    for (int i = pular; i < vgLinhas.Quantidade(); ++i)
        if (const auto chave = ChaveDaPostagem(Campo(i, QStringLiteral("Data abastece")),
                                               Campo(i, QStringLiteral("Numero abastece")), Campo(i, QStringLiteral("Veiculo"))))
            porChave[*chave].push_back(size_t(i));
    m_primeiros.resize(size_t(vgLinhas.Quantidade()));
    QSet<QString> achadas; // the keys whose first item is taken
    for (; !itens.Eof(); itens.MoveNext()) {
        const auto chave = ChaveDaPostagem(itens.Fields(0).Value(), itens.Fields(1).Value(), itens.Fields(2).Value());
        const auto donos = chave ? porChave.constFind(*chave) : porChave.cend();
        if (donos == porChave.cend() || achadas.contains(*chave))
            continue;
        achadas.insert(*chave);
        QVariantMap item;
        for (qsizetype c = 0; c < kCamposItem.size(); ++c)
            item.insert(kCamposItem[c], itens.Fields(int(3 + c)).Value());
        for (size_t i : *donos)
            m_primeiros[i] = item;
    }
}

QVariantMap CorpoAutorizacao::Veiculo(const QVariant& codigo) {
    return m_cadastros.Le(Banco(), CorpoPorCriterio::kVeiculos.tabela, CorpoPorCriterio::kVeiculos.campo, codigo);
}

QVariantMap CorpoAutorizacao::Secretaria(const QVariant& codigo) {
    return m_cadastros.Le(Banco(), CorpoPorCriterio::kSecretarias.tabela, CorpoPorCriterio::kSecretarias.campo, codigo);
}

// No page heading: the voucher is a form of its own.
void CorpoAutorizacao::Cabecalho(output::SaidaRelatorio& /*saida*/, int /*pagina*/) {
    vgPosLin = AjustaAlturaTexto(2.91);
}

bool CorpoAutorizacao::CabeLinha() const {
    return Cabe(kAltura, kQuebra);
}

double CorpoAutorizacao::Linha(output::SaidaRelatorio& s, int i) {
    const double y = vgPosLin;
    const QVariantMap v = Veiculo(Campo(i, QStringLiteral("Veiculo")));
    const QVariantMap sec = Secretaria(Campo(i, QStringLiteral("Codigo secretaria")));
    const QVariantMap& item = m_primeiros[size_t(i)];
    const QString combustivel = item.isEmpty() ? QString()
                                                 : m_combustiveis.value(item.value(QStringLiteral("Codigo_c")).toString().trimmed().toUpper());
    Copia(s, y, false, v, sec, i);
    Combustivel(s, y, combustivel, item, i);
    Copia(s, y, true, v, sec, i);
    return AvancaLinha(kAltura, kLacuna);
}

void CorpoAutorizacao::Copia(output::SaidaRelatorio& s, double y, bool direita, const QVariantMap& v,
                             const QVariantMap& sec, int i) {
    const double x1 = direita ? 100.79 : 3.43;
    const double x2 = direita ? 192.85 : 95.5;
    for (double h : kHorizontais)
        output::Regua(s, x1, y + h, x2, y + h);
    for (const auto& [esq, dir] : kSegmentos) {
        const Segmento& g = direita ? dir : esq;
        output::Regua(s, g.x1, y + g.y1, g.x2, y + g.y2);
    }
    for (const Texto& t : kTextos)
        s.ImprimeItem(QString::fromUtf8(t.texto), direita ? t.xDir : t.xEsq, y + t.y, t.formato);
    // The state is the unit's own (its UF), the same municipality heading in any state.
    s.ImprimeItem(NomeDoEstado(output::CampoEntidade(QStringLiteral("Uf")).toString()), x1, y + 1.58,
                  Formato().Peso(700).Tamanho(9.75).Limite(92).Centro(92.06));
    const QString municipio = output::CampoEntidade(QStringLiteral("Municipio")).toString();
    s.ImprimeItem(QStringLiteral("PREFEITURA MUNICIPAL DE ") + municipio, direita ? 101.85 : 4.49, y + 6.87,
                  Formato().Peso(700).Limite(90).Centro(89.94));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero abastece")), direita ? 123.01 : 25.66, y + 21.69, Largura(17));
    s.ImprimeItem(Campo(i, QStringLiteral("Data abastece")), direita ? 163.22 : 65.87, y + 21.69, Largura(25), kMascaraData);
    s.ImprimeItem(v.value(QStringLiteral("Descricao_v")), direita ? 133.5 : 36, y + 100, Largura(60));
    s.ImprimeItem(v.value(QStringLiteral("Placa")), direita ? 110.31 : 12.96, y + 105.29, Largura(22));
    s.ImprimeItem(Campo(i, QStringLiteral("Nome")), direita ? 148.41 : 51.05, y + 105.29, Largura(43));
    s.ImprimeItem(sec.value(QStringLiteral("Descricao")), direita ? 116.66 : 19.31, y + 110.58, Largura(76));
    // The place line names the municipality in capitals.
    s.ImprimeItem(municipio.toUpper() + QStringLiteral(","), direita ? 159.79 : 62.43, y + 116.93,
                  Formato().Limite(59).Direita());
}

void CorpoAutorizacao::Combustivel(output::SaidaRelatorio& s, double y, const QString& descricao,
                                   const QVariantMap& item, int i) {
    for (const LinhaCombustivel& l : kLinhas) {
        if (!descricao.startsWith(QString::fromUtf8(l.prefixo), Qt::CaseSensitive))
            continue;
        const QVariant qtd = item.value(QStringLiteral("Qtd_posta"));
        const QVariant total = item.value(QStringLiteral("Total"));
        const QVariant km = Campo(i, QStringLiteral("Kmrodados"));
        for (bool direita : {false, true}) {
            // Each column holds its mask's widest value: the next item of the row begins at least
            // 13 mm further right.
            s.ImprimeItem(qtd, direita ? l.qtdDir : l.qtdEsq, y + l.y, Largura(13), QStringLiteral("9999,999"));
            s.ImprimeItem(km, direita ? l.kmDir : l.kmEsq, y + l.y, Largura(22), kMascaraKm);
            s.ImprimeItem(total, direita ? l.totalDir : l.totalEsq, y + l.y, Largura(14),
                          QString::fromLatin1(direita ? l.mascaraDir : l.mascaraEsq));
        }
        return;
    }
}

} // namespace zov::reports

#include "reports/lists/CorpoTroca.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kDireita = 283.59;      // right end of the title block and of the rules
constexpr double kTolerancia = 1e-9;     // a block ending exactly on the limit still fits
const QString kMascaraKm = QStringLiteral("999.999.999.999");
const QString kMascaraData = QStringLiteral("99/99/9999");
// The least blank between a column's value and the next column (mm).
constexpr double kFolga = 1.5;

} // namespace

const DefinicaoTroca& TrocaOleo() {
    static const DefinicaoTroca d{
        434, "frmRel00434", 31370, "Relatório de Troca de Óleo", "RELATÓRIO DE TROCA DE ÓLEO",
        " Relatório de Troca de Óleo", lancamentos::kTrocaOleo,
        {.xEsquerda = 4.23, .yVortan = 12.69, .yFamilia = 16.93, .yEntidade = 21.16, .yTitulo = 25.39,
         .yReguaTitulo = 29.5, .topo = 30.68,
         .xCodigoSecretaria = 29.62, .larguraCodigoSecretaria = 6, .xDescricaoSecretaria = 38.09,
         .xPlacaTit = 11.64, .xVeiculoTit = 29.0, .xMotoristaTit = 102.64, .xKmRodarTit = 194.31,
         .xKmTrocarTit = 223.82, .xKmUltimoTit = 255.39, .xDataTit = 260.31,
         .x1ReguaColunas = 11.11, .x2ReguaColunas = 283.59,
         .xPlaca = 11.64, .xCodigo = 29.0, .xDescricao = 35.5, .xMotorista = 102.64, .xKmRodar = 193.5,
         .xKmTrocar = 222.94, .xKmUltimo = 253.62, .xData = 264.55,
         .x2ReguaSecao = 283.59, .xQuantidade = 46.56}};
    return d;
}

const DefinicaoTroca& TrocaPneu() {
    static const DefinicaoTroca d{
        437, "frmFrm437", 31660, "Relatório de Troca de Pneu", "RELATÓRIO DE TROCA DE PNEU",
        " Relatório de Troca de Pneu", lancamentos::kTrocaPneu,
        {.xEsquerda = 6.34, .yVortan = 15.87, .yFamilia = 20.1, .yEntidade = 24.33, .yTitulo = 28.57,
         .yReguaTitulo = 32.5, .topo = 33.86,
         .xCodigoSecretaria = 31.74, .larguraCodigoSecretaria = 7, .xDescricaoSecretaria = 40.21,
         .xPlacaTit = 13.75, .xVeiculoTit = 31.12, .xMotoristaTit = 104.76, .xKmRodarTit = 196.42,
         .xKmTrocarTit = 225.94, .xKmUltimoTit = 257.51, .xDataTit = 261.41,
         .x1ReguaColunas = 12.69, .x2ReguaColunas = 285.18,
         .xPlaca = 13.75, .xCodigo = 31.12, .xDescricao = 37.61, .xMotorista = 104.76, .xKmRodar = 195.42,
         .xKmTrocar = 225.05, .xKmUltimo = 255.74, .xData = 266.66,
         .x2ReguaSecao = 285.71, .xQuantidade = 48.67}};
    return d;
}

CorpoTroca::CorpoTroca(const DefinicaoTroca& definicao) : m_def(definicao), m_m(definicao.modelo) {
    vgOrdemBase = QStringLiteral("[Codigo secretaria], Placa");
}

QString CorpoTroca::TituloLog() const {
    return QString::fromUtf8(m_def.tituloLog);
}

QString CorpoTroca::TabelaPrincipal() const {
    return QString::fromUtf8(m_def.tipo.tabela);
}

// The due list with the names the page prints, under the work table's name, so that a user's
// filter written on that table's fields reads the same.
QString CorpoTroca::ConsultaBase() const {
    return QStringLiteral("SELECT * FROM (SELECT d.*, v.Descricao_v AS Descricao_v, m.Nome AS Nome, "
                          "s.Descricao AS Descricao FROM (((") +
           lancamentos::SqlTrocasDevidas(m_def.tipo) +
           QStringLiteral(") AS d LEFT JOIN Veiculo AS v ON v.Codigo_v = d.Codigo_v) "
                          "LEFT JOIN Motorista AS m ON m.Codigo_m = d.Codigo_m) "
                          "LEFT JOIN Secretaria AS s ON s.[Codigo secretaria] = d.[Codigo secretaria]) AS ") +
           TabelaPrincipal();
}

int CorpoTroca::AbreConsulta() {
    // The criterion follows the field at every run: an emptied field lists every secretariat again.
    const QString codigo = secretaria.trimmed();
    const QString condicao = codigo.isEmpty() ? QString() : QStringLiteral("[Codigo secretaria] = ?");
    vgQueryAtual = ComFiltro(ConsultaBase(), condicao, vgOrdemBase);
    engine::Parametros valores;
    if (!codigo.isEmpty())
        valores << codigo;
    vgRsRel = Banco().OpenRecordset(vgQueryAtual, valores, engine::dbOpenDynaset);
    vgMudouCriterio = false;
    vgLinhas.Le(*vgRsRel);
    vgQReg = 0;
    MontaBlocos();
    return int(m_itens.size());
}

// Every vehicle, a count after each secretariat's last vehicle, the overall count at the end.
void CorpoTroca::MontaBlocos() {
    m_itens.clear();
    m_proximo = 0;
    const int n = vgLinhas.Quantidade();
    if (n == 0)
        return;
    const QString campo = QStringLiteral("Codigo secretaria");
    int naSecretaria = 0;
    for (int i = 0; i < n; ++i) {
        const bool abre = i == 0 || vgLinhas.Valor(i, campo).toString() != vgLinhas.Valor(i - 1, campo).toString();
        if (abre)
            naSecretaria = 0;
        m_itens.push_back({Bloco::Veiculo, i, 0, abre});
        ++naSecretaria;
        const bool fecha = i + 1 == n || vgLinhas.Valor(i + 1, campo).toString() != vgLinhas.Valor(i, campo).toString();
        if (fecha)
            m_itens.push_back({Bloco::Secretaria, i, naSecretaria, false});
    }
    m_itens.push_back({Bloco::Geral, n - 1, n, false});
}

void CorpoTroca::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const double x = m_m.xEsquerda;
    const Formato centrado = Formato().Limite(kDireita).Centro(kDireita);
    s.ImprimeItem(QStringLiteral("VORTAN"), x, m_m.yVortan, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA"), x, m_m.yFamilia, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), x, m_m.yEntidade, centrado);
    s.ImprimeItem(QString::fromUtf8(m_def.titulo), x, m_m.yTitulo, centrado);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), x, m_m.yTitulo, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 25, m_m.yTitulo, Formato().Limite(16), kMascaraData);
    s.ImprimeItem(QStringLiteral("PAG:"), 270, m_m.yTitulo, Formato().Limite(12).Direita());
    s.ImprimeItem(pagina, 279, m_m.yTitulo, Formato().Limite(6).Direita(), QStringLiteral("9999"));
    Regua(s, x, m_m.yReguaTitulo, kDireita, m_m.yReguaTitulo);
    Rodape(s, {182, x, kDireita, 183, 283, 100, x, 40});
    vgPosLin = AjustaAlturaTexto(m_m.topo);
    m_inicioPagina = true;
    m_lacuna = 0;
}

bool CorpoTroca::CabeBloco(const Item& item) const {
    const auto h = [this](double altura) { return AjustaAlturaTexto(altura); };
    switch (item.bloco) {
    case Bloco::Veiculo:
        // A secretariat begins only where its line, its column heads and its first vehicle fit.
        if (item.abreSecretaria)
            return vgPosLin + h(4.23) + h(5.29) + h(3.43) <= kLimite + kTolerancia;
        return Cabe(3.43, kLimite);
    case Bloco::Secretaria:
        return vgPosLin - m_lacuna + h(0.79) + h(4.76) <= kLimite + kTolerancia;
    case Bloco::Geral:
        return vgPosLin - m_lacuna + h(4.76) <= kLimite + kTolerancia;
    }
    return false;
}

bool CorpoTroca::CabeLinha() const {
    return m_proximo < m_itens.size() && CabeBloco(m_itens[m_proximo]);
}

double CorpoTroca::Linha(output::SaidaRelatorio& s, int i) {
    const Item& item = m_itens[size_t(i)];
    m_proximo = size_t(i) + 1;
    switch (item.bloco) {
    case Bloco::Veiculo:
        // A page that goes on inside a secretariat repeats its line, without the column heads.
        if (m_inicioPagina || item.abreSecretaria)
            LinhaSecretaria(s, item.linha);
        if (item.abreSecretaria)
            TitulosColunas(s);
        Veiculo(s, item.linha);
        ++vgQReg;
        m_lacuna = AvancaLinha(3.43, 1);
        break;
    case Bloco::Secretaria: {
        if (!m_inicioPagina)
            vgPosLin += AjustaAlturaTexto(0.79) - m_lacuna;
        const double y = vgPosLin;
        Regua(s, m_m.xEsquerda, y + 4.76, m_m.x2ReguaSecao, y + 4.76);
        Contagem(s, QStringLiteral("Quantidade na Secretaria:"), 48, item.contagem);
        m_lacuna = AvancaLinha(4.76, 1);
        break;
    }
    case Bloco::Geral:
        if (!m_inicioPagina)
            vgPosLin -= m_lacuna;
        vgPosLin += AjustaAlturaTexto(0.52);
        Contagem(s, QStringLiteral("Quantidade Geral:"), 30, item.contagem);
        vgPosLin += AjustaAlturaTexto(3.43);
        m_lacuna = 0;
        break;
    }
    m_inicioPagina = false;
    return m_lacuna;
}

void CorpoTroca::LinhaSecretaria(output::SaidaRelatorio& s, int linha) {
    const Formato negrito = Formato().Peso(700);
    s.ImprimeItem(QStringLiteral("SECRETARIA:"), m_m.xEsquerda, vgPosLin, Formato(negrito).Limite(24));
    s.ImprimeItem(vgLinhas.Valor(linha, QStringLiteral("Codigo secretaria")), m_m.xCodigoSecretaria, vgPosLin,
                  Formato(negrito).Limite(m_m.larguraCodigoSecretaria));
    s.ImprimeItem(vgLinhas.Valor(linha, QStringLiteral("Descricao")), m_m.xDescricaoSecretaria, vgPosLin,
                  Formato(negrito).Limite(107));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoTroca::TitulosColunas(output::SaidaRelatorio& s) {
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("PLACA"), m_m.xPlacaTit, y, Formato().Limite(12));
    s.ImprimeItem(QStringLiteral("VEICULO"), m_m.xVeiculoTit, y, Formato().Limite(18));
    s.ImprimeItem(QStringLiteral("MOTORISTA"), m_m.xMotoristaTit, y, Formato().Limite(23));
    s.ImprimeItem(QStringLiteral("KM RODAR"), m_m.xKmRodarTit, y, Formato().Limite(25).Direita());
    s.ImprimeItem(QStringLiteral("KM PARA TROCAR"), m_m.xKmTrocarTit, y, Formato().Limite(27).Direita());
    s.ImprimeItem(QStringLiteral("KM ÚLTIMO ABAST."), m_m.xKmUltimoTit, y, Formato().Limite(30).Direita());
    s.ImprimeItem(QStringLiteral("DT ABASTECIDO"), m_m.xDataTit, y, Formato().Limite(25));
    Regua(s, m_m.x1ReguaColunas, y + 3.7, m_m.x2ReguaColunas, y + 3.7);
    vgPosLin += AjustaAlturaTexto(5.29);
}

void CorpoTroca::Veiculo(output::SaidaRelatorio& s, int linha) {
    const double y = vgPosLin;
    const auto valor = [this, linha](const char* campo) { return vgLinhas.Valor(linha, QString::fromUtf8(campo)); };
    const Formato km = Formato().Limite(24).Direita();
    // Each value stays inside its column, so that neighbours never run together: the code column
    // leaves room for an 8-character plate of wide letters ("WWM-8888").
    s.ImprimeItem(valor("Placa"), m_m.xPlaca, y, Formato().Limite(m_m.xCodigo - m_m.xPlaca - kFolga));
    s.ImprimeItem(valor("Codigo_v"), m_m.xCodigo, y, Formato().Limite(m_m.xDescricao - m_m.xCodigo - kFolga));
    s.ImprimeItem(valor("Descricao_v"), m_m.xDescricao, y, Formato().Limite(m_m.xMotorista - m_m.xDescricao - kFolga));
    s.ImprimeItem(valor("Nome"), m_m.xMotorista, y, Formato().Limite(67));
    s.ImprimeItem(valor("Km_oleo"), m_m.xKmRodar, y, km, kMascaraKm);
    s.ImprimeItem(valor("Odometro_troca"), m_m.xKmTrocar, y, km, kMascaraKm);
    s.ImprimeItem(valor("Kmrodados"), m_m.xKmUltimo, y, km, kMascaraKm);
    s.ImprimeItem(valor("Data abastece"), m_m.xData, y, Formato().Limite(18), kMascaraData);
}

void CorpoTroca::Contagem(output::SaidaRelatorio& s, const QString& rotulo, double largura, int contagem) {
    const Formato negrito = Formato().Peso(700);
    s.ImprimeItem(rotulo, m_m.xEsquerda, vgPosLin, Formato(negrito).Limite(largura));
    s.ImprimeItem(contagem, m_m.xQuantidade, vgPosLin, Formato(negrito).Limite(12), QStringLiteral("9999"));
}

} // namespace zov::reports

#include "reports/vehicles/CorpoLicenciamento.h"

#include "core/bancos/NomeOrgao.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

#include <array>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kTolerancia = 1e-9; // a block ending exactly on the limit still fits

struct MesLicenciamento {
    const char* mes;
    const char* nome;
    const char* digito;
    const char* dia;
};

// The licensing calendar: the month of payment, its plates' last digit and its due day.
constexpr std::array<MesLicenciamento, 10> kCalendario{{
    {"03", "MARÇO", "1", "10"},
    {"04", "ABRIL", "2", "12"},
    {"05", "MAIO", "3", "10"},
    {"06", "JUNHO", "4", "10"},
    {"07", "JULHO", "5", "12"},
    {"08", "AGOSTO", "6", "10"},
    {"09", "SETEMBRO", "7", "10"},
    {"10", "OUTUBRO", "8", "11"},
    {"11", "NOVEMBRO", "9", "10"},
    {"12", "DEZEMBRO", "0", "10"},
}};

Formato L(double mm) {
    return Formato().Limite(mm);
}

} // namespace

std::optional<Licenciamento> LicenciamentoDoMes(const QString& mes) {
    const QString chave = mes.left(2);
    for (const MesLicenciamento& m : kCalendario)
        if (chave == QLatin1String(m.mes))
            return Licenciamento{QString::fromLatin1(m.digito), QString::fromLatin1(m.dia)};
    return std::nullopt;
}

QString MesesDePagamento() {
    QStringList meses;
    for (const MesLicenciamento& m : kCalendario)
        meses << QString::fromLatin1(m.mes) + u'-' + QString::fromUtf8(m.nome);
    return meses.join(u'|');
}

CorpoLicenciamento::CorpoLicenciamento() {
    vgOrdemBase = QStringLiteral("[Codigo secretaria], Placa, Descricao_v");
}

CondicaoPropria CorpoLicenciamento::Condicao() const {
    const auto regra = LicenciamentoDoMes(vgMes);
    // A month outside the calendar licenses no plate: nothing is selected (an empty digit would
    // select the vehicles that have no plate).
    if (!regra)
        return {QStringLiteral("1 = 0"), {}};
    CondicaoPropria c{QStringLiteral("Right(Placa, 1) = ?"), {regra->digito}};
    if (!vgSecretaria.trimmed().isEmpty()) {
        c.texto += QStringLiteral(" And [Codigo secretaria] = ?");
        c.valores << vgSecretaria.trimmed();
    }
    return c;
}

int CorpoLicenciamento::AbreConsulta() {
    CorpoPorCriterio::AbreConsulta();
    MontaBlocos();
    return int(m_itens.size());
}

// Every vehicle, a count after each secretariat's last vehicle, the overall count at the end.
void CorpoLicenciamento::MontaBlocos() {
    m_itens.clear();
    m_proximo = 0;
    const int n = vgLinhas.Quantidade();
    if (n == 0)
        return;
    const QString campo = QStringLiteral("Codigo secretaria");
    const auto codigo = [&](int i) { return Campo(i, campo).toString().trimmed().toUpper(); };
    int naSecretaria = 0;
    for (int i = 0; i < n; ++i) {
        const bool abre = i == 0 || codigo(i) != codigo(i - 1);
        if (abre)
            naSecretaria = 0;
        m_itens.push_back({Bloco::Veiculo, i, 0, abre});
        ++naSecretaria;
        if (i + 1 == n || codigo(i + 1) != codigo(i))
            m_itens.push_back({Bloco::Secretaria, i, naSecretaria, false});
    }
    m_itens.push_back({Bloco::Geral, n - 1, n, false});
}

void CorpoLicenciamento::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const Formato centrado = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.81, centrado);
    s.ImprimeItem(QStringLiteral("RELAÇÃO DE LICENCIAMENTO MENSAL"), 2.91, 19.04, centrado);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 6.34, 25, L(17));
    s.ImprimeItem(vgDataEmissao.date(), 25, 25, L(16), QStringLiteral("99/99/9999"));
    s.ImprimeItem(QStringLiteral("PAG:"), 186.86, 25, L(12).Direita());
    s.ImprimeItem(pagina, 193, 25, L(6).Direita(), QStringLiteral("9999"));
    s.ImprimeItem(QStringLiteral("MÊS DE PAGAMENTO:  ") + vgMes.mid(3), 60, 25, L(70));
    s.ImprimeItem(QStringLiteral("DIA DO VENCIMENTO:  "), 124, 25, L(100));
    s.ImprimeItem(LicenciamentoDoMes(vgMes).value_or(Licenciamento{}).dia, 157, 25, L(20));
    Regua(s, 6.34, 29.1, 194.7, 29.1);
    Rodape(s, {.yRegua = 283, .x1Regua = 6.34, .x2Regua = 193.91, .yTexto = 284, .xEscritorio = 193,
               .larguraEscritorio = 100, .xProduto = 6.34, .larguraProduto = 40});
    vgPosLin = AjustaAlturaTexto(29.62);
    m_inicioPagina = true;
    m_lacuna = 0;
}

bool CorpoLicenciamento::CabeBloco(const Item& item) const {
    const auto h = [this](double altura) { return AjustaAlturaTexto(altura); };
    switch (item.bloco) {
    case Bloco::Veiculo:
        if (item.abreSecretaria)
            return vgPosLin + h(4.23) + h(5.29) + h(3.43) <= kLimite + kTolerancia;
        return Cabe(3.43, kLimite);
    case Bloco::Secretaria:
        return vgPosLin - m_lacuna + h(-0.27) + h(4.76) <= kLimite + kTolerancia;
    case Bloco::Geral:
        return vgPosLin - m_lacuna + h(0.52) + h(3.43) <= kLimite + kTolerancia;
    }
    return false;
}

bool CorpoLicenciamento::CabeLinha() const {
    return m_proximo < m_itens.size() && CabeBloco(m_itens[m_proximo]);
}

double CorpoLicenciamento::Linha(output::SaidaRelatorio& s, int i) {
    const Item& item = m_itens[size_t(i)];
    m_proximo = size_t(i) + 1;
    switch (item.bloco) {
    case Bloco::Veiculo:
        // A page that goes on inside a secretariat repeats its line, without the column titles.
        if (m_inicioPagina || item.abreSecretaria)
            LinhaSecretaria(s, item.linha);
        if (item.abreSecretaria) {
            const double y = vgPosLin;
            s.ImprimeItem(QStringLiteral("VEÍCULO"), 30.68, y, L(23));
            s.ImprimeItem(QStringLiteral("RENAVAM"), 120.63, y, L(19));
            s.ImprimeItem(QStringLiteral("MOTORISTA"), 141.79, y, L(28));
            Regua(s, 30.68, y + 4.76, 194.7, y + 4.76);
            vgPosLin += AjustaAlturaTexto(5.29);
        }
        Veiculo(s, item.linha);
        ++vgQReg;
        m_lacuna = AvancaLinha(3.43, 1);
        break;
    case Bloco::Secretaria: {
        if (!m_inicioPagina)
            vgPosLin += AjustaAlturaTexto(-0.27) - m_lacuna;
        const double y = vgPosLin;
        Regua(s, 6.34, y + 4.76, 194.7, y + 4.76);
        s.ImprimeItem(QStringLiteral("Quantidade:"), 6.34, y, L(20));
        s.ImprimeItem(item.contagem, 25.39, y, L(12), QStringLiteral("999"));
        m_lacuna = AvancaLinha(4.76, 1);
        break;
    }
    case Bloco::Geral:
        if (!m_inicioPagina)
            vgPosLin -= m_lacuna;
        vgPosLin += AjustaAlturaTexto(0.52);
        s.ImprimeItem(QStringLiteral("Quantidade Geral:"), 6.34, vgPosLin, L(28));
        s.ImprimeItem(item.contagem, 33.86, vgPosLin, L(12), QStringLiteral("999"));
        vgPosLin += AjustaAlturaTexto(3.43);
        m_lacuna = 0;
        break;
    }
    m_inicioPagina = false;
    return m_lacuna;
}

void CorpoLicenciamento::LinhaSecretaria(output::SaidaRelatorio& s, int linha) {
    const QVariantMap secretaria = Cadastro(QStringLiteral("Secretaria"), QStringLiteral("Codigo secretaria"),
                                            Campo(linha, QStringLiteral("Codigo secretaria")));
    s.ImprimeItem(QStringLiteral("SECRETARIA:"), 6.34, vgPosLin, L(29));
    s.ImprimeItem(secretaria.value(QStringLiteral("Descricao")), 30.68, vgPosLin, L(112));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoLicenciamento::Veiculo(output::SaidaRelatorio& s, int linha) {
    const double y = vgPosLin;
    const QVariantMap motorista =
        Cadastro(QStringLiteral("Motorista"), QStringLiteral("Codigo_m"), Campo(linha, QStringLiteral("Codigo_m")));
    s.ImprimeItem(Campo(linha, QStringLiteral("Placa")), 30.68, y, L(16));
    s.ImprimeItem(Campo(linha, QStringLiteral("Descricao_v")), 47.61, y, L(69));
    s.ImprimeItem(Campo(linha, QStringLiteral("Renavam")), 120.63, y, L(19));
    s.ImprimeItem(motorista.value(QStringLiteral("Nome")), 141.26, y, L(49));
}

} // namespace zov::reports

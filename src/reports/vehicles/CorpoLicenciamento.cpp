/*
 * Lists the vehicles to be licensed in one payment month, with the month text steering the whole
 * report. LicenciamentoDoMes() looks its first two characters up in a fixed calendar; Condicao()
 * turns the digit found into the plate filter, and Cabecalho() prints the due day. The base class
 * drives the blocks by secretariat and calls the methods here to draw each part at vgPosLin.
 */
#include "reports/vehicles/CorpoLicenciamento.h"

#include "core/bancos/NomeOrgao.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

#include <array>

namespace zov::reports {

using output::Formato;

namespace {

struct MesLicenciamento {
    const char* mes;
    // Holds letters outside ASCII, as in "MARÇO", so it must be read as UTF-8; the other fields
    // are plain digits.
    const char* nome;
    // Kept as text because it is compared with the last character of the plate.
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


} // namespace

std::optional<Licenciamento> LicenciamentoDoMes(const QString& mes) {
    // The month needs its leading zero: "12-DEZEMBRO" gives "12" and finds digit 0, day 10,
    // whereas "7-JULHO" would give "7-" and find nothing.
    const QString chave = mes.left(2);
    for (const MesLicenciamento& m : kCalendario)
        if (chave == QLatin1String(m.mes))
            return Licenciamento{QString::fromLatin1(m.digito), QString::fromLatin1(m.dia)};
    return std::nullopt;
}

// The two-digit month, one dash and the name form a fixed layout: LicenciamentoDoMes() reads the
// first two characters and Cabecalho() prints from the fourth on.
QString MesesDePagamento() {
    QStringList meses;
    for (const MesLicenciamento& m : kCalendario)
        meses << QString::fromLatin1(m.mes) + u'-' + QString::fromUtf8(m.nome);
    return meses.join(u'|');
}

CorpoLicenciamento::CorpoLicenciamento()
    : CorpoBlocosSecretaria({.limite = kLimite, .antesContagem = -0.27, .geral = {0.52, kVeiculo}}) {
    // The secretariat comes first so that its vehicles arrive together; otherwise its block and
    // count would be split.
    vgOrdemBase = QStringLiteral("[Codigo secretaria], Placa, Descricao_v");
}

CondicaoPropria CorpoLicenciamento::Condicao() const {
    const auto regra = LicenciamentoDoMes(vgMes);
    // A month outside the calendar licenses no plate: nothing is selected (an empty digit would
    // select the vehicles that have no plate).
    if (!regra)
        return {QStringLiteral("1 = 0"), {}};
    // Values are bound to the question marks by position, so each must be appended in the order
    // its condition is added. "07-JULHO" with secretariat 3 binds "5" and then "3".
    CondicaoPropria c{QStringLiteral("Right(Placa, 1) = ?"), {regra->digito}};
    // A code made only of spaces counts as empty and selects all secretariats.
    if (!vgSecretaria.trimmed().isEmpty()) {
        c.texto += QStringLiteral(" And [Codigo secretaria] = ?");
        c.valores << vgSecretaria.trimmed();
    }
    return c;
}

void CorpoLicenciamento::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const Formato centrado = Formato().Limite(192).Centro(191.79);
    // Bold is set on a copy, so the lines after it keep the normal weight.
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.81, centrado);
    s.ImprimeItem(QStringLiteral("RELAÇÃO DE LICENCIAMENTO MENSAL"), 2.91, 19.04, centrado);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 6.34, 25, Largura(17));
    s.ImprimeItem(vgDataEmissao.date(), 25, 25, Largura(16), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 186.86, 193, 25);
    // Skips the number and the dash: "07-JULHO" prints as "JULHO".
    s.ImprimeItem(QStringLiteral("MÊS DE PAGAMENTO:  ") + vgMes.mid(3), 60, 25, Largura(70));
    s.ImprimeItem(QStringLiteral("DIA DO VENCIMENTO:  "), 124, 25, Largura(100));
    // A month outside the calendar prints a blank day, since value_or supplies an empty entry.
    s.ImprimeItem(LicenciamentoDoMes(vgMes).value_or(Licenciamento{}).dia, 157, 25, Largura(20));
    Regua(s, 6.34, 29.1, 194.7, 29.1);
    // The footer rule at 283 mm stays 3 mm below kLimite, where the blocks must end.
    Rodape(s, {.yRegua = 283, .x1Regua = 6.34, .x2Regua = 193.91, .yTexto = 284, .xEscritorio = 193,
               .larguraEscritorio = 100, .xProduto = 6.34, .larguraProduto = 40});
    // The body starts about half a millimetre under the header rule at 29.1.
    vgPosLin = AjustaAlturaTexto(29.62);
    ComecaPagina();
}

// Neither this method nor the drawing methods after it move vgPosLin, so the advance is left to
// the caller.
void CorpoLicenciamento::TitulosColunas(output::SaidaRelatorio& s) {
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("VEÍCULO"), 30.68, y, Largura(23));
    s.ImprimeItem(QStringLiteral("RENAVAM"), 120.63, y, Largura(19));
    s.ImprimeItem(QStringLiteral("MOTORISTA"), 141.79, y, Largura(28));
    Regua(s, 30.68, y + 4.76, 194.7, y + 4.76);
}

void CorpoLicenciamento::ContagemSecretaria(output::SaidaRelatorio& s, int contagem) {
    const double y = vgPosLin;
    Regua(s, 6.34, y + kContagem, 194.7, y + kContagem);
    s.ImprimeItem(QStringLiteral("Quantidade:"), 6.34, y, Largura(20));
    s.ImprimeItem(contagem, 25.39, y, Largura(12), QStringLiteral("999"));
}

void CorpoLicenciamento::ContagemGeral(output::SaidaRelatorio& s, int contagem) {
    s.ImprimeItem(QStringLiteral("Quantidade Geral:"), 6.34, vgPosLin, Largura(28));
    s.ImprimeItem(contagem, 33.86, vgPosLin, Largura(12), QStringLiteral("999"));
}

void CorpoLicenciamento::LinhaSecretaria(output::SaidaRelatorio& s, int linha) {
    // The row carries only the secretariat's code; its name is looked up in the registry.
    const QVariantMap secretaria = Cadastro(kSecretarias, Campo(linha, QStringLiteral("Codigo secretaria")));
    s.ImprimeItem(QStringLiteral("SECRETARIA:"), 6.34, vgPosLin, Largura(29));
    s.ImprimeItem(secretaria.value(QStringLiteral("Descricao")), 30.68, vgPosLin, Largura(112));
}

void CorpoLicenciamento::Veiculo(output::SaidaRelatorio& s, int linha) {
    const double y = vgPosLin;
    // The driver's name likewise comes from the registry, by the vehicle's Codigo_m; a map without
    // "Nome" yields an invalid QVariant.
    const QVariantMap motorista = Cadastro(kMotoristas, Campo(linha, QStringLiteral("Codigo_m")));
    s.ImprimeItem(Campo(linha, QStringLiteral("Placa")), 30.68, y, Largura(16));
    s.ImprimeItem(Campo(linha, QStringLiteral("Descricao_v")), 47.61, y, Largura(69));
    s.ImprimeItem(Campo(linha, QStringLiteral("Renavam")), 120.63, y, Largura(19));
    s.ImprimeItem(motorista.value(QStringLiteral("Nome")), 141.26, y, Largura(49));
}

} // namespace zov::reports

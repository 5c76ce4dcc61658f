/*
 * Holds what the trip reports share: turning a typed movement number into a query condition,
 * looking up related records, and drawing the title and the parts of the protocol form. The
 * drawing functions keep no state and place everything relative to the coordinates they are given.
 * Several of them are meant to overlay each other, so their offsets have to agree.
 */
#include "reports/trips/CorpoViagens.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

QString NumeroDoCriterio(const QString& digitado) {
    QString n = digitado;
    // Trailing dots, blanks and underscores go in any mixture, while separators inside stay:
    // "05.03.____" becomes "05.03", and a text of nothing else becomes empty.
    while (!n.isEmpty() && (n.endsWith(u'.') || n.endsWith(u' ') || n.endsWith(u'_')))
        n.chop(1);
    return n.trimmed();
}

// The length decides the match: 2 or 5 characters compare the start of the field, 9 the whole of
// it, and other lengths give no condition. "05.03" on Numero saida becomes left([Numero saida],5)
// = ? with "05.03" as its value. The brackets are added here, so campo is passed without them.
std::optional<CondicaoViagem> CondicaoNumero(const QString& campo, const QString& numero) {
    const QString n = NumeroDoCriterio(numero);
    if (n.size() == 2 || n.size() == 5)
        return CondicaoViagem{QStringLiteral("left([%1],%2) = ?").arg(campo).arg(n.size()), {n}};
    if (n.size() == 9)
        return CondicaoViagem{QStringLiteral("[%1] = ?").arg(campo), {n}};
    return std::nullopt;
}

QString RotuloNumeroSaida() {
    return QStringLiteral("Nº do Movimento de Saída");
}

QString RotuloNumeroRetorno() {
    return QStringLiteral("Nº do Movimento");
}

// The report classes that call these lookups name the same constants in CadastrosUsados, as
// CorpoSaidasPeriodo does with kVeiculos.
QVariantMap CorpoViagens::Veiculo(const QVariant& codigo) {
    return Cadastro(kVeiculos, codigo);
}

QVariantMap CorpoViagens::Motorista(const QVariant& codigo) {
    return Cadastro(kMotoristas, codigo);
}

QVariantMap CorpoViagens::Natureza(const QVariant& codigo) {
    return Cadastro(kNaturezas, codigo);
}

QVariantMap CorpoViagens::Secretaria(const QVariant& codigo) {
    return Cadastro(kSecretarias, codigo);
}

QVariantMap CorpoViagens::ViagemDeSaida(const QVariant& numero) {
    return Cadastro(kViagensDeSaida, numero);
}

void TituloViagens(output::SaidaRelatorio& s, const QString& titulo, double x, double largura, double y,
                   double passo) {
    // The four lines share this format; the first takes its weight on a copy, so the others keep
    // theirs. With y 10 and passo 4 they stand at 10, 14, 18 and 22.
    const Formato centrado = Formato().Limite(largura).Centro(largura);
    s.ImprimeItem(QStringLiteral("VORTAN"), x, y, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), x, y + passo, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), x, y + 2 * passo, centrado);
    s.ImprimeItem(titulo, x, y + 3 * passo, centrado);
}

void RotulosProtocolo(output::SaidaRelatorio& s, double y) {
    s.ImprimeItem(QStringLiteral("Veículo:"), 16.93, y, Largura(13));
    s.ImprimeItem(QStringLiteral("Motorista:"), 16.93, y + 9.53, Largura(14));
    s.ImprimeItem(QStringLiteral("Natureza:"), 16.93, y + 19.05, Largura(14));
}

// The y here is not that of RotulosProtocolo: the rows start 12.69 below it. Data at y 50 falls on
// the rows of labels drawn at y 62.69, since 12.69 + 9.53 = 22.22 and 12.69 + 19.05 = 31.74.
void PoeDadosProtocolo(output::SaidaRelatorio& s, const ModeloDadosProtocolo& m, double y, const DadosProtocolo& d) {
    s.ImprimeItem(d.veiculo, m.xCodigo, y + 12.69, Largura(m.larguraVeiculo));
    if (!d.cadastroVeiculo.isEmpty())
        s.ImprimeItem(d.cadastroVeiculo.value(QStringLiteral("Descricao_v")).toString() + QString::fromUtf8(m.antesDaPlaca) +
                          d.cadastroVeiculo.value(QStringLiteral("Placa")).toString(),
                      m.xDescricao, y + 12.69, Largura(200));
    s.ImprimeItem(d.motorista, m.xCodigo, y + 22.22, Largura(m.larguraMotorista));
    s.ImprimeItem(d.cadastroMotorista.value(QStringLiteral("Nome")), m.xDescricao, y + 22.22, Largura(139));
    s.ImprimeItem(d.natureza, m.xCodigo, y + 31.74, Largura(m.larguraNatureza));
    s.ImprimeItem(d.cadastroNatureza.value(QStringLiteral("Descricao")), m.xDescricao, y + 31.74, Largura(137));
}

void AssinaturasProtocolo(output::SaidaRelatorio& s, double x, double y) {
    Regua(s, x, y, x + 73.01, y);
    s.ImprimeItem(QStringLiteral("Assinatura do Motorista"), x, y + 3.71, Largura(62));
    Regua(s, x, y + 17.99, x + 73.01, y + 17.99);
    s.ImprimeItem(QStringLiteral("Assinatura Responsável pelo Setor"), x, y + 21.69, Largura(62));
}

void NomesAssinaturas(output::SaidaRelatorio& s, double x, double y, const QVariant& motorista,
                      const QVariant& responsavel) {
    // Given the same x and y as AssinaturasProtocolo, each name falls 0.53 below its rule, the
    // second at 17.99 + 0.53 = 18.52, and above the caption.
    s.ImprimeItem(motorista, x, y + 0.53, Largura(103));
    s.ImprimeItem(responsavel, x, y + 18.52, Largura(63));
}

QVariant KmRodados(const QVariant& kmRetorno, const QVariant& kmSaida) {
    // A missing reading gives an empty value, not a distance counted from zero.
    if (output::EhNulo(kmRetorno) || output::EhNulo(kmSaida))
        return {};
    return QVariant::fromValue(Decimal::fromDouble(kmRetorno.toDouble()) - Decimal::fromDouble(kmSaida.toDouble()));
}

} // namespace zov::reports

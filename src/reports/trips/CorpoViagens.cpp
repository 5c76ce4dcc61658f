#include "reports/trips/CorpoViagens.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/SaidaRelatorio.h"

namespace zov::reports {

using output::Formato;

QString NumeroDoCriterio(const QString& digitado) {
    QString n = digitado;
    while (!n.isEmpty() && (n.endsWith(u'.') || n.endsWith(u' ') || n.endsWith(u'_')))
        n.chop(1);
    return n.trimmed();
}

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

QVariantMap CorpoViagens::Veiculo(const QVariant& codigo) {
    return Cadastro(QStringLiteral("Veiculo"), QStringLiteral("Codigo_v"), codigo);
}

QVariantMap CorpoViagens::Motorista(const QVariant& codigo) {
    return Cadastro(QStringLiteral("Motorista"), QStringLiteral("Codigo_m"), codigo);
}

QVariantMap CorpoViagens::Natureza(const QVariant& codigo) {
    return Cadastro(QStringLiteral("Natureza"), QStringLiteral("Codigo_n"), codigo);
}

QVariantMap CorpoViagens::Secretaria(const QVariant& codigo) {
    return Cadastro(QStringLiteral("Secretaria"), QStringLiteral("Codigo secretaria"), codigo);
}

QVariantMap CorpoViagens::ViagemDeSaida(const QVariant& numero) {
    return Cadastro(QStringLiteral("Viagem"), QStringLiteral("Numero saida"), numero);
}

void TituloViagens(output::SaidaRelatorio& s, const QString& titulo, double x, double largura, double y,
                   double passo) {
    const Formato centrado = Formato().Limite(largura).Centro(largura);
    s.ImprimeItem(QStringLiteral("VORTAN"), x, y, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), x, y + passo, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), x, y + 2 * passo, centrado);
    s.ImprimeItem(titulo, x, y + 3 * passo, centrado);
}

QVariant KmRodados(const QVariant& kmRetorno, const QVariant& kmSaida) {
    if (output::EhNulo(kmRetorno) || output::EhNulo(kmSaida))
        return {};
    return QVariant::fromValue(Decimal::fromDouble(kmRetorno.toDouble()) - Decimal::fromDouble(kmSaida.toDouble()));
}

} // namespace zov::reports

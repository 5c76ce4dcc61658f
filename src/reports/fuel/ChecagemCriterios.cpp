#include "reports/fuel/ChecagemCriterios.h"

#include "reports/comum/CamposCriterio.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace zov::reports {

QString ChecaNumeroAbastecimento(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QStringLiteral(".."))
        return QStringLiteral("É necessário informar o Nº do Abastecimento.");
    static const QRegularExpression numero(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.\\d\\d\\d$"));
    const QRegularExpressionMatch m = numero.match(t);
    const int mes = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int dia = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (mes < 1 || mes > 12 || dia < 1 || dia > 31)
        return QStringLiteral("Nº do Abastecimento inválido: informe mês, dia e sequência (MM.DD.NNN).");
    return {};
}

FalhaPeriodo ChecaPeriodo(QLineEdit* inicio, QLineEdit* fim) {
    // A date is missing or it is not a date: the words say which.
    const auto falta = [](const QLineEdit* campo, const char* rotulo) {
        return CampoVazio(campo) ? QStringLiteral("É necessário informar o %1.").arg(QString::fromUtf8(rotulo))
                                 : QStringLiteral("%1 não é uma data válida.").arg(QString::fromUtf8(rotulo));
    };
    return ChecaPeriodo(DataDoCampo(inicio), inicio, DataDoCampo(fim), fim,
                        {falta(inicio, "Período Inicial"), falta(fim, "Período Final"), true,
                         QStringLiteral("O Período Inicial não pode ser posterior ao Período Final.")});
}

QString ChecaMes(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Campo  ilegal!");
    bool ok = false;
    const int mes = t.toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        return QStringLiteral("Mês inválido: informe um mês de 01 a 12.");
    return {};
}

} // namespace zov::reports

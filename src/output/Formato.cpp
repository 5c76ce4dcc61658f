#include "output/Formato.h"

#include <QStringList>

namespace zov::output {

QString Formato::Numero(double valor) {
    return QString::number(valor, 'g', 10);
}

Formato& Formato::Caixa(double x, double y, double largura, double altura, std::optional<qint64> fundo,
                        std::optional<qint64> borda, std::optional<int> larguraBorda) {
    QStringList partes;
    if (borda)
        partes << QStringLiteral("B%1").arg(*borda);
    if (fundo)
        partes << QStringLiteral("F%1").arg(*fundo);
    if (larguraBorda)
        partes << QStringLiteral("L%1").arg(*larguraBorda);
    partes << Numero(x) << Numero(y) << Numero(largura) << Numero(altura);
    m_caixa = partes.join(u'/');
    return *this;
}

Formato& Formato::Linha(double x1, double y1, double x2, double y2, qint64 bgr) {
    m_linha = QStringLiteral("B%1/%2/%3/%4/%5").arg(bgr).arg(Numero(x1), Numero(y1), Numero(x2), Numero(y2));
    return *this;
}

Formato& Formato::Figura(const QString& arquivo, double largura, double altura) {
    m_figura = QStringLiteral("%1/%2/%3").arg(arquivo, Numero(largura), Numero(altura));
    return *this;
}

QString Formato::Texto() const {
    QStringList pares;
    const auto verdade = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("0"); };
    if (m_fonte) pares << QStringLiteral("F=") + *m_fonte;
    if (m_tamanho) pares << QStringLiteral("S=") + Numero(*m_tamanho);
    if (m_peso) pares << QStringLiteral("W=%1").arg(*m_peso);
    if (m_negrito) pares << QStringLiteral("B=") + verdade(*m_negrito);
    if (m_italico) pares << QStringLiteral("I=") + verdade(*m_italico);
    if (m_sublinhado) pares << QStringLiteral("U=") + verdade(*m_sublinhado);
    if (m_riscado) pares << QStringLiteral("K=") + verdade(*m_riscado);
    if (m_cor) pares << QStringLiteral("C=%1").arg(*m_cor);
    if (m_limite) pares << QStringLiteral("L=") + Numero(*m_limite);
    if (m_direita) pares << QStringLiteral("JD");
    if (m_centro) pares << QStringLiteral("JC=") + Numero(*m_centro);
    if (m_justifica) pares << QStringLiteral("JA=") + Numero(*m_justifica);
    if (!m_caixa.isEmpty()) pares << QStringLiteral("BOX=") + m_caixa;
    if (!m_linha.isEmpty()) pares << QStringLiteral("LIN=") + m_linha;
    if (!m_figura.isEmpty()) pares << QStringLiteral("FIG=") + m_figura;
    return pares.join(u'|');
}

} // namespace zov::output

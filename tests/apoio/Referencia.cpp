/*
 * Compares a text with its stored reference, or rewrites that reference when the environment asks
 * for it. ConfereReferencia picks the path first: rewriting ends in a test failure whether or not
 * the write worked, while comparing gathers the differences into one failure.
 */
#include "apoio/Referencia.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zov::teste {

namespace {
constexpr int kDiferencasMostradas = 5;
}

// Being set is enough: an empty value or "0" also turns rewriting on.
bool GravaReferencia() {
    return qEnvironmentVariableIsSet("ZOV_GRAVA_REFERENCIA");
}

void RegravaReferencia(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) {
        ADD_FAILURE() << "referência não gravada: " << arquivo.toStdString() << ": " << f.errorString().toStdString();
        return;
    }
    ADD_FAILURE() << "referência regravada (ZOV_GRAVA_REFERENCIA): " << arquivo.toStdString()
                  << "; confira a mudança com git diff e rode os testes de novo sem a variável";
}

void ConfereReferencia(const QString& arquivo, const QString& texto) {
    if (GravaReferencia()) {
        RegravaReferencia(arquivo, texto.toUtf8());
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "referência ausente: " << arquivo.toStdString();
        return;
    }
    const QStringList esperadas = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList obtidas = texto.split(u'\n');
    int diferencas = 0;
    std::string relato;
    for (qsizetype i = 0; i < std::max(esperadas.size(), obtidas.size()); ++i) {
        const QString esperada = esperadas.value(i, QStringLiteral("(fim do arquivo)"));
        const QString obtida = obtidas.value(i, QStringLiteral("(fim do texto)"));
        if (esperada == obtida) continue;
        // Counting goes on past the limit: with 8 differing lines the failure says 8 and shows the
        // first 5.
        if (++diferencas <= kDiferencasMostradas)
            relato += "linha " + std::to_string(i + 1) + ":\n  esperada: " + esperada.toStdString() +
                      "\n  obtida:   " + obtida.toStdString() + '\n';
    }
    if (diferencas > 0)
        ADD_FAILURE() << arquivo.toStdString() << ": " << diferencas << " linha(s) diferente(s) da referência\n"
                      << relato;
}

} // namespace zov::teste

/*
 * Parses the text table line by line into a map from number to text, undoing the escapes on the
 * way. The first bad line stops the reading with its line number, and Le puts the file path in
 * front of that message.
 */
#include "TabelaTextos.h"

#include "CompiladorRecursos.h"

#include <QFile>
#include <QStringList>

namespace zov::rescomp {

namespace {

ErroRecurso ErroLinha(int linha, const QString& motivo) {
    return ErroRecurso(QStringLiteral("Linha %1: %2").arg(linha).arg(motivo));
}

} // namespace

// Scans left to right, consuming escapes in pairs, so two backslashes followed by "n" give a
// backslash and an "n", not a line break.
QString TabelaTextos::Desfaz(const QString& texto, int linha) {
    QString resultado;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'\\') {
            resultado.append(texto.at(i));
            continue;
        }
        // A backslash at the very end yields a null character here and so falls into the error
        // branch.
        const QChar seguinte = i + 1 < texto.size() ? texto.at(i + 1) : QChar();
        if (seguinte == u'n') {
            resultado.append(u'\n');
        } else if (seguinte == u't') {
            resultado.append(u'\t');
        } else if (seguinte == u'\\') {
            resultado.append(u'\\');
        } else {
            throw ErroLinha(linha, QStringLiteral("sequência de escape desconhecida."));
        }
        ++i;
    }
    return resultado;
}

std::map<qint32, QString> TabelaTextos::Interpreta(const QString& conteudo) {
    std::map<qint32, QString> textos;
    const QStringList linhas = conteudo.split(u'\n');
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Counts from 1 and includes skipped lines, matching what an editor shows.
        const int numeroLinha = static_cast<int>(i + 1);
        QString linha = linhas.at(i);
        // Drops the carriage return of a CRLF file, which would otherwise end up in the text.
        if (linha.endsWith(u'\r')) linha.chop(1);
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        // Only the first tab separates; later ones stay in the text. A tab with nothing after it
        // gives an empty text.
        const qsizetype tab = linha.indexOf(u'\t');
        if (tab < 0) throw ErroLinha(numeroLinha, QStringLiteral("falta o tab entre o número e o texto."));
        bool ok = false;
        const qint32 numero = linha.left(tab).toInt(&ok);
        if (!ok) throw ErroLinha(numeroLinha, QStringLiteral("número inválido."));
        if (!textos.emplace(numero, Desfaz(linha.mid(tab + 1), numeroLinha)).second) {
            throw ErroLinha(numeroLinha, QStringLiteral("número %1 repetido.").arg(numero));
        }
    }
    return textos;
}

std::map<qint32, QString> TabelaTextos::Le(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroRecurso(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    }
    try {
        return Interpreta(QString::fromUtf8(arquivo.readAll()));
    } catch (const ErroRecurso& erro) {
        throw ErroRecurso(caminho + QStringLiteral(", ") + QString::fromStdString(erro.what()));
    }
}

} // namespace zov::rescomp

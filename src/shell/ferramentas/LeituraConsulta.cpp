/*
 * Turns SQL into text a user can read, and readable field names and quoted values back into SQL.
 * TraduzCriterio takes a query apart by clause and hands each content to TraduzClausula, which
 * lists the tables of a FROM and scans any other clause, copying separators, keeping literals
 * whole and passing each word to Substituto; a FORMAT call comes back to TraduzClausula for its
 * arguments. The way back, ConverteTitulosCampos, quotes values first and then replaces names by
 * plain text search, so both directions must build names through the same NomeLegivel. No state is
 * kept between calls.
 */
#include "shell/ferramentas/LeituraConsulta.h"

#include "core/base/SqlTexto.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/schema/DicionarioCampo.h"
#include "core/sessao/Sessao.h"
#include "engine/TextoSql.h"

namespace zov::shell {

namespace {

// Brackets and the dot are absent, so [Pedidos].[Data] stays one word and reaches the field rule
// of Substituto whole.
const QString kSeparadores = QStringLiteral("\r\"() +-*/\\;=,<>^'{}");

bool Separador(QChar c) {
    return kSeparadores.contains(c);
}

QString Rotulo(int clausula) {
    static const char* const padrao[] = {"MOSTRAR",      "DAS TABELAS", "ONDE",
                                         "AGRUPADO POR", "TENDO",       "ORDENADO POR"};
    // clausula indexes the array unchecked and must be 0 to 5; ONDE, at 2, has text 4502.
    return core::TextoRecursoOu(4500 + clausula, QString::fromUtf8(padrao[clausula]));
}

} // namespace

// Words of the readable form, shared with the builder's controls.
QString NomeFuncao(int posicao) {
    static const char* const padrao[] = {"Dia",           "Mês",          "Ano",        "Data",     "AnoMês",
                                         "Contagem",      "Soma",         "Média",      "Mínimo",   "Máximo",
                                         "DesvioPadrãoP", "DesvioPadrão", "VariânciaP", "Variância"};
    // posicao must be 0 to 13 and is not checked. Substituto passes positions of gFuncoesSQL, so
    // an entry added there needs a name here at the same position.
    return core::TextoRecursoOu(4540 + posicao, QString::fromUtf8(padrao[posicao]));
}

QString PalavraE() {
    return core::TextoRecursoOu(4130, QStringLiteral("E"));
}
QString PalavraOu() {
    return core::TextoRecursoOu(4140, QStringLiteral("OU"));
}
QString PalavraTop() {
    return core::TextoRecursoOu(4070, QStringLiteral("Primeiros")).toUpper();
}

QString NomeLegivel(const QString& tabela, const QString& campo) {
    QString t = tabela;
    QString c = campo;
    t.remove(u'[').remove(u']');
    c.remove(u'[').remove(u']');
    return t + QStringLiteral("->") + core::DicionarioCampo(c, core::kItemLegenda);
}

QString ExpressaoCampo(const QString& tabela, const QString& campo) {
    return core::ColchetaNome(tabela, true) + u'.' + core::ColchetaNome(campo, true);
}

QString TraduzCriterio(const QString& sql) {
    QString texto;
    // The test ignores case. When it fails the FROM clause is not even asked for, while the others
    // are still tried.
    const bool temFrom = sql.toUpper().contains(QStringLiteral("FROM "));
    for (int i = 0; i <= core::ClausulaOrderBy; ++i) {
        if (i == core::ClausulaFrom && !temFrom) continue;
        const QString conteudo = core::ExtraiClausula(sql, i, false);
        if (conteudo.isEmpty()) continue;
        texto += Rotulo(i) + u' ' + TraduzClausula(conteudo, i) + QStringLiteral("\r\n");
    }
    return texto.trimmed();
}

namespace {

// The SQL literal that opens at texto[inicio] (an apostrophe): its value with the doubled
// apostrophes undone, and where it ends (after the closing apostrophe, or the text's end when none
// closes it).
QString LiteralSql(const QString& texto, qsizetype inicio, qsizetype& fim) {
    // For 'D''Ávila' the pair of apostrophes adds one to valor and moves j by two; the single one
    // at the end stops the scan, leaving D'Ávila and fim just past it.
    QString valor;
    qsizetype j = inicio + 1;
    while (j < texto.size()) {
        if (texto[j] != u'\'') {
            valor += texto[j++];
        } else if (j + 1 < texto.size() && texto[j + 1] == u'\'') {
            valor += u'\'';
            j += 2;
        } else {
            ++j;
            break;
        }
    }
    fim = j;
    return valor;
}

// A surplus of closing parentheses is accepted, since the caller only lengthens the word to find
// closings still missing.
bool Desequilibrada(const QString& p) {
    return p.count(u'[') != p.count(u']') || p.count(u')') < p.count(u'(') || p.count(u'\'') % 2 != 0;
}

// The word's replacement by the first rule that applies; inicioTexto tells the word's start.
QString Substituto(const QString& texto, qsizetype inicio, const QString& palavra, int clausula,
                   bool& depoisDeTop) {
    const QString maiuscula = palavra.toUpper();
    const qsizetype fim = inicio + palavra.size();
    if (inicio > 0 && fim < texto.size() && texto[inicio - 1] == u'\'' && texto[fim] == u'\'') return palavra;
    if (maiuscula.startsWith(QStringLiteral("FORMAT"))) {
        QString cabeca = palavra.left(6);
        if (palavra.contains(QStringLiteral("'dd/mm/yyyy'")))
            cabeca = NomeFuncao(4);
        else if (palavra.contains(QStringLiteral("'yyyy/mm'")))
            cabeca = NomeFuncao(5);
        // The call's arguments read by the same rules; the blanks of the call are kept.
        const QString resto = palavra.mid(6);
        // resto is six characters shorter than the word, so the recursion ends. The call trims its
        // result, hence the blank put back on the next line.
        const QString traduzido = TraduzClausula(resto, clausula);
        return cabeca + (resto.startsWith(u' ') ? QStringLiteral(" ") : QString()) + traduzido;
    }
    // At the start of a SELECT, TOP 10 PERCENT becomes PRIMEIROS 10 % with the default words.
    // depoisDeTop lives in the caller's loop, so PERCENT changes only after a TOP already met in
    // the same text.
    if (clausula == core::ClausulaSelect && inicio < 24) {
        if (maiuscula == QLatin1String("TOP") && texto.left(inicio).trimmed().isEmpty()) {
            depoisDeTop = true;
            return PalavraTop();
        }
        if (maiuscula == QLatin1String("PERCENT") && depoisDeTop) return QStringLiteral("%");
    }
    // maiuscula is in upper case, so an entry of gFuncoesSQL matches only if it is written in
    // upper case too.
    for (int j = 0; j < int(core::gFuncoesSQL.size()); ++j)
        if (maiuscula == core::gFuncoesSQL[size_t(j)]) return NomeFuncao(j);
    const qsizetype ponto = palavra.indexOf(u'.');
    // A digit after the dot marks a number such as 1.5, which is left alone, as is a word that
    // ends in its dot.
    if (ponto >= 0 && ponto < palavra.size() - 1 && !palavra[ponto + 1].isDigit())
        return NomeLegivel(palavra.left(ponto), palavra.mid(ponto + 1));
    if (maiuscula == QLatin1String("OR")) return PalavraOu();
    if (maiuscula == QLatin1String("AND")) return PalavraE();
    return palavra;
}

} // namespace

QString TraduzClausula(const QString& texto, int clausula) {
    // FROM shows plain table names: Substituto is not called, so captions, function names and
    // AND/OR are not translated there.
    if (clausula == core::ClausulaFrom) {
        QStringList nomes;
        for (QString parte : texto.split(u','))
            nomes << parte.remove(u'[').remove(u']').trimmed();
        return nomes.join(QStringLiteral(", "));
    }
    QString saida;
    bool depoisDeTop = false;
    qsizetype i = 0;
    while (i < texto.size()) {
        // A quoted value reads as the user typed it: its doubled apostrophes are the SQL's quoting.
        if (texto[i] == u'\'') {
            qsizetype fim = i;
            const QString valor = LiteralSql(texto, i, fim);
            // fim > i + 1 keeps a lone apostrophe at the end of the text from passing as its own
            // closing one.
            const bool fechado = fim > i + 1 && texto[fim - 1] == u'\'';
            saida += fechado ? u'\'' + valor + u'\'' : texto.mid(i, fim - i);
            i = fim;
            continue;
        }
        if (Separador(texto[i])) {
            saida += texto[i++];
            continue;
        }
        const qsizetype inicio = i;
        auto avanca = [&] {
            while (i < texto.size() && !Separador(texto[i]))
                ++i;
        };
        avanca();
        if (texto.mid(inicio, i - inicio).compare(QLatin1String("FORMAT"), Qt::CaseInsensitive) == 0) {
            const qsizetype abre = texto.indexOf(u'(', i);
            // Stepping past the parenthesis leaves the word one closing short, so the loop below
            // draws in the whole call, quoted format included, and Substituto gets it in one
            // piece.
            if (abre >= 0) i = abre + 1;
        }
        // A separator inside brackets does not end the word: Itens.[Valor Total] is first cut at
        // the blank as Itens.[Valor and then lengthened until the brackets match. A bracket that
        // is not closed takes the rest of the text.
        while (Desequilibrada(texto.mid(inicio, i - inicio)) && i < texto.size()) {
            ++i; // the separator
            avanca();
        }
        const QString palavra = texto.mid(inicio, i - inicio);
        saida += Substituto(texto, inicio, palavra, clausula, depoisDeTop);
    }
    return saida.trimmed();
}

QString AspasDoLegivel(const QString& texto) {
    QString saida;
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] != u'\'') {
            saida += texto[i++];
            continue;
        }
        // An apostrophe followed by a letter or a digit is part of the value ("D'Ávila"); any other
        // closes it. A value already quoted as SQL ('D''Ávila') reads as two values side by side and
        // comes out as it was.
        QString valor;
        qsizetype j = i + 1;
        while (j < texto.size() && !(texto[j] == u'\'' && !(j + 1 < texto.size() && texto[j + 1].isLetterOrNumber())))
            valor += texto[j++];
        if (j >= texto.size()) {
            saida += texto.mid(i);
            break;
        }
        saida += engine::Aspas(valor);
        i = j + 1;
    }
    return saida;
}

QString ConverteTitulosCampos(const QString& texto, const QList<TabelaDoBanco>& tabelas) {
    QString saida = AspasDoLegivel(texto);
    for (const TabelaDoBanco& t : tabelas) {
        if (t.nome.contains(u'~')) continue;
        for (const QString& campo : t.campos) {
            if (campo.contains(u'~')) continue;
            // The search is for the exact text, case included, so a name retyped differently, or
            // whose caption has since changed in the dictionary, stays unconverted.
            saida.replace(NomeLegivel(t.nome, campo), ExpressaoCampo(t.nome, campo));
        }
    }
    return saida;
}

} // namespace zov::shell

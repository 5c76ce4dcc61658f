/*
 * Analyses a mask once and then uses the result to take literals out of a text or put them back.
 * Analisa reads prefix and flags, then builds MascaraInterna by field type, and the other methods
 * only read it. TiraLiterais and PoeLiterais are the two halves of re-masking, both matching text
 * and mask by position.
 */
#include "shell/campos/Mascara.h"

#include "core/base/Datas.h"
#include "core/base/Textos.h"
#include "shell/campos/TipoCampo.h"

namespace zov::shell {

using core::SemBrancosIniciais;

const QString Mascara::kLiterais = QStringLiteral(".,-+$/\\()[]{}: ");

namespace {

// For "999.999,99" the groups are removed, leaving "999999,99": the comma at 6 gives six whole
// digits and 9 - 6 - 1 = 2 decimals. The working mask still spans all ten characters, marks
// included.
void AnalisaNumero(Mascara& m, const QString& padrao) {
    QString semGrupos = padrao;
    semGrupos.remove(QLatin1Char('.'));
    const qsizetype virgula = semGrupos.indexOf(QLatin1Char(','));
    m.DigitosInteiros = static_cast<int>(virgula < 0 ? semGrupos.size() : virgula);
    m.DigitosDecimais = static_cast<int>(virgula < 0 ? 0 : semGrupos.size() - virgula - 1);
    m.AgrupaMilhar = padrao.contains(QLatin1Char('.'));
    m.MascaraInterna = QString(padrao.size(), QLatin1Char('9'));
}

// A month written by name ("mmm") takes letters; every other date or time letter a digit.
QString MascaraDeData(const QString& padrao) {
    const QString formato = core::FormatoMascara(padrao);
    QString resultado;
    for (qsizetype i = 0; i < formato.size();) {
        qsizetype fim = i;
        while (fim < formato.size() && formato.at(fim).toLower() == QLatin1Char('m'))
            ++fim;
        if (fim - i >= 3) {
            // The first letter of the month is upper-cased and the rest lower-cased: "dd/mmm/yy"
            // becomes "99/!aa/99".
            resultado += QLatin1Char('!') + QString(fim - i - 1, QLatin1Char('a'));
            i = fim;
            continue;
        }
        const QChar c = formato.at(i++);
        resultado += QStringLiteral("dmyhs").contains(c.toLower()) ? QLatin1Char('9') : c;
    }
    return resultado;
}

} // namespace

Mascara Mascara::Analisa(const QString& mascara, int tipo) {
    Mascara m;
    m.Tipo = tipo;
    QString resto = mascara.startsWith(QLatin1Char('I')) ? mascara.mid(1) : mascara;
    // Each pass drops two characters, known flag or not, so the loop ends. Blanks before a pattern
    // without flags stay in resto, as they may be literals.
    for (QString semBrancos = SemBrancosIniciais(resto); semBrancos.startsWith(QLatin1Char('@'));
         semBrancos = SemBrancosIniciais(resto)) {
        const QString bandeira = semBrancos.left(2);
        if (bandeira == QLatin1String("@!")) m.SoMaiusculas = true;
        if (bandeira == QLatin1String("@a")) m.SoMinusculas = true;
        if (bandeira == QLatin1String("@A")) m.SoLetras = true;
        resto = SemBrancosIniciais(semBrancos.mid(2));
    }
    if (EhNumerico(tipo))
        AnalisaNumero(m, resto);
    else if (tipo == kData)
        m.MascaraInterna = MascaraDeData(resto);
    else
        m.MascaraInterna = resto;
    return m;
}

Mascara Mascara::ParaLimite(int limite) const {
    Mascara copia = *this;
    if (SoLetras) copia.MascaraInterna = QString(limite, QLatin1Char('A'));
    return copia;
}

QChar Mascara::Em(int p) const {
    return p >= 1 && p <= MascaraInterna.size() ? MascaraInterna.at(p - 1) : QLatin1Char('X');
}

bool Mascara::TemLiteral() const {
    for (QChar c : MascaraInterna)
        if (EhLiteral(c)) return true;
    return false;
}

int Mascara::Posicoes() const {
    int total = 0;
    for (QChar c : MascaraInterna)
        if (!EhLiteral(c)) ++total;
    return total;
}

QString Mascara::TiraLiterais(const QString& texto, int desde) const {
    const bool numerico = EhNumerico(Tipo);
    const bool brancoComum = MascaraInterna.contains(QLatin1Char('#'));
    QString resultado;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (i < desde - 1) {
            resultado += c;
            continue;
        }
        if (c == kMarcaSelecao) continue;
        // Numbers keep their signs and marks, which FormataNumero still needs; a "#" anywhere in
        // the mask makes blanks ordinary characters.
        const bool literal = EhLiteral(c) && !(numerico && QStringLiteral(".,-+").contains(c)) &&
                             !(brancoComum && c == QLatin1Char(' '));
        const bool cabeBranco =
            i < MascaraInterna.size() && QStringLiteral("Aa!X#").contains(MascaraInterna.at(i));
        // A literal is dropped anywhere within the mask's length, even where the mask has a
        // placeholder: "12-34" under "XXXXX" gives "1234", while the blank of "12 34" stays.
        if (literal && i < MascaraInterna.size() && (!cabeBranco || c != QLatin1Char(' '))) continue;
        resultado += c;
    }
    return resultado;
}

QString Mascara::PoeLiterais(const QString& texto, int mantem) const {
    QString resultado = texto.left(mantem);
    // The kept prefix must already carry its literals, one character per mask position, or the
    // rest would be out of step.
    int p = mantem + 1;
    for (qsizetype i = mantem; i < texto.size(); ++i) {
        // A literal is written only when a character follows it: under "99-99", "12" stays "12"
        // and "123" becomes "12-3".
        if (p <= MascaraInterna.size() && EhLiteral(MascaraInterna.at(p - 1))) {
            resultado += MascaraInterna.at(p - 1);
            ++p;
        }
        resultado += texto.at(i);
        ++p;
    }
    return resultado;
}

} // namespace zov::shell

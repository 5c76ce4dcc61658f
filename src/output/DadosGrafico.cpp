/*
 * Turns a grid selection into the sets, points, texts and values of a graph, or into a refusal
 * code. DaGrade checks the selected range, splits its columns into row names and values, settles
 * the shape and then reads the cells, while the helpers above it format names, numbers and
 * decimals. valores and textos must be filled set by set, because Valor finds a number at conjunto
 * * pontos + ponto.
 */
#include "output/DadosGrafico.h"

#include "core/dialogos/LeitorTextos.h"
#include "engine/Decimal.h"
#include "output/SaidaRelatorio.h"

#include <tuple>
#include <utility>

namespace zov::output {

namespace {

// A row's name: the texts of its label columns, as the grid shows them.
QString NomeLinha(const FonteGrade& grade, const QList<ColunaGrade>& colunas, const QList<int>& rotulos, int linha) {
    QStringList partes;
    // Null and blank cells are skipped, so a name never holds an empty part between two " - "; a
    // row with no text left is named "N/D".
    for (int c : rotulos) {
        const QVariant v = grade.Valor(linha, c);
        if (EhNulo(v)) continue;
        const QString texto = FormataPorMascara(v, colunas[c].mascara).trimmed();
        if (!texto.isEmpty()) partes << texto;
    }
    return partes.isEmpty() ? QStringLiteral("N/D") : partes.join(QStringLiteral(" - "));
}

double Numero(const QVariant& v) {
    if (EhNulo(v))
        return 0;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

// The value as its column shows it: through the column's mask, else money with 2 places, whole
// numbers without places and the rest with as many places as they hold.
QString TextoValor(const QVariant& v, const ColunaGrade& coluna) {
    if (EhNulo(v))
        return QStringLiteral("N/D");
    if (!coluna.mascara.isEmpty())
        return FormataPorMascara(v, coluna.mascara);
    const double n = Numero(v);
    switch (coluna.tipo) {
    case TipoCampo::Moeda: return LocaleGrafico().toString(n, 'f', 2);
    case TipoCampo::Byte:
    case TipoCampo::Inteiro:
    case TipoCampo::Longo: return LocaleGrafico().toString(n, 'f', 0);
    default: return LocaleGrafico().toString(n, 'f', QLocale::FloatingPointShortest);
    }
}

// The decimals a column shows its numbers with (-1: as many as each needs) and whether it groups
// thousands: its mask's ("99.999.999,999": 3, grouped), else money's 2 and whole numbers' none.
std::pair<int, bool> CasasDa(const ColunaGrade& coluna) {
    const QString& m = coluna.mascara;
    if (!m.isEmpty()) {
        const qsizetype virgula = m.lastIndexOf(u',');
        return {virgula < 0 ? 0 : int(m.size() - virgula - 1), m.left(virgula < 0 ? m.size() : virgula).contains(u'.')};
    }
    switch (coluna.tipo) {
    case TipoCampo::Moeda: return {2, true};
    case TipoCampo::Byte:
    case TipoCampo::Inteiro:
    case TipoCampo::Longo: return {0, true};
    default: return {-1, true};
    }
}

// A column that names rows rather than counts them.
bool Nomeia(const ColunaGrade& c) {
    return c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Memorando;
}

} // namespace

QLocale LocaleGrafico() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString DadosGrafico::TextoRecusa() const {
    switch (recusa) {
    case 0: return {};
    case SemColunaNumerica:
        return QStringLiteral("Não há coluna numérica a grafar na seleção: selecione também uma coluna de valores.");
    case 1510: return core::TextoRecursoOu(1510, "O gráfico deve ter de 2 a 3800 valores.");
    default: return core::TextoRecursoOu(recusa, "Selecione as colunas ou as linhas a grafar.");
    }
}

DadosGrafico DadosGrafico::DaGrade(const FonteGrade& grade, bool consulta) {
    DadosGrafico d;
    const QList<ColunaGrade> colunas = grade.Colunas();
    const int inicio = grade.SelInicioColuna();
    const int fim = grade.SelFimColuna();
    const QList<int> linhas = grade.LinhasSelecionadas();
    const int R = int(linhas.size());
    int G = 0;
    for (const ColunaGrade& c : colunas)
        G += c.visivel ? 1 : 0;
    int C = 0;
    // Counts the selected columns without the hidden ones strictly between the two ends: inicio 2,
    // fim 5 and column 3 hidden give 4 - 1 = 3. With no column range C stays 0.
    if (inicio >= 0) {
        C = fim + 1 - inicio;
        for (int i = inicio + 1; i < fim; ++i)
            C -= colunas.value(i).visivel ? 0 : 1;
    }
    // A single selected column, or a grid with fewer than two visible ones, is refused whatever
    // the rows. With nothing selected at all, more than two visible columns are needed. One
    // selected row needs more than two columns, visible in the grid or selected.
    const bool aceita = !(C == 1 || G < 2) &&
                        ((C > 1 && R == 0) || (G > 2 && R == 1) || R > 1 || C > 2 || (G > 2 && R == 0 && C == 0));
    if (!aceita) {
        d.recusa = 1500;
        return d;
    }
    // The first column of the range names the rows even when it is numeric, so its numbers are not
    // graphed. Without a range, the first visible column does so and the range runs to the last
    // column.
    int rotulo = inicio;
    if (rotulo < 0) {
        rotulo = 0;
        for (int i = 0; i < colunas.size(); ++i)
            if (colunas[i].visivel) {
                rotulo = i;
                break;
            }
    }
    const int ultima = fim >= 0 ? fim : int(colunas.size()) - 1;
    QList<int> valoresCol;
    QList<int> rotulosCol{rotulo};
    for (int i = rotulo + 1; i <= ultima; ++i) {
        const ColunaGrade& c = colunas[i];
        if (!c.visivel) continue;
        if (c.numerico()) valoresCol << i;
        else if (Nomeia(c)) rotulosCol << i;
    }
    const int V = int(valoresCol.size());
    if (V == 0) {
        d.recusa = SemColunaNumerica;
        return d;
    }
    const int N = grade.Linhas();
    int S = 0, P = 0;
    // One selected row is one set with its value columns as points. Otherwise several value
    // columns make each row a set, so 5 rows and 3 value columns give 5 × 3 = 15 values, and a
    // single value column makes one set with a point per row.
    if (R == 1) {
        S = 1;
        P = V;
    } else {
        const int n = R > 1 ? R : N;
        if (V > 1) {
            S = n;
            P = V;
        } else {
            S = 1;
            P = n;
        }
    }
    if (S * P < 2 || S * P > kMaisPontos) {
        d.recusa = 1510;
        return d;
    }
    d.conjuntos = S;
    d.pontos = P;
    std::tie(d.casas, d.agrupa) = CasasDa(colunas[valoresCol.first()]);
    QString titulo = grade.Titulo();
    // The 2 skips the dash and the space after it: "Consulta - Veículos" becomes "Veículos".
    if (consulta && titulo.contains(u'-'))
        titulo = titulo.mid(titulo.indexOf(u'-') + 2);
    d.config.titulo = titulo.left(80);
    d.config.rotulos = true;
    QList<int> linhasGrafico = linhas;
    if (R == 0)
        for (int l = 0; l < N; ++l)
            linhasGrafico << l;
    const auto nome = [&](int linha) { return NomeLinha(grade, colunas, rotulosCol, linha); };
    if (V > 1 && R != 1) {
        d.config.tipo = 4;
        d.config.grade = 3;
        d.config.tituloY = core::TextoRecursoOu(1520, "Valores");
        for (int c : valoresCol)
            d.rotulos << colunas[c].titulo;
        for (int l : linhasGrafico)
            d.legendas << nome(l);
    } else {
        d.config.tipo = 2;
        if (R == 1) {
            d.config.tituloY = nome(linhas[0]);
            for (int c : valoresCol)
                d.legendas << colunas[c].titulo;
        } else {
            d.config.tituloY = colunas[valoresCol.last()].titulo;
            for (int l : linhasGrafico)
                d.legendas << nome(l);
        }
        d.rotulos = d.legendas;
    }
    // This order gives set by set in each shape: the rows are the sets, or the only set lies along
    // one row or one column.
    for (int l : linhasGrafico)
        for (int c : valoresCol) {
            const QVariant v = grade.Valor(l, c);
            d.valores << Numero(v);
            d.textos << TextoValor(v, colunas[c]);
        }
    return d;
}

} // namespace zov::output

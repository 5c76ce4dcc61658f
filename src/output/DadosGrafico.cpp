#include "output/DadosGrafico.h"

#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "engine/Decimal.h"
#include "output/SaidaRelatorio.h"

namespace zov::output {

namespace {

QString TextoNd(const QVariant& v) {
    return EhNulo(v) ? QStringLiteral("N/D") : v.toString();
}

double Numero(const QVariant& v, int tipo) {
    if (EhNulo(v))
        return 0;
    if (tipo == TipoCampo::Texto)
        return core::ValorNumerico(v.toString());
    if (tipo < TipoCampo::Byte || tipo > TipoCampo::Duplo)
        return 0;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

} // namespace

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
    if (inicio >= 0) {
        C = fim + 1 - inicio;
        for (int i = inicio + 1; i < fim; ++i)
            C -= colunas.value(i).visivel ? 0 : 1;
    }
    const bool aceita = !(C == 1 || G < 2) &&
                        ((C > 1 && R == 0) || (G > 2 && R == 1) || R > 1 || C > 2 || (G > 2 && R == 0 && C == 0));
    if (!aceita) {
        d.recusa = 1500;
        return d;
    }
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
    for (int i = rotulo + 1; i <= ultima; ++i)
        if (colunas.value(i).visivel)
            valoresCol << i;
    const int V = int(valoresCol.size());
    const int N = grade.Linhas();
    int S = 0, P = 0;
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
    if (S * P < 2 || S * P > 3800) {
        d.recusa = 1510;
        return d;
    }
    d.conjuntos = S;
    d.pontos = P;
    QString titulo = grade.Titulo();
    if (consulta && titulo.contains(u'-'))
        titulo = titulo.mid(titulo.indexOf(u'-') + 2);
    d.config.titulo = titulo.left(80);
    d.config.rotulos = true;
    QList<int> linhasGrafico = linhas;
    if (R == 0)
        for (int l = 0; l < N; ++l)
            linhasGrafico << l;
    if (V > 1 && R != 1) {
        d.config.tipo = 4;
        d.config.grade = 3;
        const QString t = core::LeRecurso(1520);
        d.config.tituloY = t.isEmpty() ? QStringLiteral("Valores") : t;
        for (int c : valoresCol)
            d.rotulos << colunas[c].titulo;
        for (int l : linhasGrafico)
            d.legendas << TextoNd(grade.Valor(l, rotulo));
    } else {
        d.config.tipo = 2;
        if (R == 1) {
            d.config.tituloY = TextoNd(grade.Valor(linhas[0], rotulo));
            for (int c : valoresCol)
                d.legendas << colunas[c].titulo;
        } else {
            d.config.tituloY = colunas.value(ultima).titulo;
            for (int l : linhasGrafico)
                d.legendas << TextoNd(grade.Valor(l, rotulo));
        }
        d.rotulos = d.legendas;
    }
    for (int l : linhasGrafico)
        for (int c : valoresCol)
            d.valores << Numero(grade.Valor(l, c), colunas[c].tipo);
    return d;
}

} // namespace zov::output

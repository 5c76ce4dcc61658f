/*
 * Turns a grid's rows into lines of a text file, either as fixed-width columns or as values joined
 * by a separator. Grava drives the work: it reads each row's cells from the FonteGrade, passes
 * them to LinhaSdf or LinhaDelimitada and writes the resulting line. Both builders rely on the
 * local Texto for values without a mask. Nothing is kept from one row to the next.
 */
#include "output/TextoGrade.h"

#include "core/base/Cp1252.h"
#include "engine/Decimal.h"
#include "output/SaidaRelatorio.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDate>

namespace zov::output {

namespace {

int LarguraSemMascara(int tipo) {
    switch (tipo) {
    case TipoCampo::Byte: return 2;
    case TipoCampo::Inteiro: return 4;
    case TipoCampo::Longo: return 9;
    case TipoCampo::Simples: return 6;
    default: return 16;
    }
}

QString Texto(const QVariant& v) {
    if (EhNulo(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        // Money and quantities: every decimal the value has, none it has not ("1500,25", "30").
        QString t = v.value<Decimal>().format(Decimal::kCasas);
        // The loop stops at the comma, so only decimals are stripped: "30,00" becomes "30," and
        // then "30", not "3".
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
        return t;
    }
    return v.toString();
}

} // namespace

QString TextoGrade::LinhaSdf(const QList<ColunaGrade>& colunas, const QVariantList& valores) {
    QString linha;
    int i = 0;
    for (const ColunaGrade& c : colunas) {
        // The index advances before the skip below, so valores must hold one entry per column,
        // printable or not.
        const QVariant v = valores.value(i++);
        if (!Imprimivel(c))
            continue;
        if (c.numerico()) {
            const QString mascara = c.mascara;
            // The mask "#.##0,00" has 8 characters, one of them a ".", so its field is 7 wide.
            const int largura = mascara.isEmpty() ? LarguraSemMascara(c.tipo) : int(QString(mascara).remove(u'.').size());
            // Trimmed first so that blanks from the mask do not count towards the width; a null
            // becomes a field of blanks, which keeps the next columns in place.
            const QString t = EhNulo(v) ? QString() : (mascara.isEmpty() ? Texto(v) : FormataPorMascara(v, mascara)).trimmed();
            linha += t.rightJustified(largura, u' ', true);
        } else if (c.tipo == TipoCampo::SimNao) {
            linha += EhNulo(v) ? QStringLiteral("0") : (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (c.tipo == TipoCampo::Data) {
            linha += EhNulo(v) ? QString() : FormataPorMascara(v, c.mascara.isEmpty() ? QStringLiteral("99/99/9999") : c.mascara);
        } else {
            linha += Texto(v).leftJustified(std::max(0, c.tamanho), u' ', true);
        }
    }
    return linha;
}

QString TextoGrade::LinhaDelimitada(const QVariantList& valores, const QString& separador,
                                    const QString& delimitador) {
    QStringList partes;
    for (const QVariant& v : valores) {
        QString t = Texto(v);
        // QString::contains is true for an empty argument, so without the isEmpty tests an empty
        // separator would mark every value for wrapping.
        const bool envolve = t.startsWith(u' ') || t.endsWith(u' ') || (!separador.isEmpty() && t.contains(separador)) ||
                             (!delimitador.isEmpty() && t.contains(delimitador));
        if (envolve && !delimitador.isEmpty())
            t = delimitador + QString(t).replace(delimitador, delimitador + delimitador) + delimitador;
        partes << t;
    }
    return partes.join(separador);
}

bool TextoGrade::Grava(const FonteGrade& fonte, bool sdf, const QString& separador, const QString& delimitador,
                       const QString& arquivo, QString* erro) {
    // Written beside the name and put in place whole: a failure leaves an earlier file as it was.
    platform::ArquivoAoLado f(arquivo);
    if (f.Abre()) {
        const QList<ColunaGrade> colunas = fonte.Colunas();
        for (int l = 0; l < fonte.Linhas() && !f.Falhou(); ++l) {
            // LinhaSdf matches values to columns by position and needs them all; LinhaDelimitada
            // sees no columns, so its list is filtered here.
            QVariantList valores;
            QVariantList imprimiveis;
            for (int c = 0; c < colunas.size(); ++c) {
                valores << fonte.Valor(l, c);
                if (Imprimivel(colunas[c]))
                    imprimiveis << valores.last();
            }
            const QString linha = sdf ? LinhaSdf(colunas, valores) : LinhaDelimitada(imprimiveis, separador, delimitador);
            f.Escreve(core::Cp1252::Codifica(linha) + "\r\n");
        }
    }
    // Conclui runs only when nothing has failed, so a partly written file is not put in place.
    if (f.Falhou() || !f.Conclui()) {
        if (erro)
            *erro = f.Erro();
        return false;
    }
    return true;
}

} // namespace zov::output

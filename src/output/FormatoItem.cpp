/*
 * Reads a format text into a FormatoItem. Le cuts the text at "|", splits each pair at its first
 * "=" and sends the value to the field of its key; BOX, LIN and FIG go through helpers that cut
 * the value again at "/". Keys that are absent leave the defaults of the struct, and a repeated
 * key overwrites the earlier value. Formato::Item() builds the same struct without any text, so a
 * change in how a value is read here must be made there too.
 */
#include "output/FormatoItem.h"

#include "core/base/Numeros.h"
#include "output/Costuras.h"

#include <QHash>
#include <QtGlobal>
#include <QStringList>

#include <cmath>

namespace zov::output {

namespace {

double Numero(const QString& texto) {
    return core::NumeroInicial(texto);
}

// The "/"-parts of BOX and LIN: parts that begin with one of the letters (a colour or a width),
// then the numbers in order.
struct Partes {
    QHash<QChar, double> marcados;
    QList<double> numeros;
    // QList::value gives 0 past the end, so a BOX or LIN with too few numbers gets zeros for the
    // missing ones.
    double Numero(int i) const { return numeros.value(i); }
};

// With letras "BFL", "B255/L2/10/20/50/8" gives marcados B = 255 and L = 2, and numeros 10, 20,
// 50, 8. Marked parts may stand anywhere, and a repeated letter keeps its last value.
Partes LePartes(const QString& valor, const QString& letras) {
    Partes r;
    for (const QString& parte : valor.split(u'/')) {
        // A blank part is dropped and holds no place: "10//50" gives the numbers 10 and 50, so the
        // 50 moves up to index 1.
        const QString p = parte.trimmed();
        if (p.isEmpty())
            continue;
        const QChar letra = p.at(0).toUpper();
        if (letras.contains(letra))
            r.marcados.insert(letra, Numero(p.mid(1)));
        else
            r.numeros << Numero(p);
    }
    return r;
}

FormatoItem::Caixa LeCaixa(const QString& valor) {
    const Partes p = LePartes(valor, QStringLiteral("BFL"));
    FormatoItem::Caixa c;
    // Tested with contains because a colour of 0 is black, while an absent colour must leave the
    // optional empty.
    if (p.marcados.contains(u'B'))
        c.borda = CorBgr(static_cast<qint64>(p.marcados.value(u'B')));
    if (p.marcados.contains(u'F'))
        c.fundo = CorBgr(static_cast<qint64>(p.marcados.value(u'F')));
    if (p.marcados.contains(u'L'))
        c.larguraBorda = static_cast<int>(p.marcados.value(u'L'));
    c.x = p.Numero(0);
    c.y = p.Numero(1);
    c.largura = p.Numero(2);
    c.altura = p.Numero(3);
    return c;
}

FormatoItem::Linha LeLinha(const QString& valor) {
    const Partes p = LePartes(valor, QStringLiteral("B"));
    FormatoItem::Linha l;
    if (p.marcados.contains(u'B'))
        l.cor = CorBgr(static_cast<qint64>(p.marcados.value(u'B')));
    l.x1 = p.Numero(0);
    l.y1 = p.Numero(1);
    l.x2 = p.Numero(2);
    l.y2 = p.Numero(3);
    return l;
}

// Parts count by position here, blank ones included, and the file name is taken untrimmed.
FormatoItem::Figura LeFigura(const QString& valor) {
    const QStringList p = valor.split(u'/');
    FormatoItem::Figura f;
    f.arquivo = p.value(0);
    f.largura = Numero(p.value(1));
    f.altura = Numero(p.value(2));
    return f;
}

double MmInteiro(const QString& valor) {
    // Halves go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(Numero(valor));
}

// An unknown key: a mistake in the code that wrote the format.
void AvisaChaveDesconhecida(const QString& chave, const QString& formato) {
    // An installed hook takes the place of both the warning and the assertion, so reading goes on
    // after it returns. Without one, a build with assertions on stops here.
    if (costuras::ChaveDesconhecida) {
        costuras::ChaveDesconhecida(chave, formato);
        return;
    }
    qWarning("Formato com chave desconhecida \"%s\": %s", qPrintable(chave), qPrintable(formato));
    Q_ASSERT_X(false, "FormatoItem::Le", "chave desconhecida no formato");
}

} // namespace

bool VerdadeFormato(const QString& valor) {
    if (valor == QStringLiteral("True"))
        return true;
    bool ok = false;
    const double n = valor.trimmed().toDouble(&ok);
    return ok && n != 0;
}

QColor CorBgr(qint64 bgr) {
    // Red sits in the lowest byte: 255 is pure red and 0xFF0000 pure blue. Bits above the 24 of
    // the colour are masked off.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

FormatoItem FormatoItem::Le(const QString& formato, bool* desconhecida) {
    FormatoItem f;
    if (formato.isEmpty())
        return f;
    const QStringList pares = formato.split(u'|');
    for (qsizetype i = 0; i < pares.size(); ++i) {
        const QString& par = pares[i];
        const qsizetype igual = par.indexOf(u'=');
        // The key is trimmed but the value is not, so "F= Arial" keeps its leading blank. A pair
        // without "=", such as JD, is all key.
        const QString chave = (igual < 0 ? par : par.left(igual)).trimmed().toUpper();
        const QString valor = igual < 0 ? QString() : par.mid(igual + 1);
        if (chave == u"EXPORTA") {
            // The command takes the rest of the format, "|" included.
            QStringList resto = pares.mid(i);
            // resto begins with the EXPORTA pair itself, whose key must go: "EXPORTA=A/B=1|W=700"
            // gives the command "A/B=1|W=700", and W sets no weight.
            resto[0] = valor;
            f.comando = resto.join(u'|');
            break;
        }
        if (chave == u"F") f.fonte = valor;
        else if (chave == u"S") f.tamanho = Numero(valor);
        else if (chave == u"W") f.peso = static_cast<int>(Numero(valor));
        else if (chave == u"B") f.negrito = VerdadeFormato(valor);
        else if (chave == u"I") f.italico = VerdadeFormato(valor);
        else if (chave == u"U") f.sublinhado = VerdadeFormato(valor);
        else if (chave == u"K") f.riscado = VerdadeFormato(valor);
        else if (chave == u"C") f.cor = CorBgr(static_cast<qint64>(Numero(valor)));
        else if (chave == u"L") f.limite = Numero(QString(valor).replace(u',', u'.'));
        else if (chave == u"JD") f.direita = true;
        else if (chave == u"JC") f.centro = MmInteiro(valor);
        else if (chave == u"JA") f.justifica = MmInteiro(valor);
        else if (chave == u"BOX") f.caixa = LeCaixa(valor);
        else if (chave == u"LIN") f.linha = LeLinha(valor);
        else if (chave == u"FIG") f.figura = LeFigura(valor);
        else if (chave == u"H") continue; // the character set: the fonts here carry every character
        else if (!chave.isEmpty()) {
            // Set to true but never cleared here, so the caller must start it at false.
            if (desconhecida) *desconhecida = true;
            AvisaChaveDesconhecida(chave, formato);
        }
    }
    return f;
}

} // namespace zov::output

#include "output/SaidaRelatorio.h"

#include "core/base/Datas.h"
#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "engine/ArredondamentoDecimal.h"
#include "engine/Decimal.h"
#include "shell/campos/FormatoCampo.h"
#include "output/Costuras.h"
#include "output/ExportadorRelatorio.h"
#include "output/FontesRelatorio.h"
#include "output/Formato.h"
#include "output/FormatoItem.h"
#include "output/LayoutLinhas.h"
#include "output/MetricasFonte.h"
#include "platform/saida/FilaImpressao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>

#include <cmath>
#include <cstdint>
#include <iterator>

namespace zov::output {

namespace {

// A value whose every character counts: a number or a date (a text may be cut to its column).
bool NumeroOuData(const QVariant& v) {
    return shell::EhValorNumerico(v) || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// The measuring picture of the text mode: Courier New 8 at the screen's resolution.
SuperficieImagem& PicAux() {
    static SuperficieImagem pic(Papel{10, 10, 1, 9});
    return pic;
}

// The picture of a FIG file, read once while the file stays the same. The PDF writer keeps one copy
// of each picture it is given again (the same picture object), so a logo drawn on every page is
// written into the file once instead of once a page.
QImage FiguraDoArquivo(const QFileInfo& arquivo) {
    struct Guardada {
        QDateTime alterada;
        qint64 tamanho = 0;
        QImage figura;
    };
    constexpr qsizetype kFiguras = 8;
    thread_local QHash<QString, Guardada> figuras;
    const QString caminho = arquivo.absoluteFilePath();
    const auto achada = figuras.constFind(caminho);
    if (achada != figuras.constEnd() && achada->alterada == arquivo.lastModified() && achada->tamanho == arquivo.size())
        return achada->figura;
    if (figuras.size() >= kFiguras)
        figuras.clear();
    const QImage figura(caminho);
    figuras.insert(caminho, {arquivo.lastModified(), arquivo.size(), figura});
    return figura;
}

// A picture value given as a pixmap, converted once for the same pixmap (the same reason).
QImage FiguraDoPixmap(const QPixmap& pixmap) {
    constexpr qsizetype kFiguras = 8;
    thread_local QHash<qint64, QImage> figuras;
    const auto achada = figuras.constFind(pixmap.cacheKey());
    if (achada != figuras.constEnd())
        return *achada;
    if (figuras.size() >= kFiguras)
        figuras.clear();
    const QImage figura = pixmap.toImage();
    figuras.insert(pixmap.cacheKey(), figura);
    return figura;
}

// An item's format, read once per format text: a run places the same few formats thousands of
// times. A format with an unknown key is read every time, so that each placing reports it.
FormatoItem FormatoDoItem(const QString& formato) {
    if (formato.isEmpty())
        return {};
    constexpr qsizetype kFormatos = 1024;
    thread_local QHash<QString, FormatoItem> lidos;
    const auto achado = lidos.constFind(formato);
    if (achado != lidos.constEnd())
        return *achado;
    bool desconhecida = false;
    const FormatoItem f = FormatoItem::Le(formato, &desconhecida);
    // Commands carry the page's number and paths: each is read anew.
    if (!desconhecida && !f.comando) {
        if (lidos.size() >= kFormatos)
            lidos.clear();
        lidos.insert(formato, f);
    }
    return f;
}

// The "/"-separated parameters of a command. A part that does not begin with a parameter's name
// and "=" belongs to the value before it, so file paths and titles may hold "/".
QHash<QString, QString> Parametros(const QString& comando) {
    static const QStringList kNomes = {
        QStringLiteral("TITULO"),  QStringLiteral("CABECALHO"), QStringLiteral("DESTINO"),
        QStringLiteral("FUNDO"),   QStringLiteral("ALTURA"),    QStringLiteral("LARGURA"),
        QStringLiteral("PAPEL"),   QStringLiteral("ENVIAEMAIL"), QStringLiteral("NRPG"),
        QStringLiteral("NRMOSTRAR"), QStringLiteral("SEMCONTROLAPG")};
    QHash<QString, QString> p;
    const QStringList partes = comando.split(u'/');
    QString atual;
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const qsizetype igual = partes[i].indexOf(u'=');
        const QString nome = igual < 0 ? QString() : partes[i].left(igual).trimmed().toUpper();
        if (kNomes.contains(nome)) {
            atual = nome;
            p.insert(nome, partes[i].mid(igual + 1));
        } else if (!atual.isEmpty()) {
            p[atual] += u'/' + partes[i];
        }
    }
    return p;
}

// A parameter number written with a decimal point or comma.
double NumeroParametro(const QString& texto) {
    return core::NumeroInicial(QString(texto).replace(u',', u'.'));
}

bool Flag(const QString& texto) {
    return NumeroParametro(texto) != 0;
}

Papel LePapel(const QString& texto, Papel papel) {
    const QStringList p = texto.split(u'*');
    if (p.size() >= 2) {
        papel.alturaMm = NumeroParametro(p[0]);
        papel.larguraMm = NumeroParametro(p[1]);
    }
    if (p.size() >= 3)
        papel.orientacao = NumeroParametro(p[2]) == 2 ? 2 : 1;
    return papel;
}

} // namespace

void Regua(SaidaRelatorio& saida, double x1, double y1, double x2, double y2) {
    saida.ImprimeItem(QString(), x1, y1, Formato().Linha(x1, y1, x2, y2));
}

bool EhNulo(const QVariant& valor) {
    // The database hands texts back in variants that may still call themselves null.
    if (!valor.isValid())
        return true;
    const int tipo = valor.typeId();
    return valor.isNull() && tipo != QMetaType::QString && tipo != QMetaType::QByteArray;
}

namespace {

// Two digits of n (0..99) at p.
char16_t* DoisDigitos(char16_t* p, int n) {
    *p++ = char16_t(u'0' + n / 10);
    *p++ = char16_t(u'0' + n % 10);
    return p;
}

// A date under "99/99/9999" or "99/99/99" written digit by digit: the text the general path
// gives, without building a format and a date-time at the start of the day. Empty when the
// value is no date of the years 1 to 9999 (the general path then answers).
QString DataDireta(const QVariant& valor, int tipo, bool anoLongo) {
    const QDate d = tipo == QMetaType::QDate ? valor.toDate() : valor.toDateTime().date();
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return {};
    char16_t texto[10];
    char16_t* p = DoisDigitos(texto, d.day());
    *p++ = u'/';
    p = DoisDigitos(p, d.month());
    *p++ = u'/';
    if (anoLongo)
        p = DoisDigitos(p, d.year() / 100);
    p = DoisDigitos(p, d.year() % 100);
    return QString(reinterpret_cast<const QChar*>(texto), p - texto);
}

// What a number's mask asks, read in one pass: the places after its "," (its 9s) and whether
// its whole part holds a "." (grouped by thousands).
struct MascaraNumero {
    int decimais = 0;
    bool agrupa = false;
};

MascaraNumero LeMascaraNumero(const QString& mascara) {
    MascaraNumero m;
    bool depoisDaVirgula = false;
    for (const QChar c : mascara) {
        if (depoisDaVirgula)
            m.decimais += c == u'9';
        else if (c == u',')
            depoisDaVirgula = true;
        else if (c == u'.')
            m.agrupa = true;
    }
    return m;
}

// An exact decimal already cut to its places written as Decimal::format writes it: "-" when
// below zero, the whole part grouped by "." when asked, "," and the places.
QString EscreveDecimal(Decimal exato, const MascaraNumero& m) {
    const std::int64_t bruto = exato.raw();
    const std::uint64_t abs = bruto < 0 ? 0 - std::uint64_t(bruto) : std::uint64_t(bruto);
    std::uint64_t inteiro = abs / std::uint64_t(Decimal::kEscala);
    std::uint64_t fracao = abs % std::uint64_t(Decimal::kEscala);
    char16_t texto[48];
    char16_t* fim = texto + std::size(texto);
    char16_t* p = fim;
    if (m.decimais > 0) {
        for (int k = Decimal::kCasas; k > m.decimais; --k)
            fracao /= 10;
        for (int k = 0; k < m.decimais; ++k, fracao /= 10)
            *--p = char16_t(u'0' + fracao % 10);
        *--p = u',';
    }
    int digitos = 0;
    do {
        if (m.agrupa && digitos > 0 && digitos % 3 == 0)
            *--p = u'.';
        *--p = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
        ++digitos;
    } while (inteiro > 0);
    if (bruto < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), fim - p);
}

} // namespace

QString FormataPorMascara(const QVariant& valor, const QString& mascara) {
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
        // The reports' date masks: most of a long report's dates.
        const bool longa = mascara == QLatin1String("99/99/9999");
        if (longa || mascara == QLatin1String("99/99/99")) {
            QString texto = DataDireta(valor, tipo, longa);
            if (!texto.isEmpty())
                return texto;
        }
        return FormataPorMascaraGeral(valor, mascara);
    }
    if (tipo == QMetaType::QString)
        return FormataPorMascaraGeral(valor, mascara);
    const MascaraNumero m = LeMascaraNumero(mascara);
    if (m.decimais <= Decimal::kCasas) {
        try {
            return EscreveDecimal(roundTowardZero(ValorDecimal(valor), m.decimais), m);
        } catch (const std::exception&) {
            // Beyond the decimal type's range (or not a number): the general path's double.
        }
    }
    return FormataPorMascaraGeral(valor, mascara);
}

QString FormataPorMascaraGeral(const QVariant& valor, const QString& mascara) {
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
        const QString formato =
            core::FormatoMascara(mascara).replace(QStringLiteral("mm"), QStringLiteral("MM"));
        const QDateTime dt = tipo == QMetaType::QDate ? valor.toDate().startOfDay() : valor.toDateTime();
        QString f = formato;
        if (mascara.contains(u':'))
            f = core::FormatoMascara(mascara); // hh:mm[:ss]
        return dt.toString(f);
    }
    if (tipo == QMetaType::QString) {
        // A code kept as digits (CPF, CNPJ, telephone) is shown with its mask's punctuation.
        const QString texto = valor.toString();
        if (mascara.isEmpty() || texto.isEmpty())
            return texto;
        return shell::FormatoCampo(shell::Mascara::Analisa(mascara, 0), mascara, QString()).FormatText(texto);
    }
    const qsizetype virgula = mascara.indexOf(u',');
    const int decimais = virgula < 0 ? 0 : int(mascara.mid(virgula + 1).count(u'9'));
    const bool agrupa = mascara.left(virgula < 0 ? mascara.size() : virgula).contains(u'.');
    // The cut works on the exact decimal: a double's binary neighbour of 4196494.6 lies below it,
    // and cutting that would print 4.196.494,59. A double goes through the decimal type (rounded
    // to its four places) first.
    if (decimais <= Decimal::kCasas) {
        try {
            const Decimal exato = roundTowardZero(ValorDecimal(valor), decimais);
            return exato.format(decimais, u',', agrupa ? QChar(u'.') : QChar());
        } catch (const std::exception&) {
            // Beyond the decimal type's range (or not a number): the double's own text below.
        }
    }
    const double escala = std::pow(10.0, decimais);
    const double v = std::trunc(valor.toDouble() * escala) / escala; // cut, not rounded
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (!agrupa)
        br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(v, 'f', decimais);
}

struct SaidaRelatorio::Colocacao {
    QString texto;
    double x = 0, y = 0;
    double largura = 0; // measured text width, mm
    double altura = 0;
    const FormatoItem* formato = nullptr;
};

SaidaRelatorio::SaidaRelatorio(SuperficiePagina& saida, int exporta, bool modoTexto) {
    m_estado.saida = &saida;
    m_estado.exporta = exporta;
    m_estado.modoTexto = modoTexto;
}

SaidaRelatorio::~SaidaRelatorio() = default;

QString SaidaRelatorio::TextoDoValor(const QVariant& dado, const QString& mascara) const {
    const QVariant valor = costuras::ValorImpresso ? costuras::ValorImpresso(dado, mascara) : dado;
    if (EhNulo(valor))
        return {};
    if (valor.typeId() == QMetaType::Bool) {
        const QString t = core::LeRecurso(valor.toBool() ? 161 : 160);
        return t.isEmpty() ? (valor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não")) : t;
    }
    if (!mascara.isEmpty())
        return FormataPorMascara(valor, mascara);
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().format(2);
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        br.setNumberOptions(QLocale::OmitGroupSeparator);
        return br.toString(valor.toDouble(), 'g', 15);
    }
    return valor.toString();
}

void SaidaRelatorio::AplicaFonte(const FormatoItem& f) {
    QFont& fonte = m_estado.saida->fonte;
    if (f.fonte)
        DefineFamilia(fonte, *f.fonte);
    if (f.tamanho && *f.tamanho > 0)
        fonte.setPointSizeF(*f.tamanho);
    if (f.peso)
        fonte.setBold(*f.peso >= 600);
    if (f.negrito)
        fonte.setBold(*f.negrito);
    if (f.italico)
        fonte.setItalic(*f.italico);
    if (f.sublinhado)
        fonte.setUnderline(*f.sublinhado);
    if (f.riscado)
        fonte.setStrikeOut(*f.riscado);
    if (f.cor)
        m_estado.saida->cor = *f.cor;
}

double SaidaRelatorio::Mede(const QString& texto, bool largura) {
    // Text mode on the printer or the preview measures on the scratch picture in Courier New 8.
    if (m_estado.modoTexto && m_estado.exporta == Exporta::Nenhum) {
        SuperficieImagem& pic = PicAux();
        pic.fonte = FonteTexto();
        return largura ? pic.LarguraTextoMm(texto) : pic.AlturaTextoMm();
    }
    return largura ? m_estado.saida->LarguraTextoMm(texto) : m_estado.saida->AlturaTextoMm();
}

void SaidaRelatorio::DesenhaCaixa(const FormatoItem& f) {
    const FormatoItem::Caixa& c = *f.caixa;
    SuperficiePagina& s = *m_estado.saida;
    QPainter& p = s.Pintor();
    double x1 = s.PixelX(c.x), y1 = s.PixelY(c.y);
    double x2 = s.PixelX(c.x + c.largura), y2 = s.PixelY(c.y + c.altura);
    if (c.borda) {
        const int b = std::max(1, c.larguraBorda);
        p.fillRect(QRectF(x1, y1, x2 - x1, b), *c.borda);
        p.fillRect(QRectF(x1, y2 - b, x2 - x1, b), *c.borda);
        p.fillRect(QRectF(x1, y1, b, y2 - y1), *c.borda);
        p.fillRect(QRectF(x2 - b, y1, b, y2 - y1), *c.borda);
        x1 += b;
        y1 += b;
        x2 -= b;
        y2 -= b;
    }
    if (c.fundo && x2 > x1 && y2 > y1)
        p.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), *c.fundo);
}

double SaidaRelatorio::LarguraTexto(const QVariant& valor, const QString& formato, const QString& mascara) {
    SuperficiePagina& s = *m_estado.saida;
    const QFont fonteSalva = s.fonte;
    const QColor corSalva = s.cor;
    AplicaFonte(FormatoDoItem(formato));
    const QString texto = TextoDoValor(valor, mascara);
    const double largura = texto.isEmpty() ? 0 : Mede(texto, true);
    s.fonte = fonteSalva;
    s.cor = corSalva;
    return largura;
}

double SaidaRelatorio::ImprimeItem(const QVariant& valor, double x, double y, const QString& formato,
                                   const QString& mascara) {
    if (!procurando)
        costuras::ItemImpresso.SeDefinida(valor, x, y, formato, mascara);
    return Imprime(valor, x, y, FormatoDoItem(formato), mascara);
}

double SaidaRelatorio::ImprimeItem(const QVariant& valor, double x, double y, const Formato& formato,
                                   const QString& mascara) {
    // The format's text is written only for a test that watches the items: written for every item,
    // it was 14% of the instructions of the fuel voucher's PDF, a form of many rules and texts.
    if (!procurando && costuras::ItemImpresso)
        costuras::ItemImpresso(valor, x, y, formato.Texto(), mascara);
    return Imprime(valor, x, y, formato.Item(), mascara);
}

double SaidaRelatorio::Imprime(const QVariant& valor, double x, double y, const FormatoItem& f, const QString& mascara) {
    SuperficiePagina& s = *m_estado.saida;
    const QFont fonteSalva = s.fonte;
    const QColor corSalva = s.cor;
    const int kind = m_estado.exporta;
    const bool desenha = !m_estado.modoTexto && (kind == Exporta::Nenhum || kind >= Exporta::Jpeg);
    const bool paginaTexto = kind == Exporta::Texto ||
                             (m_estado.modoTexto && (kind == Exporta::Nenhum || kind >= Exporta::Jpeg));
    double resultado = 0;

    AplicaFonte(f);
    if (f.caixa && desenha && !procurando)
        DesenhaCaixa(f);

    if (f.comando) {
        if (!(kind == Exporta::Nenhum && !m_estado.modoTexto) && !procurando)
            ExecutaComandoRelatorio(*f.comando);
        s.fonte = fonteSalva;
        s.cor = corSalva;
        return 0;
    }

    // A picture item: the value itself (a picture), or the file the FIG pair names.
    QImage figura;
    if (valor.typeId() == QMetaType::QImage)
        figura = valor.value<QImage>();
    else if (valor.typeId() == QMetaType::QPixmap)
        figura = FiguraDoPixmap(valor.value<QPixmap>());
    else if (f.figura && !f.figura->arquivo.isEmpty() && QFileInfo(f.figura->arquivo).isFile())
        figura = FiguraDoArquivo(QFileInfo(f.figura->arquivo));
    QString texto = figura.isNull() ? TextoDoValor(valor, mascara) : QString();
    if (texto.isEmpty() && !f.linha && !f.caixa && figura.isNull()) {
        s.fonte = fonteSalva;
        s.cor = corSalva;
        return 0;
    }

    // Width limit: drop characters from the right, then shrink the font in steps of 0.1 point. On
    // the character page (text mode, text export) a figure or a date is never cut: its font cannot
    // shrink there, and Courier's wider characters would drop its last digits ("3.085.577,7" for
    // 3.085.577,785), a wrong figure; the character page makes room for it.
    const bool valorInteiro = paginaTexto && NumeroOuData(valor);
    if (f.limite > 0 && !texto.isEmpty() && !valorInteiro) {
        const QString inteiro = texto;
        while (!texto.isEmpty() && Mede(texto, true) > f.limite + 1e-9)
            texto.chop(1);
        while (s.fonte.pointSizeF() > 1 && s.LarguraTextoMm(texto) > f.limite + 1e-9)
            s.fonte.setPointSizeF(s.fonte.pointSizeF() - 0.1);
        if (texto != inteiro && NumeroOuData(valor) && costuras::FiguraCortada)
            costuras::FiguraCortada(inteiro, texto);
    }
    double largura = texto.isEmpty() ? 0 : Mede(texto, true);
    const double xDado = x; // the caller's x, before the alignment moves it
    if (f.direita) {
        x -= largura;
    } else if (f.centro > 0) {
        x += (f.centro - largura) / 2;
    } else if (f.justifica > 0 && texto.endsWith(u' ')) {
        // Widen the gaps one blank at a time, left to right, pass after pass.
        QString t = texto;
        while (t.endsWith(u' '))
            t.chop(1);
        if (t.contains(u' ')) {
            int guarda = 0;
            while (Mede(t, true) < f.justifica && guarda++ < 1000) {
                bool alargou = false;
                for (qsizetype i = 0; i < t.size() && Mede(t, true) < f.justifica; ++i) {
                    if (t.at(i) == u' ' && (i + 1 < t.size() && t.at(i + 1) != u' ')) {
                        t.insert(i, u' ');
                        ++i;
                        alargou = true;
                    }
                }
                if (!alargou)
                    break;
            }
            texto = t;
            largura = Mede(texto, true);
        }
    }
    const double altura = texto.isEmpty() ? 0 : Mede(texto, false);
    resultado = altura;

    if (!procurando) {
        Colocacao c;
        c.texto = texto;
        c.x = x;
        c.y = y;
        c.largura = largura;
        c.altura = altura;
        c.formato = &f;
        if (costuras::TextoColocado && !texto.isEmpty())
            costuras::TextoColocado(texto, QRectF(x, y, largura, altura), NumeroOuData(valor));
        if (desenha) {
            QPainter& p = s.Pintor();
            if (f.linha) {
                const auto& l = *f.linha;
                if (mascara.compare(QStringLiteral("Diagonal"), Qt::CaseInsensitive) == 0) {
                    p.setPen(QPen(l.cor, s.larguraTraco));
                    p.drawLine(QPointF(s.PixelX(l.x1), s.PixelY(l.y1)), QPointF(s.PixelX(l.x2), s.PixelY(l.y2)));
                } else {
                    const double x1 = s.PixelX(std::min(l.x1, l.x2)), x2 = s.PixelX(std::max(l.x1, l.x2));
                    const double y1 = s.PixelY(std::min(l.y1, l.y2)), y2 = s.PixelY(std::max(l.y1, l.y2));
                    const double t = std::max(1.0, double(s.larguraTraco));
                    p.fillRect(QRectF(x1, y1, std::max(t, x2 - x1), std::max(t, y2 - y1)), l.cor);
                }
            }
            if (!texto.isEmpty()) {
                // Setting the font again gives the painter a new font that looks its face up anew.
                if (p.font() != s.fonte)
                    p.setFont(s.fonte);
                p.setPen(s.cor);
                const double ascent = MetricasFonte(s.fonte, s.Dispositivo()).ascent();
                p.drawText(QPointF(s.PixelX(x), s.PixelY(y) + ascent), texto);
            }
            if (!figura.isNull()) {
                const double w = f.figura && f.figura->largura > 0 ? f.figura->largura : s.MmDePixelX(figura.width());
                const double h = f.figura && f.figura->altura > 0 ? f.figura->altura : s.MmDePixelY(figura.height());
                p.drawImage(QRectF(s.PixelX(x), s.PixelY(y), s.PixelX(x + w) - s.PixelX(x),
                                   s.PixelY(y + h) - s.PixelY(y)),
                            figura);
            }
        } else if (paginaTexto) {
            Coloca(c);
        } else if (kind == Exporta::Word || (kind == Exporta::Html && m_estado.modoTexto)) {
            if (!texto.isEmpty()) {
                ItemColetado item;
                item.texto = texto;
                item.fonte = s.fonte;
                item.cor = s.cor;
                const double linhaMm = m_estado.alturaLinhaTw / kTwipsPorMm;
                item.linha = std::max(1, int(std::floor(y / linhaMm)) + 1);
                item.xMm = x;
                item.yMm = y;
                item.larguraTextoMm = largura;
                item.alturaMm = altura;
                item.larguraMm = f.limite > 0 ? f.limite : (f.caixa ? f.caixa->largura : largura);
                item.alinhamento = f.direita ? 2 : (f.centro > 0 ? 1 : 0);
                if (kind == Exporta::Html) {
                    // A table cell aligns its text itself: the cell is the item's whole width (L,
                    // else the centring width), ending at x when right-aligned, starting at x
                    // otherwise.
                    item.larguraMm = f.limite > 0 ? f.limite : (f.centro > 0 ? f.centro : largura);
                    item.xMm = f.direita ? xDado - item.larguraMm : xDado;
                }
                if (f.caixa) {
                    item.borda = f.caixa->borda ? f.caixa->larguraBorda : 0;
                    item.corBorda = f.caixa->borda.value_or(QColor());
                }
                item.ordem = m_estado.contaItens++;
                m_estado.itens.push_back(item);
            }
        } else if (kind == Exporta::Html && m_html && !figura.isNull()) {
            FiguraHtml(figura, x, y, f);
        } else if (kind == Exporta::Html && m_html) {
            Coloca(c);
        }
    }
    if (f.caixa)
        resultado = f.caixa->altura;
    else if (f.linha && f.linha->y2 != 0 && texto.isEmpty())
        resultado = f.linha->y2;

    s.fonte = fonteSalva;
    s.cor = corSalva;
    return resultado;
}

void SaidaRelatorio::FiguraHtml(const QImage& figura, double x, double y, const FormatoItem& f) {
    // The picture goes beside the page as a JPEG (quality 90) shown as the element's background.
    const auto px = [](double mm) { return int(ArredondaPar(mm * kTwipsPorMm / 15.0)); };
    const int w = f.figura && f.figura->largura > 0 ? px(f.figura->largura) : figura.width();
    const int h = f.figura && f.figura->altura > 0 ? px(f.figura->altura) : figura.height();
    QString nome = f.figura ? QFileInfo(f.figura->arquivo).completeBaseName() : QString();
    if (nome.isEmpty())
        nome = QStringLiteral("Imagem %1").arg(m_estado.contaItens + 1);
    const QString pasta = m_estado.pastaDestino.isEmpty() ? QFileInfo(m_estado.destino).absolutePath() + u'/'
                                                          : m_estado.pastaDestino;
    const QString arquivo = pasta + nome + QStringLiteral(".jpg");
    // 2 pixels inside the element on every side.
    const QImage escalada = figura.scaled(std::max(1, w - 4), std::max(1, h - 4), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
    if (const QString erro = GravaImagem(escalada, arquivo, "JPG"); !erro.isEmpty()) {
        m_estado.Falha(erro);
        return;
    }
    m_estado.Exportado(arquivo);
    const QString url = QString(arquivo.mid(pasta.size())).replace(u' ', QStringLiteral("%20"));
    // A picture framed by a box: the element holds the picture inside the box's border, on the
    // box's fill, and grows by the border on every side.
    int left = px(x);
    int top = px(y) + m_estado.topoPaginaPx;
    int largura = w;
    int altura = h;
    QString moldura;
    if (f.caixa) {
        const int borda = f.caixa->borda ? std::max(1, f.caixa->larguraBorda) : 0;
        largura += 2 * borda;
        altura += 2 * borda;
        if (f.caixa->fundo)
            moldura += QStringLiteral("; background-color: %1; layer-background-color: %1").arg(CorHtml(*f.caixa->fundo));
        if (f.caixa->borda) {
            moldura += QStringLiteral("; border: %1px solid %2").arg(borda).arg(CorHtml(*f.caixa->borda));
            // The border is drawn outside the element's box: one pixel up and left, one wider.
            --left;
            --top;
            ++largura;
            ++altura;
        }
    }
    const QString div = QStringLiteral("<div id=\"Div%1\" style=\"position:absolute; left:%2px; top:%3px; width:%4px; "
                                       "height:%5px; background-image: url(%6); layer-background-image: url(%6); "
                                       "background-repeat: no-repeat; background-position: center%7; "
                                       "z-index:2\"></div>")
                            .arg(++m_estado.contaItens)
                            .arg(left)
                            .arg(top)
                            .arg(largura)
                            .arg(altura)
                            .arg(url, moldura);
    m_html->Elemento(QString(), div);
}

void SaidaRelatorio::Coloca(const Colocacao& c) {
    const FormatoItem& f = *c.formato;
    if (m_estado.exporta == Exporta::Html && !m_estado.modoTexto) {
        // One positioned element per item; pixels of the screen (15 twips).
        const auto px = [](double mm) { return int(ArredondaPar(mm * kTwipsPorMm / 15.0)); };
        const int top = px(c.y) + m_estado.topoPaginaPx;
        QString estilo;
        QString conteudo;
        int w = 0, h = 0;
        int left = px(c.x);
        if (f.linha) {
            const auto& l = *f.linha;
            if (l.y1 != l.y2)
                return; // only horizontal lines survive in HTML
            left = px(std::min(l.x1, l.x2));
            w = px(std::abs(l.x2 - l.x1));
            h = 6;
            conteudo = QStringLiteral("<hr color=\"%1\">").arg(CorHtml(l.cor));
            const QString div = QStringLiteral("<div id=\"Div%1\" style=\"position:absolute; left:%2px; "
                                               "top:%3px; width:%4px; height:%5px; z-index:2\">%6</div>")
                                    .arg(++m_estado.contaItens)
                                    .arg(left)
                                    .arg(px(l.y1) + m_estado.topoPaginaPx - 8)
                                    .arg(w)
                                    .arg(h)
                                    .arg(conteudo);
            m_html->Elemento(QString(), div);
            return;
        }
        if (c.texto.isEmpty() && !f.caixa)
            return;
        w = f.limite > 0 ? px(f.limite) : (f.centro > 0 ? px(f.centro) : px(c.largura));
        h = px(c.altura);
        if (f.caixa) {
            left = px(f.caixa->x);
            w = px(f.caixa->largura);
            h = px(f.caixa->altura);
            if (f.caixa->fundo)
                estilo += QStringLiteral("; background-color: %1; layer-background-color: %1")
                              .arg(CorHtml(*f.caixa->fundo));
            if (f.caixa->borda)
                estilo += QStringLiteral("; border: %1px solid %2")
                              .arg(f.caixa->larguraBorda)
                              .arg(CorHtml(*f.caixa->borda));
        }
        if (f.centro > 0 && !f.caixa)
            left = px(c.x - (f.centro - c.largura) / 2);
        conteudo = CodificaHtml(c.texto);
        if (f.centro > 0)
            conteudo = QStringLiteral("<p align=center>") + conteudo + QStringLiteral("</p>");
        else if (f.direita)
            conteudo = QStringLiteral("<p align=right>") + conteudo + QStringLiteral("</p>");
        if (f.direita)
            left = px(c.x + c.largura) - w;
        const QFont& fonte = m_estado.saida->fonte;
        QString tags = QStringLiteral("<font face=\"%1\" size=\"%2\" color=\"%3\">")
                           .arg(FamiliaDoLayout(fonte))
                           .arg(TamanhoHtml(fonte.pointSizeF()))
                           .arg(CorHtml(m_estado.saida->cor));
        if (fonte.bold()) tags += QStringLiteral("<B>");
        if (fonte.italic()) tags += QStringLiteral("<I>");
        if (fonte.underline()) tags += QStringLiteral("<U>");
        if (fonte.strikeOut()) tags += QStringLiteral("<S>");
        const QString div = QStringLiteral("<div id=\"Div%1\" style=\"position:absolute; left:%2px; top:%3px; "
                                           "width:%4px; height:%5px%6; z-index:2\">%7</div>")
                                .arg(++m_estado.contaItens)
                                .arg(left)
                                .arg(top)
                                .arg(std::max(w, 1))
                                .arg(std::max(h, 1))
                                .arg(estilo, conteudo);
        m_html->Elemento(tags, div);
        return;
    }
    // The character page.
    const double larguraCar = m_estado.larguraCaractereTw;
    const double alturaLinha = m_estado.alturaLinhaTw;
    if (f.linha) {
        const auto& l = *f.linha;
        const int n = int(std::floor(std::abs(l.x2 - l.x1) * kTwipsPorMm / larguraCar));
        const int coluna = int(std::floor(std::min(l.x1, l.x2) * kTwipsPorMm / larguraCar));
        const int linha = int(std::floor(l.y1 * kTwipsPorMm / alturaLinha));
        m_estado.pagina.EscreveRegua(linha, coluna, n);
    }
    if (c.texto.isEmpty())
        return;
    // Row and column are the whole lines and characters before the item (the page clamps 0 to 1):
    // the layouts count their text rows from the top edge so.
    const int coluna = int(std::floor(c.x * kTwipsPorMm / larguraCar));
    const int linha = int(std::floor(c.y * kTwipsPorMm / alturaLinha));
    m_estado.pagina.Escreve(linha, coluna, c.texto);
}

void SaidaRelatorio::ExecutaComandoRelatorio(const QString& comando) {
    const QString nome = comando.section(u'/', 0, 0).trimmed().toUpper();
    const QHash<QString, QString> p = Parametros(comando);
    EstadoSaida& e = m_estado;
    if (nome == u"INICIOREL") {
        e.titulo = p.value(QStringLiteral("TITULO"));
        e.cabecalho = Flag(p.value(QStringLiteral("CABECALHO")));
        e.destino = p.value(QStringLiteral("DESTINO"));
        e.pastaDestino = e.destino.isEmpty() ? QString() : QFileInfo(e.destino).absolutePath() + u'/';
        e.alturaTw = NumeroParametro(p.value(QStringLiteral("ALTURA")));
        e.larguraTw = NumeroParametro(p.value(QStringLiteral("LARGURA")));
        e.papel = LePapel(p.value(QStringLiteral("PAPEL")), e.papel);
        if (e.larguraTw <= 0)
            e.larguraTw = e.papel.larguraMm * kTwipsPorMm;
        if (e.alturaTw <= 0)
            e.alturaTw = e.papel.alturaMm * kTwipsPorMm;
        e.paraEmail = Flag(p.value(QStringLiteral("ENVIAEMAIL")));
        e.arqExportados.clear();
        e.erro.clear();
        m_exportador = ExportadorRelatorio::Para(e, m_criaFila);
        m_html = dynamic_cast<ExportaHtml*>(m_exportador.get());
        if (m_exportador)
            m_exportador->Inicio();
    } else if (nome == u"PAGINA") {
        e.nrPg = int(NumeroParametro(p.value(QStringLiteral("NRPG"))));
        e.nrMostrar = int(NumeroParametro(p.value(QStringLiteral("NRMOSTRAR"), QStringLiteral("-1"))));
        if (e.nrMostrar == -1)
            e.nrMostrar = e.nrPg;
        if (m_exportador)
            m_exportador->Pagina();
    } else if (nome == u"GRAVAPAGINA") {
        if (m_exportador)
            m_exportador->GravaPagina(Flag(p.value(QStringLiteral("SEMCONTROLAPG"))));
    } else if (nome == u"FIMREL") {
        if (m_exportador)
            m_exportador->Fim();
    }
}

} // namespace zov::output

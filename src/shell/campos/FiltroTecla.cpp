#include "shell/campos/FiltroTecla.h"

#include "core/base/Separadores.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/TipoCampo.h"

#include <algorithm>

namespace zov::shell {

using core::gSepDecimal;
using core::gSepMilhar;

namespace {

// Letters the masks take: A to Z, a to z and the accented letters of the Latin-1 range.
bool EhLetra(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 192 && u <= 220) ||
           (u >= 224 && u <= 252);
}

} // namespace

FiltroTecla::FiltroTecla(const Mascara& mascara, int limite)
    : mascara_(mascara.ParaLimite(limite)), limite_(limite) {}

QString FiltroTecla::Aceita(QChar m, QChar c) const {
    const bool numerico = EhNumerico(mascara_.Tipo);
    if (m == QLatin1Char('9') || m == QLatin1Char('#')) {
        if (c.isDigit() && c.unicode() < 128) return c;
        if (m == QLatin1Char('9') && numerico) {
            if (c == QLatin1Char('-')) return c;
            if (c == QLatin1Char(',') || c == QLatin1Char('.')) return gSepDecimal;
        }
        if (m == QLatin1Char('#') && !numerico && c == QLatin1Char(' ')) return c;
        return {};
    }
    if (m == QLatin1Char('A') || m == QLatin1Char('N')) {
        const bool digito = m == QLatin1Char('N') && c.isDigit() && c.unicode() < 128;
        if (!EhLetra(c) && c != QLatin1Char(' ') && !digito) return {};
        return mascara_.SoMaiusculas ? c.toUpper() : c;
    }
    if (m == QLatin1Char('!') || m == QLatin1Char('X') || m == QLatin1Char('a')) {
        if (mascara_.SoMaiusculas || m == QLatin1Char('!')) return c.toUpper();
        if (mascara_.SoMinusculas || m == QLatin1Char('a')) return c.toLower();
        return c;
    }
    return {};
}

// Cuts the integer part to the mask's digits and groups it; returns the caret's new position.
int FiltroTecla::AjustaNumero(QString& t, const QString& t0, int p, int codigo) const {
    const qsizetype marca = t.indexOf(gSepDecimal);
    QString inteira = marca < 0 ? t : t.left(marca);
    QString fracao = marca < 0 ? QString() : t.mid(marca);
    const int digitos = mascara_.DigitosInteiros;
    if (mascara_.AgrupaMilhar) {
        const auto antes = t0.count(gSepMilhar);
        QString bruta = QString(inteira).remove(gSepMilhar);
        if (digitos > 0) bruta = bruta.left(digitos);
        inteira = AgrupaMilhares(bruta);
        p += static_cast<int>(inteira.count(gSepMilhar) - antes);
        if (codigo == '-') ++p;
    } else if (digitos > 0) {
        inteira = inteira.left(digitos);
    }
    t = inteira + fracao.remove(gSepMilhar).left(mascara_.DigitosDecimais + 1);
    return p;
}

// True when a number text fits the mask's digits: the integer part (a leading "-" taking one of
// its places) and the decimals, grouping marks not counted.
bool FiltroTecla::CabeNoNumero(const QString& t) const {
    const qsizetype marca = t.indexOf(gSepDecimal);
    const QString inteira = QString(marca < 0 ? t : t.left(marca)).remove(gSepMilhar);
    const QString fracao = marca < 0 ? QString() : QString(t.mid(marca + gSepDecimal.size())).remove(gSepMilhar);
    if (mascara_.DigitosInteiros > 0 && inteira.size() > mascara_.DigitosInteiros) return false;
    return fracao.size() <= mascara_.DigitosDecimais;
}

bool FiltroTecla::Aplica(EstadoTexto& estado, int codigo) const {
    const bool numerico = EhNumerico(mascara_.Tipo);
    const bool inteiro = numerico && mascara_.DigitosDecimais == 0;
    const bool digito = codigo >= '0' && codigo <= '9';
    if (estado.FracaoRecusada && digito) return true;
    estado.FracaoRecusada = false;
    if (inteiro && codigo == gSepMilhar.at(0).unicode()) return false;
    if (inteiro && codigo == gSepDecimal.at(0).unicode()) {
        estado.FracaoRecusada = true;
        return true;
    }
    QString t = estado.Texto;
    const bool selecionado = estado.Tamanho > 0;
    for (int k = estado.Inicio; k < estado.Inicio + estado.Tamanho && k < t.size(); ++k)
        t[k] = kMarcaSelecao;
    int p = estado.Inicio + 1;
    QChar m = mascara_.Em(p);
    if (mascara_.TemLiteral() || t.contains(kMarcaSelecao)) t = mascara_.TiraLiterais(t, p);
    const QString t0 = t;
    bool inserido = false;

    if (codigo == kTeclaBackspace) {
        // A selection is already gone; the character before the caret goes only without one.
        if (!selecionado && p > 1) t.remove(--p - 1, 1);
    } else if (codigo == kTeclaDelete) {
        if (!selecionado && p - 1 < t.size()) t.remove(p - 1, 1);
    } else {
        const QChar c(codigo);
        if (numerico && (c == QLatin1Char(',') || c == QLatin1Char('.')) && t.contains(gSepDecimal)) return true;
        if (numerico && c == QLatin1Char('-') && (t.contains(QLatin1Char('-')) || p != 1)) return true;
        if (codigo < 32 || codigo == 127) return false;
        // No room at the caret: the key is refused, never squeezed in.
        if (p > limite_) return true;
        if (!numerico && Mascara::EhLiteral(m)) {
            t.insert(p - 1, m);
            m = mascara_.Em(++p);
        }
        const QString aceito = Aceita(m, c);
        if (!aceito.isEmpty()) {
            t.insert(p - 1, aceito);
            p += static_cast<int>(aceito.size());
            inserido = true;
        }
    }

    if (mascara_.TemLiteral()) t = mascara_.PoeLiterais(t, p - 1);
    // A character typed into a full field would push another off its end: refused instead.
    if (inserido && numerico && !CabeNoNumero(t)) return true;
    if (numerico) p = AjustaNumero(t, t0, p, codigo);
    if (inserido && t.size() > limite_) return true;
    estado.Texto = t.left(limite_);
    estado.Inicio = std::clamp(p - 1, 0, static_cast<int>(estado.Texto.size()));
    estado.Tamanho = 0;
    return false;
}

bool FiltroTecla::Cola(EstadoTexto& estado, const QString& texto) const {
    // Spaces around a copied text are no part of it; any other character must be taken.
    QString resto = texto.trimmed();
    if (EhNumerico(mascara_.Tipo)) resto.remove(gSepMilhar);
    EstadoTexto colado = estado;
    for (QChar c : resto) {
        const QString antes = colado.Texto;
        if (Aplica(colado, c.unicode())) return true;
        if (colado.Texto == antes && Descartado(c)) return true;
    }
    estado = colado;
    estado.FracaoRecusada = false;
    return false;
}

// A character that left the text as it was and that the mask has no place for: a letter in a
// box of digits ("B-77/2026" into "9999999999"), a mark the mask does not carry. A digit may leave a
// number as it was (a second leading zero) and a mask's own literal is written by the mask itself.
bool FiltroTecla::Descartado(QChar c) const {
    if (c.unicode() < 32 || c.isDigit()) return false;
    return !(Mascara::EhLiteral(c) && mascara_.MascaraInterna.contains(c));
}

} // namespace zov::shell

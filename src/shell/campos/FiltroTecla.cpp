#include "shell/campos/FiltroTecla.h"

#include "core/base/Separadores.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/TipoCampo.h"

#include <algorithm>
#include <utility>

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
    : mascara_(mascara.ParaLimite(limite)), limite_(limite),
      semMascara_(mascara.MascaraInterna.isEmpty()), posicoesFixas_(!EhNumerico(mascara.Tipo) && !semMascara_) {}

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
    const bool noFim = estado.Tamanho == 0 && estado.Inicio == estado.Texto.size();
    const bool emGrupos = std::exchange(estado.MilharComoDecimal, false) && noFim;
    const bool milhar = EhNumerico(mascara_.Tipo) && codigo == gSepMilhar.at(0).unicode();
    if (emGrupos) {
        EstadoTexto semMarca = estado;
        if (MarcaEraMilhar(semMarca, codigo) && !AplicaTecla(semMarca, codigo)) {
            estado = semMarca;
            // A decimal mark typed as itself after the groups is the decimal mark for good.
            estado.MilharComoDecimal = codigo != gSepDecimal.at(0).unicode();
            return false;
        }
    }
    if (noFim && CompletaComZero(estado, QChar(codigo))) return false;
    const bool tinhaMarca = estado.Texto.contains(gSepDecimal);
    const auto digitosAntes = std::count_if(estado.Texto.begin(), estado.Texto.end(), [](QChar c) { return c.isDigit(); });
    if (AplicaTecla(estado, codigo)) return true;
    const bool digito = codigo >= '0' && codigo <= '9';
    const bool temMarca = estado.Texto.contains(gSepDecimal);
    // The thousands mark typed after one to three digits, or after groups, may be one.
    const bool comoMilhar = milhar && !tinhaMarca && (digitosAntes <= 3 || emGrupos);
    estado.MilharComoDecimal = noFim && estado.Inicio == estado.Texto.size() && temMarca &&
                               (comoMilhar || (emGrupos && digito));
    return false;
}

// Rewrites a text ending in a decimal mark typed as the thousands mark when codigo shows that it was
// one: two digits after it in a box of two decimals and then a third, or three digits after it and
// then a decimal or thousands mark. The mark is dropped, the digits after it join the whole part; false (and the
// text unchanged) otherwise, or when the whole part would not fit the mask.
bool FiltroTecla::MarcaEraMilhar(EstadoTexto& estado, int codigo) const {
    const qsizetype marca = estado.Texto.indexOf(gSepDecimal);
    if (marca <= 0) return false;
    const QString fracao = estado.Texto.mid(marca + gSepDecimal.size());
    const bool digito = codigo >= '0' && codigo <= '9';
    const bool outraMarca = codigo == gSepMilhar.at(0).unicode() || codigo == gSepDecimal.at(0).unicode();
    const bool grupo = (outraMarca && fracao.size() == 3) || (digito && fracao.size() == 2 && mascara_.DigitosDecimais == 2);
    if (!grupo) return false;
    QString inteira = estado.Texto.left(marca).remove(gSepMilhar) + fracao;
    if (mascara_.DigitosInteiros > 0 && QString(inteira).remove(QLatin1Char('-')).size() +
                                                (digito ? 1 : 0) > mascara_.DigitosInteiros)
        return false;
    if (mascara_.AgrupaMilhar) inteira = AgrupaMilhares(inteira);
    estado.Texto = inteira;
    estado.Inicio = static_cast<int>(inteira.size());
    return true;
}

// A date's or a time's separator typed after a part of one digit at the end of the text ("1" then
// "/") writes the part's leading zero and the separator: "01/". A date box, or a box of digits
// parted by "/" or ":" alone ("99:99", "99/9999"); other boxes (a CNPJ, a CEP), and a separator at
// an empty part, go on as the mask says.
bool FiltroTecla::CompletaComZero(EstadoTexto& estado, QChar c) const {
    const QString& m = mascara_.MascaraInterna;
    const bool dataOuHora = mascara_.Tipo == kData ||
                            (mascara_.Tipo == kTexto && !m.isEmpty() && std::all_of(m.begin(), m.end(), [](QChar k) {
                                 return k == u'9' || k == u'/' || k == u':';
                             }));
    if (!dataOuHora || !Mascara::EhLiteral(c) || c == u' ') return false;
    const qsizetype fim = estado.Texto.size();
    if (fim == 0 || fim >= m.size() || Mascara::EhLiteral(m.at(fim))) return false;
    qsizetype inicio = fim;
    while (inicio > 0 && !Mascara::EhLiteral(m.at(inicio - 1))) --inicio;
    qsizetype proximo = fim;
    while (proximo < m.size() && !Mascara::EhLiteral(m.at(proximo))) ++proximo;
    if (inicio == fim || proximo >= m.size() || m.at(proximo) != c) return false;
    // The text so far as the mask lays it out: digits at its places, its literals at theirs.
    for (qsizetype j = 0; j < fim; ++j) {
        const QChar t = estado.Texto.at(j);
        if (Mascara::EhLiteral(m.at(j)) ? t != m.at(j) : !t.isDigit()) return false;
    }
    const QString parte = estado.Texto.mid(inicio);
    const QString texto = estado.Texto.left(inicio) + QString(proximo - fim, u'0') + parte + c;
    if (texto.size() > limite_) return false;
    estado.Texto = texto;
    estado.Inicio = static_cast<int>(texto.size());
    return true;
}

bool FiltroTecla::AplicaTecla(EstadoTexto& estado, int codigo) const {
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
        bool literalPosto = false;
        if (!numerico && Mascara::EhLiteral(m)) {
            t.insert(p - 1, m);
            m = mascara_.Em(++p);
            literalPosto = true;
        }
        const QString aceito = Aceita(m, c);
        // A key that puts nothing into the box (a letter where a digit goes) replaces nothing: the
        // text selected on entering stays, and the box answers the key as refused.
        if (aceito.isEmpty() && !literalPosto) return false;
        if (!aceito.isEmpty()) {
            t.insert(p - 1, aceito);
            p += static_cast<int>(aceito.size());
            inserido = true;
        }
    }

    // A character typed into a full field would push another off its end: where the mask has fixed
    // places it takes the place of the character at the caret instead, else it is refused.
    if (inserido && Sobrepoe(t, p)) t.remove(p - 1, 1);
    if (mascara_.TemLiteral()) t = mascara_.PoeLiterais(t, p - 1);
    if (inserido && numerico && !CabeNoNumero(t)) return true;
    if (numerico) p = AjustaNumero(t, t0, p, codigo);
    if (inserido && t.size() > limite_) return true;
    estado.Texto = t.left(limite_);
    estado.Inicio = std::clamp(p - 1, 0, static_cast<int>(estado.Texto.size()));
    estado.Tamanho = 0;
    return false;
}

// Whether the character just inserted before p (from 1) into t, the text without the mask's literals
// from the caret on, overflows a full field and takes the place of the one after it: a place of a
// pattern mask ("99/99/9999", "99/9999", "!!") or a decimal of a number whose decimals are all
// typed. A free text and a number's whole part keep their characters: the key is refused there.
bool FiltroTecla::Sobrepoe(const QString& t, int p) const {
    if (p - 1 >= t.size()) return false;
    if (EhNumerico(mascara_.Tipo)) {
        const qsizetype marca = t.indexOf(gSepDecimal);
        return marca >= 0 && marca < p - 2 && t.at(p - 1).isDigit() && !CabeNoNumero(t);
    }
    if (!posicoesFixas_) return false;
    const QString completo = mascara_.TemLiteral() ? mascara_.PoeLiterais(t, p - 1) : t;
    return completo.size() > limite_;
}

bool FiltroTecla::Cola(EstadoTexto& estado, const QString& texto) const {
    // Spaces around a copied text are no part of it; any other character must be taken.
    QString resto = texto.trimmed();
    if (EhNumerico(mascara_.Tipo)) resto.remove(gSepMilhar);
    EstadoTexto colado = estado;
    for (QChar c : resto) {
        const EstadoTexto antes = colado;
        if (Aplica(colado, c.unicode())) return true;
        // A character that changed nothing, the caret included, and has no place in the mask is
        // refused; a blank inside a pasted number is no part of it either.
        const bool semEfeito = colado.Texto == antes.Texto && colado.Inicio == antes.Inicio;
        if (semEfeito && (ForaDaMascara(c) || (EhNumerico(mascara_.Tipo) && c == u' '))) return true;
    }
    estado = colado;
    estado.FracaoRecusada = false;
    return false;
}

bool FiltroTecla::ForaDaMascara(QChar c) const {
    if (c.unicode() < 32 || c.unicode() == 127 || semMascara_) return false;
    // A digit may leave a number as it was (a second leading zero); the grouping mark is the box's
    // own and a blank no character of a number.
    if (EhNumerico(mascara_.Tipo)) return !c.isDigit() && c != gSepMilhar.at(0) && c != u' ';
    return !(Mascara::EhLiteral(c) && mascara_.MascaraInterna.contains(c));
}

} // namespace zov::shell

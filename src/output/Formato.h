#pragma once

#include "output/FormatoItem.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zov::output {

// An item's format built in code: one setter per key, so that a key cannot be misspelt. Texto()
// writes the format text ImprimeItem reads, the keys always in this order: F, S, W, B, I, U, K, C,
// L, JD, JC, JA, BOX, LIN, FIG. Numbers are written with a decimal point and no blanks
// (Formato().Peso(700).Limite(192).Centro(191.79) is "W=700|L=192|JC=191.79"). A Formato passes
// wherever a format text is taken.
class Formato {
public:
    Formato& Fonte(const QString& nome) { m_fonte = nome; return *this; }
    Formato& Tamanho(double pontos) { m_tamanho = pontos; return *this; }
    Formato& Peso(int peso) { m_peso = peso; return *this; }
    Formato& Negrito(bool sim = true) { m_negrito = sim; return *this; }
    Formato& Italico(bool sim = true) { m_italico = sim; return *this; }
    Formato& Sublinhado(bool sim = true) { m_sublinhado = sim; return *this; }
    Formato& Riscado(bool sim = true) { m_riscado = sim; return *this; }
    // Text colour, a 0x00BBGGRR number.
    Formato& Cor(qint64 bgr) { m_cor = bgr; return *this; }
    // The widest the value may be (mm): it loses characters at its end until it fits.
    Formato& Limite(double mm) { m_limite = mm; return *this; }
    // The item ends at x instead of starting there.
    Formato& Direita() { m_direita = true; return *this; }
    // Centred within x to x + mm.
    Formato& Centro(double mm) { m_centro = mm; return *this; }
    // A text ending in a space is widened to mm by widening its gaps.
    Formato& Justifica(double mm) { m_justifica = mm; return *this; }
    // A box at (x, y) mm, largura × altura mm; colours 0x00BBGGRR, absent when not given.
    Formato& Caixa(double x, double y, double largura, double altura, std::optional<qint64> fundo = {},
                   std::optional<qint64> borda = {}, std::optional<int> larguraBorda = {});
    // A line from (x1, y1) to (x2, y2) mm in colour bgr.
    Formato& Linha(double x1, double y1, double x2, double y2, qint64 bgr = 0);
    // A picture item: the file name the HTML export writes it to, and its size in mm (0 = natural).
    Formato& Figura(const QString& arquivo, double largura, double altura);

    QString Texto() const;
    // Implicit on purpose: a Formato goes wherever a format text is taken.
    operator QString() const { return Texto(); }
    // The format as ImprimeItem reads Texto(), built without the text: a report places hundreds of
    // thousands of items, and writing each one's format out only to read it back was a fifth of
    // the run. Numbers are taken as Texto() writes them (ten significant digits).
    FormatoItem Item() const;

    // A number as the format texts write it: decimal point, no exponent, no trailing zeros.
    static QString Numero(double valor);

private:
    std::optional<QString> m_fonte;
    std::optional<double> m_tamanho;
    std::optional<int> m_peso;
    std::optional<bool> m_negrito, m_italico, m_sublinhado, m_riscado;
    std::optional<qint64> m_cor;
    std::optional<double> m_limite;
    bool m_direita = false;
    std::optional<double> m_centro, m_justifica;
    struct DadosCaixa {
        double x, y, largura, altura;
        std::optional<qint64> fundo, borda;
        std::optional<int> larguraBorda;
    };
    struct DadosLinha {
        double x1, y1, x2, y2;
        qint64 cor;
    };
    struct DadosFigura {
        QString arquivo;
        double largura, altura;
    };
    std::optional<DadosCaixa> m_caixa;
    std::optional<DadosLinha> m_linha;
    std::optional<DadosFigura> m_figura;
};

} // namespace zov::output

/*
 * Breaks a memo text into lines of a given width and hands them out one by one. Each setter runs
 * Quebra again, so width, font and text may be set in any order.
 */
#include "output/MemoFixo.h"

#include <QImage>
#include <QTextLayout>

namespace zov::output {

void MemoFixo::DefineTexto(const QString& texto) {
    QString t = texto;
    while (!t.isEmpty() && (t.endsWith(u' ') || t.endsWith(u'\r') || t.endsWith(u'\n')))
        t.chop(1);
    m_texto = t;
    Quebra();
}

void MemoFixo::Quebra() {
    m_linhas.clear();
    if (m_texto.isEmpty())
        return;
    QImage tela(1, 1, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi, where a pixel is 15 twips: the default 7500 twips give 500
    // px.
    tela.setDotsPerMeterX(3780);
    tela.setDotsPerMeterY(3780);
    const double larguraPx = m_largura / 15.0;
    const QStringList paragrafos = QString(m_texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& p : paragrafos) {
        if (p.isEmpty()) {
            m_linhas << QString();
            continue;
        }
        QTextLayout layout(p, m_fonte, &tela);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(larguraPx);
            m_linhas << p.mid(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
}

// This is the last index ExtraiLinhaMemo accepts: three lines give 2. One line gives 0, as does an
// empty text.
int MemoFixo::ContaLinhasMemo() const {
    return m_linhas.isEmpty() ? 0 : int(m_linhas.size()) - 1;
}

QString MemoFixo::ExtraiLinhaMemo(int linha) const {
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    QString l = m_linhas[linha].left(1056);
    if (l.size() >= 2 && l.at(0) == u' ' && l.at(1) != u' ')
        l.remove(0, 1);
    else if (l.startsWith(u' ')) {
        qsizetype i = 0;
        while (i < l.size() && l.at(i) == u' ')
            ++i;
        // A line of blanks only is left to the loop below, which empties it.
        if (i < l.size())
            l.remove(0, i);
    }
    while (l.endsWith(u' '))
        l.chop(1);
    return l;
}

} // namespace zov::output

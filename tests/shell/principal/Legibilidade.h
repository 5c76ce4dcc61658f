#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace zov::teste {

// Looks at a window as it stands on the screen and lists, one readable line each, what a user
// could not read: a text (label, button, group title, tab, caption, column header, box value)
// narrower than its control, a grid cell cut without a tool tip, rows too short for capital accents,
// a control outside its parent or lying on a sibling, a window past the work area, a grid that
// hides rows while room stays empty below it.
class Legibilidade {
public:
    // area: the rectangle the window must stay inside, in its parent's coordinates (the client
    // area of the main window for a window of it, the screen's work area for a top-level one).
    Legibilidade(QWidget& janela, const QRect& area) : m_janela(janela), m_area(area) {}

    QStringList Falhas() const;

private:
    void Confere(QWidget& w, QStringList& falhas) const;
    void ConfereTexto(QWidget& w, QStringList& falhas) const;
    void ConfereFilhos(QWidget& pai, QStringList& falhas) const;
    void ConfereGrade(QWidget& w, QStringList& falhas) const;
    void ConfereTitulo(QStringList& falhas) const;

    QWidget& m_janela;
    QRect m_area;
};

// The name a failure line gives a control: its object name, or its class, with its text.
QString NomeControle(const QWidget& w);

} // namespace zov::teste

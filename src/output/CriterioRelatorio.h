#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QGroupBox;
class QWidget;

namespace zov::output {

// A criterion refused: the box to focus and the message the window gives; no box when it passes.
struct RecusaCriterio {
    QWidget* campo = nullptr;
    QString mensagem;

    explicit operator bool() const { return campo != nullptr; }
    // Puts the focus on the refused box and gives the message, as a window's check returns it.
    QString Recusa() const;
};

// One criterion a report window offers (a period, a month, a vehicle, an option group...): its
// captions and boxes in the window's criteria frame, its own check, and where its value goes in
// the report's body.
class CriterioRelatorio {
public:
    virtual ~CriterioRelatorio() = default;
    // Places its captions and boxes in grade (the layout of quadro: the criteria frame, or the
    // window's panel for criteria in the filter's row) from row linha; returns the next free row.
    virtual int Monta(QWidget& quadro, QGridLayout& grade, int linha) = 0;
    // The criterion as the user left it; a criterion that takes anything refuses nothing.
    virtual RecusaCriterio Confere() const { return {}; }
    // The criterion against the unit's data (a choice the report would find nothing for), checked
    // once every other check passed, the destination's too: it reads the database, so it runs only
    // for a run that would otherwise go.
    virtual RecusaCriterio ConfereDados() const { return {}; }
    // Writes what the user chose into the body's criteria, before every run.
    virtual void Copia() const {}

    // Called when the user changed the criterion (the window follows it with its options).
    std::function<void()> mudou;
    // While it answers false the criterion is out of use (another mode of the window is chosen) and
    // refuses nothing; none: always in use.
    std::function<bool()> emUso;
    // Its captions, boxes and buttons in the frame, once the window built it: a window that shows
    // only the chosen mode's criteria shows or hides these.
    QList<QWidget*> campos;

protected:
    // The context of its connections to its fields' signals: they end with the criterion, which the
    // window destroys before the fields (a box losing the focus as the window closes still signals).
    QObject* Contexto() { return &m_contexto; }

private:
    QObject m_contexto;
};

// The frame of a report window's own criteria ("Frame(4)"), with a grid for their fields.
QGroupBox* QuadroCriterios(QWidget* pai, const QString& titulo = QStringLiteral("Informe os Dados"));

// Where a report window's criteria stand in its panel: in their frame above or below the buttons,
// or, with no frame, in the row of the box that shows the user's filter (a window with one criterion
// and no filter of the user's).
enum class PosicaoCriterios { AcimaDosBotoes, AbaixoDosBotoes, NaLinhaDoFiltro };

// A report window's own criteria, as its definition declares them: the window builds their frame
// ("Frame(4)"), checks them in this order on OK, before its destination's checks (their checks
// against the unit's data after them), and offers the filter button only when the user's filter
// chooses the report's rows.
struct DefinicaoCriterios {
    QString titulo;                // the frame's caption
    bool moldura = true;           // false: the fields in a plain box, with no frame, caption or margins
    bool filtroDoUsuario = true;   // false: no filter button and no box showing the filter
    bool logotipo = true;          // false: the criteria take the side logo's room
    PosicaoCriterios posicao = PosicaoCriterios::AcimaDosBotoes;
    std::vector<std::unique_ptr<CriterioRelatorio>> criterios;
};

} // namespace zov::output

#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zov::shell {

// What a check of a save found in the rows other stations write (a monthly limit, a contract's
// balance, a number that must be unique). Empty: the save goes on.
struct Achado {
    // Refusals, shown in this order; any of them stops the save.
    QStringList recusas;
    // A question whose Yes lets the save go on (a limit the clerk may exceed); empty: none.
    QString pergunta;
    // Shown last when the save is refused (by a refusal or by No); empty: nothing more.
    QString fecho;
    // The box the focus goes to after a refusal; none: where it stands.
    QPointer<QWidget> foco;

    bool Vazio() const { return recusas.isEmpty() && pergunta.isEmpty(); }
};

// The save frame's place for a window's checks that read rows another station may write meanwhile.
// A check made before the save's unit of work reads a state that another station can change before
// the write; the frame therefore runs every declared check again inside the unit, after the write
// lock is taken and before anything is written, so two stations can never both pass against the
// same state. A check that stops the save leaves the unit to roll back first; only then is the
// clerk told or asked, never inside an open unit. A question answered Yes runs the save again, in a
// new unit, where the check is made again with that answer carried: the answer holds for the
// question as it was put (the same figures); a state changed meanwhile puts a new question.
//
// The header's save (the window's TelaEntrada::ChecagensDoRegistro) gives a check empty rows; an
// item grid's save (GradeDetalhe::checagens) gives the pending row and the row as stored under its
// lock in the unit (empty for a new row).
class ChecagensNaUnidade {
public:
    using Checagem = std::function<Achado(const QVariantList& linha, const QVariantList& guardada)>;

    // Declares a check under a name (the tests list them). A check may throw engine::DbError: the
    // unit rolls back and the frame reports it.
    void Declara(QString nome, Checagem checagem);
    QStringList Nomes() const;
    bool Vazia() const { return m_checagens.empty(); }

    // Inside the unit: the first finding that stops the save (a refusal, or a question not answered
    // Yes as it is put now); nullopt when every check passes.
    std::optional<Achado> Confere(const QVariantList& linha, const QVariantList& guardada) const;

    // Outside any unit: tells the finding (its refusals, or its question). True when the clerk
    // answered Yes to its question: the save is to run again.
    bool Resolve(const Achado& achado);

    // A question of a check asked before the unit (the window's own checks as the row is typed):
    // asked unless it was answered Yes as worded; a Yes is carried to the checks in the unit.
    bool Pergunta(const QString& texto);
    bool Confirmada(const QString& texto) const { return m_confirmadas.contains(texto); }

    // The answers belong to one save: forgotten when it ends, stored or not.
    void Esquece() { m_confirmadas.clear(); }

private:
    std::vector<std::pair<QString, Checagem>> m_checagens;
    QStringList m_confirmadas;
};

// Called by the save frame once per save, after the checks made before the unit and before the
// unit opens: costuras::AntesDaUnidade, when a test set it.
void ChamaAntesDaUnidade();

} // namespace zov::shell

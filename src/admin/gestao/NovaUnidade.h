#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace zov::engine {
class Database;
}

namespace zov::admin {

// A refusal or failure of the creation or the change of a managing unit, with its message.
class ErroUnidade : public std::runtime_error {
public:
    explicit ErroUnidade(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A new managing unit that starts the next working year from the current unit's database.
class NovaUnidade {
public:
    // The message refusing the two fields, or the empty text.
    static QString Valida(const QString& nome, const QString& pasta);

    // Creates the unit, all or nothing: refused when the folder exists ("Já existe uma Pasta...")
    // or the name is listed ("Unidade Gestora já cadastrada!"). A consistent copy of the current
    // main database is made in a hidden folder beside the new one and rolled over to the next year
    // in one unit of work (ViraExercicio); only then is that folder renamed to the unit's folder,
    // the unit's settings file written and its Firma row added. Any failure removes what this call
    // made and leaves the current unit as it was; the program stays on the current unit with its own
    // settings. The folder keeps its owner file and a note of the settings file made until the Firma
    // row is in: a unit folder a stopped creation left so (its owner gone) is removed first, with
    // that settings file, when its row is missing, or finished when it is there. `etapa` hears each
    // step ("copiando", "virando" and ViraExercicio's, "registrando", "configurando"). Throws ErroUnidade.
    static void Cria(const QString& nome, const QString& pasta, const std::function<void(const QString&)>& etapa = {});

    // The roll-over of a copy of the main database, inside the caller's unit of work: the working
    // year plus one; each contract item's litres less the quantity its fuel and contract took this
    // year (summed in rowid order, rounded half to even to two places after each addition); every
    // vehicle's turn-over mark "NAO" and odometer the highest of its fill-ups (kept when it has
    // none); the postings, their items and the day counters emptied.
    // `etapa` hears "saldos", "odometros" and "lancamentos" as each part begins.
    static void ViraExercicio(engine::Database& db, const std::function<void(const QString&)>& etapa = {});
};

// Moves the running program to the unit `nome` of the list: its data folder becomes database 0's,
// its settings file and saved-query file become the ones in use, the databases are opened again
// and the next activation of the main window runs the first-activation work. When the new unit's
// databases cannot be opened the program goes back to the unit it was on. Throws ErroUnidade.
void MudaUnidadeGestora(const QString& nome);

} // namespace zov::admin

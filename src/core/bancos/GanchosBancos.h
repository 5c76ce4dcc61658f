#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zov::engine {
class DbError;
}

namespace zov::core {

// What the opening, the maintenance and the sequences need from the rest of the program: its
// message boxes, the error box, the end of the program, the rights rebuild, the database repair and
// the wait for a sequence row that another station holds. The program sets what it has (the shell
// installs its windows); an empty member keeps the default stated beside it, which shows no window,
// so the database code runs in tests and tools without windows.
struct GanchosBancos {
    // A warning after a beep: exclamation icon, title gTituloMsg. `recurso` is the number of the
    // resource text the message starts with (130, 120), `texto` the whole message.
    // Default: written to the log (qWarning).
    std::function<void(int recurso, const QString& texto)> Aviso;
    // A Yes/No question (question icon, title gTituloMsg); true for Yes.
    // Default: written to the log and answered No.
    std::function<bool(int recurso, const QString& texto)> Pergunta;
    // An engine error that ends an opening or a rebuild. Default: written to the log.
    std::function<void(const engine::DbError& erro)> MostraErro;
    // Ends the program at once (the databases cannot be reopened after a compaction).
    // Default: std::exit with failure.
    std::function<void()> EncerraPrograma;
    // AtualizaPermissoes(reconstroi, bd): rebuilds the groups, the first user and the rights rows.
    // Default: nothing.
    std::function<void(int reconstroi, int bd)> AtualizaPermissoes;
    // ReparaBD of the main window: compacts, reopens, rebuilds the rights and reseeds the
    // sequences. Default: nothing (the database stays unopened).
    std::function<void()> ReparaBD;
    // Called every half second while a draw waits for the sequence table (another station's turn
    // or a row that another station holds), with the number of the call (1, 2, ...); false gives
    // up. Called once more with 0 when the waiting ends (either way), so that a progress window can
    // close. Default: gives up after kTentativasSequencialPadrao calls.
    std::function<bool(int tentativa)> AguardaSequencial;
    // After the entity's row was saved and read again (AtualizaEntidade): the main window's caption
    // and status line follow it. Default: nothing.
    std::function<void()> EntidadeAlterada;
    // At a start whose fleet database is damaged or missing: why the backup archive `arquivo` cannot
    // take its place, a whole sentence; empty when it is a whole zip whose database is whole and
    // holds this unit's data (the unit's entity read from the first readable of `daUnidade`, the
    // unit's own files). The archives' checks belong to the administration's backup, which the
    // program installs (admin::LigaConferenciaDosBackups). Default: the archive is not taken, as
    // nothing checked it.
    std::function<QString(const QString& arquivo, const QStringList& daUnidade)> ConfereBackup;
};

// 60 calls, half a second apart: half a minute.
inline constexpr int kTentativasSequencialPadrao = 60;

// The program's one set of hooks.
GanchosBancos& Ganchos();

// The calls below go to the hook when it is set, else to its default.
void AvisaBancos(int recurso, const QString& texto);
bool PerguntaBancos(int recurso, const QString& texto);
void MostraErroBancos(const engine::DbError& erro);
void EncerraProgramaBancos();
void AtualizaPermissoesBancos(int reconstroi, int bd);
void ReparaBDBancos();
bool AguardaSequencialBancos(int tentativa);
QString ConfereBackupBancos(const QString& arquivo, const QStringList& daUnidade);

} // namespace zov::core

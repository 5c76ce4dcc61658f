#pragma once

#include "core/base/Relogio.h"
#include "engine/Costura.h"

#include <QDate>
#include <QString>

#include <functional>

class QDir;
class QWidget;

namespace zov::shell {

// The program's version: the application's when it sets one, else the version it was built as.
QString VersaoPrograma();

// The status line's text: unit | data folder | Usuário: user | Versão: version ("1.0.25" shows as
// "10.25").
QString TextoLinhaStatus(const QString& firma, QString pasta, const QString& usuario, const QString& versao);

// The unit and its working year as the main window's caption names them ("FROTA CENTRAL -
// Exercício 2026"): two units of one entity, a year apart, are never taken for each other. Either
// part may be missing (no entity row yet).
QString UnidadeEExercicio(const QString& unidade, const QString& exercicio);

// The main window's work on every activation: the status line and the caption; on the first
// activation of a session also the vehicles' empty Ativo fixed to "SIM", the warnings of the
// working year's contracts ending within 30 days, and once a day the daily maintenance, marked by
// a "dd_MM_yyyy.DTS" file that is written only after the maintenance succeeded (a failed one is
// tried again by the next session). The marker lies in the unit's data folder (the main
// database's), which every station of the unit writes: the databases it stands for are compacted
// once a day per unit, whichever station comes first, and a program folder the user may not write
// does not make every login compact again. A marker that cannot be written is told in a warning.
// The start-up runs the day's maintenance (ManutencaoDoDia) after the login, before the main
// window shows, so the first activation finds it done; it runs there only after a change of unit
// on a day not yet marked (a maintenance the start-up tried and could not do is not run again, nor
// its failure told twice, before the next start).
class PreparaSessao {
public:
    void operator()(QWidget* principal);
    // The status line and the caption (program, unit and working year, entity's name and CNPJ), as the
    // entity record holds them.
    void AtualizaTitulo(QWidget* principal);
    // The daily maintenance when today's marker is not in the marker's folder yet.
    void ManutencaoDoDia();

    QDate hoje = core::Hoje();
    QString pastaMarca;                                 // default gDirBancos(0), the unit's data folder
    std::function<bool()> manutencao;                   // default: ManutencaoDiaria
    // The contracts' notice: a test records it. Empty, an information box.
    Costura<void(const QString&)> informa;
    // The marker that could not be written: a test records it. Empty, a warning box.
    Costura<void(const QString&)> avisa;

private:
    QString ArquivoMarca() const; // today's marker in the marker's folder
    void CorrigeAtivos();
    void AvisaContratos();
    void GravaMarca(const QDir& pasta, const QString& marca);
};

} // namespace zov::shell

#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

namespace zov::shell {

// The program's version: the application's when it sets one, else the version it was built as.
QString VersaoPrograma();

// The status line's text: unit | data folder | Usuário: user | Versão: version ("1.0.25" shows as
// "10.25").
QString TextoLinhaStatus(const QString& firma, QString pasta, const QString& usuario, const QString& versao);

// The main window's work on every activation: the status line and the caption; on the first
// activation of a session also the vehicles' empty Ativo fixed to "SIM", the warnings of the
// working year's contracts ending within 30 days, and once a day the daily maintenance, marked by
// a "dd_MM_yyyy.DTS" file in the program folder that is written only after the maintenance
// succeeded (a failed one is tried again by the next session). The start-up runs the day's
// maintenance (ManutencaoDoDia) after the login, before the main window shows, so the first
// activation finds it done; it runs there only after a change of unit on a day not yet marked.
class PreparaSessao {
public:
    void operator()(QWidget* principal);
    // The status line and the caption (unit, entity's name and CNPJ), as the entity record holds them.
    void AtualizaTitulo(QWidget* principal);
    // The daily maintenance when today's marker is not in the program folder yet.
    void ManutencaoDoDia();

    QDate hoje = QDate::currentDate();
    QString pastaPrograma;                              // default gDirAplicacao
    std::function<void(const QString&)> informa;        // default: an information box
    std::function<bool()> manutencao;                   // default: ManutencaoDiaria

private:
    void CorrigeAtivos();
    void AvisaContratos();
};

} // namespace zov::shell

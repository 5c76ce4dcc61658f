#pragma once

#include "shell/janelas/RegistroJanelas.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace zov::shell {

// Opens a report window by class name for a window that prints through it (a posting window's
// print button), with the report's criteria set in code by a pre-fill step; the caller never
// includes the report's own header. Only reports with a built descriptor can be opened, so a
// print button asks Existe() to know whether it may be enabled.
//
// The main window installs the program's opener (DefineAtual) for as long as it lives.
class AbridorRelatorios {
public:
    // Sets the report's criteria on the window just brought forward (its criteria boxes, focus).
    using Preenche = std::function<void(QWidget& relatorio)>;
    // Makes the report's window (or finds its one instance) and brings it to the front.
    using Traz = std::function<QWidget*(const QString& classe)>;

    AbridorRelatorios(const RegistroJanelas& registro, Traz traz);

    // The class is a report whose window is built.
    bool Existe(const QString& classe) const;

    // Brings the report forward and pre-fills it; returns its window, nullptr when the class is no
    // built report or its window could not be made.
    QWidget* Abre(const QString& classe, const Preenche& preenche) const;

    // The program's opener; nullptr while there is no main window (every print button disabled).
    static AbridorRelatorios* Atual();
    static void DefineAtual(AbridorRelatorios* abridor);

private:
    const RegistroJanelas& m_registro;
    Traz m_traz;
};

// A posting's pre-fill of its report, by the report's control names: each criterion box
// ("txtCp(5)") takes its text, the report is aimed at the printer when naImpressora, and the
// control named foco gets the focus (empty: the focus is left alone). Aiming is the report
// window's own rule (its invokable MiraImpressora): "Impressora" only on a station with a printer,
// else "Vídeo" stays, so that OK shows the report instead of failing for want of a printer.
struct PreenchimentoRelatorio {
    QList<std::pair<QString, QString>> caixas;
    bool naImpressora = false;
    QString foco = QStringLiteral("botOk");
};
AbridorRelatorios::Preenche Preenchimento(const PreenchimentoRelatorio& preenchimento);

// The usual pre-fill of a posting's report: the criterion box named caixa ("txtCp(5)") takes valor
// and the report's OK button ("botOk") gets the focus, so that Enter prints it.
AbridorRelatorios::Preenche CriterioDoRelatorio(const QString& caixa, const QString& valor);

// Opens the report classe through the program's opener with that pre-fill; nullptr when there is
// no opener or the report is not built.
QWidget* AbreRelatorioPreenchido(const QString& classe, const PreenchimentoRelatorio& preenchimento);

// Opens the report classe through the program's opener with CriterioDoRelatorio(caixa, valor);
// nullptr when there is no opener or the report is not built.
QWidget* AbreRelatorioPreenchido(const QString& classe, const QString& caixa, const QString& valor);

// The report opener's answer for a print button: Existe() on the program's opener, false when
// there is none.
bool RelatorioDisponivel(const QString& classe);

} // namespace zov::shell

#pragma once

#include "shell/tela/CicloTela.h"

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace zov::shell {

class ControleBotoes;

// What the entry windows need of the main window and the session, installed where the program is
// wired together (and by tests). Every member has a default that lets a window run alone.
struct AmbienteEntrada {
    // The main window's tool-bar state machine; nullptr: the window keeps its states alone.
    std::function<ControleBotoes*()> botoes;
    // The group's right on a table: Permissao(bd, tabela, item) (default: the rights tables).
    std::function<int(int bd, const QString& tabela, int item)> permissao;
    // Why the databases cannot serve the windows now (a reopening that failed), empty while they
    // are open (default: open). An activation reads nothing meanwhile.
    std::function<QString()> semBanco;
    // The main window's record operations on the active window (default: nothing).
    std::function<void()> salvaDados;
    std::function<void()> excluiRegistro;
    std::function<void()> incluiRegistro;
    std::function<void()> cancelaAlteracoes;
    // The pending-changes question of the close (default: a Yes/No/Cancel box).
    PerguntaSaida pergunta;
    // The browse grid's pop-up menu at a screen point (default: none).
    std::function<void(QWidget* janela, const QPoint& lugar)> menuGrade;
    // Opens (or brings forward) a window by class name; nullptr when it has no factory.
    std::function<QWidget*(const QString& classe)> abreJanela;
};

AmbienteEntrada& Ambiente();

// gListaIndices: the engine names of the order selector's index items, each followed by "|".
extern QString gListaIndices;

} // namespace zov::shell

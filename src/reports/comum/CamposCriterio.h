#pragma once

#include "shell/entrada/CampoEntrada.h"

#include <QDate>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zov::shell {
class FormataCampos;
class ListaConsulta;
}

namespace zov::reports {

// The fields a report window's criteria are typed in: date, month and code boxes with their
// look-up buttons, and fields typed through a mask by the field controller.

// A date box of a criteria panel: the mask "99/99/9999" as the user types it, never narrower than
// a whole date.
QLineEdit* CampoData(QWidget* pai, const QString& nome);
// A box under a mask of two-digit parts ("99/99/9999", "99/9999"): a separator typed after one
// digit of a part writes the part's leading zero ("5/12/2026" is 05/12/2026).
void ZeroAntesDoSeparadorNaMascara(QLineEdit* caixa);
// Makes a box no narrower than the widest of valores needs, in its own font and frame: a layout
// that runs short of room squeezes something else, never a value the user must read.
void LarguraParaValores(QLineEdit* campo, const QStringList& valores);
// The calendar button of a date box (bottxtCampo<indice>): the chosen day is written into the box.
// F4 or Alt+Down in the box drops the same calendar: the button takes no Tab, so a date typed and
// Tab reach the next box.
QToolButton* BotaoCalendario(QLineEdit* campo, int indice);
// F4 or Alt+Down: the keys that drop a box's list or calendar.
bool TeclaDaLista(const QKeyEvent& tecla);
// F4 or Alt+Down in caixa run abre (the box's button takes no Tab: these keys stand for it).
void AbrePorTecla(QLineEdit* caixa, std::function<void()> abre);
// Resource text numero, or padrao when the resource file has none.
QString TextoDoRecurso(int numero, const char* padrao);
// The date typed in a box (day, month, year); invalid while the box holds no whole valid date.
QDate DataDoCampo(const QLineEdit* campo);
// True when a masked box holds no digit.
bool CampoVazio(const QLineEdit* campo);

// The name of the record a code names, beside or below its box: as much of it as its room holds,
// ending in "…" where the name is longer, the whole name in its tool tip. It asks its column for
// room for a name's first words whatever is chosen, so the boxes around it never move when a code
// is typed, and a window too narrow for the whole name still shows its start.
class NomeDoRegistro : public QLabel {
public:
    explicit NomeDoRegistro(QWidget* pai);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// A code box with its look-up list: the code is typed, or chosen from the registry's list that F4
// or Alt+Down in the box, or its button, drops under it (consulta: the code's column named, the others
// describing it, in the list's order), and the label shows the description of the record the code
// names, read for that one code.
class CampoCodigo : public QObject {
public:
    // The box txtCp(indice) of tamanho characters, its button and its label, made on pai.
    CampoCodigo(QWidget* pai, int indice, int tamanho, shell::ConsultaCampo consulta);
    // The same on a window's own box, button and label.
    CampoCodigo(QLineEdit* caixa, QToolButton* botao, QLabel* descricao, shell::ConsultaCampo consulta);
    QString Codigo() const;
    // Whether the code typed names no record of the registry, read now. Throws the engine's DbError.
    bool SemCadastro() const;
    QLineEdit* caixa = nullptr;     // txtCp(indice)
    QLabel* descricao = nullptr;    // labFdo<indice>
    QToolButton* botao = nullptr;   // bottxtCampo<indice>
    std::function<void()> mudou;    // after the code changed
    // While it answers true the list does not open (the window is loading or running).
    std::function<bool()> ocupada;
    // A failure to read the list, for the window to show; unset: the label shows it.
    std::function<void(const QString&)> erro;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MostraDescricao();
    void AbreLista();
    shell::ListaConsulta* m_lista;
};

// Calls acao whenever objeto gets the keyboard focus.
void AoReceberFoco(QObject* objeto, std::function<void()> acao);

// A criterion field of a report window: its caption, its box (named as the screens know it,
// "txtCp(5)") and the field controller that types it through its mask.
struct CampoCriterio {
    QLabel* rotulo = nullptr;
    QLineEdit* caixa = nullptr;
    shell::FormataCampos* controle = nullptr;
    QToolButton* botao = nullptr; // the calendar or list button, when the field has one
};

// Adds a field on row linha of the frame: data type tipo (shell::TipoCampo), mask mascara; nome
// is the box's object name. comBotao gives it a look-up button ("bottxtCampoN"): a date's calendar.
CampoCriterio NovoCampo(QWidget* quadro, int linha, const QString& nome, const QString& rotulo, int tipo,
                        const QString& mascara, bool comBotao = false);

// The posting number typed in the mask "99.99.999" as the criterion reads it: a month or a day
// typed without its last point counts as typed ("03." is the month 03).
QString NumeroDigitado(const QString& texto);

} // namespace zov::reports

#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace zov::shell {

// The bound control of a field as the field controller reads and writes it, whatever its kind:
// a line edit, a text edit (plain or rich), a check box, an option button, a label, or another widget
// that offers the same as Qt properties ("text", "readOnly", "maxLength"). Reading what a control
// does not have gives the stated default; writing it does nothing.
namespace controle {

QString Texto(const QWidget* ct);
void DefineTexto(QWidget* ct, const QString& texto);

// Caret or selection start (0-based) and selection length.
int InicioSelecao(const QWidget* ct);
int TamanhoSelecao(const QWidget* ct);
QString TextoSelecionado(const QWidget* ct);
void DefineSelecao(QWidget* ct, int inicio, int tamanho);
// Replaces the selection with texto and puts the caret after it.
void SubstituiSelecao(QWidget* ct, const QString& texto);

// Maximum length; 0 for none (also for controls without a limit).
int MaxLength(const QWidget* ct);
void DefineMaxLength(QWidget* ct, int tamanho);

// The control's own Locked (read-only); nullopt for controls without one.
std::optional<bool> Locked(const QWidget* ct);
void DefineLocked(QWidget* ct, bool travado);

// Value of a check box (0, 1, or 2 partly checked) or an option button (1 selected, else 0).
int ValorMarcacao(const QWidget* ct);
void DefineValorMarcacao(QWidget* ct, int valor);

} // namespace controle

// The read-only mark: the tool-bar refresh gives each text box of an entry window the help-context
// identifier -1 (the dynamic property "WhatsThisHelpID") while the record shown may not be changed,
// and 0 while it may. Filter boxes (property "Tag" "BRW") never carry it.
inline constexpr char kWhatsThisHelpID[] = "WhatsThisHelpID";
void MarcaSomenteLeitura(QWidget* ct, bool somenteLeitura);
bool TemMarcaSomenteLeitura(const QWidget* ct);

} // namespace zov::shell

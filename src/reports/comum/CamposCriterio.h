#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zov::shell {
class FormataCampos;
}

namespace zov::reports {

// The fields a report window's criteria are typed in: date, month and code boxes with their
// look-up buttons, and fields typed through a mask by the field controller.

// A date box of a criteria panel: the mask "99/99/9999" as the user types it, never narrower than
// a whole date.
QLineEdit* CampoData(QWidget* pai, const QString& nome);
// Makes a box no narrower than the widest of valores needs, in its own font and frame: a layout
// that runs short of room squeezes something else, never a value the user must read.
void LarguraParaValores(QLineEdit* campo, const QStringList& valores);
// The calendar button of a date box (bottxtCampo<indice>): the chosen day is written into the box.
QToolButton* BotaoCalendario(QLineEdit* campo, int indice);
// Resource text numero, or padrao when the resource file has none.
QString TextoDoRecurso(int numero, const char* padrao);
// The date typed in a box (day, month, year); invalid while the box holds no whole valid date.
QDate DataDoCampo(const QLineEdit* campo);
// True when a masked box holds no digit.
bool CampoVazio(const QLineEdit* campo);

// A code box with its look-up list: the code is typed (or chosen from the list the button drops
// down, in the order of the query) and the label beside it shows the description of the record it
// names. sql selects the description and then the code.
class CampoCodigo : public QObject {
public:
    CampoCodigo(QWidget* pai, int indice, int tamanho, QString sql);
    QString Codigo() const;
    // True when the list was read and the code typed names none of its records.
    bool SemCadastro() const { return m_semCadastro; }
    QLineEdit* caixa = nullptr;     // txtCp(indice)
    QLabel* descricao = nullptr;    // labFdo<indice>
    QToolButton* botao = nullptr;   // bottxtCampo<indice>
    std::function<void()> mudou;    // after the code changed

private:
    void MostraDescricao();
    void AbreLista();
    QString m_sql;
    bool m_semCadastro = false;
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

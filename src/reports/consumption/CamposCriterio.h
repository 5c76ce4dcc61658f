#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zov::reports {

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
    QLineEdit* caixa = nullptr;     // txtCp(indice)
    QLabel* descricao = nullptr;    // labFdo<indice>
    QToolButton* botao = nullptr;   // bottxtCampo<indice>
    std::function<void()> mudou;    // after the code changed

private:
    void MostraDescricao();
    void AbreLista();
    QString m_sql;
};

// Calls acao whenever objeto gets the keyboard focus.
void AoReceberFoco(QObject* objeto, std::function<void()> acao);

} // namespace zov::reports

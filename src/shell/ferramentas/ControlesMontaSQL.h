#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zov::shell {

// A resource text of the query builder, or its design text when the resource file lacks it.
QString TextoMontagem(int numero, const char* padrao);

// The controls of the query builder's window, laid out on it with their object names, captions and
// tool tips: the name box and options on top, the three tabs ("Conteúdos", "Grupos e ordenação",
// "Seleção"), the expression box and the save, clear and close buttons. The window filters the keys
// of the value box and the expression box.
struct ControlesMontaSQL {
    explicit ControlesMontaSQL(QDialog& janela);

    QComboBox* cboNomeQuery = nullptr;
    QCheckBox* chkPermitirATodos = nullptr;
    QCheckBox* chkExpSQL = nullptr;
    QLabel* labCriterio = nullptr;
    QPlainTextEdit* txtCriterio = nullptr;
    QPushButton* botGrava = nullptr;
    QPushButton* botLimpa = nullptr;
    QPushButton* botRetorna = nullptr;
    QTabWidget* tabMonta = nullptr;
    QComboBox* cboDB = nullptr;
    QListWidget* lstTabelas = nullptr;
    QListWidget* lstCamposMostrar = nullptr;
    QGroupBox* fraFunc = nullptr;
    QComboBox* cboFunc = nullptr;
    QComboBox* cboCampoFunc = nullptr;
    QLineEdit* txtTitCol = nullptr;
    QPushButton* botConcaFunc = nullptr;
    QListWidget* lstCampoOrdem = nullptr;
    QGroupBox* fraOrdenacao = nullptr;
    QRadioButton* opcOrdem[2] = {};
    QListWidget* lstCampoGrupo = nullptr;
    QGroupBox* fraTop = nullptr;
    QLineEdit* txtTop = nullptr;
    QRadioButton* OpcTop[2] = {};
    QGroupBox* fraFiltragem = nullptr;
    QRadioButton* opcFiltro[2] = {};
    QComboBox* cboCampos = nullptr;
    QComboBox* cboOperador = nullptr;
    QComboBox* cboValor = nullptr;
    QGroupBox* fraAndOr = nullptr;
    QRadioButton* opcAndOr[2] = {};
    QPushButton* botConcatena = nullptr;
    QPushButton* botTiraFiltro = nullptr;
    // The labels of the editing controls, enabled with them.
    QList<QLabel*> rotulosEdicao;
};

} // namespace zov::shell

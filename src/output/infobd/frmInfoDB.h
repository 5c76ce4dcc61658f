#pragma once

#include "output/ImprimeEstrutura.h"
#include "shell/janelas/DescritorJanela.h"
#include "shell/tela/Tela.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;

namespace zov::output {

// The window that shows the structure of the system's databases: for the chosen database every
// table (whatever the group's rights, framework tables with "~" excepted), and for the chosen
// table its record count, its fields (caption, engine type, size) and its indexes, in fixed-pitch
// lines. The main window's print command prints the whole database through it.
class frmInfoDB : public QWidget, public shell::Tela, public FonteEstrutura {
    Q_OBJECT

public:
    explicit frmInfoDB(QWidget* parent = nullptr);

    // The names of the tables in lstTabelas, in list order, joined by "|".
    QString vgNTabelas;

    void EncheListas(const QString& tabela) override;
    QString NomeBanco() const override;
    QStringList Tabelas() const override;
    QStringList Indices() const override;
    QStringList Campos() const override;
    int TabelaEscolhida() const override;

    // One line of lstCampos and of lstIndices (public for the tests of their layout).
    static QString LinhaCampo(const QString& campo, int tipo, int tamanho);
    static QString LinhaIndice(const QString& nome, const QString& camposComSinal, bool primario, bool unico,
                               const QString& arquivoBanco);

    QComboBox* cboDB() const { return m_cboDB; }
    QListWidget* lstTabelas() const { return m_lstTabelas; }
    QListWidget* lstCampos() const { return m_lstCampos; }
    QListWidget* lstIndices() const { return m_lstIndices; }
    QLabel* labNReg() const { return m_labNReg; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void ListaTabelas();

    QComboBox* m_cboDB = nullptr;
    QListWidget* m_lstTabelas = nullptr;
    QListWidget* m_lstCampos = nullptr;
    QListWidget* m_lstIndices = nullptr;
    QLabel* m_labNReg = nullptr;
    bool m_fechada = false;
    bool m_segueAtivacao = false;
};

// The database information window's descriptor for the main window's menu.
shell::ListaJanelas JanelasInformacaoBanco();

} // namespace zov::output

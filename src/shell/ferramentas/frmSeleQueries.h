#pragma once

#include "shell/ferramentas/ConsultasSalvas.h"
#include "shell/tela/Tela.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace zov::shell {

// "CONSULTAS - Apresentação e criação": the saved queries the user may see (ConsultasVisiveis: the
// owner is everyone or this user, and the group may consult every table the query reads), the most
// recent first. Run
// opens each time a new query grid and closes the list; a query refused at its run opens no grid
// and leaves the list open on the same query. Delete asks, writes the audit line, removes this
// station's settings of the query's grid from the unit's settings file and
// renumbers the later queries; build opens the query builder and chooses, when it closes, the
// query last named there.
class frmSeleQueries : public QWidget, public Tela {
    Q_OBJECT

public:
    // Opens a query grid for the query (the main window's AbreConsulta); false when the query was
    // refused (its reason already shown) and no grid opened.
    using AbreGrade = std::function<bool(const ConsultaSalva& consulta)>;
    // The group's consult right on a table of a database (non-zero: allowed).
    using Direito = std::function<int(int banco, const QString& tabela)>;

    frmSeleQueries(QString arquivo, AbreGrade abre, Direito direito, QWidget* parent = nullptr);

    // Fills the list with the queries the current user may see; the first is chosen.
    void EncheLista();

    QListWidget* lstConsultas() const { return m_lista; }
    QPushButton* botOk() const { return m_botOk; }
    QPushButton* botConstroi() const { return m_botConstroi; }
    QPushButton* botDel() const { return m_botDel; }
    QPushButton* botRetorna() const { return m_botRetorna; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Executa();
    void Apaga();
    void Constroi();
    void HabilitaBotoesLista();

    ConsultasSalvas m_consultas;
    AbreGrade m_abre;
    Direito m_direito;
    QListWidget* m_lista = nullptr;
    QPushButton* m_botOk = nullptr;
    QPushButton* m_botConstroi = nullptr;
    QPushButton* m_botDel = nullptr;
    QPushButton* m_botRetorna = nullptr;
    bool m_fechada = false;
};

} // namespace zov::shell

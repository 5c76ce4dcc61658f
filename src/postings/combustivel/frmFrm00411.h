#pragma once

#include "engine/Decimal.h"
#include "postings/combustivel/PlanoDistribuicao.h"
#include "shell/entrada/TelaEntrada.h"

class QFocusEvent;
class QPushButton;

namespace zov::lancamentos {

// The monthly fuel distribution: for a month, a secretariat and a fuel, the litres and money shared
// by its vehicles; every save rebuilds the plan of fill-ups (the detail grid), and a button turns the
// plan into fill-up postings. A distribution whose fill-ups exist is locked.
class frmFrm00411 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00411(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    void Reposition() override;
    // Buttons 0 (print) and 1 (generate the fill-ups).
    QPushButton* Botao(int i) const { return m_botoes[i]; }
    // Asks, then creates the fill-ups of the plan shown; the number created, -1 when not done.
    int GeraLancamentos();
    // The number of the secretariat's vehicles with the fuel and each one's share of the month's
    // litres and value (on leaving the monthly value); the shares alone again for a number typed.
    // The count fills the box only when it is empty or the secretariat or fuel was changed since
    // it got its number: a number the clerk typed, or the one saved, stays.
    void CalculaValoresPorCarro();
    void RecalculaPorCarro();

protected:
    QString Valida() override;
    // Before the delete, in its unit of work: a distribution another station generated since the
    // window looked is locked, and stays.
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The clerk left a box: not a message box or menu borrowing the focus, nor the no-vehicle
    // message's own move to the secretariat.
    bool CaixaDeixada(const QFocusEvent& saida) const;
    Distribuicao Atual() const;
    void ControlaTrava();
    // The saves' check, made inside their unit of work: a distribution another station generated
    // since the window looked is locked, and its record and plan rows are not written.
    shell::Achado Travada();
    // Why a distribution whose fill-ups were generated cannot be altered, and what frees it.
    static QString MotivoTravada(int gerados);
    // Why a generation created nothing: the distribution's fill-ups were generated meanwhile.
    static QString TextoJaGerada(int gerados);
    // The working year of the entity record (0 when none is open).
    static int Exercicio();

    QPushButton* m_botoes[2] = {};
    bool m_livre = true;        // no fill-up carries the distribution's key
    Decimal m_litrosAoEntrar;   // the monthly litres when their box was entered
    bool m_avisando = false;    // the no-vehicle message is being told: the focus moves are its own
    bool m_carrosDados = false; // the number of cars shown was given for the secretariat and fuel shown
};

} // namespace zov::lancamentos

#pragma once

#include <utility>

#include "shell/entrada/TelaEntrada.h"

class QLabel;
class QPushButton;

namespace zov::lancamentos {

class ImpressaoDaPostagem;

// Trip returns (screen 319, table Retorno): the return of a trip out found by its movement number,
// with the odometer at the return, which becomes the vehicle's running odometer.
class frmFrm00319 : public shell::TelaEntrada {
    Q_OBJECT

public:
    enum Caixa { kData = 0, kNumero = 1, kVeiculo = 2, kKm = 3, kObs = 4 };

    explicit frmFrm00319(QWidget* parent = nullptr);

    void Reposition() override;
    bool SincronizaTabela() override;
    // The plate and description shown beside the vehicle code.
    QLabel* Descricao() const { return m_descricao; }
    // "Imprimir Protocolo": the return protocol of the return shown.
    QPushButton* Botao(int i) const { return i == 0 ? m_imprime : nullptr; }

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    // A new return is being typed: nothing to print yet.
    void AposLimpar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool BuscaViagemSaida(bool avisa = true);
    void MostraDescricaoVeiculo();
    // The trip the return closes, as stored now: the box at fault and its message; an empty message
    // when the return may be saved. Made before the save and again inside its unit of work (another
    // station may post the trip's return, or change the trip, meanwhile).
    std::pair<int, QString> ConfereViagem();

    QLabel* m_descricao = nullptr;
    QPushButton* m_imprime = nullptr;
    ImpressaoDaPostagem* m_impressao = nullptr; // enables "Imprimir Protocolo" on a saved return only
};

} // namespace zov::lancamentos

#pragma once

#include "engine/Costura.h"
#include "engine/Decimal.h"
#include "postings/base/NumeracaoDaData.h"
#include "shell/entrada/TelaEntrada.h"

#include <functional>

class QPushButton;

namespace zov::lancamentos {

// Trips out (screen 318, table Viagem): the departure of a vehicle with its driver, trip nature,
// odometer and route, numbered MM.DD.NNN per day as its date is typed (NumeracaoDaData).
class frmFrm00318 : public shell::TelaEntrada {
    Q_OBJECT

public:
    enum Caixa { kData = 0, kNumero = 1, kVeiculo = 2, kMotorista = 3, kNatureza = 4, kKm = 5, kPercurso = 6 };

    explicit frmFrm00318(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    void Reposition() override;
    bool SincronizaTabela() override;
    // The answer to the search's prompt (empty: the user gave up): a test answers in the user's place.
    // Empty, an input box.
    Costura<QString()> perguntaNumero;
    // Searches a trip by its movement number; false (and the message) when none has it, false
    // without a message for an empty answer (the prompt given up).
    bool PesquisaNumero(const QString& resposta);
    QPushButton* Botao(int i) const { return m_botoes[i]; }

protected:
    QString Valida() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaBotoes();
    void HabilitaNumeracao();
    double KmAtualVeiculo() const;
    void AoEntrar(int campo);
    void KmSegueOVeiculo();

    QPushButton* m_botoes[2] = {nullptr, nullptr};
    NumeracaoDaData m_numeracao{*this, Contador::Saida, kData, kNumero};
    Decimal m_kmDoPrograma; // the odometer the program put there, followed by the vehicle
};

} // namespace zov::lancamentos

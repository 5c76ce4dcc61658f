#pragma once

#include "shell/entrada/TelaEntrada.h"

class QPushButton;

namespace zov::registries {

// The vehicles of the fleet, with the fuel-station contracts each may draw on in a detail grid.
// Beyond the base: the 27 required-field rules, the plate that must not repeat (warned on leaving
// the plate while inserting, refused at save), the buttons to the leased and ceded vehicles that
// follow the link type and the user's rights, the dates filled with today on entering them empty,
// and the refusal to delete a vehicle that postings name.
class frmFrm00307 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00307(QWidget* parent = nullptr);

    void Reposition() override;
    // The leased (0) and ceded (1) vehicle buttons.
    QPushButton* Botao(int i) const { return m_botoes[i]; }
    // Enables Tombo and the two buttons from the link type and the user's consult rights.
    void HabilitaPorVinculo();
    // "codigo - descrição" of another vehicle with this plate (case ignored), empty when none or
    // when the entity's municipality may repeat plates.
    QString PlacaDuplicada(const QString& placa) const;

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaBotoes();
    void AvisaPlacaDuplicada();
    void PreencheDataDeHoje(int campo);
    void AcompanhaPlacaNosLimites();

    QPushButton* m_botoes[2] = {nullptr, nullptr};
};

} // namespace zov::registries

#pragma once

#include "shell/entrada/TelaEntrada.h"

#include <QHash>

class QPushButton;

namespace zov::registries {

// The duty rosters of the ambulances: for a vehicle and a shift length in hours, the number of
// drivers in one rotation and, in the detail grid, the shifts in order (driver, start date, start
// and end hour). The user types the first rotation; one button generates further rotations from the
// latest one, another deletes what was generated, keeping the typed first rotation.
class frmFrm00427 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00427(QWidget* parent = nullptr);

    void Reposition() override;
    // 0 generate, 1 delete the generated rows, 2 no action (enabled while browsing).
    QPushButton* Botao(int i) const { return m_botoes[i]; }
    // Generate enabled with exactly one rotation of rows, delete with more, the third while browsing.
    void HabilitaBotoesEscala();
    // The buttons' work; the rows written or deleted, -1 when refused or failed.
    int GeraEscala();
    int ApagaEscalaMontada();

protected:
    QString Valida() override;
    void CarregaVariaveis(int origem) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaBotoes();
    bool PodeAlterarTurnos(int direito, const QString& falta);
    void MostraTurnos();
    void LeNomesMotoristas();

    QPushButton* m_botoes[3] = {nullptr, nullptr, nullptr};
    QString m_numero;  // shift length in hours, "06"
    QString m_veiculo; // vehicle code
    int m_motoristas = 0;
    QHash<QString, QString> m_nomes; // driver's name by code
};

} // namespace zov::registries

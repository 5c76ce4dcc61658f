#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/lists/CorpoTroca.h"

class QLabel;
class QToolButton;

namespace zov::shell {
class ListaConsulta;
}

namespace zov::reports {

// The window of the oil-change and of the tyre-change report: the report-screen base with one
// criterion, the secretariat in txtCp(4) (a code typed, or chosen from the list that F4 or the
// button bottxtCampo4 drops; empty for every secretariat), and no filter button. The destination
// starts at "Vídeo" and the print type at "Gráfico" whatever the entity's Trel.
class TelaTroca : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit TelaTroca(const DefinicaoTroca& definicao, QWidget* parent = nullptr);

    CorpoTroca& CorpoDaTroca() { return static_cast<CorpoTroca&>(Corpo()); }
    // The secretariat box and its list.
    QLineEdit* txtSecretaria() const { return txtCriterio; }
    QToolButton* bottxtCampo4 = nullptr;
    QLabel* labFdo4 = nullptr;
    shell::ListaConsulta* Lista() const { return m_lista; }
    // Drops the secretariat list under the box.
    void AbreLista();

protected:
    void CopiaCriterios() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaCriterio(int textoBase);
    void MostraDescricao();

    shell::ListaConsulta* m_lista = nullptr;
};

// "Relatório de Troca de Óleo".
class frmRel00434 : public TelaTroca {
    Q_OBJECT
public:
    explicit frmRel00434(QWidget* parent = nullptr) : TelaTroca(TrocaOleo(), parent) {}
};

// "Relatório de Troca de Pneu" (a report window, whatever its class name says).
class frmFrm437 : public TelaTroca {
    Q_OBJECT
public:
    explicit frmFrm437(QWidget* parent = nullptr) : TelaTroca(TrocaPneu(), parent) {}
};

} // namespace zov::reports

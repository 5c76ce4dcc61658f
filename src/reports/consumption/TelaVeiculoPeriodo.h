#pragma once

#include "output/TelaRelatorioBase.h"

#include <QDate>
#include <QString>

class QGroupBox;
class QLineEdit;

namespace zov::reports {

class CampoCodigo;

// A report window of one vehicle over a period: a vehicle chosen from its list and the initial and
// final dates, in the frame "Informe os Dados". The report's own fields take the places txtCp(4)
// to txtCp(6), so the base's criterion box and filter button are not shown.
class TelaVeiculoPeriodo : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    // Where the fields stand: the txtCp index of the vehicle, the initial and the final date.
    struct Indices {
        int veiculo, inicio, fim;
    };
    // mensagemVeiculo: the message when no vehicle is chosen; recursoQuadro: the resource text of the
    // frame's caption (0: none).
    TelaVeiculoPeriodo(long formId, int textoBase, const QString& titulo, std::unique_ptr<output::CorpoConsulta> corpo,
                       Indices indices, QString mensagemVeiculo, int recursoQuadro, QWidget* parent = nullptr);

    // Checks, the first failure returned with its field focused: a vehicle chosen, a whole valid
    // initial date, a whole valid final date not before the initial one; then the base's checks.
    QString Executar(int vgOq) override;

    QString Veiculo() const;
    QDate Inicio() const;
    QDate Fim() const;

    CampoCodigo* veiculo = nullptr; // txtCp(indices.veiculo)
    QLineEdit* txtInicio = nullptr;  // txtCp(indices.inicio)
    QLineEdit* txtFim = nullptr;     // txtCp(indices.fim)
    QGroupBox* quadro = nullptr;     // Frame(4)

private:
    QString m_mensagemVeiculo;
};

} // namespace zov::reports

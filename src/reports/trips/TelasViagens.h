#pragma once

#include "output/TelaRelatorioBase.h"

#include <QByteArray>
#include <QDate>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zov::reports {

// What a trip report window says of itself: screen, captions and the message of its empty
// criterion.
struct ModeloTelaViagem {
    long tela;
    int textoBase;
    QString legenda;
    QString rotulo5;       // caption of criterion box 5
    QString faltaCriterio; // box 5 empty
    QString periodoFinal;  // period windows: the final date missing or before the initial one
};

// A protocol window: one criterion, the posting number in box 5 ("99.99.999"): the month, the
// month and day, or one whole number; a number of another length is refused. A posting window
// opens it with its number in the box and the OK button ready.
class TelaNumeroViagem : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    // copia: writes the number into the window's body before each run.
    TelaNumeroViagem(const ModeloTelaViagem& modelo, std::unique_ptr<output::CorpoConsulta> corpo,
                     std::function<void(const QString&)> copia, QWidget* parent = nullptr);

    QString vgNumero;
    QLineEdit* txtNumero = nullptr; // txtCp(5)

protected:
    void CopiaCriterios() override;

private:
    QByteArray m_rotulo; // the caption's text, which the criterion's definition points to
    std::function<void(const QString&)> m_copia;
};

// A period window: the initial and final dates (boxes 5 and 6, calendar buttons) and, optionally,
// one vehicle (box 7, its code chosen from the list of plates and descriptions). Entering the
// empty initial date writes today; entering the final date writes the last day of the initial
// date's month.
class TelaPeriodoViagem : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    using Copia = std::function<void(const QDate& inicio, const QDate& fim, const QString& veiculo)>;
    TelaPeriodoViagem(const ModeloTelaViagem& modelo, std::unique_ptr<output::CorpoConsulta> corpo,
                      Copia copia, QWidget* parent = nullptr);

    QDate DataInicial; // invalid while box 5 holds no whole date
    QDate DataFinal;
    QString VeiculoEscolhido;
    QLineEdit* txtInicio = nullptr;  // txtCp(5)
    QLineEdit* txtFim = nullptr;     // txtCp(6)
    QLineEdit* txtVeiculo = nullptr; // txtCp(7)
    QToolButton* bottxtCampo7 = nullptr;
    QLabel* labVeiculo = nullptr; // the chosen vehicle's plate and description

protected:
    void CopiaCriterios() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The vehicle on the frame's rows linha (its caption) and linha + 1; it refuses nothing.
    void MontaVeiculo(QGroupBox* quadro, int linha);
    QByteArray m_rotulo; // the initial date's caption, which the criterion's definition points to
    Copia m_copia;
};

} // namespace zov::reports

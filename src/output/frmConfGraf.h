#pragma once

#include "output/DadosGrafico.h"

#include <QDialog>

class QCheckBox;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zov::output {

class frmGrafico;

// The graph settings dialog: type, style, pulled-out slices, grid lines, the three titles and the
// look (borders, pastel, coloured legend, monochrome, labels), with a live preview on sample
// values. OK applies them to the graph; Cancel and Esc leave it as it was.
class frmConfGraf : public QDialog {
    Q_OBJECT
public:
    explicit frmConfGraf(frmGrafico& grafico, QWidget* parent = nullptr);

    // Types offered: with several data sets the three first types (pies, horizontal bars) are not.
    int DeslocamentoTipo() const { return m_deslocamento; }
    ConfiguracaoGrafico Configuracao() const;
    // The slice choice of the graph's pulled-out points (per point, in order).
    static int EscolhaDestaque(const QList<bool>& destacados);

    QComboBox* cboTipoGraf = nullptr;
    QComboBox* cboEstilo = nullptr;
    QComboBox* cboDestaca = nullptr;
    QRadioButton* opcGrade[4] = {};
    QLineEdit* txtTitGraf = nullptr;
    QLineEdit* txtTitFundo = nullptr;
    QLineEdit* txtTitEsq = nullptr;
    QCheckBox* chkConfGraf[5] = {};
    QPushButton* botOk = nullptr;
    QPushButton* botCancela = nullptr;
    QPushButton* botRestaura = nullptr;

private:
    void CarregaConfiguracao();
    void MudaTipo();
    void AtualizaPrevia();
    frmGrafico& m_grafico;
    QChartView* m_previa = nullptr;
    int m_deslocamento = 0;
    bool m_carregando = false;
};

} // namespace zov::output

#pragma once

#include "shell/tela/TelaRegistros.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <vector>

class QLineEdit;
class QTimer;

namespace zov::platform {
class TarvoGrid;
}

namespace zov::shell {

class FormataCampos;
class GradeTarvoConfiguravel;
class LinhasDaConsulta;

// The result of a saved query in a grid: one column per field of the query and a filter box over
// each column; the rows narrow half a second after the typing in the boxes stops. Several may be
// open at once, one per run. The typed values reach the condition through the engine's quoting
// helper (the same condition the entry windows' filter row builds).
class frmBrowse : public QWidget, public TelaRegistros {
    Q_OBJECT

public:
    // banco: the query's database; sql: its text; titulo: its name (the caption follows it).
    frmBrowse(int banco, const QString& sql, const QString& titulo, const QString& filtroInicial = {},
              const QString& ordemInicial = {}, QWidget* parent = nullptr);
    ~frmBrowse() override;

    QString vgTitConsulta;
    QString vgGrvCol;
    bool vgGrvFiltro = false;

    void Reposition() override;
    SituacaoRegistros Registros() const override;
    bool AjustaCampos(std::optional<bool> soLargura = std::nullopt) override;

    platform::TarvoGrid* dbgBrowse() const { return m_grade; }
    QLineEdit* txtCp(int i) const { return i < m_caixas.size() ? m_caixas[i] : nullptr; }
    QTimer* timRefresh() const { return m_timRefresh; }

    // Opens the record set again with the window's filters and orders and shows its rows. When the
    // engine refuses them the user is told why and the grid shows no rows (the last statement's
    // rows would not answer the filter) until a later call opens.
    void Reabre();

    // This station's settings of the window (position, size, row height and, when vgGrvCol is
    // "1", the column widths), once it stands in the main window's area.
    void PosicionaTela();
    GradeConfiguravel* dbgBrowseConfiguravel() override;

    // The caption of the grid of the query named titulo.
    static QString Legenda(const QString& titulo);
    // The section of the unit's settings file that keeps this station's settings of that grid.
    static QString SecaoConfiguracao(const QString& titulo);

    // A window is held to no less than 4215 by 3000 twips.
    static constexpr int kLarguraMinimaTwips = 4215;
    static constexpr int kAlturaMinimaTwips = 3000;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // Saves the settings (the user's filter and order only when vgGrvFiltro) and closes the frame.
    void closeEvent(QCloseEvent* evento) override;

private:
    void MontaColunas();
    // The size that shows every column and row without scrolling.
    QSize TamanhoDoConteudo() const;
    void AplicaFiltroLinha();
    // Widens each column (never narrows it) to the widest value its rows show.
    void AlargaAosValores();

    platform::TarvoGrid* m_grade = nullptr;
    QWidget* m_picFundo = nullptr;
    QTimer* m_timRefresh = nullptr;
    std::shared_ptr<LinhasDaConsulta> m_fonte; // the rows vgTb kept, shown in place
    bool m_semLinhas = false; // the last re-query failed: vgTb holds the rows of an older statement
    QList<QLineEdit*> m_caixas;
    QList<int> m_tipos;
    QStringList m_campos;
    std::vector<std::unique_ptr<FormataCampos>> m_controles;
    std::unique_ptr<GradeTarvoConfiguravel> m_configuravel;
    bool m_fechada = false;
};

} // namespace zov::shell

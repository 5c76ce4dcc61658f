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
class FonteRegistros;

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

    // Opens the record set again with the window's filters and orders and shows its rows.
    void Reabre();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MontaColunas();
    void AplicaFiltroLinha();

    platform::TarvoGrid* m_grade = nullptr;
    QWidget* m_picFundo = nullptr;
    QTimer* m_timRefresh = nullptr;
    std::shared_ptr<FonteRegistros> m_fonte;
    QList<QLineEdit*> m_caixas;
    QList<int> m_tipos;
    QStringList m_campos;
    std::vector<std::unique_ptr<FormataCampos>> m_controles;
};

} // namespace zov::shell

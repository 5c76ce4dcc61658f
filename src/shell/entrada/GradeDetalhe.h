#pragma once

#include "platform/ui/TarvoGrid.h"

#include <QObject>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

class TelaEntrada;

// A column of a detail grid: the detail table's field it edits and how.
struct ColunaDetalhe {
    QString campo;
    QString legenda;
    int tipo = 0;        // 0 text, 1 number (zov::Decimal), 2 date, 3 time of day (kTipoHora)
    QString mascara;     // "@!" upper case; a mask of "9" with zeros pads the number
    bool zeros = false;
    int largura = 80;    // pixels
    std::function<QString(const QVariant&)> mostra = {}; // the text shown for a value; empty: the value's
};

// A time of day, stored as a date with a time on 30/12/1899 and shown "hh:mm:ss".
inline constexpr int kTipoHora = 3;

// The detail grid protocol of an entry window: the item rows of the header record shown in Grid(0),
// selected by the header's key (a bound value, whatever it holds), edited in place and written one
// at a time, each in a unit of work of its own with its audit lines, while the header rests. While a
// row is pending the window's vgSituacao holds minus the row state (-2 new, -3 changed), so that the
// main window's Save commits the row and its Cancel drops it. A row changed by another station since
// it was read is refused, never overwritten.
class GradeDetalhe : public QObject {
    Q_OBJECT

public:
    // tabela and indice: the detail table and the index that orders its rows; campoChave: the field
    // of the detail table holding the header's key; campoCabecalho: the header's key field.
    GradeDetalhe(TelaEntrada& janela, QString tabela, QString indice, QString campoChave, QString campoCabecalho,
                 QList<ColunaDetalhe> colunas, QWidget* pai);
    ~GradeDetalhe() override;

    platform::TarvoGrid* Grid() const { return m_grade; }

    // Rows tied to the header by several fields: camposItem of the detail table equal to
    // camposCabecalho of the header, in order (a posting's date, number and vehicle). Replaces the
    // single pair given to the constructor.
    void DefineChaves(QStringList camposItem, QStringList camposCabecalho);
    // The header key of the rows shown (one value per key field); empty when none.
    const QVariantList& Chave() const { return m_chave; }

    // The window's hooks (its ExecutarGrid): validation of a row (an answer refuses it), the default
    // value of a column of a new row (Null: none), the work after a row was written or deleted.
    std::function<QString(const QVariantList& linha)> valida;
    std::function<QVariant(int coluna)> padrao;
    std::function<void()> depois;
    // The ORDER BY clause of the rows; empty: the fields of the index.
    QString ordem;
    // Inside the unit of work of a row, after the row was written (lidos: the row as stored before,
    // empty for a new row) or before it is deleted (valores empty): the work that must stand or fall
    // with the row, such as a header total. A DbError thrown here undoes the row.
    std::function<void(engine::Database& banco, const QVariantList& lidos, const QVariantList& valores)> naUnidade;
    // After a cell of the pending row was typed: the window may fill the row's other cells (a total
    // from the quantity). `valores` is the pending row.
    std::function<void(int coluna, QVariantList& valores)> aoEditar;

    // Follows the header record: its rows, none while the header is being inserted.
    void Segue();
    // Clears for a new header: no pending row, no rows.
    void Limpa();
    // Commits the pending row, or drops it when the window's state is CancelaLinha.
    void LostFocus();
    // 1 no pending row, 2 a new row, 3 a changed row.
    int EstadoLinha() const { return m_estado; }
    int Linhas() const { return static_cast<int>(m_linhas.size()); }
    QVariantList Linha(int i) const { return m_linhas[i].valores; }
    // The pending row as it was stored (empty for a new row or none pending).
    QVariantList Guardada() const { return m_pendente < 0 ? QVariantList() : m_linhas[m_pendente].lidos; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Fonte;
    struct LinhaDetalhe {
        QByteArray marca;
        QVariantList valores;
        QVariantList lidos; // as read, for the concurrency check
    };

    void Rele();
    bool Edita(int linha, int coluna, const QVariant& valor);
    QVariant Normaliza(int coluna, const QVariant& valor) const;
    bool Grava();
    bool MudouNoBanco(engine::Recordset& rs, const LinhaDetalhe& linha) const;
    void Exclui();
    void Termina(bool recarrega);
    QVariantList ChaveCabecalho() const;
    engine::Recordset& Registros();

    TelaEntrada& m_janela;
    QString m_tabela;
    QString m_indice;
    QStringList m_camposChave;
    QStringList m_camposCabecalho;
    QList<ColunaDetalhe> m_colunas;
    platform::TarvoGrid* m_grade;
    std::shared_ptr<Fonte> m_fonte;
    std::unique_ptr<engine::Recordset> m_rs; // the detail table, table-type in its index
    std::vector<LinhaDetalhe> m_linhas;      // the rows, and last the pending new row
    QVariantList m_chave;                    // the header key of the rows shown; empty none
    int m_estado = 1;
    int m_pendente = -1;
};

} // namespace zov::shell

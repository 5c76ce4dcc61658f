#pragma once

#include "engine/Parametros.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/ChecagensNaUnidade.h"
#include "shell/entrada/CampoEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

struct CabecalhoMudou;
class CabecalhoDosItens;
class ListaConsulta;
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
    // A fixed list ("1 - A|2 - B"): the cell stores the whole item, typed whole or by its number.
    QString lista = {};
    // A look-up list of records: the rows of consulta.sql, the column consulta.codigo written.
    ConsultaCampo consulta = {};
    // The values of consulta.sql's `?` marks, from the pending row and the header key of the rows
    // (a list narrowed by the row's type or by the header); none when empty.
    std::function<engine::Parametros(const QVariantList& linha, const QVariantList& chave)> valoresConsulta = {};
    // Shown, never typed into (a value the program writes elsewhere).
    bool somenteLeitura = false;
};

// ColunaDetalhe::valoresConsulta of a list narrowed by cells of the pending row (the row's type)...
inline auto PelasCelulas(QList<int> colunas) {
    return [colunas](const QVariantList& linha, const QVariantList&) {
        engine::Parametros valores;
        for (int c : colunas) valores.append(linha.value(c));
        return valores;
    };
}
// ... or by fields of the header key of the rows (the header's secretariat and fuel).
inline auto PelaChave(QList<int> posicoes) {
    return [posicoes](const QVariantList&, const QVariantList& chave) {
        engine::Parametros valores;
        for (int p : posicoes) valores.append(chave.value(p));
        return valores;
    };
}

// A time of day, stored as a date with a time on 30/12/1899 and shown "hh:mm:ss".
inline constexpr int kTipoHora = 3;

// The row edit of a detail grid: none, or the kind of row that waits for its save. One row at most
// is pending; the rows the grid shows are otherwise as stored.
enum class LinhaPendente {
    Nenhuma,  // the rows as stored: the window at rest, a cell's editor may open a row edit
    Nova,     // the new row's place is being typed: its save adds a record
    Alterada, // a stored row is being typed over: its save rewrites that record
};

// The window's vgSituacao for a row edit: Navegando when none, else the pending row's own state.
inline int SituacaoDaLinha(LinhaPendente linha) {
    switch (linha) {
    case LinhaPendente::Nova:
        return SituacaoTela::LinhaNova;
    case LinhaPendente::Alterada:
        return SituacaoTela::LinhaAlterada;
    case LinhaPendente::Nenhuma:
        break;
    }
    return SituacaoTela::Navegando;
}

// The detail grid protocol of an entry window: the item rows of the header record shown in Grid(0),
// selected by the header's key (a bound value, whatever it holds), edited in place and written one
// at a time, each in a unit of work of its own with its audit lines, while the header rests. While a
// row is pending the window's vgSituacao holds its state (SituacaoDaLinha: LinhaNova, LinhaAlterada),
// so that the main window's Save commits the row and its Cancel drops it. A row changed by another
// station since it was read is refused, never overwritten.
class GradeDetalhe : public QObject {
    Q_OBJECT

public:
    // tabela and indice: the detail table and the index that orders its rows; campoChave: the field
    // of the detail table holding the header's key; campoCabecalho: the header's key field.
    GradeDetalhe(TelaEntrada& janela, QString tabela, QString indice, QString campoChave, QString campoCabecalho,
                 QList<ColunaDetalhe> colunas, QWidget* pai);
    ~GradeDetalhe() override;

    platform::TarvoGrid* Grid() const { return m_grade; }
    // The item table and the columns as the window declared them.
    const QString& Tabela() const { return m_tabela; }
    const ColunaDetalhe& Coluna(int coluna) const { return m_colunas[coluna]; }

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
    // Inside the unit of work of a row, after the row was written or deleted (valores empty): the
    // work that must stand or fall with the row, such as a header total. lidos is the row as the file
    // held it under the row's lock in this unit, never the grid's earlier read (empty for a new row).
    // A DbError thrown here undoes the row.
    std::function<void(engine::Database& banco, const QVariantList& lidos, const QVariantList& valores)> naUnidade;
    // The checks of a row's save that read rows other stations write (a contract's balance, a
    // monthly limit): made again inside the row's unit of work, under the write lock, before the
    // write (ChecagensNaUnidade.h).
    ChecagensNaUnidade checagens;
    // Before a written row's Update, the record set standing on the row: the window fills the
    // fields of the row that the grid does not show (a secretariat, a description).
    std::function<void(engine::Recordset& rs)> completaLinha;
    // Rows are added and changed only while the window's edit lock is open (in a window that keeps
    // one) and the group holds the insert or the alter right on the item table. False: the rights
    // alone, for a window whose rows are edited without the lock.
    bool exigeTrava = true;
    // Whether the rows may be changed now besides the lock and the rights (default: always).
    std::function<bool()> podeAlterar;
    // Shown when a row repeats the key of another row of the table (a fuel twice in one fill-up).
    QString mensagemRepetida = QStringLiteral("Este item já foi lançado!");
    // After a cell of the pending row was typed: the window may fill the row's other cells (a total
    // from the quantity). `valores` is the pending row.
    std::function<void(int coluna, QVariantList& valores)> aoEditar;
    // The pending row has ended, saved or given up (cancelled, reverted, the grid emptied): the
    // window forgets what it kept for that row's edit, so that no later edit inherits it.
    std::function<void()> aoTerminar;

    // Follows the header record: its rows, none while the header is being inserted.
    void Segue();
    // Clears for a new header: no pending row, no rows.
    void Limpa();
    // Commits the pending row, or drops it when the window's state is CancelaLinha.
    void LostFocus();
    // The row pending its save, if any.
    LinhaPendente EstadoLinha() const { return m_estado; }
    int Linhas() const { return static_cast<int>(m_linhas.size()); }
    QVariantList Linha(int i) const { return m_linhas[i].valores; }
    // The pending row as it was stored (empty for a new row or none pending).
    QVariantList Guardada() const { return m_pendente < 0 ? QVariantList() : m_linhas[m_pendente].lidos; }

    // Drops the look-up list of a cell (F4 or Alt+Down in the cell, a double click in its editor),
    // its rows read now, so that other stations' records are there; the choice is written into the
    // cell as a typed edit. False when the column has no list or the cell cannot be edited now.
    bool AbreLista(int linha, int coluna);
    // The look-up list of a column; null when it has none.
    ListaConsulta* Lista(int coluna) const;

signals:
    // A row edit began or ended (saved, given up, the grid cleared): EstadoLinha changed.
    void EstadoMudou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Fonte;
    struct LinhaDetalhe {
        QByteArray marca;
        QVariantList valores;
        QVariantList lidos; // as read, for the concurrency check
    };

    class Delegado;

    // seguir: the bookmark of the row the cursor is to stand on after the reading, wherever the
    // rows' order puts it; empty: the cursor keeps its place.
    void Rele(const QByteArray& seguir = {});
    void AoEntrarNoCabecalho(QWidget* agora);
    bool EhCaixaDoCabecalho(const QWidget* w) const;
    void VoltaACaixaDeixada();
    void Descreve(int linha);
    std::function<QString(const QVariant&)> FormatoDaConsulta(int coluna) const;
    void CriaListas();
    bool PodeEditar(int linha) const;
    bool ComecaLinha(int linha);
    void Recusa(int linha) const;
    QString MotivoDaRecusa(int linha) const;
    int TamanhoDoCampo(const QString& campo) const;
    bool Liberada(bool nova) const;
    QString CodigoSemCadastro(const QVariantList& valores) const;
    bool LeLista(int linha, int coluna);
    void Escolhe(int linha, int coluna, const QString& codigo);
    bool TeclaDaLista(const QEvent* evento) const;
    bool DesceDaNovaLinha(const QEvent* evento);
    bool DesceParaANovaLinha(const QEvent* evento);
    void VaiParaANovaLinha();
    bool CliqueAbaixoDasLinhas(const QEvent* evento);
    bool TextoDoMetodo(QEvent* evento);
    bool Edita(int linha, int coluna, const QVariant& valor);
    QVariant Normaliza(int coluna, const QVariant& valor) const;
    // A code typed into a look-up column whose codes may be typed without their marks, as the code
    // it names ("0012026" is "001/2026"); any other text as typed, for the row's save to tell.
    QVariant CodigoDigitado(int linha, int coluna, const QVariant& valor) const;
    bool Grava();
    QVariantList LeSobTrava(engine::Recordset& rs, const QByteArray& marca);
    bool MudouNoBanco(const QVariantList& guardada, const LinhaDetalhe& linha) const;
    void MostraGuardado();
    void Exclui();
    // The header of the rows, as the row's unit of work meets it (CabecalhoDosItens).
    std::unique_ptr<CabecalhoDosItens> Cabecalho() const;
    // A row's write or delete stopped by its header: the window shows what is stored, then tells why.
    void MostraCabecalhoGuardado(const CabecalhoMudou& mudou, const QString& acao);
    void Termina(bool recarrega, const QByteArray& seguir = {});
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
    QList<ListaConsulta*> m_listas;          // per column: its look-up list, or null
    Delegado* m_delegado = nullptr;
    QVariantList m_chave;                    // the header key of the rows shown; empty none
    QByteArray m_marcaCabecalho;             // the bookmark of the header whose rows are shown
    QHash<int, QHash<QString, QString>> m_descricoes; // by look-up column: code -> description
    LinhaPendente m_estado = LinhaPendente::Nenhuma; // the row pending, if any: m_pendente is its index
    bool m_comecadaPeloEditor = false; // the pending row was begun by opening a cell's editor, nothing written yet
    int m_pendente = -1;
    bool m_gravando = false; // the pending row is being saved because the clerk went to the header
    QPointer<QWidget> m_caixaDeixada; // the header box that last had the focus
    bool m_pressaoSobreLinhasNovas = false; // the press whose focus saved the header lands on rows read since
};

} // namespace zov::shell

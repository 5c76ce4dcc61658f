#pragma once

#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/ChecagensNaUnidade.h"
#include "shell/entrada/CampoEntrada.h"
#include "shell/tela/RespostaExecutar.h"
#include "shell/tela/TelaRegistros.h"

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QToolButton;

namespace zov::engine {
class Recordset;
}

namespace zov::core {
class LogoLateral;
}

namespace zov::platform {
class TarvoPainel;
}

namespace zov::shell {

class FormataCampos;
class ControleBotoes;
class FonteRegistros;
class GradeDetalhe;
class ListaConsulta;
struct ColunaDetalhe;

// The base of every data-entry window: a form view of bound fields (Painel(0) with txtCp(i),
// Label(i), the look-up buttons bottxtCampo<i> and labels labFdo<i>), the browse grid dbgBrowse with
// its filter row txtCpBrw(i) over the same record set, the generic operation codes (show, clear,
// give back a drawn number, copy the changed fields, concurrency check, after the save), the edit
// lock on F2, the deferred close and the quick-add hand-back. A window derives from it, calls
// Carrega with its field table and options from its constructor, and supplies its own rules
// through the virtual hooks.
class TelaEntrada : public QWidget, public TelaRegistros {
    Q_OBJECT

public:
    explicit TelaEntrada(QWidget* parent = nullptr);
    ~TelaEntrada() override;

    QString Executar(int vgOq) override;
    void Reposition() override;
    void Remonta() override;
    SituacaoRegistros Registros() const override;
    bool AjustaCampos(std::optional<bool> soLargura = std::nullopt) override;
    bool SincronizaTabela() override;
    bool Grid_LostFocus(int index) override;
    QWidget* ControleDaLinhaPendente() override;

    int Campos() const { return static_cast<int>(m_campos.size()); }
    const CampoEntrada& Definicao(int i) const { return m_campos[i]; }
    FormataCampos& Campo(int i) { return *m_controles[i]; }
    // nullptr for a box not made yet: event filters run while the form is still being built.
    // nullptr also for a multi-line memo box, which Caixa gives.
    QLineEdit* txtCp(int i) const { return qobject_cast<QLineEdit*>(Caixa(i)); }
    // The box of field i, whatever its kind (a line box, or a multi-line memo box); nullptr as txtCp.
    QWidget* Caixa(int i) const { return i >= 0 && i < m_caixas.size() ? m_caixas[i] : nullptr; }
    QLineEdit* txtCpBrw(int i) const { return i < m_filtros.size() ? m_filtros[i] : nullptr; }
    // The browse grid: its columns (caption, kind, width, visible, field) and its rows, as the print
    // of a window's grid reads them. nullptr in a window without one.
    platform::TarvoGrid* dbgBrowse() const { return m_grade; }
    QTimer* timRefresh() const { return m_timRefresh; }
    platform::TarvoPainel* Painel() const { return m_painel; }
    // The detail grid Grid(0); nullptr in a window without one.
    GradeDetalhe* Detalhe() const { return m_detalhe; }
    // Whether the window's existing records are altered only after F2 opened the edit lock.
    bool UsaTravaF2() const { return m_opcoes.travaF2; }
    bool UsaTravaEdicao() const override { return UsaTravaF2(); }
    // The side logo strip down the left edge; nullptr in a window without one.
    QLabel* picLogotipo() const { return m_picLogotipo; }

    // Shows the form or the grid view as vgEmBrowse says.
    void MostraVisao();
    // Reopens the record set in the order vgIndEmUso names and shows its first record.
    void ReabreNaOrdem();
    // The filter-row tick: builds the condition, reopens the record set and shows the first match.
    void AplicaFiltroLinha();

    // Quick-add: another window called this one to insert a record; marca goes to the marker box,
    // and when this window closes after saving a new record its key goes to retorno.
    void ChamadaRapida(const QString& marca, std::function<void(const QString& chave)> retorno);

    // Quick-add from field campo: opens the registry window of the field's table row, inserting, and
    // puts the key it hands back into the field. False when the window could not be opened.
    bool ChamaInclusaoRapida(int campo);

    // The key of the last record inserted here (empty when none).
    QString UltimaChaveIncluida() const { return m_ultimaChave; }

    // Saves the header being typed because its item rows are about to be typed (a click into the
    // detail grid): the edit lock stays open after that save, inserted or changed, so the rows typed
    // next are kept. False when the header was not saved (its refusal already told).
    bool GravaCabecalhoParaItens();
    // Whether the record shown was saved by the entry into its item grid (the status line said so):
    // what was changed in its header then is stored, and Cancelar on an item does not undo it.
    bool CabecalhoGravadoParaItens() const;

    // The checks of the record's save that read rows other stations write (a number that must be
    // unique): the save frame makes them again inside its unit of work, under the write lock, before
    // the write (ChecagensNaUnidade.h).
    ChecagensNaUnidade& ChecagensDoRegistro() { return m_checagens; }

    // The caption of field i's box (the resource text, else its default), as messages name the field.
    QString Legenda(int i) const;
    // The caption of the box bound to table field campo; the field's name when no box shows it.
    QString Legenda(const QString& campo) const;
    // The title of field i's column in the window's grid: its box's caption, a closing colon left
    // out; the dictionary's caption (the field's name) when the box has none.
    QString TituloDaColuna(int i) const;
    // The refusal of the pending record whose key a stored record holds already, naming that record
    // by its key fields' captions and values (ChaveRepetida.h); empty when none repeats it.
    QString MensagemChaveRepetida();

    // Reads the look-up list of records of box index unless it is read already; false for a box
    // without one or when it could not be read (the error is shown).
    Q_INVOKABLE bool AbreTabelaCbo(int index) override;
    // Drops the look-up list of box campo (F4 and its button do); nothing when the box is read-only.
    void AbreConsulta(int campo);
    // The look-up list of box campo; nullptr when it has none.
    ListaConsulta* Consulta(int campo) const;

protected:
    // A label whose text (a record's description) outgrew it widens, and the window with it inside
    // the work area, up to the room of a name read whole; a longer text is cut with an ellipsis
    // there, whole in the label's tool tip. The label never narrows again.
    void DaEspacoADescricao(QLabel& rotulo);
    void showEvent(QShowEvent* evento) override;
    // The load, from the heir's constructor, after vgFormID, vgIdentTab and vgIndDefault are set.
    void Carrega(int textoTitulo, const QString& tituloPadrao, QList<CampoEntrada> campos,
                 OpcoesEntrada opcoes);

    // Adds the detail grid under the fields (after Carrega): the rows of the detail table whose
    // campoChave holds the header's campoCabecalho (a compound key: GradeDetalhe::DefineChaves).
    GradeDetalhe* DefineDetalhe(const QString& tabela, const QString& indice, const QString& campoChave,
                                const QString& campoCabecalho, const QList<ColunaDetalhe>& colunas);

    // Code 0: the window's validation; a message names the field (Falha puts the focus on it).
    virtual QString Valida() { return {}; }
    // Codes 1, 2, 3 and 23: the window's extra work; an answer refuses.
    virtual QString Gancho(int /*codigo*/) { return {}; }
    // The record variables, from the controllers (origem 1) or the record set.
    virtual void CarregaVariaveis(int /*origem*/) {}
    // Hides the hidden boxes again.
    virtual void EscondeAuxiliares();
    // Code 4: true for a field that keeps its text when the fields are emptied for a new record.
    virtual bool ConservaAoLimpar(int /*campo*/) const { return false; }
    // Code 4: the window's defaults of a new record, after the fields were emptied.
    virtual void AposLimpar() {}
    // True for a date box whose refusal on leaving the window tells itself, now (a posting's date).
    virtual bool DataDitaPelaJanela(int /*campo*/) const { return false; }
    // The field's message, with the focus put on it.
    QString Falha(int campo, const QString& mensagem);
    // "<caption> não pode ser vazio!" and "<caption> inválido!": a message names the field as the
    // window labels it, never by its column; the focus put on it.
    QString FalhaVazio(int campo);
    QString FalhaInvalido(int campo);
    // A control of the window's own (not a field box) was changed by the user: the window is
    // marked as changed and the record variables are read again, as for a field.
    void MarcaAlteracaoJanela() { AoAlterarCampo(); }
    // A button of the window's own: its caption is resource text legenda (padrao when the file lacks
    // it), its tool tip dica or else the resource text before the caption.
    struct BotaoJanela {
        int legenda = 0;
        QString padrao;
        QString dica = {};
    };
    // Where a window's own buttons stand: in a row under the form's fields, or in a column right of
    // the detail grid (the room its narrow columns leave), which makes a long form no taller.
    enum class LugarBotoes { Abaixo, AoLadoDoDetalhe };
    // Puts buttons "Botao(0)", "Botao(1)"... in lugar (under the fields when the window has no detail
    // grid); the buttons in order.
    QList<QPushButton*> AcrescentaBotoes(const QList<BotaoJanela>& botoes, LugarBotoes lugar = LugarBotoes::Abaixo);
    // Puts a control of the window's own right of field campo's box (and its look-up button).
    void AcrescentaAoLado(int campo, QWidget* controle);
    // The field's text, trimmed.
    QString Texto(int campo) const;

    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    // The window sees F2 and Esc before its fields do.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QByteArray MarcadorDoRegistro() const;
    bool TeclaDaJanela(QKeyEvent* evento);
    void CriaLogo(QVBoxLayout& layout);
    void LimitaCaixasAosCampos();
    void RecebeChave();
    void MontaFormulario();
    QWidget* CriaCaixa(const CampoEntrada& campo);
    void MontaBrowse();
    void AbreRegistros();
    QString MostraRegistro();
    QString Limpa();
    QString CopiaCampos();
    QString Concorrencia();
    void VerificaAlteracao();
    void ReleGrade();
    void PassaFocoAVisao(bool grade, QWidget* foco, bool voltaAoFormulario);
    // The record shown held with the engine's record lock; on a refusal, what to tell.
    std::optional<RespostaExecutar::Erro> TravaRegistro();
    void MostraSeMudou();
    void SoltaTrava();
    bool EhJanelaDaFrente() const;
    void AtualizaTelaAtiva(bool liberada = false);
    void AoAtivar();
    void AoDesativar();
    // The databases are not open (a restore's reopening refused): the window reads nothing.
    static bool SemBanco();
    void TiraFocoDaMoldura();
    void RecarregaListas();
    void AjustaTamanhoTela();
    void AoMudarLinhaGrade(const QByteArray& anterior);
    bool GravaLinhaGrade(const QByteArray& marca, int coluna, const QString& texto);
    QString ItemDaLista(int campo, const QString& texto) const;
    void OriginaisDaGrade(const QByteArray& marca);
    void AoAlterarCampo();
    void LigaConsulta(int campo, QHBoxLayout& linha, int altura);
    void MostraDescricao(int campo);
    void RecusaDataAoSair(int campo);
    void DaEspacoAoTexto(int i);
    void EstendeNaLinha(QLineEdit& caixa);
    void DaEspacoAoValor(QLineEdit& caixa);
    void CresceMoldura();
    bool EmpilhaColunas();
    void RetornaCodigoChamador();
    ControleBotoes* Botoes() const;
    QString SqlBrowse() const;
    QString SqlConsulta() const;
    QString CodigoSemCadastro();
    QString ValorForaDoFormato();

    QList<CampoEntrada> m_campos;
    OpcoesEntrada m_opcoes;
    std::vector<std::unique_ptr<FormataCampos>> m_controles;
    std::vector<std::unique_ptr<FormataCampos>> m_controlesFiltro;
    QList<QWidget*> m_caixas;
    int m_alturaLinha = 0; // pixels of a line box, which its look-up button matches
    // Each shown field's label and its row (box, buttons, description), in the form's order.
    QList<std::pair<QLabel*, QLayout*>> m_linhasFormulario;
    int m_colunasFormulario = 1; // columns of label and box the form stands in now
    QList<QLineEdit*> m_caixasLongas; // boxes of long texts, which widen to the record's values
    QList<QLineEdit*> m_filtros;
    QList<int> m_colunaDoFiltro; // field index of each filter box
    QHash<int, ListaConsulta*> m_listas; // the look-up lists of records, by box
    platform::TarvoPainel* m_painel = nullptr;
    QSize m_molduraDoFormulario; // the frame's size in form view when the grid was last shown
    QPointer<QWidget> m_focoDoFormulario; // the form's control that had the focus when the grid was shown
    QLabel* m_picLogotipo = nullptr;
    std::unique_ptr<core::LogoLateral> m_logo;
    QWidget* m_picFundo = nullptr;
    platform::TarvoGrid* m_grade = nullptr;
    std::shared_ptr<FonteRegistros> m_fonte;
    GradeDetalhe* m_detalhe = nullptr;
    QTimer* m_timRefresh = nullptr;
    QString m_sqlBrowse;
    QString m_filtroOriginal;
    bool m_numeroSorteado = false;
    bool m_gravandoParaItens = false; // the save under way was asked by the detail grid
    QByteArray m_gravadoParaItens;    // the bookmark of the record the entry into its items saved
    bool m_fechoConfirmado = false;
    bool m_fechando = false;
    bool m_ligadaArea = false;
    QMetaObject::Connection m_ligacaoAtivacao;
    int m_ativacoes = 0;
    // Where the set stood at the last count read from the file: what the tool bar keeps while a
    // count of the window at rest is kept out by another station (Registros).
    mutable SituacaoRegistros m_situacaoLida;
    bool m_mostrada = false; // shown once: its size is set, and its record's lock is asked from then on
    QString m_marca;
    std::function<void(const QString&)> m_retorno;
    QString m_ultimaChave;
    int m_campoRetorno = -1; // field waiting for a quick-add's key
    QString m_chaveRetornada;
    ChecagensNaUnidade m_checagens;
    std::unique_ptr<engine::Recordset> m_trava; // holds the record's lock while the edit lock is open
    QByteArray m_marcaTravada;
};

} // namespace zov::shell

#pragma once

#include "output/CriterioRelatorio.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/ChecagemPeriodo.h"
#include "shell/entrada/CampoEntrada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class QWidget;

namespace zov::reports {

// The criteria a report definition declares its window's fields from. Each places its captions and
// boxes in the criteria frame and checks what the user left in them with the message the report
// gives; the window (output::TelaRelatorioBase) runs the checks in the order declared.

// A caption: the resource text recurso (0: none), or texto when the resource file has none.
struct Rotulo {
    QString nome; // the object name ("Label(5)")
    int recurso = 0;
    const char* texto = "";
};
QString TextoDoRotulo(const Rotulo& rotulo);
QLabel* FazRotulo(QWidget* pai, const Rotulo& rotulo);

// The shape every criterion of the kit shares: its definition (Def, ending in the body's members
// its values are written into), and the window's three calls, each answered by the free function
// of the criterion's kind in KitCriterios.cpp, given the criterion and its definition
// (MontaCriterio, ConfereCriterio, CopiaCriterio); a kind with no check or nothing to copy refuses
// nothing and copies nothing. Proprio is the criterion itself, DefT its definition.
template <class Proprio, class DefT>
class CriterioDe : public output::CriterioRelatorio {
public:
    using Def = DefT;
    explicit CriterioDe(Def def) : m_def(std::move(def)) {}
    int Monta(QWidget& quadro, QGridLayout& grade, int linha) override;
    output::RecusaCriterio Confere() const override;
    void Copia() const override;

    const Def& Definicao() const { return m_def; }
    // The functions that build the criterion connect its fields' signals through it.
    using output::CriterioRelatorio::Contexto;

protected:
    Def m_def;
};

// An initial and a final date, each with its calendar button: each a whole valid date, the final
// not before the initial (ChecaPeriodo). A box left empty is refused in the words for an empty
// date when the definition gives them (inicioVazio, fimVazio).
struct DefPeriodo {
    int inicio = 5, fim = 6; // txtCp indices of the boxes
    Rotulo rotuloInicio, rotuloFim;
    QString nomeInicio, nomeFim; // the boxes' names when not txtCp(inicio), txtCp(fim)
    bool calendario = true;      // each box with its calendar button
    // Each date typed through the field controller (its date type and mask), in its own
    // width on its row, with no calendar; else the date boxes of CampoData.
    bool controlador = false;
    MensagensPeriodo mensagens;
    QString inicioVazio, fimVazio; // the words for a date box left empty; empty: mensagens
    bool ofereceFimDoMes = false; // entering the final box offers the initial month's last day
    bool umaLinha = false;        // both dates on one row (six columns), else a row each
    // Both dates on one row, each caption above its box, from column coluna (four columns);
    // beside a criterion declared before with juntoAoSeguinte.
    bool rotulosAcima = false;
    int coluna = 0;
    QDate* inicioEm = nullptr;    // the body's criteria the dates are written into
    QDate* fimEm = nullptr;
};
class CriterioPeriodo : public CriterioDe<CriterioPeriodo, DefPeriodo> {
public:
    using CriterioDe::CriterioDe;
    QDate Inicio() const;
    QDate Fim() const;
    QLineEdit* txtInicio = nullptr;
    QLineEdit* txtFim = nullptr;
    QLabel* rotuloInicio = nullptr;
    QLabel* rotuloFim = nullptr;
    CampoCriterio campoInicio, campoFim; // with the field controller (controlador)
};
extern template class CriterioDe<CriterioPeriodo, DefPeriodo>;

// The registries a code criterion chooses from: what its list shows (description, then code).
enum class Cadastro {
    Veiculo,           // "placa - descrição", Codigo_v (3)
    Secretaria,        // Descricao, [Codigo secretaria] (2)
    Motorista,         // Nome, Codigo_m
    Contrato,          // Contratado, Numero_contrato (15)
    CombustivelOuFlex, // fuels and flex fuels, Codigo_c (3)
    CombustivelOuFlexPorNome, // the same in the order of their descriptions
};

// A code typed or chosen from the registry's list, its description shown beside or below the box;
// required when the definition gives the message for a box left empty. A code that names no record
// of the registry is refused ("Não existe secretaria com o código 99!"): the report would be empty.
enum class DescricaoCodigo { Abaixo, AoLado };
struct DefCodigo {
    Cadastro cadastro;
    int indice = 4; // txtCp index
    Rotulo rotulo;
    QString exigido;                      // the message when empty; empty: the criterion is optional
    std::function<bool()> dispensado;     // while it answers true an empty box passes (another field chosen)
    DescricaoCodigo descricao = DescricaoCodigo::Abaixo;
    int colunasDescricao = 1;             // beside the box: the columns the description spans
    std::optional<Rotulo> notaDescricao;  // below the box: a caption left of the description row
    QString* codigoEm = nullptr;          // the body's criteria the code is written into
    QString* descricaoEm = nullptr;       // and the description shown, when the body prints it
};
class CriterioCodigo : public CriterioDe<CriterioCodigo, DefCodigo> {
public:
    using CriterioDe::CriterioDe;
    using Descricao = DescricaoCodigo;
    QString Codigo() const;
    CampoCodigo* campo = nullptr;
};
extern template class CriterioDe<CriterioCodigo, DefCodigo>;

// A code criterion with its description beside the box (in one column): the registry, the box's
// index, its caption, the body's member, and the message when it is required.
CriterioCodigo::Def CodigoAoLado(Cadastro cadastro, int indice, Rotulo rotulo, QString* codigoEm, QString exigido = {});

// A code typed, or chosen in the drop-down list of its registry (consulta: F4 or Alt+Down in the
// box, or the arrow button beside it), the record it names described beside the button, the three
// on one row after the caption. Optional; a code that names no record passes (the report then says
// it has nothing to print).
struct DefCodigoNaLista {
    shell::ConsultaCampo consulta;
    int indice = 4; // txtCp index
    int tamanho = 2;
    Rotulo rotulo;
    std::function<bool()> ocupada;                  // while it answers true the list does not open
    std::function<void(const QString&)> erro;       // a list that could not be read
    QString* codigoEm = nullptr; // the body's criteria the code is written into
};
class CriterioCodigoNaLista : public CriterioDe<CriterioCodigoNaLista, DefCodigoNaLista> {
public:
    using CriterioDe::CriterioDe;
    QString Codigo() const;
    QLineEdit* caixa = nullptr;
};
extern template class CriterioDe<CriterioCodigoNaLista, DefCodigoNaLista>;

// A code handed over by another window into a hidden box (txtCp(indice)); the window names the
// record in a label (the code, then the fields of sqlDescricao, which reads the record of the code
// bound to its "?"), or says that none was handed over (semCodigo), which is then the refusal too.
struct DefCodigoEntregue {
    int indice = 5;
    QString nomeDescricao; // the label's object name
    QString sqlDescricao;
    QString semCodigo;
    QString* codigoEm = nullptr; // the body's criteria the code is written into
};
class CriterioCodigoEntregue : public CriterioDe<CriterioCodigoEntregue, DefCodigoEntregue> {
public:
    using CriterioDe::CriterioDe;
    QString Codigo() const;
    QLineEdit* caixa = nullptr;
    QLabel* descricao = nullptr;
};
extern template class CriterioDe<CriterioCodigoEntregue, DefCodigoEntregue>;

// One vehicle over a period: the vehicle chosen from its list, the initial and the final date,
// each on its row in the order of their box indices (the tab order follows them); the vehicle is
// checked first (required), then the period.
struct DefVeiculoPeriodo {
    int veiculo = 4, inicio = 5, fim = 6; // txtCp indices
    QString exigido;                      // the message when no vehicle is chosen
    MensagensPeriodo mensagens;
    QString* veiculoEm = nullptr; // the body's criteria the vehicle and the dates are written into
    QDate* inicioEm = nullptr;
    QDate* fimEm = nullptr;
};
class CriterioVeiculoPeriodo : public CriterioDe<CriterioVeiculoPeriodo, DefVeiculoPeriodo> {
public:
    using CriterioDe::CriterioDe;
    CampoCodigo* veiculo = nullptr;
    QLineEdit* txtInicio = nullptr;
    QLineEdit* txtFim = nullptr;
};
extern template class CriterioDe<CriterioVeiculoPeriodo, DefVeiculoPeriodo>;

// A whole number typed (digits only) from minimo to maximo; an empty box stands for vazio (the
// criterion is optional). Anything else is refused with the message: a sign, a letter, a number out
// of range (the box takes one digit more than maximo has, so a number above it is refused whole,
// never cut to its first digits).
struct DefInteiro {
    int indice = 5; // txtCp index
    Rotulo rotulo;
    int minimo = 0, maximo = 99;
    int vazio = 0;
    QString mensagem;
    int* numeroEm = nullptr; // the body's criteria the number is written into
};
class CriterioInteiro : public CriterioDe<CriterioInteiro, DefInteiro> {
public:
    using CriterioDe::CriterioDe;
    // The number typed; vazio for an empty box; none when the box holds anything else.
    std::optional<int> Numero() const;
    QLineEdit* caixa = nullptr;
};
extern template class CriterioDe<CriterioInteiro, DefInteiro>;

// A month typed in two digits; refused when the box holds no month 1 to 12.
struct DefMes {
    int indice = 4;
    Rotulo rotulo;
    QString mensagem;
    QString vazio;        // the message for a box left empty; empty: mensagem
    QString dica;         // the box's tool tip (empty: none)
    int* mesEm = nullptr; // the body's criteria the month is written into
};
class CriterioMes : public CriterioDe<CriterioMes, DefMes> {
public:
    using CriterioDe::CriterioDe;
    int Mes() const;
    QLineEdit* txtMes = nullptr;
};
extern template class CriterioDe<CriterioMes, DefMes>;

// A month of a year typed through the mask "99/9999", an example beside it: refused when empty
// (vazio) or when its month is not 1 to 12 (mensagem).
struct DefMesAno {
    int indice = 5;
    Rotulo rotulo;
    QString exemplo; // the text beside the box ("Ex: 03/2026")
    QString vazio, mensagem;
    int* mesEm = nullptr; // the body's criteria the month is written into
};
class CriterioMesAno : public CriterioDe<CriterioMesAno, DefMesAno> {
public:
    using CriterioDe::CriterioDe;
    int Mes() const;
    QLabel* rotulo = nullptr;
    QLineEdit* txtMes = nullptr;
    QLabel* exemplo = nullptr;
};
extern template class CriterioDe<CriterioMesAno, DefMesAno>;

// One of a list of texts, chosen in a list box: fixed texts, then the rows of a registry read when
// the frame is built. Its first entry is empty (nothing chosen), or the box takes a text typed as
// it stands (digitavel). Required when the definition gives the message for nothing chosen; a choice
// the unit's data cannot serve is refused by confereDados, after every other check.
struct DefEscolha {
    int indice = 4; // txtCp index
    QString nome;   // the box's name when not txtCp(indice)
    Rotulo rotulo;
    QStringList itens;
    QString sqlItens; // the registry's entries after itens: each row's first column, in its order
    // The box starts empty with no empty entry and keeps a text typed as typed (no entry added,
    // nothing completed); else its first entry is empty.
    bool digitavel = false;
    QString exigido;
    // The caption above the box, both from column coluna over colunas columns (rotuloAcima);
    // else the caption left of the box on one row. juntoAoSeguinte: the caption above too, the
    // criterion declared next on the same two rows (a period with rotulosAcima, another choice).
    bool rotuloAcima = false;
    int coluna = 0, colunas = 1;
    bool juntoAoSeguinte = false;
    QString* escolhaEm = nullptr; // the body's criteria the chosen text is written into
    // The refusal of the text chosen by the unit's data (a choice the report would find nothing
    // for); empty: it passes.
    std::function<QString(const QString& escolha)> confereDados;
    std::function<void(const QString&)> erro; // the registry could not be read; none: logged
};
class CriterioEscolha : public CriterioDe<CriterioEscolha, DefEscolha> {
public:
    using CriterioDe::CriterioDe;
    output::RecusaCriterio ConfereDados() const override;
    QComboBox* lista = nullptr;
};
extern template class CriterioDe<CriterioEscolha, DefEscolha>;

// A text typed through the field controller (shell::FormataCampos: its data type, its mask, the
// list its button drops down); required when the definition gives the message for an empty box.
struct DefTexto {
    int indice = 4; // txtCp index
    Rotulo rotulo;
    int tipo = 0;   // shell::TipoCampo
    QString mascara;
    QString lista;  // the values the button offers ("03-MARÇO|04-ABRIL"); empty: no button
    QString exigido;
    QString* textoEm = nullptr; // the body's criteria the text is written into
};
class CriterioTexto : public CriterioDe<CriterioTexto, DefTexto> {
public:
    using CriterioDe::CriterioDe;
    QString Texto() const;
    CampoCriterio campo;
};
extern template class CriterioDe<CriterioTexto, DefTexto>;

// A posting number typed through the field controller's mask ("99.99.999": the month, the month
// and day, or the whole number), or into a box with the mask alone, read as typed (NumeroDigitado):
// refused when empty (exigido) and when the report's own rule (aceito) would select nothing sound
// from it (invalido).
struct DefNumeroMovimento {
    int indice = 5; // txtCp index
    Rotulo rotulo;
    QString mascara = QStringLiteral("99.99.999");
    QString dica;     // the box's tool tip
    QString exigido;  // the message when empty
    std::function<bool(const QString& numero)> aceito;
    QString invalido; // the message when aceito refuses the number
    // The box fills its column; else it keeps its own width, a stretch beside it.
    bool ocupaColuna = false;
    // A box with the mask alone, no narrower than the mask's digits, filling its column; else
    // typed through the field controller.
    bool soMascara = false;
    QString* numeroEm = nullptr; // the criteria the number is written into
};
class CriterioNumeroMovimento : public CriterioDe<CriterioNumeroMovimento, DefNumeroMovimento> {
public:
    using CriterioDe::CriterioDe;
    QString Numero() const;
    CampoCriterio campo;
};
extern template class CriterioDe<CriterioNumeroMovimento, DefNumeroMovimento>;

// One choice among options on one row, a column each (or side by side); the first one checked
// unless told.
struct OpcaoCriterio {
    QString nome; // the object name ("Option1")
    QString texto;
};
struct DefOpcoes {
    QList<OpcaoCriterio> opcoes;
    int marcada = 0;
    bool juntas = false; // side by side over the first two columns, the rest of the row empty
};
class CriterioOpcoes : public CriterioDe<CriterioOpcoes, DefOpcoes> {
public:
    using CriterioDe::CriterioDe;
    using Opcao = OpcaoCriterio;
    // The index of the option checked.
    int Escolhida() const;
    // For another criterion's emUso: in use while the option opcao is checked.
    std::function<bool()> Quando(int opcao) const {
        return [this, opcao] { return Escolhida() == opcao; };
    }
    QList<QRadioButton*> opcoes;
};
extern template class CriterioDe<CriterioOpcoes, DefOpcoes>;

// A mode typed or chosen from a fixed list of entries, each beginning with its own character
// ("1-INDIVIDUAL", "2-PERÍODO"): the box and its button dropping the entries down; that character
// typed alone names its entry once the box is left. Refused (exigido) while the box names no entry.
struct DefModo {
    int indice = 4; // txtCp index; the button is bottxtCampo<indice>
    Rotulo rotulo;
    QStringList entradas;
    QString exigido;
};
class CriterioModo : public CriterioDe<CriterioModo, DefModo> {
public:
    using CriterioDe::CriterioDe;
    // The index of the entry the box names by its first character; -1: none.
    int Escolhida() const;
    // For another criterion's emUso: in use while the entry entrada is chosen.
    std::function<bool()> Quando(int entrada) const {
        return [this, entrada] { return Escolhida() == entrada; };
    }
    QLineEdit* caixa = nullptr;
    QToolButton* botao = nullptr;
};
extern template class CriterioDe<CriterioModo, DefModo>;

// The fuels (of kind "1 - COMBUSTÍVEL") to tick, under a caption; none ticked: every fuel.
class CriterioListaCombustiveis : public output::CriterioRelatorio {
public:
    // marcadosEm: the body's criteria the ticked codes are written into.
    CriterioListaCombustiveis(Rotulo rotulo, QStringList* marcadosEm)
        : m_rotulo(std::move(rotulo)), m_marcadosEm(marcadosEm) {}
    int Monta(QWidget& quadro, QGridLayout& grade, int linha) override;
    void Copia() const override;

    // Reads the fuels again; a read that fails is returned as its message.
    QString Carrega();
    // The ticked fuels' codes, in the list's order.
    QStringList Marcados() const;
    QListWidget* lista = nullptr; // List1

private:
    Rotulo m_rotulo;
    QStringList* m_marcadosEm;
};

// A field the kit has no kind for (a combo, a check box, a note), on a row of its own: after its
// caption in the columns 1 and 2, or with no caption from column coluna over colunas columns; with
// no caption and sobRotulos, on the boxes' row of the criteria declared before it with their captions
// above (juntoAoSeguinte). It refuses nothing.
class CriterioLivre : public output::CriterioRelatorio {
public:
    // faz makes the field on the frame when the frame is built.
    CriterioLivre(std::optional<Rotulo> rotulo, std::function<QWidget*(QWidget* quadro)> faz, int coluna = 0,
                  int colunas = 3, bool sobRotulos = false)
        : m_rotulo(std::move(rotulo)), m_faz(std::move(faz)), m_coluna(coluna), m_colunas(colunas),
          m_sobRotulos(sobRotulos) {}
    int Monta(QWidget& quadro, QGridLayout& grade, int linha) override;

    QWidget* campo = nullptr;

private:
    std::optional<Rotulo> m_rotulo;
    std::function<QWidget*(QWidget*)> m_faz;
    int m_coluna, m_colunas;
    bool m_sobRotulos;
};

// Declares criterion C (made from args) in definicao; the criterion, for the window to read. Its
// fields exist once the window's DefineCriterios built the frame.
template <class C, class... Args>
C* Acrescenta(output::DefinicaoCriterios& definicao, Args&&... args) {
    auto criterio = std::make_unique<C>(std::forward<Args>(args)...);
    C* feito = criterio.get();
    definicao.criterios.push_back(std::move(criterio));
    return feito;
}

} // namespace zov::reports

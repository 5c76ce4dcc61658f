/*
 * Runs the entry window for vehicle fines on top of TelaEntrada: a field table lays out the boxes
 * and the overrides add the rules. The paid flag steers the payment date box, whose state is set
 * again after a change, a focus move, a new record or a switch of the repeat mode. Confirming a
 * vehicle code fills in the driver and secretariat. On saving, Valida refuses incomplete fines and
 * Gancho empties the payment date of an unpaid one.
 */
#include "postings/viagens/frmFrm00423.h"

#include "shell/campos/Recusas.h"

#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/viagens/ApoioLancamentos.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;

// The row order is the Caixa numbering: the first row is kVeiculo (0), the ninth, column
// Data_cadastro, is kPagamento (8), and paga is kPaga (11). A row inserted or moved here needs the
// same change in the enum, or rules and handlers act on the wrong box.
QList<shell::CampoEntrada> CamposMulta() {
    shell::CampoEntrada paga = Lista("Multa_paga", 29527, "Pago?", kSimNao);
    paga.mascaraFiltro = 3;
    return {
        consultas::ComConsulta(Codigo("Codigo_v", 29505, "Placa / Veículo", "999"), consultas::Veiculos()),
        consultas::ComConsulta(Codigo("Codigo_m", 29507, "Motorista", "9999"), consultas::Motoristas()),
        Texto("Local_infracao", 29509, "Local da Infração", "@!", 320),
        Data("Data_infracao", 29511, "Data Infração"),
        Texto("Hora_infracao", 29513, "Hora Infração", "99:99"),
        Texto("Infracao", 29515, "Infração", "@!", 320),
        Texto("Natureza_pontos", 29517, "Natureza / Pontos", "@!", 180),
        Data("Vencimento_multa", 29519, "Vencimento"),
        Data("Data_cadastro", 29521, "Data Pagamento"),
        consultas::ComConsulta(Codigo("Codigo secretaria", 29523, "Secretaria", "99"), consultas::Secretarias()),
        Texto("Digitador", 29525, "Digitador", "@!", 320),
        paga,
        Numero("Valor_multa", 29529, "Valor da Infração", "999.999,99"),
    };
}

// A required field, in the order the rules run; its refusal names the box by its caption.
struct Regra {
    int campo;
    // True asks for a value that converts to a valid date; false asks only that the box is not
    // empty.
    bool data;
};

// Valida stops at the first rule that fails, so this order decides which box is refused first: the
// secretariat, box 9, comes before the place, box 2. The payment date is left out because it is
// required only of a paid fine.
constexpr Regra kRegras[] = {
    {frmFrm00423::kVeiculo, false},
    {frmFrm00423::kMotorista, false},
    {frmFrm00423::kSecretaria, false},
    {frmFrm00423::kLocal, false},
    {frmFrm00423::kData, true},
    {frmFrm00423::kHora, false},
    {frmFrm00423::kInfracao, false},
    {frmFrm00423::kNatureza, false},
    {frmFrm00423::kVencimento, true},
    {frmFrm00423::kPaga, false},
};

} // namespace

frmFrm00423::frmFrm00423(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00423"));
    // F2 does not open this window's edit lock (see keyPressEvent): its texts send the clerk to Alterar.
    setProperty(shell::kTravaSemF2, true);
    vgFormID = 423;
    vgIdentTab = QStringLiteral("Multas");
    vgDbAtual = 0;
    vgUltimoTabIndex = 11;
    shell::OpcoesEntrada opcoes;
    opcoes.colunasFormulario = 2;
    opcoes.figuraFundo = 29499;
    Carrega(29500, QStringLiteral("Multas do Veículo"), CamposMulta(), opcoes);
    vgTemProcura = false;
    vgTemFiltro = false;
    vgRepeticao = shell::RepeticaoTela::Desligada;
    for (int campo : {kVeiculo, kMotorista, kSecretaria, kPaga})
        connect(&Campo(campo), &shell::FormataCampos::Alterado, this, &frmFrm00423::HabilitaDataPagamento);
    // The connections catch later changes only, so the starting state is set here.
    HabilitaDataPagamento();
}

bool frmFrm00423::LigaDesligaRepeticao() {
    vgRepeticao = vgRepeticao == shell::RepeticaoTela::Desligada ? shell::RepeticaoTela::Ligada
                                                                  : shell::RepeticaoTela::Desligada;
    HabilitaDataPagamento();
    // The button service may be unset or give no tool bar; the mode has changed all the same and
    // only the refresh is skipped.
    if (shell::Ambiente().botoes) {
        if (shell::ControleBotoes* b = shell::Ambiente().botoes()) b->AtualizaBotoes(*this, vgSituacao);
    }
    return true;
}

void frmFrm00423::Reposition() {
    // The base class goes first, so that the flag is read after it has handled the move to the
    // record.
    shell::TelaEntrada::Reposition();
    HabilitaDataPagamento();
}

// The fines have no key: the record shown stays where it is.
bool frmFrm00423::SincronizaTabela() {
    Reposition();
    return true;
}

// Only the exact text "SIM" counts; an empty flag is treated as not paid.
bool frmFrm00423::Paga() const {
    return Texto(kPaga) == QStringLiteral("SIM");
}

void frmFrm00423::HabilitaDataPagamento() {
    // vgPriVez is raised just for the Enabled call and then put back to its earlier value, not to
    // false, so a caller that had already raised it finds it unchanged.
    const bool anterior = vgPriVez;
    vgPriVez = true;
    Campo(kPagamento).Enabled(Paga());
    vgPriVez = anterior;
}

// The vehicle's responsible driver and secretariat, for the code typed in the vehicle field.
void frmFrm00423::PreencheDadosVeiculo() {
    // The code as the field completes it: zero-padded to its three digits.
    const QString codigo = Texto(kVeiculo).rightJustified(3, u'0');
    try {
        const QVariant motorista = CampoDoVeiculo(codigo, QStringLiteral("Codigo_m"));
        // Without a value for the driver, both boxes stay as they are.
        if (!motorista.isValid()) return;
        Campo(kMotorista).Text(motorista.toString());
        Campo(kSecretaria).Text(CampoDoVeiculo(codigo, QStringLiteral("Codigo secretaria")).toString());
    } catch (const engine::DbError& e) {
        // A failed read is only logged, so the clerk can go on. If the second read is the one that
        // fails, the driver is already filled in and the secretariat keeps what it had.
        qWarning("Dados do veículo não lidos: %s", e.what());
    }
}

// With the mode on, a second fine keeps the vehicle, place, infraction and even the paid flag,
// while the payment date, the typist and the value start again. With it off, no box is kept.
bool frmFrm00423::ConservaAoLimpar(int campo) const {
    return vgRepeticao == shell::RepeticaoTela::Ligada && campo != kPagamento && campo != kDigitador && campo != kValor;
}

void frmFrm00423::AposLimpar() {
    // ConservaAoLimpar does not keep this box, so it is filled from the session's user after a
    // clear in either mode.
    Campo(kDigitador).Text(core::gUsuario.toUpper());
}

bool frmFrm00423::eventFilter(QObject* objeto, QEvent* evento) {
    // An object without the Index property gives 0, which is the vehicle box's number, so the
    // number counts only once the object proves to be that very box.
    const int campo = objeto->property("Index").toInt();
    const bool ehCampo = objeto == txtCp(campo);
    if (ehCampo && evento->type() == QEvent::FocusIn && Editando(*this)) {
        if (campo == kPagamento) PoeDataDeHoje(*this, kPagamento);
        if (campo == kPaga && Texto(kPaga).isEmpty()) Campo(kPaga).Text(QStringLiteral("NAO"));
        HabilitaDataPagamento();
    }
    if (ehCampo && evento->type() == QEvent::FocusOut && Editando(*this)) HabilitaDataPagamento();
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The edit lock of this window is opened from the tool bar only.
        if (tecla->key() == Qt::Key_F2) return true;
        const bool confirma = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Tab;
        // The lookup runs before the key is passed on to the base class. When it finds the
        // vehicle's data, it replaces a driver and secretariat already typed.
        if (ehCampo && campo == kVeiculo && confirma && Editando(*this)) PreencheDadosVeiculo();
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

void frmFrm00423::keyPressEvent(QKeyEvent* evento) {
    // The event filter stops F2 on the objects it watches; this stops it when the key reaches the
    // window itself.
    if (evento->key() == Qt::Key_F2) return evento->accept();
    shell::TelaEntrada::keyPressEvent(evento);
}

// An empty result lets the save go on; otherwise the text is the refusal for the first box at
// fault.
QString frmFrm00423::Valida() {
    // The paid flag's default, which entering the box gives, comes before the rules too.
    if (Texto(kPaga).isEmpty()) Campo(kPaga).Text(QStringLiteral("NAO"));
    for (const Regra& r : kRegras) {
        const QVariant valor = Campo(r.campo).Value();
        if (r.data ? !valor.toDate().isValid() : shell::Vazio(valor)) return FalhaVazio(r.campo);
    }
    // A flag of "SIM" with no valid date is refused here, while "NAO" passes whatever the date box
    // holds.
    if (Paga() && !Campo(kPagamento).Value().toDate().isValid())
        return FalhaVazio(kPagamento);
    return {};
}

// Right before the write: a fine not paid has no payment date, even one typed before the flag
// went back to "NAO".
QString frmFrm00423::Gancho(int codigo) {
    // The null goes into the record's field, not into the box, and only at this one step; other
    // codes pass with nothing done.
    if (codigo == shell::OperacaoTela::AntesDeGravar && !Paga())
        vgTb->Fields(QStringLiteral("Data_cadastro")).setValue(QVariant());
    return {};
}

} // namespace zov::lancamentos

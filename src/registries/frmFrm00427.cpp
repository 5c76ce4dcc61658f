/*
 * Edits an ambulance roster with its shifts in a detail grid, and generates or deletes shifts
 * through EscalaAmbulancia. The header's shift length, vehicle and driver count are mirrored in
 * m_numero, m_veiculo and m_motoristas, which CarregaVariaveis fills from the record or from the
 * typed fields; the buttons, Valida and both shift operations work from that copy.
 * HabilitaBotoesEscala must run again after the copy, the shifts or the form's situation change.
 * Generating and deleting follow one path: reload the copy from the record, check situation and
 * right, act, then refresh grid and buttons.
 */
#include "registries/frmFrm00427.h"

#include "core/dialogos/LeitorTextos.h"
#include "core/base/Datas.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoPainel.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "registries/EscalaAmbulancia.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/tela/CodigosTela.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace zov::registries {

namespace {

using namespace campos;

// Positions in the list CamposEscala returns, also used as indexes for txtCp, Campo and Texto;
// reordering that list means changing these values too.
enum Caixa { kNumero = 0, kVeiculo = 1, kMotoristas = 2 };

constexpr int kDireitoInclusao = 2;
constexpr int kDireitoExclusao = 4;

QList<shell::CampoEntrada> CamposEscala() {
    shell::CampoEntrada motoristas = Numero("Qtd_motorista", 30492, "Qtd. Motorista", "9");
    motoristas.mascaraFiltro = 1;
    return {Codigo("Numero_escala", 30485, "Escala de", "99"), consultas::ComConsulta(Codigo("Codigo_v", 30487, "Veículo", "999"), consultas::Veiculos()), motoristas};
}

// Twips of the layout over 15 give pixels.
const QList<shell::ColunaDetalhe> kTurnos = {
    {QStringLiteral("Codigo_m"), QStringLiteral("Nome do Motorista"), 0, QStringLiteral("9999"), true, 348},
    {QStringLiteral("Escala_ordem"), QStringLiteral("Ordem"), 1, QStringLiteral("9999999999"), false, 87},
    {QStringLiteral("Data_inicio"), QStringLiteral("Data Inicio"), 2, QStringLiteral("99/99/9999"), false, 87},
    {QStringLiteral("Hora"), QStringLiteral("Hora Inicio"), shell::kTipoHora, QStringLiteral("99:99:99"), false, 73},
    {QStringLiteral("Hora1"), QStringLiteral("Hora Final"), shell::kTipoHora, QStringLiteral("99:99:99"), false, 74},
};

// Takes the row's values in the column order of kTurnos and returns the message of the first
// failing check, or an empty text to accept the row.
QString ValidaTurno(const QVariantList& linha) {
    if (shell::Vazio(linha.value(0))) return shell::MensagemVazio(kTurnos[0].legenda);
    const QVariant ordem = linha.value(1);
    // An order of zero or below gets the same message as a blank one, so the lowest whole order
    // accepted is 1.
    if (!ordem.isValid() || ordem.value<Decimal>().raw() <= 0) return shell::MensagemVazio(kTurnos[1].legenda);
    // Only a real QDate passes; a date still held as text counts as missing.
    if (linha.value(2).typeId() != QMetaType::QDate) return shell::MensagemVazio(kTurnos[2].legenda);
    // The two hours are checked separately and never compared, so a shift from 18:00:00 to
    // 06:00:00 is not refused for ending at an earlier hour than it starts.
    if (!core::ValidaHora(linha.value(3))) return QStringLiteral("Hora inválida!");
    if (!core::ValidaHora(linha.value(4))) return QStringLiteral("Hora1 inválida!");
    return {};
}

} // namespace

frmFrm00427::frmFrm00427(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00427"));
    vgFormID = 427;
    vgIdentTab = QStringLiteral("Escala");
    vgIndDefault = QStringLiteral("Escalas");
    vgDbAtual = 0;
    vgUltimoTabIndex = 3;
    shell::OpcoesEntrada opcoes;
    opcoes.recarregaNaSaida = true;
    opcoes.figuraFundo = 30479;
    opcoes.travaAbertaAposInclusao = true; // the new roster's rows are typed at once
    Carrega(30480, QStringLiteral("Escala de Ambulâncias"), CamposEscala(), opcoes);
    // "Escala de [06] Horas": the unit after the shift length.
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    // The label goes in at index 1 of the row layout that holds the shift length, right after its
    // first item. If that cell has no nested layout, the form simply has no unit label.
    if (QLayoutItem* item = grade->itemAtPosition(kNumero, 1); item && item->layout()) {
        auto* horas = new QLabel(core::TextoRecursoOu(30489, "Horas"), Painel());
        horas->setObjectName(QStringLiteral("labHoras"));
        static_cast<QHBoxLayout*>(item->layout())->insertWidget(1, horas);
    }
    // A copy, because the display function set below captures this form, while kTurnos is shared
    // by every instance.
    QList<shell::ColunaDetalhe> colunas = kTurnos;
    // The name is looked up at the moment of display, so a later reading of m_nomes takes effect
    // without defining the column again. A code without a name is shown alone.
    colunas[0].mostra = [this](const QVariant& codigo) {
        const QString texto = codigo.toString();
        const QString nome = m_nomes.value(texto);
        return nome.isEmpty() ? texto : texto + QStringLiteral(" - ") + nome;
    };
    shell::GradeDetalhe* turnos = DefineDetalhe(QStringLiteral("Escala_item"), QStringLiteral("ESCALA1"),
                                                QStringLiteral("Numero_escala"), QStringLiteral("Numero_escala"), colunas);
    // Rows are tied to the header by both fields; by shift length alone, two vehicles with the
    // same length would share their shifts.
    turnos->DefineChaves({QStringLiteral("Numero_escala"), QStringLiteral("Codigo_v")},
                         {QStringLiteral("Numero_escala"), QStringLiteral("Codigo_v")});
    turnos->ordem = QStringLiteral("Escala_ordem, Data_inicio, Hora, Hora1");
    turnos->valida = ValidaTurno;
    // A new row proposes the order after the rows shown (the last row is the new one itself).
    turnos->padrao = [turnos](int coluna) {
        // With three shifts in the grid the new row is the fourth, so Linhas() gives 4 and that is
        // the order proposed. Other columns get no default.
        return coluna == 1 ? QVariant::fromValue(Decimal(turnos->Linhas())) : QVariant();
    };
    turnos->depois = [this] { HabilitaBotoesEscala(); };
    turnos->Segue();
    CriaBotoes();
    for (int caixa : {kNumero, kVeiculo, kMotoristas}) txtCp(caixa)->installEventFilter(this);
    connect(&Campo(kVeiculo), &shell::FormataCampos::Alterado, this, [this] {
        CarregaVariaveis(1);
        HabilitaBotoesEscala();
    });
    // Done last, when the buttons exist and the copy can decide their first state.
    CarregaVariaveis(0);
    HabilitaBotoesEscala();
}

void frmFrm00427::CriaBotoes() {
    const QList<QPushButton*> botoes = AcrescentaBotoes({{30491, QStringLiteral("Gerar Escala")},
                                                         {30495, QStringLiteral("Apagar Escala Montada")},
                                                         {30497, QStringLiteral("Escala")}});
    // Writes one pointer per definition into m_botoes, which has room for exactly three; a fourth
    // definition would run past the array. The order of the definitions fixes the indexes used by
    // HabilitaBotoesEscala.
    std::copy(botoes.begin(), botoes.end(), m_botoes);
    connect(m_botoes[0], &QPushButton::clicked, this, [this] {
        if (!vgPriVez) GeraEscala();
    });
    connect(m_botoes[1], &QPushButton::clicked, this, [this] {
        if (!vgPriVez) ApagaEscalaMontada();
    });
}

void frmFrm00427::CarregaVariaveis(int origem) {
    // Origin 1 reads what is typed in the boxes; any other value reads the record.
    if (origem == 1) {
        m_numero = Texto(kNumero);
        m_veiculo = Texto(kVeiculo);
        m_motoristas = static_cast<int>(Campo(kMotoristas).Value().value<Decimal>().toInteger());
        return;
    }
    // Without a current row the previous copy stays in place.
    if (!vgTb || vgTb->Eof() || vgTb->Bof()) return;
    m_numero = vgTb->Fields(QStringLiteral("Numero_escala")).Value().toString();
    m_veiculo = vgTb->Fields(QStringLiteral("Codigo_v")).Value().toString();
    m_motoristas = vgTb->Fields(QStringLiteral("Qtd_motorista")).Value().toInt();
}

void frmFrm00427::Reposition() {
    // Read before the base displays the record, so that the grid already finds the names when it
    // draws its rows.
    LeNomesMotoristas();
    shell::TelaEntrada::Reposition();
    // Outside Navegando the boxes may hold values not yet saved, and reading the record would
    // replace them in the copy.
    if (vgSituacao == shell::SituacaoTela::Navegando) CarregaVariaveis(0);
    HabilitaBotoesEscala();
}

// The drivers' names the grid shows beside their codes, read again at each display of a roster.
void frmFrm00427::LeNomesMotoristas() {
    engine::Database* bd = core::gBD[0].get();
    if (!bd) return;
    try {
        // Filled apart and moved into m_nomes only when the reading is complete, so an error
        // halfway keeps the earlier names.
        QHash<QString, QString> nomes;
        for (auto rs = bd->OpenRecordset(QStringLiteral("SELECT Codigo_m, Nome FROM Motorista")); !rs->Eof(); rs->MoveNext())
            nomes.insert(rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString());
        m_nomes = std::move(nomes);
    } catch (const engine::DbError& e) {
        qWarning("Nomes dos motoristas não lidos: %s", e.what());
    }
}

void frmFrm00427::HabilitaBotoesEscala() {
    // Calls that come during construction, before CriaBotoes, find no buttons and end here.
    if (!m_botoes[0]) return;
    // Stays 0 when a key is empty or the count fails, which leaves both shift buttons disabled.
    int turnos = 0;
    if (engine::Database* bd = core::gBD[0].get(); bd && !m_numero.isEmpty() && !m_veiculo.isEmpty()) {
        try {
            turnos = EscalaAmbulancia(*bd, m_numero, m_veiculo, m_motoristas).Turnos();
        } catch (const engine::DbError& e) {
            qWarning("Turnos da escala não contados: %s", e.what());
        }
    }
    const bool navegando = vgSituacao == shell::SituacaoTela::Navegando;
    // With 3 drivers, 2 shifts enable neither button, 3 enable generating and 4 or more enable
    // deleting. A driver count of 0 disables both, even though 0 shifts would match it.
    m_botoes[0]->setEnabled(m_motoristas > 0 && turnos == m_motoristas);
    m_botoes[1]->setEnabled(m_motoristas > 0 && turnos > m_motoristas);
    m_botoes[2]->setEnabled(navegando);
}

// The shifts change only on a saved roster shown at rest, and with the group's right on them.
bool frmFrm00427::PodeAlterarTurnos(int direito, const QString& falta) {
    const auto avisos = shell::Avisos();
    if (vgSituacao != shell::SituacaoTela::Navegando || m_numero.isEmpty() || m_veiculo.isEmpty()) {
        if (avisos.aviso) avisos.aviso(QStringLiteral("Grave a escala antes de alterar os seus turnos."));
        return false;
    }
    // The right is asked only where a permission function is installed, and an answer of 0 refuses
    // the operation.
    if (shell::Ambiente().permissao && shell::Ambiente().permissao(0, QStringLiteral("Escala_item"), direito) == 0) {
        if (avisos.aviso) avisos.aviso(falta);
        return false;
    }
    return true;
}

void frmFrm00427::MostraTurnos() {
    // EscalaAmbulancia changes the shifts without going through the grid, so the grid must follow
    // the record again before the buttons are reconsidered.
    if (Detalhe()) Detalhe()->Segue();
    HabilitaBotoesEscala();
}

int frmFrm00427::GeraEscala() {
    // Taken from the record, not the boxes, so the shifts are generated for the saved roster.
    CarregaVariaveis(0);
    if (!PodeAlterarTurnos(kDireitoInclusao, QStringLiteral("Usuário sem permissão para gerar a escala.")))
        return -1;
    const auto avisos = shell::Avisos();
    int escritos = 0;
    try {
        // One further rotation per driver of a rotation.
        escritos = EscalaAmbulancia(*core::gBD[0], m_numero, m_veiculo, m_motoristas).Gera(m_motoristas);
    } catch (const engine::DbError& e) {
        if (avisos.erro) avisos.erro({objectName(), e.numero(), e.descricao()});
        // The grid is refreshed after a failure too, to show what is actually stored.
        MostraTurnos();
        return -1;
    }
    // Zero rows written is not a failure: no message appears and 0 is returned, distinct from the
    // -1 of a refusal or an error.
    if (escritos > 0 && avisos.informa) avisos.informa(QStringLiteral("Escala gerada com sucesso!"));
    MostraTurnos();
    return escritos;
}

int frmFrm00427::ApagaEscalaMontada() {
    CarregaVariaveis(0);
    if (!PodeAlterarTurnos(kDireitoExclusao, QStringLiteral("Usuário sem permissão para apagar a escala.")))
        return -1;
    const auto avisos = shell::Avisos();
    // Asked after the right is checked, so a user without it never sees the question. With no
    // confirmation function installed nothing is deleted.
    if (!avisos.confirma || !avisos.confirma(QStringLiteral("Deseja apagar a Escala montada?"))) return -1;
    int apagados = 0;
    try {
        apagados = EscalaAmbulancia(*core::gBD[0], m_numero, m_veiculo, m_motoristas).ApagaGeradas();
    } catch (const engine::DbError& e) {
        if (avisos.erro) avisos.erro({objectName(), e.numero(), e.descricao()});
        apagados = -1;
    }
    MostraTurnos();
    return apagados;
}

bool frmFrm00427::eventFilter(QObject* objeto, QEvent* evento) {
    // Leaving one of the three header boxes during an edit or inclusion updates the copy and the
    // buttons at once. The event is not consumed; the base filter still receives it.
    if (evento->type() == QEvent::FocusOut && vgSituacao != shell::SituacaoTela::Navegando &&
        (objeto == txtCp(kNumero) || objeto == txtCp(kVeiculo) || objeto == txtCp(kMotoristas))) {
        CarregaVariaveis(1);
        HabilitaBotoesEscala();
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

QString frmFrm00427::Valida() {
    // The checks must see what is about to be saved, so the copy is first taken from the boxes.
    // The first failure is returned, and an empty text lets the save go on.
    CarregaVariaveis(1);
    if (m_numero.isEmpty()) return FalhaVazio(kNumero);
    if (m_veiculo.isEmpty()) return FalhaVazio(kVeiculo);
    if (m_motoristas < 1) return FalhaInvalido(kMotoristas);
    return {};
}

} // namespace zov::registries

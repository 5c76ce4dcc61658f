#include "postings/viagens/frmFrm00319.h"
#include "shell/campos/RazaoDoFoco.h"

#include "postings/base/ImpressaoDaPostagem.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/TarvoPainel.h"
#include "postings/viagens/ApoioLancamentos.h"
#include "registries/CamposRegistro.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/tela/CodigosTela.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;

QList<shell::CampoEntrada> CamposRetorno() {
    return {
        Data("Dt_retorno", 14695, "Data Retorno"),
        Texto("Numero retorno", 14697, "Nº Movimento", "99.99.999"),
        Codigo("Veiculo", 14699, "Veículo", "999"),
        Numero("Kmretorno", 14701, "Km de Retorno", "999.999.999.999"),
        Memo("Obs", 14703, "Observação", 400, "@!"),
    };
}

const QString kSemViagem = QStringLiteral("Não foi encontrado movimento de saída com este número!");

// The return protocol report, which takes the return's number in its criterion box 5.
const QString kProtocolo = QStringLiteral("frmRel00340");

} // namespace

frmFrm00319::frmFrm00319(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00319"));
    vgFormID = 319;
    vgIdentTab = QStringLiteral("Retorno");
    vgIndDefault = QStringLiteral("Data retorno");
    vgDbAtual = 0;
    vgUltimoTabIndex = 4;
    Carrega(14690, QStringLiteral("Retorno da Viagem"), CamposRetorno(), shell::OpcoesEntrada{.figuraFundo = 14689});
    m_descricao = new QLabel(Painel());
    m_descricao->setObjectName(QStringLiteral("txtCp(descricao)"));
    AcrescentaAoLado(kVeiculo, m_descricao); // beside the box, as the look-up boxes show their names
    MostraDescricaoVeiculo();
    m_imprime = AcrescentaBotoes({{14705, QStringLiteral("Imprimir Protocolo")}}).value(0);
    // The return protocol of the return shown, its OK button ready.
    connect(m_imprime, &QPushButton::clicked, this, [this] {
        if (!vgPriVez) shell::AbreRelatorioPreenchido(kProtocolo, QStringLiteral("txtCp(5)"), Texto(kNumero));
    });
    m_impressao = new ImpressaoDaPostagem(*this);
    m_impressao->Acrescenta(m_imprime, kProtocolo);
    ChecagensDoRegistro().Declara(QStringLiteral("viagem com um só retorno"), [this](const QVariantList&, const QVariantList&) {
        const auto [campo, mensagem] = ConfereViagem();
        shell::Achado achado;
        if (!mensagem.isEmpty()) {
            achado.recusas << mensagem;
            achado.foco = shell::TelaEntrada::Caixa(campo);
        }
        return achado;
    });
}

void frmFrm00319::Reposition() {
    shell::TelaEntrada::Reposition();
    MostraDescricaoVeiculo();
    if (m_impressao) m_impressao->Atualiza();
}

void frmFrm00319::AposLimpar() {
    if (m_impressao) m_impressao->Desabilita();
}

void frmFrm00319::MostraDescricaoVeiculo() {
    if (!m_descricao) return;
    try {
        const QString codigo = Texto(kVeiculo);
        const QVariant placa = CampoDoVeiculo(codigo, QStringLiteral("Placa"));
        m_descricao->setText(placa.isValid() ? placa.toString() + QStringLiteral(" - ") +
                                                   CampoDoVeiculo(codigo, QStringLiteral("Descricao_v")).toString()
                                             : QString());
        DaEspacoADescricao(*m_descricao);
    } catch (const engine::DbError& e) {
        m_descricao->clear();
        qWarning("Descrição do veículo não lida: %s", e.what());
    }
}

// Enter on the movement number brings the trip's vehicle; false when no trip has the number (the
// focus went to the date). Leaving the number box otherwise (`avisa` false) brings it as well, and
// leaves a number of no trip to the save to tell.
bool frmFrm00319::BuscaViagemSaida(bool avisa) {
    engine::Database* bd = core::gBD[0].get();
    if (!bd) return true;
    try {
        auto viagem = bd->OpenRecordset(QStringLiteral("SELECT Veiculo FROM Viagem WHERE [Numero saida] = ?"),
                                        {Texto(kNumero)});
        if (viagem->Eof()) {
            if (!avisa) return true;
            if (shell::Avisos().mensagem) shell::Avisos().mensagem(kSemViagem);
            txtCp(kData)->setFocus();
            return false;
        }
        Campo(kVeiculo).Text(viagem->Fields(0).Value().toString());
        MostraDescricaoVeiculo();
    } catch (const engine::DbError& e) {
        shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    return true;
}

bool frmFrm00319::eventFilter(QObject* objeto, QEvent* evento) {
    const int campo = objeto->property("Index").toInt();
    const bool ehCampo = objeto == txtCp(campo);
    if (ehCampo && evento->type() == QEvent::FocusIn && campo == kData) PoeDataDeHoje(*this, kData);
    if (ehCampo && evento->type() == QEvent::FocusOut && Editando(*this)) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // The number left by the user (Tab, a click) brings its trip's vehicle as Enter does.
        if (campo == kNumero && shell::SaidaDoUsuario(razao))
            BuscaViagemSaida(false);
        MostraDescricaoVeiculo();
    }
    if (ehCampo && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && campo == kNumero && Editando(*this) && !BuscaViagemSaida()) return true;
        if (enter && campo == kObs && Editando(*this)) {
            ConfirmaMemo(*this, kObs);
            return true;
        }
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

bool frmFrm00319::SincronizaTabela() {
    return SincronizaPorChave(*this, {Campo(kData).Value(), Texto(kNumero)});
}

QString frmFrm00319::Valida() {
    if (!Campo(kData).Value().toDate().isValid()) return FalhaVazio(kData);
    if (Texto(kNumero).remove(u'.').trimmed().isEmpty())
        return FalhaVazio(kNumero);
    if (Campo(kKm).Value().value<Decimal>() <= Decimal(0)) return FalhaInvalido(kKm);
    const auto [campo, mensagem] = ConfereViagem();
    return mensagem.isEmpty() ? QString() : Falha(campo, mensagem);
}

// A return closes one trip out: the trip must exist, be the same vehicle's, have left no later
// than the return and below the return's odometer, and have no other return.
std::pair<int, QString> frmFrm00319::ConfereViagem() {
    engine::Database& bd = *core::gBD[0]; // the engine's error when it is not open
    auto viagem = bd.OpenRecordset(
        QStringLiteral("SELECT Veiculo, Dt_saida, Kmsaida FROM Viagem WHERE [Numero saida] = ?"), {Texto(kNumero)});
    if (viagem->Eof()) return {kNumero, kSemViagem};
    if (viagem->Fields(0).Value().toString().trimmed() != Texto(kVeiculo))
        return {kVeiculo, QStringLiteral("O veículo não é o do movimento de saída (") +
                              viagem->Fields(0).Value().toString().trimmed() + QStringLiteral(")!")};
    const QDate saida = viagem->Fields(1).Value().toDate();
    if (Campo(kData).Value().toDate() < saida)
        return {kData, Legenda(kData) + QStringLiteral(" anterior à data de saída (") +
                           saida.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")!")};
    const double kmSaida = viagem->Fields(2).Value().toDouble();
    if (Campo(kKm).Value().value<Decimal>() < Decimal::fromDouble(kmSaida))
        return {kKm, Legenda(kKm) + QStringLiteral(" menor que o Km de saída (") +
                         Campo(kKm).FormatText(QString::number(kmSaida, 'f', 0)) + QStringLiteral(")!")};
    // The record being altered is not a second return of its own trip.
    const bool alterando = vgSituacao == shell::SituacaoTela::Alterando && vgTb && !vgTb->Eof() && !vgTb->Bof();
    auto outros = bd.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM Retorno WHERE [Numero retorno] = ? AND NOT (Dt_retorno = ? AND "
                       "[Numero retorno] = ?)"),
        {Texto(kNumero), alterando ? vgTb->Fields(QStringLiteral("Dt_retorno")).Value() : QVariant(QDate(1, 1, 1)),
         alterando ? vgTb->Fields(QStringLiteral("Numero retorno")).Value() : QVariant(QString())});
    if (outros->Fields(0).Value().toInt() > 0)
        return {kNumero, QStringLiteral("Este movimento de saída já tem retorno lançado!")};
    return {-1, QString()};
}

// After the return is written, in its unit of work: the vehicle's running odometer moves up to the
// return's reading. It never goes down, so an old return edited later leaves the later readings.
QString frmFrm00319::Gancho(int codigo) {
    if (codigo != shell::OperacaoTela::DepoisDeGravar) return {};
    const QVariant km = Campo(kKm).Value();
    core::gBD[0]->Execute(QStringLiteral("UPDATE Veiculo SET Km_rodados = ? WHERE Codigo_v = ? AND "
                                         "(Km_rodados Is Null OR Km_rodados < ?)"),
                          {km.value<Decimal>().toDouble(), Texto(kVeiculo), km.value<Decimal>().toDouble()});
    return {};
}

} // namespace zov::lancamentos

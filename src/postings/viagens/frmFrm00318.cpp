#include "postings/viagens/frmFrm00318.h"

#include "engine/Decimal.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "postings/viagens/ApoioLancamentos.h"
#include "postings/base/Exercicio.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "core/base/Recursos.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/TituloInteiro.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace zov::lancamentos {

namespace {

// The trip-out protocol report, which takes the trip number in its criterion box 5.
const QString kProtocolo = QStringLiteral("frmRel00338");

using namespace registries::campos;
namespace consultas = registries::consultas;

QList<shell::CampoEntrada> CamposViagem() {
    return {
        Data("Dt_saida", 14425, "Data de Saída"),
        Texto("Numero saida", 14427, "Nº Movimento", "99.99.999"),
        ComInclusaoRapida(consultas::ComConsulta(Codigo("Veiculo", 14429, "Veículo", "999"), consultas::Veiculos()),
                          "frmFrm00307"),
        ComInclusaoRapida(consultas::ComConsulta(Codigo("Motorista", 14431, "Motorista", "9999"), consultas::Motoristas()),
                          "frmFrm00308"),
        ComInclusaoRapida(consultas::ComConsulta(Codigo("Natureza", 14433, "Natureza", "999"), consultas::Naturezas()),
                          "frmFrm00310"),
        Numero("Kmsaida", 14435, "Odometro Saída", "999.999.999.999"),
        Memo("Percuso", 14437, "Percuso da Viagem", 400, "@!"),
    };
}

// Seven digits typed without points become MM.DD.NNN.
QString NumeroComPontos(const QString& resposta) {
    if (resposta.size() > 2 && resposta.at(2) == u'.') return resposta;
    return resposta.left(2) + u'.' + resposta.mid(2, 2) + u'.' + resposta.right(3);
}

// The vehicle's running odometer, or the odometer of its registry while the postings set none.
double KmDe(const QVariant& rodados, const QVariant& registrado) {
    const double km = rodados.toDouble();
    return km > 0 ? km : registrado.toDouble();
}

} // namespace

frmFrm00318::frmFrm00318(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00318"));
    vgFormID = 318;
    vgIdentTab = QStringLiteral("Viagem");
    vgIndDefault = QStringLiteral("Data saida");
    vgDbAtual = 0;
    vgUltimoTabIndex = 6;
    Carrega(14420, QStringLiteral("Viagem do Veículo"), CamposViagem(),
            shell::OpcoesEntrada{.larguraFixa = 8670, .alturaFixa = 4395});
    CriaBotoes();
    for (int i = 0; i < Campos(); ++i) connect(&Campo(i), &shell::FormataCampos::Alterado, this, [this] {
        HabilitaNumeracao();
    });
    connect(&Campo(kVeiculo), &shell::FormataCampos::Alterado, this, [this] { KmSegueOVeiculo(); });
    HabilitaNumeracao();
}

// The odometer takes the vehicle's as soon as the vehicle is typed, so that the clerk sees it before
// the save and the rules only read it; it follows another vehicle while it holds the figure the
// program put there (or none): an odometer the clerk typed stays.
void frmFrm00318::KmSegueOVeiculo() {
    if (vgPriVez || !Editando(*this)) return;
    const Decimal atual = Campo(kKm).Value().value<Decimal>();
    if (atual != Decimal(0) && atual != m_kmDoPrograma) return;
    try {
        const Decimal km = Decimal::fromDouble(KmAtualVeiculo());
        if (km == Decimal(0)) return; // no such vehicle (yet): the box stays as it is
        Campo(kKm).Value(QVariant::fromValue(km));
        m_kmDoPrograma = km;
    } catch (const engine::DbError& e) {
        qWarning("Odômetro do veículo não lido: %s", e.what());
    }
}

void frmFrm00318::CriaBotoes() {
    const QList<QPushButton*> botoes =
        AcrescentaBotoes({{14440, QStringLiteral("Imprimir Protocolo")}, {14442, QStringLiteral("Pesquisar Número")}});
    std::copy(botoes.begin(), botoes.end(), m_botoes);
    // The trip-out protocol of the trip shown, its OK button ready.
    connect(m_botoes[0], &QPushButton::clicked, this, [this] {
        if (!vgPriVez) shell::AbreRelatorioPreenchido(kProtocolo, QStringLiteral("txtCp(5)"), Texto(kNumero));
    });
    connect(m_botoes[1], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        PesquisaNumero(perguntaNumero ? perguntaNumero()
                                      : shell::PerguntaTexto(this, QStringLiteral("Pesquisa Número de Saída"),
                                                             QStringLiteral("Digite o número do movimento")));
    });
}

QString frmFrm00318::Executar(int vgOq) {
    // A new trip gets the number of its date's day before the save's checks: none is stored without
    // one, and its return is typed with it.
    if (vgOq == shell::OperacaoTela::Valida) {
        const QString recusa = m_numeracao.AoGravar();
        if (!recusa.isEmpty()) return recusa;
    }
    return shell::TelaEntrada::Executar(vgOq);
}

void frmFrm00318::Reposition() {
    shell::TelaEntrada::Reposition();
    // Saved or abandoned: the next trip draws a number of its own.
    if (vgSituacao == shell::SituacaoTela::Navegando) {
        m_numeracao.Encerra();
        m_kmDoPrograma = Decimal(0);
    }
    HabilitaNumeracao();
}

// The movement number is typed only under manual numbering; the protocol print and the search
// act on a saved trip, so they wait while one is being typed. The protocol print also waits for
// its report to be in the program (a report descriptor the report opener knows).
void frmFrm00318::HabilitaNumeracao() {
    if (!m_botoes[1]) return;
    const bool anterior = vgPriVez;
    vgPriVez = true;
    Campo(kNumero).Enabled(LeModoNumeracao() == ModoNumeracao::Manual);
    const bool salva = vgSituacao == shell::SituacaoTela::Navegando;
    m_botoes[0]->setEnabled(salva && shell::RelatorioDisponivel(kProtocolo));
    m_botoes[1]->setEnabled(salva);
    vgPriVez = anterior;
}

double frmFrm00318::KmAtualVeiculo() const {
    const QString codigo = Texto(kVeiculo);
    return KmDe(CampoDoVeiculo(codigo, QStringLiteral("Km_rodados")), CampoDoVeiculo(codigo, QStringLiteral("Odometro")));
}

void frmFrm00318::AoEntrar(int campo) {
    if (!Editando(*this)) return;
    if (campo == kData) PoeDataDeHoje(*this, kData);
    // The vehicle's code is whole (zeros on its left) once its box was left: any box entered then.
    KmSegueOVeiculo();
    HabilitaNumeracao();
}

bool frmFrm00318::eventFilter(QObject* objeto, QEvent* evento) {
    const int campo = objeto->property("Index").toInt();
    const bool ehCampo = objeto == txtCp(campo);
    if (ehCampo && evento->type() == QEvent::FocusIn) AoEntrar(campo);
    if (ehCampo && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Quick-add starts a new record in the registry: only a new trip takes its code.
        if (tecla->key() == Qt::Key_F12 && vgSituacao != shell::SituacaoTela::Incluindo) return true;
        // Only a new trip draws a number (a saved trip keeps the one its return refers to); a refused
        // date keeps the trip on screen for the correction, and the Enter stops there.
        if (enter && campo == kData && !m_numeracao.AoConfirmar()) return true;
        if (enter && campo == kPercurso && Editando(*this)) {
            ConfirmaMemo(*this, kPercurso);
            return true;
        }
    }
    if (ehCampo && evento->type() == QEvent::FocusOut && campo == kData)
        m_numeracao.AoSair(*static_cast<QFocusEvent*>(evento));
    if (ehCampo && evento->type() == QEvent::FocusOut) HabilitaNumeracao();
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

bool frmFrm00318::SincronizaTabela() {
    return SincronizaPorChave(*this, {Campo(kData).Value(), Texto(kNumero)});
}

bool frmFrm00318::PesquisaNumero(const QString& resposta) {
    // An empty answer is the prompt given up (Cancelar, Esc): nothing is sought, nothing said.
    if (!vgTb || resposta.trimmed().isEmpty()) return false;
    const QString numero = NumeroComPontos(resposta.trimmed());
    const QByteArray antes = vgTb->Eof() || vgTb->Bof() ? QByteArray() : vgTb->Bookmark();
    bool achou = false;
    try {
        if (vgTb->Type() == engine::dbOpenTable) {
            vgTb->setIndex(QStringLiteral("Numero saida"));
            vgTb->Seek(QStringLiteral("="), QVariantList{numero});
        } else {
            vgTb->FindFirst(QStringLiteral("[Numero saida] = ?"), engine::Parametros{numero});
        }
        achou = !vgTb->NoMatch();
        if (!achou && !antes.isEmpty()) vgTb->setBookmark(antes);
    } catch (const engine::DbError& e) {
        // The error's own box says what happened; "not found" would tell a second, wrong story.
        shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        Reposition();
        return false;
    }
    if (!achou && shell::Avisos().mensagem) shell::Avisos().mensagem(QStringLiteral("Número de saída não encontrado!"));
    Reposition();
    return achou;
}

QString frmFrm00318::Valida() {
    // The odometer holds the vehicle's since the vehicle was typed (KmSegueOVeiculo): the rules only
    // read, and a refused save leaves the window as the clerk sees it.
    // Each rule names its box by its label.
    if (!Campo(kData).Value().toDate().isValid()) return FalhaVazio(kData);
    if (LeModoNumeracao() == ModoNumeracao::Manual && Texto(kNumero).remove(u'.').trimmed().isEmpty())
        return FalhaVazio(kNumero);
    if (shell::Vazio(Campo(kVeiculo).Value())) return FalhaVazio(kVeiculo);
    if (shell::Vazio(Campo(kMotorista).Value())) return FalhaVazio(kMotorista);
    if (shell::Vazio(Campo(kNatureza).Value())) return FalhaVazio(kNatureza);
    if (Campo(kKm).Value().value<Decimal>() <= Decimal(0)) return FalhaInvalido(kKm);
    return {};
}

} // namespace zov::lancamentos

#include "postings/viagens/ConsultaTroca.h"

#include "registries/CamposRegistro.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;

// A plate's eight characters ("ABC-1234") and a margin, as a box of a mask that long is wide.
constexpr int kLarguraPlaca = 9 * (8 + 2);

QList<shell::CampoEntrada> CamposTroca(const DefinicaoConsultaTroca& d) {
    auto legenda = [&d](int i) { return d.primeiraLegenda + 2 * i; };
    // The plate as the vehicle registry keeps it, in either form (old "ABC-1234", newer "ABC1D23"):
    // a mask of fixed places would drop the hyphen or put one in a newer plate. Free text has no
    // length of its own, so the plate's box and column are given a plate's width.
    shell::CampoEntrada placa = Texto("Placa", legenda(0), d.legendas[0], "@!");
    placa.largura = kLarguraPlaca;
    return {
        placa,
        Codigo("Codigo_v", legenda(1), d.legendas[1], "999"),
        Codigo("Codigo_m", legenda(2), d.legendas[2], "9999"),
        Codigo("Codigo secretaria", legenda(3), d.legendas[3], "99"),
        Numero("Km_oleo", legenda(4), d.legendas[4], "999.999.999.999"),
        Numero("Odometro_troca", legenda(5), d.legendas[5], "999.999.999.999"),
        Numero("Kmrodados", legenda(6), d.legendas[6], "999.999.999.999"),
        Data("Data abastece", legenda(7), d.legendas[7]),
    };
}

} // namespace

DefinicaoConsultaTroca ConsultaTrocaOleo() {
    return {432, kTrocaOleo, 30850, "Consulta Troca de Óleo", 30855,
            {"Placa", "Codigo_v", "Codigo_m", "Codigo secretaria", "Km_oleo", "Odometro_troca", "Kmrodados",
             "Data abastece"}};
}

DefinicaoConsultaTroca ConsultaTrocaPneu() {
    return {433, kTrocaPneu, 31110, "Consulta Troca de Pneu", 31115,
            {"Placa", "Veiculo", "Motorista", "Secretaria", "KM Rodar", "KM para Trocar", "KM Abastecidos",
             "Data Abastecimento"}};
}

ConsultaTroca::ConsultaTroca(const DefinicaoConsultaTroca& definicao, QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm%1").arg(definicao.formId, 5, 10, QLatin1Char('0')));
    vgFormID = definicao.formId;
    vgIdentTab = QString::fromUtf8(definicao.tipo.tabela);
    vgDbAtual = 0;
    vgUltimoTabIndex = 7;
    vgEmBrowse = 1;
    shell::OpcoesEntrada opcoes;
    opcoes.travaF2 = false;
    opcoes.consulta = SqlTrocasDevidas(definicao.tipo);
    opcoes.ordemConsulta = QStringLiteral("[Codigo secretaria], [Placa]");
    opcoes.colunasFormulario = 2;
    Carrega(definicao.titulo, QString::fromUtf8(definicao.tituloPadrao), CamposTroca(definicao), opcoes);
    vgTemInclusao = vgTemExclusao = vgTemAlteracao = vgTemProcura = vgTemFiltro = false;
    vgTemBrowse = true;
    if (platform::TarvoGrid* grade = dbgBrowse()) {
        grade->AllowUpdate = false;
        grade->AllowDelete = false;
        // The frame opens wide enough for all eight columns.
        int largura = grade->verticalHeader()->sizeHint().width() + 2 * grade->frameWidth() + 20;
        for (int c = 0; c < grade->model()->columnCount(); ++c) largura += grade->columnWidth(c);
        grade->setMinimumWidth(std::min(largura, 1100));
    }
    for (int i = 0; i < Campos(); ++i) Campo(i).Locked(true);
}

void ConsultaTroca::MostraGrade() {
    vgEmBrowse = 1;
    MostraVisao();
    if (shell::Ambiente().botoes) {
        if (shell::ControleBotoes* b = shell::Ambiente().botoes()) b->AtualizaBotoes(*this, shell::SituacaoTela::Navegando);
    }
}

// Every activation shows the grid, even when the user left the window in form view.
bool ConsultaTroca::event(QEvent* evento) {
    if (evento->type() == QEvent::Show) {
        MostraGrade();
        auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (QMdiArea* area = moldura ? moldura->mdiArea() : nullptr; area && !property("ligadaAtivacao").toBool()) {
            setProperty("ligadaAtivacao", true);
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
                if (sub && sub->widget() == this) MostraGrade();
            });
        }
    }
    return shell::TelaEntrada::event(evento);
}

} // namespace zov::lancamentos

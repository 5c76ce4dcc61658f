#include "postings/combustivel/frmFrm00411.h"

#include "core/base/Relogio.h"
#include "shell/campos/RazaoDoFoco.h"

#include "core/bancos/AbreBancos.h"
#include "core/regras/PartePorCarro.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/base/ItensLancamento.h"
#include "platform/ui/TarvoGrid.h"
#include "platform/ui/TarvoPainel.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/Recusas.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;

QList<shell::CampoEntrada> CamposDistribuicao() {
    return {
        Codigo("Mes", 28275, "Mês", "99"),
        consultas::ComConsulta(Codigo("Codigo secretaria", 28277, "Secretaria", "99"), consultas::Secretarias()),
        consultas::ComConsulta(Codigo("Codigo_c", 28279, "Tipo de Combustível", "999"), consultas::SoCombustiveis()),
        Numero("Qtd_posta", 28281, "Quantidade Mensal em Litros", "99.999,999"),
        // Money to the cent and litres to the thousandth, grouped: what the boxes show is what is saved.
        Numero("Valor", 28283, "Valor Mensal Total R$", "99.999.999,99"),
        Numero("N_carros", 28285, "Quantidade de Carros", "999"),
        Numero("Litro_carro", 28286, "Litros por Carro", "99.999,999"),
        Numero("Valor_carro", 28287, "Valor por Carro R$", "99.999.999,999"),
    };
}

// Widths in pixels, the date and quantity a little wider than the layout so their text fits.
const QList<shell::ColunaDetalhe> kPlano = {
    // The vehicles of the distribution's secretariat with its fuel (the header key: month, secretariat, fuel).
    {QStringLiteral("Codigo_v"), QStringLiteral("Veículo"), 0, QStringLiteral("999"), true, 318, {}, {},
     consultas::VeiculosDaDistribuicao(), shell::PelaChave({1, 2})},
    {QStringLiteral("Tanque"), QStringLiteral("Tanque"), 1, QStringLiteral("999"), true, 45},
    {QStringLiteral("Dias"), QStringLiteral("Dias"), 1, QStringLiteral("99"), true, 29},
    {QStringLiteral("Data"), QStringLiteral("Data"), 2, QStringLiteral("99/99/9999"), false, 80},
    {QStringLiteral("Qtd_posta"), QStringLiteral("Quantidade"), 1, QStringLiteral("99.999,999"), false, 75},
    {QStringLiteral("Valor"), QStringLiteral("Valor"), 1, QStringLiteral("99.999.999,99"), false, 86},
    // Written by the generation of the fill-ups only.
    {QStringLiteral("Numero abastece"), QStringLiteral("No. Abasteci."), 0, QStringLiteral("99.99.999"), false, 83, {}, {},
     {}, {}, true},
};

// The monthly distribution report.
const QString kRelatorioDistribuicao = QStringLiteral("frmRel00414");

enum CampoDistribuicao { kMes, kSecretaria, kCombustivel, kQuantidade, kValor, kCarros, kLitroCarro, kValorCarro };

constexpr int kDireitoExclusao = 4;

double Numero(const QVariant& v) {
    return ValorDecimal(v).toDouble();
}

} // namespace

frmFrm00411::frmFrm00411(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00411"));
    vgFormID = 411;
    vgIdentTab = QStringLiteral("Distribui");
    vgIndDefault = QStringLiteral("Distribuis");
    vgDbAtual = 0;
    vgUltimoTabIndex = 7;
    shell::OpcoesEntrada opcoes;
    opcoes.colunasFormulario = 2;
    opcoes.figuraFundo = 28269;
    Carrega(28270, QStringLiteral("Distribuição de Abastecimento"), CamposDistribuicao(), opcoes);
    shell::GradeDetalhe* plano = DefineDetalhe(QStringLiteral("Distribui_carros"), QStringLiteral("Distribui_carro"),
                                               QStringLiteral("Mes"), QStringLiteral("Mes"), kPlano);
    const QStringList chave{QStringLiteral("Mes"), QStringLiteral("Codigo secretaria"), QStringLiteral("Codigo_c")};
    plano->DefineChaves(chave, chave);
    plano->valida = [](const QVariantList& linha) -> QString {
        // Each rule names its column by its heading.
        if (shell::Vazio(linha.value(0))) return shell::MensagemVazio(kPlano[0].legenda);
        for (int coluna : {1, 2})
            if (Numero(linha.value(coluna)) <= 0) return shell::MensagemInvalido(kPlano[coluna].legenda);
        if (!linha.value(3).toDate().isValid()) return shell::MensagemVazio(kPlano[3].legenda);
        for (int coluna : {4, 5})
            if (Numero(linha.value(coluna)) <= 0) return shell::MensagemInvalido(kPlano[coluna].legenda);
        return {};
    };
    plano->padrao = [](int coluna) { return coluna == 3 ? QVariant(core::Hoje()) : QVariant(); };
    // The plan of a locked distribution is what its fill-ups were made from: no row added or changed.
    plano->podeAlterar = [this] { return m_livre; };
    plano->checagens.Declara(QStringLiteral("distribuição travada"),
                             [this](const QVariantList&, const QVariantList&) { return Travada(); });
    ChecagensDoRegistro().Declara(QStringLiteral("distribuição travada"), [this](const QVariantList&, const QVariantList&) {
        return vgSituacao == shell::SituacaoTela::Alterando ? Travada() : shell::Achado{};
    });
    plano->Segue();
    // The number of cars is the clerk's once typed; a secretariat or fuel changed calls for a count.
    connect(&Campo(kCarros), &shell::FormataCampos::Alterado, this, [this] { m_carrosDados = true; });
    for (int campo : {kSecretaria, kCombustivel})
        connect(&Campo(campo), &shell::FormataCampos::Alterado, this, [this] { m_carrosDados = false; });
    const QList<QPushButton*> botoes =
        AcrescentaBotoes({{28288, QStringLiteral("Imprimir")}, {28289, QStringLiteral("Gerar Lançamentos")}});
    std::copy(botoes.begin(), botoes.end(), m_botoes);
    // The distribution report of the month shown, its secretariat and fuel in its hidden boxes 7 and
    // 8, the month box ready for the user; the button waits for the report to be in the program.
    m_botoes[0]->setEnabled(shell::RelatorioDisponivel(kRelatorioDistribuicao));
    connect(m_botoes[0], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        shell::AbreRelatorioPreenchido(kRelatorioDistribuicao, {.caixas = {{"txtCp(4)", Texto(kMes)},
                                                                           {"txtCp(7)", Texto(kSecretaria)},
                                                                           {"txtCp(8)", Texto(kCombustivel)}},
                                                                .foco = "txtCp(4)"});
    });
    connect(m_botoes[1], &QPushButton::clicked, this, [this] {
        if (!vgPriVez) GeraLancamentos();
    });
    ControlaTrava();
}

bool frmFrm00411::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && objeto == txtCp(kQuantidade))
        m_litrosAoEntrar = ValorDecimal(Campo(kQuantidade).Value());
    if (evento->type() == QEvent::FocusOut && !vgPriVez && vgSituacao != shell::SituacaoTela::Navegando &&
        CaixaDeixada(*static_cast<QFocusEvent*>(evento))) {
        // After the field controller has formatted the value left.
        if (objeto == txtCp(kValor)) QTimer::singleShot(0, this, [this] { CalculaValoresPorCarro(); });
        // Changed monthly litres share the month again, as a changed monthly value does: the plan
        // is built from the shares, which must be those of the litres saved.
        if (objeto == txtCp(kQuantidade))
            QTimer::singleShot(0, this, [this] {
                if (ValorDecimal(Campo(kQuantidade).Value()) != m_litrosAoEntrar) CalculaValoresPorCarro();
            });
        if (objeto == txtCp(kCarros)) QTimer::singleShot(0, this, [this] { RecalculaPorCarro(); });
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

// Counting again where the focus was only borrowed would tell the no-vehicle message once more for
// every box it borrows the focus from.
bool frmFrm00411::CaixaDeixada(const QFocusEvent& saida) const {
    return !m_avisando && !shell::FocoEmprestado(saida.reason());
}

void frmFrm00411::CalculaValoresPorCarro() {
    if (vgSituacao == shell::SituacaoTela::Navegando) return;
    int carros = 0;
    try {
        auto rs = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM Veiculo WHERE [Codigo secretaria] = ? AND Codigo_c = ?"),
            {Texto(kSecretaria), Texto(kCombustivel)});
        carros = rs->Fields(0).Value().toInt();
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return;
    }
    if (carros == 0) {
        // The message and the move to the secretariat take the focus from the box the clerk stands
        // in: no leaving of it to count again.
        const QScopedValueRollback avisando(m_avisando, true);
        if (shell::Avisos().mensagem)
            shell::Avisos().mensagem(QStringLiteral("Não há VEÍCULO com essa Secretaria e Combustível informados!"));
        txtCp(kSecretaria)->setFocus();
        return;
    }
    // The vehicles are counted into the box only when it holds no number given for this secretariat
    // and fuel (typed, counted or saved): a number the clerk typed is never overwritten by the count.
    if (!m_carrosDados || ValorDecimal(Campo(kCarros).Value()) <= Decimal(0)) {
        Campo(kCarros).Value(QVariant::fromValue(Decimal(carros)));
        m_carrosDados = true;
    }
    RecalculaPorCarro();
}

void frmFrm00411::RecalculaPorCarro() {
    if (vgSituacao == shell::SituacaoTela::Navegando) return;
    const Decimal carros = ValorDecimal(Campo(kCarros).Value());
    // No vehicles to share among: the per-vehicle values stay as they are.
    if (carros <= Decimal(0)) return;
    // Litres to the thousandth, money to the cent: the plan takes these rounded shares as the
    // month's. The value box shows three places, so a share stored with a tenth of a cent (a month
    // written by another tool) is seen whole.
    const auto parte = [&](int campo, int casas) {
        return core::PartePorCarro(ValorDecimal(Campo(campo).Value()), carros, casas);
    };
    Campo(kLitroCarro).Value(QVariant::fromValue(parte(kQuantidade, core::kCasasLitroCarro)));
    Campo(kValorCarro).Value(QVariant::fromValue(parte(kValor, core::kCasasValorCarro)));
    MarcaAlteracaoJanela();
}

Distribuicao frmFrm00411::Atual() const {
    Distribuicao d;
    if (!vgTb || vgTb->Eof() || vgTb->Bof()) return d;
    d.mes = vgTb->Fields(QStringLiteral("Mes")).Value().toString();
    d.secretaria = vgTb->Fields(QStringLiteral("Codigo secretaria")).Value().toString();
    d.combustivel = vgTb->Fields(QStringLiteral("Codigo_c")).Value().toString();
    d.litroCarro = ValorDecimal(vgTb->Fields(QStringLiteral("Litro_carro")).Value());
    d.valorCarro = ValorDecimal(vgTb->Fields(QStringLiteral("Valor_carro")).Value());
    d.qtdPosta = ValorDecimal(vgTb->Fields(QStringLiteral("Qtd_posta")).Value());
    d.valor = ValorDecimal(vgTb->Fields(QStringLiteral("Valor")).Value());
    d.carros = static_cast<int>(ValorDecimal(vgTb->Fields(QStringLiteral("N_carros")).Value()).toInteger());
    return d;
}

QString frmFrm00411::Valida() {
    // Month, secretariat and fuel filled; the figures above 0. Each named by its label.
    for (int campo = kMes; campo <= kValorCarro; ++campo) {
        const QVariant v = Campo(campo).Value();
        if (campo < kQuantidade && shell::Vazio(v)) return FalhaVazio(campo);
        if (campo >= kQuantidade && Numero(v) <= 0) return FalhaInvalido(campo);
    }
    return {};
}

QString frmFrm00411::Executar(int vgOq) {
    const int situacao = vgSituacao;
    QString resposta = shell::TelaEntrada::Executar(vgOq);
    // A record shown has the number of cars saved for its secretariat and fuel; a new one has none.
    if (vgOq == shell::OperacaoTela::MostraRegistro) m_carrosDados = true;
    if (vgOq == shell::OperacaoTela::Limpa) {
        m_carrosDados = false;
        setProperty(shell::kMotivoSemAlteracao, QVariant()); // a new distribution is typed freely
    }
    if (vgOq != shell::OperacaoTela::DepoisDoCommit || !resposta.isEmpty()) return resposta;
    if (std::abs(situacao) != shell::SituacaoTela::Incluindo && std::abs(situacao) != shell::SituacaoTela::Alterando)
        return resposta;
    // Every save of a free distribution plans its fill-ups again.
    const Distribuicao d = Atual();
    try {
        const PlanoDistribuicao::ResultadoPlano plano = PlanoDistribuicao::GeraDistribuicao(d, Exercicio());
        if (!plano.naoPlanejado.isEmpty() && shell::Avisos().aviso)
            shell::Avisos().aviso(plano.naoPlanejado.join(u'\n'));
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    if (Detalhe()) Detalhe()->Segue();
    return resposta;
}

int frmFrm00411::Exercicio() {
    return core::gTbUsuario ? core::gTbUsuario->Fields(QStringLiteral("Exercicio")).Value().toString().toInt() : 0;
}

void frmFrm00411::Reposition() {
    shell::TelaEntrada::Reposition();
    if (vgSituacao == shell::SituacaoTela::Navegando) ControlaTrava();
}

void frmFrm00411::ControlaTrava() {
    const Distribuicao d = Atual();
    int gerados = 0;
    bool livre = true;
    try {
        gerados = d.mes.isEmpty() ? 0 : PlanoDistribuicao::ContaLancamentosDistribuicao(d);
        livre = gerados == 0;
    } catch (const engine::DbError& e) {
        qWarning("frmFrm00411: trava não verificada: %s", e.what());
        livre = false;
    }
    m_livre = livre;
    // A locked distribution says why no edit lock opens it and what frees it, at F2 and at a key.
    setProperty(shell::kMotivoSemAlteracao, livre ? QVariant() : QVariant(MotivoTravada(gerados)));
    // The rights follow the distribution shown: a locked one takes them away, a free one gives the
    // group's back (the alter right is worked out again by the edit lock at every reposition).
    const auto& permissao = shell::Ambiente().permissao;
    const bool exclusao = livre && (!permissao || permissao(vgDbAtual, vgIdentTab, kDireitoExclusao) != 0);
    if (!livre) vgTemAlteracao = false;
    if (exclusao != vgTemExclusao) {
        vgTemExclusao = exclusao;
        if (dbgBrowse()) dbgBrowse()->AllowDelete = exclusao;
        if (shell::ControleBotoes* b = shell::Ambiente().botoes ? shell::Ambiente().botoes() : nullptr)
            b->AtualizaBotoes(*this, vgSituacao);
    }
    if (Detalhe()) Detalhe()->Grid()->AllowDelete = livre;
    if (m_botoes[1]) m_botoes[1]->setEnabled(livre && !d.mes.isEmpty() && vgSituacao == shell::SituacaoTela::Navegando);
}

QString frmFrm00411::Gancho(int codigo) {
    if (codigo != shell::OperacaoTela::AntesDeExcluir) return {};
    const shell::Achado achado = Travada();
    return achado.recusas.value(0);
}

shell::Achado frmFrm00411::Travada() {
    const Distribuicao d = Atual();
    const int gerados = d.mes.isEmpty() ? 0 : PlanoDistribuicao::ContaLancamentosDistribuicao(d);
    shell::Achado achado;
    if (gerados > 0) achado.recusas << MotivoTravada(gerados);
    return achado;
}

QString frmFrm00411::MotivoTravada(int gerados) {
    if (gerados <= 0) return QStringLiteral("Distribuição travada: os abastecimentos gerados por ela não puderam ser lidos.");
    const QString quantos = gerados == 1 ? QStringLiteral("1 abastecimento gerado por ela já está lançado")
                                         : QStringLiteral("%1 abastecimentos gerados por ela já estão lançados").arg(gerados);
    return QStringLiteral("Distribuição travada: %1. Para alterá-la, exclua esses abastecimentos em "
                          "Lançamentos > Lançar Abastecimento.")
        .arg(quantos);
}

int frmFrm00411::GeraLancamentos() {
    const Distribuicao d = Atual();
    if (d.mes.isEmpty()) return -1;
    const auto avisos = shell::Avisos();
    PlanoDistribuicao::ResultadoGeracao resultado;
    try {
        // Generated since the window last looked: told before the question, which it would make idle.
        resultado.jaGerados = PlanoDistribuicao::ContaLancamentosDistribuicao(d);
        if (resultado.jaGerados == 0) {
            if (!(avisos.confirma && avisos.confirma(QStringLiteral("Deseja criar os Lançamentos de Abastecimentos?"))))
                return -1;
            resultado = PlanoDistribuicao::CriaLancamentosDistribuicao(d, Exercicio());
        }
    } catch (const engine::DbError& e) {
        if (avisos.erro) avisos.erro({e.origem(), e.numero(), e.descricao()});
        return -1;
    }
    if (resultado.jaGerados > 0) {
        if (avisos.aviso) avisos.aviso(TextoJaGerada(resultado.jaGerados));
    } else {
        m_botoes[1]->setEnabled(false);
        if (avisos.informa)
            avisos.informa(QString::number(resultado.criados) + QStringLiteral(" Lançamentos criados com sucesso!"));
    }
    // The plan with its fill-up numbers and the lock, as stored, whichever station generated them.
    if (Detalhe()) Detalhe()->Segue();
    ControlaTrava();
    return resultado.jaGerados > 0 ? -1 : resultado.criados;
}

QString frmFrm00411::TextoJaGerada(int gerados) {
    const QString quantos = gerados == 1 ? QStringLiteral("1 abastecimento gerado por ela já está lançado")
                                         : QStringLiteral("%1 abastecimentos gerados por ela já estão lançados").arg(gerados);
    return QStringLiteral("Os lançamentos desta distribuição já foram gerados, por outra estação ou janela: %1. "
                          "Nenhum lançamento foi criado agora.")
        .arg(quantos);
}

} // namespace zov::lancamentos

#include "postings/combustivel/frmFrm00411.h"

#include "core/bancos/AbreBancos.h"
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
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;

QList<shell::CampoEntrada> CamposDistribuicao() {
    return {
        Codigo("Mes", 28280, "Mês", "99"),
        consultas::ComConsulta(Codigo("Codigo secretaria", 28281, "Secretaria", "99"), consultas::Secretarias()),
        consultas::ComConsulta(Codigo("Codigo_c", 28282, "Combustível", "999"), consultas::Combustiveis()),
        Numero("Qtd_posta", 28283, "Quantidade", "99999999,999"),
        Numero("Valor", 28284, "Valor R$", "99.999.999,999"),
        Numero("N_carros", 28285, "Quantidade de Carros", "999"),
        Numero("Litro_carro", 28286, "Litros por Carro", "99999,999"),
        Numero("Valor_carro", 28287, "Valor por Carro R$", "99.999.999,999"),
    };
}

const QList<shell::ColunaDetalhe> kPlano = {
    // The vehicles of the distribution's secretariat with its fuel (the header key: month, secretariat, fuel).
    {QStringLiteral("Codigo_v"), QStringLiteral("Veículo"), 0, QStringLiteral("999"), true, 70, {}, {},
     consultas::VeiculosDaDistribuicao(), shell::PelaChave({1, 2})},
    {QStringLiteral("Data"), QStringLiteral("Data"), 2, QStringLiteral("99/99/9999"), false, 90},
    {QStringLiteral("Qtd_posta"), QStringLiteral("Quantidade"), 1, QStringLiteral("99999,999"), false, 90},
    {QStringLiteral("Valor"), QStringLiteral("Valor R$"), 1, QStringLiteral("99.999.999,999"), false, 110},
    {QStringLiteral("Numero abastece"), QStringLiteral("Nº Abastecimento"), 0, QStringLiteral("99.99.999"), false, 110},
};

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
    Carrega(28270, QStringLiteral("Distribuição de Abastecimento"), CamposDistribuicao(), opcoes);
    shell::GradeDetalhe* plano = DefineDetalhe(QStringLiteral("Distribui_carros"), QStringLiteral("Distribui_carro"),
                                               QStringLiteral("Mes"), QStringLiteral("Mes"), kPlano);
    const QStringList chave{QStringLiteral("Mes"), QStringLiteral("Codigo secretaria"), QStringLiteral("Codigo_c")};
    plano->DefineChaves(chave, chave);
    plano->valida = [](const QVariantList& linha) -> QString {
        if (shell::Vazio(linha.value(0))) return QStringLiteral("Codigo_v não pode ser vazio!");
        if (!linha.value(1).toDate().isValid()) return QStringLiteral("Data não pode ser vazio!");
        return {};
    };
    plano->Segue();
    auto* linha = new QHBoxLayout;
    const char* legendas[2] = {"Imprimir", "Gerar Lançamentos"};
    for (int i = 0; i < 2; ++i) {
        m_botoes[i] = new QPushButton(QString::fromUtf8(legendas[i]), Painel());
        m_botoes[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        linha->addWidget(m_botoes[i]);
    }
    linha->addStretch(1);
    m_botoes[0]->setEnabled(false); // the distribution report is not in the program yet
    connect(m_botoes[1], &QPushButton::clicked, this, [this] {
        if (!vgPriVez) GeraLancamentos();
    });
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    grade->addLayout(linha, grade->rowCount(), 0, 1, grade->columnCount());
    ControlaTrava();
}

Distribuicao frmFrm00411::Atual() const {
    Distribuicao d;
    if (!vgTb || vgTb->Eof() || vgTb->Bof()) return d;
    d.mes = vgTb->Fields(QStringLiteral("Mes")).Value().toString();
    d.secretaria = vgTb->Fields(QStringLiteral("Codigo secretaria")).Value().toString();
    d.combustivel = vgTb->Fields(QStringLiteral("Codigo_c")).Value().toString();
    d.litroCarro = Numero(vgTb->Fields(QStringLiteral("Litro_carro")).Value());
    d.valorCarro = Numero(vgTb->Fields(QStringLiteral("Valor_carro")).Value());
    return d;
}

QString frmFrm00411::Valida() {
    struct Regra {
        int campo;
        const char* mensagem;
        bool numero;
    };
    const Regra regras[] = {{0, "Mes não pode ser vazio!", false},          {1, "Codigo secretaria não pode ser vazio!", false},
                            {2, "Codigo_c não pode ser vazio!", false},     {3, "Qtd_posta inválido!", true},
                            {4, "Valor inválido!", true},                   {5, "N_carros inválido!", true},
                            {6, "Litro_carro inválido!", true},             {7, "Valor_carro inválido!", true}};
    for (const Regra& r : regras) {
        const QVariant v = Campo(r.campo).Value();
        const bool falha = r.numero ? Numero(v) <= 0 : shell::Vazio(v);
        if (falha) return Falha(r.campo, QString::fromUtf8(r.mensagem));
    }
    return {};
}

QString frmFrm00411::Executar(int vgOq) {
    const int situacao = vgSituacao;
    QString resposta = shell::TelaEntrada::Executar(vgOq);
    if (vgOq != shell::OperacaoTela::DepoisDoCommit || !resposta.isEmpty()) return resposta;
    if (std::abs(situacao) != shell::SituacaoTela::Incluindo && std::abs(situacao) != shell::SituacaoTela::Alterando)
        return resposta;
    // Every save of a free distribution plans its fill-ups again.
    const Distribuicao d = Atual();
    const int exercicio =
        core::gTbUsuario ? core::gTbUsuario->Fields(QStringLiteral("Exercicio")).Value().toString().toInt() : 0;
    try {
        PlanoDistribuicao::GeraDistribuicao(d, exercicio);
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    if (Detalhe()) Detalhe()->Segue();
    return resposta;
}

void frmFrm00411::Reposition() {
    shell::TelaEntrada::Reposition();
    if (vgSituacao == shell::SituacaoTela::Navegando) ControlaTrava();
}

void frmFrm00411::ControlaTrava() {
    const Distribuicao d = Atual();
    bool livre = true;
    try {
        livre = d.mes.isEmpty() || !PlanoDistribuicao::ExisteLancamentoDistribuicao(d);
    } catch (const engine::DbError& e) {
        qWarning("frmFrm00411: trava não verificada: %s", e.what());
        livre = false;
    }
    if (!livre) vgTemAlteracao = vgTemExclusao = false;
    if (m_botoes[1]) m_botoes[1]->setEnabled(livre && !d.mes.isEmpty() && vgSituacao == shell::SituacaoTela::Navegando);
}

int frmFrm00411::GeraLancamentos() {
    const Distribuicao d = Atual();
    if (d.mes.isEmpty()) return -1;
    auto& avisos = shell::Avisos();
    if (PlanoDistribuicao::ExisteLancamentoDistribuicao(d)) return -1;
    if (!(avisos.confirma && avisos.confirma(QStringLiteral("Deseja criar os Lançamentos de Abastecimentos?")))) return -1;
    int criados = -1;
    try {
        criados = PlanoDistribuicao::CriaLancamentosDistribuicao(d);
    } catch (const engine::DbError& e) {
        if (avisos.erro) avisos.erro({e.origem(), e.numero(), e.descricao()});
        return -1;
    }
    m_botoes[1]->setEnabled(false);
    if (avisos.aviso) avisos.aviso(QString::number(criados) + QStringLiteral(" Lançamentos criados com sucesso!"));
    if (Detalhe()) Detalhe()->Segue();
    ControlaTrava();
    return criados;
}

} // namespace zov::lancamentos

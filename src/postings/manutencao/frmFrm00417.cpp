#include "postings/manutencao/frmFrm00417.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/base/ItensLancamento.h"
#include "postings/manutencao/JanelaManutencao.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "postings/manutencao/NumeroOrdem.h"
#include "platform/ui/TarvoPainel.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QTime>
#include <QPushButton>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;
using shell::SituacaoTela::Alterando;
using shell::SituacaoTela::Incluindo;
using shell::SituacaoTela::Navegando;

// The service-order document report, which takes the order number in its criterion box 4.
const QString kDocumentoOrdem = QStringLiteral("frmRel00419");

enum Caixa { kData = 0, kNumero = 1, kVeiculo = 2, kSecretaria = 3, kMotorista = 4, kHora = 5, kSecretario = 6,
             kFornecedor = 7, kTexto = 8 };

QList<shell::CampoEntrada> CamposOrdem() {
    shell::CampoEntrada hora = Texto("Hora", 28945, "Hora", "99:99:99");
    hora.tipo = shell::kData;
    shell::CampoEntrada texto = Memo("Texto_ordem", 0, "Texto da Ordem", 280);
    texto.linhas = 4; // the order's letter runs over several lines, which Enter starts
    return {
        Data("Data", 28935, "Data"),
        Texto("Numero_orcamento", 28937, "No. Ordem", "9999/9999"),
        consultas::ComConsulta(Codigo("Codigo_v", 28939, "Placa do Veículo e Descrição", "999"), consultas::Veiculos()),
        consultas::ComConsulta(Codigo("Codigo secretaria", 28941, "Secretaria do Veículo", "99"), consultas::Secretarias()),
        consultas::ComConsulta(Codigo("Codigo_m", 28943, "Nome do Motorista", "9999"), consultas::Motoristas()),
        hora,
        consultas::ComConsulta(Texto("Nome_secretario_transporte", 28947, "Nome do Secretario de Transporte", "@!", 250),
                               consultas::Responsaveis()),
        consultas::ComConsulta(Codigo("Codigo", 28949, "Empresa Prestadora do Serviço", "99999"), consultas::Fornecedores()),
        texto,
    };
}

const QList<shell::ColunaDetalhe> kItens = {
    {QStringLiteral("N_item"), QStringLiteral("Item"), 0, QStringLiteral("999"), true, 60},
    {QStringLiteral("Codigo_p"), QStringLiteral("Descrição da Peça"), 0, QStringLiteral("9999"), true, 386, {}, {},
     registries::consultas::PecasDeReposicao()},
    {QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 1, QStringLiteral("999999,999"), false, 74},
    {QStringLiteral("Valor"), QStringLiteral("Valor"), 1, QStringLiteral("99.999.999,999"), false, 83},
};

// A code as the field pads it when it is left (the filter sees the box before that).
QString Preenchido(const QString& texto, int largura) {
    return texto.isEmpty() ? texto : texto.rightJustified(largura, u'0');
}

std::unique_ptr<engine::Recordset> Linha(const QString& sql, const QString& chave) {
    return core::gBD[0]->OpenRecordset(sql, {chave});
}

} // namespace

frmFrm00417::frmFrm00417(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00417"));
    vgFormID = 417;
    vgIdentTab = QStringLiteral("Orcamento");
    vgIndDefault = QStringLiteral("Orcamento1");
    vgDbAtual = 0;
    vgUltimoTabIndex = kTexto;
    shell::OpcoesEntrada opcoes;
    opcoes.colunasFormulario = 2;
    opcoes.figuraFundo = 28929;
    Carrega(28930, QStringLiteral("Ordem de Serviços"), CamposOrdem(), opcoes);
    shell::GradeDetalhe* itens = DefineDetalhe(QStringLiteral("Orcamento_item"), QStringLiteral("Orcamento2"),
                                               QStringLiteral("Numero_orcamento"), QStringLiteral("Numero_orcamento"),
                                               kItens);
    // A service order's items follow the rights alone: the order is never held by the edit lock.
    itens->exigeTrava = false;
    itens->valida = [](const QVariantList& linha) -> QString {
        QString resposta;
        if (shell::Vazio(linha.value(0))) resposta = shell::MensagemVazio(kItens[0].legenda);
        else if (shell::Vazio(linha.value(1))) resposta = shell::MensagemVazio(kItens[1].legenda);
        else if (ComoDecimal(linha.value(2)) <= zov::Decimal()) resposta = shell::MensagemInvalido(kItens[2].legenda);
        if (!resposta.isEmpty()) QApplication::beep();
        return resposta;
    };
    itens->completaLinha = [this](engine::Recordset& rs) { DescricaoDaPeca(rs); };
    // The service-order document of the order shown, its number in the report's criterion box 4.
    m_imprime = AcrescentaBotoes({{28951, QStringLiteral("Imprimir Ordem")}}).first();
    connect(m_imprime, &QPushButton::clicked, this, [this] {
        if (!vgPriVez) shell::AbreRelatorioPreenchido(kDocumentoOrdem, QStringLiteral("txtCp(4)"), Texto(kNumero));
    });
    HabilitaImpressao();
    // The number is drawn, never typed: the items carry it.
    Campo(kNumero).Enabled(false);
    for (int caixa : {kData, kVeiculo, kFornecedor}) txtCp(caixa)->installEventFilter(this);
}

// The item's description is the part's, when the part is registered.
void frmFrm00417::DescricaoDaPeca(engine::Recordset& rs) {
    auto peca = Linha(QStringLiteral("SELECT Descricao FROM Pecas WHERE Codigo_p = ?"),
                      rs.Fields(QStringLiteral("Codigo_p")).Value().toString());
    if (!peca->Eof()) rs.Fields(QStringLiteral("Descricao")).setValue(peca->Fields(0).Value());
}

QString frmFrm00417::Executar(int vgOq) {
    const int situacao = vgSituacao;
    if (vgOq == shell::OperacaoTela::DevolveSequencia && situacao == Incluindo && m_anoReservado > 0) {
        try {
            DevolveNumeroOrdem(m_anoReservado);
        } catch (const engine::DbError& e) {
            qWarning("Número da ordem não devolvido: %s", e.what());
        }
        m_anoReservado = 0;
    }
    QString resposta = shell::TelaEntrada::Executar(vgOq);
    if (vgOq == shell::OperacaoTela::Limpa && !vgPriVez) {
        m_anoReservado = 0;
        m_textoMontado.clear();
        const bool antes = vgPriVez;
        vgPriVez = true;
        Campo(kHora).Text(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        vgPriVez = antes;
    }
    if (vgOq == shell::OperacaoTela::DepoisDoCommit && std::abs(situacao) == Incluindo && resposta.isEmpty()) {
        m_anoReservado = 0;
        // A new order without a text gets the supplier's; a text the user typed is kept.
        const QString numero = vgTb->Fields(QStringLiteral("Numero_orcamento")).Value().toString();
        const QString texto = TextoOrdem(vgTb->Fields(QStringLiteral("Codigo")).Value().toString());
        if (!texto.isEmpty() && shell::Vazio(vgTb->Fields(QStringLiteral("Texto_ordem")).Value())) {
            try {
                core::gBD[0]->Execute(QStringLiteral("UPDATE Orcamento SET Texto_ordem = ? WHERE Numero_orcamento = ?"),
                                      {texto, numero});
                Reposition();
            } catch (const engine::DbError& e) {
                resposta = shell::RespostaExecutar::TextoErro(e.origem(), e.numero(), e.descricao());
            }
        }
    }
    return resposta;
}

void frmFrm00417::Reposition() {
    shell::TelaEntrada::Reposition();
    HabilitaImpressao();
}

// A saved order prints, once its document report is in the program.
void frmFrm00417::HabilitaImpressao() {
    if (!m_imprime) return; // the load repositions before the buttons exist
    m_imprime->setEnabled(vgSituacao == Navegando && shell::RelatorioDisponivel(kDocumentoOrdem));
}

// Reserved once per order being inserted, from the year of its date (today's when empty).
void frmFrm00417::GeraNumeroOrdem() {
    if (vgSituacao != Incluindo || vgPriVez || !Texto(kNumero).remove(u'/').trimmed().isEmpty()) return;
    QDate dia = Campo(kData).Value().toDate();
    if (!dia.isValid()) dia = core::Hoje();
    try {
        const QString numero = ReservaNumeroOrdem(dia.year());
        m_anoReservado = dia.year();
        Campo(kNumero).Text(numero);
    } catch (const engine::DbError& e) {
        shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

void frmFrm00417::CarregaDadosVeiculo() {
    auto veiculo = Linha(QStringLiteral("SELECT [Codigo secretaria], Codigo_m FROM Veiculo WHERE Codigo_v = ?"),
                         Preenchido(Texto(kVeiculo), 3));
    if (veiculo->Eof()) return;
    Campo(kSecretaria).Text(veiculo->Fields(0).Value().toString());
    Campo(kMotorista).Text(veiculo->Fields(1).Value().toString());
}

QString frmFrm00417::TextoOrdem(const QString& fornecedor) {
    if (fornecedor.trimmed().isEmpty()) return {};
    auto f = Linha(QStringLiteral("SELECT * FROM Fornecedor WHERE Codigo = ?"), fornecedor.trimmed());
    if (f->Eof()) return {};
    auto campo = [&f](const char* nome) { return f->Fields(QString::fromUtf8(nome)).Value().toString().trimmed(); };
    return QStringLiteral("Envio a Empresa, ") + campo("Nome") + QStringLiteral(", localizada na ") + campo("Endereco") +
           QStringLiteral(", no Bairro ") + campo("Bairro") + QStringLiteral(", Cep: ") + campo("Cep") +
           QStringLiteral(", ") + campo("Cidade") + QStringLiteral(", Telefone: ") + campo("Fone") +
           QStringLiteral(", CNPJ: ") + campo("Cnpj");
}

// The memo follows the supplier while it still holds a text built here (or none).
void frmFrm00417::MontaTextoOrdem() {
    const QString texto = TextoOrdem(Preenchido(Texto(kFornecedor), 5));
    if (texto.isEmpty()) return;
    const QString atual = Campo(kTexto).Text().trimmed();
    if (!atual.isEmpty() && atual != m_textoMontado) return;
    m_textoMontado = texto;
    Campo(kTexto).Text(texto);
}

bool frmFrm00417::eventFilter(QObject* objeto, QEvent* evento) {
    const bool digitando = !vgPriVez && (vgSituacao == Incluindo || vgSituacao == Alterando);
    if (digitando && evento->type() == QEvent::FocusIn && objeto == txtCp(kData) && Texto(kData).remove(u'/').isEmpty())
        Campo(kData).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    if (digitando && evento->type() == QEvent::FocusOut) {
        try {
            // A date left empty (the focus passing through at an insert) draws no number yet: its
            // year would be today's, whatever date the clerk then types.
            if (objeto == txtCp(kData) && Campo(kData).Value().toDate().isValid()) GeraNumeroOrdem();
            if (objeto == txtCp(kVeiculo)) CarregaDadosVeiculo();
            if (objeto == txtCp(kFornecedor)) MontaTextoOrdem();
        } catch (const engine::DbError& e) {
            shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        }
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

QString frmFrm00417::Valida() {
    if (!Campo(kData).Value().toDate().isValid()) return FalhaVazio(kData);
    GeraNumeroOrdem();
    // The required boxes, in the order the rules run; each refusal names the box by its caption.
    for (int caixa : {kNumero, kVeiculo, kSecretaria, kMotorista, kSecretario, kFornecedor})
        if (Texto(caixa).remove(u'/').trimmed().isEmpty()) return FalhaVazio(caixa);
    QApplication::processEvents();
    return {};
}

QString frmFrm00417::Gancho(int codigo) {
    // An order goes with its items, in the delete's own unit of work.
    if (codigo == shell::OperacaoTela::AntesDeExcluir) {
        static const LigacaoItens ordem{QStringLiteral("Orcamento"), QStringLiteral("Orcamento_item"),
                                        {QStringLiteral("Numero_orcamento")}, QString(), QStringLiteral("Valor")};
        ExcluiItensDoCabecalho(*core::gBD[0], ordem, {vgTb->Fields(QStringLiteral("Numero_orcamento")).Value()});
    }
    return {};
}

} // namespace zov::lancamentos

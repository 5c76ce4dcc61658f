#include "postings/combustivel/frmFrm00322.h"
#include "core/base/Relogio.h"
#include "shell/campos/RazaoDoFoco.h"

#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/LinhaEstado.h"
#include "platform/ui/TarvoPainel.h"
#include "postings/base/DataLancamento.h"
#include "postings/base/Exercicio.h"
#include "postings/base/ItensLancamento.h"
#include "postings/combustivel/GravacaoAbastecimento.h"
#include "postings/combustivel/LimitesAbastecimento.h"
#include "postings/combustivel/frmFrm00394.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ListaConsulta.h"
#include "shell/entrada/Navegacao.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/TituloInteiro.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;
namespace Sit = shell::SituacaoTela;

// The fill-up requisition and the fill-up voucher, which take the fill-up number in box 5.
const QString kRequisicao = QStringLiteral("frmRel00343");
const QString kAutorizacao = QStringLiteral("frmRel00395");

enum Caixa {
    kData = 0, kNumero = 1, kBloco = 2, kVeiculo = 3, kOdometro = 4, kTotal = 5, kContrato = 6, kSecretaria = 7,
    kQtdContrato = 8, kQtdAbastecida = 9, kSaldo = 10, kMotorista = 11, kPercurso = 12, kKmUltimo = 13,
    kSaldoMensal = 14, kPagamento = 15, kEnvio = 16,
};

enum Coluna { kTipo = 0, kCombustivel = 1, kQuantidade = 2, kValorLitro = 3, kTotalItem = 4 };

const QString kPagamentoPadrao = QStringLiteral("1-Autorização para Faturamento Mensal");

// The contracts the posting's vehicle (box 3) is linked to.
const shell::ConsultaCampo kContratosDoVeiculo{
    QStringLiteral("SELECT Numero_contrato FROM Veiculo_contrato WHERE Codigo_v = ? ORDER BY Numero_contrato"),
    QStringLiteral("Numero_contrato"), 3, QStringLiteral("contrato do veículo"), false, {QStringLiteral("Contrato")},
    QStringLiteral("número"), QStringLiteral("Vincule o contrato ao veículo em Informações > Veículos primeiro."), true};

QList<shell::CampoEntrada> CamposAbastecimento() {
    return {
        Data("Data abastece", 14875, "Data"),
        Texto("Numero abastece", 14877, "Número", "99.99.999"),
        Codigo("Autorizacao", 14879, "No. do Bloco", "9999999999"),
        consultas::ComConsulta(Codigo("Veiculo", 14881, "Veículo", "999"), consultas::Veiculos()),
        Numero("Kmrodados", 14883, "Odometro", "999.999.999.999"),
        Numero("Total abastece", 14885, "Total dos Itens R$", "999.999.999,99"),
        consultas::ComConsulta(Texto("Numero_contrato", 14893, "Contrato", "@!", 140), kContratosDoVeiculo),
        consultas::ComConsulta(Codigo("Codigo secretaria", 14895, "Secretaria", "99"), consultas::Secretarias()),
        Oculto(),
        Oculto(),
        Oculto(),
        consultas::ComConsulta(Texto("Nome", 14901, "Motorista", "@!", 320), consultas::NomesMotoristas()),
        Memo("Percurso", 14902, "Percurso Percorrido", 360),
        Oculto(),
        Oculto(),
        Lista("Tipo_pagamento", 14910, "Tipo de Pagamento",
              "1-Autorização para Faturamento Mensal|2-Cartão Combustível|3-Cartão Corporativo|4-Suprimento de Fundos"),
        Codigo("Envio", 14912, "Mês de Envio ao TCE", "999999"),
    };
}

// A price per litre as stored: the mask's two places, or up to four for a price the distribution
// worked out from a sum of money shared by litres, so that the grid never shows a rounded copy
// that an edit of the row would store.
QString TextoDoPreco(const QVariant& valor) {
    if (shell::Vazio(valor)) return {};
    const Decimal preco = ValorDecimal(valor);
    int casas = 2;
    while (casas < Decimal::kCasas && preco.roundHalfEven(casas) != preco) ++casas;
    return preco.format(casas, u',', u'.');
}

const QList<shell::ColunaDetalhe> kColunasItens = {
    {QStringLiteral("Tipo combustivel"), QStringLiteral("Tipo"), 0, QStringLiteral("@!"), false, 151, {},
     QStringLiteral("1 - COMBUSTÍVEL|2 - LUBRIFICANTE|3 - FLEX")},
    // The fuels and lubricants of the row's type.
    {QStringLiteral("Codigo_c"), QStringLiteral("Descrição"), 0, QStringLiteral("999"), true, 373, {}, {},
     consultas::CombustiveisDoTipo(), shell::PelasCelulas({kTipo})},
    {QStringLiteral("Qtd_posta"), QStringLiteral("Qtd. Posta"), 1, QStringLiteral("99.999,999"), false, 90},
    {QStringLiteral("Valor_litro"), QStringLiteral("Valor do Litro R$"), 1, QStringLiteral("9.999,99"), false, 110,
     TextoDoPreco},
    {QStringLiteral("Total"), QStringLiteral("Total R$"), 1, QStringLiteral("999.999.999,99"), false, 100},
};


QString Fmt(Decimal v) {
    return LimitesAbastecimento::Formata(v);
}

QString Direita(Decimal v) {
    return Fmt(v).rightJustified(14, u' ');
}

// The registered unit price of a fuel.
Decimal PrecoCombustivel(const QString& codigo) {
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [Valor] FROM [Combustivel] WHERE [Codigo_c] = ?"), {codigo});
    return rs->Eof() ? Decimal() : ValorDecimal(rs->Fields(0).Value());
}

} // namespace

frmFrm00322::frmFrm00322(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00322"));
    vgFormID = 322;
    vgIdentTab = QStringLiteral("Abastecimento");
    vgIndDefault = QStringLiteral("Data abastece");
    vgDbAtual = 0;
    vgUltimoTabIndex = 11;
    shell::OpcoesEntrada opcoes;
    opcoes.recarregaNaSaida = true;
    opcoes.colunasFormulario = 2;
    opcoes.figuraFundo = 14869;
    opcoes.travaAbertaAposInclusao = true; // the new posting's items are typed at once
    opcoes.logoLateral = QStringLiteral("VORTAN");
    Carrega(14870, QStringLiteral("Lançamento de Abastecimento"), CamposAbastecimento(), opcoes);
    Campo(kTotal).Locked(true); // kept by the items
    MontaExibicoes();
    MontaItens();
    MontaBotoes();
    ChecagensDoRegistro().Declara(QStringLiteral("Controle/Bloco já lançado"),
                                  [this](const QVariantList&, const QVariantList&) { return BlocoRepetido(); });
    for (int caixa : {kData, kBloco, kVeiculo, kOdometro, kContrato, kPagamento, kEnvio})
        txtCp(caixa)->installEventFilter(this);
    Campo(kNumero).Locked(LeModoNumeracao() != ModoNumeracao::Manual);
    connect(&Campo(kContrato), &shell::FormataCampos::Alterado, this, [this] {
        if (Texto(kContrato) != m_contratoAvisado) RetiraAvisoContrato();
    });
    connect(&Campo(kVeiculo), &shell::FormataCampos::Alterado, this, [this] {
        if (!vgPriVez && vgSituacao != Sit::Navegando) TrazDadosDoVeiculo();
    });
    connect(&Campo(kData), &shell::FormataCampos::Alterado, this, [this] { m_envio.Segue(); });
}

void frmFrm00322::MontaExibicoes() {
    struct Exibe {
        int campo;
        int legenda;
        const char* padrao;
        const char* nome;
    };
    const Exibe exibicoes[] = {{kQtdContrato, 14897, "QTD. Contrato", "Vcontrato"},
                               {kQtdAbastecida, 14898, "QTD. Abastecido", "Vcolocado"},
                               {kSaldo, 14899, "Saldo à Abastecer", "Vsaldo"},
                               {kKmUltimo, 14904, "Km Último Abaste.", "Km_ultimo"},
                               {kSaldoMensal, 14909, "Saldo R$", "Gsaldo"}};
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    auto* linha = new QHBoxLayout;
    for (const Exibe& e : exibicoes) {
        m_rotulos[e.campo] = new QLabel(QString::fromUtf8(e.padrao), Painel());
        m_exibicoes[e.campo] = new QLineEdit(Painel());
        m_exibicoes[e.campo]->setObjectName(QString::fromUtf8(e.nome));
        m_exibicoes[e.campo]->setReadOnly(true);
        m_exibicoes[e.campo]->setFocusPolicy(Qt::NoFocus);
        m_exibicoes[e.campo]->setAlignment(Qt::AlignRight);
        m_exibicoes[e.campo]->setMaximumWidth(110);
        linha->addWidget(m_rotulos[e.campo]);
        linha->addWidget(m_exibicoes[e.campo]);
    }
    linha->addStretch(1);
    grade->addLayout(linha, grade->rowCount(), 0, 1, grade->columnCount());
    m_rotulos[kSaldoMensal]->setVisible(false);
    m_exibicoes[kSaldoMensal]->setVisible(false);
}

void frmFrm00322::MontaBotoes() {
    const QList<QPushButton*> botoes = AcrescentaBotoes(
        {{0, QStringLiteral("Requisição"), QStringLiteral("Imprime a requisição de abastecimento")},
         {0, QStringLiteral("Pesquisa Número"), QStringLiteral("Pesquisa pelo número do abastecimento")},
         {0, QStringLiteral("Pesquisa Bloco"), QStringLiteral("Pesquisa pelo número do controle/bloco")},
         {0, QStringLiteral("Consulta Placa"), QStringLiteral("Consulta os abastecimentos pela placa")},
         {0, QStringLiteral("Autorização"), QStringLiteral("Imprime a autorização de abastecimento")}});
    std::copy(botoes.begin(), botoes.end(), m_botoes);
    // The requisition and the voucher of the saved fill-up shown, aimed at the printer; each button
    // waits for its report to be in the program.
    m_impressao = new ImpressaoDaPostagem(*this);
    m_impressao->Acrescenta(m_botoes[0], kRequisicao);
    m_impressao->Acrescenta(m_botoes[4], kAutorizacao,
                            QStringLiteral("Grave o abastecimento para imprimir a sua autorização"));
    connect(m_botoes[0], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        shell::AbreRelatorioPreenchido(kRequisicao, {.caixas = {{"txtCp(5)", Texto(kNumero)}}, .naImpressora = true});
    });
    connect(m_botoes[4], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        shell::AbreRelatorioPreenchido(
            kAutorizacao,
            {.caixas = {{"txtCp(4)", "1-INDIVIDUAL"}, {"txtCp(5)", Texto(kNumero)}}, .naImpressora = true});
    });
    connect(m_botoes[1], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        bool ok = false;
        const QString r = shell::PerguntaTexto(this, QStringLiteral("Pesquisa Número do Abastecimento"),
                                               QStringLiteral("Digite o número do abastecimento"), &ok);
        if (ok) PesquisaNumero(r);
    });
    connect(m_botoes[2], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        bool ok = false;
        const QString r = shell::PerguntaTexto(this, QStringLiteral("Pesquisa Número do Controle/Bloco"),
                                               QStringLiteral("Digite o número do controle/bloco"), &ok);
        if (ok) PesquisaBloco(r);
    });
    connect(m_botoes[3], &QPushButton::clicked, this, [this] {
        if (vgPriVez) return;
        // A window of its own beside the fill-up window, which it moves to the chosen fill-up.
        if (!m_consultaPlaca) m_consultaPlaca = new frmFrm00394(this, this);
        m_consultaPlaca->show();
        m_consultaPlaca->raise();
        m_consultaPlaca->activateWindow();
    });
}

void frmFrm00322::MontaItens() {
    shell::GradeDetalhe* itens = DefineDetalhe(QStringLiteral("Item abastece"), QStringLiteral("Item_abastece"),
                                               QStringLiteral("Numero abastece"), QStringLiteral("Numero abastece"),
                                               kColunasItens);
    itens->DefineChaves(LigacaoAbastecimento().camposChave, LigacaoAbastecimento().camposChave);
    itens->valida = [this](const QVariantList& linha) { return ValidaItem(linha); };
    itens->mensagemRepetida = QStringLiteral("Este combustível já foi lançado neste abastecimento!");
    itens->padrao = [this](int coluna) { return PadraoItem(coluna); };
    itens->aoEditar = [this](int coluna, QVariantList& valores) { AoEditarItem(coluna, valores); };
    itens->naUnidade = [this](engine::Database& banco, const QVariantList& lidos, const QVariantList& valores) {
        GravaNaUnidade(banco, lidos, valores);
    };
    // Other stations post items of the vehicle meanwhile: the sums are made again in the row's unit.
    itens->checagens.Declara(QStringLiteral("contrato, tanque e limite mensal"),
                             [this](const QVariantList& linha, const QVariantList& guardada) {
                                 if (linha.value(kCombustivel).toString().toInt() <= 0) return shell::Achado{};
                                 return AchadoDosLimites(ItemDaLinha(linha, guardada));
                             });
    itens->depois = [this] {
        AtualizaSaldoMensal();
        AtualizaSaldoContrato();
    };
    // A total typed by hand belongs to the row's edit it was typed in: saved or given up, it ends there.
    itens->aoTerminar = [this] {
        m_totalDigitado = false;
        m_precoDoCadastro = false;
        m_linhaDoTotal.clear();
    };
    itens->Segue();
}

QLineEdit* frmFrm00322::Exibicao(int campo) const {
    return campo >= 0 && campo < 15 ? m_exibicoes[campo] : nullptr;
}

QLabel* frmFrm00322::RotuloExibicao(int campo) const {
    return campo >= 0 && campo < 15 ? m_rotulos[campo] : nullptr;
}

QDate frmFrm00322::DataCabecalho() {
    return Campo(kData).Value().toDate();
}

QString frmFrm00322::Veiculo() const {
    return Texto(kVeiculo);
}

void frmFrm00322::Mensagem(const QString& texto) {
    if (shell::Avisos().mensagem) shell::Avisos().mensagem(texto);
}

void frmFrm00322::Cancela() {
    if (shell::Ambiente().cancelaAlteracoes) shell::Ambiente().cancelaAlteracoes();
}

QString frmFrm00322::Executar(int vgOq) {
    if (vgOq == shell::OperacaoTela::Limpa) {
        m_numeracao.Encerra();
        GuardaExibicoes();
        LimpaExibicoes();
    }
    // A new fill-up gets the number of its date's day before the save's checks: its items are tied
    // to the number, and none is stored without it.
    if (vgOq == shell::OperacaoTela::Valida) {
        const QString recusa = m_numeracao.AoGravar();
        if (!recusa.isEmpty()) return recusa;
    }
    const QString resposta = shell::TelaEntrada::Executar(vgOq);
    if (vgOq == shell::OperacaoTela::DepoisDoCommit) m_numeracao.Encerra();
    // The displays belong to the posting they were worked out for: another posting shown clears them.
    if (vgOq == shell::OperacaoTela::MostraRegistro && ChaveNaTela() != m_chaveExibida) LimpaExibicoes();
    if (vgOq == shell::OperacaoTela::MostraRegistro) DevolveExibicoes();
    // A stored posting shown: its defaults are put when its edit begins.
    if (vgOq == shell::OperacaoTela::MostraRegistro) {
        m_padroesPostos = false;
        m_envio.Esquece();
    }
    return resposta;
}

QStringList frmFrm00322::ChaveNaTela() const {
    return {Texto(kData), Texto(kNumero), Veiculo()};
}

void frmFrm00322::LimpaExibicoes() {
    if (!m_exibicoes[kSaldo]) return; // the window's load shows its first record before they exist
    for (int i : {kQtdContrato, kQtdAbastecida, kSaldo, kKmUltimo, kSaldoMensal}) m_exibicoes[i]->clear();
    m_exibicoes[kSaldo]->setStyleSheet(QString());
    m_rotulos[kSaldoMensal]->setVisible(false);
    m_exibicoes[kSaldoMensal]->setVisible(false);
    m_chaveExibida.clear();
}

void frmFrm00322::GuardaExibicoes() {
    // A posting cleared again while a new one is typed (its own figures) keeps the first one's.
    if (m_exibicoesGuardadas || m_chaveExibida.isEmpty() || !m_exibicoes[kSaldo]) return;
    ExibicoesGuardadas guardadas;
    guardadas.chave = m_chaveExibida;
    for (int i : {kQtdContrato, kQtdAbastecida, kSaldo, kKmUltimo, kSaldoMensal}) guardadas.textos[i] = m_exibicoes[i]->text();
    guardadas.mensal = m_exibicoes[kSaldoMensal]->isVisibleTo(this);
    m_exibicoesGuardadas = guardadas;
}

// The first posting shown after the new one ended: the one the figures were kept with gets them
// back, "Km Último Abaste." as it was worked out and the contract's and the month's balances as the
// file holds them now; any other posting drops them.
void frmFrm00322::DevolveExibicoes() {
    if (!m_exibicoesGuardadas || vgSituacao == Sit::Incluindo) return;
    const ExibicoesGuardadas guardadas = *std::exchange(m_exibicoesGuardadas, std::nullopt);
    if (guardadas.chave != ChaveNaTela() || !m_chaveExibida.isEmpty()) return;
    for (int i : {kQtdContrato, kQtdAbastecida, kSaldo, kKmUltimo, kSaldoMensal}) m_exibicoes[i]->setText(guardadas.textos[i]);
    m_rotulos[kSaldoMensal]->setVisible(guardadas.mensal);
    m_exibicoes[kSaldoMensal]->setVisible(guardadas.mensal);
    m_chaveExibida = guardadas.chave;
    AtualizaSaldoMensal();
    if (!guardadas.textos[kSaldo].isEmpty()) AtualizaSaldoContrato();
}

// --- Header ------------------------------------------------------------------------------------

QString frmFrm00322::Valida() {
    // The defaults are in their boxes since the posting began to be typed (PoePadroes): the rules
    // only read, and a refused save leaves the window as the clerk sees it.
    if (!DataCabecalho().isValid()) return FalhaVazio(kData);
    if (LeModoNumeracao() == ModoNumeracao::Manual && shell::Vazio(Campo(kNumero).Value())) return FalhaVazio(kNumero);
    if (shell::Vazio(Campo(kVeiculo).Value())) return FalhaVazio(kVeiculo);
    if (ValorDecimal(Campo(kOdometro).Value()) <= Decimal()) return FalhaInvalido(kOdometro);
    if (shell::Vazio(Campo(kSecretaria).Value())) return FalhaVazio(kSecretaria);
    if (shell::Vazio(Campo(kPagamento).Value())) return FalhaVazio(kPagamento);
    if (Texto(kEnvio).toInt() <= 0) return FalhaVazio(kEnvio);
    if (!shell::MesDeEnvioValido(Texto(kEnvio))) return Falha(kEnvio, shell::MensagemEnvioInvalido());
    return {};
}

QString frmFrm00322::Gancho(int codigo) {
    engine::Database& banco = *core::gBD[0];
    auto chaveGuardada = [this] {
        return QVariantList{vgTb->Fields(QStringLiteral("Data abastece")).Value(),
                            vgTb->Fields(QStringLiteral("Numero abastece")).Value(),
                            vgTb->Fields(QStringLiteral("Veiculo")).Value()};
    };
    switch (codigo) {
    case shell::OperacaoTela::AntesDeExcluir:
        // The items go with their header, in the delete's own unit of work.
        ExcluiItensDoCabecalho(banco, LigacaoAbastecimento(), chaveGuardada());
        return {};
    case shell::OperacaoTela::RecarregaVariaveis:
        m_chaveGuardada = chaveGuardada();
        return {};
    case shell::OperacaoTela::DepoisDeGravar: {
        const QVariantList chave = chaveGuardada();
        auto campo = [this](const char* nome) { return vgTb->Fields(QString::fromUtf8(nome)).Value(); };
        if (vgSituacao == Sit::Alterando && !m_chaveGuardada.isEmpty()) {
            // The items follow their header, inside the save's unit of work.
            engine::Parametros valores = chave;
            valores << campo("Codigo secretaria") << campo("Numero_contrato")
                    << ModalidadeDoVeiculo(banco, chave[2].toString());
            valores += m_chaveGuardada;
            banco.Execute(QStringLiteral("UPDATE [Item abastece] SET [Data abastece] = ?, [Numero abastece] = ?, "
                                         "[Veiculo] = ?, [Codigo secretaria] = ?, [Numero_contrato] = ?, "
                                         "[Tipo_carro] = ? "
                                         "WHERE [Data abastece] = ? AND [Numero abastece] = ? AND [Veiculo] = ?"),
                          valores);
            if (banco.RecordsAffected() > 0)
                core::RegistraLog(0, QStringLiteral("Abastecimento %1: %2 item(ns) seguiram o lançamento alterado")
                                         .arg(chave.value(1).toString())
                                         .arg(banco.RecordsAffected()));
        }
        m_chaveGuardada.clear();
        AtualizaKmRodados(banco, chave[2].toString(), chave[0].toDate(), chave[1].toString(),
                          campo("Kmrodados").toDouble());
        return {};
    }
    default:
        return {};
    }
}

void frmFrm00322::Reposition() {
    // The numbering mode is the entity's, which the entity window may change while this one is open.
    Campo(kNumero).Locked(LeModoNumeracao() != ModoNumeracao::Manual);
    shell::TelaEntrada::Reposition();
    if (m_impressao) m_impressao->Atualiza();
}

void frmFrm00322::AposLimpar() {
    if (m_impressao) m_impressao->Desabilita();
    m_envio.Esquece();
    PoePadroes();
}

bool frmFrm00322::eventFilter(QObject* objeto, QEvent* evento) {
    int campo = -1;
    for (int i : {kData, kBloco, kVeiculo, kOdometro, kContrato, kPagamento, kEnvio})
        if (objeto == txtCp(i)) campo = i;
    if (campo >= 0 && !vgPriVez) {
        const bool navegando = vgSituacao == Sit::Navegando;
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
            if (campo == kData && enter && !navegando && !GeraNumeroLancamento()) return true;
            if (campo == kVeiculo && !navegando) ChecaVeiculoAbastecimento();
            if (campo == kContrato && enter && !navegando) {
                ConfereContrato();
                MostraSaldoContrato();
            } else if (campo == kContrato && enter) {
                AtualizaSaldoContrato(); // a saved posting's figures, read afresh
            }
        } else if (evento->type() == QEvent::FocusIn) {
            AoEntrar(campo);
        } else if (evento->type() == QEvent::FocusOut && campo == kVeiculo && !navegando) {
            // After the field controller has padded the code typed short ("1" is vehicle 001).
            QTimer::singleShot(0, this, [this] {
                if (vgSituacao != Sit::Navegando) TrazDadosDoVeiculo();
            });
        } else if (evento->type() == QEvent::FocusOut && campo == kContrato && !navegando &&
                   !shell::FocoEmprestado(static_cast<QFocusEvent*>(evento)->reason())) {
            ConfereContrato();
        } else if (evento->type() == QEvent::FocusOut && campo == kOdometro &&
                   !shell::FocoEmprestado(static_cast<QFocusEvent*>(evento)->reason())) {
            // A question or a message box taking the focus (Cancelar's question asked from this
            // box) is no leaving: the odometer's messages come when the clerk moves on.
            QTimer::singleShot(0, this, [this] { ChecaOdometroTrocas(); });
        } else if (evento->type() == QEvent::FocusOut && campo == kData && !navegando) {
            SaiDaData(*static_cast<QFocusEvent*>(evento));
        }
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

// A date refused here (not a date, or outside the working year) keeps the posting being typed and
// the focus in the date box, its text selected for the correction: the rest of what was typed is
// not thrown away, and the Enter goes no further (the next box would complain of the missing number).
bool frmFrm00322::GeraNumeroLancamento() {
    if (!AceitaDataLancamento(DataCabecalho(), *txtCp(kData), [this](const QString& m) { Mensagem(m); })) return false;
    if (m_numeracao.FaltaNumero()) m_numeracao.Sorteia();
    return true;
}

// The number is the program's to fill: a new posting whose date box is left by Tab or a click
// (not Enter) gets the number of its date's day there, so that the boxes after the date never
// complain of a missing number while the user types on. A refused date is told as on Enter, once
// the focus has settled.
void frmFrm00322::SaiDaData(const QFocusEvent& evento) {
    if (m_numeracao.AoSair(evento).isEmpty()) return;
    m_dataEmRecusa = true;
    QTimer::singleShot(0, this, [this] {
        if (m_numeracao.FaltaNumero()) GeraNumeroLancamento();
        m_dataEmRecusa = false;
    });
}

// The posting's date is told in its own words when leaving it draws the number (SaiDaData).
bool frmFrm00322::DataDitaPelaJanela(int campo) const {
    return campo == kData && m_numeracao.FaltaNumero();
}

void frmFrm00322::AoEntrar(int campo) {
    if (campo == kBloco && LeModoNumeracao() == ModoNumeracao::Automatica && vgSituacao == Sit::Incluindo &&
        m_numeracao.SemNumero()) {
        QTimer::singleShot(0, this, [this] {
            // Not when leaving the date tells of a refused date and takes the focus back there: its
            // message box runs this while it is shown, the focus still here.
            if (m_dataEmRecusa || QApplication::focusWidget() != txtCp(kBloco) || vgSituacao != Sit::Incluindo ||
                !m_numeracao.SemNumero())
                return;
            Mensagem(QStringLiteral("Número não pode ficar vázio, tecle ENTER na Data!"));
            Cancela();
        });
        return;
    }
    if (vgSituacao == Sit::Navegando) return;
    if (campo == kOdometro && ValorDecimal(Campo(kOdometro).Value()) == Decimal()) CalculaKmUltimoAbastecimento();
    // The payment type and the month of sending have theirs already (PoePadroes): a box entered
    // after a refusal that names it keeps what the refusal is about.
    if (campo == kData) PoePadrao(campo);
}

// The payment type and the month of sending take their defaults as soon as the posting is being
// typed (a new one, or a stored one whose edit began), so that the clerk sees them before the save
// and no rule refuses an emptiness the program fills itself; they are stored by the save alone.
void frmFrm00322::PoePadroes() {
    m_padroesPostos = true;
    // The box whose typing begins the edit is the clerk's: emptied, it stays empty.
    for (int campo : {kPagamento, kEnvio})
        if (QApplication::focusWidget() != txtCp(campo)) PoePadrao(campo);
}

void frmFrm00322::CarregaVariaveis(int origem) {
    if (origem == 1 && !vgPriVez && vgSituacao == Sit::Alterando && !m_padroesPostos) PoePadroes();
}

// The default of an empty box of a posting being typed: today's date, the first payment type, the
// month of sending of the posting's date (MMYYYY).
void frmFrm00322::PoePadrao(int campo) {
    if (vgSituacao == Sit::Navegando) return;
    switch (campo) {
    case kData:
        if (!DataCabecalho().isValid() && Texto(kData).remove(u'/').trimmed().isEmpty())
            Campo(kData).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
        break;
    case kPagamento:
        if (Texto(kPagamento).isEmpty()) Campo(kPagamento).Text(kPagamentoPadrao);
        break;
    case kEnvio:
        if (Texto(kEnvio).toInt() <= 0) m_envio.Segue();
        break;
    default:
        break;
    }
}

// The vehicle's secretariat and driver come with the vehicle, whenever its box comes to name one:
// typed by hand and left, typed whole, or chosen from the list.
void frmFrm00322::TrazDadosDoVeiculo() {
    engine::Database& banco = *core::gBD[0];
    try {
        auto carro = banco.OpenRecordset(
            QStringLiteral("SELECT [Codigo secretaria], [Codigo_m] FROM [Veiculo] WHERE [Codigo_v] = ?"), {Veiculo()});
        if (carro->Eof()) return;
        Campo(kSecretaria).Text(carro->Fields(0).Value().toString());
        auto motorista = banco.OpenRecordset(QStringLiteral("SELECT [Nome] FROM [Motorista] WHERE [Codigo_m] = ?"),
                                             {carro->Fields(1).Value()});
        if (!motorista->Eof()) Campo(kMotorista).Text(motorista->Fields(0).Value().toString());
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

QString frmFrm00322::LancamentoDoBloco(const QString& bloco, const QVariantList& chave) {
    if (bloco.toLongLong() <= 0) return {};
    QString sql = QStringLiteral("SELECT [Numero abastece] FROM [Abastecimento] WHERE [Autorizacao] = ?");
    engine::Parametros valores{bloco};
    if (!chave.isEmpty()) {
        sql += QStringLiteral(" AND NOT ([Data abastece] = ? AND [Numero abastece] = ? AND [Veiculo] = ?)");
        valores += chave;
    }
    auto outro = core::gBD[0]->OpenRecordset(sql, valores);
    return outro->Eof() ? QString() : outro->Fields(0).Value().toString();
}

shell::Achado frmFrm00322::BlocoRepetido() {
    const QString bloco = Texto(kBloco);
    QVariantList chave;
    if (vgSituacao == Sit::Alterando) {
        // A stored fill-up that keeps its block number is not refused for it.
        if (Campo(kBloco).OriginalValue().toString().trimmed() == bloco) return {};
        for (const char* campo : {"Data abastece", "Numero abastece", "Veiculo"})
            chave << vgTb->Fields(QString::fromUtf8(campo)).Value();
    }
    const QString numero = LancamentoDoBloco(bloco, chave);
    if (numero.isEmpty()) return {};
    shell::Achado achado;
    achado.recusas << QStringLiteral("Já foi lançado esse Controle/Bloco no abastecimento: ") + numero;
    achado.foco = txtCp(kBloco);
    return achado;
}

void frmFrm00322::ChecaVeiculoAbastecimento() {
    try {
        if (vgSituacao != Sit::Incluindo) return;
        const QString numero = LancamentoDoBloco(Texto(kBloco), {});
        if (numero.isEmpty()) return;
        QTimer::singleShot(0, this, [this, numero] {
            Mensagem(QStringLiteral("Já foi lançado esse Controle/Bloco no abastecimento: ") + numero);
            Cancela();
        });
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

void frmFrm00322::CalculaKmUltimoAbastecimento() {
    const QDate dia = DataCabecalho();
    if (!dia.isValid()) return;
    try {
        m_chaveExibida = ChaveNaTela();
        m_exibicoes[kKmUltimo]->setText(
            Fmt(Decimal::fromDouble(LimitesAbastecimento::KmUltimoAbastecimento(Veiculo(), dia))).chopped(3));
        MostraSaldoMensal(dia);
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

// "Saldo R$": the vehicle's monthly limit less what its fill-ups of the month cost, shown while the
// month has a limit. Throws the engine's DbError.
void frmFrm00322::MostraSaldoMensal(const QDate& dia) {
    const auto limite = LimitesAbastecimento::Limite(Veiculo(), dia);
    m_rotulos[kSaldoMensal]->setVisible(limite.has_value());
    m_exibicoes[kSaldoMensal]->setVisible(limite.has_value());
    if (limite)
        m_exibicoes[kSaldoMensal]->setText(Fmt((limite->valor - limite->gasto).roundHalfEven(3)));
    else
        m_exibicoes[kSaldoMensal]->clear();
}

// After an item was saved or deleted the monthly balance shown follows what the month now holds.
void frmFrm00322::AtualizaSaldoMensal() {
    if (!m_exibicoes[kSaldoMensal]->isVisibleTo(this) || !DataCabecalho().isValid()) return;
    try {
        MostraSaldoMensal(DataCabecalho());
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

void frmFrm00322::ChecaOdometroTrocas() {
    const double km = ValorDecimal(Campo(kOdometro).Value()).toDouble();
    if (vgSituacao == Sit::Incluindo && km > 0) {
        const QString ultimo = m_exibicoes[kKmUltimo]->text();
        const auto valor = Decimal::parse(ultimo, u',', u'.');
        if (valor && km <= valor->toDouble()) {
            Mensagem(QStringLiteral("Km Rodados menor que o KM Último Abastecimento"));
            txtCp(kOdometro)->setFocus();
        }
    }
    if (vgSituacao == Sit::Incluindo && Texto(kNumero).remove(u'.').trimmed().isEmpty() &&
        LeModoNumeracao() == ModoNumeracao::Automatica) {
        Mensagem(QStringLiteral("O Número gerado pelo sistema está vázio, é preciso teclar Enter na Data!"));
        txtCp(kData)->setFocus();
    }
    try {
        auto carro = core::gBD[0]->OpenRecordset(
            QStringLiteral("SELECT [Odometro_troca], [Km_oleo], [Odometro_troca_pneu], [Km_pneu] FROM [Veiculo] "
                           "WHERE [Codigo_v] = ?"),
            {Veiculo()});
        if (carro->Eof() || km <= 0) return;
        auto valor = [&carro](int i) { return carro->Fields(i).Value().toDouble(); };
        if (valor(0) > 0 && valor(1) > 0 && km >= valor(0) && shell::Avisos().aviso)
            shell::Avisos().aviso(QStringLiteral("ESTE VEÍCULO ESTA NO PERÍODO DA TROCA DE ÓLEO DO MOTOR!"));
        if (valor(2) > 0 && valor(3) > 0 && km >= valor(2) && shell::Avisos().aviso)
            shell::Avisos().aviso(QStringLiteral("ESTE VEÍCULO ESTA NO PERÍODO DA TROCA DE PNEU!"));
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

void frmFrm00322::MostraSaldo(const QString& contrato, const QString& combustivel, bool cores) {
    const auto saldo = LimitesAbastecimento::Contrato(contrato, combustivel);
    if (!saldo) return;
    m_chaveExibida = ChaveNaTela();
    // Litres to the thousandth, as the items store them.
    m_exibicoes[kQtdContrato]->setText(LimitesAbastecimento::FormataLitros(saldo->contratado));
    m_exibicoes[kQtdAbastecida]->setText(LimitesAbastecimento::FormataLitros(saldo->abastecido));
    m_exibicoes[kSaldo]->setText(LimitesAbastecimento::FormataLitros(saldo->saldo()));
    if (!cores) return;
    const bool esgotado = saldo->contratado > Decimal() && saldo->saldo() <= Decimal();
    m_exibicoes[kSaldo]->setStyleSheet(esgotado ? QStringLiteral("font-weight: bold; color: white; background: red;")
                                                : QString());
}

void frmFrm00322::MostraSaldoContrato() {
    try {
        m_chaveExibida = ChaveNaTela();
        for (int i : {kQtdContrato, kQtdAbastecida, kSaldo})
            m_exibicoes[i]->setText(LimitesAbastecimento::FormataLitros(Decimal()));
        auto carro = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [Codigo_c] FROM [Veiculo] WHERE [Codigo_v] = ?"),
                                                 {Veiculo()});
        const QString combustivel = carro->Eof() ? QString() : carro->Fields(0).Value().toString();
        const QString contrato = Texto(kContrato);
        const QDate fim = LimitesAbastecimento::FimDoContrato(contrato);
        if (fim.isValid() && DataCabecalho().isValid() && DataCabecalho() > fim) {
            Mensagem(QStringLiteral("O contrato de abastecimento para este veiculo já terminou!"));
            QTimer::singleShot(0, this, [this] { txtCp(kVeiculo)->setFocus(); });
        }
        MostraSaldo(contrato, combustivel, true);
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

// A contract typed without its marks ("0022026") is the vehicle's contract with those letters and
// digits ("002/2026"), as the vehicle's contract grid takes it, when exactly one has them. Any other
// contract the vehicle does not have is told on the status line (the save refuses it), until the
// box holds another value.
void frmFrm00322::ConfereContrato() {
    const QString digitado = Texto(kContrato);
    if (digitado.isEmpty() || !Consulta(kContrato)) return;
    QString contrato;
    try {
        contrato = Consulta(kContrato)->CodigoNoBanco(*core::gBD[0], digitado, {Veiculo()});
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return;
    }
    if (!contrato.isEmpty()) {
        if (contrato != digitado) Campo(kContrato).Text(contrato);
        RetiraAvisoContrato();
        return;
    }
    const QString aviso =
        QStringLiteral("Contrato %1 não encontrado entre os contratos do veículo %2: escolha um na lista (F4)")
            .arg(digitado, Veiculo());
    if (aviso == m_avisoContrato && platform::LinhaEstado::Ultimo() == aviso) return; // told once
    m_avisoContrato = aviso;
    m_contratoAvisado = digitado;
    platform::LinhaEstado::Recusa(aviso);
}

// The status line's "not found" of a contract no longer in the box is withdrawn.
void frmFrm00322::RetiraAvisoContrato() {
    if (m_avisoContrato.isEmpty()) return;
    platform::LinhaEstado::Retira(m_avisoContrato);
    m_avisoContrato.clear();
    m_contratoAvisado.clear();
}

// After an item was saved (new or corrected) or deleted, the contract's figures follow what the
// items now hold, for the contract and the vehicle's fuel, whatever the row's type.
void frmFrm00322::AtualizaSaldoContrato() {
    if (Texto(kContrato).isEmpty()) return;
    try {
        auto carro = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [Codigo_c] FROM [Veiculo] WHERE [Codigo_v] = ?"),
                                                 {Veiculo()});
        if (!carro->Eof()) MostraSaldo(Texto(kContrato), carro->Fields(0).Value().toString(), true);
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
}

// --- Searches ----------------------------------------------------------------------------------

bool frmFrm00322::Pesquisa(const QString& campo, const QString& indice, const QString& valor, const QString& naoAchou) {
    if (!vgTb) return false;
    const QByteArray antes = !vgTb->Eof() && !vgTb->Bof() ? vgTb->Bookmark() : QByteArray();
    bool achou = false;
    try {
        // A table-type set seeks in the index, which stays its order; a filtered set finds.
        if (vgTb->Type() == engine::dbOpenTable) {
            vgTb->setIndex(indice);
            vgTb->Seek(QStringLiteral("="), {valor});
        } else {
            vgTb->FindFirst(QStringLiteral("[%1] = ?").arg(campo), engine::Parametros{valor});
        }
        achou = !vgTb->NoMatch();
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
    }
    if (!achou) {
        Mensagem(naoAchou);
        if (!antes.isEmpty()) vgTb->setBookmark(antes);
    }
    Reposition();
    return achou;
}

bool frmFrm00322::PesquisaNumero(const QString& resposta) {
    QString numero = resposta.trimmed();
    if (numero.mid(2, 1) != QStringLiteral("."))
        numero = numero.left(2) + u'.' + numero.mid(2, 2) + u'.' + numero.right(3);
    return Pesquisa(QStringLiteral("Numero abastece"), QStringLiteral("Numero abastece"), numero, QStringLiteral("Número do Abastecimento não encontrado!"));
}

bool frmFrm00322::PesquisaBloco(const QString& resposta) {
    return Pesquisa(QStringLiteral("Autorizacao"), QStringLiteral("CONTROLE_BLOCO"), resposta.trimmed().rightJustified(10, u'0').right(10),
                    QStringLiteral("Número do Controle/Bloco não encontrado!"));
}

// --- Items -------------------------------------------------------------------------------------

QVariant frmFrm00322::PadraoItem(int coluna) {
    if (coluna == kTipo) {
        // A new row: its total follows its price again, and it has no price of its own yet.
        m_totalDigitado = false;
        m_precoDoCadastro = false;
    }
    if (coluna != kCombustivel) return {};
    auto carro = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [Codigo_c] FROM [Veiculo] WHERE [Codigo_v] = ?"),
                                             {Veiculo()});
    return carro->Eof() ? QVariant(QString()) : carro->Fields(0).Value();
}

void frmFrm00322::AoEditarItem(int coluna, QVariantList& valores) {
    const QVariantList guardada = Detalhe() ? Detalhe()->Guardada() : QVariantList();
    if (coluna == kTotalItem) {
        // A total typed by hand, other than the row's own product, stands for the rest of this row's
        // edit; passing through the cell (its editor committing the same figure) types nothing.
        const QVariant total = valores.value(kTotalItem);
        m_totalDigitado = !shell::Vazio(total) && std::optional<Decimal>(ValorDecimal(total)) != TotalDaLinha(valores);
        m_linhaDoTotal = guardada;
        return;
    }
    if (coluna != kCombustivel && coluna != kQuantidade && coluna != kValorLitro) return;
    if (coluna == kValorLitro) m_precoDoCadastro = false; // the clerk's own price
    if (m_totalDigitado && m_linhaDoTotal == guardada) return;
    if (shell::Vazio(valores.value(kQuantidade))) return;
    PoePrecoDoCadastro(coluna, valores);
    const std::optional<Decimal> total = TotalDaLinha(valores);
    valores[kTotalItem] = total ? QVariant::fromValue(*total) : QVariant();
}

// A row without a price of its own shows the fuel's registered price in its price cell, the price its
// total is then worked out from, so that the row stores what it shows; a price the window put there
// follows a change of the fuel, a price the clerk typed stays.
void frmFrm00322::PoePrecoDoCadastro(int coluna, QVariantList& valores) {
    if (coluna == kValorLitro) return;
    if (!shell::Vazio(valores.value(kValorLitro)) && !(m_precoDoCadastro && coluna == kCombustivel)) return;
    const Decimal preco = PrecoCombustivel(valores.value(kCombustivel).toString());
    m_precoDoCadastro = preco > Decimal();
    valores[kValorLitro] = m_precoDoCadastro ? QVariant::fromValue(preco) : QVariant();
}

// The row's quantity times the price per litre it shows, so a stored item never disagrees with its
// price; none while the row has no price, or when the product does not fit.
std::optional<Decimal> frmFrm00322::TotalDaLinha(const QVariantList& valores) {
    if (shell::Vazio(valores.value(kValorLitro))) return std::nullopt;
    try {
        return LimitesAbastecimento::TotalItem(ValorDecimal(valores.value(kQuantidade)),
                                               ValorDecimal(valores.value(kValorLitro)));
    } catch (const std::overflow_error&) {
        return std::nullopt; // no total fits: the row is left without one, and saving it asks for it
    }
}

QString frmFrm00322::ValidaItem(const QVariantList& linha) {
    if (shell::Vazio(linha.value(kTipo))) return QStringLiteral("Tipo não pode ser vazio!");
    if (shell::Vazio(linha.value(kCombustivel))) return QStringLiteral("Combustivel não cadastrado neste veículo!");
    const Decimal quantidade = ValorDecimal(linha.value(kQuantidade));
    const Decimal total = ValorDecimal(linha.value(kTotalItem));
    if (linha.value(kCombustivel).toString().toInt() > 0) {
        const bool permitido =
            ChecaLimitesAbastecimento(ItemDaLinha(linha, Detalhe() ? Detalhe()->Guardada() : QVariantList()));
        if (quantidade <= Decimal() || !permitido) return shell::MensagemInvalido(kColunasItens[kQuantidade].legenda);
    }
    if (ValorDecimal(linha.value(kValorLitro)) <= Decimal()) return QStringLiteral("Valor do litro inválido!");
    if (quantidade > Decimal() && total <= Decimal()) return QStringLiteral("Valor Total inválido!");
    return {};
}

// The row as an item to check; a changed row's stored values (as read under its lock in the
// row's unit, or as the grid read them before it) are not counted again beside its new ones.
ItemEmChecagem frmFrm00322::ItemDaLinha(const QVariantList& linha, const QVariantList& guardada) {
    ItemEmChecagem item{DataCabecalho(), Veiculo(), Texto(kContrato), linha.value(kCombustivel).toString(),
                        ValorDecimal(linha.value(kQuantidade)), ValorDecimal(linha.value(kTotalItem))};
    if (!guardada.isEmpty()) {
        if (guardada.value(kCombustivel).toString() == item.combustivel)
            item.quantidadeGuardada = ValorDecimal(guardada.value(kQuantidade));
        item.totalGuardado = ValorDecimal(guardada.value(kTotalItem));
        item.guardadoCombustivel = guardada.value(kTipo).toString().startsWith(u'1');
    }
    return item;
}

shell::Achado frmFrm00322::AchadoDosLimites(const ItemEmChecagem& item) {
    shell::Achado achado;
    achado.fecho = shell::MensagemInvalido(kColunasItens[kQuantidade].legenda);
    if (const auto contrato = LimitesAbastecimento::ContratoDoVeiculo(item)) {
        const Decimal comAtual = (contrato->abastecido + item.quantidade).roundHalfEven(3);
        if (comAtual > contrato->litros)
            achado.recusas << QStringLiteral("Quantidade no Contrato        : ") + Fmt(contrato->litros) + u'\n' +
                                  QStringLiteral("Quantidade já abastecidos     : ") + Fmt(contrato->abastecido) + u'\n' +
                                  QStringLiteral("Quantidade abastecidos + Atual: ") + Fmt(comAtual) + u'\n' + u' ' +
                                  u'\n' + QStringLiteral("Quantidade acima do Contrato não permitida");
    }
    const int tanque = LimitesAbastecimento::Tanque(item.veiculo);
    if (tanque > 0 && item.quantidade > Decimal(tanque))
        achado.recusas << QStringLiteral("Quantidade maior que a suportada pelo Veículo!!!");
    if (const auto limite = LimitesAbastecimento::Limite(item.veiculo, item.data, &item)) {
        const Decimal comAtual = (limite->gasto + item.total).roundHalfEven(3);
        if (comAtual > limite->valor)
            achado.pergunta =
                QStringLiteral("Limite Mensal de Abastecimento do mês:  ") + limite->mes + u'\n' +
                QStringLiteral("Valor Mensal Permitido  :  R$  ") + Direita(limite->valor) + u'\n' +
                QStringLiteral("Valor Abastecido  :  R$  ") + Direita(limite->gasto) + u'\n' +
                QStringLiteral("Saldo à Abastecer  :  R$  ") + Direita((limite->valor - limite->gasto).roundHalfEven(3)) +
                u'\n' + QStringLiteral("Valor Atual  :  R$  ") + Direita(item.total) + u'\n' +
                QStringLiteral("Valor Abastecido + Valor Atual :  R$  ") + Direita(comAtual) + u'\n' +
                QStringLiteral("Saldo  :  R$  ") + Direita(limite->valor - comAtual) + u'\n' + u' ' + u'\n' +
                QStringLiteral("Confirma o Abastecimento?");
    }
    return achado;
}

bool frmFrm00322::ChecaLimitesAbastecimento(const ItemEmChecagem& item) {
    try {
        const shell::Achado achado = AchadoDosLimites(item);
        for (const QString& texto : achado.recusas) Mensagem(texto);
        bool permitido = achado.recusas.isEmpty();
        // The question is put even after a refusal; a Yes is carried to the check in the row's unit.
        if (!achado.pergunta.isEmpty()) {
            const bool sim = Detalhe() ? Detalhe()->checagens.Pergunta(achado.pergunta)
                                       : shell::Avisos().confirma && shell::Avisos().confirma(achado.pergunta);
            permitido = permitido && sim;
        }
        return permitido;
    } catch (const engine::DbError& e) {
        if (shell::Avisos().erro) shell::Avisos().erro({e.origem(), e.numero(), e.descricao()});
        return false;
    }
}

void frmFrm00322::GravaNaUnidade(engine::Database& banco, const QVariantList& lidos, const QVariantList& valores) {
    const QVariantList chave = Detalhe()->Chave();
    AjustaTotalCabecalho(banco, LigacaoAbastecimento(), chave, ValorDecimal(lidos.value(kTotalItem)),
                         ValorDecimal(valores.value(kTotalItem)));
    if (valores.isEmpty()) return;
    // The item carries its header's secretariat and contract, and the modality of the vehicle of
    // its key (the header's), as a generated item does.
    engine::Parametros parametros{vgTb->Fields(QStringLiteral("Codigo secretaria")).Value(),
                                  vgTb->Fields(QStringLiteral("Numero_contrato")).Value(),
                                  ModalidadeDoVeiculo(banco, chave.value(2).toString())};
    parametros += chave;
    parametros << valores.value(kTipo) << valores.value(kCombustivel);
    banco.Execute(QStringLiteral("UPDATE [Item abastece] SET [Codigo secretaria] = ?, [Numero_contrato] = ?, "
                                 "[Tipo_carro] = ? WHERE "
                                 "[Data abastece] = ? AND [Numero abastece] = ? AND [Veiculo] = ? AND "
                                 "[Tipo combustivel] = ? AND [Codigo_c] = ?"),
                  parametros);
}

} // namespace zov::lancamentos

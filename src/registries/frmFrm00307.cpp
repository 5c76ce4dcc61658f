/*
 * Drives the vehicle entry window from one field list, with the rules that list cannot express
 * added around it. The order of the list numbers the boxes, and the enumerators, the rule arrays
 * and the event filter refer to boxes by those numbers. The constructor loads the form first, then
 * adds the contract grid, the two buttons and the signal that ties them to the link type. On a
 * save, Valida checks the boxes and Gancho afterwards carries the plate into the limits table;
 * before a deletion, Gancho looks for postings. The plate check made on leaving the box only
 * warns.
 */
#include "registries/frmFrm00307.h"

#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "registries/RegistroEmUso.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zov::registries {

namespace {

using namespace campos;

// Positions, counted from 0, in the list that CamposVeiculo returns, so the two must change
// together. The gaps are boxes this class does not address by name: 9 is Capacidade and 21 is
// Codigo_m. A field inserted at the top of the list would leave kPlaca (3) pointing at
// Proprietario, and the rules would read the wrong boxes without any compile error.
enum Caixa {
    kCodigo = 0, kDescricao = 1, kProprietario = 2, kPlaca = 3, kChassi = 4, kCidade = 5, kCombustivel = 6,
    kAnofab = 7, kAnomodelo = 8, kCor = 10, kDtseguro = 11, kOdometro = 12, kSecretaria = 13, kCadastro = 14,
    kMarca = 15, kUf = 16, kTipoVeiculo = 17, kVinculo = 18, kTombo = 19, kTipoCarro = 20, kMarcador = 22,
    kVirou = 24, kConservacao = 25, kTanque = 26, kRenavam = 27, kAtivo = 33, kSituacao = 34, kFinalidade = 35,
    kEnvio = 36,
};

// The two Oculto() entries hold places 22 and 23, the first of them being the marker box, so that
// Virou lands on 24 as kVirou expects. Removing either would shift the fields after it.
QList<shell::CampoEntrada> CamposVeiculo() {
    shell::CampoEntrada observacao = Memo("Observacao", 12905, "Observação", 400, "@!");
    observacao.enterMaiusculas = true;
    return {
        Codigo("Codigo_v", 12845, "Código", "999"),
        Texto("Descricao_v", 12847, "Descrição do Veículo", "@!", 320),
        Texto("Proprietario", 12849, "Proprietário", "@!", 320),
        Texto("Placa", 12851, "Placa", "@!", 100),
        Texto("Chassi", 12853, "Chassi", "@!", 180),
        Texto("Cidade_emplacamento", 12855, "Cidade de Emplacamento", "@!", 180),
        consultas::ComConsulta(Codigo("Codigo_c", 12857, "Tipo de Combustível", "999"), consultas::SoCombustiveis()),
        Codigo("Anofab", 12859, "Ano Fabricação", "9999"),
        Codigo("Anomodelo", 12861, "Ano Modelo", "9999"),
        Numero("Capacidade", 12863, "Cap. Passageiros", "9999"),
        Texto("Cor", 12865, "Cor Predominante", "@!", 180),
        Data("Dtseguro", 12867, "Data do Seguro"),
        Numero("Odometro", 12869, "Odometro", "999.999.999.999"),
        ComInclusaoRapida(consultas::ComConsulta(Codigo("Codigo secretaria", 12871, "Secretaria", "99"),
                                                 consultas::Secretarias()),
                          "frmFrm00311"),
        Data("Cadastro", 12873, "Data do Cadastro"),
        Texto("Marca", 12875, "Marca", "@!", 180),
        Lista("Uf_emplacamento", 12877, "UF Emplacamento", kEstados),
        Lista("Tipo_veiculo", 12879, "Tipo de Veiculo",
              "A-Automóvel|B-Caminhonete|C-Utilitário|D- Motocicleta|E-Quadriciclo|F-a Caminhão|G-Trator|"
              "H-Reboque|I-Ônibus/Micro-ônibus|Z-Outros"),
        Lista("Tipo_vinculo", 12881, "Tipo de Vinculo", "P- Próprio|L-Locado|C-Cedido por terceiros"),
        Texto("Tombo", 12883, "Nº do Tombamento", "@!", 180),
        Lista("Tipo_carro", 12885, "Modalidade do Veículo", "1-OFICIAL|2-CONTRATADO|3-CEDIDO|4-SUBSTITUIDO|5-SUBSTITUTO"),
        consultas::ComConsulta(Codigo("Codigo_m", 12887, "Motorista Responsável", "9999"), consultas::Motoristas()),
        Oculto(),
        Oculto(),
        Lista("Virou", 12889, "Virou Odometro", kSimNao),
        Lista("Conservacao", 12891, "Conservação", "OTIMO|BOM|REGULAR|PESSIMO|SUCATIADO"),
        Numero("Tanque", 12893, "Litros no Tanque", "999"),
        Codigo("Renavam", 12895, "Renavam", "99999999999"),
        Numero("Km_oleo", 12897, "KM Troca Óleo", "999.999.999.999"),
        Numero("Odometro_troca", 12899, "Próxima Troca Óleo", "999.999.999.999"),
        Numero("Km_pneu", 12901, "KM Troca Pneu", "999.999.999.999"),
        Numero("Odometro_troca_pneu", 12903, "Próxima Troca Pneu", "999.999.999.999"),
        observacao,
        Lista("Ativo", 12907, "Ativo", kSimNao),
        Lista("Situacao_veiculo", 12909, "Situação do Veículo",
              "1-Em uso|2-Cedido para terceiros|3-Ocioso|4-Inservível ou Irrecuperável (sucata)|5-Alienado|"
              "6-Devolvido ao Locador|7-Devolvido ao Cedente"),
        Lista("Finalidade", 12911, "Finalidade de Uso",
              "1-Transporte Escolar|2-Transporte de Pacientes|3-Transporte de Servidores|4-Guarda Municipal|"
              "5-Autarquia de Transito|6-Trabalho Pesado|7-Coleta de Resíduos Sólidos|9-Outras Finalidades"),
        ComNota(Codigo("Envio", 12913, "Mês de Envio ao TCE", "999999"), 12915),
    };
}

// The required boxes, in the order the rules run; each refusal names the box by its caption.
constexpr int kAntesDoAno[] = {kDescricao, kProprietario, kPlaca, kChassi, kMarca};
// Kept apart from the first group because Valida tests the years, fuel, colour, insurance date and
// odometer in between; moving a box from one array to another changes which refusal the user meets
// first.
constexpr int kDepoisDoOdometro[] = {kVirou, kSecretaria, kCadastro, kTipoCarro, kConservacao};
constexpr int kDepoisDoTanque[] = {kRenavam, kAtivo, kCidade};
constexpr int kFinais[] = {kSituacao, kFinalidade, kEnvio};

// The postings that name a vehicle: a vehicle they use cannot be deleted.
const QList<UsoRegistro> kUsosVeiculo = {
    {QStringLiteral("Abastecimento"), QStringLiteral("Veiculo"), QStringLiteral("abastecimentos")},
    {QStringLiteral("Viagem"), QStringLiteral("Veiculo"), QStringLiteral("saídas de veículos")},
    {QStringLiteral("Servicos"), QStringLiteral("Veiculo"), QStringLiteral("serviços")},
    {QStringLiteral("Reposicao"), QStringLiteral("Veiculo"), QStringLiteral("reposições de peças")},
    {QStringLiteral("Multas"), QStringLiteral("Codigo_v"), QStringLiteral("multas")},
    {QStringLiteral("Orcamento"), QStringLiteral("Codigo_v"), QStringLiteral("orçamentos")},
    {QStringLiteral("Escala"), QStringLiteral("Codigo_v"), QStringLiteral("escalas de ambulâncias")},
};

// The entity's municipality code, from its single record.
QString CodigoMunicipio() {
    // An empty result covers both a session without the entity's recordset and one that stands on
    // no row; PlacaPodeRepetir then answers false, so the plate warning stays on.
    engine::Recordset* usuario = core::gTbUsuario.get();
    if (!usuario || usuario->Eof() || usuario->Bof()) return {};
    return usuario->Fields(QStringLiteral("Codigo_municipio")).Value().toString().trimmed();
}

// Municipalities where one plate may stand on several vehicles without a warning: setting
// "MunicipiosPlacaRepetida" of section "Opcoes" of the program folder's ZOV.INI (codes separated by
// commas), the same for every unit of the program folder.
bool PlacaPodeRepetir() {
    const QString municipio = CodigoMunicipio();
    if (municipio.isEmpty()) return false;
    // The codes are compared as text after trimming. With "100, 123" in the setting, municipality
    // "123" matches in spite of the blank after the comma, while "0123" would not. A missing or
    // empty setting gives an empty list, and no municipality is exempt.
    const QStringList liberados = core::LeIni(QStringLiteral("Opcoes"), QStringLiteral("MunicipiosPlacaRepetida"),
                                              core::gDirAplicacao + QStringLiteral("ZOV.INI"))
                                      .split(u',', Qt::SkipEmptyParts);
    for (const QString& m : liberados)
        if (m.trimmed() == municipio) return true;
    return false;
}

const QList<shell::ColunaDetalhe> kContratos = {
    {QStringLiteral("Numero_contrato"), QStringLiteral("Número do Contrato"), 0, QStringLiteral("@!"), false, 153, {}, {},
     consultas::Contratos()},
};

} // namespace

// Carrega comes before the rest because the grid, the event filters and the link-type signal all
// work on boxes built from the field list. The closing call to HabilitaPorVinculo sets the
// starting state, since the signal reports only later changes.
frmFrm00307::frmFrm00307(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00307"));
    vgFormID = 307;
    vgIdentTab = QStringLiteral("Veiculo");
    vgIndDefault = QStringLiteral("Codigo veiculo");
    vgDbAtual = 0;
    vgUltimoTabIndex = 35;
    shell::OpcoesEntrada opcoes;
    opcoes.numerada = true;
    opcoes.caixaMarcador = kMarcador;
    opcoes.recarregaNaSaida = true;
    opcoes.colunasFormulario = 2;
    opcoes.figuraFundo = 12839;
    opcoes.travaAbertaAposInclusao = true; // the new vehicle's contracts are linked at once
    Carrega(12840, QStringLiteral("Veículos"), CamposVeiculo(), opcoes);
    shell::GradeDetalhe* contratos = DefineDetalhe(QStringLiteral("Veiculo_contrato"), QStringLiteral("Veiculo_contratos"),
                                                   QStringLiteral("Codigo_v"), QStringLiteral("Codigo_v"), kContratos);
    // Refuses a grid line without a contract number. value(0) gives an invalid QVariant when the
    // line has no values at all, so a short line ends in the same message instead of an index out
    // of range.
    contratos->valida = [](const QVariantList& linha) -> QString {
        if (shell::Vazio(linha.value(0))) return shell::MensagemVazio(kContratos[0].legenda);
        return {};
    };
    contratos->mensagemRepetida = QStringLiteral("Este contrato já está vinculado ao veículo!");
    CriaBotoes();
    // Only these three boxes need watching: the plate for losing the focus, the two dates for
    // gaining it. Another box handled in eventFilter must be added here too, or its events may not
    // arrive there.
    for (int caixa : {kPlaca, kDtseguro, kCadastro}) txtCp(caixa)->installEventFilter(this);
    connect(&Campo(kVinculo), &shell::FormataCampos::Alterado, this, &frmFrm00307::HabilitaPorVinculo);
    HabilitaPorVinculo();
}

// Captions, window names and m_botoes share one order: 0 is leased, 1 is ceded. HabilitaPorVinculo
// relies on the same indexes, so swapping one list alone would open the wrong window.
void frmFrm00307::CriaBotoes() {
    const QList<QPushButton*> botoes =
        AcrescentaBotoes({{12917, QStringLiteral("Veículos Locados")}, {12919, QStringLiteral("Veículos Cedidos")}},
                         LugarBotoes::AoLadoDoDetalhe);
    const char* const janelas[2] = {"frmFrm00443", "frmFrm00444"};
    for (int i = 0; i < 2; ++i) {
        m_botoes[i] = botoes[i];
        const QString classe = QString::fromUtf8(janelas[i]);
        // The class name is captured by value because the loop variable is gone by the time of the
        // click. Clicks are ignored while vgPriVez is set, or when the environment supplies no way
        // to open windows.
        connect(m_botoes[i], &QPushButton::clicked, this, [this, classe] {
            if (vgPriVez || !shell::Ambiente().abreJanela) return;
            shell::Ambiente().abreJanela(classe);
        });
    }
}

// The base goes first so that the link type read afterwards belongs to the record now shown; in
// the opposite order the buttons would follow the previous vehicle.
void frmFrm00307::Reposition() {
    shell::TelaEntrada::Reposition();
    HabilitaPorVinculo();
}

// Only the first letter of the link type counts: "L-Locado" disables Tombo and can enable button
// 0, "C-Cedido por terceiros" can enable button 1. An empty box gives a null QChar, which leaves
// Tombo enabled and both buttons disabled. The test on m_botoes[0] makes a call that comes before
// CriaBotoes do nothing.
void frmFrm00307::HabilitaPorVinculo() {
    if (!m_botoes[0]) return;
    const QChar vinculo = Texto(kVinculo).isEmpty() ? QChar() : Texto(kVinculo).at(0);
    Campo(kTombo).Enabled(vinculo != u'L');
    // Without a permission hook the right counts as granted; with one, any result other than 0
    // grants it.
    auto consulta = [](const char* tabela) {
        return !shell::Ambiente().permissao || shell::Ambiente().permissao(0, QString::fromUtf8(tabela), 1) != 0;
    };
    m_botoes[0]->setEnabled(vinculo == u'L' && consulta("Veiculo_locado"));
    m_botoes[1]->setEnabled(vinculo == u'C' && consulta("Veiculo_cedido"));
}

// Excluding the vehicle's own code keeps a stored record from being reported as its own duplicate.
// When several others carry the plate, only the first row returned is named, and the query sets no
// order among them.
QString frmFrm00307::PlacaDuplicada(const QString& placa) const {
    engine::Database* bd = core::gBD[0].get();
    if (!bd || placa.trimmed().isEmpty() || PlacaPodeRepetir()) return {};
    auto rs = bd->OpenRecordset(
        QStringLiteral("SELECT Codigo_v, Descricao_v FROM Veiculo WHERE UCase(Placa) = UCase(?) AND Codigo_v <> ?"),
        {placa.trimmed(), Texto(kCodigo)});
    if (rs->Eof()) return {};
    return rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString();
}

// Limited to inserting, so leaving the plate box while changing or browsing a vehicle stays
// silent.
void frmFrm00307::AvisaPlacaDuplicada() {
    if (vgSituacao != shell::SituacaoTela::Incluindo) return;
    const QString outro = PlacaDuplicada(Texto(kPlaca));
    if (outro.isEmpty()) return;
    // After the focus has settled, so the plate box can take it back.
    QTimer::singleShot(0, this, [this, outro] {
        if (shell::Avisos().mensagem)
            shell::Avisos().mensagem(QStringLiteral("Já existe essa Placa cadastrada no Veículo: ") + outro);
        txtCp(kPlaca)->setFocus();
    });
}

// Slashes and blanks are stripped before the test, so a box holding only the date mask, "  /  /
// ", counts as empty and is filled, while a half-typed "12/  /    " is left alone. Nothing is
// filled while browsing, as merely passing through a box must not alter a record.
void frmFrm00307::PreencheDataDeHoje(int campo) {
    if (vgSituacao == shell::SituacaoTela::Navegando || !Texto(campo).remove(u'/').trimmed().isEmpty()) return;
    Campo(campo).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

// The event is always handed on to the base, because these checks only react to focus and must not
// swallow it.
bool frmFrm00307::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtCp(kPlaca) && evento->type() == QEvent::FocusOut) AvisaPlacaDuplicada();
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == txtCp(kDtseguro)) PreencheDataDeHoje(kDtseguro);
        if (objeto == txtCp(kCadastro)) PreencheDataDeHoje(kCadastro);
    }
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

// Returns the first failure found, or an empty text when the record may be saved. The parameter of
// primeiroVazio is auto&& so that arrays of different lengths arrive as arrays and can be looped
// over.
QString frmFrm00307::Valida() {
    auto primeiroVazio = [this](auto&& regras) -> QString {
        for (int caixa : regras)
            if (shell::Vazio(Campo(caixa).Value())) return FalhaVazio(caixa);
        return {};
    };
    QString falha = primeiroVazio(kAntesDoAno);
    if (!falha.isEmpty()) return falha;
    // toInt() gives 0 for an empty or non-numeric text, so one comparison catches both a blank
    // year and "0000". The fuel code below works the same way.
    if (Texto(kAnofab).toInt() <= 0) return FalhaVazio(kAnofab);
    if (Texto(kAnomodelo).toInt() <= 0) return FalhaVazio(kAnomodelo);
    if (Texto(kCombustivel).toInt() <= 0) return FalhaVazio(kCombustivel);
    if (shell::Vazio(Campo(kCor).Value())) return FalhaVazio(kCor);
    if (!Campo(kDtseguro).Value().toDate().isValid())
        return FalhaVazio(kDtseguro);
    // No odometer reads below zero: a minus typed would be stored as the vehicle's reading.
    if (Campo(kOdometro).Value().value<Decimal>() <= Decimal(0))
        return FalhaInvalido(kOdometro);
    falha = primeiroVazio(kDepoisDoOdometro);
    if (!falha.isEmpty()) return falha;
    // kDepoisDoOdometro has already refused an empty box; this catches a text that is there but is
    // no date.
    if (!Campo(kCadastro).Value().toDate().isValid())
        return FalhaVazio(kCadastro);
    if (Texto(kTanque).toInt() < 1) return FalhaInvalido(kTanque);
    falha = primeiroVazio(kDepoisDoTanque);
    if (!falha.isEmpty()) return falha;
    if (!core::PalavraReservada(Texto(kUf).toUpper())) return FalhaInvalido(kUf);
    if (Texto(kTipoVeiculo).isEmpty()) return FalhaVazio(kTipoVeiculo);
    if (Texto(kVinculo).isEmpty()) return FalhaVazio(kVinculo);
    // Must agree with HabilitaPorVinculo, which disables Tombo for "L": requiring it there as well
    // would ask the user for a box that cannot be typed in.
    if (!Texto(kVinculo).startsWith(u'L') && Texto(kTombo).isEmpty())
        return FalhaVazio(kTombo);
    falha = primeiroVazio(kFinais);
    if (!falha.isEmpty()) return falha;
    // "999999": a vehicle never sent to the audit court.
    if (Texto(kEnvio) != QStringLiteral("999999") && !shell::MesDeEnvioValido(Texto(kEnvio)))
        return Falha(kEnvio, shell::MensagemEnvioInvalido());
    // A repeated plate is a warning given when the plate is left while inserting; it stops no save.
    return {};
}

// A text returned before the deletion is the reason for refusing it. The step after a save has
// nothing to refuse and falls through to the empty result.
QString frmFrm00307::Gancho(int codigo) {
    if (codigo == shell::OperacaoTela::AntesDeExcluir) return RegistroEmUso(Texto(kCodigo), kUsosVeiculo);
    if (codigo == shell::OperacaoTela::DepoisDeGravar) AcompanhaPlacaNosLimites();
    return {};
}

// The monthly limits keep a copy of their vehicle's plate, which their window shows: a plate saved
// here reaches it in the same save, so the limits never show (nor keep) the plate the vehicle had.
void frmFrm00307::AcompanhaPlacaNosLimites() {
    const QVariant codigo = vgTb->Fields(QStringLiteral("Codigo_v")).Value();
    const QVariant placa = vgTb->Fields(QStringLiteral("Placa")).Value();
    core::gBD[vgDbAtual]->Execute(
        QStringLiteral("UPDATE [Veiculo_saldo1] SET [Placa] = ? WHERE [Codigo_v] = ? AND "
                       "([Placa] IS NULL OR [Placa] <> ?)"),
        {placa, codigo, placa});
}

} // namespace zov::registries

/*
 * Builds the window of contracts with fuel stations from a catalogue definition, adds a grid with
 * the fuels and quantities of each contract, and a button that links vehicles in bulk. Contratos()
 * gives the boxes, their checks and the tables that use a contract. The button leads to
 * VinculaVeiculos, which works on the contract on screen, inserts the missing links as one unit of
 * work, and has TextoVinculados word the outcome.
 */
#include "registries/frmFrm00379.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "platform/ui/TarvoPainel.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QGridLayout>
#include <QPushButton>

namespace zov::registries {

namespace {

using namespace campos;

// Positions in the field list of Contratos(), counted from 0; VinculaVeiculos reads the boxes
// through them, so a field inserted earlier in the list means changing them.
constexpr int kNumero = 0;
constexpr int kSecretaria = 12;

// An empty value converts to an invalid date, so this check refuses a blank box as well as a wrong
// date.
bool DataValida(const QVariant& valor, const QString&) {
    return valor.toDate().isValid();
}

// Judges the text of the box rather than its value; how an empty text is treated is decided by
// ValidaCnpj alone.
bool CnpjVazioOuValido(const QVariant&, const QString& texto) {
    return core::ValidaCnpj(texto);
}

// The rules name boxes by index: 1, 2 and 11 are the three dates and 9 is the CNPJ. Box 12, the
// secretariat, has no rule, so a contract can be saved without one, and VinculaVeiculos has to
// provide for that.
DefinicaoCatalogo Contratos() {
    const shell::CampoEntrada secretaria = ComInclusaoRapida(
        consultas::ComConsulta(Codigo("Codigo secretaria", 23909, "Secretaria", "99"), consultas::Secretarias()),
        "frmFrm00311");
    DefinicaoCatalogo d{379,
                        QStringLiteral("Contrato"),
                        QStringLiteral("Numero_contrato"),
                        23880,
                        QStringLiteral("Contratos com Postos"),
                        {Texto("Numero_contrato", 23885, "Nº Contrato", "@!", 140),
                         Data("Data_inicio", 23887, "Data Inicio"), Data("Data_final", 23889, "Data Termino"),
                         Texto("Contratado", 23891, "Contratado", "@!", 360), Texto("Contato", 23893, "Contato", "@!", 200),
                         Texto("Endereco", 23895, "Endereço", "@!", 360), Texto("Bairro", 23897, "Bairro", "@!", 200),
                         Texto("Cep", 23899, "Cep", "99999-999"), Texto("Cidade", 23901, "Cidade", "@!", 240),
                         Texto("Cnpj", 23903, "CNPJ", "99.999.999/9999-99"), Texto("Fone", 23905, "Fone", "(999)#999-9999"),
                         Data("Data_cadastro", 23907, "Data Cadastro"), secretaria},
                        shell::OpcoesEntrada{},
                        {{0, {}},
                         {1, {}, DataValida},
                         {2, {}, DataValida},
                         {3, {}},
                         {4, {}},
                         {9, {}, CnpjVazioOuValido},
                         {11, {}, DataValida}},
                        12};
    d.opcoes.colunasFormulario = 2;
    d.opcoes.figuraFundo = 23879;
    d.opcoes.travaAbertaAposInclusao = true; // the new contract's items are typed at once
    // Table, column and the word for the user: fuelings and vehicle links are the records that
    // count as using a contract.
    d.usos = {{QStringLiteral("Abastecimento"), QStringLiteral("Numero_contrato"), QStringLiteral("abastecimentos")},
              {QStringLiteral("Veiculo_contrato"), QStringLiteral("Numero_contrato"), QStringLiteral("veículos")}};
    return d;
}

const QList<shell::ColunaDetalhe> kItens = {
    {QStringLiteral("Codigo_c"), QStringLiteral("Descrição"), 0, QStringLiteral("999"), true, 120, {}, {},
     consultas::Combustiveis()},
    {QStringLiteral("Litros"), QStringLiteral("Litros/Unidade"), 1, QStringLiteral("99999999,999"), false, 120},
};

// What the link button did, so that a press that found every vehicle already linked is not
// taken for one that did nothing: the count and where the links are seen, or, when none was
// linked, why (every vehicle was linked already, or there is none to link): never a success then.
QString TextoVinculados(const QString& contrato, const QString& secretaria, int vinculados, int veiculos) {
    if (vinculados == 0 && veiculos == 0)
        return secretaria.isEmpty()
                   ? QStringLiteral("Nenhum veículo vinculado ao contrato %1: não há veículos cadastrados.").arg(contrato)
                   : QStringLiteral("Nenhum veículo vinculado ao contrato %1: a secretaria %2 não tem veículos "
                                    "cadastrados.")
                         .arg(contrato, secretaria);
    if (vinculados == 0)
        return QStringLiteral("Nenhum veículo vinculado: %1 já estão vinculados ao contrato %2.")
            .arg(secretaria.isEmpty() ? QStringLiteral("todos os %1 veículos").arg(veiculos)
                                      : QStringLiteral("os %1 veículos da secretaria %2").arg(veiculos).arg(secretaria),
                 contrato);
    return QStringLiteral("Operação executada com sucesso! %1 veículo(s) vinculado(s) ao contrato %2; os contratos de "
                          "cada veículo aparecem na janela Veículos.")
        .arg(vinculados)
        .arg(contrato);
}

} // namespace

frmFrm00379::frmFrm00379(QWidget* parent) : JanelaCatalogo(Contratos(), parent) {
    setObjectName(QStringLiteral("frmFrm00379"));
    shell::GradeDetalhe* itens = DefineDetalhe(QStringLiteral("Item contrato"), QStringLiteral("Item_contrato"),
                                               QStringLiteral("Numero_contrato"), QStringLiteral("Numero_contrato"), kItens);
    // A line needs a fuel and a quantity above zero. Looking at the sign of the raw decimal
    // refuses 0,000 and negative amounts without converting to floating point.
    itens->valida = [](const QVariantList& linha) -> QString {
        if (shell::Vazio(linha.value(0))) return shell::MensagemVazio(kItens[0].legenda);
        const QVariant litros = linha.value(1);
        if (!litros.isValid() || litros.value<Decimal>().raw() <= 0) return shell::MensagemInvalido(kItens[1].legenda);
        return {};
    };
    itens->mensagemRepetida = QStringLiteral("Este combustível já está no contrato!");
    QString legenda = core::LeRecurso(23912);
    m_botao = new QPushButton(legenda.isEmpty() ? QStringLiteral("Vincular Veículos") : legenda, Painel());
    m_botao->setObjectName(QStringLiteral("Botao(0)"));
    m_botao->setToolTip(core::LeRecurso(23911));
    connect(m_botao, &QPushButton::clicked, this, [this] {
        if (!vgPriVez) VinculaVeiculos();
    });
    // The cast relies on the panel's layout being a QGridLayout. rowCount() is one past the last
    // row index, so the button goes below the existing boxes, across two columns.
    auto* grade = static_cast<QGridLayout*>(Painel()->layout());
    grade->addWidget(m_botao, grade->rowCount(), 0, 1, 2, Qt::AlignLeft);
}

// Returns the number of vehicles linked, 0 when none was left to link, and -1 when the operation
// was refused, cancelled or failed. Callers must therefore tell 0 from -1.
int frmFrm00379::VinculaVeiculos() {
    const auto avisos = shell::Avisos();
    const QString contrato = Texto(kNumero);
    // A contract still being typed may not be stored yet, and links must not point to a number the
    // user can still change or abandon.
    if (vgSituacao != shell::SituacaoTela::Navegando || contrato.isEmpty()) {
        if (avisos.aviso) avisos.aviso(QStringLiteral("Grave o contrato antes de vincular os veículos."));
        return -1;
    }
    if (shell::Ambiente().permissao && shell::Ambiente().permissao(0, QStringLiteral("Veiculo_contrato"), 2) == 0) {
        if (avisos.aviso) avisos.aviso(QStringLiteral("Usuário sem permissão para vincular veículos a contratos."));
        return -1;
    }
    const QString secretaria = Texto(kSecretaria);
    // Without a secretariat nothing narrows the selection, so the whole fleet would be linked.
    // That needs an explicit yes: if no confirmation hook is set, the answer counts as no.
    if (secretaria.isEmpty() &&
        !(avisos.confirma &&
          avisos.confirma(QStringLiteral("O contrato não tem secretaria: vincular TODOS os veículos ao contrato %1?")
                              .arg(contrato))))
        return -1;
    engine::Database& bd = *core::gBD[0];
    // Selecting only vehicles not yet on this contract makes the button repeatable: a second press
    // adds just those registered since. The text ends inside the WHERE, so the secretariat
    // condition can be appended with AND, and its parameter must come after the contract's.
    const QString faltam = QStringLiteral(
        "SELECT Codigo_v FROM Veiculo WHERE Codigo_v NOT IN "
        "(SELECT Codigo_v FROM Veiculo_contrato WHERE Numero_contrato = ?)");
    int vinculados = 0;
    int existentes = 0; // vehicles of the contract's secretariat (or all), counted when none was left to link
    try {
        engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
        auto veiculos = secretaria.isEmpty()
                            ? bd.OpenRecordset(faltam, {contrato})
                            : bd.OpenRecordset(faltam + QStringLiteral(" AND [Codigo secretaria] = ?"), {contrato, secretaria});
        for (; !veiculos->Eof(); veiculos->MoveNext()) {
            bd.Execute(QStringLiteral("INSERT INTO Veiculo_contrato (Codigo_v, Numero_contrato) VALUES (?, ?)"),
                       {veiculos->Fields(0).Value(), contrato});
            ++vinculados;
        }
        // Counted only when nothing was inserted, to tell "all linked already" from "no vehicles
        // at all"; otherwise existentes stays 0 and is not used in the message.
        if (vinculados == 0) {
            auto total = secretaria.isEmpty()
                             ? bd.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Veiculo"))
                             : bd.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Veiculo WHERE [Codigo secretaria] = ?"),
                                                {secretaria});
            existentes = total->Fields(0).Value().toInt();
        }
        // Reached only after all the inserts have worked. A DbError on the way jumps to the catch,
        // so the commit, the log entry and the success message are all skipped.
        unidade.commit();
    } catch (const engine::DbError& e) {
        if (avisos.erro) avisos.erro({QStringLiteral("frmFrm00379"), e.numero(), e.descricao()});
        return -1;
    }
    // Logged after the commit, so the entry speaks only of links that were stored; a press that
    // linked nothing is logged too, with 0.
    core::RegistraLog(0, QStringLiteral("Contrato %1: %2 veículo(s) vinculado(s)").arg(contrato).arg(vinculados));
    if (Detalhe()) Detalhe()->Segue();
    if (avisos.informa) avisos.informa(TextoVinculados(contrato, secretaria, vinculados, existentes));
    return vinculados;
}

} // namespace zov::registries

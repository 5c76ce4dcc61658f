/*
 * Sets up the entry window for a vehicle's monthly value limits: a header row in Veiculo_saldo1
 * and its month rows in Veiculo_saldo2, joined by Codigo_v. The constructor declares the header
 * boxes, then the month grid with its row check and sort order. Valida checks the header's vehicle
 * and date, and once the record is saved Gancho overwrites its plate with the one in Veiculo. The
 * event filter offers today's date in an empty date box.
 */
#include "postings/combustivel/frmFrm00406.h"

#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ValoresCampo.h"
#include "shell/tela/CodigosTela.h"

#include <QDate>
#include <QEvent>
#include <QLineEdit>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;

// Positions in the field list handed to Carrega; reordering that list means changing these too.
enum Caixa { kVeiculo = 0, kData = 1, kPlaca = 2 };

// The row check reads its values by position in this list: 0 is the month, 1 the limit.
const QList<shell::ColunaDetalhe> kMeses = {
    {QStringLiteral("Mes_saldo"), QStringLiteral("Mês/Ano"), 0, QStringLiteral("99/9999"), false, 90},
    {QStringLiteral("Valor_mensal"), QStringLiteral("Valor Mensal R$"), 1, QStringLiteral("999.999.999,99"), false, 120},
};

// "MM/YYYY" with a month from 01 to 12, as a fill-up date's last seven characters can be.
bool MesAnoValido(const QString& texto) {
    const QString t = texto.trimmed();
    // The length is tested first, so the fixed positions read here and in the loop always exist.
    if (t.size() != 7 || t[2] != u'/') return false;
    for (int i : {0, 1, 3, 4, 5, 6})
        if (!t[i].isDigit()) return false;
    // Both characters are known digits by now: "00/2026" gives 0 and is refused, "12/2026" gives
    // 12 and passes.
    const int mes = t.left(2).toInt();
    return mes >= 1 && mes <= 12;
}

} // namespace

frmFrm00406::frmFrm00406(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00406"));
    vgFormID = 406;
    vgIdentTab = QStringLiteral("Veiculo_saldo1");
    vgIndDefault = QStringLiteral("Codigo_v");
    vgDbAtual = 0;
    vgUltimoTabIndex = 2;
    Carrega(27810, QStringLiteral("Limite Mensal de Abastecimento por Valor"),
            {registries::consultas::ComConsulta(Codigo("Codigo_v", 27815, "Veículo - Placa/Descrição", "999"),
                                                registries::consultas::VeiculosPorPlaca()), registries::campos::Data("Data", 27817, "Data de Cadastro"),
             registries::campos::Texto("Placa", 27819, "Placa", "@!", 100)},
            // The new limit's months are typed at once.
            shell::OpcoesEntrada{.travaAbertaAposInclusao = true, .figuraFundo = 27809});
    shell::GradeDetalhe* meses = DefineDetalhe(QStringLiteral("Veiculo_saldo2"), QStringLiteral("Saldo2"),
                                               QStringLiteral("Codigo_v"), QStringLiteral("Codigo_v"), kMeses);
    // Returns the message that refuses the row, or an empty string to accept it.
    meses->valida = [](const QVariantList& linha) -> QString {
        if (shell::Vazio(linha.value(0))) return QStringLiteral("Mês não pode ser vazio!");
        // A month no fill-up date can have (13/2026, 1_/2026) would be stored as a limit that
        // never applies, while the clerk believes one does.
        if (!MesAnoValido(linha.value(0).toString()))
            return QStringLiteral("Mês/Ano inválido! Digite o mês e o ano, como mm/aaaa.");
        const QVariant valor = linha.value(1);
        // A limit left empty, zero or negative is refused; validity is tested before the value is
        // converted to Decimal.
        if (!valor.isValid() || valor.value<Decimal>() <= Decimal()) return QStringLiteral("Valor Mensal inválido!");
        return {};
    };
    meses->mensagemRepetida = QStringLiteral("Este mês já tem limite para o veículo!");
    // "mm/aaaa" read as a text would put 01/2027 between 01/2026 and 02/2026: by year, then month.
    meses->ordem = QStringLiteral("Right(Mes_saldo, 4), Left(Mes_saldo, 2)");
    meses->Segue(); // the rows of the record shown, in that order
    txtCp(kData)->installEventFilter(this);
}

// Fills the date only outside Navegando, so browsing records changes none of them. With the
// slashes removed, a box holding just its separators and blanks counts as empty. The event still
// goes on to the base class.
bool frmFrm00406::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtCp(kData) && evento->type() == QEvent::FocusIn && !vgPriVez &&
        vgSituacao != shell::SituacaoTela::Navegando && Texto(kData).remove(u'/').trimmed().isEmpty())
        Campo(kData).Text(core::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    return shell::TelaEntrada::eventFilter(objeto, evento);
}

// Stops at the first failure; an empty string lets the save go on. The plate isn't checked because
// Gancho replaces it.
QString frmFrm00406::Valida() {
    if (shell::Vazio(Campo(kVeiculo).Value())) return FalhaVazio(kVeiculo);
    if (!Campo(kData).Value().toDate().isValid()) return FalhaVazio(kData);
    return {};
}

QString frmFrm00406::Gancho(int codigo) {
    if (codigo != shell::OperacaoTela::DepoisDeGravar) return {};
    // The plate is always the vehicle's own.
    const QVariant veiculo = vgTb->Fields(QStringLiteral("Codigo_v")).Value();
    auto carro = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT [Placa] FROM [Veiculo] WHERE [Codigo_v] = ?"), {veiculo});
    // Without a vehicle row there is no plate to copy, so the error is thrown before the record is
    // opened for editing.
    if (carro->Eof())
        throw engine::DbError(engine::Erro::SemRegistroAtual,
                              QStringLiteral("O veículo %1 não está cadastrado.").arg(veiculo.toString()),
                              QStringLiteral("frmFrm00406"));
    vgTb->Edit();
    vgTb->Fields(QStringLiteral("Placa")).setValue(carro->Fields(0).Value());
    vgTb->Update();
    // Returns the recordset to the row just updated, so it stays on the saved record.
    vgTb->setBookmark(vgTb->LastModified());
    return {};
}

} // namespace zov::lancamentos

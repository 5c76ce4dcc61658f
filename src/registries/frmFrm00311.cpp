/*
 * Describes the secretariat window as data for the catalogue base and attaches a grid of organs
 * and units to it. Secretarias() supplies the boxes and their rules, kOrgaos the grid columns; the
 * constructor links the grid by secretariat code and sets the default and the check of its lines.
 * Both refer to columns by position.
 */
#include "registries/frmFrm00311.h"

#include "core/base/Relogio.h"
#include "shell/campos/TipoCampo.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/ValoresCampo.h"

#include <QDate>

namespace zov::registries {

namespace {

// The last two numbers do different jobs: for Descricao, 400 becomes largura and 200 goes to
// mascaraFiltro.
shell::CampoEntrada Texto(const char* campo, int legenda, const char* padrao, int tamanho, int largura) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .mascara = QStringLiteral("@!"),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .largura = largura,
            .mascaraFiltro = tamanho};
}

DefinicaoCatalogo Secretarias() {
    shell::OpcoesEntrada o;
    o.numerada = true;
    // Index of the fifth box, the bare entry with filtro off that closes the list below; a field
    // added before it means changing this number. The rules are also by index: 1 is Descricao, 2
    // is Responsavel.
    o.caixaMarcador = 4;
    o.recarregaNaSaida = true;
    return {311, QStringLiteral("Secretaria"), QStringLiteral("Codigo_secretaria"), 12660,
            QStringLiteral("Secretarias"),
            {{.campo = QStringLiteral("Codigo secretaria"), .tipo = shell::kTexto, .mascara = QStringLiteral("99"),
              .legenda = 12665, .legendaPadrao = QStringLiteral("Código"), .zeros = true},
             Texto("Descricao", 12667, "Descrição", 200, 400), Texto("Responsavel", 12669, "Responsável", 50, 360),
             Texto("Matricula", 12671, "Portaria", 10, 120), shell::CampoEntrada{.filtro = false}},
            o,
            {{1, {}}, {2, {}}},
            3};
}

// The organs and units of the secretariat, one row per working year and organ.
const QList<shell::ColunaDetalhe> kOrgaos = {
    {QStringLiteral("Exercicio"), QStringLiteral("Exercicio"), 0, QStringLiteral("9999"), true, 60},
    {QStringLiteral("Codigo_orgao"), QStringLiteral("Órgão"), 0, QStringLiteral("99"), true, 50},
    {QStringLiteral("Nome_orgao"), QStringLiteral("Nome do Órgão"), 0, QStringLiteral("@!"), false, 240},
    {QStringLiteral("Codigo_unidade"), QStringLiteral("Unidade"), 0, QStringLiteral("99"), true, 60},
    {QStringLiteral("Nome_unidade"), QStringLiteral("Nome da Unidade"), 0, QStringLiteral("@!"), false, 240},
    {QStringLiteral("Data_unidade"), QStringLiteral("Data da Unidade"), 2, QStringLiteral("99/99/9999"), false, 96},
};

} // namespace

frmFrm00311::frmFrm00311(QWidget* parent) : JanelaCatalogo(Secretarias(), parent) {
    setObjectName(QStringLiteral("frmFrm00311"));
    shell::GradeDetalhe* orgaos = DefineDetalhe(QStringLiteral("Orgao"), QStringLiteral("Exercicio"),
                                                QStringLiteral("Codigo secretaria"), QStringLiteral("Codigo secretaria"),
                                                kOrgaos);
    // Column 5 is Data_unidade. The date is worked out at each call, so a window left open past
    // midnight offers the new day.
    orgaos->padrao = [](int coluna) { return coluna == 5 ? QVariant(core::Hoje()) : QVariant(); };
    orgaos->valida = [](const QVariantList& linha) -> QString {
        // Each column is required and the leftmost empty one is named: a line with year and organ
        // but no organ name stops at c = 2, "Nome do Órgão". A line must not hold more values than
        // kOrgaos has columns, since c indexes both.
        for (int c = 0; c < linha.size(); ++c) {
            if (shell::Vazio(linha[c])) return shell::MensagemVazio(kOrgaos[c].legenda);
        }
        return QString();
    };
}

} // namespace zov::registries

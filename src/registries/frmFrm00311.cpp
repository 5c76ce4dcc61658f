#include "registries/frmFrm00311.h"

#include "shell/campos/TipoCampo.h"

namespace zov::registries {

namespace {

shell::CampoEntrada Texto(const char* campo, int legenda, const char* padrao, int tamanho, int largura) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .mascara = QStringLiteral("@!"),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .largura = largura,
            .mascaraFiltro = tamanho};
}

DefinicaoCatalogo Secretarias() {
    shell::OpcoesEntrada o;
    o.numerada = true;
    o.caixaMarcador = 4;
    o.recarregaNaSaida = true;
    return {311, QStringLiteral("Secretaria"), QStringLiteral("Codigo_secretaria"), 12660,
            QStringLiteral("Secretarias"),
            {{.campo = QStringLiteral("Codigo secretaria"), .tipo = shell::kTexto, .mascara = QStringLiteral("99"),
              .legenda = 12665, .legendaPadrao = QStringLiteral("Código"), .zeros = true},
             Texto("Descricao", 12667, "Descrição", 200, 400), Texto("Responsavel", 12669, "Responsável", 50, 360),
             Texto("Matricula", 12671, "Portaria", 10, 120), shell::CampoEntrada{.filtro = false}},
            o,
            {{1, QStringLiteral("Descrição não pode ser vazio!")}, {2, QStringLiteral("Responsável não pode ser vazio!")}},
            3};
}

} // namespace

frmFrm00311::frmFrm00311(QWidget* parent) : JanelaCatalogo(Secretarias(), parent) {
    setObjectName(QStringLiteral("frmFrm00311"));
}

} // namespace zov::registries

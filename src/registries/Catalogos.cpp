#include "registries/Catalogos.h"

#include "registries/Cadastros.h"
#include "registries/Cessoes.h"
#include "registries/JanelaCatalogo.h"
#include "registries/frmFrm00305.h"
#include "registries/frmFrm00307.h"
#include "registries/frmFrm00379.h"
#include "registries/frmFrm00427.h"
#include "registries/JanelaCessao.h"
#include "registries/frmFrm00311.h"
#include "registries/frmFrm00416.h"
#include "shell/campos/TipoCampo.h"

namespace zov::registries {

namespace {

using shell::CampoEntrada;
using shell::OpcoesEntrada;

const QString kDescricao = QStringLiteral("Descrição não pode ser vazio!");

CampoEntrada Codigo(const char* campo, const char* mascara, int legenda) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .mascara = QString::fromUtf8(mascara),
            .legenda = legenda, .legendaPadrao = QStringLiteral("Código"), .zeros = true};
}

CampoEntrada Descricao(int legenda, const char* padrao = "Descrição") {
    return {.campo = QStringLiteral("Descricao"), .tipo = shell::kTexto, .mascara = QStringLiteral("@!"),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .largura = 400, .mascaraFiltro = 200};
}

CampoEntrada Lista(const char* campo, int legenda, const char* padrao, const char* itens) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .legenda = legenda,
            .legendaPadrao = QString::fromUtf8(padrao), .lista = QString::fromUtf8(itens)};
}

CampoEntrada Valor(const char* campo, int legenda, const char* padrao, bool calculadora) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kNumero, .mascara = QStringLiteral("99.999.999,999"),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .calculadora = calculadora,
            .mascaraFiltro = 14};
}

// largura and altura: the fixed size after load in twips (0 none).
OpcoesEntrada Numerada(int figuraFundo, int largura = 0, int altura = 0) {
    OpcoesEntrada o;
    o.numerada = true;
    o.figuraFundo = figuraFundo;
    o.larguraFixa = largura;
    o.alturaFixa = altura;
    return o;
}

DefinicaoCatalogo Combustiveis() {
    return {309, QStringLiteral("Combustivel"), QStringLiteral("Codigo combustivel"), 12490,
            QStringLiteral("Combustível e Lubrificantes"),
            {Codigo("Codigo_c", "999", 12495),
             Lista("Tipo combustivel", 12497, "Tipo", "1 - COMBUSTÍVEL|2 - LUBRIFICANTE|3 - FLEX"),
             Descricao(12499), Valor("Valor", 12501, "Valor/Litro", true)},
            Numerada(12489, 9195, 2430),
            {{1, QStringLiteral("Tipo não pode ser vazio!")}, {2, kDescricao}},
            3,
            {},
            {{1, QStringLiteral("Label(4)"), 12503, QStringLiteral("Cadastrar: DIESEL COMUM ou DIESEL S10")},
             {2, QStringLiteral("Label(5)"), 12504, QStringLiteral("200 Caracteres")}}};
}

DefinicaoCatalogo Naturezas() {
    OpcoesEntrada o = Numerada(13659);
    o.caixaMarcador = 2;
    o.recarregaNaSaida = true;
    return {310, QStringLiteral("Natureza"), QStringLiteral("Codigo natureza"), 13660,
            QStringLiteral("Natureza de Viagens"),
            {Codigo("Codigo_n", "999", 13665), Descricao(13667), CampoEntrada{.filtro = false}},
            o,
            {{0, QStringLiteral("Codigo_n não pode ser vazio!")}, {1, QStringLiteral("Descricao não pode ser vazio!")}},
            1};
}

DefinicaoCatalogo TiposServico() {
    return {312, QStringLiteral("Tipo_servico"), QStringLiteral("Codigo servico"), 13800,
            QStringLiteral("Tipos de Serviços"),
            {Codigo("Codigo servico", "9999", 13805),
             Lista("Tipo_servico", 13807, "Tipo de Serviço",
                   "1 - CONSERTOS DE CAMARAS E PNEUS|2 - LAVAGEM E LUBRIFICAÇÃO|3 - SERVIÇOS MECÂNICOS"),
             Descricao(13809), Valor("Valor_hora", 13811, "Valor da Hora", false)},
            Numerada(13799, 8850, 2490),
            {{1, QStringLiteral("Tipo não pode ser vazio!")}, {2, kDescricao}},
            3};
}

DefinicaoCatalogo Pecas() {
    return {313, QStringLiteral("Pecas"), QStringLiteral("Codigo peca"), 13970, QStringLiteral("Peças de Reposição"),
            {Codigo("Codigo_p", "9999", 13975),
             Lista("Tipo pecas", 13977, "Tipo de Peça", "1 - CAMARAS|2 - REPOSIÇÃO DE PEÇAS|3 - TROCA DE ÓLEO|4 - PNEU"),
             Descricao(13979)},
            Numerada(13969, 8865),
            {{1, QStringLiteral("Tipo de peça não pode ser vazio!")}, {2, kDescricao}},
            2};
}

DefinicaoCatalogo Municipios() {
    return {314, QStringLiteral("Municipio"), QStringLiteral("Codigo municipio"), 14140, QStringLiteral("Município"),
            {Codigo("Codigo_municipio", "999", 14145), Descricao(14147, "Nome")},
            OpcoesEntrada{.figuraFundo = 14139},
            {{0, QStringLiteral("Codigo não pode ser vazio!")},
             {1, QStringLiteral("Nome do Município não pode ser vazio!")}},
            1};
}

} // namespace

void RegistraJanelas(FabricasJanelas& fabricas) {
    const QList<std::pair<const char*, DefinicaoCatalogo (*)()>> catalogos = {
        {"frmFrm00309", Combustiveis}, {"frmFrm00310", Naturezas}, {"frmFrm00312", TiposServico},
        {"frmFrm00313", Pecas},        {"frmFrm00314", Municipios},
        {"frmFrm00308", Motoristas},   {"frmFrm00381", Fornecedores},
        {"frmFrm00445", ResponsavelAbastecimento}, {"frmFrm00446", ResponsavelServico},
    };
    for (const auto& [classe, definicao] : catalogos) {
        const QString nome = QString::fromUtf8(classe);
        fabricas.insert(nome, [nome, definicao] {
            auto* janela = new JanelaCatalogo(definicao());
            janela->setObjectName(nome);
            return janela;
        });
    }
    fabricas.insert(QStringLiteral("frmFrm00311"), [] { return new frmFrm00311(); });
    fabricas.insert(QStringLiteral("frmFrm00307"), [] { return new frmFrm00307(); });
    fabricas.insert(QStringLiteral("frmFrm00305"), [] { return new frmFrm00305(); });
    fabricas.insert(QStringLiteral("frmFrm00379"), [] { return new frmFrm00379(); });
    fabricas.insert(QStringLiteral("frmFrm00427"), [] { return new frmFrm00427(); });
    fabricas.insert(QStringLiteral("frmFrm00443"), [] {
        auto* janela = new JanelaCessao(VeiculosLocados(), {.tipoDoc = 4, .cpf = 5, .cnpj = 6, .data = 2, .envio = 13});
        janela->setObjectName(QStringLiteral("frmFrm00443"));
        return janela;
    });
    fabricas.insert(QStringLiteral("frmFrm00444"), [] {
        auto* janela = new JanelaCessao(VeiculosCedidos(), {.tipoDoc = 10, .cpf = 11, .cnpj = 12, .data = 1, .envio = 9});
        janela->setObjectName(QStringLiteral("frmFrm00444"));
        return janela;
    });
    fabricas.insert(QStringLiteral("frmFrm00416"), [] { return new frmFrm00416(); });
}

} // namespace zov::registries

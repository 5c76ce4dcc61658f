#include "audit_export/revisao/DefinicoesRevisao.h"

#include "audit_export/arquivos/Normalizacao.h"
#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "engine/Decimal.h"
#include "registries/CamposRegistro.h"
#include "shell/campos/TipoCampo.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <optional>

namespace zov::audit_export::revisao {

namespace {

constexpr const char* kEstados = "AC|AL|AP|AM|BA|CE|DF|ES|TO|GO|MA|MT|MS|MG|PA|PB|PR|PE|PI|RN|RS|RJ|RO|RR|SC|SP|SE";
constexpr const char* kDocumentos = "1-CNPJ|2-CPF";
constexpr const char* kCodigoOito = "99999999";
constexpr const char* kOdometro = "999.999.999.999";
constexpr const char* kCpf = "999.999.999-99";
constexpr const char* kCnpj = "99.999.999/9999-99";
// A window's fixed width (twips) beyond any work area: the window is fitted to the area it opens in.
constexpr int kLarguraAreaInteira = 100000;

// How a box is typed.
enum class Forma {
    Texto,      // "@!": free text, letters upper-cased
    Codigo,     // digits of the mask, padded on the left with zeros when left
    Mascara,    // the mask's digits and punctuation (CPF, CNPJ)
    Numero,     // a whole number, right-aligned
    Data,       // a date dd/mm/yyyy
    Memo,       // free text of several lines
    Lista,      // a fixed list, the item's text kept
    Quantidade, // an amount of 3 decimals, stored as the build writes it ("32.500")
    Dinheiro,   // an amount of money, 2 decimals ("5.89")
};

// The check a field passes before the row is saved.
enum class Regra {
    Nenhuma,
    Preenchido, // "X não pode ser vazio!"
    DataValida, // blank: "X não pode ser vazio!"; no date: "X inválido! ..."
    DataAmd,    // blank: "X não pode ser vazio!"; no date yyyymmdd that exists: "X inválido! ..."
    Valor,      // blank: "X não pode ser vazio!"; no amount (Quantidade, Dinheiro): "X inválido! ..."
    Documento,  // blank: "X não pode ser vazio!"; no CPF or CNPJ with its check digits: "X inválido!"
    Positivo,   // "X inválido!" unless greater than 0
    Cpf,        // "X inválido!" unless empty or a CPF with its check digits, not one digit repeated
    Cnpj,       // "X inválido!" unless empty or a CNPJ of 14 digits with its check digits
    Estado,     // "X inválido!" unless a state abbreviation of the resource list
};

struct Linha {
    const char* campo;
    Forma forma;
    const char* mascara = "@!";
    Regra regra = Regra::Preenchido;
    bool documento = false;        // a CPF or CNPJ, stored as digits
    const char* nome = nullptr;    // the label and the messages' name when not the field's
    int tamanho = 0;               // characters a free-text box shows (its field's size)
};

constexpr Linha Txt(const char* campo, int tamanho) { return {campo, Forma::Texto, "@!", Regra::Preenchido, false, nullptr, tamanho}; }
constexpr Linha Cod(const char* campo, const char* mascara) { return {campo, Forma::Codigo, mascara}; }
constexpr Linha Doc(const char* campo, int tamanho) {
    return {campo, Forma::Texto, "@!", Regra::Documento, true, nullptr, tamanho};
}
constexpr Linha Data(const char* campo) {
    return {campo, Forma::Codigo, kCodigoOito, Regra::DataAmd};
}
constexpr Linha Qtd(const char* campo, int tamanho) {
    return {campo, Forma::Quantidade, "@!", Regra::Valor, false, nullptr, tamanho};
}
constexpr Linha Din(const char* campo, int tamanho) {
    return {campo, Forma::Dinheiro, "@!", Regra::Valor, false, nullptr, tamanho};
}
constexpr Linha Cpf(const char* campo) { return {campo, Forma::Mascara, kCpf, Regra::Cpf, true}; }
constexpr Linha Cnpj(const char* campo) { return {campo, Forma::Mascara, kCnpj, Regra::Cnpj, true}; }
constexpr Linha Odo(const char* campo, const char* mascara = kOdometro) { return {campo, Forma::Numero, mascara, Regra::Positivo}; }
constexpr Linha Geracao() { return {"Data_geracao", Forma::Data, "99/99/9999", Regra::DataValida}; }

bool Preenchida(const QVariant&, const QString& texto) {
    return !QString(texto).remove(u'/').trimmed().isEmpty();
}

bool DataValida(const QVariant& valor, const QString&) {
    return valor.toDate().isValid();
}

// A date as the build writes it: eight digits, year, month and day, of a day that exists.
bool DataAmdValida(const QVariant&, const QString& texto) {
    return texto.size() == 8 && QDate::fromString(texto, QStringLiteral("yyyyMMdd")).isValid();
}

// A CPF of eleven equal digits passes the check-digit sum but is no one's.
bool DigitosRepetidos(const QString& texto) {
    const QString digitos = SoDigitosDocumento(texto);
    return digitos.size() == 11 && digitos.count(digitos.at(0)) == digitos.size();
}

bool Positivo(const QVariant& valor, const QString&) {
    return valor.isValid() && valor.value<Decimal>().raw() > 0;
}

bool CpfValido(const QVariant&, const QString& texto) {
    return core::ValidaCpf(texto) && !DigitosRepetidos(texto);
}

// An owner's document: a CPF of 11 digits or a CNPJ of 14, with its check digits.
bool DocumentoValido(const QVariant& valor, const QString& texto) {
    const QString digitos = SoDigitosDocumento(texto);
    if (digitos.size() == 11) return CpfValido(valor, digitos);
    return digitos.size() == 14 && core::ValidaCnpj(digitos);
}

bool CnpjValido(const QVariant&, const QString& texto) {
    return core::ValidaCnpj(texto);
}

bool EstadoValido(const QVariant&, const QString& texto) {
    return core::PalavraReservada(texto);
}

shell::CampoEntrada CampoDe(const Linha& l, int legenda) {
    const QString nome = QString::fromUtf8(l.nome ? l.nome : l.campo);
    shell::CampoEntrada c{.campo = QString::fromUtf8(l.campo), .tipo = shell::kTexto, .mascara = QString::fromUtf8(l.mascara),
                          .legenda = legenda, .legendaPadrao = nome};
    switch (l.forma) {
    case Forma::Texto:
        // A free-text box is as wide as the text its field holds, within the form's column.
        c.largura = std::clamp(9 * l.tamanho + 14, 40, 420);
        break;
    case Forma::Mascara: break;
    case Forma::Quantidade:
    case Forma::Dinheiro:
        c.largura = std::clamp(9 * l.tamanho + 14, 40, 420);
        break;
    case Forma::Codigo: c.zeros = true; break;
    case Forma::Numero: c.tipo = shell::kNumero; break;
    case Forma::Data: c.tipo = shell::kData; break;
    case Forma::Memo:
        c.tipo = shell::kMemo;
        c.mascara.clear();
        c.largura = 400;
        c.linhas = 4;
        break;
    case Forma::Lista:
        c.mascara.clear();
        c.lista = QString::fromUtf8(l.mascara);
        break;
    }
    return c;
}

int Casas(const Linha& l) {
    return l.forma == Forma::Quantidade ? 3 : 2;
}

// The field's checks in order: a blank box is told apart from a wrong value.
QList<registries::Obrigatorio> RegrasDe(const Linha& l, int campo) {
    const QString nome = QString::fromUtf8(l.nome ? l.nome : l.campo);
    const QString vazio = nome + QStringLiteral(" não pode ser vazio!");
    const QString invalido = nome + QStringLiteral(" inválido!");
    switch (l.regra) {
    case Regra::Nenhuma:
        return {};
    case Regra::Preenchido:
        return {{campo, vazio}};
    case Regra::DataValida:
        return {
            {campo, vazio, Preenchida},
            {campo, invalido + QStringLiteral(" Digite uma data que exista, como dd/mm/aaaa."), DataValida}};
    case Regra::DataAmd:
        return {{campo, vazio},
                {campo,
                 invalido + QStringLiteral(" Digite uma data que exista, como aaaammdd (ano, mês e dia)."),
                 DataAmdValida}};
    case Regra::Valor: {
        const int casas = Casas(l);
        const QString exemplo = casas == 3 ? QStringLiteral("32,5") : QStringLiteral("5,89");
        return {{campo, vazio},
                {campo,
                 invalido + QStringLiteral(
                                " Digite só números, com vírgula antes dos decimais (até %1 casas), como %2.")
                                .arg(casas)
                                .arg(exemplo),
                 [casas](const QVariant&, const QString& texto) {
                     return ValorDigitado(texto, casas).has_value();
                 }}};
    }
    case Regra::Documento:
        return {{campo, vazio}, {campo, invalido, DocumentoValido}};
    case Regra::Positivo:
        return {{campo, invalido, Positivo}};
    case Regra::Cpf:
        return {{campo, invalido, CpfValido}};
    case Regra::Cnpj:
        return {{campo, invalido, CnpjValido}};
    case Regra::Estado:
        return {{campo, invalido, EstadoValido}};
    }
    return {};
}

// The window's field table: field i is labelled with resource text legenda(i), its tool tip the
// text after it.
DefinicaoRevisao Monta(long formID, const char* tabela, int titulo, const char* tituloPadrao,
                       const QList<Linha>& linhas, const std::function<int(int)>& legenda, bool filtroLinha = true) {
    DefinicaoRevisao d;
    registries::DefinicaoCatalogo& c = d.catalogo;
    c.formID = formID;
    c.tabela = QString::fromUtf8(tabela);
    c.titulo = titulo;
    c.tituloPadrao = QString::fromUtf8(tituloPadrao);
    c.ultimoCampo = static_cast<int>(linhas.size()) - 1;
    c.opcoes.filtroLinha = filtroLinha;
    c.opcoes.travaF2 = false;     // no edit lock: a correction is typed at once
    c.opcoes.fechoAdiado = false; // the close answers the question at once
    // Opened on its grid, the window is given room for several columns (the form view grows the
    // window to the form when it is shown).
    c.opcoes.larguraFixa = 10500;
    c.opcoes.alturaFixa = 6500;
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        c.campos << CampoDe(l, legenda(i));
        c.obrigatorios << RegrasDe(l, i);
        if (l.documento) d.documentos << i;
        if (l.forma == Forma::Quantidade || l.forma == Forma::Dinheiro) d.valores << CampoValor{i, Casas(l)};
        if (l.forma == Forma::Data) d.campoData = i;
    }
    return d;
}

std::function<int(int)> Passo2(int primeira) {
    return [primeira](int i) { return primeira + 2 * i; };
}

} // namespace

DefinicaoRevisao VeiculosGeral() {
    return Monta(449, "Tabela_989", 34050, "Consulta Veículos Geral",
                 {Cod("Tipodocumento_989", "999"), Cod("Codigomunicipio_989", "999"), Cod("Renavam", "99999999999"),
                  Txt("Placa", 9), Txt("Chassi", 17), Txt("Tipodocproprietario", 1), Doc("Cnpjproprietario", 18), Txt("Nome", 60),
                  Txt("Cidade_emplacamento", 20), {"Uf_emplacamento", Forma::Lista, kEstados, Regra::Estado},
                  Cod("Anofab", "9999"), Cod("Anomodelo", "9999"), Txt("Marca", 20), Txt("Descricao_989", 30), Txt("Cor", 15),
                  Txt("Tipocombustivel", 1), Txt("Tipoveiculo", 1), Txt("Tipovinculo", 1), Txt("Tombo", 20),
                  Txt("Situacaoveiculo", 1), Odo("Odometro989", "999999"), Cod("Envio", "999999"), Geracao()},
                 Passo2(34055));
}

DefinicaoRevisao VeiculosLocados() {
    // The labels of the last four fields stand one text further on.
    return Monta(450, "Tabela_990", 34610, "Consulta Veiculo Locado",
                 {Txt("Tipodocumento990", 3), Cod("Codigomunicipio990", "999"), Cpf("Cpf_gestor"),
                  Txt("Numero_contrato", 15), Data("Data990"), Cod("Renavam", "99999999999"),
                  Txt("Tipoproprietario", 1), Doc("Cnpj990", 18), Txt("Nome990", 60),
                  Txt("Remuneracao990", 1), Txt("Locacaomanutencao", 1), Txt("Locacaomotorista", 1),
                  Txt("Locacaocombustivel", 1), Cod("Envio", "999999")},
                 [](int i) { return (i < 10 ? 34615 : 34616) + 2 * i; });
}

DefinicaoRevisao VeiculosCedidos() {
    return Monta(454, "Tabela_991", 35360, "Consulta Veículo Cedido",
                 {Txt("Tipodocumento991", 3),
                  Cod("Codigomunicipio991", "999"),
                  Txt("Termo_cessao", 15),
                  Data("Datacessao"),
                  Cod("Renavam", "99999999999"),
                  Cod("Municipio_cedente", "999"),
                  Data("Datainicio"),
                  Data("Datafinal"),
                  Cpf("Cpfresponsavel"),
                  Txt("Nome", 60),
                  {"Objetivo", Forma::Memo, "", Regra::Nenhuma},
                  Cod("Envio", "999999"),
                  Geracao()},
                 Passo2(35365));
}

DefinicaoRevisao Finalidades() {
    return Monta(455, "Tabela_992", 35720, "Consulta Finalidade do Veiculo",
                 {Txt("Tipodocumento992", 3), Cod("Codigomunicipio992", "999"),
                  Cod("Exercicioorcamento", "999999"), Cod("Codigo_orgao", "99"), Cod("Codigo_unidade", "99"),
                  Data("Dataunidade"), Cod("Renavam", "99999999999"), Odo("Odometro"),
                  Txt("Finalidadeveiculo", 1), Cod("Envio", "999999"), Geracao()},
                 Passo2(35725));
}

DefinicaoRevisao Abastecimentos() {
    return Monta(456, "Tabela_994", 36040, "Consulta Abastecimento",
                 {Txt("Tipodocumento994", 3),
                  Cod("Codigomunicipio994", "999"),
                  Cod("Exercicioorcamento", "999999"),
                  Cod("Codigo_orgao", "99"),
                  Cod("Codigo_unidade", "99"),
                  Data("Dataunidade"),
                  Cod("Renavam", "99999999999"),
                  Data("Dataabastecimento"),
                  Odo("Odometro"),
                  Txt("Tipocombustivel", 1),
                  Txt("Unidademedica", 1),
                  Qtd("Qtdposta", 10),
                  Din("Valorlitro", 12),
                  Din("Totalpago", 12),
                  Txt("Tipopagamento", 1),
                  Txt("Tipodoc", 1),
                  Cnpj("Doc2"),
                  Txt("Nome", 60),
                  Cpf("Cpf"),
                  Txt("Nomeabastece", 60),
                  Cod("Envio", "999999"),
                  Geracao()},
                 Passo2(36045));
}

DefinicaoRevisao Manutencoes() {
    return Monta(458, "Tabela_995", 36580, "Consulta Manutenção",
                 {Txt("Tipodocumento995", 3),
                  Cod("Codigomunicipio995", "999"),
                  Cod("Exercicioorcamento", "999999"),
                  Cod("Codigo_orgao", "99"),
                  Cod("Codigo_unidade", "99"),
                  Data("Dataunidade"),
                  Cod("Renavam", "99999999999"),
                  Txt("Ordemservico", 10),
                  Data("Datamanutencao"),
                  Odo("Odometro"),
                  {"Tipo_doc", Forma::Lista, kDocumentos},
                  Cnpj("Doc2"),
                  Txt("Nome", 60),
                  Din("Totalservico", 12),
                  Txt("Serviconome", 255),
                  Data("Dataempenho"),
                  // A commitment number is free text ("001/26"), kept as typed, as the postings keep it.
                  {"Numero_empenho", Forma::Texto, registries::campos::kMascaraEmpenho, Regra::Preenchido, false,
                   nullptr, registries::campos::kTamanhoEmpenho},
                  Cpf("Cpf"),
                  Txt("Nresponsavel", 60),
                  Cod("Envio", "999999"),
                  Geracao()},
                 Passo2(36585));
}

DefinicaoRevisao Critica() {
    // The rows of the last check, listed whole: no filter row.
    DefinicaoRevisao d = Monta(451, "Tabela_erro", 35010, "Consulta Crítica",
                               {{"Tabela", Forma::Texto, "@!", Regra::Preenchido, false, "tabela", 50}, Txt("Placa", 9),
                                Txt("Campo", 50), Txt("Critica", 100)},
                               Passo2(35015), false);
    // The findings say why the month is refused: the window takes the work area's width (as far
    // as the area has it) and the findings' column the grid's width left by the other columns.
    d.mensagens = true;
    d.catalogo.opcoes.larguraFixa = kLarguraAreaInteira;
    return d;
}

} // namespace zov::audit_export::revisao

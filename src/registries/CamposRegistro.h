#pragma once

#include "shell/campos/TipoCampo.h"
#include "shell/entrada/CampoEntrada.h"

// Builders of the rows of the registry windows' field tables, so each window reads as its table.
namespace zov::registries::campos {

inline shell::CampoEntrada Texto(const char* campo, int legenda, const char* padrao, const char* mascara = "@!",
                                 int largura = 0) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .mascara = QString::fromUtf8(mascara),
            .legenda = legenda, .legendaPadrao = QString::fromUtf8(padrao), .largura = largura};
}

// A code padded on the left with zeros to its mask's width.
inline shell::CampoEntrada Codigo(const char* campo, int legenda, const char* padrao, const char* mascara) {
    shell::CampoEntrada c = Texto(campo, legenda, padrao, mascara);
    c.zeros = true;
    return c;
}

inline shell::CampoEntrada Numero(const char* campo, int legenda, const char* padrao, const char* mascara) {
    shell::CampoEntrada c = Texto(campo, legenda, padrao, mascara);
    c.tipo = shell::kNumero;
    return c;
}

inline shell::CampoEntrada Data(const char* campo, int legenda, const char* padrao) {
    shell::CampoEntrada c = Texto(campo, legenda, padrao, "99/99/9999");
    c.tipo = shell::kData;
    return c;
}

// A text of several words or lines (a memo), its box largura pixels wide; mascara "@!" keeps it in
// capitals as it is typed and pasted.
inline shell::CampoEntrada Memo(const char* campo, int legenda, const char* padrao, int largura = 400,
                                const char* mascara = "") {
    shell::CampoEntrada c = Texto(campo, legenda, padrao, mascara, largura);
    c.tipo = shell::kMemo;
    return c;
}

// A budget commitment number ("Empenho") is free text as the finance office writes it ("050/26"),
// in capitals: no digit mask or zero fill, which would turn "050/26" into "00005026". The postings'
// box and the audit court's review box both take it so, and the court's files carry it as kept.
inline constexpr const char* kMascaraEmpenho = "@!";
inline constexpr int kTamanhoEmpenho = 8; // characters of `Numero_empenho`

inline shell::CampoEntrada Empenho(int legenda, const char* padrao) {
    return Texto("Numero_empenho", legenda, padrao, kMascaraEmpenho);
}

// A fixed list ("A|B|C"); the field keeps the whole chosen item.
inline shell::CampoEntrada Lista(const char* campo, int legenda, const char* padrao, const char* itens) {
    return {.campo = QString::fromUtf8(campo), .tipo = shell::kTexto, .legenda = legenda,
            .legendaPadrao = QString::fromUtf8(padrao), .lista = QString::fromUtf8(itens)};
}

// F12 in the box opens the registry window of class janela to insert the value (quick-add).
inline shell::CampoEntrada ComInclusaoRapida(shell::CampoEntrada campo, const char* janela) {
    campo.inclusaoRapida = QString::fromUtf8(janela);
    return campo;
}

// The month-of-sending boxes show an example of the form they take after the box.
inline shell::CampoEntrada ComNota(shell::CampoEntrada campo, int nota, const char* padrao = "Exemplo: 012024") {
    campo.nota = nota;
    campo.notaPadrao = QString::fromUtf8(padrao);
    return campo;
}

// A box with no table field (quick-add marker or return slot), kept hidden.
inline shell::CampoEntrada Oculto() {
    return shell::CampoEntrada{.filtro = false};
}

inline constexpr const char* kEstados = "AC|AL|AP|AM|BA|CE|DF|ES|TO|GO|MA|MT|MS|MG|PA|PB|PR|PE|PI|RN|RS|RJ|RO|RR|SC|SP|SE";
inline constexpr const char* kSimNao = "SIM|NAO";

} // namespace zov::registries::campos

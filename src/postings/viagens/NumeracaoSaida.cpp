/*
 * Keeps one replaceable source of trip-out numbers and reads the numbering mode and working year
 * from the shared user record set's current row.
 */
#include "postings/viagens/NumeracaoSaida.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::lancamentos {

namespace {

SorteioNumero& Sorteio() {
    // Empty until DefineSorteioSaida runs; calling it then throws std::bad_function_call, so test
    // it first.
    static SorteioNumero sorteio;
    return sorteio;
}

QString CampoUsuario(const char* campo) {
    engine::Recordset* usuario = core::gTbUsuario.get();
    if (!usuario || usuario->Eof() || usuario->Bof()) return {};
    return usuario->Fields(QString::fromUtf8(campo)).Value().toString().trimmed();
}

} // namespace

void DefineSorteioSaida(SorteioNumero sorteio) {
    Sorteio() = std::move(sorteio);
}

const SorteioNumero& SorteioSaida() {
    return Sorteio();
}

QChar ModoNumeracao() {
    const QString modo = CampoUsuario("Numeracao");
    return modo.isEmpty() ? QChar() : modo.at(0).toUpper();
}

bool NoExercicio(const QDate& dia) {
    // Compared as text; without a current row the field reads empty, matches no year and gives
    // false.
    return dia.isValid() && CampoUsuario("Exercicio") == QString::number(dia.year());
}

} // namespace zov::lancamentos

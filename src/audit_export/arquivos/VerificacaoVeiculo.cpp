#include "audit_export/arquivos/VerificacaoVeiculo.h"

#include "core/base/Numeros.h"

namespace zov::audit_export {
namespace {

bool SemValor(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString Texto(const QVariant& v) { return v.toString(); }

// Shorter than n characters; a field without a value is never shorter.
bool MenorQue(const QVariant& v, int n) { return !SemValor(v) && Texto(v).size() < n; }

bool TextoVazio(const QVariant& v) { return !SemValor(v) && Texto(v).isEmpty(); }

// The number the text begins with is 0, the text is empty, or (for the fields the files cannot
// do without) there is no value at all.
bool ZeradoOuVazio(const QVariant& v) { return SemValor(v) || core::NumeroInicial(Texto(v)) == 0; }

// The first character of the vehicle's bond ("P- Próprio", "L-Locado", "C-Cedido por terceiros").
QChar Vinculo(const QVariant& v) { return SemValor(v) || Texto(v).isEmpty() ? QChar() : Texto(v).at(0); }

} // namespace

CriticasTCE TestaVeiculo(const VeiculoVerificado& v) {
    const QString placa = SemValor(v.placa) ? QString() : Texto(v.placa);
    CriticasTCE criticas;
    auto falha = [&](const char* campo, const char* critica) {
        criticas.append({QStringLiteral("VEICULO"), placa, QString::fromUtf8(campo), QString::fromUtf8(critica)});
    };
    const char* vazio = "CAMPO VAZIO";
    const char* vinculo = "TIPO DE VINCULO";
    const QChar tipo = Vinculo(v.tipoVinculo);

    if (MenorQue(v.placa, 7)) falha("PLACA", "CAMPO MENOR QUE 7 CARACTERES");
    if (MenorQue(v.chassi, 17)) falha("CHASSI", "CAMPO MENOR QUE 17 CARACTERES OU VAZIO");
    if (MenorQue(v.marca, kMarcaMinima)) falha("MARCA", "CAMPO MENOR QUE 3 CARACTERES OU VAZIO");
    if (TextoVazio(v.tipoVeiculo)) falha("TIPO DE VEICULO", vazio);
    if (TextoVazio(v.codigoCombustivel)) falha("TIPO DE COMBUSTIVEL", vazio);
    if (ZeradoOuVazio(v.anofab)) falha("ANO FABRICAÇÃO", vazio);
    if (ZeradoOuVazio(v.anomodelo)) falha("ANO MODELO", vazio);
    if (MenorQue(v.cor, 3)) falha("COR", vazio);
    if (!SemValor(v.odometro) && v.odometro.toDouble() == 0) falha("ODOMETRO", "CAMPO ZERADO");
    if (TextoVazio(v.tipoVinculo)) falha(vinculo, vazio);
    if (tipo == u'L' && !v.temLocacao) falha(vinculo, "CONTRATO DE LOCAÇÃO NÃO CADASTRADO PARA ESTE VEICULO");
    if (tipo == u'C' && !v.temCessao) falha(vinculo, "TERMO DE CESSÃO NÃO CADASTRADO PARA ESTE VEICULO");
    if (ZeradoOuVazio(v.renavam) || MenorQue(v.renavam, 11)) falha("RENAVAM", "CAMPO MENOR QUE 11 CARACTERES OU VAZIO");
    if (SemValor(v.cidadeEmplacamento)) falha("CIDADE DE EMPLACAMENTO", vazio);
    if (SemValor(v.ufEmplacamento)) falha("UF EMPLACAMENTO", vazio);
    if (SemValor(v.tipoVinculo)) falha(vinculo, vazio);
    if ((tipo == u'P' || tipo == u'C') && ZeradoOuVazio(v.tombo)) falha("No. DO TOMBAMENTO", vazio);
    if (SemValor(v.situacao)) falha("SITUAÇÃO DO VEICULO", vazio);
    if (SemValor(v.finalidade)) falha("FINALIDADE DE USO", vazio);
    return criticas;
}

} // namespace zov::audit_export

/*
 * Numbers service orders through one sequence per year, whose name carries the year. A reservation
 * first looks up the highest count in Orcamento to offer the sequence a starting value, then
 * formats the count it draws. A return undoes the draw and must build the same sequence name.
 */
#include "postings/manutencao/NumeroOrdem.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "core/bancos/Sequencial.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::lancamentos {

namespace {

QString CampoDoAno(int ano) {
    return QStringLiteral("Numero_orcamento ") + QString::number(ano);
}

// The highest order count of the year already in the file (0 when none).
int MaiorDoAno(int ano) {
    // Counts are padded to four digits, so text order matches number order: 0041/2024 comes before
    // 0009/2024 here and yields 41, which makes 42 the start offered.
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT Numero_orcamento FROM Orcamento WHERE "
                                                         "Right(Numero_orcamento, 5) = ? ORDER BY Numero_orcamento DESC"),
                                          {QStringLiteral("/") + QString::number(ano)});
    return rs->Eof() ? 0 : rs->Fields(0).Value().toString().left(4).toInt();
}

} // namespace

QString ReservaNumeroOrdem(int ano) {
    const QString inicio = QString::number(MaiorDoAno(ano) + 1);
    const int numero = core::ProximoSequencial(0, QStringLiteral("Orcamento"), CampoDoAno(ano), inicio).toInt();
    return QString::number(numero).rightJustified(4, u'0') + u'/' + QString::number(ano);
}

void DevolveNumeroOrdem(int ano) {
    core::DesfazSequencial(0, QStringLiteral("Orcamento"), CampoDoAno(ano));
}

} // namespace zov::lancamentos

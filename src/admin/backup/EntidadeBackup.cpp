/*
 * Reads the identity of a backup's entity from a database and turns it into archive names,
 * comparisons and a description. The names are built from the municipality code, `sigla` and
 * `exercicio`, and recognised by rebuilding them from the same fields, so writing and matching
 * must change together. The CNPJ never enters a name; it only decides how strictly names and
 * entities are compared.
 */
#include "admin/backup/EntidadeBackup.h"

#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"

#include <QRegularExpression>
#include <QStringList>

namespace zov::admin {

namespace {

// Trimmed because the values go straight into file names and exact comparisons, where padding
// would count as a difference.
QString Texto(engine::Recordset& rs, const char* campo) {
    return rs.Fields(QString::fromLatin1(campo)).Value().toString().trimmed();
}

QString SoDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

} // namespace

EntidadeBackup EntidadeBackup::DoBanco(const QString& arquivo, const QString& conexao) {
    engine::Workspace separado(core::gDBEngine());
    auto db = separado.OpenDatabase(arquivo, false, true, conexao);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [Usuario]"));
    EntidadeBackup e;
    // An empty table is no error: every field stays empty, and with no CNPJ NomeDaEntidade then
    // accepts any name.
    if (!rs->Eof()) {
        e.codigoMunicipio = Texto(*rs, "Codigo_municipio");
        e.sigla = Texto(*rs, "Sigla");
        e.exercicio = Texto(*rs, "Exercicio");
        e.cgc = Texto(*rs, "Cgc");
    }
    return e;
}

QString NomeArquivoRolante(const EntidadeBackup& e) {
    return QStringLiteral("VEICULO") + e.codigoMunicipio + u'_' + e.sigla + e.exercicio + QStringLiteral(".dll");
}

QString NomeArquivoDatado(const EntidadeBackup& e, const QDate& dia) {
    // The calendar year of `dia` is left out: 5 March 2025 in working year 2024 gives
    // "202405032024".
    return QStringLiteral("VEICULO") + e.codigoMunicipio + u'_' + e.sigla + e.exercicio +
           dia.toString(QStringLiteral("ddMM")) + e.exercicio + QStringLiteral(".dll");
}

bool NomeDaEntidade(const QString& nomeArquivo, const EntidadeBackup& e) {
    if (e.cgc.isEmpty()) return true;
    // A four-letter `sigla` makes the rolling name 23 characters long (7+3+1+4+4+4), so whatever
    // follows it is accepted; with a shorter one the whole name must match.
    return nomeArquivo.left(23) == NomeArquivoRolante(e) || NomeDoBackupDe(nomeArquivo, e);
}

bool EntidadeBackup::Mesma(const EntidadeBackup& outra) const {
    // Compared by digits, so "12.345.678/0001-90" equals "12345678000190".
    const bool mesmoCnpj = cgc.isEmpty() || outra.cgc.isEmpty() || SoDigitos(cgc) == SoDigitos(outra.cgc);
    return codigoMunicipio == outra.codigoMunicipio && mesmoCnpj;
}

QString EntidadeBackup::Descricao() const {
    QStringList partes;
    if (!codigoMunicipio.isEmpty()) partes << QStringLiteral("município ") + codigoMunicipio;
    if (!sigla.isEmpty()) partes << sigla;
    if (!exercicio.isEmpty()) partes << QStringLiteral("exercício ") + exercicio;
    if (!cgc.isEmpty()) partes << QStringLiteral("CNPJ ") + cgc;
    return partes.isEmpty() ? QStringLiteral("órgão não informado") : partes.join(QStringLiteral(", "));
}

bool NomeDeBackup(const QString& nomeArquivo) {
    // Anchored only at the start: the rest of the name and its extension are not looked at.
    static const QRegularExpression modelo(QStringLiteral("^VEICULO[0-9]{3}_"), QRegularExpression::CaseInsensitiveOption);
    return modelo.match(nomeArquivo).hasMatch();
}

bool NomeDoBackupDe(const QString& nomeArquivo, const EntidadeBackup& e) {
    if (nomeArquivo == NomeArquivoRolante(e)) return true;
    const QString fixo = NomeArquivoRolante(e).chopped(4);
    const QString fim = e.exercicio + QStringLiteral(".dll");
    // For "VEICULO041_PMX2024" the length must be 18 + 4 + 8 = 30, which leaves exactly four
    // characters for the day and month.
    if (nomeArquivo.size() != fixo.size() + 4 + fim.size() || !nomeArquivo.startsWith(fixo) || !nomeArquivo.endsWith(fim))
        return false;
    // The dated archives the exit backup writes: the rolling name's stem, a day and month that
    // exist (any year's, 29/02 included: the calendar year may differ from the working year), the
    // working year again.
    return QDate::fromString(nomeArquivo.mid(fixo.size(), 4) + QStringLiteral("2000"), QStringLiteral("ddMMyyyy")).isValid();
}

} // namespace zov::admin

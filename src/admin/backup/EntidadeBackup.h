#pragma once

#include <QDate>
#include <QString>

namespace zov::admin {

// The entity a backup belongs to: its row of `Usuario`.
struct EntidadeBackup {
    QString codigoMunicipio; // three digits
    QString sigla;           // acronym, upper case
    QString exercicio;       // working year, four digits
    QString cgc;             // CNPJ "99.999.999/9999-99", possibly empty

    // The open entity record (gTbUsuario) of the main program; empty fields when it is not open.
    // Defined with the program's backup (admin/gestao), which has that record.
    static EntidadeBackup Atual();
    // The first row of `Usuario` in the database file given. Throws engine::DbError.
    static EntidadeBackup DoBanco(const QString& arquivo, const QString& conexao);

    // The same entity: the same municipality code, and the same CNPJ when both have one.
    bool Mesma(const EntidadeBackup& outra) const;
    // "município 041, PMX, CNPJ 12.345.678/0001-90", the parts it has; "órgão não informado" when
    // it has none.
    QString Descricao() const;
};

// "VEICULO041_PMX2024.dll": replaced by each backup of the same unit and year.
QString NomeArquivoRolante(const EntidadeBackup& e);
// "VEICULO041_PMX202405032024.dll": the working year, day and month of `dia`, the working year.
QString NomeArquivoDatado(const EntidadeBackup& e, const QDate& dia);
// Whether a file of that name may be restored for the entity: with a CNPJ, the name must be the
// entity's rolling archive name (or begin with it in its first 23 characters) or one of its dated
// archive names; without one, any name passes. The database inside is checked on its own.
bool NomeDaEntidade(const QString& nomeArquivo, const EntidadeBackup& e);
// Whether the name is one the backups write ("VEICULO" and a three-digit municipality code, "_"),
// so that it states the entity the archive belongs to.
bool NomeDeBackup(const QString& nomeArquivo);
// Whether the name is the entity's rolling archive name or one of its dated ones.
bool NomeDoBackupDe(const QString& nomeArquivo, const EntidadeBackup& e);

} // namespace zov::admin

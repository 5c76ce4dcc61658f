#pragma once

#include "audit_export/arquivos/ConsultasTCE.h"
#include "audit_export/arquivos/MarcaVerificacaoTCE.h"
#include "audit_export/arquivos/MesEnvio.h"
#include "engine/Costura.h"

#include <QStringList>

#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::audit_export {

// The six files of a month for the audit court's system, written from the month's rows of the
// six export tables as they stand (corrections of the review windows included):
// "VM", "VL", "VC", "DV", "CV", "CM" followed by the month "YYYYMM" and ".VCL", in the folder
// given. Windows-1252, one record per line, every line (the last too) ended by CR LF, fields
// separated by ",", the record code first, text fields in double quotes and the others bare, as
// the court's layouts say; VM in the order of the plates, the others in the order the build wrote
// them. What the court's reader relies on is kept whatever a hand edit left: CPF and CNPJ go out as
// digits, a document kind as its code, a quoted field never holds a double quote, and no field
// breaks its line.
class GeradorArquivosSIM {
public:
    GeradorArquivosSIM(engine::Database& db, ProgressoTCE progresso = {});

    // Writes the month's files into `pasta`, from the build of the check that left `marca`. The
    // mark and the six tables' rows are read in one read transaction, so the files are of one
    // state of the tables whatever another station commits meanwhile; the transaction ends before
    // any file is written. When the month's mark is no longer `marca` (the month was checked again
    // since), nothing is written or removed and MesVerificadoDeNovo is thrown. A table without
    // rows of the month gets no file, and an earlier file of that name is removed, so that a stale
    // file is never sent. Returns, per table in the order above, the file name written, or an
    // empty text. The six files are one month: each is written beside its name, and they take their
    // names together once all are whole on the disk (a stale file of a table without rows leaving
    // with them), or none does; so a file that cannot be written or put in place (a folder or a
    // device under its name, a full disk, a failed rename) leaves the folder's files as they were,
    // never five of the new month beside one of an older one. One station at a time writes a month's
    // files in a folder: the lock file NomeDaTrava lies in the folder from before the reading to
    // the last file, so the six files in the folder are always of one state; a station that finds
    // it there writes nothing and is told (std::runtime_error). Throws engine::DbError;
    // std::runtime_error (Portuguese) when a file cannot be written or removed: "Os arquivos do mês
    // 03/2024 não foram gravados na pasta <folder>, que ficou como estava." and, on a line of its
    // own, the file and its cause.
    QStringList Gera(const MesEnvio& mes, const QString& pasta, const MarcaVerificacaoTCE& marca);
    // The lock file of a month's writing in its folder ("ZOV-arquivos-YYYYMM.lock"), there only
    // while a station writes the month's files.
    static QString NomeDaTrava(const MesEnvio& mes);

    // Called with a file's name once its content is written beside it, before the six are put in
    // place (the slow step of a network share), the folder's lock held: a test holds the writing
    // there while another station writes the same month.
    Costura<void(const QString& nome)> antesDeColocar;

    // Called on the reading thread after each stage of that reading, inside its read transaction
    // (after the last, once it has ended): 0 the mark, 1 to 6 the tables in the files' order. A
    // test holds the reading there.
    Costura<void(int etapa)> aposLeitura;

    // The closing message: "Arquivos gerados na pasta: " and the folder, then one line per table in
    // the order above, the file name or blank for a table without a file; a month without any file
    // says so and why ("Nenhum arquivo gerado para o mês
    // 03/2024: " and the reason). Postings of the month left out of the files because their
    // vehicle's month was never built are named with that month (LancamentosForaDosArquivos).
    // Throws engine::DbError.
    QString Mensagem(const QString& pasta, const MesEnvio& mes, const QStringList& arquivos) const;

    // Why some postings of the month (`Envio`) cannot be in its files: they belong to vehicles sent
    // in an earlier month whose records were never built (the earliest is named: "são de veículos
    // enviados em 01/2024, ..."), or to vehicles without a month of sending. Empty when every
    // posting's vehicle has its record. Throws engine::DbError.
    QString LancamentosForaDosArquivos(const MesEnvio& mes) const;

private:
    struct MesLido {
        MarcaVerificacaoTCE marca;
        std::vector<std::vector<LinhaTCE>> tabelas; // in the files' order
    };
    MesLido LeMes(const MesEnvio& mes);

    engine::Database& m_db;
    ProgressoTCE m_progresso;
};

} // namespace zov::audit_export

/*
 * Decides whether a file is a backup archive, whether it is whole, and whether the entity inside
 * belongs under its name. Testa proves the zip by reading it through libzip; EntidadeDaCopia
 * unpacks the local copy to learn its entity, which RecusaEntidade and ConfereEntidade then hold
 * the fetched one to. No state is kept between calls. Refusals travel as Portuguese text, empty
 * meaning accepted, while a local copy that cannot be read becomes an absent value and is not
 * compared.
 */
#include "ftp_utility/ArquivoDeBackup.h"

#include "admin/backup/ConfereBackup.h"
#include "admin/backup/EntidadeBackup.h"
#include "admin/backup/PaginasDoBanco.h"
#include "admin/backup/PastaTrabalho.h"
#include "admin/backup/ServicosZip.h"
#include "engine/DbError.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <zip.h>

#include <array>
#include <memory>
#include <optional>

namespace zov::ftp {

namespace {

struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FechaEntrada {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Only the zip part of the error is looked at; codes without a case of their own, such as a zlib
// failure, get the general wording.
QString Motivo(zip_error_t* erro) {
    switch (zip_error_code_zip(erro)) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("não é um arquivo zip");
    case ZIP_ER_CRC:
        return QStringLiteral("o conteúdo não confere com a soma de verificação");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return QStringLiteral("o arquivo está incompleto ou danificado");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        return QStringLiteral("não foi possível lê-lo");
    default:
        return QStringLiteral("o arquivo está danificado");
    }
}

} // namespace

bool ArquivoDeBackup::EhBackup(const QString& nome, const QString& caminhoLocal) {
    const QString n = nome.trimmed();
    if (n.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) || n.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return true;
    if (caminhoLocal.isEmpty()) return false;
    QFile f(caminhoLocal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray inicio = f.read(4);
    // The second signature is the end record that begins an archive with no entries. A file
    // shorter than four bytes gives a shorter array and matches neither.
    return inicio == QByteArray("PK\x03\x04", 4) || inicio == QByteArray("PK\x05\x06", 4);
}

QString ArquivoDeBackup::Testa(const QString& caminho) {
    int codigo = 0;
    std::unique_ptr<zip_t, FechaZip> z(
        zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    if (!z) {
        // A failed zip_open leaves no zip_t to ask, only codigo, so an error object is built from
        // it for Motivo.
        zip_error_t erro;
        zip_error_init_with_code(&erro, codigo);
        const QString motivo = Motivo(&erro);
        zip_error_fini(&erro);
        return motivo;
    }
    const zip_int64_t entradas = zip_get_num_entries(z.get(), 0);
    std::array<char, 65536> bloco;
    for (zip_int64_t i = 0; i < entradas; ++i) {
        // Declared inside the loop so that each entry is closed before the next opens and before z
        // is discarded.
        std::unique_ptr<zip_file_t, FechaEntrada> f(zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0));
        if (!f) return Motivo(zip_get_error(z.get()));
        zip_int64_t lidos = 0;
        // The bytes are dropped; libzip compares the checksum when an entry's end is reached, so
        // the loop must go on until 0. A negative count is a failure.
        while ((lidos = zip_fread(f.get(), bloco.data(), bloco.size())) > 0) {
        }
        if (lidos < 0) return Motivo(zip_file_get_error(f.get()));
    }
    return {};
}

bool ArquivoDeBackup::NomeSimples(const QString& nome) {
    // Two dots are refused anywhere, so "a..b.dll" fails although it names no folder.
    return !nome.isEmpty() && !nome.contains(u'/') && !nome.contains(u'\\') && !nome.contains(QLatin1String(".."));
}

namespace {

// The entity of the database in the backup `arquivo`, unpacked into the folder `pasta` under the
// header's and pages' checks; nothing when it holds no database that reads.
std::optional<admin::EntidadeBackup> EntidadeDoBackup(const QString& arquivo, const QString& nomeBanco,
                                                      const QString& conexao, const QString& pasta) {
    QStringList extraidos;
    const QString erro = admin::ServicosZip::Descompacta(
        arquivo, nomeBanco, pasta, false, {}, &extraidos,
        [&arquivo](const QString& nome, quint64 tamanho, quint64 compactado, const QByteArray& inicio) {
            return admin::ConfereBackup::Cabecalho(arquivo, nome, tamanho, compactado, inicio);
        },
        admin::ConfereBackup::Paginas(arquivo, nomeBanco, admin::PaginasDoBanco::kLimiteEmEspera));
    // The list is tested as well as the error, since first() needs at least one unpacked file.
    if (!erro.isEmpty() || extraidos.isEmpty()) return std::nullopt;
    try {
        return admin::EntidadeBackup::DoBanco(extraidos.first(), conexao);
    } catch (const engine::DbError&) {
        return std::nullopt; // not a backup that reads: nothing to hold the fetched one to
    }
}

} // namespace

QString ArquivoDeBackup::RecusaEntidade(const QString& nome, const admin::EntidadeBackup& recebida,
                                        const std::optional<admin::EntidadeBackup>& local) {
    // A name without the backups' form states no entity, so for it only the local copy can refuse.
    if (admin::NomeDeBackup(nome) && !admin::NomeDoBackupDe(nome, recebida))
        return QStringLiteral("O arquivo recebido é o backup de outro órgão (%1), não o que o nome %2 indica.")
            .arg(recebida.Descricao(), nome);
    if (local && !recebida.Mesma(*local))
        return QStringLiteral("O arquivo recebido é o backup de outro órgão (%1): o arquivo %2 deste computador é o "
                              "backup de %3.")
            .arg(recebida.Descricao(), nome, local->Descricao());
    return {};
}

std::optional<admin::EntidadeBackup> ArquivoDeBackup::EntidadeDaCopia(const QString& copiaLocal, const QString& nomeBanco,
                                                                      const QString& conexao,
                                                                      const admin::PastaTrabalho& trabalho) {
    if (copiaLocal.isEmpty() || !QFile::exists(copiaLocal)) return std::nullopt;
    // A folder of its own keeps this database apart from whatever else the work folder holds, and
    // lets it be removed whole.
    const QString pasta = QDir(trabalho.path()).filePath(QStringLiteral("copia-local"));
    if (!QDir().mkpath(pasta)) return std::nullopt;
    std::optional<admin::EntidadeBackup> local = EntidadeDoBackup(copiaLocal, nomeBanco, conexao, pasta);
    QDir(pasta).removeRecursively();
    return local;
}

QString ArquivoDeBackup::ConfereEntidade(const QString& nome, const QString& banco, const QString& conexao,
                                         const std::optional<admin::EntidadeBackup>& local) {
    admin::EntidadeBackup recebida;
    try {
        recebida = admin::EntidadeBackup::DoBanco(banco, conexao);
    } catch (const engine::DbError& e) {
        // Here an unreadable database is a refusal, unlike in EntidadeDoBackup, where it only
        // leaves nothing to compare.
        return QStringLiteral("Não foi possível ler o órgão do banco de dados do arquivo recebido %1: %2").arg(nome, e.descricao());
    }
    return RecusaEntidade(nome, recebida, local);
}

} // namespace zov::ftp

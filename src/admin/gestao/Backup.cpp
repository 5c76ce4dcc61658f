#include "admin/gestao/Backup.h"

#include "admin/backup/ConfereBackup.h"
#include "admin/backup/PastaTrabalho.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"
#include "engine/ArquivoTravas.h"
#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::admin {

using engine::DbError;

namespace {

constexpr int kTentativasCopia = 10;

QString Texto(engine::Recordset& rs, const char* campo) {
    return rs.Fields(QString::fromLatin1(campo)).Value().toString().trimmed();
}

QString SoDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

// A renamed file is only safe once its folder's entry is on the disk; the file's own data too.
void GravaNoDisco(const QString& caminho, bool pasta) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString Sessao(const QString& chave) {
    return core::gEstacao + chave;
}

bool MesmoArquivo(const QString& a, const struct stat& b) {
    struct stat s {};
    return ::lstat(QFile::encodeName(a).constData(), &s) == 0 && s.st_dev == b.st_dev && s.st_ino == b.st_ino;
}

// The names "<database>-ANTES-RESTAURACAO-*" that are the live database itself: kept by a restore
// that stopped before its swap, they hold no replaced data (and would follow the live file's changes).
void RemoveGuardadosSemTroca(const QString& arquivoBanco) {
    struct stat vivo {};
    if (::stat(QFile::encodeName(arquivoBanco).constData(), &vivo) != 0) return;
    const QFileInfo fi(arquivoBanco);
    const QDir pasta = fi.absoluteDir();
    const QString modelo = fi.completeBaseName() + QStringLiteral("-ANTES-RESTAURACAO-*.") + fi.suffix();
    for (const QString& nome : pasta.entryList({modelo}, QDir::Files))
        if (MesmoArquivo(pasta.filePath(nome), vivo)) QFile::remove(pasta.filePath(nome));
}

// `caminho`, or when a file has that name (two restores within a second), the first of
// "<name>-2.<suffix>", "<name>-3.<suffix>", ... that none has.
QString NomeLivre(const QString& caminho) {
    const QFileInfo fi(caminho);
    QString livre = caminho;
    for (int n = 2; QFileInfo::exists(livre) || QFileInfo(livre).isSymLink(); ++n)
        livre = fi.absoluteDir().filePath(fi.completeBaseName() + QStringLiteral("-%1.").arg(n) + fi.suffix());
    return livre;
}

// `guardado` made the database's second name (a hard link: nothing copied), or, on a file system
// without them, a copy made in the work folder and renamed into place whole.
bool Guarda(const QString& arquivoBanco, const QString& guardado, const PastaTrabalho& trabalho) {
    if (::link(QFile::encodeName(arquivoBanco).constData(), QFile::encodeName(guardado).constData()) == 0) return true;
    const QString copia = trabalho.filePath(QFileInfo(guardado).fileName());
    if (!QFile::copy(arquivoBanco, copia)) return false;
    GravaNoDisco(copia, false);
    return QFile::rename(copia, guardado);
}

// The schema text the program folder holds for the database: "VEICULO.MDB" -> "VEICULO.DEF".
QString EsquemaDoBanco(const QString& arquivoBanco) {
    return QDir(core::gDirAplicacao)
        .filePath(core::TrocaCompactacao::Companheiro(QFileInfo(arquivoBanco).fileName(), QStringLiteral("DEF")));
}

} // namespace

EntidadeBackup EntidadeBackup::Atual() {
    EntidadeBackup e;
    if (!core::gTbUsuario || core::gTbUsuario->Eof() || core::gTbUsuario->Bof()) return e;
    e.codigoMunicipio = Texto(*core::gTbUsuario, "Codigo_municipio");
    e.sigla = Texto(*core::gTbUsuario, "Sigla");
    e.exercicio = Texto(*core::gTbUsuario, "Exercicio");
    e.cgc = Texto(*core::gTbUsuario, "Cgc");
    return e;
}

EntidadeBackup EntidadeBackup::DoBanco(const QString& arquivo, const QString& conexao) {
    engine::Workspace separado(core::gDBEngine());
    auto db = separado.OpenDatabase(arquivo, false, true, conexao);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [Usuario]"));
    EntidadeBackup e;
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
    return QStringLiteral("VEICULO") + e.codigoMunicipio + u'_' + e.sigla + e.exercicio +
           dia.toString(QStringLiteral("ddMM")) + e.exercicio + QStringLiteral(".dll");
}

bool NomeDaEntidade(const QString& nomeArquivo, const EntidadeBackup& e) {
    if (e.cgc.isEmpty()) return true;
    const QString rolante = NomeArquivoRolante(e);
    if (nomeArquivo == rolante || nomeArquivo.left(23) == rolante) return true;
    // The dated archives the exit backup writes: the rolling name's stem, a day and month that
    // exist (any year's, 29/02 included: the calendar year may differ from the working year), the
    // working year again.
    const QString fixo = rolante.chopped(4);
    const QString fim = e.exercicio + QStringLiteral(".dll");
    if (nomeArquivo.size() != fixo.size() + 4 + fim.size() || !nomeArquivo.startsWith(fixo) || !nomeArquivo.endsWith(fim))
        return false;
    const QDate dia = QDate::fromString(nomeArquivo.mid(fixo.size(), 4) + QStringLiteral("2000"), QStringLiteral("ddMMyyyy"));
    return dia.isValid();
}

QString SaudacaoDoHorario(const QTime& hora) {
    const QString h = hora.toString(QStringLiteral("HH:mm:ss"));
    if (h > QStringLiteral("19:00:00")) return QStringLiteral("Obrigado e tenha uma boa noite!!!");
    if (h > QStringLiteral("12:00:00")) return QStringLiteral("Obrigado e tenha uma boa tarde!!!");
    if (h > QStringLiteral("00:00:00")) return QStringLiteral("Obrigado e tenha um bom dia!!!");
    return {};
}

QString PastaBackup() {
    const QString padrao = QDir::home().filePath(QStringLiteral("ZOV Backup"));
    QString pasta = core::gArqIni.isEmpty()
                        ? QString()
                        : core::LeIni(Sessao(QStringLiteral("Geral")), QStringLiteral("Pasta do Backup"), core::gArqIni).trimmed();
    if (pasta.isEmpty()) pasta = padrao;
    // The program folder may be replaced by an update and is often not writable: never there.
    if (!core::gDirAplicacao.isEmpty() && QDir(pasta) == QDir(core::gDirAplicacao)) pasta = padrao;
    return QDir::cleanPath(pasta);
}

void DefinePastaBackup(const QString& pasta) {
    if (core::gArqIni.isEmpty()) return;
    core::GravaIni(Sessao(QStringLiteral("Geral")), QStringLiteral("Pasta do Backup"), QDir::cleanPath(pasta), core::gArqIni);
}

void Backup::Gera(const QString& arquivoBanco, const QString& conexao, const QString& arquivoZip,
                  const ProgressoZip& progresso) {
    const QFileInfo destino(arquivoZip);
    if (!QDir().mkpath(destino.absolutePath()))
        throw ErroBackup(QStringLiteral("Não foi possível criar a pasta '%1'.").arg(destino.absolutePath()));
    PastaTrabalho trabalho(destino.absolutePath(), QStringLiteral("backup"));
    if (!trabalho.isValid())
        throw ErroBackup(QStringLiteral("Não foi possível gravar na pasta '%1'.").arg(destino.absolutePath()));
    const QString nome = QFileInfo(arquivoBanco).fileName();
    const QString copia = trabalho.filePath(nome);
    CopiaConsistente(arquivoBanco, conexao, copia);
    // The archive is written in the work folder too (the packer's temporary file with it), so a
    // process killed while writing leaves its part only there, for the next backup to remove; the
    // finished archive replaces the one of its name in one rename.
    const QString pronto = trabalho.filePath(destino.fileName());
    const QString erro = ServicosZip::Compacta(pronto, copia, nome, progresso);
    if (!erro.isEmpty()) throw ErroBackup(erro);
    GravaNoDisco(pronto, false);
    if (::rename(QFile::encodeName(pronto).constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
        throw ErroBackup(QStringLiteral("Não foi possível gravar o arquivo '%1': %2")
                             .arg(destino.absoluteFilePath(), QString::fromLocal8Bit(std::strerror(errno))));
    GravaNoDisco(destino.absolutePath(), true);
}

void Backup::CopiaConsistente(const QString& arquivoBanco, const QString& conexao, const QString& destino) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            // VACUUM INTO reads the whole database inside one read transaction: a consistent copy
            // while other stations go on writing (they wait for the copy only at their commits).
            engine::Workspace separado(core::gDBEngine());
            auto db = separado.OpenDatabase(arquivoBanco, false, true, conexao);
            engine::Comando c = db->conexao().comando(QStringLiteral("VACUUM INTO ?"));
            c.ligaTexto(1, destino);
            c.executa();
            break;
        } catch (const DbError& e) {
            QFile::remove(destino);
            // Stations committing one after another can keep the file busy past one wait: the read
            // is begun again a few times, with nothing held in between.
            if (e.numero() == engine::Erro::TravaTabela && tentativa < kTentativasCopia) {
                core::Espera(0.2);
                continue;
            }
            throw ErroBackup(
                QStringLiteral("Não foi possível copiar o banco de dados '%1': %2").arg(arquivoBanco, e.descricao()));
        }
    }
}

QString Backup::NomeDoSubstituido(const QString& arquivoBanco, const QDateTime& quando) {
    const QFileInfo fi(arquivoBanco);
    return fi.absoluteDir().filePath(fi.completeBaseName() + QStringLiteral("-ANTES-RESTAURACAO-") +
                                     quando.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'.' + fi.suffix());
}

QString Backup::Restaura(const QString& arquivoZip, const QString& arquivoBanco, const QString& conexao,
                         const EntidadeBackup& entidade, const ProgressoZip& progresso,
                         const std::function<void(const QString&)>& etapa) {
    const QFileInfo banco(arquivoBanco);
    const QString nada = QStringLiteral("\nNada foi restaurado.");
    // 1. The archive's database read whole beside the database (same file system: the renames stay
    // atomic) and held to every check of a backup: a whole, sound database of this system, with
    // this unit's password, the structure the program folder's schema text builds and the values
    // its fields may hold.
    PastaTrabalho trabalho(banco.absolutePath(), QStringLiteral("restauracao"));
    if (!trabalho.isValid())
        throw ErroBackup(QStringLiteral("Não foi possível gravar na pasta '%1'.").arg(banco.absolutePath()) + nada);
    QString novo;
    const QString erro = ConfereBackup::Extrai(arquivoZip, banco.fileName(), conexao, EsquemaDoBanco(arquivoBanco),
                                               trabalho, progresso, &novo);
    if (!erro.isEmpty()) throw ErroBackup(erro + nada);
    if (etapa) etapa(QStringLiteral("extraido"));

    // 2. The entity's own data.
    EntidadeBackup doArquivo;
    try {
        doArquivo = EntidadeBackup::DoBanco(novo, conexao);
    } catch (const DbError& e) {
        throw ErroBackup(QStringLiteral("Não foi possível ler o órgão do banco de dados do arquivo '%1': %2")
                             .arg(arquivoZip, e.descricao()) + nada);
    }
    const bool mesmoCnpj = entidade.cgc.isEmpty() || doArquivo.cgc.isEmpty() || SoDigitos(entidade.cgc) == SoDigitos(doArquivo.cgc);
    if (doArquivo.codigoMunicipio != entidade.codigoMunicipio || !mesmoCnpj)
        throw ErroBackup(QStringLiteral("O banco de dados deste backup pertence a outro órgão (município %1, %2 %3).")
                             .arg(doArquivo.codigoMunicipio, doArquivo.sigla, doArquivo.cgc).trimmed() + nada);

    if (etapa) etapa(QStringLiteral("conferido"));

    // 3. Nobody else has the database open, for the whole swap.
    engine::ArquivoTravas guarda(arquivoBanco, false);
    try {
        guarda.abreExclusivo();
    } catch (const DbError&) {
        throw ErroBackup(QStringLiteral("O banco de dados '%1' está aberto em outra estação. Feche o ZOV nas outras "
                                        "estações e tente de novo.").arg(arquivoBanco) + nada);
    }
    // A journal left by a station that stopped mid-write belongs to the current file; it must be
    // rolled back into that file (by an opening of the program) before the file is moved.
    if (QFileInfo::exists(arquivoBanco + QStringLiteral("-journal")))
        throw ErroBackup(QStringLiteral("O banco de dados '%1' tem uma gravação interrompida pendente. Abra o ZOV "
                                        "uma vez nesta unidade e tente de novo.").arg(arquivoBanco) + nada);
    // A write-ahead log beside it holds changes of the current file (another tool wrote it in that
    // mode): SQLite would replay them into whatever file bears the name next. They are folded into
    // the current file first, so they stay with the data they belong to.
    const QString wal = arquivoBanco + QStringLiteral("-wal");
    if (QFileInfo::exists(wal)) {
        try {
            engine::Conexao dobra(arquivoBanco, false, false, core::gDBEngine().esperaMs()); // its journal mode set back to DELETE
        } catch (const DbError& e) {
            throw ErroBackup(QStringLiteral("Não foi possível gravar no banco de dados '%1' as alterações pendentes em '%2': %3")
                                 .arg(arquivoBanco, wal, e.descricao()) + nada);
        }
        if (QFileInfo::exists(wal))
            throw ErroBackup(QStringLiteral("O banco de dados '%1' tem alterações pendentes em '%2' que não puderam ser "
                                            "gravadas nele.").arg(arquivoBanco, wal) + nada);
    }
    RemoveGuardadosSemTroca(arquivoBanco);

    // 4. The database kept under a name of its own before it is moved (the next compaction deletes
    // "BAK"): a stop anywhere in the swap leaves it.
    const QString guardado = NomeLivre(NomeDoSubstituido(arquivoBanco, QDateTime::currentDateTime()));
    if (!Guarda(arquivoBanco, guardado, trabalho))
        throw ErroBackup(QStringLiteral("Não foi possível guardar uma cópia do banco de dados atual em '%1'.").arg(guardado) + nada);
    GravaNoDisco(banco.absolutePath(), true);
    if (etapa) etapa(QStringLiteral("trocando"));

    const QString pak = core::TrocaCompactacao::Companheiro(arquivoBanco, QStringLiteral("PAK"));
    const QString bak = core::TrocaCompactacao::Companheiro(arquivoBanco, QStringLiteral("BAK"));
    struct stat anterior {};
    ::stat(QFile::encodeName(arquivoBanco).constData(), &anterior);
    const auto falha = [&](const QString& acao, const QString& arquivo) {
        const QString motivo = QStringLiteral("Não foi possível %1 o arquivo '%2'.").arg(acao, arquivo);
        // Back in place, the database needs no second name. Anywhere else (the renames back failed
        // too: the next opening would take the restored file), its kept copy is all that holds it.
        if (MesmoArquivo(arquivoBanco, anterior)) {
            QFile::remove(guardado);
            return ErroBackup(motivo + nada);
        }
        return ErroBackup(motivo + QStringLiteral("\nO banco de dados anterior está guardado em '%1'.").arg(guardado));
    };
    if (QFileInfo::exists(pak) && !QFile::remove(pak)) throw falha(QStringLiteral("excluir"), pak);
    GravaNoDisco(novo, false);
    if (!QFile::rename(novo, pak)) throw falha(QStringLiteral("mover"), novo);
    GravaNoDisco(banco.absolutePath(), true);
    if (etapa) etapa(QStringLiteral("movido"));
    // From here the files are those of a compaction's swap: a stop leaves "PAK" beside the database
    // (the old database whole) or "PAK" and "BAK" without it (the opening makes "PAK" the database).
    if (QFileInfo::exists(bak) && !QFile::remove(bak)) {
        QFile::remove(pak);
        throw falha(QStringLiteral("excluir"), bak);
    }
    if (!QFile::rename(arquivoBanco, bak)) {
        QFile::remove(pak);
        throw falha(QStringLiteral("renomear"), arquivoBanco);
    }
    if (etapa) etapa(QStringLiteral("afastado"));
    if (!QFile::rename(pak, arquivoBanco)) {
        QFile::rename(bak, arquivoBanco);
        throw falha(QStringLiteral("renomear"), pak);
    }
    GravaNoDisco(banco.absolutePath(), true);
    if (etapa) etapa(QStringLiteral("trocado"));
    return guardado;
}

} // namespace zov::admin

/*
 * Finds the backup archives of the databases and writes the messages shown when a database is
 * damaged or missing. ArquivosDeBackup lists candidates by name, BackupsConferidos adds the reason
 * why one cannot serve, and Inteiras picks the whole ones. AvisoBancoDanificado and
 * AvisoBancoAusente write the opening words and what to do first, then leave the rest to Copias,
 * which sorts the copies and explains how to put the most recent whole one back. Nothing here
 * changes a file: the user carries out the steps by hand.
 */
#include "core/bancos/CopiasDoBanco.h"

#include "core/bancos/GanchosBancos.h"
#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zov::core {

namespace {

QString Quando(const QDateTime& quando) {
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString Item(const CopiaDoBanco& c) {
    // Gives, for example, "'C:\Dados\X.BAK' (de 13/12/2026 14:05)". All arguments go in one arg
    // call, which replaces the places in a single pass, so a "%1" inside a file name is left as it
    // is.
    return QStringLiteral("'%1' (%2 %3)")
        .arg(QDir::toNativeSeparators(c.arquivo), c.backup ? QStringLiteral("backup de") : QStringLiteral("de"),
             Quando(c.quando));
}

// A copy that cannot serve, on a line of its own: its name, its time and why.
QString ItemRecusado(const CopiaDoBanco& c) {
    return QStringLiteral("\n- '%1', %2 %3: %4")
        .arg(QDir::toNativeSeparators(c.arquivo), c.backup ? QStringLiteral("backup de") : QStringLiteral("de"),
             Quando(c.quando), c.motivo);
}

// How the most recent copy takes the missing or damaged file's place.
QString ComoPorNoLugar(const CopiaDoBanco& c, const QString& nome, const QString& pasta) {
    // A backup is an archive that holds the database under its own name, so it is extracted; a
    // copy kept beside the database is the file itself under another name, so it is copied and
    // renamed. The words start in lower case because they continue the sentence begun by `troca`.
    if (c.backup)
        return QStringLiteral("extraia o arquivo '%1' de '%2' (é um arquivo zip, que o gerenciador de arquivos "
                              "abre) para a pasta '%3'")
            .arg(nome, QDir::toNativeSeparators(c.arquivo), pasta);
    return QStringLiteral("copie '%1' para a pasta '%2' com o nome '%3'")
        .arg(QDir::toNativeSeparators(c.arquivo), pasta, nome);
}

// The copies' part of both boxes: the whole ones, the most recent first, and which to put back;
// the others apart, each with why it cannot serve. `troca`: what is done first with the file in
// place (the damaged one is renamed and kept), empty when there is none.
QString Copias(const QString& arquivo, QList<CopiaDoBanco> copias, const QString& pastaBackup, const QString& troca) {
    // The list is the function's own, so sorting it leaves the caller's alone. The sort is stable:
    // copies of the same time keep the order in which the caller joined them. Splitting the list
    // below keeps that order too, which makes the first whole copy the most recent one.
    std::stable_sort(copias.begin(), copias.end(),
                     [](const CopiaDoBanco& a, const CopiaDoBanco& b) { return a.quando > b.quando; });
    QList<CopiaDoBanco> inteiras, recusadas;
    for (const CopiaDoBanco& c : std::as_const(copias))
        (c.inteira() ? inteiras : recusadas) << c;
    const QString nome = QFileInfo(arquivo).fileName();
    const QString pasta = QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath());
    // Prepared before the two outcomes part, because both end up including it.
    QString naoServem;
    if (!recusadas.isEmpty()) {
        naoServem = QStringLiteral("\nNão servem para pôr no lugar dele, e não devem ser usados:");
        for (const CopiaDoBanco& c : std::as_const(recusadas))
            naoServem += ItemRecusado(c);
    }
    // No whole copy: the words depend on two things. If `copias` is empty nothing was found,
    // otherwise all that was found was refused; an empty `pastaBackup` means that no backup folder
    // was searched, so none is mentioned.
    if (inteiras.isEmpty()) {
        QString texto;
        if (copias.isEmpty())
            texto = pastaBackup.isEmpty()
                        ? QStringLiteral("Não há cópia dos dados dele na pasta '%1'.").arg(pasta)
                        : QStringLiteral("Não há cópia dos dados dele na pasta '%1' nem backup na pasta '%2'.")
                              .arg(pasta, QDir::toNativeSeparators(pastaBackup));
        else
            texto = pastaBackup.isEmpty()
                        ? QStringLiteral("Não há cópia inteira dos dados dele na pasta '%1'.").arg(pasta)
                        : QStringLiteral("Não há cópia inteira dos dados dele na pasta '%1' nem backup inteiro desta "
                                         "unidade na pasta '%2'.")
                              .arg(pasta, QDir::toNativeSeparators(pastaBackup));
        // `troca` stands directly before "ponha", so it must be empty or end with a comma and a
        // blank, as both callers write it.
        return texto + naoServem +
               QStringLiteral("\nSe há uma cópia ou um backup em outro lugar: %1ponha no lugar dele o arquivo '%2' "
                              "dessa cópia (um backup é um arquivo zip, que o gerenciador de arquivos abre) e abra o "
                              "sistema de novo. O que foi lançado depois dessa cópia terá de ser lançado de novo.")
                   .arg(troca, nome);
    }
    QStringList lista;
    for (const CopiaDoBanco& c : std::as_const(inteiras))
        lista << Item(c);
    const CopiaDoBanco& recente = inteiras.first();
    QString texto = inteiras.size() == 1
                        ? QStringLiteral("Há uma cópia inteira dos dados dele: %1.").arg(lista.first())
                        : QStringLiteral("Há cópias inteiras dos dados dele, da mais recente à mais antiga: %1.")
                              .arg(lista.join(QStringLiteral(", ")));
    // A backup folder may be shared by several units: the archive's name tells whose it is.
    if (std::any_of(inteiras.cbegin(), inteiras.cend(), [](const CopiaDoBanco& c) { return c.backup; }))
        texto += QStringLiteral(" O nome de um backup traz o código do município e a sigla do órgão: use só um "
                                "desta unidade.");
    // The refused copies come last, after the instructions, so that the copy to use is named
    // before those to avoid.
    return texto + QStringLiteral("\nA mais recente é '%1', de %2: o que foi lançado depois dela terá de ser lançado "
                                  "de novo. %3%4 e abra o sistema de novo.")
                       .arg(QDir::toNativeSeparators(recente.arquivo), Quando(recente.quando), troca,
                            ComoPorNoLugar(recente, nome, pasta)) +
           naoServem;
}

} // namespace

// Folder of the backups: the station's own setting in the ini file, else "ZOV Backup" in the
// user's home. The default also replaces a setting that points to the program folder. That
// comparison is skipped while gDirAplicacao is empty, because QDir takes an empty path as the
// current folder and could match the wrong one.
QString PastaDosBackups() {
    const QString padrao = QDir::home().filePath(QStringLiteral("ZOV Backup"));
    // Without an ini file nothing is read, and the empty text leads to the default below.
    QString pasta = gArqIni.isEmpty()
                        ? QString()
                        : LeIni(gEstacao + QStringLiteral("Geral"), QStringLiteral("Pasta do Backup"), gArqIni).trimmed();
    if (pasta.isEmpty()) pasta = padrao;
    // The program folder may be replaced by an update and is often not writable: never there.
    if (!gDirAplicacao.isEmpty() && QDir(pasta) == QDir(gDirAplicacao)) pasta = padrao;
    return QDir::cleanPath(pasta);
}

// Lists the files in `pasta` that are named like a backup, without opening them:
// "veiculo123_ABC.dll" matches in upper or lower case, "VEICULO12_ABC.dll" does not, for want of a
// third digit. A folder that does not exist gives an empty list. The order is by name; Copias
// sorts by time later.
QList<CopiaDoBanco> ArquivosDeBackup(const QString& pasta) {
    static const QRegularExpression modelo(QStringLiteral("^VEICULO[0-9]{3}_.*\\.dll$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<CopiaDoBanco> arquivos;
    const QDir dir(pasta);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Name))
        if (modelo.match(fi.fileName()).hasMatch()) arquivos << CopiaDoBanco{fi.absoluteFilePath(), fi.lastModified(), true, {}};
    return arquivos;
}

QList<CopiaDoBanco> BackupsConferidos(const QString& pasta, const QStringList& daUnidade) {
    QList<CopiaDoBanco> backups = ArquivosDeBackup(pasta);
    // An archive that fails the check stays in the list with its reason, so that the message can
    // warn against it. `daUnidade` names the files by which the check can tell whose data an
    // archive holds.
    for (CopiaDoBanco& b : backups)
        b.motivo = ConfereBackupBancos(b.arquivo, daUnidade);
    return backups;
}

// Paths of the whole copies, in the order given. AbreBancos offers the repair only when this list
// is empty for the copies beside the database, and passes the paths on to BackupsConferidos.
QStringList Inteiras(const QList<CopiaDoBanco>& copias) {
    QStringList arquivos;
    for (const CopiaDoBanco& c : copias)
        if (c.inteira()) arquivos << c.arquivo;
    return arquivos;
}

// After a failed repair the message opens with that result, then goes on as for any damaged
// database.
QString AvisoBancoDanificado(const QString& arquivo, QList<CopiaDoBanco> copias, const QString& pastaBackup,
                             bool reparoFalhou) {
    QString texto;
    if (reparoFalhou)
        texto = QStringLiteral("A reparação não conseguiu recuperar o arquivo '%1': ele continua danificado.\n").arg(arquivo);
    texto += QStringLiteral("O banco de dados '%1' está danificado: o sistema não consegue lê-lo e não abre sem ele. ")
                 .arg(arquivo);
    // The damaged file is renamed first because the copy takes over its name; copying straight
    // away would overwrite it.
    const QString troca = QStringLiteral("Com as outras estações fora do sistema, mude o nome do arquivo '%1' "
                                         "danificado (guarde-o), ")
                              .arg(QFileInfo(arquivo).fileName());
    return texto + Copias(arquivo, std::move(copias), pastaBackup, troca);
}

// Call this only when data of the database were found, as RecusaBancoVazio makes sure: the first
// sentence says that copies exist. They may all be refused ones, which Copias then explains. With
// no file in place there is nothing to rename, so the instructions only ask for the other stations
// to be out of the system.
QString AvisoBancoAusente(const QString& arquivo, QList<CopiaDoBanco> copias, const QString& pastaBackup) {
    return QStringLiteral("O banco de dados '%1' não está na pasta, mas há cópias dos dados dele. O sistema não cria um "
                          "banco de dados vazio no lugar dele nem continua sem ele. ")
               .arg(arquivo) +
           Copias(arquivo, std::move(copias), pastaBackup, QStringLiteral("Com as outras estações fora do sistema, "));
}

} // namespace zov::core

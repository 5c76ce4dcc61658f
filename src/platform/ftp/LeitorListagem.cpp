/*
 * Turns one line of a remote folder's listing into an EntradaListagem, or into nothing when the
 * line names no entry to show. The two readers share no state and keep none between calls, so
 * lines can be read in any order. Both drop a trailing carriage return, split off the leading
 * fields and take the rest as the name, blanks included.
 */
#include "platform/ftp/LeitorListagem.h"

#include "platform/ftp/cDirList.h"

#include <QList>

namespace zov::platform {

namespace {

bool EhPastaPropriaOuMae(const QString& nome) {
    return nome == QLatin1String(".") || nome == QLatin1String("..");
}

// "YYYYMMDDHHMMSS[.sss]" in UTC, as MLSD gives it.
QDateTime TempoMlsd(const QByteArray& valor) {
    // Cutting at 14 characters drops a fraction: "20261213164956.123" is read as "20261213164956".
    // The digits are parsed without a zone, then labelled UTC without being shifted, and only the
    // last step converts them to local time.
    QDateTime utc = QDateTime::fromString(QString::fromLatin1(valor.left(14)), QStringLiteral("yyyyMMddHHmmss"));
    if (!utc.isValid()) return {};
    utc.setTimeSpec(Qt::UTC);
    return utc.toLocalTime();
}

// Gives 1 to 12 whatever the letter case ("Dec" is 12), or 0 for other text, which LinhaUnix takes
// as a line without a usable date.
int MesIngles(const QByteArray& nome) {
    static const char* const meses[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    const QByteArray m = nome.toLower();
    for (int i = 0; i < 12; ++i)
        if (m == meses[i]) return i + 1;
    return 0;
}

} // namespace

std::optional<EntradaListagem> LeitorListagem::LinhaMlsd(const QByteArray& linha) {
    const QByteArray limpa = linha.endsWith('\r') ? linha.chopped(1) : linha;
    // The first blank ends the facts, so later blanks belong to the name.
    const int espaco = limpa.indexOf(' ');
    if (espaco < 0) return std::nullopt;
    EntradaListagem e;
    e.nome = QString::fromUtf8(limpa.mid(espaco + 1));
    if (e.nome.isEmpty()) return std::nullopt;
    QByteArray tipo;
    QByteArray permissoes;
    for (const QByteArray& fato : limpa.left(espaco).split(';')) {
        const int igual = fato.indexOf('=');
        // The ";" that closes the facts leaves an empty last piece, skipped here like a fact
        // without a key.
        if (igual <= 0) continue;
        const QByteArray chave = fato.left(igual).toLower();
        const QByteArray valor = fato.mid(igual + 1);
        if (chave == "type") tipo = valor.toLower();
        else if (chave == "size") e.tamanho = valor.toLongLong();
        else if (chave == "modify") e.modificacao = TempoMlsd(valor);
        else if (chave == "create") e.criacao = TempoMlsd(valor);
        else if (chave == "perm") permissoes = valor.toLower();
    }
    // The type is tested as well as the name, because a server may list the folder itself under
    // its full path.
    if (tipo == "cdir" || tipo == "pdir" || EhPastaPropriaOuMae(e.nome)) return std::nullopt;
    e.atributos = tipo == "dir" ? cDirList::Directory : cDirList::Normal;
    // Without "w" (write) nor "a" (append) the server will not let the file be changed.
    if (!permissoes.isEmpty() && !permissoes.contains('w') && !permissoes.contains('a') && tipo != "dir")
        e.atributos |= cDirList::ReadOnly;
    return e;
}

std::optional<EntradaListagem> LeitorListagem::LinhaUnix(const QByteArray& linha, const QDateTime& agora) {
    const QByteArray limpa = linha.endsWith('\r') ? linha.chopped(1) : linha;
    // Nine blank-separated columns; the name is the rest of the line and may hold blanks.
    QList<QByteArray> colunas;
    int pos = 0;
    while (colunas.size() < 8) {
        while (pos < limpa.size() && limpa[pos] == ' ')
            ++pos;
        const int fim = limpa.indexOf(' ', pos);
        // A "total 12" line ends here: no blank follows its second column.
        if (pos >= limpa.size() || fim < 0) return std::nullopt;
        colunas.append(limpa.mid(pos, fim - pos));
        pos = fim + 1;
    }
    QByteArray resto = limpa.mid(pos);
    const QByteArray& modo = colunas[0];
    // Guards the reads of modo[0] and modo[2] below.
    if (modo.size() < 10) return std::nullopt;
    EntradaListagem e;
    if (modo[0] == 'l') {
        const int seta = resto.indexOf(" -> ");
        if (seta >= 0) resto.truncate(seta);
    }
    e.nome = QString::fromUtf8(resto);
    if (e.nome.isEmpty() || EhPastaPropriaOuMae(e.nome)) return std::nullopt;
    bool ok = false;
    e.tamanho = colunas[4].toLongLong(&ok);
    // A device's line has "8, 0" in place of a size, so "8," fails to parse and the line is
    // dropped.
    if (!ok) return std::nullopt;
    e.atributos = modo[0] == 'd' ? cDirList::Directory : cDirList::Normal;
    if (modo[2] != 'w' && modo[0] != 'd') e.atributos |= cDirList::ReadOnly;

    const int mes = MesIngles(colunas[5]);
    const int dia = colunas[6].toInt();
    const QByteArray& horaOuAno = colunas[7];
    if (mes > 0 && dia > 0) {
        if (horaOuAno.contains(':')) {
            const QTime hora = QTime::fromString(QString::fromLatin1(horaOuAno), QStringLiteral("H:mm"));
            QDateTime quando(QDate(agora.date().year(), mes, dia), hora);
            // With agora on 5 January 2027, "Dec 13 16:49" first becomes December 2027 and is
            // moved back to 2026. The day of slack keeps the current year for a server whose clock
            // or zone runs ahead.
            if (quando > agora.addDays(1)) quando = quando.addYears(-1);
            e.modificacao = quando;
        } else {
            e.modificacao = QDateTime(QDate(horaOuAno.toInt(), mes, dia), QTime(0, 0));
        }
    }
    return e;
}

} // namespace zov::platform

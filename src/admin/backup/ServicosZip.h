#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zov::admin {

// Progress of a zip operation: called with one message line of fields separated by "|" (field 2
// the action code, field 4 the file being worked on, field 7 the percentage done, 0 to 100), read
// with AcaoZip, ArquivoZip and PercentualZip. Returning false cancels the operation.
using ProgressoZip = std::function<bool(const QString& mensagem)>;

// Asked before an entry is unpacked, with the entry's name, its declared size (bytes), the bytes it
// takes in the archive (0 when the archive does not say) and its first bytes (up to 1 MiB, all of
// it when smaller): the empty text to unpack it, else why not (the
// unpacking stops there with that message and nothing of the entry written).
using ConfereEntradaZip =
    std::function<QString(const QString& nome, quint64 tamanho, quint64 compactado, const QByteArray& inicio)>;

// Asked before each block of an entry is written, with its position in the entry and its bytes,
// and once more after its last block with its size and no bytes: the empty text to write it (to
// keep the entry), else why not (the unpacking stops there with that message, and the part already
// written is removed).
using ConfereBlocoZip = std::function<QString(quint64 posicao, const QByteArray& bloco)>;

// Packing and unpacking of the backup archives over libzip. Every library result is checked; a
// failure or a cancel leaves no partial file of the name asked for: the archive is written to a
// temporary name and renamed over the old one only once complete, and an unpacked file replaces
// the one of the same name only after its checksum was verified.
class ServicosZip {
public:
    // Packs the file `origem` into a new archive `arquivo` (replacing one of that name), stored
    // under `nomeNoArquivo` (its own name when empty). Empty when done; else why not, in Portuguese.
    static QString Compacta(const QString& arquivo, const QString& origem, const QString& nomeNoArquivo = {},
                            const ProgressoZip& progresso = {});

    // Unpacks the entries of `arquivo` whose names match `padrao` ("*.*" for all; case ignored)
    // into `pasta`, replacing files of the same names: with `manterPastas` every entry in its
    // folders (never outside `pasta`); without, only the entries at the archive's root (an entry
    // of the same name in a folder is another file, not a copy of it). Two entries for one file
    // are refused. An entry whose declared size exceeds the free space of `pasta`, or that
    // `confere` refuses, is refused before anything of it is written; one whose data runs past its
    // declared size, or a block of which `confereBloco` refuses, as soon as that block comes. Every
    // entry is read to its end, so a damaged archive is found before anything is replaced. `extraidos` receives the paths written. Empty when done;
    // else why not.
    static QString Descompacta(const QString& arquivo, const QString& padrao, const QString& pasta,
                               bool manterPastas, const ProgressoZip& progresso = {},
                               QStringList* extraidos = nullptr, const ConfereEntradaZip& confere = {},
                               const ConfereBlocoZip& confereBloco = {});
};

// Field n (from 1) of `texto` cut at `separador`; empty when there are fewer fields.
QString CampoMensagemZip(const QString& texto, const QString& separador, int n);
// Field 2 as a whole number (0 when not a number).
int AcaoZip(const QString& mensagem);
// Field 4.
QString ArquivoZip(const QString& mensagem);
// Field 7 as a whole number.
int PercentualZip(const QString& mensagem);
// The text of an action code ("Zipando", "Deszipado", ...; "-=Desconhecido=-" for any other code).
QString DescricaoAcaoZip(int codigo);

// Action codes of the progress messages.
namespace AcaoZipCodigo {
inline constexpr int Zipando = 12;
inline constexpr int Zipado = 13;
inline constexpr int Deszipando = 14;
inline constexpr int Deszipado = 15;
inline constexpr int Erro = 22;
inline constexpr int Abortando = 255;
} // namespace AcaoZipCodigo

// Builds a progress message of the layout above.
QString MensagemZip(int acao, const QString& arquivo, int percentual);

} // namespace zov::admin

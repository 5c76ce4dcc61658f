#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The pieces of an Internet mail message: body preparation, header encoding (RFC 2047, ISO-8859-1),
// base64 and UU encoders, content types, the boundary and the Date line. Texts go on the wire as
// single-byte ISO-8859-1 (a character outside it becomes "?").
namespace zov::platform::mail {

// The body as it goes on the wire: line breaks (CR LF, CR or a bare LF) become CR LF, followed by
// "<br>" when the body is sent as HTML; a line starting with "." gets one more "."; lines longer
// than 998 characters are wrapped after their last space within 998 characters.
QString PreparaCorpo(const QString& texto, bool html = true);

// True when a character lies outside ISO-8859-1: the text then travels as UTF-8.
bool PrecisaUtf8(const QString& texto);

// True when a character of the text lies above code 126 (the body then goes out as 8bit).
bool TemOitoBits(const QString& texto);

// RFC 2047 form of a display name (entreAspas: plain ASCII goes out as a quoted string) or of a
// subject: the shorter of the Q and B forms, encoded words separated by CR LF TAB; ISO-8859-1 when
// the text fits it, else UTF-8.
QString CodificaCabecalho(const QString& texto, bool entreAspas);

// The file-name parameters of an attachment part: name= of its Content-Type (an RFC 2047 UTF-8
// encoded word in quotes for a name outside ASCII) and filename= of its Content-Disposition
// (RFC 2231 filename*=UTF-8''... for a name outside ASCII, in numbered pieces when long).
QString ParametroName(const QString& nome);
QString ParametroFilename(const QString& nome);

// A new Message-ID ("<unique@domain of the sender>").
QString IdentificadorMensagem(const QString& remetente);

// Base64 of a byte block in lines of 76 characters, each ending with CR LF.
QByteArray CodificaBase64Bloco(const QByteArray& bytes);
// The same for a text's single-byte form; an empty text gives an empty text.
QString CodificaBase64(const QString& texto);
// One UU line (without its line break) of 1 to 45 bytes; 64 bytes or more give an empty line.
QByteArray CodificaLinhaUU(const QByteArray& bytes);
// Decodes a base64 text (the server's AUTH challenges); any character outside the alphabet gives
// an empty text.
QString DecodeBase64String(const QString& str2Decode);

// Content type of a file by its extension (our table, then the system's MIME database), or
// strDefault.
QString GetContentType(const QString& strFile, const QString& strDefault);

// Boundary of a multipart message made at agora.
QString FronteiraMime(const QDateTime& agora);
// Time-zone text of the Date line for a local time that is minutosAtras minutes behind UTC
// (180 gives -0300, -330 gives +0530).
QString TextoFusoHorario(int minutosAtras);
// Value of the Date line ("Sun, 13 Dec 2026 17:40:00 -0300").
QString LinhaData(const QDateTime& agora);

// Rewrites picture references of an HTML body that name an attachment (inside a tag, as an
// attribute value) to "cid:" + file name; marks those attachments in embutidos. True when any was
// rewritten (the message is then multipart/related).
bool EmbuteImagensHTML(QString& corpo, const QStringList& nomesArquivos, QVector<bool>& embutidos);

// The normalised ContentBase: "\" to "/", "http://" in front and "/" at the end when missing.
QString NormalizaContentBase(const QString& valor);

} // namespace zov::platform::mail

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace zov::core {

// A failure while writing an audit log: the error number the error box shows and its description.
struct FalhaLog {
    int numero = 0;
    QString descricao;
};

// One audit-log file: text lines, each scrambled with the log key (Embaralha over Windows-1252
// bytes) and ended by CR LF. Several stations append to the same file.
class ArquivoAuditoria {
public:
    // How long a station waits for another one's write before giving up (ms).
    static constexpr int kEsperaTravaMs = 10000;

    ArquivoAuditoria(QString caminho, QString chave);

    // Appends `linhas` (plain text). The file is opened for appending (created when missing) and
    // locked exclusively; when it is empty, the lines that `cabecalho` gives are written first
    // (called only then, under the lock, so two stations creating the file write it once). All of
    // it goes out in one write while the lock is held, so lines of different stations never mix.
    // Throws FalhaLog: 75 the file cannot be opened, 70 the lock is not had within kEsperaTravaMs,
    // 61 disk full, 57 another write failure, 5 a key the scrambler refuses; and whatever
    // `cabecalho` throws (nothing is written then).
    void Acrescenta(const QStringList& linhas, const std::function<QStringList()>& cabecalho = {}) const;

    // The plain lines of a log file, header included; empty when the file cannot be read.
    // Only the characters that the scrambler gives back come back as written: codes 31-127 and
    // 159-255 of Windows-1252 (so tabs and line breaks inside a value do not).
    static QStringList Le(const QString& caminho, const QString& chave);

    // The bytes of `linhas` as they lie in the file.
    QByteArray Codifica(const QStringList& linhas) const;

private:
    QString m_caminho;
    QString m_chave;
};

} // namespace zov::core

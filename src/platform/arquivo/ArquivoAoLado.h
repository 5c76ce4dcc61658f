#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zov::platform {

// A file written for the user, whole or not at all. It is written beside its name (a hidden
// temporary in the same folder) and put in place by a rename only once it is complete and on the
// disk (fsync), so a disk that fills, a folder that turns read-only or a cancelled run leave an
// earlier file of that name as it was and no cut file under the name. Every failure keeps the
// system's cause, told in Portuguese (engine::MotivoDoErrno).
//
// A name that is a device or a pipe (/dev/full, a FIFO) cannot be replaced and holds nothing to
// keep: the file is written whole in the temporary folder and then copied into it, every write
// checked, so its failure is told with its cause too.
//
// Writers that write through a path of their own (the PDF printer, libzip, libxlsxwriter) write
// Temporario() and close it before Conclui(); one that can tell it did not finish but not why
// calls Incompleto().
class ArquivoAoLado {
public:
    explicit ArquivoAoLado(QString destino);
    ~ArquivoAoLado(); // an unfinished file leaves no temporary behind
    ArquivoAoLado(const ArquivoAoLado&) = delete;
    ArquivoAoLado& operator=(const ArquivoAoLado&) = delete;

    // Creates the temporary. False (and Erro()) when the name is a folder or the temporary cannot
    // be made: a missing or read-only folder, a full disk, a name too long.
    bool Abre();
    const QString& Destino() const { return m_destino; }
    const QString& Temporario() const { return m_temporario; }

    // Appends to the file (buffered); false once a write has failed.
    bool Escreve(QByteArrayView dados);
    // The writer of Temporario() could not finish it and gave no cause: the cause is found by
    // writing to the file once more (a full disk answers that write with its own error).
    void Incompleto();
    // The writer's own cause (a library's error text in Portuguese).
    void Falha(const QString& motivo);

    // Writes what is buffered, puts the file on the disk and in place. False (and Erro()) on any
    // failure; the temporary is removed then.
    bool Conclui();
    // Drops the file (a cancelled run); an earlier file of the name stays.
    void Descarta();

    bool Falhou() const { return !m_motivo.isEmpty(); }
    // The cause alone, in lower case: "não há espaço livre no disco".
    const QString& Motivo() const { return m_motivo; }
    // "Não foi possível gravar o arquivo "<name>": <cause>."
    QString Erro() const;

private:
    bool FalhaDoSistema(int erro);
    bool Descarrega();
    bool CopiaParaODispositivo();

    QString m_destino;     // the user's name, for the messages
    QString m_final;       // where the file is put (a symbolic link's target)
    QString m_temporario;
    QString m_motivo;
    QByteArray m_buffer;
    int m_fd = -1;
    bool m_direto = false; // a device or a pipe: copied into, never renamed onto
    bool m_concluido = false;
};

// Writes dados as the whole file destino (beside it, then renamed into place): an empty text, or
// the failure as ArquivoAoLado::Erro() tells it.
QString GravaArquivo(const QString& destino, QByteArrayView dados);

} // namespace zov::platform

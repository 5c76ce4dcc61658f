#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace zov::platform {

// What a writer does with a name that is a device (/dev/full, a printer's device), or a symbolic
// link to one. A pipe (FIFO) or a socket is refused by every writer, before anything is opened:
// opening a pipe ends what the program reading it reads, and one nobody reads would hold the
// window in open() for ever. The kind of a name is read from the system (stat), never by opening it.
enum class Dispositivo {
    // Nothing there to replace or keep: the file is written whole in the temporary folder and
    // then copied into it, every write checked, so its failure is told with its cause too (the
    // report and grid outputs: a report sent to a printer's device goes there). The device is
    // opened only then, without waiting (O_NONBLOCK).
    CopiaNele,
    // Refused before anything is written, the node left as it is: "… não é um arquivo comum, e
    // sim um dispositivo ou canal do sistema." (files that only make sense as files).
    Recusa,
};

// The words of a name that is not a regular file nor a folder, as the refusals of the program
// say them (a backup, an export, a restore).
QString MotivoNaoArquivoComum();

// A file written for the user, whole or not at all. It is written beside its name (a hidden
// temporary in the same folder) and put in place by a rename only once it is complete and on the
// disk (engine::GravaNoDisco), and the folder is put on the disk after the rename; should that
// flush fail, the earlier file of the name is put back. So a disk that fills, a folder that turns
// read-only, a flush the system refuses or a cancelled run leave an earlier file of that name as it
// was and no cut file under the name. Every failure keeps the system's cause, told in Portuguese
// (engine::MotivoDoErrno).
//
// A name that is a symbolic link stays one: the file it points to is written (beside that file,
// in its folder, and renamed onto it). A device or a pipe: see Dispositivo.
//
// Writers that write through a path of their own (the PDF printer, libzip, libxlsxwriter) write
// Temporario() and close it before Conclui(); one that can tell it did not finish but not why
// calls Incompleto().
class ArquivoAoLado {
public:
    explicit ArquivoAoLado(QString destino, Dispositivo dispositivo = Dispositivo::CopiaNele);
    ~ArquivoAoLado(); // an unfinished file leaves no temporary behind
    ArquivoAoLado(const ArquivoAoLado&) = delete;
    ArquivoAoLado& operator=(const ArquivoAoLado&) = delete;

    // Creates the temporary. False (and Erro()) when the name is a folder, a pipe or (Recusa) a
    // device, or the temporary cannot be made: a missing or read-only folder, a full disk, a name
    // too long. Nothing at the name is opened.
    bool Abre();
    const QString& Destino() const { return m_destino; }
    const QString& Temporario() const { return m_temporario; }

    // Appends to the file (buffered); false once a write has failed.
    bool Escreve(QByteArrayView dados);
    // The whole file `pronto`, made and checked elsewhere (a download), becomes this file instead
    // of what Escreve would give: moved onto the temporary by the one rename (engine::Renomeia),
    // or copied into it, every write checked, from another file system. False (and Erro()) when
    // it cannot be; `pronto` is then where it was.
    bool Adota(const QString& pronto);
    // The writer of Temporario() could not finish it and gave no cause: the cause is found by
    // writing to the file once more (a full disk answers that write with its own error).
    void Incompleto();
    // The writer's own cause (a library's error text in Portuguese).
    void Falha(const QString& motivo);

    // Writes what is buffered, puts the file on the disk and in place. False (and Erro()) on any
    // failure; the temporary is removed then and an earlier file of the name is as it was.
    bool Conclui();
    // Drops the file (a cancelled run); an earlier file of the name stays.
    void Descarta();

    bool Falhou() const { return !m_motivo.isEmpty(); }
    // The cause alone, in lower case: "não há espaço livre no disco".
    const QString& Motivo() const { return m_motivo; }
    // The system's errno behind the failure (ENOSPC: the disk filled); 0 when the cause is not one.
    int Errno() const { return m_errno; }
    // "Não foi possível gravar o arquivo "<name>": <cause>."
    QString Erro() const;

private:
    friend class ArquivosAoLado;

    bool FalhaDoSistema(int erro);
    bool Descarrega();
    bool CopiaParaODispositivo();
    // The file whole on the disk under its temporary name.
    bool Prepara();
    // Renamed onto its name, an earlier file of the name kept aside (m_guarda) until Confirma.
    bool Coloca();
    // Back to before Coloca: the earlier file under its name again, or no file when there was none.
    void Desfaz();
    void Confirma();
    QString Pasta() const;

    QString m_destino;     // the user's name, for the messages
    QString m_final;       // where the file is put (a symbolic link's target)
    QString m_temporario;
    QString m_guarda;      // the earlier file's second name while the new one takes its name
    QString m_motivo;
    int m_errno = 0;
    QByteArray m_buffer;
    Dispositivo m_dispositivo;
    int m_fd = -1;
    bool m_direto = false; // a device or a pipe: copied into, never renamed onto
    bool m_colocado = false;
    bool m_sai = false;    // of a set: the earlier file goes, none takes its place
    bool m_concluido = false;
};

// Files that take their names together, all of them or none (the pages of a picture export, the
// files of the tables' text export): each is written beside its name like an ArquivoAoLado; only
// once every one is whole on the disk are they renamed into place, the earlier files kept aside
// meanwhile, and when a rename or a folder's flush fails every step done is undone, so the folder
// holds the earlier files as they were and no temporary.
class ArquivosAoLado {
public:
    explicit ArquivosAoLado(Dispositivo dispositivo = Dispositivo::CopiaNele) : m_dispositivo(dispositivo) {}
    ~ArquivosAoLado();
    ArquivosAoLado(const ArquivosAoLado&) = delete;
    ArquivosAoLado& operator=(const ArquivosAoLado&) = delete;

    // A new file of the set, opened (see ArquivoAoLado::Abre: false and Erro() when it cannot be).
    ArquivoAoLado* Novo(const QString& destino);
    // An earlier file that goes when the set takes its names (a table now empty), kept until then.
    void Remove(const QString& destino);
    // Every file on the disk, then every name taken. False (and Erro()) on any failure, with
    // every file of the names as it was before.
    bool Conclui();
    void Descarta();

    // The first failure: "Não foi possível gravar o arquivo "<name>": <cause>."
    QString Erro() const;
    const QString& Motivo() const { return m_motivo; }

private:
    void Falha(const ArquivoAoLado& arquivo);

    Dispositivo m_dispositivo;
    std::vector<std::unique_ptr<ArquivoAoLado>> m_arquivos;
    QStringList m_removidos;
    QString m_erro;
    QString m_motivo;
};

// Writes dados as the whole file destino (beside it, then renamed into place): an empty text, or
// the failure as ArquivoAoLado::Erro() tells it.
QString GravaArquivo(const QString& destino, QByteArrayView dados, Dispositivo dispositivo = Dispositivo::CopiaNele);

} // namespace zov::platform

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

namespace zov::core {

// Reader of the resource file "ZOV.RES" in the program folder: the texts and pictures of the user
// interface, asked for by number. The file stays open for the whole run; nothing is cached.
//
// Layout: 12-byte slots of three little-endian signed 32-bit integers (length, 1-based offset,
// identifier), slot 1 the header holding N (the slot count), slots 2..N a hash table with linear
// probing; texts scrambled with the resource key in Windows-1252, pictures as raw picture files under
// their number + 1000000. Only the user-interface thread uses it.
class Recursos {
public:
    // Receives the failures that the user must see (a critical box titled "Erro" in the program);
    // by default they go to qWarning.
    using Aviso = std::function<void(const QString& titulo, const QString& texto)>;

    static constexpr const char* kArquivo = "ZOV.RES";
    static constexpr qint32 kDeslocamentoImagem = 1000000;
    static constexpr qint64 kTamanhoSlot = 12;
    static constexpr qint64 kTamanhoBloco = 32000; // bytes copied per read when extracting a picture

    // pastaTemporaria: where the one temporary picture file of this reader lives.
    explicit Recursos(QString pastaTemporaria = QDir::tempPath());
    ~Recursos();
    Recursos(const Recursos&) = delete;
    Recursos& operator=(const Recursos&) = delete;

    // Opens dirAplicacao/ZOV.RES for reading (other processes may read it too) and reads N.
    // False when the file does not exist or cannot be opened or its header read; the file is then
    // closed. A header of N = 0 opens fine: the caller decides that such a file is corrupt; a slot
    // count whose table (N × 12 bytes) would not fit in the file is read as N = 0.
    bool AbreRecursos(const QString& dirAplicacao);

    // The resource key (set once, right after the file was found sound).
    // Throws ChaveInvalida (Embaralha.h) for a key the scrambler refuses.
    void DefineChave(const QString& chave);

    // The unscrambled text stored under numero; the empty text when there is none. A read failure
    // (the file closed three times within the call, a short read, no key, a slot whose offset and
    // length reach outside the file) is reported through the Aviso hook ("Ocorreu um erro inesperado
    // ao carregar o resource N!") and gives the empty text. Every length is checked against the
    // file's size before anything is read, so a damaged slot never makes a large buffer.
    QString LeRecurso(qint32 numero);

    // Copies picture numero into the temporary picture file and returns that file's full path; the
    // next call overwrites the same file. The empty text, without any message, when there is no
    // such picture or the copy fails (a slot reaching outside the file included).
    QString ExtraiImagem(qint32 numero);

    // Closes the file and deletes the temporary picture file.
    void FechaRecursos();

    // The slot where probing for numero starts, 2..N (2 when N <= 1).
    qint32 PosicaoRecurso(qint32 numero) const { return PosicaoInicial(numero, m_numEntradas); }

    // True when palavra, upper-cased, is a whole entry of the "|"-separated list of text 1160
    // (the valid state abbreviations). Never true for an empty word or one that contains "|".
    bool PalavraReservada(const QString& palavra);

    qint32 NumEntradasRecursos() const { return m_numEntradas; }
    bool Aberto() const { return m_arquivo.isOpen(); }
    // The resource file open (its full path), empty before any opening.
    QString ArquivoAberto() const { return m_arquivo.fileName(); }
    QString ArquivoImagem() const; // full path of the temporary picture file

    // Start slot for a table of totalSlots slots: (numero × 5) mod totalSlots, 2 when that falls
    // below 2 or above totalSlots. Shared with the resource compiler.
    static qint32 PosicaoInicial(qint64 numero, qint32 totalSlots);

    // Installs the hook for the whole process; returns the previous one.
    static Aviso DefineAviso(Aviso aviso);

private:
    struct Slot {
        qint32 tamanho = -1;
        qint32 posicao = 0;
        qint32 identificador = 0;
    };
    enum class Resultado { Achou, Ausente, Fechado, Falha, DestinoInacessivel };

    Resultado Procura(qint32 identificador, Slot& slot);
    Resultado LeSlot(qint64 posicao, Slot& slot);
    bool BlocoDentroDoArquivo(const Slot& slot) const;
    Resultado LeBloco(const Slot& slot, QByteArray& bloco);
    Resultado LeTexto(qint32 numero, QString& texto);
    Resultado CopiaImagem(qint32 numero);
    Resultado CopiaBlocos(const Slot& slot, QFile& destino);
    Resultado CopiaUmBloco(qint64 tamanho, QFile& destino);

    QFile m_arquivo;
    QString m_dirAplicacao;
    QString m_pastaTemporaria;
    QByteArray m_chave;
    qint32 m_numEntradas = 0;
};

// The program's one reader.
Recursos& RecursosDoPrograma();

// Shorthands over RecursosDoPrograma().
QString LeRecurso(qint32 numero);
QString ExtraiImagem(qint32 numero);
bool PalavraReservada(const QString& palavra);

// The four Windows-1252 bytes of a 4-character text as a little-endian signed integer; 0 for any
// other length.
qint32 TextoParaLong(const QString& texto);

} // namespace zov::core

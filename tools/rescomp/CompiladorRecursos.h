#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <stdexcept>

namespace zov::rescomp {

// A resource source that cannot be compiled (the message says which entry and why).
class ErroRecurso : public std::runtime_error {
public:
    explicit ErroRecurso(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Writes the resource file "ZOV.RES" that zov::core::Recursos reads: a header slot holding N, slots
// 2..N as a hash table with linear probing (start slot from Recursos::PosicaoInicial, wrap to slot 2),
// at least one empty slot, then the data blocks in the order of their identifiers. Texts are stored
// scrambled with the resource key in Windows-1252; pictures as raw picture files under their
// number + 1000000. The same entries always give the same bytes.
class CompiladorRecursos {
public:
    // Throws zov::core::ChaveInvalida for a key the scrambler refuses.
    explicit CompiladorRecursos(const QString& chave);

    // Throws ErroRecurso when the identifier is taken or the text holds a character that would not
    // read back equal (one the code page lacks, or one in 0-30 or 128-158 such as a tab, a line
    // break, "€" or "“").
    void AdicionaTexto(qint32 numero, const QString& texto);

    // Throws ErroRecurso when the identifier numero + 1000000 is taken or out of range.
    void AdicionaImagem(qint32 numero, const QByteArray& arquivo);

    qsizetype Entradas() const { return static_cast<qsizetype>(m_blocos.size()); }

    // The slot count used when none is given: the smallest prime (other than 5, which would send
    // every number to one start slot) that keeps the table at most half full.
    qint32 SlotsPadrao() const;

    // The file's bytes. totalSlots 0 chooses SlotsPadrao(); a given count must leave at least one
    // empty slot (totalSlots >= entries + 2), else ErroRecurso.
    QByteArray Monta(qint32 totalSlots = 0) const;

    // Writes Monta(totalSlots) to caminho, replacing the file only once it is complete.
    // Throws ErroRecurso when the file cannot be written.
    void Grava(const QString& caminho, qint32 totalSlots = 0) const;

private:
    void Adiciona(qint64 identificador, const QByteArray& bloco, const QString& descricao);

    QByteArray m_chave;
    std::map<qint32, QByteArray> m_blocos; // identifier -> data block as stored
};

} // namespace zov::rescomp

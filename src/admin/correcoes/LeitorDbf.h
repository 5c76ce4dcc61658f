#pragma once

#include "engine/DbError.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zov::admin {

// A dBASE III table (".DBF") read whole into memory: the field list and every record that is not
// marked deleted, in file order. Values by field name without regard to case: text (C) as text
// without trailing blanks, numbers (N) as double, dates (D) as QDate, logicals (L) as bool; a
// blank number or date is Null. A memo (M) is its text, read from the memo file beside the table
// (same name, ".DBT"; 512-byte blocks, the text ending at the 0x1A mark), line breaks kept; a
// blank pointer or block 0 is an empty text. A memo whose file is missing, whose block lies past
// that file's end or whose text has no end mark within it is refused naming the record. Text is
// decoded from the code page the header's language byte names: Windows-1252 for 0x03 and 0x57,
// DOS Latin-1 (code page 850) for 0x02, for 0x01 and for a header that names none, as DOS
// programs wrote them.
//
// Only a regular file is read (never a pipe or a device, which could block or never end), and
// only as many bytes as its header declares; a header that is not dBASE III's (a version, field
// type or field size dBASE III cannot write) or a file shorter than its records is refused before
// any record is read. A value that is not what its field can hold is refused naming the file, the
// record, the field and the value (Recusa): a number that is not written as dBASE writes numbers
// ("nan", "inf", "1e308"), a text with a NUL byte or a control character inside, a byte the
// Windows code page does not define.
class LeitorDbf {
public:
    struct Campo {
        QString nome;
        char tipo = 'C';
        int tamanho = 0;
        int decimais = 0;
    };

    // Reads the file; throws DbError 3343 for a file that is not a sound dBASE III table (or not
    // a regular file), 3024 when it is missing.
    explicit LeitorDbf(const QString& arquivo);

    QString NomeDoArquivo() const;
    const QList<Campo>& Campos() const { return m_campos; }
    qsizetype Registros() const { return m_registros.size(); }
    // Whole records the file holds past those its header counts. The count is the rule (they are
    // neither read nor imported), but the user is told how many were left out.
    qint64 AlemDaConta() const { return m_alemDaConta; }
    // The number of record i in the file as dBASE programs show it: 1 for the first, deleted
    // records counted.
    qsizetype NumeroNoArquivo(qsizetype i) const { return m_numeros.at(i); }
    // The value of a field of record i by the field's type in the header; a name longer than the
    // ten characters a dBASE III field name holds is found by its first ten. Throws DbError 3265
    // for a field the file lacks, 3343 (Recusa) for a value the field cannot hold.
    QVariant Valor(qsizetype i, const QString& campo) const;
    // The field's text as the file writes it, whatever its type, for a target that keeps text (a
    // code declared numeric keeps its leading zeros): a text without trailing blanks (or trailing
    // NUL padding), a memo's text, any other type without surrounding blanks. Throws as Valor.
    QVariant Texto(qsizetype i, const QString& campo) const;
    // The field's number as written ("-12.50"), empty when blank. Throws as Valor, and for any
    // text that is not a decimal number as dBASE writes it (digits, a sign, one point).
    QString Numero(qsizetype i, const QString& campo) const;
    bool TemCampo(const QString& campo) const { return Indice(campo) >= 0; }

    // The refusal of record i: "Arquivo X.DBF, registro N, campo F, valor "V": motivo."
    engine::DbError Recusa(int numeroErro, qsizetype i, const QString& campo, const QString& motivo) const;

    // The code page decoders (public for the tests).
    static QString DecodificaCp850(const QByteArray& bytes);

private:
    int Indice(const QString& campo) const;
    // Index of the field, or DbError 3265.
    int IndiceExistente(const QString& campo) const;
    QByteArray Bruto(qsizetype i, int k) const;
    QString TextoC(qsizetype i, int k) const;
    // The text of field k of record i decoded from the file's code page; a NUL, a control character
    // (but line breaks and tabs where quebras allows them, as in a memo) or a byte Windows-1252
    // leaves undefined refuses the record.
    QString Decodifica(qsizetype i, int k, const QByteArray& texto, bool quebras) const;
    void LeMemorandos();
    QString Memorando(qsizetype i, int k) const;

    QString m_arquivo;
    QList<Campo> m_campos;
    QList<int> m_posicoes;
    // The place of each name asked for, as asked: an import asks the same few names for every
    // value of every record, and comparing them to the header's names without regard to case
    // each time cost a third of reading the file.
    mutable QHash<QString, int> m_indices;
    QList<QByteArray> m_registros;
    QList<qsizetype> m_numeros;
    bool m_ansi = false;
    QByteArray m_memos;      // the memo file beside the table, whole
    bool m_temMemos = false; // whether there is one
    qint64 m_alemDaConta = 0;
};

} // namespace zov::admin

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zov::admin {

// A dBASE III table (".DBF") read whole into memory: the field list and every record that is not
// marked deleted, in file order. Values by field name without regard to case: text (C) as text
// without trailing blanks, numbers (N, F) as double, dates (D) as QDate, logicals (L) as bool; a
// blank number or date, and a memo (M, kept in another file), are Null. Text is decoded from the
// code page the header's language byte names: Windows-1252 for 0x03 and 0x57, DOS Latin-1
// (code page 850) for 0x02, for 0x01 and for a header that names none, as DOS programs wrote them.
class LeitorDbf {
public:
    struct Campo {
        QString nome;
        char tipo = 'C';
        int tamanho = 0;
        int decimais = 0;
    };

    // Reads the file; throws DbError 3343 for a file that is not a sound dBASE III table (a header
    // or field list that does not add up, a file shorter than its records), 3024 when it is missing.
    explicit LeitorDbf(const QString& arquivo);

    const QList<Campo>& Campos() const { return m_campos; }
    qsizetype Registros() const { return m_registros.size(); }
    // The value of a field of record i; a name longer than the ten characters a dBASE III field
    // name holds is found by its first ten. Throws DbError 3265 for a field the file lacks.
    QVariant Valor(qsizetype i, const QString& campo) const;
    bool TemCampo(const QString& campo) const { return Indice(campo) >= 0; }

    // The code page decoders (public for the tests).
    static QString DecodificaCp850(const QByteArray& bytes);

private:
    int Indice(const QString& campo) const;

    QString m_arquivo;
    QList<Campo> m_campos;
    QList<int> m_posicoes;
    QList<QByteArray> m_registros;
    bool m_ansi = false;
};

} // namespace zov::admin

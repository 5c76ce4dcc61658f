/*
 * Splits an index's key text into fields with a direction, and writes it back with every sign
 * through that same parse, so an invalid text throws from both methods.
 */
#include "engine/Index.h"

#include "engine/DbError.h"

namespace zov::engine {

std::vector<Index::Chave> Index::chaves() const {
    std::vector<Chave> lista;
    // Empty pieces are dropped, so "A;;B" gives two fields, but a blank piece or a lone sign is
    // kept and throws below.
    for (QString parte : Fields.split(u';', Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        Chave chave;
        if (parte.startsWith(u'+') || parte.startsWith(u'-')) {
            chave.descendente = parte.startsWith(u'-');
            parte = parte.mid(1).trimmed();
        }
        if (parte.isEmpty())
            throw DbError(Erro::Generico,
                          QStringLiteral("Lista de campos inválida no índice '%1'.").arg(Name));
        chave.campo = parte;
        lista.push_back(chave);
    }
    if (lista.empty())
        throw DbError(Erro::Generico, QStringLiteral("O índice '%1' não tem campos.").arg(Name));
    return lista;
}

QString Index::camposComSinal() const {
    QStringList partes;
    for (const Chave& c : chaves())
        partes << (c.descendente ? u'-' : u'+') + c.campo;
    return partes.join(u';');
}

} // namespace zov::engine

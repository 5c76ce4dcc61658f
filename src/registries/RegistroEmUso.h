#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zov::registries {

// A posting table and the field in it that names a registry record.
struct UsoRegistro {
    QString tabela;
    QString campo;
    QString descricao; // what the rows are, for the message ("abastecimentos")
};

// The refusal of deleting a registry record that postings still name: the message that says which
// postings use it, or an empty text when none does. Reads database 0 with the key bound.
QString RegistroEmUso(const QVariant& chave, const QList<UsoRegistro>& usos);

} // namespace zov::registries

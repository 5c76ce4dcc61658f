#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

// Why the header of an item grid's rows stopped a row's write or delete: another station is editing
// it (it holds the record lock that F2 takes), has deleted it, or has given it another key (a
// fill-up re-dated) since the rows were read. Thrown out of the row's unit of work, which rolls back.
struct CabecalhoMudou {
    enum class Motivo { EmEdicao, Excluido, Movido };
    Motivo motivo;
    QStringList campos; // Movido: the captions of the key fields that changed

    // What the clerk reads: what the other station did, that the item was not written (acao:
    // "gravado" or "excluído"), and what the window does next.
    QString Texto(const QString& acao) const;
};

// The header record whose item rows a grid shows, as a row's unit of work meets it: read again from
// the file by its bookmark and, when asked, held with its record lock until the unit ends (closing
// the object lets it go), so that no row is written or taken off under a header another station is
// editing, has deleted or has re-keyed. The lock is the one F2 takes; the window's own F2 lock on the
// same record does not stand in the way (the engine counts a station's locks).
class CabecalhoDosItens {
public:
    // tabela: the header's table; marca: the header's bookmark; campos and chave: its key fields
    // and the values the rows were read with.
    CabecalhoDosItens(engine::Database& banco, QString tabela, QByteArray marca, QStringList campos, QVariantList chave);
    ~CabecalhoDosItens();
    CabecalhoDosItens(const CabecalhoDosItens&) = delete;
    CabecalhoDosItens& operator=(const CabecalhoDosItens&) = delete;

    // Reads the header again (and takes its lock when trava). Throws CabecalhoMudou with the key
    // fields' names in campos; any other engine error as engine::DbError. Nothing for an empty marca.
    void Confere(bool trava);

private:
    engine::Database& m_banco;
    QString m_tabela;
    QByteArray m_marca;
    QStringList m_campos;
    QVariantList m_chave;
    std::unique_ptr<engine::Recordset> m_rs; // holds the header's lock while the object lives
};

} // namespace zov::shell

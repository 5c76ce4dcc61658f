#pragma once

#include <QList>
#include <QString>

namespace zov::shell {

// A query saved in the saved-query file ("ZOV VIEW.INI", section "CONSULTAS"): its number, name,
// owner ("*TODOS*" or a user), database index and its three texts joined from their pieces.
struct ConsultaSalva {
    int numero = 0;
    QString nome;
    QString dono;
    int banco = 0;
    QString sql;
    QString filtro;
    QString ordem;
};

// The saved-query file's keys and its read and delete operations. Numbers run from 1 without gaps;
// the first empty name ends the list.
class ConsultasSalvas {
public:
    explicit ConsultasSalvas(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    // Every saved query, in number order.
    QList<ConsultaSalva> Todas() const;
    // The first number whose name is nome; 0 when the list ends before it.
    int Numero(const QString& nome) const;
    // Deletes the query and moves every later one down by one number, all of its keys with it.
    void Apaga(const QString& nome) const;

    // The first table after "FROM " without brackets (the table whose consult right lists the query).
    static QString PrimeiraTabela(const QString& sql);

    static constexpr const char* kTodos = "*TODOS*";

private:
    QString Le(const QString& chave) const;
    // Pieces 1, 2, ... of chave followed by numero, joined with a blank, right-trimmed.
    QString LePedacos(const QString& chave, int numero) const;
    void MovePedacos(const QString& chave, int de, int para) const;
    void ApagaPedacos(const QString& chave, int numero) const;

    QString m_arquivo;
};

} // namespace zov::shell

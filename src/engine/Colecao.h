#pragma once

#include "engine/DbError.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace zov::engine {

// Error 3265: no item of that name in a collection (or in the catalogue it is taken from).
[[noreturn]] inline void ItemNaoEncontrado(const QString& nome) {
    throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Item '%1' não encontrado nesta coleção.").arg(nome));
}

// A collection of the engine's objects (TableDefs, Fields, Indexes, ...): ordered as created,
// items found by position or by name (case-insensitive). A collection that belongs to a database
// passes Append and Delete on to it, so that the object is created or dropped in the file.
template <class T> class Colecao {
public:
    using Acrescimo = std::function<void(T&)>;
    using Remocao = std::function<void(const QString&)>;

    Colecao() = default;
    explicit Colecao(std::vector<T> itens, Acrescimo acrescimo = {}, Remocao remocao = {})
        : itens_(std::move(itens)), acrescimo_(std::move(acrescimo)), remocao_(std::move(remocao)) {}

    int Count() const { return static_cast<int>(itens_.size()); }

    // Throws DbError 3265 when there is no such item.
    T& operator[](int i) { return itens_[confere(i)]; }
    const T& operator[](int i) const { return itens_[confere(i)]; }
    T& operator[](const QString& nome) { return itens_[posicao(nome)]; }
    const T& operator[](const QString& nome) const { return itens_[posicao(nome)]; }
    T& Item(const QString& nome) { return (*this)[nome]; }

    bool Contem(const QString& nome) const { return procura(nome) >= 0; }

    // Throws DbError 3010 when an item of that name exists, or the database's error.
    void Append(T item) {
        if (Contem(item.Name))
            throw DbError(Erro::NomeDuplicado, QStringLiteral("O objeto '%1' já existe.").arg(item.Name));
        if (acrescimo_) acrescimo_(item);
        itens_.push_back(std::move(item));
    }

    // Throws DbError 3265 when there is no such item.
    void Delete(const QString& nome) {
        const int i = posicao(nome);
        if (remocao_) remocao_(itens_[i].Name);
        itens_.erase(itens_.begin() + i);
    }

    auto begin() { return itens_.begin(); }
    auto end() { return itens_.end(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    int procura(const QString& nome) const {
        for (size_t i = 0; i < itens_.size(); ++i)
            if (itens_[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }
    int posicao(const QString& nome) const {
        const int i = procura(nome);
        if (i < 0) ItemNaoEncontrado(nome);
        return i;
    }
    // Inlined where an item is taken by position (every value a record set's field hands out);
    // the throw is kept out of line.
    size_t confere(int i) const {
        if (static_cast<size_t>(i) >= itens_.size()) [[unlikely]]
            foraDaColecao(i);
        return static_cast<size_t>(i);
    }
    [[noreturn, gnu::noinline, gnu::cold]] static void foraDaColecao(int i) {
        throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Item %1 não encontrado nesta coleção.").arg(i));
    }

    std::vector<T> itens_;
    Acrescimo acrescimo_;
    Remocao remocao_;
};

} // namespace zov::engine

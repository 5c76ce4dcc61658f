#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace zov::engine {

class Comando;

// The rows a dynaset read at opening: their rowids and stored values. The values of a row lie
// together, packed in 64 KiB blocks that never move, so that reading a whole table costs a few
// allocations instead of one per value; integers and lengths take only the bytes they need, since
// on a large read the first touch of each fresh page costs more than the copy itself. Values come
// back in their stored form (NULL = invalid, integer, double, QString, QByteArray).
class Linhas {
public:
    void limpa(int colunas);
    int tamanho() const { return quantas_; }
    // The bytes of every block the rows hold (values and row starts).
    std::size_t bytes() const;
    // Appends the current row of `c`. With comRowid its first column is the rowid and the values
    // follow; without, every column is a value and the rowid is the row's number.
    void acrescenta(const Comando& c, bool comRowid);
    void acrescenta(std::int64_t rowid, const std::vector<QVariant>& valores);
    // Replaces the values of a row (the old bytes stay unused).
    void substitui(int linha, const std::vector<QVariant>& valores);

    std::int64_t rowid(int linha) const;
    bool excluida(int linha) const { return *em(linha) != 0; }
    void marcaExcluida(int linha) { *em(linha) = 1; }
    QVariant valor(int linha, int coluna) const;
    std::vector<QVariant> valores(int linha) const;

    // A stored value seen in place, without a copy: valid until the rows are cleared.
    enum class Tipo : char { Nulo, Inteiro, Real, Texto, Blob };
    struct Celula {
        Tipo tipo;
        const char* dados; // UTF-8 text or blob bytes
        std::uint32_t n;   // their length
        std::int64_t inteiro;
        double real;
    };
    Celula celula(int linha, int coluna) const;
    // Every value of a row, in one pass.
    void celulas(int linha, std::vector<Celula>& saida) const;

private:
    // Each row: a deleted flag byte, the 8-byte rowid, then its values (see Linhas.cpp).
    // Row starts live in chunks of kPorPedaco that never move (no copy while a big result is read).
    static constexpr int kBitsPorPedaco = 12;
    static constexpr int kPorPedaco = 1 << kBitsPorPedaco;
    char*& em(int linha) const {
        return reinterpret_cast<char**>(
            pedacos_[size_t(linha >> kBitsPorPedaco)].get())[size_t(linha & (kPorPedaco - 1))];
    }
    void poeLinha(char* dados);
    void novoBloco(std::uint32_t minimo);
    char* reserva(std::uint32_t n);
    char* grava(std::int64_t rowid, const std::vector<QVariant>& valores);

    // A block of n bytes, from the heap or mapped with its pages in place; when let go it is kept
    // for the next reads while there is room (see Linhas.cpp).
    struct Libera {
        std::size_t n = 0;
        bool mapeado = false;
        void operator()(char* p) const;
    };
    using Bloco = std::unique_ptr<char[], Libera>;
    static Bloco tomaBloco(std::size_t n);

    int colunas_ = 0;
    std::vector<Bloco> pedacos_; // each kPorPedaco row starts
    int quantas_ = 0;
    std::vector<Bloco> blocos_;
    std::uint32_t proximo_ = 0; // size of the next block
    char* livre_ = nullptr;     // next free byte of the current block
    std::uint32_t resta_ = 0;   // bytes left in it
};

} // namespace zov::engine

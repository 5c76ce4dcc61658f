#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace zov::engine {

class Comando;

// The rows a dynaset read at opening: their rowids and stored values. The values of a row lie
// together, packed in 64 KiB blocks that never move, so that reading a whole table costs a few
// allocations instead of one per value. Values come back in their stored form (NULL = invalid,
// integer, double, QString, QByteArray).
class Linhas {
public:
    void limpa(int colunas);
    int tamanho() const { return quantas_; }
    // Appends the current row of `c`, columns `desloca` onwards.
    void acrescenta(std::int64_t rowid, const Comando& c, int desloca);
    void acrescenta(std::int64_t rowid, const std::vector<QVariant>& valores);
    // Replaces the values of a row (the old bytes stay unused).
    void substitui(int linha, const std::vector<QVariant>& valores);

    std::int64_t rowid(int linha) const { return em(linha).rowid; }
    bool excluida(int linha) const { return em(linha).excluida; }
    void marcaExcluida(int linha) { em(linha).excluida = true; }
    QVariant valor(int linha, int coluna) const;
    std::vector<QVariant> valores(int linha) const;

private:
    struct Linha {
        std::int64_t rowid;
        const char* dados;
        bool excluida;
    };
    // Rows live in chunks of kPorPedaco that never move (no copy while a big result is read).
    static constexpr int kBitsPorPedaco = 12;
    static constexpr int kPorPedaco = 1 << kBitsPorPedaco;
    Linha& em(int linha) const {
        return pedacos_[size_t(linha >> kBitsPorPedaco)][size_t(linha & (kPorPedaco - 1))];
    }
    void poeLinha(std::int64_t rowid, const char* dados);
    char* reserva(std::uint32_t n);
    const char* grava(const std::vector<QVariant>& valores);

    int colunas_ = 0;
    std::vector<std::unique_ptr<Linha[]>> pedacos_;
    int quantas_ = 0;
    std::vector<std::unique_ptr<char[]>> blocos_;
    char* livre_ = nullptr;   // next free byte of the current block
    std::uint32_t resta_ = 0; // bytes left in it
};

} // namespace zov::engine

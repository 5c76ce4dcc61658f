#include "engine/Linhas.h"

#include "engine/Comando.h"

#include <cstring>
#include <sqlite3.h>

namespace zov::engine {

namespace {

// Each value: one byte of kind, then for all but NULL a 4-byte length and the bytes.
enum Marca : char { kNulo = 0, kInteiro = 1, kReal = 2, kTexto = 3, kBlob = 4 };
constexpr std::uint32_t kBloco = 64 * 1024;
constexpr std::uint32_t kCabecalho = 1 + sizeof(std::uint32_t);

char* poe(char* p, char marca, const void* dados, std::uint32_t n) {
    *p = marca;
    std::memcpy(p + 1, &n, sizeof n);
    if (n) std::memcpy(p + kCabecalho, dados, n);
    return p + kCabecalho + n;
}

const char* pula(const char* p) {
    if (*p == kNulo) return p + 1;
    std::uint32_t n;
    std::memcpy(&n, p + 1, sizeof n);
    return p + kCabecalho + n;
}

} // namespace

void Linhas::limpa(int colunas) {
    colunas_ = colunas;
    pedacos_.clear();
    quantas_ = 0;
    blocos_.clear();
    livre_ = nullptr;
    resta_ = 0;
}

char* Linhas::reserva(std::uint32_t n) {
    if (n > kBloco / 4) { // a large row gets a block of its own
        blocos_.push_back(std::make_unique_for_overwrite<char[]>(n));
        return blocos_.back().get();
    }
    if (n > resta_) {
        blocos_.push_back(std::make_unique_for_overwrite<char[]>(kBloco));
        livre_ = blocos_.back().get();
        resta_ = kBloco;
    }
    char* p = livre_;
    livre_ += n;
    resta_ -= n;
    return p;
}

void Linhas::acrescenta(std::int64_t rowid, const Comando& c, int desloca) {
    sqlite3_stmt* st = c.handle();
    std::uint32_t total = 0;
    for (int i = 0; i < colunas_; ++i) {
        switch (sqlite3_column_type(st, i + desloca)) {
        case SQLITE_NULL:
            total += 1;
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            total += kCabecalho + 8;
            break;
        default:
            total += kCabecalho + std::uint32_t(sqlite3_column_bytes(st, i + desloca));
        }
    }
    char* inicio = reserva(total);
    char* p = inicio;
    for (int i = 0; i < colunas_; ++i) {
        const int col = i + desloca;
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, col);
            p = poe(p, kInteiro, &v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, col);
            p = poe(p, kReal, &v, sizeof v);
            break;
        }
        case SQLITE_TEXT:
            p = poe(p, kTexto, sqlite3_column_text(st, col), std::uint32_t(sqlite3_column_bytes(st, col)));
            break;
        case SQLITE_BLOB:
            p = poe(p, kBlob, sqlite3_column_blob(st, col), std::uint32_t(sqlite3_column_bytes(st, col)));
            break;
        default:
            *p++ = kNulo;
        }
    }
    poeLinha(rowid, inicio);
}

void Linhas::poeLinha(std::int64_t rowid, const char* dados) {
    if ((quantas_ & (kPorPedaco - 1)) == 0)
        pedacos_.push_back(std::make_unique_for_overwrite<Linha[]>(kPorPedaco));
    em(quantas_) = {rowid, dados, false};
    ++quantas_;
}

const char* Linhas::grava(const std::vector<QVariant>& valores) {
    QByteArray b;
    for (int i = 0; i < colunas_; ++i) {
        const QVariant v = size_t(i) < valores.size() ? valores[size_t(i)] : QVariant();
        char cab[kCabecalho + 8];
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            b.append(char(kNulo));
            break;
        case QMetaType::Double: {
            const double d = v.toDouble();
            b.append(cab, poe(cab, kReal, &d, sizeof d) - cab);
            break;
        }
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const bool texto = v.typeId() == QMetaType::QString;
            const QByteArray dados = texto ? v.toString().toUtf8() : v.toByteArray();
            const std::uint32_t n = std::uint32_t(dados.size());
            b.append(texto ? char(kTexto) : char(kBlob));
            b.append(reinterpret_cast<const char*>(&n), sizeof n);
            b.append(dados);
            break;
        }
        default: {
            const qint64 n = v.toLongLong();
            b.append(cab, poe(cab, kInteiro, &n, sizeof n) - cab);
        }
        }
    }
    char* p = reserva(std::uint32_t(b.size()));
    std::memcpy(p, b.constData(), size_t(b.size()));
    return p;
}

void Linhas::acrescenta(std::int64_t rowid, const std::vector<QVariant>& valores) {
    poeLinha(rowid, grava(valores));
}

void Linhas::substitui(int linha, const std::vector<QVariant>& valores) {
    Linha& l = em(linha);
    l.dados = grava(valores);
    l.excluida = false;
}

QVariant Linhas::valor(int linha, int coluna) const {
    const char* p = em(linha).dados;
    for (int i = 0; i < coluna; ++i)
        p = pula(p);
    if (*p == kNulo) return QVariant();
    std::uint32_t n;
    std::memcpy(&n, p + 1, sizeof n);
    const char* dados = p + kCabecalho;
    switch (*p) {
    case kInteiro: {
        qint64 v;
        std::memcpy(&v, dados, sizeof v);
        return QVariant(v);
    }
    case kReal: {
        double v;
        std::memcpy(&v, dados, sizeof v);
        return QVariant(v);
    }
    case kTexto:
        return QVariant(QString::fromUtf8(dados, qsizetype(n)));
    default:
        return QVariant(QByteArray(dados, qsizetype(n)));
    }
}

std::vector<QVariant> Linhas::valores(int linha) const {
    std::vector<QVariant> v;
    v.reserve(size_t(colunas_));
    for (int c = 0; c < colunas_; ++c)
        v.push_back(valor(linha, c));
    return v;
}

} // namespace zov::engine

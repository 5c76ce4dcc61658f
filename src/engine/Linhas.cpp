#include "engine/Linhas.h"

#include "engine/Comando.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unordered_map>

namespace zov::engine {

namespace {

// Each value: one byte of kind, then for integers their 1, 2, 4 or 8 bytes, for doubles 8
// bytes, for texts and blobs a 1-byte length (under 255 bytes) or a 4-byte one, and the bytes.
enum Marca : char { kNulo, kInt8, kInt16, kInt32, kInt64, kReal, kTextoCurto, kTexto, kBlobCurto, kBlob };
constexpr std::uint32_t kBlocoInicial = 16 * 1024;
constexpr std::uint32_t kBlocoMaximo = 1024 * 1024;
constexpr std::uint32_t kBlocoMapeado = 256 * 1024;
constexpr std::uint32_t kCabecalhoLinha = 1 + sizeof(std::int64_t); // deleted flag, rowid
constexpr std::uint32_t kCurto = 255;

std::uint32_t tamanhoInteiro(std::int64_t v) {
    if (v >= INT8_MIN && v <= INT8_MAX) return 2;
    if (v >= INT16_MIN && v <= INT16_MAX) return 3;
    if (v >= INT32_MIN && v <= INT32_MAX) return 5;
    return 9;
}

std::uint32_t tamanhoBytes(std::uint32_t n) {
    return n < kCurto ? 2 + n : 5 + n;
}

char* poeInteiro(char* p, std::int64_t v) {
    switch (tamanhoInteiro(v)) {
    case 2:
        *p = kInt8;
        p[1] = char(std::int8_t(v));
        return p + 2;
    case 3: {
        *p = kInt16;
        const std::int16_t x = std::int16_t(v);
        std::memcpy(p + 1, &x, sizeof x);
        return p + 3;
    }
    case 5: {
        *p = kInt32;
        const std::int32_t x = std::int32_t(v);
        std::memcpy(p + 1, &x, sizeof x);
        return p + 5;
    }
    default:
        *p = kInt64;
        std::memcpy(p + 1, &v, sizeof v);
        return p + 9;
    }
}

char* poeReal(char* p, double v) {
    *p = kReal;
    std::memcpy(p + 1, &v, sizeof v);
    return p + 9;
}

char* poeBytes(char* p, bool texto, const void* dados, std::uint32_t n) {
    if (n < kCurto) {
        *p++ = texto ? kTextoCurto : kBlobCurto;
        *p++ = char(std::uint8_t(n));
    } else {
        *p++ = texto ? kTexto : kBlob;
        std::memcpy(p, &n, sizeof n);
        p += sizeof n;
    }
    if (n) std::memcpy(p, dados, n);
    return p + n;
}

// An integer stored in sizeof(T) bytes after its mark.
template <typename T> const char* leInteiro(const char* p, Linhas::Celula& c) {
    T x;
    std::memcpy(&x, p + 1, sizeof x);
    c.tipo = Linhas::Tipo::Inteiro;
    c.inteiro = x;
    return p + 1 + sizeof x;
}

// Reads the value at p into c; returns the start of the next value. Inlined into the loop over a
// row's values: a large read decodes every value of every row.
[[gnu::always_inline]] inline const char* le(const char* p, Linhas::Celula& c) {
    switch (Marca(*p)) {
    case kInt8:
        return leInteiro<std::int8_t>(p, c);
    case kInt16:
        return leInteiro<std::int16_t>(p, c);
    case kInt32:
        return leInteiro<std::int32_t>(p, c);
    case kInt64:
        return leInteiro<std::int64_t>(p, c);
    case kReal:
        c.tipo = Linhas::Tipo::Real;
        std::memcpy(&c.real, p + 1, sizeof c.real);
        return p + 9;
    case kTextoCurto:
    case kBlobCurto:
        c.tipo = *p == kTextoCurto ? Linhas::Tipo::Texto : Linhas::Tipo::Blob;
        c.n = std::uint8_t(p[1]);
        c.dados = p + 2;
        return p + 2 + c.n;
    case kTexto:
    case kBlob:
        c.tipo = *p == kTexto ? Linhas::Tipo::Texto : Linhas::Tipo::Blob;
        std::memcpy(&c.n, p + 1, sizeof c.n);
        c.dados = p + 5;
        return p + 5 + c.n;
    default:
        c.tipo = Linhas::Tipo::Nulo;
        return p + 1;
    }
}

const char* pula(const char* p) {
    switch (Marca(*p)) {
    case kInt8:
        return p + 2;
    case kInt16:
        return p + 3;
    case kInt32:
        return p + 5;
    case kInt64:
    case kReal:
        return p + 9;
    case kTextoCurto:
    case kBlobCurto:
        return p + 2 + std::uint8_t(p[1]);
    case kTexto:
    case kBlob: {
        std::uint32_t n;
        std::memcpy(&n, p + 1, sizeof n);
        return p + 5 + n;
    }
    default:
        return p + 1;
    }
}

char* poeCabecalho(char* p, std::int64_t rowid) {
    *p = 0;
    std::memcpy(p + 1, &rowid, sizeof rowid);
    return p + kCabecalhoLinha;
}

} // namespace

void Linhas::limpa(int colunas) {
    colunas_ = colunas;
    pedacos_.clear();
    quantas_ = 0;
    blocos_.clear();
    proximo_ = 0;
    livre_ = nullptr;
    resta_ = 0;
}

namespace {

// The blocks that reads have let go (row values and row starts, of every size), kept for the next
// reads up to kGuardados bytes in all. A fresh page costs a fault on its first touch, and on a
// virtual machine even a page mapped in advance stalls its first write, so that copying a large
// table into fresh blocks took longer than reading it from SQLite; a block given back to the heap
// is soon given back to the system (the heap shrinks from its top), so that the next read faulted
// on the same pages again. A block taken again has its pages in place.
class BlocosGuardados {
public:
    struct Bloco {
        char* p = nullptr;
        bool mapeado = false;
    };
    static BlocosGuardados& instancia() {
        static BlocosGuardados b;
        return b;
    }
    Bloco toma(std::size_t n) {
        std::lock_guard trava(mutex_);
        const auto lista = livres_.find(n);
        if (lista == livres_.end() || lista->second.empty()) return {};
        const Bloco b = lista->second.back();
        lista->second.pop_back();
        guardados_ -= n;
        return b;
    }
    bool guarda(char* p, std::size_t n, bool mapeado) {
        std::lock_guard trava(mutex_);
        if (guardados_ + n > kGuardados) return false;
        livres_[n].push_back({p, mapeado});
        guardados_ += n;
        return true;
    }

private:
    static constexpr std::size_t kGuardados = 32 * 1024 * 1024;
    std::mutex mutex_;
    std::unordered_map<std::size_t, std::vector<Bloco>> livres_; // by size
    std::size_t guardados_ = 0;
};

} // namespace

void Linhas::Libera::operator()(char* p) const {
    if (BlocosGuardados::instancia().guarda(p, n, mapeado)) return;
    if (mapeado)
        munmap(p, n);
    else
        delete[] p;
}

// A block kept from an earlier read, else a new one: a large one mapped with its pages already in
// place (touching fresh pages one by one costs a fault each), a small one from the heap.
Linhas::Bloco Linhas::tomaBloco(std::size_t n) {
    if (const BlocosGuardados::Bloco b = BlocosGuardados::instancia().toma(n); b.p)
        return Bloco(b.p, Libera{n, b.mapeado});
    if (n >= kBlocoMapeado) {
        void* m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (m != MAP_FAILED) return Bloco(static_cast<char*>(m), Libera{n, true});
    }
    return Bloco(new char[n], Libera{n, false});
}

// Blocks grow from kBlocoInicial (a small result stays small) up to kBlocoMaximo.
void Linhas::novoBloco(std::uint32_t minimo) {
    proximo_ = proximo_ == 0 ? kBlocoInicial : std::min(proximo_ * 2, kBlocoMaximo);
    const std::uint32_t tamanho = std::max(proximo_, minimo);
    blocos_.push_back(tomaBloco(tamanho));
    livre_ = blocos_.back().get();
    resta_ = tamanho;
}

char* Linhas::reserva(std::uint32_t n) {
    if (n > resta_) novoBloco(n);
    char* p = livre_;
    livre_ += n;
    resta_ -= n;
    return p;
}

// The row is written straight into the free part of the current block; one that outgrows it
// moves, with what it has so far, to a new block. One sqlite3_column_value per column: the value
// accessors skip the per-call checks of the column accessors.
void Linhas::acrescenta(const Comando& c, bool comRowid) {
    sqlite3_stmt* st = c.handle();
    const int desloca = comRowid ? 1 : 0;
    const std::int64_t rowid = comRowid ? sqlite3_value_int64(sqlite3_column_value(st, 0)) : quantas_;
    std::uint32_t usado = 0;
    auto cabe = [&](std::uint32_t n) { // room for n more bytes of this row
        if (usado + n <= resta_) return;
        const char* parcial = livre_;
        novoBloco(usado + n + 64 * std::uint32_t(colunas_));
        if (usado) std::memcpy(livre_, parcial, usado);
    };
    cabe(kCabecalhoLinha);
    usado = std::uint32_t(poeCabecalho(livre_, rowid) - livre_);
    for (int i = 0; i < colunas_; ++i) {
        sqlite3_value* v = sqlite3_column_value(st, i + desloca);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            cabe(9);
            usado = std::uint32_t(poeInteiro(livre_ + usado, sqlite3_value_int64(v)) - livre_);
            break;
        case SQLITE_FLOAT:
            cabe(9);
            usado = std::uint32_t(poeReal(livre_ + usado, sqlite3_value_double(v)) - livre_);
            break;
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_value_text(v);
            const std::uint32_t n = std::uint32_t(sqlite3_value_bytes(v));
            cabe(tamanhoBytes(n));
            usado = std::uint32_t(poeBytes(livre_ + usado, true, t, n) - livre_);
            break;
        }
        case SQLITE_BLOB: {
            const void* b = sqlite3_value_blob(v);
            const std::uint32_t n = std::uint32_t(sqlite3_value_bytes(v));
            cabe(tamanhoBytes(n));
            usado = std::uint32_t(poeBytes(livre_ + usado, false, b, n) - livre_);
            break;
        }
        default:
            cabe(1);
            livre_[usado++] = kNulo;
        }
    }
    poeLinha(reserva(usado));
}

void Linhas::poeLinha(char* dados) {
    if ((quantas_ & (kPorPedaco - 1)) == 0)
        pedacos_.push_back(tomaBloco(kPorPedaco * sizeof(char*)));
    em(quantas_) = dados;
    ++quantas_;
}

char* Linhas::grava(std::int64_t rowid, const std::vector<QVariant>& valores) {
    std::vector<QByteArray> bytes(static_cast<size_t>(colunas_));
    std::uint32_t total = kCabecalhoLinha;
    for (int i = 0; i < colunas_; ++i) {
        const QVariant v = size_t(i) < valores.size() ? valores[size_t(i)] : QVariant();
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            total += 1;
            break;
        case QMetaType::Double:
            total += 9;
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray:
            bytes[size_t(i)] = v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
            total += tamanhoBytes(std::uint32_t(bytes[size_t(i)].size()));
            break;
        default:
            total += tamanhoInteiro(v.toLongLong());
        }
    }
    char* inicio = reserva(total);
    char* p = poeCabecalho(inicio, rowid);
    for (int i = 0; i < colunas_; ++i) {
        const QVariant v = size_t(i) < valores.size() ? valores[size_t(i)] : QVariant();
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            *p++ = kNulo;
            break;
        case QMetaType::Double:
            p = poeReal(p, v.toDouble());
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QByteArray& b = bytes[size_t(i)];
            p = poeBytes(p, v.typeId() == QMetaType::QString, b.constData(), std::uint32_t(b.size()));
            break;
        }
        default:
            p = poeInteiro(p, v.toLongLong());
        }
    }
    return inicio;
}

void Linhas::acrescenta(std::int64_t rowid, const std::vector<QVariant>& valores) {
    poeLinha(grava(rowid, valores));
}

void Linhas::substitui(int linha, const std::vector<QVariant>& valores) {
    em(linha) = grava(rowid(linha), valores);
}

std::size_t Linhas::bytes() const {
    std::size_t n = 0;
    for (const Bloco& b : blocos_)
        n += b.get_deleter().n;
    for (const Bloco& b : pedacos_)
        n += b.get_deleter().n;
    return n;
}

std::int64_t Linhas::rowid(int linha) const {
    std::int64_t r;
    std::memcpy(&r, em(linha) + 1, sizeof r);
    return r;
}

Linhas::Celula Linhas::celula(int linha, int coluna) const {
    const char* p = em(linha) + kCabecalhoLinha;
    for (int i = 0; i < coluna; ++i)
        p = pula(p);
    Celula c{};
    le(p, c);
    return c;
}

void Linhas::celulas(int linha, std::vector<Celula>& saida) const {
    saida.resize(size_t(colunas_));
    const char* p = em(linha) + kCabecalhoLinha;
    for (Celula& c : saida)
        p = le(p, c);
}

QVariant Linhas::valor(int linha, int coluna) const {
    const Celula c = celula(linha, coluna);
    switch (c.tipo) {
    case Tipo::Inteiro:
        return QVariant(qint64(c.inteiro));
    case Tipo::Real:
        return QVariant(c.real);
    case Tipo::Texto:
        return QVariant(QString::fromUtf8(c.dados, qsizetype(c.n)));
    case Tipo::Blob:
        return QVariant(QByteArray(c.dados, qsizetype(c.n)));
    default:
        return QVariant();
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

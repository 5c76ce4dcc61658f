/*
 * Wraps the SQLite VFS that was the default so that the commit of a database file can be held open
 * until others are ready. registra installs the wrapper, which has to happen before the
 * connections open, and abre then puts an Arquivo header in front of the real file object. Most
 * calls pass straight through to that object. Between marcaFilho and soltaFilho, however, grava
 * adds the super-journal pointer before the first database write, destrava only records the lock
 * level asked for, and apaga reports the journal as deleted while leaving it there. The names of
 * held journals sit in one mutex-guarded set shared by the connections, because a deletion arrives
 * with a path and no file object.
 */
#include "engine/VfsConjunto.h"

#include "engine/disco/GravaNoDisco.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <set>
#include <vector>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::engine::vfs {

namespace {

const unsigned char kMagiaJornal[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::uint32_t kBytePendente = 0x40000000; // SQLite's PENDING_BYTE
constexpr int kControleProprio = 0x5a4f5601;         // file control answering our own object

// Set once by registra; the VFS methods below forward to it, so none may run earlier.
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
std::mutex gMutex;
std::set<std::string> gJornaisRetidos; // journals whose deletion is held back

// One open file: our header, then the real VFS's file object.
struct Arquivo {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and comoArquivo casts that
    // same address back to Arquivo.
    sqlite3_file base;
    // Points into the same allocation, just past this header, so it is never freed separately.
    sqlite3_file* real;
    bool principal; // the main database file of a connection
    // A pointer because SQLite supplies raw memory and runs no constructors; abre allocates the
    // string and fecha deletes it.
    std::string* caminho;
    // joint commit
    std::string* superJornal; // non-null while marked
    // Set once the pointer is in the journal. It outlives soltaFilho and is reset only by the next
    // marcaFilho or open.
    bool gravou;
    bool retendo;
    int nivelPedido; // lowest lock level SQLite asked for while it was held; -1 none
};

Arquivo* comoArquivo(sqlite3_file* f) {
    return reinterpret_cast<Arquivo*>(f);
}

// Stores the most significant byte first, as the journal format does: 262145 becomes 00 04 00 01.
void poe32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Reads the most significant byte first, the inverse of poe32: bytes 00 00 02 00 give 512.
std::uint32_t le32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Appends the super-journal pointer at the end of the journal (at the next sector boundary, where
// SQLite puts it), in the journal's format: page number of the lock byte, the name, its length,
// the checksum of its bytes and the journal magic; then syncs the journal.
int anexaPonteiro(const std::string& jornal, const std::string& superJornal) {
    const int fd = ::open(jornal.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return SQLITE_IOERR;
    unsigned char cabecalho[28];
    struct stat st {};
    // Stays an error unless every check and the final sync succeed, so a short or unrecognised
    // header also stops the database write in grava.
    int rc = SQLITE_IOERR;
    if (::fstat(fd, &st) == 0 && ::pread(fd, cabecalho, sizeof cabecalho, 0) == ssize_t(sizeof cabecalho) &&
        std::memcmp(cabecalho, kMagiaJornal, 8) == 0) {
        // The journal header keeps the sector size at byte 20 and the page size at byte 24. Both
        // are divisors below, so the range check also rules out zero.
        const std::uint32_t setor = le32(cabecalho + 20), pagina = le32(cabecalho + 24);
        if (setor >= 32 && pagina >= 512) {
            const off_t fim = st.st_size;
            // Rounds up to a whole sector: with 512-byte sectors, an end at 5000 gives 5120, and
            // an end already at 5120 stays there.
            const off_t onde = ((fim + setor - 1) / setor) * setor;
            std::string r(4, '\0');
            r += superJornal;
            std::uint32_t soma = 0;
            for (char c : superJornal) // as SQLite sums it: the bytes as the platform's char
                soma += static_cast<std::uint32_t>(static_cast<int>(c));
            // Room for the length (4), the checksum (4) and the magic (8). With the leading page
            // number, a 30-byte name makes a 50-byte record.
            r.append(16, '\0');
            auto* p = reinterpret_cast<unsigned char*>(r.data());
            // The page holding the lock byte, counted from 1: with 4096-byte pages, 262144 + 1 =
            // 262145.
            poe32(p, kBytePendente / pagina + 1);
            const size_t n = superJornal.size();
            poe32(p + 4 + n, std::uint32_t(n));
            poe32(p + 8 + n, soma);
            std::memcpy(p + 12 + n, kMagiaJornal, 8);
            if (::pwrite(fd, r.data(), r.size(), onde) == ssize_t(r.size()) &&
                GravaNoDisco(fd, QString::fromStdString(jornal)) == 0)
                rc = SQLITE_OK;
        }
    }
    ::close(fd);
    return rc;
}

// ---- file methods: all forwarded; writes and unlocks of a marked file looked at first ----

int fecha(sqlite3_file* f) {
    // Closes the real file before freeing the strings. The Arquivo block itself belongs to SQLite,
    // which allocated it.
    Arquivo* a = comoArquivo(f);
    const int rc = a->real->pMethods ? a->real->pMethods->xClose(a->real) : SQLITE_OK;
    delete a->caminho;
    delete a->superJornal;
    return rc;
}
int le(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return comoArquivo(f)->real->pMethods->xRead(comoArquivo(f)->real, b, n, o);
}
// If the pointer cannot be appended, the error goes back to SQLite before any page reaches the
// database, and gravou stays false. Later writes of the same marking skip this step.
int grava(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    Arquivo* a = comoArquivo(f);
    if (a->principal && a->superJornal && !a->gravou) {
        // SQLite writes the database file only after syncing its journal: the pointer goes in now.
        const int rc = anexaPonteiro(*a->caminho + "-journal", *a->superJornal);
        if (rc != SQLITE_OK) return rc;
        a->gravou = true;
    }
    return a->real->pMethods->xWrite(a->real, b, n, o);
}
int trunca(sqlite3_file* f, sqlite3_int64 n) {
    return comoArquivo(f)->real->pMethods->xTruncate(comoArquivo(f)->real, n);
}
int sincroniza(sqlite3_file* f, int flags) {
    return comoArquivo(f)->real->pMethods->xSync(comoArquivo(f)->real, flags);
}
int tamanho(sqlite3_file* f, sqlite3_int64* n) {
    return comoArquivo(f)->real->pMethods->xFileSize(comoArquivo(f)->real, n);
}
int trava(sqlite3_file* f, int nivel) {
    return comoArquivo(f)->real->pMethods->xLock(comoArquivo(f)->real, nivel);
}
int destrava(sqlite3_file* f, int nivel) {
    Arquivo* a = comoArquivo(f);
    if (a->retendo) {
        // Keeps the lowest level asked for: a request for shared (1) and then none (0) leaves 0,
        // and a later, higher request does not raise it. SQLite is told it succeeded while the
        // real lock stays as it was.
        if (a->nivelPedido < 0 || nivel < a->nivelPedido) a->nivelPedido = nivel;
        return SQLITE_OK;
    }
    return a->real->pMethods->xUnlock(a->real, nivel);
}
int verificaReserva(sqlite3_file* f, int* r) {
    return comoArquivo(f)->real->pMethods->xCheckReservedLock(comoArquivo(f)->real, r);
}
int controle(sqlite3_file* f, int op, void* arg) {
    // Answered here and not forwarded, because the caller needs this wrapper object and not the
    // real file behind it.
    if (op == kControleProprio) {
        *static_cast<sqlite3_file**>(arg) = f;
        return SQLITE_OK;
    }
    return comoArquivo(f)->real->pMethods->xFileControl(comoArquivo(f)->real, op, arg);
}
int tamanhoSetor(sqlite3_file* f) {
    return comoArquivo(f)->real->pMethods->xSectorSize(comoArquivo(f)->real);
}
int caracteristicas(sqlite3_file* f) {
    return comoArquivo(f)->real->pMethods->xDeviceCharacteristics(comoArquivo(f)->real);
}
int shmMapa(sqlite3_file* f, int i, int n, int e, void volatile** p) {
    return comoArquivo(f)->real->pMethods->xShmMap(comoArquivo(f)->real, i, n, e, p);
}
int shmTrava(sqlite3_file* f, int o, int n, int fl) {
    return comoArquivo(f)->real->pMethods->xShmLock(comoArquivo(f)->real, o, n, fl);
}
void shmBarreira(sqlite3_file* f) {
    comoArquivo(f)->real->pMethods->xShmBarrier(comoArquivo(f)->real);
}
int shmSolta(sqlite3_file* f, int apaga) {
    return comoArquivo(f)->real->pMethods->xShmUnmap(comoArquivo(f)->real, apaga);
}
int busca(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return comoArquivo(f)->real->pMethods->xFetch(comoArquivo(f)->real, o, n, p);
}
int devolve(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return comoArquivo(f)->real->pMethods->xUnfetch(comoArquivo(f)->real, o, p);
}

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch entries are present.
const sqlite3_io_methods kMetodos = {3,         fecha,    le,       grava,    trunca,         sincroniza,
                                     tamanho,   trava,    destrava, verificaReserva, controle, tamanhoSetor,
                                     caracteristicas, shmMapa, shmTrava, shmBarreira, shmSolta, busca, devolve};

// ---- VFS methods ----

int abre(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    Arquivo* a = comoArquivo(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    // Left null until the real open succeeds: SQLite calls xClose only on a file whose pMethods is
    // set, so fecha never sees the fields that are still unset here.
    a->base.pMethods = nullptr;
    const int rc = gReal->xOpen(gReal, nome, a->real, flags, saida);
    if (rc != SQLITE_OK || !a->real->pMethods) return rc;
    a->principal = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // SQLite passes a null name for temporary files, which are recorded with an empty path.
    a->caminho = new (std::nothrow) std::string(nome ? nome : "");
    a->superJornal = nullptr;
    a->gravou = false;
    a->retendo = false;
    a->nivelPedido = -1;
    a->base.pMethods = &kMetodos;
    return rc;
}
int apaga(sqlite3_vfs*, const char* nome, int sincroniza) {
    {
        // The lock covers only the lookup, so a slow deletion on disk does not block other
        // connections.
        std::lock_guard trava(gMutex);
        if (gJornaisRetidos.count(nome)) return SQLITE_OK;
    }
    return gReal->xDelete(gReal, nome, sincroniza);
}
int acessa(sqlite3_vfs*, const char* n, int f, int* r) {
    return gReal->xAccess(gReal, n, f, r);
}
int caminhoCompleto(sqlite3_vfs*, const char* n, int t, char* s) {
    return gReal->xFullPathname(gReal, n, t, s);
}
void* abreBiblioteca(sqlite3_vfs*, const char* n) {
    return gReal->xDlOpen(gReal, n);
}
void erroBiblioteca(sqlite3_vfs*, int n, char* s) {
    gReal->xDlError(gReal, n, s);
}
void (*simbolo(sqlite3_vfs*, void* p, const char* s))(void) {
    return gReal->xDlSym(gReal, p, s);
}
void fechaBiblioteca(sqlite3_vfs*, void* p) {
    gReal->xDlClose(gReal, p);
}
int aleatorio(sqlite3_vfs*, int n, char* s) {
    return gReal->xRandomness(gReal, n, s);
}
int dorme(sqlite3_vfs*, int us) {
    return gReal->xSleep(gReal, us);
}
int hora(sqlite3_vfs*, double* t) {
    return gReal->xCurrentTime(gReal, t);
}
int ultimoErro(sqlite3_vfs*, int n, char* s) {
    return gReal->xGetLastError ? gReal->xGetLastError(gReal, n, s) : 0;
}
int hora64(sqlite3_vfs*, sqlite3_int64* t) {
    return gReal->xCurrentTimeInt64(gReal, t);
}

} // namespace

void registra() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Must come before the registration below; looked up afterwards, the default would be this
        // VFS and its calls would forward to themselves.
        gReal = sqlite3_vfs_find(nullptr);
        gVfs = sqlite3_vfs{};
        gVfs.iVersion = 2;
        // SQLite allocates this many bytes per open file: a 48-byte header before a 120-byte real
        // object would need 168.
        gVfs.szOsFile = int(sizeof(Arquivo)) + gReal->szOsFile;
        gVfs.mxPathname = gReal->mxPathname;
        gVfs.zName = "zov";
        gVfs.xOpen = abre;
        gVfs.xDelete = apaga;
        gVfs.xAccess = acessa;
        gVfs.xFullPathname = caminhoCompleto;
        gVfs.xDlOpen = abreBiblioteca;
        gVfs.xDlError = erroBiblioteca;
        gVfs.xDlSym = simbolo;
        gVfs.xDlClose = fechaBiblioteca;
        gVfs.xRandomness = aleatorio;
        gVfs.xSleep = dorme;
        gVfs.xCurrentTime = hora;
        gVfs.xGetLastError = ultimoErro;
        gVfs.xCurrentTimeInt64 = hora64;
        sqlite3_vfs_register(&gVfs, 1);
    });
}

// Starts a fresh marking: it copies the super-journal's name and forgets the write flag and lock
// request of an earlier one. It has to precede the commit's first database write, where grava
// looks for the name.
void marcaFilho(sqlite3_file* f, const std::string& superJornal) {
    Arquivo* a = comoArquivo(f);
    delete a->superJornal;
    a->superJornal = new std::string(superJornal);
    a->gravou = false;
    a->retendo = true;
    a->nivelPedido = -1;
    std::lock_guard trava(gMutex);
    gJornaisRetidos.insert(*a->caminho + "-journal");
}

bool soltaFilho(sqlite3_file* f, bool apagaJornal) {
    Arquivo* a = comoArquivo(f);
    const std::string jornal = *a->caminho + "-journal";
    {
        // The name leaves the set first, since the deletion below goes through the default VFS and
        // apaga would otherwise report success without deleting.
        std::lock_guard trava(gMutex);
        gJornaisRetidos.erase(jornal);
    }
    bool ok = true;
    if (apagaJornal) ok = apagaSincronizado(jornal); // with the folder on the disk
    delete a->superJornal;
    a->superJornal = nullptr;
    a->retendo = false;
    // Unlocks only after the journal has been dealt with, so no other connection gets the file
    // while a journal due for deletion is still beside it. With -1 SQLite never asked, and the
    // lock stays its own.
    if (a->nivelPedido >= 0) a->real->pMethods->xUnlock(a->real, a->nivelPedido);
    a->nivelPedido = -1;
    return ok;
}

bool apaga(const std::string& arquivo) {
    sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
    return v->xDelete(v, arquivo.c_str(), 0) == SQLITE_OK;
}

bool apagaSincronizado(const std::string& arquivo) {
    // The folder is synced only if the deletion worked; otherwise the result is already false.
    return apaga(arquivo) && GravaPastaNoDisco(QString::fromStdString(arquivo)) == 0;
}

void limpaSuperJornaisOrfaos(const std::string& banco) {
    const auto barra = banco.rfind('/');
    // For "/dados/a.db" the folder is "/dados" and the prefix "a.db-mj"; a bare "a.db" is looked
    // for in the current folder.
    const std::string pasta = barra == std::string::npos ? std::string(".") : banco.substr(0, barra);
    const std::string prefixo = (barra == std::string::npos ? banco : banco.substr(barra + 1)) + "-mj";
    DIR* d = ::opendir(pasta.c_str());
    if (!d) return;
    std::vector<std::string> orfaos;
    while (dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, prefixo.c_str(), prefixo.size()) != 0) continue;
        const std::string caminho = pasta + '/' + e->d_name;
        const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        std::string conteudo(64 * 1024, '\0');
        const ssize_t n = ::read(fd, conteudo.data(), conteudo.size());
        ::close(fd);
        if (n < 0) continue;
        conteudo.resize(size_t(n));
        bool algumJornal = false;
        // The content is a list of journal names ended by zero bytes. In "x-journal", zero,
        // "y-journal", zero, the names start at 0 and 10, and the loop stops at 20 or at the first
        // journal that exists.
        for (size_t i = 0; i < conteudo.size() && !algumJornal;) {
            const size_t fim = conteudo.find('\0', i);
            const std::string jornal = conteudo.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
            algumJornal = !jornal.empty() && ::access(jornal.c_str(), F_OK) == 0;
            if (fim == std::string::npos) break;
            i = fim + 1;
        }
        // Files that could not be opened or read were skipped above and are kept. Deletion waits
        // until the folder scan is over, so the directory does not change while it is read.
        if (!algumJornal) orfaos.push_back(caminho);
    }
    ::closedir(d);
    for (const std::string& o : orfaos)
        ::unlink(o.c_str());
}

sqlite3_file* arquivoPrincipal(sqlite3* conexao) {
    sqlite3_file* f = nullptr;
    // A VFS that does not know this control code returns an error, which becomes null here. The
    // object belongs to the connection and is valid only while that stays open.
    if (sqlite3_file_control(conexao, "main", kControleProprio, &f) != SQLITE_OK) return nullptr;
    return f;
}

// Still answers after soltaFilho, until the file is marked again.
bool filhoGravou(sqlite3_file* f) {
    return comoArquivo(f)->gravou;
}

} // namespace zov::engine::vfs

// A station that commits one workspace transaction over two database files and kills itself
// (SIGKILL) at the n-th file operation SQLite makes inside CommitTrans: the test sweeps n over the
// whole commit. Arguments: fileA passwordA fileB mark n (0: never). Prints "confirmado" when the
// commit returned.
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/VfsConjunto.h"
#include "engine/Workspace.h"

#include <csignal>
#include <iostream>
#include <sqlite3.h>

using namespace zov::engine;

namespace {

// A VFS over the layer's own that counts the operations that change or sync files, or take and
// give up locks, and dies at the chosen one.
sqlite3_vfs* gAbaixo = nullptr;
sqlite3_vfs gContador;
int gAlvo = 0;
int gContagem = 0;
bool gArmado = false;

void conta() {
    if (gArmado && ++gContagem == gAlvo) std::raise(SIGKILL);
}

struct Arquivo {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<Arquivo*>(f)->real;
}

int fecha(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int le(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int grava(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    conta();
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int trunca(sqlite3_file* f, sqlite3_int64 n) {
    conta();
    return real(f)->pMethods->xTruncate(real(f), n);
}
int sincroniza(sqlite3_file* f, int fl) {
    conta();
    return real(f)->pMethods->xSync(real(f), fl);
}
int tamanho(sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); }
int trava(sqlite3_file* f, int n) {
    conta();
    return real(f)->pMethods->xLock(real(f), n);
}
int destrava(sqlite3_file* f, int n) {
    conta();
    return real(f)->pMethods->xUnlock(real(f), n);
}
int reserva(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int controle(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int setor(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int caracteristicas(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
const sqlite3_io_methods kMetodos = {1,      fecha,   le,       grava,   trunca,   sincroniza, tamanho,
                                     trava,  destrava, reserva, controle, setor, caracteristicas};

int abre(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo*>(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    a->base.pMethods = nullptr;
    conta();
    const int rc = gAbaixo->xOpen(gAbaixo, nome, a->real, flags, saida);
    if (rc == SQLITE_OK && a->real->pMethods) a->base.pMethods = &kMetodos;
    return rc;
}
int apaga(sqlite3_vfs*, const char* n, int s) {
    conta();
    return gAbaixo->xDelete(gAbaixo, n, s);
}

void registraContador() {
    vfs::registra();
    gAbaixo = sqlite3_vfs_find(nullptr);
    gContador = *gAbaixo;
    gContador.zName = "contador";
    gContador.szOsFile = int(sizeof(Arquivo)) + gAbaixo->szOsFile;
    gContador.xOpen = abre;
    gContador.xDelete = apaga;
    sqlite3_vfs_register(&gContador, 1);
}

void grava(Database& db, const QString& marca) {
    db.Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Obs) VALUES (?, ?)"), {marca, QString(3000, u'm')});
    // A locked edit of an existing row, as a posting does.
    auto rs = db.OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable);
    rs->setIndex(QStringLiteral("NomeCompleto"));
    rs->Seek(QStringLiteral("="), {QStringLiteral("Fixo")});
    rs->Edit();
    rs->Fields(QStringLiteral("Obs")).setValue(marca);
    rs->Update();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    registraContador();
    gAlvo = std::atoi(argv[5]);
    try {
        DBEngine engine;
        Workspace& ws = engine.Workspaces(0);
        auto a = ws.OpenDatabase(QString::fromLocal8Bit(argv[1]), false, false,
                                 QStringLiteral(";PWD=") + QString::fromLocal8Bit(argv[2]));
        auto b = ws.OpenDatabase(QString::fromLocal8Bit(argv[3]));
        const QString marca = QString::fromLocal8Bit(argv[4]);
        UnidadeTrabalho u(ws);
        grava(*a, marca);
        grava(*b, marca);
        gArmado = true;
        u.commit();
        gArmado = false;
        std::cout << "confirmado" << std::endl;
    } catch (const DbError& e) {
        std::cout << "erro " << e.numero() << " " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

// Times one fixed workload through the engine layer and through raw SQLite calls on files of the
// same schema, and prints each ratio. Run by hand: bench_engine [rows]
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/dialect/Dialeto.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>

using namespace zov::engine;

namespace {

struct Dados {
    QStringList chaves, nomes;
    std::vector<int> ordemSeek, ordemEdit;
};

Dados dados(int n) {
    Dados d;
    for (int i = 0; i < n; ++i) {
        d.chaves << QStringLiteral("K%1").arg(i * 7919 % 100003, 6, 10, QChar(u'0'));
        d.nomes << QStringLiteral("Nome número %1 de Sá").arg(i);
    }
    std::mt19937 g(42);
    for (int i = 0; i < n; ++i)
        d.ordemSeek.push_back(i);
    std::shuffle(d.ordemSeek.begin(), d.ordemSeek.end(), g);
    d.ordemEdit.assign(d.ordemSeek.begin(), d.ordemSeek.begin() + std::min(n, 1000));
    return d;
}

void criaBanco(DBEngine& e, const QString& arquivo) {
    auto db = e.Workspaces(0).CreateDatabase(arquivo);
    TableDef t("Bench");
    Field codigo("Codigo", dbLong);
    codigo.Attributes = dbAutoIncrField | dbUpdatableField;
    t.Fields.Append(codigo);
    t.Fields.Append(Field("Chave", dbText, 20));
    t.Fields.Append(Field("Nome", dbText, 40));
    t.Fields.Append(Field("Valor", dbCurrency));
    t.Fields.Append(Field("Quando", dbDate));
    t.Fields.Append(Field("Qtd", dbLong));
    Index pk("Primaria", "Codigo");
    pk.Primary = true;
    t.Indexes.Append(pk);
    Index chave("Chave", "Chave");
    chave.Unique = true;
    t.Indexes.Append(chave);
    db->TableDefs().Append(t);
}

struct Tempos {
    double inserts, seeks, leitura, edits;
};

Tempos pelaCamada(DBEngine& e, const QString& arquivo, const Dados& d) {
    Tempos t{};
    auto db = e.Workspaces(0).OpenDatabase(arquivo);
    const QDate dia(2020, 1, 1);
    QElapsedTimer r;
    r.start();
    {
        Workspace& ws = e.Workspaces(0);
        ws.BeginTrans();
        auto rs = db->OpenRecordset(QStringLiteral("Bench"), dbOpenTable);
        Field& chave = rs->Fields(QStringLiteral("Chave"));
        Field& nome = rs->Fields(QStringLiteral("Nome"));
        Field& valor = rs->Fields(QStringLiteral("Valor"));
        Field& data = rs->Fields(QStringLiteral("Quando"));
        Field& qtd = rs->Fields(QStringLiteral("Qtd"));
        for (int i = 0; i < d.chaves.size(); ++i) {
            rs->AddNew();
            chave.setValue(d.chaves[i]);
            nome.setValue(d.nomes[i]);
            valor.setValue(QVariant::fromValue(zov::Decimal::fromRaw(i * 125)));
            data.setValue(dia.addDays(i % 3000));
            qtd.setValue(i);
            rs->Update();
        }
        ws.CommitTrans();
    }
    t.inserts = r.nsecsElapsed() / 1e6;
    auto rs = db->OpenRecordset(QStringLiteral("Bench"), dbOpenTable);
    rs->setIndex(QStringLiteral("Chave"));
    qsizetype soma = 0;
    r.restart();
    for (int i : d.ordemSeek) {
        rs->Seek(QStringLiteral("="), {d.chaves[i]});
        soma += rs->Fields(2).Value().toString().size();
    }
    t.seeks = r.nsecsElapsed() / 1e6;
    r.restart();
    {
        auto dyn = db->OpenRecordset(QStringLiteral("SELECT * FROM Bench"));
        const int n = dyn->Fields().Count();
        for (; !dyn->Eof(); dyn->MoveNext())
            for (int c = 0; c < n; ++c)
                soma += dyn->Fields(c).Value().isValid() ? 1 : 0;
    }
    t.leitura = r.nsecsElapsed() / 1e6;
    r.restart();
    for (int i : d.ordemEdit) {
        rs->Seek(QStringLiteral("="), {d.chaves[i]});
        rs->Edit();
        rs->Fields(QStringLiteral("Qtd")).setValue(i + 1);
        rs->Update();
    }
    t.edits = r.nsecsElapsed() / 1e6;
    if (soma == 0) std::puts("");
    return t;
}

sqlite3_stmt* prepara(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
}

void ligaTexto(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

Tempos direto(const QString& arquivo, const Dados& d) {
    Tempos t{};
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    dialect::registra(db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const QDate dia(2020, 1, 1);
    QElapsedTimer r;
    r.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = prepara(db, "INSERT INTO Bench (Chave, Nome, Valor, Quando, Qtd) VALUES (?,?,?,?,?)");
    for (int i = 0; i < d.chaves.size(); ++i) {
        ligaTexto(ins, 1, d.chaves[i]);
        ligaTexto(ins, 2, d.nomes[i]);
        sqlite3_bind_double(ins, 3, i * 125 / 10000.0);
        ligaTexto(ins, 4, dia.addDays(i % 3000).toString(Qt::ISODate));
        sqlite3_bind_int64(ins, 5, i);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    t.inserts = r.nsecsElapsed() / 1e6;
    sqlite3_stmt* sel = prepara(db, "SELECT rowid, * FROM Bench WHERE Chave = ?");
    qsizetype soma = 0;
    r.restart();
    for (int i : d.ordemSeek) {
        ligaTexto(sel, 1, d.chaves[i]);
        if (sqlite3_step(sel) == SQLITE_ROW)
            soma += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 3)),
                                      sqlite3_column_bytes(sel, 3))
                        .size();
        sqlite3_reset(sel);
    }
    t.seeks = r.nsecsElapsed() / 1e6;
    r.restart();
    {
        sqlite3_stmt* tudo = prepara(db, "SELECT * FROM Bench");
        while (sqlite3_step(tudo) == SQLITE_ROW) {
            soma += sqlite3_column_int64(tudo, 0);
            soma += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tudo, 1)),
                                      sqlite3_column_bytes(tudo, 1))
                        .size();
            soma += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tudo, 2)),
                                      sqlite3_column_bytes(tudo, 2))
                        .size();
            soma += qsizetype(sqlite3_column_double(tudo, 3));
            soma += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tudo, 4)),
                                      sqlite3_column_bytes(tudo, 4))
                        .size();
            soma += sqlite3_column_int64(tudo, 5);
        }
        sqlite3_finalize(tudo);
    }
    t.leitura = r.nsecsElapsed() / 1e6;
    sqlite3_stmt* upd = prepara(db, "UPDATE Bench SET Qtd = ? WHERE rowid = ?");
    r.restart();
    for (int i : d.ordemEdit) {
        ligaTexto(sel, 1, d.chaves[i]);
        sqlite3_step(sel);
        const sqlite3_int64 rowid = sqlite3_column_int64(sel, 0);
        sqlite3_reset(sel);
        sqlite3_bind_int64(upd, 1, i + 1);
        sqlite3_bind_int64(upd, 2, rowid);
        sqlite3_step(upd);
        sqlite3_reset(upd);
    }
    t.edits = r.nsecsElapsed() / 1e6;
    sqlite3_finalize(ins);
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    sqlite3_close(db);
    if (soma == 0) std::puts("");
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir pasta;
    DBEngine e;
    const QString camada = pasta.filePath(QStringLiteral("CAMADA.MDB")),
                  cru = pasta.filePath(QStringLiteral("CRU.MDB"));
    criaBanco(e, camada);
    criaBanco(e, cru);
    const Dados d = dados(n);
    const Tempos tc = pelaCamada(e, camada, d);
    const Tempos tr = direto(cru, d);
    std::printf("%-34s %10s %10s %7s\n", "workload", "layer ms", "raw ms", "ratio");
    auto linha = [](const char* nome, double c, double r) {
        std::printf("%-34s %10.1f %10.1f %7.2f\n", nome, c, r, c / r);
    };
    linha(QStringLiteral("%1 inserts in one transaction").arg(n).toUtf8().constData(), tc.inserts,
          tr.inserts);
    linha(QStringLiteral("%1 seeks").arg(n).toUtf8().constData(), tc.seeks, tr.seeks);
    linha("full-table dynaset read", tc.leitura, tr.leitura);
    linha(QStringLiteral("%1 single-row edits").arg(d.ordemEdit.size()).toUtf8().constData(), tc.edits,
          tr.edits);
    return 0;
}

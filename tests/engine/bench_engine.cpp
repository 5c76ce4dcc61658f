// Times one fixed workload through the engine layer and through raw SQLite calls on files of the
// same schema, and prints each ratio. Run by hand: bench_engine [rows]
// Each raw loop does the work the layer is bound to do for the same result, no more and no less:
// where the layer hands out typed values (an int for a long, a QString for a text, a zov::Decimal
// for currency, a QDate for a date kept as "YYYY-MM-DD"), the raw loop makes the same values from
// the same columns; it keeps no rows (a dynaset must, to move back and re-read).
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

// A query of the dialect with functions, and the same query written directly for SQLite.
const QString kDialeto = QStringLiteral(
    "SELECT Left(Placa, 3), Year(Data) FROM Veiculo WHERE Placa Like 'A*' AND Year(Data) = 2003");
const char* const kDireto = "SELECT substr(Placa, 1, 3), CAST(strftime('%Y', Data) AS INTEGER) FROM Veiculo "
                            "WHERE Placa LIKE 'A%' AND CAST(strftime('%Y', Data) AS INTEGER) = 2003";
constexpr int kConsultas = 10000;

void criaVeiculos(DBEngine& e, const QString& arquivo) {
    auto db = e.Workspaces(0).OpenDatabase(arquivo);
    TableDef t("Veiculo");
    t.Fields.Append(Field("Placa", dbText, 10));
    t.Fields.Append(Field("Data", dbDate));
    t.Fields.Append(Field("Valor", dbDouble));
    db->TableDefs().Append(t);
    e.Workspaces(0).BeginTrans();
    for (int i = 0; i < 100; ++i)
        db->Execute(
            QStringLiteral("INSERT INTO Veiculo (Placa, Data, Valor) VALUES ('%1%2C%3', #%4/15/20%5#, %6.5)")
                .arg(QChar(u'A' + i % 3))
                .arg(QChar(u'B' + i % 5))
                .arg(i, 4, 10, QChar(u'0'))
                .arg(1 + i % 12, 2, 10, QChar(u'0'))
                .arg(i % 5, 2, 10, QChar(u'0'))
                .arg(i));
    e.Workspaces(0).CommitTrans();
}

struct Tempos {
    double inserts, seeks, leitura, edits, consultas;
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
    r.restart();
    for (int i = 0; i < kConsultas; ++i) {
        auto q = db->OpenRecordset(kDialeto);
        for (; !q->Eof(); q->MoveNext())
            soma += q->Fields(0).Value().toString().size() + q->Fields(1).Value().toInt();
    }
    t.consultas = r.nsecsElapsed() / 1e6;
    if (soma == 0) std::puts("");
    return t;
}

sqlite3_stmt* prepara(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
}

QString texto(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

// "YYYY-MM-DD" as a QDate, the one form the benchmark's dates take.
QDate dataIso(sqlite3_stmt* st, int i) {
    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    auto n = [s](int de, int k) {
        int v = 0;
        for (int j = de; j < de + k; ++j)
            v = v * 10 + (s[j] - '0');
        return v;
    };
    return QDate(n(0, 4), n(5, 2), n(8, 2));
}

void ligaTexto(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

Tempos direto(const QString& arquivo, const Dados& d) {
    Tempos t{};
    sqlite3* db = nullptr;
    // Opened as the layer opens its files (no SQLite mutexes: one connection per thread).
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    dialect::registra(db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON", nullptr,
                 nullptr, nullptr);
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
            const QVariant valores[] = {
                QVariant(int(sqlite3_column_int64(tudo, 0))),
                QVariant(texto(tudo, 1)),
                QVariant(texto(tudo, 2)),
                QVariant::fromValue(zov::Decimal::fromDouble(sqlite3_column_double(tudo, 3))),
                QVariant(dataIso(tudo, 4)),
                QVariant(int(sqlite3_column_int64(tudo, 5))),
            };
            for (const QVariant& v : valores)
                soma += v.isValid() ? 1 : 0;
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
    sqlite3_stmt* consulta = prepara(db, kDireto);
    r.restart();
    for (int i = 0; i < kConsultas; ++i) {
        while (sqlite3_step(consulta) == SQLITE_ROW)
            soma += texto(consulta, 0).size() + int(sqlite3_column_int64(consulta, 1));
        sqlite3_reset(consulta);
    }
    t.consultas = r.nsecsElapsed() / 1e6;
    sqlite3_finalize(consulta);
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
    criaVeiculos(e, camada);
    criaVeiculos(e, cru);
    const Dados d = dados(n);
    const Tempos tc = pelaCamada(e, camada, d);
    const Tempos tr = direto(cru, d);
    std::printf("%-38s %10s %10s %7s\n", "workload", "layer ms", "raw ms", "ratio");
    auto linha = [](const char* nome, double c, double r) {
        std::printf("%-38s %10.1f %10.1f %7.2f\n", nome, c, r, c / r);
    };
    linha(QStringLiteral("%1 inserts in one transaction").arg(n).toUtf8().constData(), tc.inserts,
          tr.inserts);
    linha(QStringLiteral("%1 seeks").arg(n).toUtf8().constData(), tc.seeks, tr.seeks);
    linha("full-table dynaset read", tc.leitura, tr.leitura);
    linha(QStringLiteral("%1 single-row edits").arg(d.ordemEdit.size()).toUtf8().constData(), tc.edits,
          tr.edits);
    linha(QStringLiteral("%1 dialect queries with functions").arg(kConsultas).toUtf8().constData(),
          tc.consultas, tr.consultas);
    return 0;
}

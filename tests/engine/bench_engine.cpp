// Times one fixed workload through the engine layer and through raw SQLite calls on files of the
// same schema, and prints each ratio beside its aim. Run by hand:
//   bench_engine [rows] [--municipio VEICULO.MDB]
//   bench_engine --copia VEICULO.MDB [rounds [ms]]
// The two sides run in alternating order, five rounds with the layer first and five with the raw
// calls first (whichever runs second finds the machine's caches warmer), and each order's medians
// are printed. Each raw loop does the work the layer is bound to do for the same result, no more
// and no less: where the layer hands out typed values (an int for a long, a QString for a text, a
// zov::Decimal for currency, a QDate for a date kept as "YYYY-MM-DD"), the raw loop makes the same
// values from the same columns; it keeps no rows (a dynaset must, to move back and re-read).
// With --municipio, a generated municipality's file (docs/municipio.md) is read too: its largest
// table whole, both ways, and the filter row's prefix test on indexed text columns against the
// equality test and against the same prefix test read by scanning every row.
// With --copia, how long another station's commit (one every ms, 50 by default) waits behind the
// private copy a clerk's query makes while it holds the file (CopiaPrivada), and behind the sqlite3
// shell's ".backup" of the same file.
#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "engine/Conexao.h"
#include "engine/CopiaPrivada.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/dialect/Dialeto.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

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

// The whole table through a dynaset, every field's value taken once; milliseconds.
double lePelaCamada(Database& db, qsizetype& soma) {
    QElapsedTimer r;
    r.start();
    auto dyn = db.OpenRecordset(QStringLiteral("SELECT * FROM Bench"));
    const int n = dyn->Fields().Count();
    for (; !dyn->Eof(); dyn->MoveNext())
        for (int c = 0; c < n; ++c)
            soma += dyn->Fields(c).Value().isValid() ? 1 : 0;
    dyn.reset();
    return r.nsecsElapsed() / 1e6;
}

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
    t.leitura = lePelaCamada(*db, soma);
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

// The same rows and values through raw calls, keeping nothing; milliseconds.
double leDireto(sqlite3* db, qsizetype& soma) {
    QElapsedTimer r;
    r.start();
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
    return r.nsecsElapsed() / 1e6;
}

Tempos direto(const QString& arquivo, const Dados& d) {
    Tempos t{};
    sqlite3* db = nullptr;
    // Opened as the layer opens its files (no SQLite mutexes: one connection per thread).
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    dialect::registra(db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
                     "PRAGMA cache_size=-16384",
                 nullptr, nullptr, nullptr);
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
    t.leitura = leDireto(db, soma);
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

// ---- rounds in alternating order ----

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int kRodadas = 5; // per order

struct Figura {
    std::vector<double> camada, cru;
};

// One line: the workload, its aim, then layer ms, raw ms and ratio with the layer first and with
// the raw calls first.
void linha(const QString& nome, const char* meta, const Figura& camadaPrimeiro, const Figura& cruPrimeiro) {
    auto parte = [](const Figura& f) {
        const double c = mediana(f.camada), r = mediana(f.cru);
        std::printf(" %9.1f %9.1f %6.2f", c, r, c / r);
    };
    std::printf("%-40s %-7s", nome.toUtf8().constData(), meta);
    parte(camadaPrimeiro);
    std::printf("   ");
    parte(cruPrimeiro);
    std::printf("\n");
}

void cabecalho(const char* titulo) {
    std::printf("\n%s (medians of %d rounds per order; load %.1f)\n", titulo, kRodadas, zov::teste::CargaDaMaquina());
    std::printf("%-40s %-7s %29s   %29s\n", "", "", "-------- layer first --------",
                "--------- raw first ---------");
    std::printf("%-40s %-7s %9s %9s %6s   %9s %9s %6s\n", "workload", "aim", "layer ms", "raw ms", "ratio",
                "layer ms", "raw ms", "ratio");
}

void sinteticos(int n) {
    const Dados d = dados(n);
    Tempos c[2][kRodadas], r[2][kRodadas];
    for (int rodada = 0; rodada < 2 * kRodadas; ++rodada) {
        const int ordem = rodada % 2; // 0: layer first
        QTemporaryDir pasta;
        DBEngine e;
        const QString camada = pasta.filePath(QStringLiteral("CAMADA.MDB")),
                      cru = pasta.filePath(QStringLiteral("CRU.MDB"));
        criaBanco(e, camada);
        criaBanco(e, cru);
        criaVeiculos(e, camada);
        criaVeiculos(e, cru);
        if (ordem == 0) {
            c[0][rodada / 2] = pelaCamada(e, camada, d);
            r[0][rodada / 2] = direto(cru, d);
        } else {
            r[1][rodada / 2] = direto(cru, d);
            c[1][rodada / 2] = pelaCamada(e, camada, d);
        }
    }
    auto figura = [&](int ordem, double Tempos::*campo) {
        Figura f;
        for (int i = 0; i < kRodadas; ++i)
            f.camada.push_back(c[ordem][i].*campo), f.cru.push_back(r[ordem][i].*campo);
        return f;
    };
    cabecalho(QStringLiteral("synthetic table of %1 rows").arg(n).toUtf8().constData());
    const struct {
        QString nome;
        const char* meta;
        double Tempos::*campo;
    } linhas[] = {
        {QStringLiteral("%1 inserts in one transaction").arg(n), "-", &Tempos::inserts},
        {QStringLiteral("%1 seeks").arg(n), "-", &Tempos::seeks},
        {QStringLiteral("full-table dynaset read"), "<=1.30", &Tempos::leitura},
        {QStringLiteral("%1 single-row edits").arg(d.ordemEdit.size()), "-", &Tempos::edits},
        {QStringLiteral("%1 dialect queries with functions").arg(kConsultas), "-", &Tempos::consultas},
    };
    for (const auto& l : linhas)
        linha(l.nome, l.meta, figura(0, l.campo), figura(1, l.campo));
}

// The full-table dynaset read alone, on one file filled once: each round reads it through the
// layer and through the raw calls (each on its own connection), in alternating order. `vezes`
// rounds per order; a few seconds in all, so that it can run again and again (or under a profiler).
void soLeitura(int n, int vezes) {
    const Dados d = dados(n);
    QTemporaryDir pasta;
    DBEngine e;
    const QString arquivo = pasta.filePath(QStringLiteral("LEITURA.MDB"));
    criaBanco(e, arquivo);
    {
        auto db = e.Workspaces(0).OpenDatabase(arquivo);
        e.Workspaces(0).BeginTrans();
        for (int i = 0; i < n; ++i)
            db->Execute(QStringLiteral("INSERT INTO Bench (Chave, Nome, Valor, Quando, Qtd) VALUES (?, ?, ?, ?, ?)"),
                        {d.chaves[i], d.nomes[i], QVariant::fromValue(zov::Decimal::fromRaw(i * 125)),
                         QDate(2020, 1, 1).addDays(i % 3000), i});
        e.Workspaces(0).CommitTrans();
    }
    auto db = e.Workspaces(0).OpenDatabase(arquivo);
    sqlite3* cru = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &cru, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    dialect::registra(cru);
    sqlite3_exec(cru, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr); // the layer's page cache
    qsizetype soma = 0;
    Figura ordem[2];
    for (int rodada = 0; rodada < 2 * vezes; ++rodada) {
        Figura& f = ordem[rodada % 2];
        if (rodada % 2 == 0) {
            f.camada.push_back(lePelaCamada(*db, soma));
            f.cru.push_back(leDireto(cru, soma));
        } else {
            f.cru.push_back(leDireto(cru, soma));
            f.camada.push_back(lePelaCamada(*db, soma));
        }
    }
    sqlite3_close(cru);
    std::printf("\nsynthetic table of %d rows, read alone (medians of %d rounds per order; load %.1f)\n", n, vezes,
                zov::teste::CargaDaMaquina());
    std::printf("%-40s %-7s %29s   %29s\n", "", "", "-------- layer first --------",
                "--------- raw first ---------");
    std::printf("%-40s %-7s %9s %9s %6s   %9s %9s %6s\n", "workload", "aim", "layer ms", "raw ms", "ratio",
                "layer ms", "raw ms", "ratio");
    linha(QStringLiteral("full-table dynaset read"), "<=1.30", ordem[0], ordem[1]);
    if (soma == 0) std::puts("");
}

// ---- the generated municipality ----

// A whole table through a dynaset, every field's value taken once; the rows read.
int leTabelaPelaCamada(Database& db, const QString& tabela, qsizetype& soma) {
    auto dyn = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(tabela));
    const int n = dyn->Fields().Count();
    int linhas = 0;
    for (; !dyn->Eof(); dyn->MoveNext(), ++linhas)
        for (int c = 0; c < n; ++c)
            soma += dyn->Fields(c).Value().isValid() ? 1 : 0;
    return linhas;
}

// A stored value as the layer hands it out for a field of engine type `tipo`, for the kinds of
// value the generated tables hold.
QVariant tipado(sqlite3_stmt* st, int i, int tipo) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        if (tipo == dbBoolean) return QVariant(sqlite3_column_int64(st, i) != 0);
        return QVariant(int(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        if (tipo == dbCurrency)
            return QVariant::fromValue(zov::Decimal::fromDouble(sqlite3_column_double(st, i)));
        if (tipo == dbSingle) return QVariant(float(sqlite3_column_double(st, i)));
        return QVariant(sqlite3_column_double(st, i));
    default:
        if (tipo == dbDate && sqlite3_column_bytes(st, i) == 10) return QVariant(dataIso(st, i));
        return QVariant(texto(st, i));
    }
}

int leTabelaDireto(sqlite3* db, const QString& tabela, const std::vector<int>& tipos, qsizetype& soma) {
    sqlite3_stmt* st = prepara(db, QStringLiteral("SELECT * FROM [%1]").arg(tabela).toUtf8().constData());
    const int n = int(tipos.size());
    int linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        for (int c = 0; c < n; ++c)
            soma += tipado(st, c, tipos[size_t(c)]).isValid() ? 1 : 0;
    }
    sqlite3_finalize(st);
    return linhas;
}

// The rowids a filter selects, read through the layer, in order.
std::vector<qint64> rowids(Database& db, const QString& sql, const Parametros& valores) {
    auto rs = db.OpenRecordset(sql, valores, dbOpenSnapshot);
    return rs->Rowids().value_or(std::vector<qint64>{});
}

// The fleet database's password, from the settings the program folder is built with.
QString senhaDosBancos() {
    QFile ini(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI"));
    if (!ini.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& l : ini.readAll().split('\n'))
        if (l.startsWith("SenhaBancos=")) return QString::fromUtf8(l.mid(12).trimmed());
    return {};
}

void municipio(const QString& arquivo) {
    DBEngine e;
    const QString senha = senhaDosBancos();
    auto db = e.Workspaces(0).OpenDatabase(arquivo, false, true,
                                           senha.isEmpty() ? QString() : QStringLiteral(";PWD=") + senha);
    sqlite3* cru = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &cru, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    dialect::registra(cru);
    sqlite3_exec(cru, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr); // the layer's page cache
    const QString tabela = QStringLiteral("Item abastece");
    std::vector<int> tipos;
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 0 = 1").arg(tabela));
        for (int c = 0; c < rs->Fields().Count(); ++c)
            tipos.push_back(rs->Fields(c).Type);
    }
    Figura ordem[2];
    qsizetype soma = 0;
    int linhas = 0;
    for (int rodada = 0; rodada < 2 * kRodadas; ++rodada) {
        Figura& f = ordem[rodada % 2];
        auto camada = [&] {
            QElapsedTimer t;
            t.start();
            linhas = leTabelaPelaCamada(*db, tabela, soma);
            f.camada.push_back(t.nsecsElapsed() / 1e6);
        };
        auto direto = [&] {
            QElapsedTimer t;
            t.start();
            leTabelaDireto(cru, tabela, tipos, soma);
            f.cru.push_back(t.nsecsElapsed() / 1e6);
        };
        if (rodada % 2 == 0)
            camada(), direto();
        else
            direto(), camada();
    }
    cabecalho(QStringLiteral("generated municipality: %1").arg(arquivo).toUtf8().constData());
    linha(QStringLiteral("read of [%1] (%2 rows)").arg(tabela).arg(linhas), "<=1.10", ordem[0], ordem[1]);

    // The filter row's prefix test, as a consult's filter box writes it.
    std::printf("\nfilter row on [%s] (medians of %d, ms; aim: the prefix through the index close to '=')\n",
                tabela.toUtf8().constData(), kRodadas);
    std::printf("%-22s %6s %10s %14s %14s %10s\n", "column", "rows", "= value", "Like 'value*'",
                "scan (before)", "same rows");
    const struct {
        const char* coluna;
        const char* valor;
    } filtros[] = {{"Veiculo", "123"}, {"Numero abastece", "03.15.001"}};
    for (const auto& f : filtros) {
        const QString coluna = QString::fromUtf8(f.coluna), valor = QString::fromUtf8(f.valor);
        const QString base = QStringLiteral("SELECT * FROM [%1] WHERE [%2] ").arg(tabela, coluna);
        const QString igual = base + QStringLiteral("= '%1'").arg(valor);
        const QString prefixo = base + QStringLiteral("Like '%1*'").arg(valor);
        const QString varredura = base + QStringLiteral("Like ?"); // a bound pattern: every row is tested
        const Parametros padrao{QVariant(valor + u'*')};
        auto tempo = [&](const QString& sql, const Parametros& valores) {
            std::vector<double> ms;
            for (int i = 0; i < kRodadas; ++i) {
                QElapsedTimer t;
                t.start();
                auto rs = db->OpenRecordset(sql, valores, dbOpenSnapshot);
                const int n = rs->Fields().Count();
                for (; !rs->Eof(); rs->MoveNext())
                    for (int c = 0; c < n; ++c)
                        soma += rs->Fields(c).Value().isValid() ? 1 : 0;
                ms.push_back(t.nsecsElapsed() / 1e6);
            }
            return mediana(ms);
        };
        const double tIgual = tempo(igual, {}), tPrefixo = tempo(prefixo, {}),
                     tVarredura = tempo(varredura, padrao);
        std::vector<qint64> porIndice = rowids(*db, prefixo, {}),
                            porVarredura = rowids(*db, varredura, padrao);
        const size_t n = porIndice.size();
        std::sort(porIndice.begin(), porIndice.end());
        std::sort(porVarredura.begin(), porVarredura.end());
        std::printf("%-22s %6zu %10.2f %14.2f %14.2f %10s\n", f.coluna, n, tIgual, tPrefixo, tVarredura,
                    porIndice == porVarredura ? "yes" : "NO");
    }
    sqlite3_close(cru);
    if (soma == 0) std::puts("");
}

// ---- --copia: how long another station's commit waits behind a copy of the file ----

// One clock for the benchmark and its writing station (CLOCK_MONOTONIC, shared by the machine's
// processes), in nanoseconds.
qint64 agoraNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The writing station's busy handler: tries again every millisecond, so that a commit waits no
// longer than the lock is held (SQLite's own timeout sleeps up to 100 ms between tries), and gives
// up after 10 s, so that a stuck run ends. The pause is the measurement's resolution, in a
// benchmark run by hand; no test waits on it.
int tentaDeNovo(void*, int tentativas) {
    if (tentativas >= 10000) return 0;
    usleep(1000);
    return 1;
}

// The writing station (--estacao-escritora, a process of its own, as another station is): one row
// committed every intervaloMs for duracaoMs, each transaction timed from its BEGIN IMMEDIATE to the
// end of its COMMIT. It commits without syncing: what is timed is the wait for the lock, not the
// disk. Prints "pronto" after its first commit and, once done, one line "start end" (ns) per commit.
int estacaoEscritora(const QString& arquivo, int intervaloMs, int duracaoMs) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "estação escritora: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_busy_handler(db, tentaDeNovo, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; "
                     "CREATE TABLE IF NOT EXISTS bench_commits(n INTEGER)",
                 nullptr, nullptr, nullptr);
    std::vector<std::pair<qint64, qint64>> commits;
    const qint64 fimNs = agoraNs() + qint64(duracaoMs) * 1000000;
    for (int n = 0; commits.empty() || agoraNs() < fimNs; ++n) {
        const qint64 inicio = agoraNs();
        const QByteArray sql = "BEGIN IMMEDIATE; INSERT INTO bench_commits VALUES(" + QByteArray::number(n) + "); COMMIT";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "estação escritora: %s\n", sqlite3_errmsg(db));
            sqlite3_close(db);
            return 1;
        }
        commits.emplace_back(inicio, agoraNs());
        if (commits.size() == 1) {
            std::puts("pronto");
            std::fflush(stdout);
        }
        // The load the benchmark puts on the file: a commit every intervaloMs, as a clerk saving
        // in bursts would; the pace is what is measured against, not a wait for a condition.
        usleep(useconds_t(intervaloMs) * 1000);
    }
    sqlite3_close(db);
    for (const auto& [inicio, fim] : commits)
        std::printf("%lld %lld\n", static_cast<long long>(inicio), static_cast<long long>(fim));
    return 0;
}

// The longest wait of the writing station's commits that overlapped [de, ate] (ns), and how many did.
struct Espera {
    double maiorMs = 0;
    int commits = 0;
};

// Another station committing every intervaloMs while `trabalho` runs: the station is started (its
// first commit made) before the work and outlives it, by duracaoMs in all. False when it failed.
bool esperaDaEstacao(const QString& arquivo, int intervaloMs, int duracaoMs, const std::function<void()>& trabalho,
                     Espera& espera) {
    QProcess estacao;
    estacao.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                  {QStringLiteral("--estacao-escritora"), arquivo, QString::number(intervaloMs),
                   QString::number(duracaoMs)});
    while (!estacao.canReadLine() && estacao.waitForReadyRead(30000)) {
    }
    if (!estacao.canReadLine() || !estacao.readLine().startsWith("pronto")) {
        std::printf("a estação escritora não começou: %s\n", estacao.readAllStandardError().constData());
        estacao.kill();
        estacao.waitForFinished(-1);
        return false;
    }
    const qint64 de = agoraNs();
    trabalho();
    const qint64 ate = agoraNs();
    estacao.waitForFinished(-1);
    if (estacao.exitStatus() != QProcess::NormalExit || estacao.exitCode() != 0) {
        std::printf("a estação escritora falhou: %s\n", estacao.readAllStandardError().constData());
        return false;
    }
    espera = {};
    for (const QByteArray& l : estacao.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> partes = l.split(' ');
        if (partes.size() != 2) continue;
        const qint64 inicio = partes[0].toLongLong(), fim = partes[1].toLongLong();
        if (fim < de || inicio > ate) continue;
        ++espera.commits;
        espera.maiorMs = std::max(espera.maiorMs, double(fim - inicio) / 1e6);
    }
    return true;
}

// How long another station's commit waits behind the private copy a clerk's query makes
// (CopiaPrivada, on a read-only connection of the layer as the reading thread opens it), and behind
// the sqlite3 shell's ".backup" of the same file: the same writing station, committing every
// intervaloMs, its longest wait while each runs. The shell waits for a lock as the program's
// stations do (".timeout 3000", the layer's busy timeout); a run of it that fails (its "database is
// locked") is refused, not counted. The work is done on a copy of the file in a temporary folder
// (the station writes into it). Beside the wait, the copy's own hold: from its start to the end of
// its read transaction (Conexao::aposLeitura).
void copia(const QString& original, int rodadas, int intervaloMs) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    // The copy is written to: a generated municipality is kept read-only.
    if (!QFile::copy(original, arquivo) ||
        !QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        std::printf("não foi possível copiar %s\n", qPrintable(original));
        return;
    }
    std::printf("arquivo: %s, %.1f MB; outra estação grava a cada %d ms\n", qPrintable(original),
                double(QFileInfo(arquivo).size()) / 1e6, intervaloMs);
    constexpr int kDuracaoMs = 3000; // the station's life: longer than either copy
    std::vector<double> esperaCopia, seguraCopia, esperaShell, duracaoShell;
    int recusadas = 0;
    for (int r = 0; r < rodadas; ++r) {
        Espera copia, backup;
        double segura = 0;
        QString erroDaCopia; // a copy that failed is refused too
        const bool copiou = esperaDaEstacao(arquivo, intervaloMs, kDuracaoMs, [&] {
            try {
                Conexao origem(arquivo, /*somenteLeitura*/ true, /*criar*/ false, 3000);
                QElapsedTimer t;
                const auto fim = origem.aposLeitura.EmTeste([&] { segura = double(t.nsecsElapsed()) / 1e6; });
                t.start();
                CopiaPrivada c(origem, [] { return false; });
            } catch (const DbError& e) {
                erroDaCopia = e.descricao();
            }
        }, copia);
        std::printf("rodada %d: ", r + 1);
        if (!erroDaCopia.isEmpty()) {
            std::printf("cópia da consulta RECUSADA (falhou: %s)", qPrintable(erroDaCopia));
        } else if (copiou) {
            esperaCopia.push_back(copia.maiorMs);
            seguraCopia.push_back(segura);
            std::printf("cópia da consulta: commit esperou até %.0f ms (%d commits durante a cópia, que segurou o "
                        "arquivo %.0f ms)",
                        copia.maiorMs, copia.commits, segura);
        } else {
            std::printf("cópia da consulta: sem medida");
        }
        QTemporaryDir destino;
        QProcess shell;
        double durou = 0;
        const bool rodou = esperaDaEstacao(arquivo, intervaloMs, kDuracaoMs, [&] {
            QElapsedTimer t;
            t.start();
            shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 3000"), arquivo,
                                                    QStringLiteral(".backup '%1'").arg(destino.filePath("b.db"))});
            shell.waitForFinished(-1);
            durou = double(t.nsecsElapsed()) / 1e6;
        }, backup);
        QByteArray erro = shell.readAllStandardError().trimmed();
        if (erro.isEmpty() && shell.error() == QProcess::FailedToStart) erro = "o sqlite3 não começou";
        if (erro.isEmpty() && (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0))
            erro = "saída " + QByteArray::number(shell.exitCode());
        const bool falhou = !erro.isEmpty();
        if (!rodou) {
            std::printf("; sqlite3 .backup: sem medida\n");
        } else if (falhou) {
            ++recusadas;
            std::printf("; sqlite3 .backup RECUSADO (falhou: %s)\n", erro.constData());
        } else {
            esperaShell.push_back(backup.maiorMs);
            duracaoShell.push_back(durou);
            std::printf("; sqlite3 .backup: commit esperou até %.0f ms (%d commits durante o shell, que rodou %.0f ms)\n",
                        backup.maiorMs, backup.commits, durou);
        }
    }
    std::printf("medianas (carga %.1f): commit atrás da cópia da consulta %.0f ms (%zu rodadas; a cópia segurou o "
                "arquivo %.0f ms); ",
                zov::teste::CargaDaMaquina(), mediana(esperaCopia), esperaCopia.size(), mediana(seguraCopia));
    if (esperaShell.empty())
        std::printf("sqlite3 .backup: nenhuma rodada válida (%d recusadas)\n", recusadas);
    else
        std::printf("atrás do sqlite3 .backup %.0f ms (%zu rodadas, %d recusadas; o shell rodou %.0f ms)\n",
                    mediana(esperaShell), esperaShell.size(), recusadas, mediana(duracaoShell));
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_engine [linhas] [--municipio VEICULO.MDB] [--leitura VEZES] [--copia VEICULO.MDB [VEZES [MS]]]\n"
    "Mede uma carga fixa pela camada do motor e por chamadas diretas ao SQLite em arquivos do mesmo\n"
    "esquema, e imprime cada razão ao lado da meta (medianas, as duas ordens de execução).\n"
    "  linhas                     linhas da carga sintética (padrão 10000; 0 a dispensa)\n"
    "  --municipio VEICULO.MDB    lê também o arquivo de um município gerado: a maior tabela inteira e\n"
    "                             o filtro por prefixo nas colunas de texto indexadas\n"
    "  --leitura VEZES            só a leitura inteira da tabela sintética, VEZES rodadas por ordem num\n"
    "                             arquivo preenchido uma vez (segundos em vez de minutos)\n"
    "  --copia VEICULO.MDB [VEZES [MS]]\n"
    "                             só quanto o commit de outra estação, gravando a cada MS ms (padrão 50),\n"
    "                             espera atrás da cópia de trabalho de uma consulta e atrás do \".backup\"\n"
    "                             do shell sqlite3 (VEZES rodadas, padrão 5; um \".backup\" que falha é\n"
    "                             recusado), numa cópia do arquivo\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    int n = 10000;
    int leituras = 0;
    QString arquivo;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--municipio" && i + 1 < argc)
            arquivo = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--copia" && i + 1 < argc) {
            const QString origem = QString::fromLocal8Bit(argv[++i]);
            const int rodadas = i + 1 < argc ? std::max(1, std::atoi(argv[i + 1])) : 5;
            const int intervalo = i + 2 < argc ? std::max(1, std::atoi(argv[i + 2])) : 50;
            copia(origem, rodadas, intervalo);
            return 0;
        } else if (QByteArray(argv[i]) == "--estacao-escritora" && i + 3 < argc) // (internal) see copia
            return estacaoEscritora(QString::fromLocal8Bit(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])); else if (QByteArray(argv[i]) == "--leitura" && i + 1 < argc)
            leituras = std::max(1, std::atoi(argv[++i]));
        else
            n = std::atoi(argv[i]);
    }
    if (leituras > 0) {
        soLeitura(n, leituras);
        return 0;
    }
    if (n > 0) sinteticos(n);
    if (!arquivo.isEmpty()) municipio(arquivo);
    return 0;
}

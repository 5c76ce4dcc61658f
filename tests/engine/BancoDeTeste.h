#pragma once

#include "apoio/Espera.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zov::engine::teste {

// The engine error number that f raises; 0 when it raises none.
inline int erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.numero();
    }
    return 0;
}

// What the sqlite3 tool prints for a statement on the file, trimmed: the stored values as another
// program sees them, without the layer.
inline QString sqlite3(const QString& arquivo, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {arquivo, sql});
    p.waitForFinished(zov::teste::kGuardaMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The table the engine tests share: one field of every type, a counter as primary key and a
// two-field index with a descending second field.
inline TableDef tabelaPessoa() {
    TableDef t("Pessoa");
    auto campo = [&](const char* nome, int tipo, int tamanho, long atributos, const char* padrao) {
        Field f(QString::fromUtf8(nome), tipo, tamanho);
        f.Attributes = atributos;
        f.DefaultValue = QString::fromUtf8(padrao);
        f.AllowZeroLength = tipo == dbText || tipo == dbMemo;
        t.Fields.Append(f);
    };
    campo("Codigo", dbLong, 4, dbUpdatableField | dbAutoIncrField, "0");
    campo("Sobrenome", dbText, 20, dbUpdatableField, "\"\"");
    campo("Nome", dbText, 20, dbUpdatableField, "\"\"");
    campo("Ativo", dbBoolean, 1, dbUpdatableField, "False");
    campo("Nivel", dbByte, 1, dbUpdatableField, "0");
    campo("Idade", dbInteger, 2, dbUpdatableField, "0");
    campo("Salario", dbCurrency, 8, dbUpdatableField, "0");
    campo("Nota", dbSingle, 4, dbUpdatableField, "0");
    campo("Peso", dbDouble, 8, dbUpdatableField, "0");
    campo("Nascimento", dbDate, 8, dbUpdatableField, "");
    campo("Obs", dbMemo, 0, dbUpdatableField, "\"\"");
    campo("Foto", dbLongBinary, 0, dbUpdatableField | dbVariableField, "");
    Index chave("Chave", "Codigo");
    chave.Primary = true;
    chave.Unique = true;
    t.Indexes.Append(chave);
    Index nome("NomeCompleto", "Sobrenome;-Nome");
    nome.Unique = true;
    t.Indexes.Append(nome);
    return t;
}

// A temporary folder with an engine and a fresh database holding the table Pessoa.
struct BancoDeTeste {
    QTemporaryDir pasta;
    DBEngine engine;
    QString arquivo = pasta.filePath(QStringLiteral("TESTE.MDB"));
    std::unique_ptr<Database> db;

    explicit BancoDeTeste(const QString& senha = {}) {
        const QString locale = senha.isEmpty() ? QString() : QStringLiteral(";PWD=") + senha;
        db = engine.Workspaces(0).CreateDatabase(arquivo, locale);
        db->TableDefs().Append(tabelaPessoa());
    }

    void inserePessoa(const QString& sobrenome, const QString& nome, int idade = 0) {
        auto rs = db->OpenRecordset(QStringLiteral("Pessoa"));
        rs->AddNew();
        rs->Fields(QStringLiteral("Sobrenome")).setValue(sobrenome);
        rs->Fields(QStringLiteral("Nome")).setValue(nome);
        rs->Fields(QStringLiteral("Idade")).setValue(idade);
        rs->Update();
    }
};

} // namespace zov::engine::teste

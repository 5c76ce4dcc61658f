// The adapter on databases as the program makes them: the three databases built from the delivered
// schema texts (most of their tables empty) and a generated municipality. What was in the file
// before is read with sqlite3 itself, not through the adapter or the engine layer, and compared
// row by row with what is in the adapted file.
#include "AplicacaoTeste.h"
#include "CenarioAdapta.h"

#include "adapter/AdaptaBanco.h"
#include "apoio/MunicipioDeTeste.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

namespace {

using zov::adapter::AdaptaBanco;
namespace core = zov::core;

// The folder with the delivered schema texts, as the program folder of the run.
const QString kPastaDef = QStringLiteral(ZOV_SOURCE_DIR "/data");

// Only what the tables hold is compared here; the file's own order of text does not matter.
int ColacaoBinaria(void*, int na, const void* a, int nb, const void* b) {
    const int r = std::memcmp(a, b, static_cast<size_t>(std::min(na, nb)));
    return r != 0 ? r : na - nb;
}

QString Celula(sqlite3_stmt* comando, int coluna) {
    const char* nome = sqlite3_column_name(comando, coluna);
    QString valor;
    switch (sqlite3_column_type(comando, coluna)) {
    case SQLITE_NULL:
        valor = QStringLiteral("null");
        break;
    case SQLITE_INTEGER:
        valor = QStringLiteral("int:") + QString::number(sqlite3_column_int64(comando, coluna));
        break;
    case SQLITE_FLOAT:
        valor = QStringLiteral("real:") + QString::number(sqlite3_column_double(comando, coluna), 'g', 17);
        break;
    case SQLITE_BLOB:
        valor = QStringLiteral("blob:") +
                QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(comando, coluna)),
                                               sqlite3_column_bytes(comando, coluna))
                                        .toHex());
        break;
    default:
        valor = QStringLiteral("text:") +
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna)),
                                  sqlite3_column_bytes(comando, coluna));
    }
    return QString::fromUtf8(nome) + QLatin1Char('=') + valor;
}

// Every row of every table of the file (the engine's own bookkeeping tables included), each row
// its columns' names and stored values; a table's rows sorted, since a copy need not keep rowids.
QMap<QString, QStringList> Conteudo(const QString& arquivo, QString* falha) {
    QMap<QString, QStringList> tabelas;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *falha = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return {};
    }
    sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, ColacaoBinaria);
    QStringList nomes;
    sqlite3_stmt* comando = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
                       &comando, nullptr);
    while (sqlite3_step(comando) == SQLITE_ROW)
        nomes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, 0)));
    sqlite3_finalize(comando);
    for (const QString& nome : nomes) {
        QString aspas = nome;
        aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(aspas).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &comando, nullptr) != SQLITE_OK) {
            *falha = nome + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
            break;
        }
        QStringList linhas;
        while (sqlite3_step(comando) == SQLITE_ROW) {
            QStringList celulas;
            for (int c = 0; c < sqlite3_column_count(comando); ++c)
                celulas << Celula(comando, c);
            linhas << celulas.join(QLatin1Char('|'));
        }
        sqlite3_finalize(comando);
        linhas.sort();
        tabelas.insert(nome, linhas);
    }
    sqlite3_close(db);
    return tabelas;
}

qsizetype Linhas(const QMap<QString, QStringList>& conteudo) {
    qsizetype n = 0;
    for (const QStringList& linhas : conteudo)
        n += linhas.size();
    return n;
}

// Adapts database i of the unit with the delivered schema text; the run must end without asking
// anything, without a log, and with every row of the old file in the new one unchanged.
void AdaptaEConfere(const core::teste::UnidadeDeTeste& u, int i, qsizetype linhasMinimas) {
    SCOPED_TRACE(core::gBancos[i].toStdString());
    const QString mdb = u.arquivo(i);
    QString falha;
    QMap<QString, QStringList> antes = Conteudo(mdb, &falha);
    const QMap<QString, QStringList> original = antes;
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    ASSERT_FALSE(antes.isEmpty());
    EXPECT_GE(Linhas(antes), linhasMinimas);

    cenario::Respostas respostas;
    AdaptaBanco adapta(core::gDBEngine().Workspaces(0), respostas);
    const auto r = adapta.Executa({kPastaDef, mdb, core::gSenhaBancos[i], core::gChavePermissoes});
    ASSERT_EQ(r, AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(respostas.perguntas.isEmpty()) << respostas.perguntas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(respostas.avisos,
              QStringList{QStringLiteral("Adaptação terminada. O BD original foi renomeado para ") + u.arquivo(i, QStringLiteral("ANT"))});
    EXPECT_FALSE(QFileInfo::exists(u.arquivo(i, QStringLiteral("LOG"))));

    QMap<QString, QStringList> depois = Conteudo(mdb, &falha);
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_EQ(depois.keys(), antes.keys());
    // The password is kept under a fresh salt: the file opens with it, and only with it.
    const QString chaveSenha = QStringLiteral("MSysBanco");
    const auto senha = [](QStringList linhas) {
        return linhas.filter(QStringLiteral("Chave=text:Senha|"));
    };
    EXPECT_EQ(senha(depois.value(chaveSenha)).isEmpty(), core::gSenhaBancos[i].isEmpty());
    for (const QString& linha : senha(antes.value(chaveSenha)))
        antes[chaveSenha].removeOne(linha);
    for (const QString& linha : senha(depois.value(chaveSenha)))
        depois[chaveSenha].removeOne(linha);
    if (!core::gSenhaBancos[i].isEmpty()) {
        EXPECT_NO_THROW(core::gDBEngine().Workspaces(0).OpenDatabase(
            mdb, false, true, QStringLiteral(";PWD=") + core::gSenhaBancos[i]));
        EXPECT_THROW(core::gDBEngine().Workspaces(0).OpenDatabase(mdb, false, true), zov::engine::DbError);
    }
    for (auto t = antes.begin(); t != antes.end(); ++t) {
        const QStringList& novas = depois.value(t.key());
        EXPECT_EQ(novas.size(), t->size()) << t.key().toStdString();
        if (novas == *t) continue;
        for (qsizetype k = 0; k < std::min(novas.size(), t->size()); ++k)
            if (novas[k] != t->at(k)) {
                ADD_FAILURE() << t.key().toStdString() << "\n antes:  " << t->at(k).toStdString()
                              << "\n depois: " << novas[k].toStdString();
                break;
            }
    }
    // The old file is kept as it was.
    EXPECT_EQ(Conteudo(u.arquivo(i, QStringLiteral("ANT")), &falha), original);
}

TEST(AdaptaBancosReais, TheDatabasesOfTheDeliveredSchemaTextsAdaptWithTheirEmptyTables) {
    AplicacaoDeTeste();
    core::teste::UnidadeDeTeste u;
    for (int i = 0; i < core::kNumBancos; ++i)
        AdaptaEConfere(u, i, 0);
}

TEST(AdaptaBancosReais, AGeneratedMunicipalityAdaptsWithEveryRowAsItWas) {
    AplicacaoDeTeste();
    core::teste::UnidadeDeTeste u;
    u.usaMunicipio(0.05);
    AdaptaEConfere(u, 0, 10000);
}

} // namespace

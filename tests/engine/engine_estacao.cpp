// A second station for the engine tests: one command per line on stdin, one answer per line on
// stdout ("ok" or "erro <number>").
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <QStringList>
#include <iostream>
#include <map>
#include <string>

using namespace zov::engine;

namespace {

// What one station keeps between commands. A command that works on data needs an earlier abre or
// exclusivo. Members are destroyed in reverse order, so the record sets go before the database and
// the database before the engine.
struct Estacao {
    DBEngine engine;
    std::unique_ptr<Database> db;
    std::map<QString, std::unique_ptr<Recordset>> travados; // by surname

    // p[0] picks the branch and the later words are its arguments, so no single argument can hold
    // a blank. A DbError is not handled here: it goes up to main, which answers with its number.
    void executa(const QStringList& p) {
        const QString& cmd = p[0];
        if (cmd == QStringLiteral("abre") || cmd == QStringLiteral("exclusivo")) {
            // The new database is opened before the assignment releases the old one, so a station
            // that must give up its file first has to be sent fecha.
            db = engine.Workspaces(0).OpenDatabase(p[1], cmd == QStringLiteral("exclusivo"));
        } else if (cmd == QStringLiteral("espera")) { // the busy timeout (ms) of the databases opened next
            engine.defineEsperaMs(p[1].toInt());
        } else if (cmd == QStringLiteral("fecha")) {
            travados.clear();
            db.reset();
        } else if (cmd == QStringLiteral("trava")) {
            auto rs = db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable);
            rs->setIndex(QStringLiteral("NomeCompleto"));
            rs->Seek(QStringLiteral("="), {p[1]});
            rs->Edit();
            // Keeping the record set alive keeps its edit, and so the lock, after the command has
            // answered. When Edit is refused it throws first and nothing is stored.
            travados[p[1]] = std::move(rs);
        } else if (cmd == QStringLiteral("solta")) {
            // Needs an earlier trava of the same surname. The record set stays in the map until
            // another trava replaces it.
            travados.at(p[1])->CancelUpdate();
        } else if (cmd == QStringLiteral("altera")) {
            // "altera A 9" brings the surname first, but the first mark is Idade, hence p[2]
            // before p[1].
            db->Execute(QStringLiteral("UPDATE Pessoa SET Idade = ? WHERE Sobrenome = ?"), {p[2].toInt(), p[1]});
        } else if (cmd == QStringLiteral("insere")) {
            auto t = db->OpenRecordset(QStringLiteral("Pessoa"));
            t->AddNew();
            t->Fields(QStringLiteral("Sobrenome")).setValue(p[1]);
            t->Update();
        } else if (cmd == QStringLiteral("exclui")) {
            db->Execute(QStringLiteral("DELETE FROM Pessoa WHERE Sobrenome = ?"), {p[1]});
        } else if (cmd == QStringLiteral("transacao")) {
            // No commit follows: the rows are still pending when "ok" goes out.
            engine.Workspaces(0).BeginTrans();
            auto t = db->OpenRecordset(QStringLiteral("Pessoa"));
            for (int i = 0; i < p[1].toInt(); ++i) {
                t->AddNew();
                t->Fields(QStringLiteral("Sobrenome")).setValue(QStringLiteral("T%1").arg(i));
                t->Fields(QStringLiteral("Obs")).setValue(QString(1000, u'x'));
                t->Update();
            }
        } else if (cmd == QStringLiteral("inicia-e-le")) { // a transaction that reads first
            engine.Workspaces(0).BeginTrans();
            db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa"));
        } else if (cmd == QStringLiteral("grava-e-confirma")) { // ... then writes and commits
            db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES (?)"), {p[1]});
            engine.Workspaces(0).CommitTrans();
        } else if (cmd == QStringLiteral("cria-campo")) { // a text field of 30 in Pessoa
            auto tabelas = db->TableDefs();
            tabelas[QStringLiteral("Pessoa")].Fields.Append(Field(p[1], dbText, 30));
        } else if (cmd == QStringLiteral("cria-tabela")) { // a table with one long field
            TableDef t(p[1]);
            t.Fields.Append(Field(QStringLiteral("Numero"), dbLong));
            db->TableDefs().Append(t);
        } else if (cmd == QStringLiteral("cria-consulta")) { // name ("_" for a blank), then the statement
            // "cria-consulta Por_Nome SELECT 1" creates "Por Nome" with the text "SELECT 1".
            db->CreateQueryDef(QString(p[1]).replace(u'_', u' '), QStringList(p.mid(2)).join(u' '));
        } else if (cmd == QStringLiteral("desfaz")) {
            engine.Workspaces(0).Rollback();
        } else {
            throw DbError(Erro::Generico, QStringLiteral("comando desconhecido"));
        }
    }
};

} // namespace

// "pronto" tells the driver that the engine is built. The loop ends at end of input, and endl
// flushes each answer because the driver is waiting for it.
int main() {
    Estacao estacao;
    std::cout << "pronto" << std::endl;
    for (std::string linha; std::getline(std::cin, linha);) {
        const QStringList partes = QString::fromStdString(linha).split(u' ', Qt::SkipEmptyParts);
        if (partes.isEmpty()) continue;
        try {
            estacao.executa(partes);
            std::cout << "ok" << std::endl;
        } catch (const DbError& e) {
            // Only the number goes to stdout, keeping one line per command; the text goes to
            // stderr.
            std::cout << "erro " << e.numero() << std::endl;
            std::cerr << e.what() << std::endl;
        }
    }
    return 0;
}

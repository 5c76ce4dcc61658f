#include "municipio/GeraMunicipio.h"

#include "municipio/Municipio.h"

#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

namespace zov::municipio {

namespace {

const QString kOrigem = QStringLiteral("GeraMunicipio");

// The posting tables that get tens of thousands of rows. None is the parent of a relation, so
// their indexes can be set aside while the rows go in.
const char* const kTabelasGrandes[] = {"Abastecimento", "Item abastece", "Reposicao",
                                       "Item reposicao", "Servicos",      "Item servico"};

// The SQLite indexes of the large posting tables, dropped while their rows are written and built
// again, with the same statements in the same order, before the unit of work commits. Written one
// by one, rows keyed by vehicle land all over each index, and the more rows there are the more of
// the file every insert touches, so the time grew faster than the rows; built at the end, each
// index is one sort. Only SQLite's own index objects are concerned: the engine's catalogue of the
// indexes (their names, fields and order) is not touched, and the rows are the same.
class IndicesAdiados {
public:
    explicit IndicesAdiados(engine::Conexao& conexao) : m_conexao(conexao) {
        QStringList tabelas;
        for (const char* t : kTabelasGrandes) tabelas << QStringLiteral("'%1'").arg(QString::fromUtf8(t));
        QStringList nomes;
        {
            engine::Comando c = m_conexao.comando(
                QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                               "AND tbl_name IN (%1) ORDER BY rowid")
                    .arg(tabelas.join(u',')));
            while (c.passo()) {
                nomes << c.texto(0);
                m_criacoes << c.texto(1);
            }
        }
        for (const QString& nome : nomes)
            m_conexao.executa(QStringLiteral("DROP INDEX \"%1\"").arg(QString(nome).replace(u'"', QStringLiteral("\"\""))));
    }

    void recria() {
        for (const QString& criacao : std::as_const(m_criacoes)) m_conexao.executa(criacao);
    }

private:
    engine::Conexao& m_conexao;
    QStringList m_criacoes;
};

// Builds the empty database; a failure of the build comes back as the engine's error.
void CriaVazio(const QString& arquivoBanco, const QString& arquivoDef, const QString& senha, engine::Workspace& ws) {
    core::FalhaCriaBanco falha;
    const core::RelatoCriaBanco anterior =
        core::DefineRelatoCriaBanco([&falha](const core::FalhaCriaBanco& f) { falha = f; });
    const bool ok = core::CriaBanco(arquivoBanco, arquivoDef, senha, ws);
    core::DefineRelatoCriaBanco(anterior);
    if (!ok)
        throw engine::DbError(falha.numero ? falha.numero : 3001,
                              QStringLiteral("%1 não foi criado: %2 %3").arg(arquivoBanco, falha.mensagem, falha.descricao),
                              kOrigem);
}

void Preenche(engine::Workspace& ws, const QString& arquivoBanco, const QString& senha, Municipio& m,
              ResumoMunicipio& r) {
    const QString conexao = senha.isEmpty() ? QString() : QStringLiteral(";PWD=") + senha;
    auto db = ws.OpenDatabase(arquivoBanco, false, false, conexao);
    {
        engine::UnidadeTrabalho unidade(ws);
        IndicesAdiados indices(db->conexao());
        GravaAbastecimentos(*db, m, r);
        GravaManutencao(*db, m, r);
        GravaCadastros(*db, m, r);
        GravaSequencias(*db, m);
        GravaEnvioTCE(*db, m);
        GravaGasNatural(*db, m);
        indices.recria();
        unidade.commit();
    }
    db->Close();
}

} // namespace

ResumoMunicipio GeraMunicipio(const QString& arquivoBanco, const QString& arquivoDef, const QString& senha,
                              const OpcoesMunicipio& opcoes) {
    QElapsedTimer relogio;
    relogio.start();
    if (opcoes.exercicio < 1901 || opcoes.exercicio > 9998)
        throw engine::DbError(3001, QStringLiteral("Exercício %1 inválido.").arg(opcoes.exercicio), kOrigem);
    Municipio m;
    m.opcoes = opcoes;
    m.q = Quantidades::para(opcoes.escala);
    MontaCadastros(m);
    MontaOdometros(m);

    engine::Workspace ws(core::gDBEngine());
    CriaVazio(arquivoBanco, arquivoDef, senha, ws);
    ResumoMunicipio r;
    try {
        Preenche(ws, arquivoBanco, senha, m, r);
    } catch (...) {
        // The file is this call's own: an empty database left behind would only make the next run
        // refuse the folder.
        QFile::remove(arquivoBanco);
        throw;
    }
    r.milissegundos = relogio.elapsed();
    return r;
}

} // namespace zov::municipio

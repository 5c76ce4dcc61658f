#include "municipio/GeraMunicipio.h"

#include "municipio/Municipio.h"

#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <QElapsedTimer>
#include <QFile>

namespace zov::municipio {

namespace {

const QString kOrigem = QStringLiteral("GeraMunicipio");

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
        GravaAbastecimentos(*db, m, r);
        GravaManutencao(*db, m, r);
        GravaCadastros(*db, m, r);
        GravaSequencias(*db, m);
        GravaEnvioTCE(*db, m);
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

#include "shell/ferramentas/GravacaoMontagem.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/SqlTexto.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/ConsultaLeitura.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/ferramentas/ControlesMontaSQL.h"
#include "shell/ferramentas/ExecucaoConsulta.h"

namespace zov::shell {

QString GravacaoMontagem::TesteDeLeitura(int banco, const QString& sql) const {
    engine::Database* bd = core::gBD[size_t(banco)].get();
    if (!bd) return TextoMontagem(4470, "A consulta não pôde ser executada.");
    try {
        // Whatever the expression box holds: one SELECT that changes nothing, on tables the group
        // may consult.
        {
            // These reads are the save's: a wait given up there tells that the query was not saved.
            const engine::LeiturasDeGravacao leiturasDaGravacao;
            for (const QString& tabela : engine::TabelasDaLeitura(*bd, sql))
                if (m_direito && m_direito(banco, tabela) == 0)
                    return QStringLiteral("A consulta lê a tabela \"%1\", que o seu grupo não pode consultar.").arg(tabela);
        }
        // It may take any time: it runs without holding the program, and may be stopped.
        ExecutaConsulta(*bd, sql, engine::dbOpenSnapshot)->Close();
        return {};
    } catch (const engine::DbError& e) {
        if (e.numero() == engine::Erro::NaoAtualizavel || e.numero() == engine::Erro::OperacaoCancelada)
            return e.descricao();
        if (e.numero() == 3012) return TextoMontagem(4420, "Já existe um objeto com esse nome.");
        return TextoMontagem(4470, "A consulta não pôde ser executada.") + QStringLiteral("\n") + e.descricao();
    }
}

QString GravacaoMontagem::Grava(int banco, const QString& nome, const QString& dono, int edicao,
                                const QString& sql) const {
    ConsultasSalvas::Gravacao g;
    g.nome = nome;
    g.dono = dono;
    g.arquivoBanco = core::gBancos[size_t(banco)];
    g.edicao = edicao;
    g.filtro = core::ExtraiClausula(sql, core::ClausulaWhere);
    g.ordem = core::ExtraiClausula(sql, core::ClausulaOrderBy);
    g.sql = core::TrocaClausula(core::TrocaClausula(sql, core::ClausulaWhere, QString()), core::ClausulaOrderBy,
                                QString());
    // The test run takes the text as the file will give it back, so that what is stored is what ran.
    if (const QString erro = TesteDeLeitura(banco, ConsultasSalvas::TextoLido(g)); !erro.isEmpty()) return erro;
    const bool nova = m_consultas.Numero(nome) == 0;
    core::RegistraLog(banco, TextoMontagem(nova ? 4525 : 4520, nova ? "Inclusão da consulta" : "Alteração da consulta") +
                                 u' ' + nome);
    if (!m_consultas.Grava(g))
        return m_consultas.NaoReposto().isEmpty()
                   ? QStringLiteral("Não foi possível gravar a consulta no arquivo \"%1\"%2; ele ficou como estava.")
                         .arg(m_consultas.Arquivo(), m_consultas.MotivoAposDoisPontos())
                   : QStringLiteral("Não foi possível gravar a consulta no arquivo \"%1\", e ele guarda parte dela. %2")
                         .arg(m_consultas.Arquivo(), m_consultas.NaoReposto());
    return {};
}

} // namespace zov::shell

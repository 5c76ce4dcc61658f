#include "shell/inicio/ServicosSessao.h"

#include "core/auditoria/Auditoria.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/bancos/ManutencaoDiaria.h"
#include "core/base/Arquivos.h"
#include "core/direitos/Login.h"
#include "core/direitos/Permissoes.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/EsperaSequencial.h"
#include "shell/inicio/GanchosJanelas.h"
#include "shell/inicio/ProgressoCriacao.h"
#include "shell/inicio/RespostaDialogo.h"
#include "shell/principal/mdiZOV.h"
#include "shell/sessao/PreparaSessao.h"

#include <QLabel>

#include <QAction>

namespace zov::shell {

namespace {

// The numbered items of the main window, read from a copy loaded only for its menus.
QList<core::MenuDireito> MenusDaJanela() {
    core::gSincronizandoMenus = true;
    QList<core::MenuDireito> menus;
    {
        mdiZOV janela;
        for (const QAction* item : janela.ItensMenu())
            menus.append({item->objectName(), item->property("Tag").toString()});
    }
    core::gSincronizandoMenus = false;
    return menus;
}

bool CriaBancoDaSessao(int indice) {
    try {
        // A compaction's swap left half-done is finished first, so that a database in the middle of
        // one is never replaced by an empty one.
        core::RecuperaBancos();
        if (core::ExisteArquivo(core::CaminhoBanco(indice)) != 0) return true;
        // Only a unit that never had the database gets an empty one: data of it beside the missing
        // file stop the start, named, instead of lying hidden behind an empty database.
        core::RecusaBancoVazio(indice);
    } catch (const engine::DbError& e) {
        MostraMensagem(QMessageBox::Critical, core::gTituloMsg, e.descricao());
        return false;
    }
    return core::CriaBanco(indice);
}

std::optional<DadosUsuario> VerificaLoginDaSessao(const QString& usuario, const QString& senha) {
    try {
        const auto aceito = core::VerificaLogin(usuario, senha);
        if (!aceito) return std::nullopt;
        return DadosUsuario{aceito->grupo, aceito->obs};
    } catch (const engine::DbError& erro) {
        MostraErroBanco(erro);
        return std::nullopt;
    }
}

// The municipality code of the entity's own row; empty (the service-order report refused) while the
// row cannot be read.
QString CodigoMunicipio() {
    if (!core::gTbUsuario) return {};
    try {
        if (core::gTbUsuario->Eof() || core::gTbUsuario->Bof()) return {};
        return core::gTbUsuario->Fields(QStringLiteral("Codigo_municipio")).Value().toString();
    } catch (const engine::DbError&) {
        return {};
    }
}

// The daily maintenance under the start-up's progress window, which names each database with its
// size and follows its compaction.
bool ManutencaoComProgresso() {
    ProgressoManutencao progresso;
    return core::ManutencaoDiaria(progresso.Acompanhamento());
}

} // namespace

ServicosSessao ServicosPadrao() {
    ServicosSessao s;
    s.criaBanco = CriaBancoDaSessao;
    s.criaBancoArquivo = [](const QString& arquivoBanco, const QString& arquivoDef) {
        return core::CriaBanco(arquivoBanco, arquivoDef, QString(), core::gDBEngine().Workspaces(0));
    };
    s.abreBancos = [](bool silencioso) { return core::AbreBancos(silencioso); };
    s.fechaBancos = [] { core::FechaBancos(); };
    s.atualizaPermissoes = [] { return core::AtualizaPermissoes(0, -1, MenusDaJanela()); };
    s.verificaLogin = VerificaLoginDaSessao;
    s.registraLog = [](int bd, const QString& texto) { core::RegistraLog(bd, texto); };
    s.principal.permissaoMenu = [](const QString& tag) { return core::PermissaoMenu(tag) != 0; };
    s.principal.consultaPermitida = [](int bd, const QString& tabela) {
        return core::Permissao(bd, tabela, 1) != 0;
    };
    s.principal.registraLog = s.registraLog;
    s.principal.codigoMunicipio = CodigoMunicipio;
    // After an opening that failed (a restore's), the commands that need the databases refuse.
    s.principal.bancoFechado = core::RecusaSemBancos;
    // Every activation of the main window: the status line, the caption and the first activation's
    // work. The main window is the one that holds the status line.
    s.principal.preparaSessao = [] {
        PreparaSessao prepara;
        prepara.manutencao = ManutencaoComProgresso;
        prepara(gCtLabUsuario ? gCtLabUsuario->window() : nullptr);
    };
    s.manutencaoDoDia = [] {
        PreparaSessao prepara;
        prepara.manutencao = ManutencaoComProgresso;
        prepara.ManutencaoDoDia();
    };
    core::Ganchos().AguardaSequencial = EsperaSequencial::Gancho();
    // The entity's row saved: the caption names the entity at once.
    core::Ganchos().EntidadeAlterada = [] { PreparaSessao().AtualizaTitulo(gCtLabUsuario ? gCtLabUsuario->window() : nullptr); };
    // The daily maintenance rebuilds the rights over the menus registered by the bootstrap above.
    core::Ganchos().AtualizaPermissoes = [](int reconstroi, int bd) { core::AtualizaPermissoes(reconstroi, bd); };
    InstalaGanchosJanelas();
    return s;
}

} // namespace zov::shell

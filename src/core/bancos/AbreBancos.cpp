#include "core/bancos/AbreBancos.h"
#include "core/bancos/CopiasDoBanco.h"

#include "core/bancos/GanchosBancos.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/base/Ini.h"
#include "core/base/Numeros.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <QDebug>
#include <QFileInfo>
#include <QStringList>

#include <exception>

namespace zov::core {

using engine::DbError;
using engine::Recordset;

std::unique_ptr<Recordset> gTbSequencial;
std::unique_ptr<Recordset> gTbCoordenador;
std::unique_ptr<Recordset> gTbRespAbastece;
std::unique_ptr<Recordset> gTbRespServico;
std::unique_ptr<Recordset> gTbUsuario;
std::unique_ptr<Recordset> gTbGrupos;
std::unique_ptr<Recordset> gTbUsuarios;
std::unique_ptr<Recordset> gTbPermissoes;

namespace {

constexpr int kPerguntaReparo = 1131;

// Asked when another station holds the databases exclusively: its daily maintenance or a backup
// takes a few moments, and the clerk who started meanwhile waits for it instead of being told of
// an unexpected error and losing the program.
const char* const kPerguntaExclusivo =
    "Outra estação está com o banco de dados aberto em modo exclusivo (a manutenção diária ou uma "
    "cópia de segurança). Aguarde alguns instantes.\n\nDeseja tentar abrir o banco de dados novamente?";

// The numbering's own connection; the database goes before its workspace.
struct Numeracao {
    std::unique_ptr<engine::Workspace> ws;
    std::unique_ptr<engine::Database> db;
};
Numeracao gNumeracao;

std::unique_ptr<Recordset>* const kGlobais[] = {&gTbSequencial,  &gTbCoordenador, &gTbRespAbastece,
                                                &gTbRespServico, &gTbUsuario,     &gTbGrupos,
                                                &gTbUsuarios,    &gTbPermissoes};

// Closing only ends reads and drops locks; a failure there is logged, the objects are released all
// the same.
template <class Objeto> void Fecha(std::unique_ptr<Objeto>& objeto) noexcept {
    try {
        if (objeto) objeto->Close();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("FechaBancos:") << e.what();
    }
    objeto.reset();
}

void FechaRecordsets() noexcept {
    for (auto* global : kGlobais)
        Fecha(*global);
}

void FechaNumeracao() noexcept {
    Fecha(gNumeracao.db);
    gNumeracao.ws.reset();
}

void DefineMaximoTravas() {
    const QString maximo = LeIni(QStringLiteral("Opcoes"), QStringLiteral("Maximo Locks"), gArqIni);
    if (!maximo.isEmpty()) gDBEngine().SetOption(engine::dbMaxLocksPerFile, NumeroInicial(maximo));
}

std::unique_ptr<engine::Database> AbreBanco(int i, engine::Workspace& ws) {
    try {
        return ws.OpenDatabase(CaminhoBanco(i));
    } catch (const DbError& e) {
        if (e.numero() != engine::Erro::SenhaInvalida) throw;
    }
    return ws.OpenDatabase(CaminhoBanco(i), false, false, ConexaoBanco(i));
}

std::unique_ptr<Recordset> AbreTabela(const char* tabela) {
    return gBD[0]->OpenRecordset(QString::fromUtf8(tabela), engine::dbOpenTable);
}

// A single-row table gets its row, with the named fields as empty texts, when it has none; the row
// is written at once and made current.
std::unique_ptr<Recordset> AbreLinhaUnica(const char* tabela, const QStringList& campos) {
    auto rs = AbreTabela(tabela);
    if (rs->RecordCount() == 0) {
        rs->AddNew();
        for (const QString& campo : campos)
            rs->Fields(campo).setValue(QString());
        rs->Update();
        rs->setBookmark(rs->LastModified());
    }
    return rs;
}

void AbreRecordsets() {
    gNumeracao.ws = std::make_unique<engine::Workspace>(gDBEngine());
    gNumeracao.db = AbreBanco(0, *gNumeracao.ws);
    gTbSequencial = gNumeracao.db->OpenRecordset(QStringLiteral("SYS~Sequencial"), engine::dbOpenTable);
    gTbSequencial->setLockEdits(true);
    gTbSequencial->setIndex(QStringLiteral("Chave sequencial"));
    gTbCoordenador = AbreLinhaUnica("Coordenador", {QStringLiteral("Nome_coordenador")});
    gTbRespAbastece = AbreLinhaUnica("Responsavel_abastece", {QStringLiteral("Nome")});
    gTbRespServico = AbreLinhaUnica("Responsavel_servico", {QStringLiteral("Nome")});
    gTbUsuario = AbreLinhaUnica(
        "Usuario",
        QStringLiteral("Nome,Endereco,Bairro,Municipio,Gestor,Responsavel,Lei,Exercicio,Escritorio,"
                       "Logomarca,Codigo_municipio,Sigla")
            .split(u','));
    gTbGrupos = AbreTabela("PW~Grupos");
    gTbUsuarios = AbreTabela("PW~Usuarios");
    gTbPermissoes = AbreTabela("PW~Tabelas");
}

enum class Reparo { Recusado, Falhou, Reparado };

// The repair reopens the databases itself; when it did not (answered No, or no repair installed),
// the opening has failed.
Reparo RepararBancos() {
    if (!PerguntaBancos(kPerguntaReparo, LeRecurso(kPerguntaReparo))) return Reparo::Recusado;
    struct Reparando {
        Reparando() { gPermiteReparo = false; } // a second unrecognised file is not offered again
        ~Reparando() { gPermiteReparo = true; }
    } reparando;
    ReparaBDBancos();
    return BancosAbertos() ? Reparo::Reparado : Reparo::Falhou;
}

} // namespace

void AtualizaEntidade() {
    if (!gTbUsuario) return;
    // One row: the first, read from the file as it stands now (an import may have replaced it).
    if (gTbUsuario->RecordCount() > 0) gTbUsuario->MoveFirst();
    if (Ganchos().EntidadeAlterada) Ganchos().EntidadeAlterada();
}

void RecuperaBancos() {
    for (int i = 0; i < kNumBancos; ++i)
        TrocaCompactacao(CaminhoBanco(i), ConexaoBanco(i)).Recupera();
}

void RecusaBancoVazio(int indice) {
    const QString arquivo = CaminhoBanco(indice);
    if (QFileInfo::exists(arquivo) || TrocaCompactacao::DadosGuardados(arquivo).isEmpty()) return;
    QList<CopiaDoBanco> copias = TrocaCompactacao(arquivo, ConexaoBanco(indice)).Copias();
    const QString pastaBackup = indice == 0 ? PastaDosBackups() : QString();
    if (indice == 0) copias += BackupsConferidos(pastaBackup, Inteiras(copias));
    throw DbError(engine::Erro::ArquivoNaoEncontrado, AvisoBancoAusente(arquivo, copias, pastaBackup),
                  QStringLiteral("ZOV.Recuperacao"));
}

namespace {

// Database `indice` cannot be read (3343): the error naming every copy of its data with its time
// (those kept beside it and, for the database the backups hold, the unit's backup archives, each
// checked), so that the most recent whole one is put back. The engine's own words would send the
// user to the restore window, which only a session with the databases open reaches.
DbError Danificado(int indice, const QList<CopiaDoBanco>& guardadas, bool reparoFalhou) {
    QList<CopiaDoBanco> copias = guardadas;
    const QString pastaBackup = indice == 0 ? PastaDosBackups() : QString();
    // The damaged file may still tell whose data it held; the whole copies beside it surely do.
    if (indice == 0) copias += BackupsConferidos(pastaBackup, QStringList{CaminhoBanco(indice)} + Inteiras(guardadas));
    return DbError(engine::Erro::FormatoNaoReconhecido,
                   AvisoBancoDanificado(CaminhoBanco(indice), copias, pastaBackup, reparoFalhou),
                   QStringLiteral("ZOV.Recuperacao"));
}

// AbreBancos; the failure, when there is one, also kept in `falha`.
bool Abre(bool silencioso, std::optional<DbError>* falha) {
    int abrindo = -1;
    try {
        DefineMaximoTravas();
        FechaRecordsets(); // they belong to the database 0 that is opened again
        FechaNumeracao();
        RecuperaBancos();
        for (int i = 0; i < kNumBancos; ++i) {
            RecusaBancoVazio(i); // the engine's "not found" would not say where the data are
            abrindo = i;
            gBD[i] = AbreBanco(i, gDBEngine().Workspaces(0));
        }
        abrindo = 0; // the record sets read database 0
        AbreRecordsets();
        return true;
    } catch (const DbError& erro) {
        FechaRecordsets();
        FechaNumeracao();
        const bool danificado = erro.numero() == engine::Erro::FormatoNaoReconhecido && abrindo >= 0;
        const QList<CopiaDoBanco> guardadas = danificado
                                                  ? TrocaCompactacao(CaminhoBanco(abrindo), ConexaoBanco(abrindo)).Copias()
                                                  : QList<CopiaDoBanco>();
        bool reparoFalhou = false;
        // The repair compacts the database, which deletes "BAK": it is not offered over whole copies.
        if (erro.numero() == engine::Erro::FormatoNaoReconhecido && Inteiras(guardadas).isEmpty()) {
            if (!gPermiteReparo) {
                if (falha) falha->emplace(erro);
                return false;
            }
            const Reparo reparo = RepararBancos();
            if (reparo == Reparo::Reparado) return true;
            reparoFalhou = reparo == Reparo::Falhou;
        }
        const DbError e = danificado ? Danificado(abrindo, guardadas, reparoFalhou) : erro;
        if (falha) falha->emplace(e);
        if (e.numero() == engine::Erro::BancoEmUso && !silencioso)
            return PerguntaBancos(0, QString::fromUtf8(kPerguntaExclusivo)) && AbreBancos(false);
        if (!silencioso) MostraErroBancos(e);
        return false;
    }
}

} // namespace

bool AbreBancos(bool silencioso) {
    return Abre(silencioso, nullptr);
}

bool AbreBancos(std::optional<engine::DbError>& falha) {
    falha.reset();
    return Abre(true, &falha);
}

void FechaBancos() noexcept {
    try {
        gDBEngine().Idle(engine::dbFreeLocks);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("FechaBancos:") << e.what();
    }
    FechaRecordsets();
    FechaNumeracao();
    for (auto& banco : gBD)
        Fecha(banco);
}

engine::Workspace* WorkspaceNumeracao() {
    return gNumeracao.ws.get();
}

engine::Database* BancoNumeracao() {
    return gNumeracao.db.get();
}

bool BancosAbertos() {
    for (const auto& banco : gBD)
        if (!banco || !banco->aberto()) return false;
    for (auto* global : kGlobais)
        if (!*global) return false;
    return gNumeracao.db != nullptr;
}

QString RecusaSemBancos() {
    if (BancosAbertos()) return {};
    int fechado = 0;
    while (fechado < kNumBancos - 1 && gBD[fechado] && gBD[fechado]->aberto()) ++fechado;
    return QStringLiteral("O banco de dados '%1' não está aberto: nada foi feito. Feche o sistema e abra-o de novo "
                          "depois de resolver o que impediu a abertura do banco de dados.")
        .arg(CaminhoBanco(fechado));
}

} // namespace zov::core

/*
 * Passes each request of the database code to the hook set in one shared object, or to a
 * windowless default; hooks are looked up at every call, so a change counts from the next one.
 */
#include "core/bancos/GanchosBancos.h"

#include "engine/DbError.h"

#include <QDebug>

#include <cstdlib>

namespace zov::core {

GanchosBancos& Ganchos() {
    // Built on first use, so static initializers elsewhere can already set hooks.
    static GanchosBancos ganchos;
    return ganchos;
}

void AvisaBancos(int recurso, const QString& texto) {
    if (Ganchos().Aviso) return Ganchos().Aviso(recurso, texto);
    qWarning().noquote() << recurso << texto;
}

bool PerguntaBancos(int recurso, const QString& texto) {
    if (Ganchos().Pergunta) return Ganchos().Pergunta(recurso, texto);
    qWarning().noquote() << recurso << texto << QStringLiteral("(Não)");
    return false;
}

void MostraErroBancos(const engine::DbError& erro) {
    if (Ganchos().MostraErro) return Ganchos().MostraErro(erro);
    qWarning().noquote() << erro.origem() << erro.numero() << erro.descricao();
}

void EncerraProgramaBancos() {
    if (Ganchos().EncerraPrograma) return Ganchos().EncerraPrograma();
    // Does not return, whereas a hook may: callers still need a path after it, like
    // ManutencaoDiaria's return false.
    std::exit(EXIT_FAILURE);
}

void AtualizaPermissoesBancos(int reconstroi, int bd) {
    if (Ganchos().AtualizaPermissoes) Ganchos().AtualizaPermissoes(reconstroi, bd);
}

void ReparaBDBancos() {
    if (Ganchos().ReparaBD) Ganchos().ReparaBD();
}

bool AguardaSequencialBancos(int tentativa) {
    if (Ganchos().AguardaSequencial) return Ganchos().AguardaSequencial(tentativa);
    // Calls 1 to 60 wait on, call 61 gives up; the closing 0 yields true, which EsperaSequencial's
    // destructor ignores.
    return tentativa <= kTentativasSequencialPadrao;
}

QString ConfereBackupBancos(const QString& arquivo, const QStringList& daUnidade) {
    if (Ganchos().ConfereBackup) return Ganchos().ConfereBackup(arquivo, daUnidade);
    // Must not be empty: an empty reason marks a whole copy.
    return QStringLiteral("O sistema não conferiu este arquivo: nada diz que ele esteja inteiro nem que seja desta "
                          "unidade.");
}

} // namespace zov::core

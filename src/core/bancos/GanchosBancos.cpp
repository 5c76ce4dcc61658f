#include "core/bancos/GanchosBancos.h"

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

namespace zov::core {

GanchosBancos& Ganchos() {
    static GanchosBancos ganchos;
    return ganchos;
}

void AvisaBancos(int recurso, const QString& texto) {
    if (Ganchos().Aviso) return Ganchos().Aviso(recurso, texto);
    QApplication::beep();
    QMessageBox::warning(nullptr, gTituloMsg, texto);
}

bool PerguntaBancos(int recurso, const QString& texto) {
    if (Ganchos().Pergunta) return Ganchos().Pergunta(recurso, texto);
    return QMessageBox::question(nullptr, gTituloMsg, texto, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MostraErroBancos(const engine::DbError& erro) {
    if (Ganchos().MostraErro) return Ganchos().MostraErro(erro);
    DBox& caixa = DBox::Compartilhado();
    caixa.Erro(erro);
    caixa.Show();
}

void EncerraProgramaBancos() {
    if (Ganchos().EncerraPrograma) return Ganchos().EncerraPrograma();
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
    return tentativa <= kTentativasSequencialPadrao;
}

} // namespace zov::core

#include "shell/inicio/GanchosJanelas.h"

#include "core/auditoria/Auditoria.h"
#include "core/bancos/GanchosBancos.h"
#include "core/dialogos/DBox.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QMessageBox>

namespace zov::shell {

namespace {

const QString kOrigemLog = QStringLiteral("ZOV.Auditoria");

// The error box with an optional text of the caller ahead of the mapped message.
void MostraNaCaixa(const QString& mensagem, int numero, const QString& origem, const QString& descricao) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    core::DBox& caixa = core::DBox::Compartilhado();
    if (!mensagem.isEmpty()) caixa.Mensagem = mensagem;
    caixa.NumErro(numero);
    caixa.Pendente = {origem, numero, descricao};
    caixa.Show();
}

} // namespace

void InstalaGanchosJanelas() {
    core::GanchosBancos& g = core::Ganchos();
    g.Aviso = [](int, const QString& texto) {
        QApplication::beep();
        QMessageBox::warning(DonoDaMensagem(), core::gTituloMsg, texto);
    };
    g.Pergunta = [](int, const QString& texto) {
        return QMessageBox::question(DonoDaMensagem(), core::gTituloMsg, texto,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    g.MostraErro = [](const engine::DbError& e) { MostraNaCaixa({}, e.numero(), e.origem(), e.descricao()); };
    core::DefineAvisoLog([](int numero, const QString& descricao) {
        MostraNaCaixa({}, numero, kOrigemLog, descricao);
    });
    core::DefineRelatoCriaBanco([](const core::FalhaCriaBanco& f) {
        MostraNaCaixa(f.mensagem, f.numero, f.origem, f.descricao);
    });
    // A save that waits for another station says so and may be given up (on this, the windows'
    // thread).
    static EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
}

} // namespace zov::shell

// A second station running the entry windows on the unit whose folder is the first argument, with
// the window of the class named by the second argument open. It says "pronto", then answers each
// line of its input with one line:
//   f2                  presses F2 in the window: "trava 1" when the edit lock opened, else "trava 0"
//   digita <i> <texto>  types the text into field i: the field's text afterwards
//   texto <i>           the text field i shows
//   salva               saves: "erros" followed by the numbers the error box showed
//   linhas              the number of rows the window's record set holds, walked first to last
#include "AplicacaoTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "postings/viagens/LancamentosViagens.h"
#include "registries/Catalogos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/LigacaoEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/ControleBotoes.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <iostream>
#include <string>

using namespace zov;

int main(int argc, char** argv) {
    // A screen of its own, as another workstation has: on one shared X server two programs typing
    // at once would take the keyboard focus from each other.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 3) return 2;
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    core::CarregaChaves(pasta + QStringLiteral("/ZOV.INI"));
    for (int i = 0; i < core::kNumBancos; ++i) core::gDirBancos[i] = pasta + u'/';
    core::gArqIni = pasta + QStringLiteral("/estacao2.ini");
    core::gEstacao = QStringLiteral("ESTACAO2 - ");
    core::gIdentificacao = 77;
    if (core::RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
        core::RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
    if (!core::AbreBancos(true)) return 3;

    std::vector<int> erros;
    shell::ServicosPrincipal servicos;
    servicos.janelas = registries::JanelasCadastros() + lancamentos::JanelasViagens();
    servicos.figura = [](int) { return QPixmap(); };
    std::unique_ptr<shell::mdiZOV> principal;
    shell::LigaEntrada(servicos, [&principal] { return principal.get(); });
    shell::Ambiente().permissao = [](int, const QString&, int) { return 30; };
    // The boxes answered here: the errors kept for the report, the messages passed over, every
    // question answered Yes.
    auto erro = shell::costuras::ErroDaOperacao.EmTeste([&erros](const shell::RespostaExecutar::Erro& e) { erros.push_back(e.numero); });
    auto mensagem = shell::costuras::MensagemDaOperacao.EmTeste([](const QString&) {});
    auto aviso = shell::costuras::AvisoDaOperacao.EmTeste([](const QString&) {});
    auto confirma = shell::costuras::ConfirmaDaOperacao.EmTeste([](const QString&) { return true; });
    auto informa = shell::costuras::InformaDaOperacao.EmTeste([](const QString&) {});
    principal = std::make_unique<shell::mdiZOV>(servicos);
    MostraAtiva(*principal);
    auto* janela = dynamic_cast<shell::TelaEntrada*>(
        principal->AbreJanela(QString::fromLocal8Bit(argv[2]), shell::AcaoMenu::Entrada));
    if (!janela) return 4;
    QApplication::processEvents();
    std::cout << "pronto" << std::endl;

    for (std::string linha; std::getline(std::cin, linha);) {
        const QStringList partes = QString::fromStdString(linha).split(u' ');
        const QString comando = partes.value(0);
        if (comando == QStringLiteral("f2")) {
            QTest::keyClick(janela->txtCp(0), Qt::Key_F2);
            std::cout << "trava " << (shell::gAlteracaoLiberada ? 1 : 0) << std::endl;
        } else if (comando == QStringLiteral("digita")) {
            QLineEdit* caixa = janela->txtCp(partes.value(1).toInt());
            caixa->setFocus();
            caixa->selectAll();
            QTest::keyClick(caixa, Qt::Key_Delete);
            QTest::keyClicks(caixa, partes.mid(2).join(u' '));
            QTest::keyClick(caixa, Qt::Key_Tab);
            std::cout << caixa->text().toStdString() << std::endl;
        } else if (comando == QStringLiteral("texto")) {
            std::cout << janela->txtCp(partes.value(1).toInt())->text().toStdString() << std::endl;
        } else if (comando == QStringLiteral("linhas")) {
            int linhas = 0;
            engine::Recordset& rs = *janela->vgTb;
            if (!(rs.Eof() && rs.Bof()))
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ++linhas;
            std::cout << linhas << std::endl;
        } else if (comando == QStringLiteral("salva")) {
            erros.clear();
            principal->Item(QStringLiteral("Menu_Salva"))->trigger();
            std::string numeros;
            for (int n : erros) numeros += ' ' + std::to_string(n);
            std::cout << "erros" << numeros << std::endl;
        }
        QApplication::processEvents();
    }
    principal.reset();
    core::FechaBancos();
    return 0;
}

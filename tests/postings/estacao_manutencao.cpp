// A station on the unit whose folder is the first argument, for the tests with several processes:
//   estacao_manutencao <pasta> itens <n> <valor>  adds n parts items of that value to the first
//                                                  parts replacement through its window's item grid,
//                                                  once it holds the posting's edit lock
//   estacao_manutencao <pasta> ordens <n> <ano>    reserves n service-order numbers of the year
// It prints one line per number reserved, then "fim" followed by the numbers the error box showed.
#include "AplicacaoTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/manutencao/NumeroOrdem.h"
#include "registries/Catalogos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/LigacaoEntrada.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/principal/mdiZOV.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <iostream>
#include <string>

using namespace zov;

namespace {

// Types a text into a cell of the grid and confirms it, as a user does.
void DigitaNaCelula(platform::TarvoGrid& grade, int linha, int coluna, const QString& texto) {
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(linha, coluna));
    QTest::keyClick(&grade, texto.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    if (editor == &grade) return;
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    // A screen of its own, as another workstation has: on one shared X server two programs typing
    // at once would take the keyboard focus from each other.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 5) return 2;
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    const QString modo = QString::fromLocal8Bit(argv[2]);
    const int n = QString::fromLocal8Bit(argv[3]).toInt();
    core::CarregaChaves(pasta + QStringLiteral("/ZOV.INI"));
    for (int i = 0; i < core::kNumBancos; ++i) core::gDirBancos[i] = pasta + u'/';
    core::gArqIni = pasta + QStringLiteral("/estacao-") + QString::number(QCoreApplication::applicationPid()) +
                    QStringLiteral(".ini");
    core::gEstacao = QStringLiteral("ESTACAO ") + QString::number(QCoreApplication::applicationPid());
    core::gIdentificacao = static_cast<int>(QCoreApplication::applicationPid() % 30000);
    if (core::RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
        core::RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
    if (!core::AbreBancos(true)) return 3;

    std::string erros;
    if (modo == QStringLiteral("ordens")) {
        const int ano = QString::fromLocal8Bit(argv[4]).toInt();
        for (int i = 0; i < n; ++i) std::cout << lancamentos::ReservaNumeroOrdem(ano).toStdString() << std::endl;
        std::cout << "fim" << std::endl;
        return 0;
    }

    shell::ServicosPrincipal servicos;
    servicos.janelas = registries::JanelasCadastros() + lancamentos::JanelasManutencao();
    servicos.figura = [](int) { return QPixmap(); };
    std::unique_ptr<shell::mdiZOV> principal;
    shell::LigaEntrada(servicos, [&principal] { return principal.get(); });
    shell::Ambiente().permissao = [](int, const QString&, int) { return 30; };
    // The boxes answered here: the errors kept for the report, the messages passed over, every
    // question answered Yes.
    auto erro = shell::costuras::ErroDaOperacao.EmTeste(
        [&erros](const shell::RespostaExecutar::Erro& e) { erros += ' ' + std::to_string(e.numero); });
    auto mensagem = shell::costuras::MensagemDaOperacao.EmTeste([](const QString&) {});
    auto aviso = shell::costuras::AvisoDaOperacao.EmTeste([](const QString&) {});
    auto confirma = shell::costuras::ConfirmaDaOperacao.EmTeste([](const QString&) { return true; });
    auto informa = shell::costuras::InformaDaOperacao.EmTeste([](const QString&) {});
    principal = std::make_unique<shell::mdiZOV>(servicos);
    MostraAtiva(*principal);
    auto* janela = dynamic_cast<shell::TelaEntrada*>(
        principal->AbreJanela(QStringLiteral("frmFrm00324"), shell::AcaoMenu::Entrada));
    if (!janela) return 4;
    QApplication::processEvents();
    // The posting's items change only with the edit lock open, which holds the posting for one
    // station at a time: F2, pressed again until the other station has let the posting go (the lock,
    // checked below, says whether it did).
    (void)QTest::qWaitFor(
        [&] {
            QTest::keyClick(janela->txtCp(1), Qt::Key_F2);
            QApplication::processEvents();
            return shell::gAlteracaoLiberada;
        },
        240000);
    if (!shell::gAlteracaoLiberada) return 5;
    erros.clear(); // the refusals of F2 while the other station held the posting
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    const QString valor = QString::fromLocal8Bit(argv[4]);
    for (int i = 0; i < n; ++i) {
        const int linha = janela->Detalhe()->Linhas() - 1; // the place of a new row
        DigitaNaCelula(grade, linha, 0, QStringLiteral("2"));
        DigitaNaCelula(grade, linha, 1, QStringLiteral("2")); // the registered part of that type
        DigitaNaCelula(grade, linha, 2, QStringLiteral("1"));
        DigitaNaCelula(grade, linha, 3, valor);
        principal->Item(QStringLiteral("Menu_Salva"))->trigger();
        QApplication::processEvents();
    }
    std::cout << "fim" << erros << std::endl;
    return 0;
}

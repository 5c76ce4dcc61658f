// Times the maintenance posting windows on the generated municipality (its parts replacements,
// other services and service orders with their items), and prints each action's
// median in milliseconds (target: under 50 ms): opening the window, closing it, saving a new
// posting's header, saving one of its items.
#include "apoio/AjudaBench.h"
#include "apoio/Medicao.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Recordset.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/tela/CodigosTela.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zov;
using teste::Mede;

namespace {


QString Num(int n, int casas) {
    return QStringLiteral("%1").arg(n, casas, 10, QChar(u'0'));
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_manutencao\n"
    "Mede as janelas de lançamentos de manutenção no município gerado (reposições de peças, outros\n"
    "serviços e ordens de serviço com seus itens) e imprime a mediana de cada ação em ms (meta: menos\n"
    "de 50 ms): abrir a janela, fechá-la, gravar o cabeçalho de um lançamento novo, gravar um item.\n"
    "Sem opções.\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    teste::AmbienteJanelas a(lancamentos::JanelasManutencao());
    // The generated municipality in place of the unit's empty fleet database.
    core::FechaBancos();
    a.unidade.usaMunicipio();
    if (!core::AbreBancos(false)) return 1;
    for (const char* tabela : {"Reposicao", "[Item reposicao]", "Servicos", "[Item servico]", "Orcamento", "Orcamento_item"})
        std::printf("%s: %s linhas\n", tabela,
                    qPrintable(a.Consulta(QStringLiteral("SELECT Count(*) FROM ") + QString::fromUtf8(tabela)).value(0)));
    struct Janela {
        const char* classe;
        std::vector<std::pair<int, const char*>> campos; // typed after the date
        QStringList item;
    };
    const Janela janelas[] = {
        {"frmFrm00324", {{2, "7"}, {4, "12000"}, {5, "1"}, {9, "20122026"}, {10, "5"}, {11, "122026"}},
         {"2", "1", "1", "9,90"}},
        {"frmFrm00326", {{2, "7"}, {7, "20122026"}, {8, "5"}, {9, "122026"}, {10, "9000"}}, {"3", "1", "1", "9,90"}},
        {"frmFrm00417", {{2, "7"}, {3, "01"}, {4, "1"}, {6, "ana"}, {7, "1"}}, {"1", "1", "1", "9,90"}},
    };
    for (const Janela& j : janelas) {
        const QString classe = QString::fromUtf8(j.classe);
        shell::TelaEntrada* janela = a.Abre(classe);
        int dia = 1;
        const double salva = Mede(
            10,
            [&] {
                a.Menu(QStringLiteral("Menu_Salva"));
                if (janela->vgSituacao != shell::SituacaoTela::Navegando)
                    std::fprintf(stderr, "não salvo: %s\n", qPrintable(a.mensagens.join(u'/')));
            },
            [&] {
                a.mensagens.clear();
                a.Menu(QStringLiteral("Menu_Inclui"));
                // Enter in the date draws the day's number; the service order draws its own on leaving it.
                const bool ordem = classe == QStringLiteral("frmFrm00417");
                teste::DigitaCampo(*janela, 0, Num(dia++, 2) + QStringLiteral("122026"), ordem);
                if (!ordem) QTest::keyClick(janela->txtCp(0), Qt::Key_Return);
                // A Tab out of the last box would enter the item grid, which saves the header.
                for (const auto& [caixa, texto] : j.campos)
                    teste::DigitaCampo(*janela, caixa, QString::fromUtf8(texto), caixa != janela->vgUltimoTabIndex);
            });
        const double item = Mede(
            10, [&] { a.Menu(QStringLiteral("Menu_Salva")); },
            [&] {
                platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
                const int linha = janela->Detalhe()->Linhas() - 1;
                QStringList celulas = j.item;
                if (classe == QStringLiteral("frmFrm00417")) celulas[0] = QString::number(linha + 1);
                for (int c = 0; c < celulas.size(); ++c) teste::DigitaNaCelula(grade, linha, c, celulas[c]);
            });
        // Opening (shown, its records read and painted) and closing (its settings written) timed
        // apart; the close is deferred one timer tick, so each close waits for the window to go.
        QPointer<QWidget> aberta = janela;
        const auto fecha = [&] {
            if (!aberta) return;
            aberta->close();
            // Woken by the close's own timer, not by a polling step that would add to the time.
            QDeadlineTimer prazo(5000);
            while (aberta && !prazo.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (aberta) std::fprintf(stderr, "janela não fechou\n");
        };
        fecha();
        const double abre = Mede(9, [&] { aberta = a.AbrePintada(classe); }, fecha);
        const double fechar = Mede(9, fecha, [&] { aberta = a.AbrePintada(classe); });
        std::printf("%s: abrir %.1f ms, fechar %.1f ms, salvar lançamento %.1f ms, salvar item %.1f ms\n", j.classe, abre,
                    fechar, salva, item);
    }
    return 0;
}

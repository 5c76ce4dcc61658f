// Times the fuel postings on the generated municipality (999 vehicles, 200,000 fill-ups with their
// items over the working year 2024, seed 1), and prints each
// action's median in milliseconds (target: under 50 ms): opening the fill-up window, posting one
// fill-up with all its checks (number drawn, contract, tank and monthly limit, header and item
// written in one unit of work), opening the fill-up consult on the whole year and on one vehicle's
// year, scrolling its grid to the end and back, narrowing it by a vehicle typed into a filter box,
// and the plate look-up of one vehicle.
#include "apoio/AjudaBench.h"
#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "platform/ui/TarvoGrid.h"
#include "postings/base/ContadorDiario.h"
#include "postings/combustivel/GravacaoAbastecimento.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/LimitesAbastecimento.h"
#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00394.h"
#include "postings/combustivel/frmFrm00409.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace zov;

namespace {

double Mediana(std::vector<double> tempos) {
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

// Runs acao n times, each followed by depois (not timed); the median in ms.
double Mede(int n, const std::function<void(int)>& acao, const std::function<void()>& depois = {}) {
    std::vector<double> tempos;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        acao(i);
        QApplication::processEvents();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
        if (depois) depois();
    }
    return Mediana(tempos);
}

// Lets the events run until pronto holds; fails the benchmark after 60 s.
void EsperaAte(const std::function<bool()>& pronto) {
    QElapsedTimer limite;
    limite.start();
    while (!pronto()) {
        if (limite.elapsed() > 60000) {
            std::fprintf(stderr, "a janela não chegou ao estado esperado em 60 s\n");
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

QString Codigo(int n, int casas) {
    return QStringLiteral("%1").arg(n, casas, 10, QChar(u'0'));
}

// A value of the generated municipality, by a query with one bound value.
QString Primeiro(const QString& sql, const QVariant& valor) {
    auto rs = core::gBD[0]->OpenRecordset(sql, {valor});
    return rs->Eof() ? QString() : rs->Fields(0).Value().toString();
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_lancamentos\n"
    "Mede os lançamentos de combustível no município gerado de 2024 (999 veículos, 200.000\n"
    "abastecimentos) e imprime a mediana de cada ação em ms (meta: menos de 50 ms): abrir a janela de\n"
    "abastecimentos, lançar um abastecimento com todas as verificações, abrir a consulta do ano inteiro\n"
    "e do ano de um veículo, rolar a grade até o fim e voltar, filtrar por um veículo e a busca da placa.\n"
    "Sem opções.\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    teste::AmbienteJanelas a(lancamentos::JanelasCombustivel());
    // The unit's fleet database becomes the generated municipality of 2024.
    QElapsedTimer relogio;
    relogio.start();
    core::FechaBancos();
    a.unidade.usaMunicipio(1.0, 1, 2024);
    if (!core::AbreBancos(false)) return 1;
    std::printf("municipio gerado (escala 1, semente 1, 2024): %.1f s; %s abastecimentos\n", relogio.elapsed() / 1000.0,
                qPrintable(Primeiro(QStringLiteral("SELECT CStr(COUNT(*)) FROM Abastecimento WHERE 1 = ?"), 1)));
    // Each opening builds the window and shows its first record; it is deleted outside the time.
    std::unique_ptr<QWidget> janela;
    const double abre = Mede(
        9,
        [&](int) {
            janela = std::make_unique<lancamentos::frmFrm00322>();
            janela->show();
        },
        [&] { janela.reset(); });
    engine::Database& banco = *core::gBD[0];
    const double posta = Mede(21, [&](int i) {
        lancamentos::CabecalhoAbastecimento c;
        c.data = QDate(2024, 12, 30);
        c.numero = lancamentos::GeraNumeroLancamento(lancamentos::Contador::Abastece, c.data);
        c.veiculo = Codigo(i + 1, 3);
        c.km = 900000 + i;
        c.contrato = Primeiro(QStringLiteral("SELECT Numero_contrato FROM Veiculo_contrato WHERE Codigo_v = ?"), c.veiculo);
        c.secretaria = Primeiro(QStringLiteral("SELECT [Codigo secretaria] FROM Veiculo WHERE Codigo_v = ?"), c.veiculo);
        const QString combustivel = Primeiro(QStringLiteral("SELECT Codigo_c FROM Veiculo WHERE Codigo_v = ?"), c.veiculo);
        lancamentos::ItemEmChecagem item{c.data, c.veiculo, c.contrato, combustivel, Decimal(20), Decimal(100)};
        lancamentos::LimitesAbastecimento::ContratoDoVeiculo(item);
        lancamentos::LimitesAbastecimento::Tanque(c.veiculo);
        lancamentos::LimitesAbastecimento::Limite(c.veiculo, c.data, &item);
        lancamentos::LimitesAbastecimento::Contrato(c.contrato, combustivel);
        engine::UnidadeTrabalho unidade(banco.workspace());
        lancamentos::InsereAbastecimento(banco, c,
                                         {{QStringLiteral("1 - COMBUSTÍVEL"), combustivel, Decimal(20), Decimal(5),
                                           Decimal(100), {}}});
        unidade.commit();
    });
    // The consult opens in its grid (a timer after showing): opening ends once the grid shows rows.
    auto abreConsulta = [&] {
        auto consulta = std::make_unique<lancamentos::frmFrm00409>();
        consulta->show();
        EsperaAte([&] { return consulta->vgEmBrowse != 0 && consulta->dbgBrowse()->isVisible(); });
        janela = std::move(consulta);
        return static_cast<lancamentos::frmFrm00409*>(janela.get());
    };
    const double consulta = Mede(9, [&](int) { abreConsulta(); }, [&] { janela.reset(); });
    int linhasDoAno = 0;
    int linhasDoVeiculo = 0;
    // A vehicle's code typed into the consult's filter box until the grid shows that vehicle's rows
    // only. The window waits for the user to stop typing before it reads (timRefresh); the
    // benchmark takes that pause out.
    auto filtraVeiculo = [&](lancamentos::frmFrm00409& janela409, const QString& veiculo) {
        auto* pausa = janela409.findChild<QTimer*>(QStringLiteral("timRefresh"));
        pausa->setInterval(0);
        QTest::keyClicks(janela409.txtCpBrw(2), veiculo);
        EsperaAte([&] { return !pausa->isActive() && janela409.dbgBrowse()->model()->rowCount() < linhasDoAno; });
        linhasDoVeiculo = janela409.dbgBrowse()->model()->rowCount();
    };
    linhasDoAno = abreConsulta()->dbgBrowse()->model()->rowCount();
    janela.reset();
    // One vehicle's year as a user reaches it: the consult opened, the vehicle typed in its box.
    const double consultaVeiculo = Mede(
        9, [&](int i) { filtraVeiculo(*abreConsulta(), Codigo(100 + i, 3)); }, [&] { janela.reset(); });
    // Scrolling the whole year's grid to its last row and back to the first, by keys.
    lancamentos::frmFrm00409* consultaAberta = abreConsulta();
    platform::TarvoGrid* grade = consultaAberta->dbgBrowse();
    grade->setFocus();
    const double rola = Mede(9, [&](int) {
        QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyClick(grade, Qt::Key_Home, Qt::ControlModifier);
    });
    // The filter box alone, on the open consult; the box is emptied (the year read again) untimed.
    const double filtra = Mede(
        9, [&](int i) { filtraVeiculo(*consultaAberta, Codigo(200 + i, 3)); },
        [&] {
            consultaAberta->txtCpBrw(2)->clear();
            EsperaAte([&] { return grade->model()->rowCount() == linhasDoAno; });
        });
    janela.reset();
    auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(a.Abre(QStringLiteral("frmFrm00322")));
    const double placa = Mede(9, [&](int i) {
        lancamentos::frmFrm00394 janela(abastecimento);
        janela.Placa()->setText(Primeiro(QStringLiteral("SELECT Placa FROM Veiculo WHERE Codigo_v = ?"), Codigo(10 + i, 3)));
        janela.ListaAbastecimentosPlaca();
    });
    std::printf("abrir lançamento de abastecimento: %.1f ms\n", abre);
    std::printf("lançar um abastecimento com as verificações: %.1f ms\n", posta);
    std::printf("abrir a consulta de abastecimentos (ano inteiro, %d itens): %.1f ms\n", linhasDoAno, consulta);
    std::printf("abrir a consulta e filtrar um veículo no ano (cerca de %d itens): %.1f ms\n", linhasDoVeiculo,
                consultaVeiculo);
    std::printf("rolar a grade da consulta até o fim e de volta (Ctrl+End, Ctrl+Home): %.1f ms\n", rola);
    std::printf("filtrar a consulta por um veículo digitado na caixa de filtro (sem a pausa de digitação): %.1f ms\n",
                filtra);
    std::printf("consulta por placa (cerca de 200 abastecimentos): %.1f ms\n", placa);
    return 0;
}

// Times the fuel postings on the generated municipality (999 vehicles, 200,000 fill-ups with their
// items over the working year 2024, seed 1), and prints each
// action's median in milliseconds (target: under 50 ms): opening the fill-up window, posting one
// fill-up with all its checks (number drawn, contract, tank and monthly limit, header and item
// written in one unit of work), posting one through the fill-up window as the clerk does (the
// number drawn by Enter in the date, the header's save, the item's save), opening the fill-up consult on the whole year and on one vehicle's
// year, scrolling its grid to the end and back, narrowing it by a vehicle typed into a filter box,
// and the plate look-up of one vehicle.
#include "apoio/AjudaBench.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Separadores.h"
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
#include "shell/entrada/GradeDetalhe.h"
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

// A fill-up posted through the fill-up window as the clerk posts it, each step timed (ms): Enter in
// the date draws the day's number; the main window's Save stores the header (the control number
// checked again under the write lock, the vehicle's odometer, the audit line, in one unit of
// work); the item typed in the grid is saved by Save again (the contract, tank and monthly-limit
// checks run as the row is saved and again inside its unit of work, the header's total adjusted).
// The typing of the other boxes and cells is not timed.
struct LancamentoNaJanela {
    double numero = 0, cabecalho = 0, item = 0;
};

LancamentoNaJanela LancaNaJanela(teste::AmbienteJanelas& a, lancamentos::frmFrm00322& janela, int i) {
    enum { kData = 0, kBloco = 2, kVeiculo = 3, kOdometro = 4, kContrato = 6, kPagamento = 15, kEnvio = 16 };
    auto ms = [](const std::function<void()>& passo) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        QApplication::processEvents();
        return relogio.nsecsElapsed() / 1e6;
    };
    // The warnings of a vehicle due for its oil or tyre change are told and the save goes on.
    auto confere = [&](bool certo, const char* passo) {
        if (certo && a.erros.empty()) return;
        std::fprintf(stderr, "%s não foi gravado: %s\n", passo, qPrintable(a.mensagens.join(QStringLiteral(" | "))));
        std::exit(1);
    };
    a.mensagens.clear();
    const QString veiculo = Codigo(300 + i, 3);
    LancamentoNaJanela r;
    a.Menu(QStringLiteral("Menu_Inclui"));
    teste::DigitaCampo(janela, kData, QStringLiteral("30122024"), false);
    r.numero = ms([&] { QTest::keyClick(janela.txtCp(kData), Qt::Key_Return); });
    teste::DigitaCampo(janela, kBloco, QStringLiteral("9%1").arg(i, 9, 10, QChar(u'0')));
    teste::DigitaCampo(janela, kVeiculo, veiculo);
    teste::DigitaCampo(janela, kOdometro, QString::number(950000 + i));
    teste::DigitaCampo(janela, kContrato,
                       Primeiro(QStringLiteral("SELECT Numero_contrato FROM Veiculo_contrato WHERE Codigo_v = ?"), veiculo));
    janela.txtCp(kPagamento)->setFocus(); // entering it fills the first payment type
    QApplication::processEvents();
    janela.txtCp(kEnvio)->setFocus(); // entering it fills the month of sending from the date
    QApplication::processEvents();
    r.cabecalho = ms([&] { a.Menu(QStringLiteral("Menu_Salva")); });
    confere(janela.vgSituacao == shell::SituacaoTela::Navegando, "o cabeçalho");
    platform::TarvoGrid& grade = *janela.Detalhe()->Grid();
    const int linha = janela.Detalhe()->Linhas() - 1;
    teste::DigitaNaCelula(grade, linha, 0, QStringLiteral("1 - COMBUSTÍVEL"));
    teste::DigitaNaCelula(grade, linha, 2, QStringLiteral("10")); // within the smallest tank (12 litres)
    teste::DigitaNaCelula(grade, linha, 3, QStringLiteral("5,99"));
    r.item = ms([&] { a.Menu(QStringLiteral("Menu_Salva")); });
    confere(janela.Detalhe()->Linhas() > linha + 1 || !grade.model()->index(linha, 2).data().isNull(), "o item");
    return r;
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_lancamentos\n"
    "Mede os lançamentos de combustível no município gerado de 2024 (999 veículos, 200.000\n"
    "abastecimentos) e imprime a mediana de cada ação em ms (meta: menos de 50 ms): abrir a janela de\n"
    "abastecimentos, lançar um abastecimento com todas as verificações (pelos serviços e pela janela:\n"
    "o número, gravar o cabeçalho, gravar o item), abrir a consulta do ano inteiro\n"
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
    // The same through the fill-up window, 21 postings of vehicles 300 on (each once).
    core::DefineSepDecimal(QStringLiteral(",")); // as on a station in Portuguese: "5,99"
    auto* janela322 = dynamic_cast<lancamentos::frmFrm00322*>(a.Abre(QStringLiteral("frmFrm00322")));
    MostraAtiva(*a.principal); // keys reach the active window only
    std::vector<double> numeros, cabecalhos, itens, lancamentos;
    for (int i = 0; i < 21; ++i) {
        const LancamentoNaJanela l = LancaNaJanela(a, *janela322, i);
        numeros.push_back(l.numero);
        cabecalhos.push_back(l.cabecalho);
        itens.push_back(l.item);
        lancamentos.push_back(l.numero + l.cabecalho + l.item);
    }
    const int itensGravados = Primeiro(QStringLiteral("SELECT CStr(COUNT(*)) FROM [Item abastece] WHERE [Data abastece] = ? "
                                                      "AND Veiculo >= '300' AND Veiculo <= '320' AND Qtd_posta = 10"),
                                       QDate(2024, 12, 30)).toInt();
    teste::AmbienteJanelas::Fecha(janela322);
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
    std::printf("lançar um abastecimento pela janela: %.1f ms (o número no Enter da data %.1f ms, gravar o cabeçalho "
                "%.1f ms, gravar o item %.1f ms; %d itens gravados)\n",
                Mediana(lancamentos), Mediana(numeros), Mediana(cabecalhos), Mediana(itens), itensGravados);
    std::printf("abrir a consulta de abastecimentos (ano inteiro, %d itens): %.1f ms\n", linhasDoAno, consulta);
    std::printf("abrir a consulta e filtrar um veículo no ano (cerca de %d itens): %.1f ms\n", linhasDoVeiculo,
                consultaVeiculo);
    std::printf("rolar a grade da consulta até o fim e de volta (Ctrl+End, Ctrl+Home): %.1f ms\n", rola);
    std::printf("filtrar a consulta por um veículo digitado na caixa de filtro (sem a pausa de digitação): %.1f ms\n",
                filtra);
    std::printf("consulta por placa (cerca de 200 abastecimentos): %.1f ms\n", placa);
    return 0;
}

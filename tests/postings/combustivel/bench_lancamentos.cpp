// Times the fuel postings on a municipality of 1,000 vehicles, 40 contracts and 200,000 fill-ups
// with their items over one working year (built here, seeded and deterministic), and prints each
// action's median in milliseconds (target: under 50 ms): opening the fill-up window, posting one
// fill-up with all its checks (number drawn, contract, tank and monthly limit, header and item
// written in one unit of work), opening the fill-up consult, and the plate look-up of one vehicle.
#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "postings/base/ContadorDiario.h"
#include "postings/combustivel/GravacaoAbastecimento.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/combustivel/LimitesAbastecimento.h"
#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00394.h"
#include "postings/combustivel/frmFrm00409.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace zov;

namespace {

constexpr int kVeiculos = 1000, kContratos = 40, kAbastecimentos = 200000;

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

QString Codigo(int n, int casas) {
    return QStringLiteral("%1").arg(n, casas, 10, QChar(u'0'));
}

void Preenche() {
    engine::Database& banco = *core::gBD[0];
    QRandomGenerator sorte(1);
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    banco.Execute(QStringLiteral("UPDATE Usuario SET Exercicio = '2024', Numeracao = 'AUTOMÁTICA'"));
    banco.Execute(QStringLiteral("INSERT INTO Combustivel VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 5.999)"));
    for (int c = 1; c <= kContratos; ++c) {
        banco.Execute(QStringLiteral("INSERT INTO Contrato (Numero_contrato, Data_final) VALUES (?, '2024-12-31')"),
                      {QStringLiteral("CT%1").arg(c)});
        banco.Execute(QStringLiteral("INSERT INTO [Item contrato] VALUES (?, '001', 1000000)"), {QStringLiteral("CT%1").arg(c)});
    }
    for (int v = 1; v <= kVeiculos; ++v)
        banco.Execute(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Codigo_c, [Codigo secretaria], "
                                     "Tanque, Odometro) VALUES (?, ?, ?, '001', ?, 60, 1000)"),
                      {Codigo(v % 1000, 3), QStringLiteral("VEICULO %1").arg(v), QStringLiteral("ABC-%1").arg(v, 4, 10, QChar(u'0')),
                       Codigo(1 + v % 20, 2)});
    std::vector<int> porDia(367, 0);
    for (int k = 0; k < kAbastecimentos; ++k) {
        const int dia = static_cast<int>(sorte.bounded(366));
        if (porDia[dia] >= 999) continue;
        const QDate data = QDate(2024, 1, 1).addDays(dia);
        const QString numero = lancamentos::NumeroLancamento(data, ++porDia[dia]);
        const QString veiculo = Codigo(static_cast<int>(sorte.bounded(kVeiculos)), 3);
        const QString contrato = QStringLiteral("CT%1").arg(1 + static_cast<int>(sorte.bounded(kContratos)));
        const double litros = 10 + sorte.bounded(40);
        banco.Execute(QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Autorizacao, Veiculo, "
                                     "Kmrodados, [Total abastece], Numero_contrato, [Codigo secretaria]) VALUES (?, ?, ?, ?, ?, ?, ?, '01')"),
                      {data, numero, Codigo(k + 1, 10), veiculo, 1000.0 + k, litros * 5, contrato});
        banco.Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                     "[Tipo combustivel], Codigo_c, Qtd_posta, Valor_litro, Total, Numero_contrato) "
                                     "VALUES (?, ?, ?, '1 - COMBUSTÍVEL', '001', ?, 5, ?, ?)"),
                      {data, numero, veiculo, litros, litros * 5, contrato});
    }
    for (int dia = 0; dia < 366; ++dia)
        if (porDia[dia] > 0)
            banco.Execute(QStringLiteral("INSERT INTO Contador_abastece VALUES (?, ?)"),
                          {lancamentos::ChaveDia(QDate(2024, 1, 1).addDays(dia)),
                           lancamentos::NumeroLancamento(QDate(2024, 1, 1).addDays(dia), porDia[dia])});
    unidade.commit();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    teste::AmbienteJanelas a(lancamentos::RegistraJanelasCombustivel);
    QElapsedTimer relogio;
    relogio.start();
    Preenche();
    core::gTbUsuario->MoveFirst();
    std::printf("municipio de teste (%d veiculos, %d abastecimentos): %.1f s\n", kVeiculos, kAbastecimentos,
                relogio.elapsed() / 1000.0);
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
        c.contrato = QStringLiteral("CT1");
        c.secretaria = QStringLiteral("01");
        lancamentos::ItemEmChecagem item{c.data, c.veiculo, c.contrato, QStringLiteral("001"), Decimal(20), Decimal(100)};
        lancamentos::LimitesAbastecimento::ContratoDoVeiculo(item);
        lancamentos::LimitesAbastecimento::Tanque(c.veiculo);
        lancamentos::LimitesAbastecimento::Limite(c.veiculo, c.data, &item);
        lancamentos::LimitesAbastecimento::Contrato(c.contrato, QStringLiteral("001"));
        engine::UnidadeTrabalho unidade(banco.workspace());
        lancamentos::InsereAbastecimento(banco, c,
                                         {{QStringLiteral("1 - COMBUSTÍVEL"), QStringLiteral("001"), Decimal(20), Decimal(5),
                                           Decimal(100), {}}});
        unidade.commit();
    });
    const double consulta = Mede(
        9,
        [&](int) {
            janela = std::make_unique<lancamentos::frmFrm00409>();
            janela->show();
        },
        [&] { janela.reset(); });
    auto* abastecimento = dynamic_cast<lancamentos::frmFrm00322*>(a.Abre(QStringLiteral("frmFrm00322")));
    const double placa = Mede(9, [&](int i) {
        lancamentos::frmFrm00394 janela(abastecimento);
        janela.Placa()->setText(QStringLiteral("ABC-%1").arg(10 + i, 4, 10, QChar(u'0')));
        janela.ListaAbastecimentosPlaca();
    });
    std::printf("abrir lançamento de abastecimento: %.1f ms\n", abre);
    std::printf("lançar um abastecimento com as verificações: %.1f ms\n", posta);
    std::printf("abrir a consulta de abastecimentos: %.1f ms\n", consulta);
    std::printf("consulta por placa (cerca de 200 abastecimentos): %.1f ms\n", placa);
    return 0;
}

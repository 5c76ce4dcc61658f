// Times the entry windows' actions on a unit with 10,000 parts and 1,000 secretariats with three
// organs each, and prints each action's median in milliseconds (target: under 50 ms):
// opening the window, moving to the next record, a filter typed in the grid, saving an edit, and a
// secretariat's organ grid following the header.
#include "apoio/Medicao.h"
#include "registries/AmbienteJanelas.h"

#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/UnidadeTrabalho.h"
#include "shell/tela/ControleBotoes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zov;
using teste::Mede;

namespace {


// A two-character code of the secretariat: its two-character key holds 1,296 codes in base 36.
QString Codigo36(int n) {
    const QString digitos = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QString(digitos[n / 36]) + digitos[n % 36];
}

void Preenche() {
    engine::Database& banco = *core::gBD[0];
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    for (int i = 0; i < 10000; ++i) {
        banco.Execute(QStringLiteral("INSERT INTO Pecas VALUES (?, ?, ?)"),
                      {QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("4 - PNEU"),
                       QStringLiteral("PECA %1").arg(i)});
    }
    for (int i = 0; i < 1000; ++i) {
        banco.Execute(QStringLiteral("INSERT INTO Secretaria VALUES (?, ?, ?, ?)"),
                      {Codigo36(i), QStringLiteral("SECRETARIA %1").arg(i), QStringLiteral("RESPONSAVEL"), {}});
        for (int ano = 2023; ano <= 2025; ++ano) {
            banco.Execute(QStringLiteral("INSERT INTO Orgao VALUES (?, ?, '01', 'ORGAO', '01', 'UNIDADE', #01/02/2024#)"),
                          {Codigo36(i), QString::number(ano)});
        }
    }
    for (int i = 0; i < 1000; ++i) {
        banco.Execute(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Marca, Tipo_vinculo) "
                                     "VALUES (?, ?, ?, 'FIAT', 'P- Próprio')"),
                      {QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("VEICULO %1").arg(i),
                       QStringLiteral("ABC%1").arg(i, 4, 10, QChar(u'0'))});
    }
    for (int i = 0; i < 500; ++i) {
        banco.Execute(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Cpf) VALUES (?, ?, '529.982.247-25')"),
                      {QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("MOTORISTA %1").arg(i)});
    }
    unidade.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    teste::AmbienteJanelas a;
    Preenche();

    shell::TelaEntrada* janela = nullptr;
    const double abre = Mede(
        20, [&] { janela = a.Abre(QStringLiteral("frmFrm00313")); },
        [&] {
            if (janela) janela->close();
            QApplication::processEvents();
            QTest::qWait(20); // the deferred close
            janela = nullptr;
        });
    if (!janela) janela = a.Abre(QStringLiteral("frmFrm00313"));
    const double seguinte = Mede(1000, [&] { a.Menu(QStringLiteral("Menu_Seguinte")); });

    a.Menu(QStringLiteral("Menu_Browse"));
    int k = 0;
    const double filtro = Mede(
        20, [&] { janela->AplicaFiltroLinha(); },
        [&] {
            janela->txtCpBrw(2)->setText(QStringLiteral("PECA %1").arg(++k * 37));
        });
    janela->txtCpBrw(2)->clear();
    janela->AplicaFiltroLinha();
    const double grade = Mede(20, [&] { janela->dbgBrowse()->ReBind(); });
    a.Menu(QStringLiteral("Menu_Browse"));

    k = 0;
    const double grava = Mede(
        20, [&] { a.Menu(QStringLiteral("Menu_Salva")); },
        [&] {
            QTest::keyClick(janela->txtCp(2), Qt::Key_F2);
            janela->txtCp(2)->setFocus();
            janela->txtCp(2)->selectAll();
            QTest::keyClicks(janela->txtCp(2), QStringLiteral("X%1").arg(++k));
        });

    shell::TelaEntrada* secretarias = a.Abre(QStringLiteral("frmFrm00311"));
    const double detalhe = Mede(200, [&] { a.Menu(QStringLiteral("Menu_Seguinte")); });
    Q_UNUSED(secretarias);

    // The vehicles (1.000, with their contract grid) and the drivers (500).
    shell::TelaEntrada* veiculos = nullptr;
    const double abreVeiculos = Mede(
        10, [&] { veiculos = a.Abre(QStringLiteral("frmFrm00307")); },
        [&] {
            if (veiculos) veiculos->close();
            QApplication::processEvents();
            QTest::qWait(20);
            veiculos = nullptr;
        });
    if (!veiculos) veiculos = a.Abre(QStringLiteral("frmFrm00307"));
    const double seguinteVeiculo = Mede(999, [&] { a.Menu(QStringLiteral("Menu_Seguinte")); });
    a.Menu(QStringLiteral("Menu_Browse"));
    k = 0;
    const double placa = Mede(
        20, [&] { veiculos->AplicaFiltroLinha(); },
        [&] { veiculos->txtCpBrw(3)->setText(QStringLiteral("ABC%1").arg(++k * 41, 4, 10, QChar(u'0'))); });
    a.Menu(QStringLiteral("Menu_Browse"));
    a.Abre(QStringLiteral("frmFrm00308"));
    const double seguinteMotorista = Mede(499, [&] { a.Menu(QStringLiteral("Menu_Seguinte")); });

    std::printf("mediana por ação (ms), 10.000 peças, 1.000 secretarias com 3 órgãos:\n");
    std::printf("  abrir a janela          %8.2f\n", abre);
    std::printf("  seguinte                %8.2f\n", seguinte);
    std::printf("  filtro na grade         %8.2f\n", filtro);
    std::printf("  grade com 10.000 linhas %8.2f\n", grade);
    std::printf("  gravar uma alteração    %8.2f\n", grava);
    std::printf("  seguinte com órgãos     %8.2f\n", detalhe);
    std::printf("1.000 veículos, 500 motoristas:\n");
    std::printf("  abrir veículos          %8.2f\n", abreVeiculos);
    std::printf("  seguinte veículo        %8.2f\n", seguinteVeiculo);
    std::printf("  placa no filtro         %8.2f\n", placa);
    std::printf("  seguinte motorista      %8.2f\n", seguinteMotorista);
    return 0;
}

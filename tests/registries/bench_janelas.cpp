// Times every data window that the registries' and postings' window descriptors name, on the
// generated municipality (or, with --sintetico, on a unit with 10,000 parts, 1,000 secretariats with
// three organs each, 1,000 vehicles and 500 drivers): opening it, moving to the next record and
// turning to its grid; then a few actions of the registries on their largest tables: a filter typed
// in the grid, the grid read again, saving an edit, a secretariat's organ grid following the header.
// Prints each action's median in milliseconds (target: under 50 ms). Run by hand, never a test.
#include "apoio/AjudaBench.h"
#include "apoio/Medicao.h"
#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "registries/Catalogos.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/UnidadeTrabalho.h"
#include "shell/tela/ControleBotoes.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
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

// The data windows of the descriptors: those opened in the client area.
shell::ListaJanelas JanelasDeDados() {
    shell::ListaJanelas janelas;
    for (const shell::DescritorJanela& d : registries::JanelasCadastros() + lancamentos::JanelasCombustivel() +
                                               lancamentos::JanelasManutencao() + lancamentos::JanelasViagens())
        if (d.tipo == shell::TipoJanela::Entrada && d.fabrica) janelas << d;
    return janelas;
}

// Chooses a menu item while it is enabled; false when it is not (the last record, no records).
bool Aciona(teste::AmbienteJanelas& a, const QString& item) {
    QAction* acao = a.principal->Item(item);
    if (!acao || !acao->isEnabled()) return false;
    acao->trigger();
    QApplication::processEvents();
    return true;
}

struct TemposJanela {
    double abre = -1, seguinte = -1, grade = -1;
};

// Opening (shown, its records read and painted), the next record and the turn to the grid; each
// opening timed `vezes` times.
TemposJanela MedeJanela(teste::AmbienteJanelas& a, const QString& classe, int vezes = 5) {
    TemposJanela t;
    QPointer<shell::TelaEntrada> janela;
    t.abre = Mede(
        vezes, [&] { janela = a.AbrePintada(classe); }, [&] { teste::AmbienteJanelas::Fecha(janela); });
    if (!janela) return t;
    std::vector<double> seguintes;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        if (!Aciona(a, QStringLiteral("Menu_Seguinte"))) break;
        seguintes.push_back(relogio.nsecsElapsed() / 1e6);
    }
    if (!seguintes.empty()) t.seguinte = teste::Mediana(seguintes);
    if (a.principal->Item(QStringLiteral("Menu_Browse"))->isEnabled()) {
        // Each turn to the grid timed; the turn back to the form is not.
        t.grade = Mede(
            5, [&] { Aciona(a, QStringLiteral("Menu_Browse")); },
            [&] {
                if (janela->vgEmBrowse) Aciona(a, QStringLiteral("Menu_Browse"));
            });
        if (janela->vgEmBrowse) Aciona(a, QStringLiteral("Menu_Browse"));
    }
    teste::AmbienteJanelas::Fecha(janela);
    return t;
}

QString Ms(double ms) {
    return ms < 0 ? QStringLiteral("       -") : QStringLiteral("%1").arg(ms, 8, 'f', 2);
}

// What --help prints.
const char* const kAjuda =
    "Uso: bench_janelas [--sintetico] [--janela CLASSE [VEZES]]\n"
    "Mede cada janela de dados que os descritores de janelas dos cadastros e dos lançamentos nomeiam,\n"
    "no município gerado (escala 1): abrir a janela, o registro seguinte e a passagem para a grade;\n"
    "depois ações dos cadastros nas suas maiores tabelas: um filtro digitado na grade, a grade lida\n"
    "de novo, gravar uma alteração, a grade de órgãos seguindo a secretaria e a placa no filtro dos\n"
    "veículos. Imprime a mediana de cada ação em ms (meta: menos de 50 ms).\n"
    "  --sintetico  em vez do município, uma unidade com 10.000 peças, 1.000 secretarias com três\n"
    "               órgãos cada, 1.000 veículos e 500 motoristas\n"
    "  --janela     só a janela da classe dada (frmFrm00322), aberta VEZES vezes (padrão 21), sem as\n"
    "               ações dos cadastros\n";

} // namespace

int main(int argc, char** argv) {
    if (teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    const bool sintetico = argc > 1 && QByteArray(argv[1]) == "--sintetico";
    // One window alone, opened more times: its median against the goal, without the rest.
    QString somente;
    int vezes = 21;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) != "--janela") continue;
        somente = QString::fromLocal8Bit(argv[i + 1]);
        if (i + 2 < argc) vezes = std::max(1, QByteArray(argv[i + 2]).toInt());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    teste::AmbienteJanelas a(lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao() +
                             lancamentos::JanelasViagens());
    if (sintetico) {
        Preenche();
    } else {
        core::FechaBancos();
        a.unidade.usaMunicipio();
        if (!core::AbreBancos(false)) {
            std::fprintf(stderr, "Não foi possível abrir os bancos do município gerado.\n");
            return 1;
        }
    }
    for (const char* tabela : {"Veiculo", "Motorista", "Pecas", "Secretaria", "Orgao", "Abastecimento", "Viagem"})
        std::printf("%s: %s linhas\n", tabela,
                    qPrintable(a.Consulta(QStringLiteral("SELECT Count(*) FROM ") + QString::fromUtf8(tabela)).value(0)));

    std::printf("\nmediana por ação (ms)      abrir  seguinte     grade  janela\n");
    for (const shell::DescritorJanela& d : JanelasDeDados()) {
        if (!somente.isEmpty() && d.classe != somente) continue;
        const TemposJanela t = MedeJanela(a, d.classe, somente.isEmpty() ? 5 : vezes);
        std::printf("  %-16s %s  %s  %s  %s\n", qPrintable(d.classe), qPrintable(Ms(t.abre)), qPrintable(Ms(t.seguinte)),
                    qPrintable(Ms(t.grade)), qPrintable(d.titulo));
        std::fflush(stdout);
    }
    if (!somente.isEmpty()) return 0;

    // The parts: a filter typed in the grid, the whole grid read again, an edit saved.
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00313"));
    a.Menu(QStringLiteral("Menu_Browse"));
    int k = 0;
    const double filtro = Mede(
        20, [&] { janela->AplicaFiltroLinha(); },
        [&] { janela->txtCpBrw(2)->setText(QStringLiteral("PECA %1").arg(++k * 37)); });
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
    // The secretariats: the organ grid follows each record.
    a.Abre(QStringLiteral("frmFrm00311"));
    const double detalhe = Mede(200, [&] { Aciona(a, QStringLiteral("Menu_Seguinte")); });
    // The vehicles: a plate typed in the filter row.
    shell::TelaEntrada* veiculos = a.Abre(QStringLiteral("frmFrm00307"));
    a.Menu(QStringLiteral("Menu_Browse"));
    k = 0;
    const double placa = Mede(
        20, [&] { veiculos->AplicaFiltroLinha(); },
        [&] { veiculos->txtCpBrw(3)->setText(QStringLiteral("ABC%1").arg(++k * 41, 4, 10, QChar(u'0'))); });

    std::printf("\nmediana por ação (ms):\n");
    std::printf("  filtro na grade de peças   %8.2f\n", filtro);
    std::printf("  grade de peças lida        %8.2f\n", grade);
    std::printf("  gravar uma alteração       %8.2f\n", grava);
    std::printf("  seguinte com órgãos        %8.2f\n", detalhe);
    std::printf("  placa no filtro            %8.2f\n", placa);
    return 0;
}

// Times the trip, fine and due-consult windows and prints each action's median in milliseconds
// beside its aim (opening: 50 ms for a posting window, 20 ms for a due consult). Without arguments on a unit it fills
// itself: 1,200 vehicles (about a third of them due), 36,000 fill-ups, 30,000 trips out with their
// returns and 2,000 fines. With a folder argument, on a copy of that folder's VEICULO.MDB (a
// municipality made by zov_gera_municipio). Each due consult's opening is printed beside its floor
// too: its list statement run alone through SQLite (piso/PisoSql.h), in both orders, medians, with
// the machine's load; and beside its aim, the opening over the statement plus what Qt alone takes to
// show the same rows, read beforehand, in a plain table view of the consult's size: that sum is the
// least any window built of Qt's widgets can reach, as the PDF output is judged against Qt's writer.
#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "piso/PisoSql.h"
#include "registries/AmbienteJanelas.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/UnidadeTrabalho.h"
#include "postings/viagens/LancamentosViagens.h"
#include "postings/viagens/TrocasDevidas.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zov;

namespace {

constexpr int kVeiculos = 1200;
constexpr int kViagens = 30000;
constexpr int kMultas = 2000;
constexpr int kAbastecimentosPorVeiculo = 30;

QString Codigo(int n, int largura) {
    return QStringLiteral("%1").arg(n, largura, 10, QChar(u'0'));
}

void Preenche() {
    engine::Database& banco = *core::gBD[0];
    engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
    const int ano = QDate::currentDate().year();
    for (int v = 0; v < kVeiculos; ++v) {
        // Codes past 999 do not fit three digits: the rest are "A" and two base-36 digits.
        const QString digitos = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const QString codigo = v < 1000 ? Codigo(v, 3)
                                        : QStringLiteral("A") + digitos[(v - 1000) / 36] + digitos[(v - 1000) % 36];
        banco.Execute(QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Codigo_m, "
                                     "Odometro_troca, Km_oleo, Odometro_troca_pneu, Km_pneu, Km_rodados) "
                                     "VALUES (?, ?, ?, ?, '0001', ?, 5000, ?, 20000, 0)"),
                      {codigo, QStringLiteral("VEICULO %1").arg(v), QStringLiteral("ABC%1").arg(v, 4, 10, QChar(u'0')),
                       Codigo(v % 40, 2), 10000 + (v % 3) * 10000, 25000 + (v % 5) * 10000});
        for (int i = 0; i < kAbastecimentosPorVeiculo; ++i) {
            banco.Execute(QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados) "
                                         "VALUES (?, ?, ?, ?)"),
                          {QDate(ano, 1, 1).addDays(i * 10), QStringLiteral("%1.%2").arg(v).arg(i), codigo, 1000.0 * i});
        }
    }
    for (int i = 0; i < kViagens; ++i) {
        const QDate dia = QDate(ano, 1, 1).addDays(i % 360);
        const QString numero = dia.toString(QStringLiteral("MM.dd")) + u'.' + Codigo(i / 360 + 1, 3);
        const QString veiculo = Codigo(i % 1000, 3);
        banco.Execute(QStringLiteral("INSERT INTO Viagem (Dt_saida, [Numero saida], Veiculo, Motorista, Natureza, Kmsaida, "
                                     "Percuso) VALUES (?, ?, ?, '0001', '001', ?, 'CENTRO')"),
                      {dia, numero, veiculo, 100.0 * i});
        banco.Execute(QStringLiteral("INSERT INTO Retorno (Dt_retorno, [Numero retorno], Veiculo, Kmretorno) VALUES (?, ?, ?, ?)"),
                      {dia, numero, veiculo, 100.0 * i + 50});
    }
    for (int i = 0; i < kMultas; ++i) {
        banco.Execute(QStringLiteral("INSERT INTO Multas (Codigo_v, Codigo_m, Local_infracao, Data_infracao, Hora_infracao, "
                                     "Infracao, Natureza_pontos, Vencimento_multa, [Codigo secretaria], Multa_paga, "
                                     "Valor_multa) VALUES (?, '0001', 'AV. CENTRAL', ?, '10:30', 'VELOCIDADE', 'GRAVE', ?, "
                                     "'01', 'NAO', 195.23)"),
                      {Codigo(i % 1000, 3), QDate(ano, 1, 1).addDays(i % 300), QDate(ano, 2, 1).addDays(i % 300)});
    }
    unidade.commit();
}

double Mediana(std::vector<double> tempos) {
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

// The processor time of this thread in ms: on a busy machine it shows the work an action does
// apart from the time spent waiting for a processor.
double TempoProcessador() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Abertura {
    double ms = 0;            // median, wall clock
    double processador = 0;   // median, processor time of the thread
};

// Opens the window n times (each closed afterwards, untimed); the medians in ms.
Abertura MedeAbertura(teste::AmbienteJanelas& a, const QString& classe, int n) {
    std::vector<double> tempos, processador;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const double inicio = TempoProcessador();
        shell::TelaEntrada* janela = a.AbrePintada(classe);
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
        processador.push_back(TempoProcessador() - inicio);
        teste::AmbienteJanelas::Fecha(janela);
    }
    return {Mediana(tempos), Mediana(processador)};
}

// Rows of text read beforehand, shown as they are: the least a model can do.
class ModeloNu : public QAbstractTableModel {
public:
    ModeloNu(const std::vector<QStringList>& linhas, const QStringList& titulos, QObject* pai)
        : QAbstractTableModel(pai), linhas_(linhas), titulos_(titulos) {}
    int rowCount(const QModelIndex& = {}) const override { return int(linhas_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(titulos_.size()); }
    QVariant data(const QModelIndex& i, int papel) const override {
        return papel == Qt::DisplayRole ? QVariant(linhas_[size_t(i.row())].value(i.column())) : QVariant();
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (papel != Qt::DisplayRole) return {};
        return o == Qt::Horizontal ? QVariant(titulos_.value(secao)) : QVariant();
    }

private:
    const std::vector<QStringList>& linhas_;
    const QStringList& titulos_;
};

// The least any window of Qt's own widgets costs to show the same list: a sub-window of the main
// area, of the consult's size, holding a plain table view without row headers over the list's rows
// (read beforehand, untimed, as text), made, shown and painted. Milliseconds.
double MedeTabelaNua(teste::AmbienteJanelas& a, const std::vector<QStringList>& linhas, const QStringList& titulos,
                     QSize tamanho) {
    QElapsedTimer relogio;
    relogio.start();
    auto* tabela = new QTableView;
    tabela->setModel(new ModeloNu(linhas, titulos, tabela));
    tabela->verticalHeader()->hide(); // no row numbers to measure: the leanest table
    QMdiSubWindow* sub = a.principal->AreaTelas()->addSubWindow(tabela);
    sub->resize(tamanho);
    sub->show();
    tabela->setFocus();
    QApplication::processEvents();
    const double ms = relogio.nsecsElapsed() / 1e6;
    a.principal->AreaTelas()->removeSubWindow(tabela);
    delete tabela;
    delete sub;
    QApplication::processEvents();
    return ms;
}

// The due consult's opening over its list statement run alone through SQLite (in its order, every
// column of every row read), and over that statement plus Qt's plain table of its rows, beside the
// aim; in both orders (whichever runs second finds the caches warmer): n rounds of each, medians,
// with the load.
void MedeComPiso(teste::AmbienteJanelas& a, const QString& classe, const lancamentos::TipoTroca& tipo, int n) {
    constexpr double kMeta = 1.3;
    const std::vector<bench::InstrucaoCapturada> instrucoes{
        {0, (QStringLiteral("SELECT * FROM (") + lancamentos::SqlTrocasDevidas(tipo) +
             QStringLiteral(") ORDER BY [Codigo secretaria], [Placa]"))
                .toUtf8()}};
    // The list's rows as text and the consult's frame size, for the plain table.
    std::vector<QStringList> linhas;
    QStringList titulos;
    {
        auto rs = core::gBD[0]->OpenRecordset(QString::fromUtf8(instrucoes[0].sql), engine::dbOpenSnapshot);
        for (int c = 0; c < rs->Fields().Count(); ++c) titulos << rs->Fields(c).Name;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList linha;
            for (int c = 0; c < rs->Fields().Count(); ++c) linha << rs->Fields(c).Value().toString();
            linhas.push_back(linha);
        }
    }
    QSize tamanho;
    if (shell::TelaEntrada* janela = a.Abre(classe)) {
        tamanho = janela->parentWidget() ? janela->parentWidget()->size() : janela->size();
        teste::AmbienteJanelas::Fecha(janela);
    }
    std::vector<double> abre[2], piso[2], nua[2];
    for (int rodada = 0; rodada < 2 * n; ++rodada) {
        const int ordem = rodada % 2;
        auto janela = [&] { abre[ordem].push_back(MedeAbertura(a, classe, 1).ms); };
        auto sozinhas = [&] { piso[ordem].push_back(bench::ReexecutaMs(instrucoes)); };
        auto tabela = [&] { nua[ordem].push_back(MedeTabelaNua(a, linhas, titulos, tamanho)); };
        if (ordem == 0)
            janela(), sozinhas(), tabela();
        else
            tabela(), sozinhas(), janela();
    }
    for (int o = 0; o < 2; ++o) {
        const double p = std::max(0.001, Mediana(piso[o]));
        const double qt = Mediana(nua[o]);
        std::printf("    %s: abrir %.2f ms / piso %.2f ms (a sua lista no SQLite) = %.2f; carga %.1f\n",
                    o == 0 ? "janela antes" : "piso antes  ", Mediana(abre[o]), p, Mediana(abre[o]) / p,
                    teste::CargaDaMaquina());
        std::printf("                  abrir / (piso + %.2f ms de uma tabela do Qt com as mesmas %zu linhas já lidas) "
                    "= %.2f (meta <= %.1f)\n",
                    qt, linhas.size(), Mediana(abre[o]) / (p + qt), kMeta);
    }
}

// Moves to the next record n times in the open window; the median in ms.
double MedeSeguinte(teste::AmbienteJanelas& a, int n) {
    std::vector<double> tempos;
    for (int i = 0; i < n && a.principal->Item(QStringLiteral("Menu_Seguinte"))->isEnabled(); ++i) {
        QElapsedTimer relogio;
        relogio.start();
        a.Menu(QStringLiteral("Menu_Seguinte"));
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return Mediana(tempos);
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_viagens [pasta]\n"
    "Mede as janelas de viagens, multas e consulta de vencimentos e imprime a mediana de cada ação em ms\n"
    "ao lado da meta (abrir: 50 ms numa janela de lançamentos, 20 ms numa consulta de vencimentos). Sob\n"
    "cada consulta, a abertura sobre o seu piso (a instrução da sua lista executada sozinha no SQLite) e,\n"
    "ao lado da meta, sobre o piso mais o que uma tabela simples do Qt leva para mostrar as mesmas linhas\n"
    "já lidas, no tamanho da consulta (o menos que uma janela do Qt alcança); nas duas ordens, com a carga.\n"
    "  pasta  pasta com o VEICULO.MDB de um município feito pelo zov_gera_municipio (copiado); sem ela,\n"
    "         uma unidade que se preenche: 1.200 veículos, 36.000 abastecimentos, 30.000 saídas com seus\n"
    "         retornos e 2.000 multas\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    teste::AmbienteJanelas a(lancamentos::JanelasViagens());
    if (argc > 1) {
        core::FechaBancos();
        const QString destino = a.unidade.arquivo(0);
        QFile::remove(destino);
        if (!QFile::copy(QDir(QString::fromLocal8Bit(argv[1])).filePath(QFileInfo(destino).fileName()), destino) ||
            !core::AbreBancos(false)) {
            std::fprintf(stderr, "VEICULO.MDB não copiado de %s\n", argv[1]);
            return 1;
        }
    } else {
        Preenche();
    }
    std::printf("mediana por ação (ms): %s veículos, %s abastecimentos, %s viagens, %s retornos, %s multas\n",
                qPrintable(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Veiculo")).value(0)),
                qPrintable(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Abastecimento")).value(0)),
                qPrintable(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Viagem")).value(0)),
                qPrintable(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Retorno")).value(0)),
                qPrintable(a.Consulta(QStringLiteral("SELECT COUNT(*) FROM Multas")).value(0)));
    const struct {
        const char* classe;
        const char* nome;
        int vezes;
        double meta; // ms to open
        const lancamentos::TipoTroca* troca = nullptr; // a due consult's kind: its floor is printed too
    } janelas[] = {{"frmFrm00318", "viagem (saída)", 15, 50},
                   {"frmFrm00319", "retorno", 15, 50},
                   {"frmFrm00423", "multas", 15, 50},
                   {"frmFrm00432", "consulta troca de óleo", 7, 20, &lancamentos::kTrocaOleo},
                   {"frmFrm00433", "consulta troca de pneu", 7, 20, &lancamentos::kTrocaPneu}};
    for (const auto& j : janelas) {
        const Abertura abre = MedeAbertura(a, QString::fromUtf8(j.classe), j.vezes);
        a.Abre(QString::fromUtf8(j.classe));
        const double seguinte = MedeSeguinte(a, 200);
        std::printf("  %-24s abrir %8.2f (processador %7.2f; meta %3.0f)   seguinte %6.2f\n", j.nome, abre.ms,
                    abre.processador, j.meta, seguinte);
        if (j.troca)
            MedeComPiso(a, QString::fromUtf8(j.classe), *j.troca, 5);
    }
    return 0;
}

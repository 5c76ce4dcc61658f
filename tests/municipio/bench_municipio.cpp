// Times the generator of the test municipality at two scales and prints the medians and their
// ratio beside the aim (the time follows the rows: ten times the rows within eleven times the
// time). Run by hand: bench_municipio [runs at the small scale] [runs at full scale]
#include "apoio/AjudaBench.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "municipio/GeraMunicipio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kRazaoMaxima = 11.0;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds of one run, by the generator's own clock (building of the empty database included).
double UmaExecucao(double escala) {
    QTemporaryDir pasta;
    zov::municipio::OpcoesMunicipio opcoes;
    opcoes.escala = escala;
    const auto r = zov::municipio::GeraMunicipio(pasta.filePath(QStringLiteral("VEICULO.MDB")),
                                                 QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"),
                                                 zov::core::gSenhaBancos[0], opcoes);
    return double(r.milissegundos) / 1000.0;
}

double Mede(double escala, int vezes) {
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) tempos.push_back(UmaExecucao(escala));
    std::printf("  escala %-4g", escala);
    for (double t : tempos) std::printf(" %6.2f", t);
    const double m = Mediana(tempos);
    std::printf("   mediana %6.2f s\n", m);
    return m;
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_municipio [rodadas na escala pequena] [rodadas na escala cheia]\n"
    "Mede o gerador do município de teste em duas escalas e imprime as medianas e a razão entre elas ao\n"
    "lado da meta (dez vezes as linhas em menos de onze vezes o tempo).\n"
    "  rodadas na escala pequena  padrão 5\n"
    "  rodadas na escala cheia    padrão 3\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QCoreApplication app(argc, argv);
    const int pequenas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int grandes = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    zov::core::CarregaChaves(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI"));
    try {
        std::printf("tempo do gerador (s), execuções e mediana:\n");
        const double pequena = Mede(0.1, pequenas);
        const double cheia = Mede(1.0, grandes);
        std::printf("razão 1 / 0,1: %.1fx   (meta: até %.0fx)\n", cheia / pequena, kRazaoMaxima);
    } catch (const zov::engine::DbError& e) {
        std::fprintf(stderr, "Erro %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}

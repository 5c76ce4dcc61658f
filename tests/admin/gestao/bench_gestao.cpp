// Times the roll-over of the generated municipality (scale 1) into a new unit: the consistent copy,
// the roll-over in one unit of work and the registration. Run by hand, never a test:
//   build/tests/bench_gestao [vezes]
#include "apoio/AjudaBench.h"
#include "admin/gestao/NovaUnidade.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Workspace.h"
#include "shell/inicio/ListaUnidades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <vector>

using namespace zov;

// What --help prints.
const char* const kAjuda =
    "Uso: bench_gestao [vezes]\n"
    "Mede a virada do município gerado (escala 1) para uma nova unidade: a cópia consistente, a virada\n"
    "numa só unidade de trabalho e o registro da unidade. Imprime a mediana de cada passo em ms.\n"
    "  vezes  rodadas de cada medida (padrão 5)\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QCoreApplication app(argc, argv);
    const int vezes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    core::teste::UnidadeDeTeste u;
    u.usaMunicipio(1.0, 1, 2026);
    if (!u.abre()) return 1;
    core::gDirAplicacao = u.pasta() + "/";
    std::vector<qint64> ms;
    QTemporaryDir destino;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        admin::NovaUnidade::Cria(QStringLiteral("BENCH %1").arg(i), destino.filePath(QStringLiteral("u%1").arg(i)));
        ms.push_back(t.elapsed());
        std::cout << "vez " << i + 1 << ": " << ms.back() << " ms" << std::endl;
    }
    std::sort(ms.begin(), ms.end());
    std::cout << "mediana: " << ms[ms.size() / 2] << " ms em " << vezes << " vezes" << std::endl;
    return 0;
}

// Times the roll-over of the generated municipality (scale 1) into a new unit: the consistent copy,
// the roll-over in one unit of work and the registration. Run by hand, never a test:
//   build/tests/bench_gestao [vezes]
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

int main(int argc, char** argv) {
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

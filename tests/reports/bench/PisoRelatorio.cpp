#include "bench/PisoRelatorio.h"

#include "output/ListaLonga.h"

#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

namespace zov::bench {

double MsPorPagina(int paginas) {
    output::teste::ListaLonga corpo(output::teste::ListaLonga::kLinhasPorPagina * paginas);
    QTemporaryDir pasta;
    output::MolduraPagina moldura(corpo);
    output::SuperficieImpressora pdf(QString(), pasta.filePath(QStringLiteral("lista.pdf")));
    QElapsedTimer relogio;
    relogio.start();
    moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro);
    return relogio.nsecsElapsed() / 1e6 / std::max(1, moldura.paginasProduzidas);
}

ContaItens::ContaItens() {
    output::SaidaRelatorio::Observador() = [this](const QVariant& valor, double, double, const QString& formato,
                                                  const QString&) {
        if (formato.startsWith(QLatin1String("EXPORTA=")))
            return;
        // An empty value places nothing but its format's line or box.
        const bool vazio = !valor.isValid() || valor.isNull() ||
                           (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
        if (!vazio || formato.contains(QLatin1String("LIN=")) || formato.contains(QLatin1String("BOX=")))
            ++itens_;
    };
}

ContaItens::~ContaItens() {
    output::SaidaRelatorio::Observador() = nullptr;
}

int ItensPorPaginaDaLista() {
    constexpr int kPaginas = 3;
    output::teste::ListaLonga corpo(output::teste::ListaLonga::kLinhasPorPagina * kPaginas);
    QTemporaryDir pasta;
    output::MolduraPagina moldura(corpo);
    output::SuperficieImpressora pdf(QString(), pasta.filePath(QStringLiteral("lista.pdf")));
    ContaItens conta;
    moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro);
    return int(conta.itens() / std::max(1, moldura.paginasProduzidas));
}

} // namespace zov::bench

#include "bench/ReplicaPaginas.h"

#include "output/CorpoRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"

#include <QElapsedTimer>

#include <cstdio>

namespace zov::bench {

namespace {

bool EhComando(const QString& formato) {
    return formato.startsWith(QLatin1String("EXPORTA="));
}

// A body whose rows are the recorded pages: the frame places one row a page, and the row places
// the page's items as they were given.
class CorpoReplica : public output::CorpoRelatorio {
public:
    CorpoReplica(const std::vector<PaginaGravada>& paginas, const output::Papel& papel)
        : paginas_(paginas), papel_(papel) {}
    QString TituloLog() const override { return QStringLiteral(" Réplica das páginas"); }
    output::Papel PapelRelatorio() const override { return papel_; }
    int AbreConsulta() override { return int(paginas_.size()); }
    void Cabecalho(output::SaidaRelatorio&, int) override { vgPosLin = 0; }
    bool CabeLinha() const override { return false; }
    double Linha(output::SaidaRelatorio& saida, int i) override {
        for (const ItemGravado& item : paginas_[size_t(i)])
            saida.ImprimeItem(item.valor, item.x, item.y, item.formato, item.mascara);
        return 0;
    }

private:
    const std::vector<PaginaGravada>& paginas_;
    output::Papel papel_;
};

} // namespace

GravaPaginas::GravaPaginas()
    : vigia_(output::costuras::ItemImpresso.EmTeste([this](const QVariant& valor, double x, double y, const QString& formato,
                                                           const QString& mascara) {
        if (formato.startsWith(QLatin1String("EXPORTA=PAGINA")))
            paginas_.emplace_back();
        if (EhComando(formato))
            return;
        if (paginas_.empty()) // an item before any page command still belongs to the first page
            paginas_.emplace_back();
        paginas_.back().push_back({valor, x, y, formato, mascara});
    })) {}

double ReplicaMs(const std::vector<PaginaGravada>& paginas, const output::Papel& papel, const QString& arquivo) {
    CorpoReplica corpo(paginas, papel);
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    { // the file is whole once the surface is gone, as in the report's own run
        output::MolduraPagina moldura(corpo);
        output::SuperficieImpressora pdf(QString(), arquivo);
        erro = moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro);
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!erro.isEmpty())
        std::fprintf(stderr, "A réplica das páginas falhou: %s\n", qPrintable(erro));
    return ms;
}

} // namespace zov::bench

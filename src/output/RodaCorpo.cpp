/*
 * Runs a report body with no window: each entry point picks a surface, and the shared helper
 * stamps the body, drives it through a page frame and gathers the outcome.
 */
#include "output/RodaCorpo.h"

#include "core/auditoria/Auditoria.h"
#include "core/base/Relogio.h"
#include "output/CorpoRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"

namespace zov::output {

namespace {

ResultadoCorpo Roda(CorpoRelatorio& corpo, SuperficiePagina& saida, int formato, const QString& arquivo, int banco) {
    corpo.vgModo.exporta = formato;
    corpo.vgDataEmissao = core::Agora();
    MolduraPagina moldura(corpo);
    moldura.registraLog = [banco](const QString& texto) { core::RegistraLog(banco, texto); };
    ResultadoCorpo r;
    r.erro = moldura.ProssegueExecucao(saida, 0, formato, arquivo, false);
    // Taken from the frame after the run, also when it ended in an error.
    r.semDados = moldura.vgNenhumaPagina == 1;
    r.paginas = moldura.paginasProduzidas;
    return r;
}

} // namespace

ResultadoCorpo GravaPdf(CorpoRelatorio& corpo, const QString& arquivo, int banco) {
    SuperficieImpressora pdf(QString(), arquivo);
    // The path goes to the surface, so the run itself gets no export kind and an empty file name.
    return Roda(corpo, pdf, Exporta::Nenhum, QString(), banco);
}

ResultadoCorpo ExportaCorpo(CorpoRelatorio& corpo, int formato, const QString& arquivo, int banco) {
    // Here the surface gets only the body's paper; the file name goes to the run.
    SuperficieImagem pagina(corpo.PapelRelatorio());
    return Roda(corpo, pagina, formato, arquivo, banco);
}

} // namespace zov::output

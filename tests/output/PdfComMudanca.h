#pragma once

// A whole run of a report body into a PDF while another station saves a change: the change is saved
// once the run has placed its first row, so the first page is laid out from the file as it stood.
#include "apoio/DiaDoTeste.h"
#include "output/MolduraPagina.h"
#include "output/RodaCorpo.h"
#include "output/SuperficiePagina.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>

namespace zov::output::teste {

inline ResultadoCorpo PdfComMudanca(CorpoRelatorio& corpo, const QString& arquivo, std::function<void()> mudanca) {
    struct AposPrimeiraLinha : ProgressoRelatorio {
        std::function<void()> mudanca;
        void Inicia(const QString&) override {}
        void Avanca(int, const QString&) override {
            if (auto m = std::exchange(mudanca, nullptr))
                m();
        }
        bool QuerCancelar() override { return false; }
        void Termina() override {}
    } progresso;
    progresso.mudanca = std::move(mudanca);
    corpo.vgDataEmissao = zov::core::Agora();
    MolduraPagina moldura(corpo);
    moldura.progresso = &progresso;
    ResultadoCorpo r;
    {
        SuperficieImpressora pdf(QString(), arquivo);
        r.erro = moldura.ProssegueExecucao(pdf, Navega::RelatorioInteiro);
    }
    r.semDados = moldura.vgNenhumaPagina == 1;
    r.paginas = moldura.paginasProduzidas;
    return r;
}

} // namespace zov::output::teste

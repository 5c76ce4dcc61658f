#pragma once

// What the page frame's tests share: their one application, and a whole run of a body.
#include "output/CorpoRelatorio.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zov::output::teste {

// The test program's application, made on first use.
inline void AplicacaoDoMotor() {
    static int argc = 1;
    static char nome[] = "test_output_motor";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    (void)app;
}

// A whole run of corpo to a text export in a folder of its own; the pages it produced.
inline int RodaInteiro(CorpoRelatorio& corpo) {
    AplicacaoDoMotor();
    MolduraPagina moldura(corpo);
    QTemporaryDir pasta;
    SuperficieImagem pic(corpo.PapelRelatorio());
    const QString r = moldura.ProssegueExecucao(pic, Navega::RelatorioInteiro, Exporta::Texto,
                                                pasta.filePath(QStringLiteral("rodada.txt")));
    EXPECT_TRUE(r.isEmpty()) << r.toStdString();
    return moldura.paginasProduzidas;
}

} // namespace zov::output::teste

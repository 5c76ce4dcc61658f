#pragma once

// A report prints one state of the file: its preview is opened on page 1, another station (the
// stock sqlite3 shell, with the program folder's zov_sqlite extension for the collation) then
// changes, deletes and re-dates rows of the report in one transaction, the preview goes to its last
// page and back to its first, and the whole report is printed from the preview. What is printed
// must be the report as a run before the change prints it, page for page. The shell waits for no
// lock (its busy timeout is 0): it fails at once when the open preview holds the file.
#include "apoio/Espera.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "output/UnidadeRelatorios.h"

#include <QDateTime>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace zov::output::teste {

// The statements of another station's transaction on table (rows narrowed by the raw SQL condicao,
// dated by the column data within [de, ate), ISO days, ate excluded): of the rows in date order,
// the 4th gets 4,000.00 more in the column valor and the 11th is deleted, the 21st moves to the
// period's last day; of the last rows, the 3rd from the end moves to the period's first day, the
// 7th gets 4,000.00 more and the 10th is deleted.
inline QString MudancasDeOutraEstacao(const QString& tabela, const QString& data, const QString& valor,
                                      const QString& condicao, const QString& de, const QString& ate) {
    const QString periodo = QStringLiteral("%1 >= '%2' AND %1 < '%3'").arg(data, de, ate);
    const auto linha = [&](bool ultimas, int posicao) {
        return QStringLiteral("(SELECT rowid FROM %1 WHERE %2 AND (%3) ORDER BY %4 %5, rowid %5 LIMIT 1 OFFSET %6)")
            .arg(tabela, periodo, condicao, data, ultimas ? QStringLiteral("DESC") : QStringLiteral("ASC"))
            .arg(posicao - 1);
    };
    const auto dia = [&](const char* extremo) {
        return QStringLiteral("(SELECT %1(%2) FROM %3 WHERE %4)").arg(QString::fromLatin1(extremo), data, tabela, periodo);
    };
    const QString soma = QStringLiteral("UPDATE %1 SET %2 = %2 + 4000 WHERE rowid = %3;\n");
    const QString apaga = QStringLiteral("DELETE FROM %1 WHERE rowid = %2;\n");
    const QString data_ = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid = %4;\n");
    return QStringLiteral("BEGIN;\n") + soma.arg(tabela, valor, linha(false, 4)) + apaga.arg(tabela, linha(false, 11)) +
           data_.arg(tabela, data, dia("MAX"), linha(false, 21)) + data_.arg(tabela, data, dia("MIN"), linha(true, 3)) +
           soma.arg(tabela, valor, linha(true, 7)) + apaga.arg(tabela, linha(true, 10)) + QStringLiteral("COMMIT;\n");
}

// The shell's error output for script on banco; empty when every statement ran.
inline QString OutraEstacao(const QString& banco, const QString& script) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                                        QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), banco});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(zov::teste::kGuardaMs))
        return QStringLiteral("o sqlite3 não terminou");
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 && erros.isEmpty() ? QString() : QStringLiteral("saída %1: %2").arg(p.exitCode()).arg(erros);
}

struct RelatorioImpresso {
    QString texto; // pdftotext -layout of the whole report
    int paginas = 0;
};

// The issue date of every run of the comparison, so that two runs differ only where their rows do.
inline const QDateTime kEmissaoFixa(QDate(2026, 12, 31), QTime(12, 0));

inline RelatorioImpresso Impresso(const QString& pdf) {
    return {TextoPdf(pdf), PaginasPdf(pdf)};
}

// A new run of corpo into pdf.
inline RelatorioImpresso ImprimeNovaCorrida(CorpoRelatorio& corpo, const QString& pdf) {
    corpo.vgDataEmissao = kEmissaoFixa;
    MolduraPagina moldura(corpo);
    {
        SuperficieImpressora impressora(QString(), pdf);
        EXPECT_EQ(moldura.ProssegueExecucao(impressora, Navega::RelatorioInteiro), QString());
    }
    return Impresso(pdf);
}

// The report of each body novo() makes, printed before the change (antes.pdf), from a preview open
// while another station saved mudanca on banco (previa.pdf), and by a new run after it (depois.pdf),
// in pasta. The printed preview must be the report before the change; the new run shows the change.
// leituraTerminada, when given, waits until the preview run's own reading has ended (a body that reads
// on a thread of its own after its first page): the other station saves only then.
inline void ConfereUmEstado(const std::function<std::unique_ptr<CorpoRelatorio>()>& novo, const QString& banco,
                            const QString& mudanca, const QString& pasta,
                            const std::function<void()>& leituraTerminada = {}) {
    const RelatorioImpresso antes = ImprimeNovaCorrida(*novo(), pasta + QStringLiteral("/antes.pdf"));
    ASSERT_GT(antes.paginas, 2) << "a report of several pages";

    auto corpo = novo();
    corpo->vgDataEmissao = kEmissaoFixa;
    MolduraPagina moldura(*corpo);
    SuperficieImagem figura(corpo->PapelRelatorio());
    ASSERT_EQ(moldura.ProssegueExecucao(figura, Navega::RelatorioInteiro), QString());
    ASSERT_EQ(moldura.preview.vgContaPg, 1);
    if (leituraTerminada) leituraTerminada();
    ASSERT_EQ(OutraEstacao(banco, mudanca), QString()) << "another station saves while the preview is open";
    ASSERT_EQ(moldura.ProssegueExecucao(figura, Navega::Ultima), QString());
    EXPECT_EQ(moldura.preview.vgContaPg, antes.paginas);
    ASSERT_EQ(moldura.ProssegueExecucao(figura, Navega::Primeira), QString());
    const QString pdf = pasta + QStringLiteral("/previa.pdf");
    {
        SuperficieImpressora impressora(QString(), pdf);
        ASSERT_EQ(moldura.ProssegueExecucao(impressora, Navega::RelatorioInteiro), QString());
    }
    const RelatorioImpresso previa = Impresso(pdf);
    EXPECT_EQ(previa.paginas, antes.paginas);
    EXPECT_EQ(previa.texto.toStdString(), antes.texto.toStdString())
        << "the preview printed lines or totals of another state of the file";

    const RelatorioImpresso depois = ImprimeNovaCorrida(*novo(), pasta + QStringLiteral("/depois.pdf"));
    EXPECT_NE(depois.texto.toStdString(), antes.texto.toStdString()) << "the change is one the report shows";
}

} // namespace zov::output::teste

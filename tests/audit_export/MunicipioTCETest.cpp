#include "audit_export/arquivos/ExportacaoTCE.h"

#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zov::audit_export {
namespace {

// The lines of a file whose every line ends with CR LF; a marker line when one does not.
QList<QByteArray> Linhas(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray tudo = f.readAll();
    if (!tudo.endsWith("\r\n")) return {"(sem CRLF no fim)"};
    tudo.replace("\r\n", "\n");
    if (tudo.contains('\r')) return {"(CR solto)"};
    return tudo.chopped(1).split('\n');
}

// The whole run on the generated municipality: January's checks are clean and its six files are
// written, one VM line per vehicle in plate order, the leased and the ceded vehicle in VL and VC.
TEST(MunicipioTCE, JaneiroDoMunicipioGeradoSaiLimpoEmSeisArquivos) {
    core::teste::UnidadeDeTeste u;
    u.usaMunicipio(0.02, 1, 2026);
    ASSERT_TRUE(u.abre());
    const MesEnvio janeiro = *MesEnvio::DoDigitado(QStringLiteral("012026"));
    ExportacaoTCE run(*core::gBD[0]);
    const VerificacaoFeitaTCE feita = run.VerificaInformacoes(janeiro, QDate(2026, 2, 5));
    const CriticasTCE& criticas = feita.criticas;
    for (const CriticaTCE& c : criticas)
        ADD_FAILURE() << (c.tabela + u'|' + c.placa + u'|' + c.campo + u'|' + c.critica).toStdString();

    QTemporaryDir saida;
    const QStringList arquivos = run.GeraArquivosSIM(janeiro, saida.path(), feita.marca);
    EXPECT_EQ(arquivos, (QStringList{"VM202601.VCL", "VL202601.VCL", "VC202601.VCL", "DV202601.VCL", "CV202601.VCL",
                                     "CM202601.VCL"}));
    const QString veiculos = u.consulta(0, QStringLiteral("SELECT Count(*) FROM Veiculo")).value(0);
    const QList<QByteArray> vm = Linhas(saida.filePath(arquivos.value(0)));
    EXPECT_EQ(QString::number(vm.size()), veiculos);
    QStringList placas;
    for (const QByteArray& l : vm) placas << QString::fromLatin1(l.split(',').value(3));
    QStringList ordenadas = placas;
    ordenadas.sort();
    EXPECT_EQ(placas, ordenadas);
    EXPECT_EQ(Linhas(saida.filePath(arquivos.value(1))).size(), 1);
    EXPECT_EQ(Linhas(saida.filePath(arquivos.value(2))).size(), 1);
    EXPECT_EQ(QString::number(Linhas(saida.filePath(arquivos.value(4))).size()),
              u.consulta(0, QStringLiteral("SELECT Count(*) FROM Abastecimento WHERE Envio = '012026'")).value(0));
    for (const QByteArray& l : Linhas(saida.filePath(arquivos.value(4))))
        ASSERT_EQ(l.count(','), 20) << l.toStdString();
}

} // namespace
} // namespace zov::audit_export

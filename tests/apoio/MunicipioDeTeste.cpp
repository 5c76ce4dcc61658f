/*
 * Produces a generated municipality's database at most once per set of options and hands out its
 * path. A map held by the process answers repeated requests; otherwise the settings are loaded, a
 * key is made from the options and two file digests, and the generator runs inside the recipe
 * given to FeitoUmaVez.
 */
#include "apoio/MunicipioDeTeste.h"

#include "apoio/FeitoUmaVez.h"

#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "municipio/GeraMunicipio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>

#include <tuple>

namespace zov::core::teste {

QString MunicipioGerado(double escala, quint64 semente, int exercicio) {
    // Holds successes only: a failed attempt returns before the insert, so the next call with the
    // same values tries again.
    static QMap<std::tuple<double, quint64, int>, QString> feitos;
    const auto chave = std::make_tuple(escala, semente, exercicio);
    if (feitos.contains(chave)) return feitos.value(chave);
    const QString ini = QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI");
    const QString esquema = QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF");
    CarregaChaves(ini);
    // The default arguments give "municipio-1-1-2026".
    const QString nome = QStringLiteral("municipio-%1-%2-%3").arg(escala).arg(semente).arg(exercicio);
    // Made from the options, the schema text and the settings' password besides the code.
    const QByteArray resumos = nome.toUtf8() + ' ' + zov::teste::ResumoDoArquivo(esquema) + ' ' +
                               zov::teste::ResumoDoArquivo(ini);
    const QString pasta = zov::teste::FeitoUmaVez(nome, resumos, [&](const QString& vazia) {
        municipio::OpcoesMunicipio opcoes;
        opcoes.escala = escala;
        opcoes.semente = semente;
        opcoes.exercicio = exercicio;
        try {
            // Only an engine::DbError becomes a test failure here; another exception type would
            // leave the recipe.
            municipio::GeraMunicipio(QDir(vazia).filePath(gBancos[0]), esquema, gSenhaBancos[0], opcoes);
        } catch (const engine::DbError& e) {
            ADD_FAILURE() << "município não gerado: " << e.numero() << " " << e.descricao().toStdString();
            return false;
        }
        return true;
    });
    if (pasta.isEmpty()) return {};
    const QString banco = QDir(pasta).filePath(gBancos[0]);
    feitos.insert(chave, banco);
    return banco;
}

} // namespace zov::core::teste

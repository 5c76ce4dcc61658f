#include "apoio/MunicipioDeTeste.h"

#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "municipio/GeraMunicipio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <tuple>

namespace zov::core::teste {

QString MunicipioGerado(double escala, quint64 semente, int exercicio) {
    static QTemporaryDir pasta;
    static QMap<std::tuple<double, quint64, int>, QString> feitos;
    const auto chave = std::make_tuple(escala, semente, exercicio);
    if (feitos.contains(chave)) return feitos.value(chave);
    CarregaChaves(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI"));
    const QString sub = QStringLiteral("m%1").arg(feitos.size());
    QDir(pasta.path()).mkdir(sub);
    const QString banco = QDir(pasta.filePath(sub)).filePath(gBancos[0]);
    municipio::OpcoesMunicipio opcoes;
    opcoes.escala = escala;
    opcoes.semente = semente;
    opcoes.exercicio = exercicio;
    try {
        municipio::GeraMunicipio(banco, QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"), gSenhaBancos[0], opcoes);
    } catch (const engine::DbError& e) {
        ADD_FAILURE() << "município não gerado: " << e.numero() << " " << e.descricao().toStdString();
        return {};
    }
    feitos.insert(chave, banco);
    return banco;
}

} // namespace zov::core::teste

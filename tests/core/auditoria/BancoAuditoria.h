#pragma once

#include "core/base/Recursos.h"
#include "core/base/Separadores.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"

#include <QString>

#include <ostream>

// Texts in the failures of the tests.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace zov::core::teste {

// The session as the start-up leaves it for the audit log: the keys of the delivered settings file,
// the program's resources, database 0 in `pasta`.
inline void PreparaSessao(const QString& pasta) {
    gDirAplicacao = QStringLiteral(ZOV_PROGRAM_DIR "/");
    CarregaChaves(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI"));
    if (!RecursosDoPrograma().Aberto()) {
        RecursosDoPrograma().AbreRecursos(gDirAplicacao);
        RecursosDoPrograma().DefineChave(gChaveRecursos);
    }
    gNomeAplicacao = LeRecurso(1020);
    DefineSepDecimal(QStringLiteral(","));
    gDirBancos.fill(pasta + u'/');
}

// Database 0 with two logged tables and a system table: Veiculo (a picture and a "~" field among
// its fields, a long text last) and Motorista (a picture at position 0).
inline void CriaBancoAuditoria() {
    using namespace engine;
    auto db = gDBEngine().Workspaces(0).CreateDatabase(CaminhoBanco(0));
    TableDef veiculo = db->CreateTableDef(QStringLiteral("Veiculo"));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Codigo_v"), dbText, 3));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Descricao_v"), dbText, 40));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Odometro"), dbDouble));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Dtseguro"), dbDate));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Foto"), dbLongBinary));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Obs~interna"), dbText, 10));
    veiculo.Fields.Append(veiculo.CreateField(QStringLiteral("Observacao"), dbMemo));
    engine::Index chave = veiculo.CreateIndex(QStringLiteral("Codigo veiculo"));
    chave.Fields = QStringLiteral("Codigo_v");
    chave.Primary = chave.Unique = true;
    veiculo.Indexes.Append(chave);
    db->TableDefs().Append(veiculo);
    TableDef motorista = db->CreateTableDef(QStringLiteral("Motorista"));
    motorista.Fields.Append(motorista.CreateField(QStringLiteral("Foto"), dbLongBinary));
    motorista.Fields.Append(motorista.CreateField(QStringLiteral("Nome"), dbText, 40));
    db->TableDefs().Append(motorista);
    TableDef sequencial = db->CreateTableDef(QStringLiteral("SYS~Sequencial"));
    sequencial.Fields.Append(sequencial.CreateField(QStringLiteral("Bd"), dbText, 20));
    db->TableDefs().Append(sequencial);
}

inline void AbreBancoAuditoria() {
    gBD[0] = gDBEngine().Workspaces(0).OpenDatabase(CaminhoBanco(0));
}

} // namespace zov::core::teste

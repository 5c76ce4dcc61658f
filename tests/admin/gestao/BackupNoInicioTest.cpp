// The start whose fleet database is damaged or missing: the box offers only the copies checked whole
// and of this unit (the kept files opened and checked, the backup archives read as zips whose
// database is whole and holds this unit's data), the most recent first, and names the others apart
// with why they cannot serve. The archives' check is the program's own hook (LigaConferenciaDosBackups).
#include "admin/backup/BackupNoInicio.h"
#include "admin/backup/PastaTrabalho.h"
#include "admin/backup/ServicosZip.h"
#include "admin/gestao/Backup.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <optional>

#include <utime.h>

using namespace zov;
using core::teste::UnidadeDeTeste;

namespace {

QByteArray Resumo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A case: the database cut in half or missing, beside the copies named (each "KIND HH:mm", the
// file's time on one day), and what the box must say of them: the whole ones in their order (the
// first is the one to put back) and the others in theirs.
//  ROLANTE, DATADO   this unit's archives (rolling and dated names);
//  OUTRA             another unit's archive (another municipality) in the same folder;
//  CORTADO, CORTADO4K an archive of this unit cut short (half its bytes; 4,096 bytes): no zip;
//  RUIDO             random bytes under a backup's name;
//  BAK, ANTES        a whole "BAK" and a name a restore kept;
//  BAKRUIDO, BAKMETADE, BAKVAZIO  "BAK" of random bytes, cut in half, empty.
struct CasoCopias {
    const char* nome;
    bool ausente;
    const char* copias;
    const char* inteiras;
    const char* recusadas;
};

class BackupNoInicioTest : public ::testing::TestWithParam<CasoCopias> {
protected:
    void SetUp() override {
        u.insere(0, "Usuario", {{"Codigo_municipio", "041"}, {"Sigla", "PMX"}, {"Exercicio", "2024"}, {"Cgc", ""}});
        u.insere(0, "Motorista", {{"Codigo_m", "0001"}, {"Nome", "ANTIGO"}});
        admin::DefinePastaBackup(backups.path());
        admin::LigaConferenciaDosBackups();
    }

    QString mdb() const { return u.arquivo(0); }

    // This unit's database packed as a backup archive `zip`, its entity's municipality `municipio`.
    void Arquivo(const QString& zip, const QString& municipio) {
        const QString copia = trabalho.filePath(QStringLiteral("copia.MDB"));
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(mdb(), copia));
        {
            engine::Workspace ws(core::gDBEngine());
            auto db = ws.OpenDatabase(copia, false, false, core::ConexaoBanco(0));
            db->Execute(QStringLiteral("UPDATE Usuario SET Codigo_municipio = ?, Sigla = ?"),
                        {municipio, municipio == QStringLiteral("041") ? QStringLiteral("PMX") : QStringLiteral("PMY")});
        }
        ASSERT_EQ(admin::ServicosZip::Compacta(zip, copia, QStringLiteral("VEICULO.MDB")), QString());
    }

    static void Ruido(const QString& arquivo, qint64 tamanho) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(tamanho, '\0');
        QRandomGenerator gerador(42);
        for (char& c : bytes)
            c = char(gerador.bounded(256));
        f.write(bytes);
    }

    // Makes the copy of kind `tipo`; its path.
    QString Faz(const QString& tipo) {
        const QString b = backups.path() + u'/';
        const QString bak = u.arquivo(0, QStringLiteral("BAK"));
        if (tipo == QLatin1String("ROLANTE")) {
            Arquivo(b + QStringLiteral("VEICULO041_PMX2024.dll"), QStringLiteral("041"));
            return b + QStringLiteral("VEICULO041_PMX2024.dll");
        }
        if (tipo == QLatin1String("DATADO")) {
            Arquivo(b + QStringLiteral("VEICULO041_PMX202405032024.dll"), QStringLiteral("041"));
            return b + QStringLiteral("VEICULO041_PMX202405032024.dll");
        }
        if (tipo == QLatin1String("OUTRA")) {
            Arquivo(b + QStringLiteral("VEICULO099_PMY2024.dll"), QStringLiteral("099"));
            return b + QStringLiteral("VEICULO099_PMY2024.dll");
        }
        if (tipo.startsWith(QLatin1String("CORTADO"))) {
            const QString zip = b + QStringLiteral("VEICULO041_PMX202406032024.dll");
            Arquivo(zip, QStringLiteral("041"));
            EXPECT_TRUE(QFile::resize(zip, tipo == QLatin1String("CORTADO4K") ? 4096 : QFileInfo(zip).size() / 2));
            return zip;
        }
        if (tipo == QLatin1String("RUIDO")) {
            Ruido(b + QStringLiteral("VEICULO041_PMX202407032024.dll"), 300000);
            return b + QStringLiteral("VEICULO041_PMX202407032024.dll");
        }
        if (tipo == QLatin1String("ANTES")) {
            const QString antes = core::TrocaCompactacao::Guardado(mdb(), QStringLiteral("20240305-010000"));
            EXPECT_TRUE(QFile::copy(mdb(), antes));
            return antes;
        }
        if (tipo == QLatin1String("BAK")) { EXPECT_TRUE(QFile::copy(mdb(), bak)); }
        if (tipo == QLatin1String("BAKRUIDO")) Ruido(bak, QFileInfo(mdb()).size());
        if (tipo == QLatin1String("BAKMETADE")) {
            EXPECT_TRUE(QFile::copy(mdb(), bak));
            EXPECT_TRUE(QFile::resize(bak, QFileInfo(bak).size() / 2));
        }
        if (tipo == QLatin1String("BAKVAZIO")) {
            QFile f(bak);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return bak;
    }

    UnidadeDeTeste u;
    QTemporaryDir backups;
    QTemporaryDir trabalho;
};

TEST_P(BackupNoInicioTest, OfereceSoCopiasInteirasDaUnidade) {
    const CasoCopias& c = GetParam();
    const QDate dia(2024, 3, 5);
    QMap<QString, QString> arquivos; // kind -> file
    QMap<QString, QDateTime> horas;  // kind -> time
    for (const QString& item : QString::fromLatin1(c.copias).split(u',', Qt::SkipEmptyParts)) {
        const QString tipo = item.section(u' ', 0, 0);
        arquivos[tipo] = Faz(tipo);
        horas[tipo] = QDateTime(dia, QTime::fromString(item.section(u' ', 1, 1), QStringLiteral("HH:mm")));
        const utimbuf tempos{horas[tipo].toSecsSinceEpoch(), horas[tipo].toSecsSinceEpoch()};
        ASSERT_EQ(::utime(QFile::encodeName(arquivos[tipo]).constData(), &tempos), 0);
    }
    if (c.ausente) {
        ASSERT_TRUE(QFile::remove(mdb()));
    } else {
        ASSERT_TRUE(QFile::resize(mdb(), QFileInfo(mdb()).size() / 2));
    }
    QMap<QString, QByteArray> antes;
    for (const QString& arquivo : arquivos)
        antes[arquivo] = Resumo(arquivo);
    const QByteArray banco = Resumo(mdb());

    const QScopedValueRollback<bool> reparo(core::gPermiteReparo, true);
    std::optional<engine::DbError> falha;
    EXPECT_FALSE(core::AbreBancos(falha));
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->numero(), c.ausente ? 3024 : 3343);
    const QString caixa = falha->descricao();
    const QString quando = QStringLiteral("dd/MM/yyyy HH:mm");

    // The whole ones, the most recent first, and the one to put back.
    const QStringList inteiras = QString::fromLatin1(c.inteiras).split(u',', Qt::SkipEmptyParts);
    QStringList itens;
    for (const QString& tipo : inteiras)
        itens << QStringLiteral("'%1' (%2 %3)")
                     .arg(arquivos[tipo], tipo.startsWith(QLatin1String("BAK")) || tipo == QLatin1String("ANTES")
                                              ? QStringLiteral("de")
                                              : QStringLiteral("backup de"),
                          horas[tipo].toString(quando));
    if (inteiras.size() == 1) {
        EXPECT_TRUE(caixa.contains(QStringLiteral("Há uma cópia inteira dos dados dele: %1.").arg(itens.first())))
            << caixa.toStdString();
    } else if (inteiras.size() > 1) {
        EXPECT_TRUE(caixa.contains(QStringLiteral("Há cópias inteiras dos dados dele, da mais recente à mais antiga: %1.")
                                       .arg(itens.join(QStringLiteral(", ")))))
            << caixa.toStdString();
    }
    if (!inteiras.isEmpty()) {
        EXPECT_TRUE(caixa.contains(QStringLiteral("\nA mais recente é '%1', de %2:")
                                       .arg(arquivos[inteiras.first()], horas[inteiras.first()].toString(quando))))
            << caixa.toStdString();
    } else {
        EXPECT_TRUE(caixa.contains(QStringLiteral("Não há cópia inteira dos dados dele"))) << caixa.toStdString();
    }

    // The others, apart, the most recent first, each with why; never among the whole ones.
    const QStringList recusadas = QString::fromLatin1(c.recusadas).split(u',', Qt::SkipEmptyParts);
    const qsizetype apart = caixa.indexOf(QStringLiteral("\nNão servem para pôr no lugar dele, e não devem ser usados:"));
    EXPECT_EQ(apart >= 0, !recusadas.isEmpty()) << caixa.toStdString();
    qsizetype depois = apart;
    for (const QString& tipo : recusadas) {
        const QString linha = QStringLiteral("\n- '%1', %2 %3: ")
                                  .arg(arquivos[tipo], tipo.startsWith(QLatin1String("BAK")) ? QStringLiteral("de")
                                                                                            : QStringLiteral("backup de"),
                                       horas[tipo].toString(quando));
        const qsizetype onde = caixa.indexOf(linha);
        EXPECT_GT(onde, depois) << tipo.toStdString() << " not apart in its order:\n" << caixa.toStdString();
        depois = std::max(depois, onde);
        EXPECT_FALSE(caixa.left(apart).contains(arquivos[tipo])) << tipo.toStdString() << " offered:\n" << caixa.toStdString();
        const QString porque = caixa.mid(onde + linha.size()).section(u'\n', 0, 0);
        if (tipo == QLatin1String("OUTRA")) {
            EXPECT_TRUE(porque.startsWith(QStringLiteral("É um backup de outra unidade (município 099, PMY"))) << porque.toStdString();
        } else {
            EXPECT_GT(porque.size(), 10) << tipo.toStdString() << ": no reason given";
        }
    }
    // Nothing changed, nothing left of the checks' unpacking.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(Resumo(it.key()), it.value()) << it.key().toStdString() << " was changed";
    EXPECT_EQ(Resumo(mdb()), banco);
    EXPECT_EQ(QDir(u.pasta()).entryList({admin::PastaTrabalho::Prefixo(QStringLiteral("conferencia")) + u'*'},
                                        QDir::AllEntries | QDir::Hidden),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BackupNoInicioTest,
    ::testing::Values(
        CasoCopias{"BackupCortadoAoMeio", false, "DATADO 01:40,CORTADO 01:58", "DATADO", "CORTADO"},
        CasoCopias{"BackupCortadoEm4K", false, "CORTADO4K 01:58,BAK 01:30", "BAK", "CORTADO4K"},
        CasoCopias{"RuidoComNomeDeBackup", false, "RUIDO 02:00,ROLANTE 01:50", "ROLANTE", "RUIDO"},
        CasoCopias{"SoUmBackupCortado", false, "CORTADO 01:58", "", "CORTADO"},
        CasoCopias{"BackupDeOutraUnidade", false, "OUTRA 02:05,ROLANTE 01:50,BAK 01:30", "ROLANTE,BAK", "OUTRA"},
        CasoCopias{"AusenteComBakDeRuido", true, "BAKRUIDO 01:58,ANTES 01:10", "ANTES", "BAKRUIDO"},
        CasoCopias{"AusenteComBakPelaMetade", true, "BAKMETADE 01:58,ANTES 01:10", "ANTES", "BAKMETADE"},
        CasoCopias{"AusenteComBakVazio", true, "BAKVAZIO 01:58,ANTES 01:10", "ANTES", "BAKVAZIO"},
        CasoCopias{"AusenteMaisRecentePrimeiro", true, "BAK 01:10,ANTES 01:40,ROLANTE 01:20,OUTRA 01:50",
                   "ANTES,ROLANTE,BAK", "OUTRA"}),
    [](const ::testing::TestParamInfo<CasoCopias>& i) { return std::string(i.param.nome); });

} // namespace

#include "FixtureTCE.h"

#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"
#include "audit_export/arquivos/ExportacaoTCE.h"
#include "audit_export/arquivos/GeradorArquivosSIM.h"

#include "apoio/UnidadeDeTeste.h"
#include "destinos/NomeNoDestino.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/disco/Costuras.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <thread>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace zov::audit_export {
namespace {

using core::teste::UnidadeDeTeste;

const MesEnvio kMarco = *MesEnvio::DoDigitado(QStringLiteral("032024"));

// The expected files of the small month, written out byte by byte (Windows-1252).
const QByteArray kVM = "\"989\",\"041\",\"98765432101\",\"ABC-1234\",\"9BD15822AB1234567\",\"1\",\"11222333000181\","
                       "\"LOCADORA AGUA AZUL LTDA\",\"CAMPINA GRANDE\",\"PB\",2021,2021,\"FIAT\",\"FIAT UNO\",\"PRATA\","
                       "\"G\",\"A\",\"L\",\"\",1,20000,202403\r\n"
                       "\"989\",\"041\",\"55566677788\",\"MNO-9012\",\"93YBSR7RHCJ123456\",\"2\",\"52998224725\","
                       "\"MUNICIPIO DE POMBAL\",\"PATOS\",\"PB\",2018,2018,\"RENAULT\",\"AMBULANCIA\",\"BRANCA\",\"G\","
                       "\"U\",\"C\",\"00000000000000000077\",2,80500,202403\r\n"
                       "\"989\",\"041\",\"01234567890\",\"QRS-5678\",\"9BWZZZ377VT004251\",\"1\",\"12345678000195\","
                       "\"PREFEITURA MUNICIPAL DE SAO JOSE D'AGUA\",\"S\xC3O JOS\xC9\",\"PB\",2019,2020,\"FORD\","
                       "\"CAMINHAOBAU FORD CARGO COM\",\"BRANCA\",\"D\",\"C\",\"P\",\"00000000000000000123\",1,45210,"
                       "202403\r\n";
const QByteArray kVL = "\"990\",\"041\",\"11144477735\",\"12/2024\",20240115,\"98765432101\",\"1\",\"11222333000181\","
                       "\"LOCADORA AGUA AZUL LTDA\",2,3500.50,1,0,0,202403\r\n";
const QByteArray kVC =
    "\"991\",\"041\",\"7/2024\",20240201,\"55566677788\",\"052\",20240201,20241231,\"52998224725\","
    "\"PEDRO ALVARES\",\"APOIO A SAUDE DA FAMILIA\",202403\r\n";
const QByteArray kDV = "\"992\",\"041\",202400,\"02\",\"01\",20240102,\"01234567890\",45210,6,202403\r\n"
                       "\"992\",\"041\",202400,\"02\",\"01\",20240102,\"98765432101\",20000,3,202403\r\n"
                       "\"992\",\"041\",202400,\"\",\"\",,\"55566677788\",80500.4,2,202403\r\n";
const QByteArray kCV = "\"994\",\"041\",202400,\"02\",\"01\",20240102,\"01234567890\",20240305,45300,\"D\",1,40.000,6.19,"
                       "247.60,2,\"1\",\"33000167000101\",\"AUTOPOSTO CENTRAL SA\",\"12345678909\",\"MARIA DA SILVA\","
                       "202403\r\n"
                       "\"994\",\"041\",202400,\"02\",\"01\",20240102,\"98765432101\",20240306,20150,\"G\",1,35.250,5.89,"
                       "207.62,1,\"\",\"\",\"\",\"12345678909\",\"MARIA DA SILVA\",202403\r\n";
const QByteArray kCM = "\"995\",\"041\",202400,\"02\",\"01\",20240102,\"01234567890\",\"P240315001\",20240315,45400,\"1\","
                       "\"04252011000110\",\"PECAS & CIA  ME\",150.00,\"FILTRO DE OLEO\",20240310,\"123/24\","
                       "\"98765432100\",\"JOAO D'AVILA\",202403\r\n"
                       "\"995\",\"041\",202400,\"02\",\"01\",20240102,\"01234567890\",\"P240315001\",20240315,45400,\"1\","
                       "\"04252011000110\",\"PECAS & CIA  ME\",89.90,\"PASTILHA DE FREIO\",20240310,\"123/24\","
                       "\"98765432100\",\"JOAO D'AVILA\",202403\r\n"
                       "\"995\",\"041\",202400,\"\",\"\",,\"55566677788\",\"S240320002\",20240320,80600,\"\",\"\",\"\","
                       "300.00,\"ALINHAMENTO E BALANCEAMENTO\",,\"\",\"98765432100\",\"JOAO D'AVILA\",202403\r\n";

// The fill-up 03.07.001 of vehicle 004, sent in February (never built here), is in no file.
const QString kForaDosArquivos = QStringLiteral(
    "Alguns lançamentos do mês ficaram fora dos arquivos: são de veículos enviados em 02/2024, mês ainda não "
    "exportado. Verifique e gere antes os arquivos de 02/2024.");

const QStringList kNomes{"VM202403.VCL", "VL202403.VCL", "VC202403.VCL",
                         "DV202403.VCL", "CV202403.VCL", "CM202403.VCL"};

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

QString Conta(const UnidadeDeTeste& u, const char* tabela, const char* envio) {
    return u.consulta(0, QStringLiteral("SELECT Count(*) FROM [%1] WHERE Envio = ?").arg(QLatin1String(tabela)),
                      {QString::fromLatin1(envio)})
        .value(0);
}

class ExportacaoTCETest : public ::testing::Test {
protected:
    void SetUp() override {
        teste::PreencheMarco2024(u);
        ASSERT_TRUE(u.abre());
    }
    ExportacaoTCE run() { return ExportacaoTCE(*core::gBD[0]); }
    // The month's check; the files are then written against its mark.
    CriticasTCE verifica() {
        const VerificacaoFeitaTCE feita = run().VerificaInformacoes(kMarco, QDate(2024, 4, 5));
        marca = feita.marca;
        return feita.criticas;
    }
    QStringList gera() { return run().GeraArquivosSIM(kMarco, saida.path(), marca); }
    QStringList erros() {
        return u.consulta(0, QStringLiteral("SELECT Tabela & '|' & Placa & '|' & Campo & '|' & Critica FROM Tabela_erro"));
    }

    UnidadeDeTeste u;
    QTemporaryDir saida;
    MarcaVerificacaoTCE marca;
};

TEST_F(ExportacaoTCETest, MesLimpoGeraOsSeisArquivosByteAByte) {
    EXPECT_TRUE(verifica().isEmpty());
    EXPECT_TRUE(erros().isEmpty());
    const QStringList arquivos = gera();
    EXPECT_EQ(arquivos, kNomes);
    const QByteArray esperados[] = {kVM, kVL, kVC, kDV, kCV, kCM};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Le(saida.filePath(kNomes[i])), esperados[i]) << kNomes[i].toStdString();
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(GeradorArquivosSIM(*core::gBD[0]).Mensagem(QStringLiteral("/dados/"), kMarco, arquivos),
              QStringLiteral("Arquivos gerados na pasta: /dados/\nVM202403.VCL\nVL202403.VCL\nVC202403.VCL\n"
                             "DV202403.VCL\nCV202403.VCL\nCM202403.VCL\n") + kForaDosArquivos);
    // The generation date is kept with the rows, and the February row stays.
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Data_geracao FROM Tabela_994")).value(0).left(10),
              QStringLiteral("2024-04-05"));
    EXPECT_EQ(Conta(u, "Tabela_989", "202402"), QStringLiteral("1"));
    EXPECT_TRUE(u.erros.empty());
}

TEST_F(ExportacaoTCETest, MesComCriticasFicaSemLinhasESemArquivosECriticaSoDestaVez) {
    ASSERT_TRUE(verifica().isEmpty());
    ASSERT_EQ(gera().size(), 6);

    u.executa(0, QStringLiteral("UPDATE Veiculo SET Chassi = '123' WHERE Codigo_v = '001'"));
    u.executa(0, QStringLiteral("UPDATE Responsavel_abastece SET Cpf = ''"));
    u.executa(0, QStringLiteral("UPDATE Fornecedor SET Cnpj = Null"));
    u.insere(0, "Secretaria", {{"Codigo secretaria", "03"}, {"Descricao", "TRANSPORTES"}});
    const CriticasTCE criticas = verifica();
    const QStringList esperadas{
        QStringLiteral("VEICULO|QRS-5678|CHASSI|CAMPO MENOR QUE 17 CARACTERES OU VAZIO"),
        QStringLiteral("SECRETARIA||TRANSPORTES|SEM ÓRGÃO E UNIDADE ORÇAMENTÁRIA"),
        QStringLiteral("RESPONSÁVEL PELO ABASTECIMENTO|||SEM RESPONSÁVEL PELO ABASTECIMENTO CADASTRADO"),
        QStringLiteral("FORNECEDOR||CNPJ|SEM CNPJ - PEÇAS & CIA - ME"),
    };
    EXPECT_EQ(criticas.size(), esperadas.size());
    EXPECT_EQ(erros(), esperadas);
    for (const char* tabela : {"Tabela_989", "Tabela_990", "Tabela_991", "Tabela_992", "Tabela_994", "Tabela_995"})
        EXPECT_EQ(Conta(u, tabela, "202403"), QStringLiteral("0")) << tabela;
    EXPECT_EQ(Conta(u, "Tabela_989", "202402"), QStringLiteral("1"));

    // The next run keeps only its own findings.
    u.executa(0, QStringLiteral("UPDATE Veiculo SET Chassi = '9BWZZZ377VT004251' WHERE Codigo_v = '001'"));
    u.executa(0, QStringLiteral("DELETE FROM Secretaria WHERE [Codigo secretaria] = '03'"));
    u.executa(0, QStringLiteral("UPDATE Fornecedor SET Cnpj = '04.252.011/0001-10'"));
    verifica();
    EXPECT_EQ(erros(), QStringList{esperadas[2]});

    // Writing the month now leaves no file of it: the earlier ones are removed, never sent stale.
    EXPECT_EQ(gera(), QStringList(6));
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(GeradorArquivosSIM(*core::gBD[0]).Mensagem(QStringLiteral("/dados/"), kMarco, QStringList(6)),
              QStringLiteral("Nenhum arquivo gerado para o mês 03/2024: os lançamentos do mês são de veículos "
                             "enviados em 02/2024, mês ainda não exportado. Verifique e gere antes os arquivos de "
                             "02/2024."));
    // A month with no posting at all says so.
    EXPECT_EQ(GeradorArquivosSIM(*core::gBD[0])
                  .Mensagem(QStringLiteral("/dados/"), *MesEnvio::DoDigitado(QStringLiteral("052024")), QStringList(6)),
              QStringLiteral(
                  "Nenhum arquivo gerado para o mês 05/2024: o mês não tem linhas nas tabelas de exportação."));
}

// A month checked while the month its vehicles were sent in was never built: the check has nothing
// against it, the build finds no vehicle record, and the write says which month must go first.
TEST_F(ExportacaoTCETest, MesCujosVeiculosNuncaForamExportadosDizQualMesGerarAntes) {
    u.executa(0, QStringLiteral("UPDATE Veiculo SET Envio = '012024' WHERE Envio = '032024' OR Envio = '022024'"));
    u.executa(0, QStringLiteral("UPDATE Veiculo_locado SET Envio = '012024'"));
    u.executa(0, QStringLiteral("UPDATE Veiculo_cedido SET Envio = '012024'"));
    u.executa(0, QStringLiteral("DELETE FROM Tabela_989"));
    ASSERT_TRUE(verifica().isEmpty());
    EXPECT_EQ(gera(), QStringList(6));
    EXPECT_EQ(GeradorArquivosSIM(*core::gBD[0]).Mensagem(saida.path(), kMarco, QStringList(6)),
              QStringLiteral("Nenhum arquivo gerado para o mês 03/2024: os lançamentos do mês são de veículos "
                             "enviados em 01/2024, mês ainda não exportado. Verifique e gere antes os arquivos de "
                             "01/2024."));
    // January built first, March then carries every posting.
    const MesEnvio janeiro = *MesEnvio::DoDigitado(QStringLiteral("012024"));
    ASSERT_TRUE(run().VerificaInformacoes(janeiro, QDate(2024, 4, 5)).criticas.isEmpty());
    ASSERT_TRUE(verifica().isEmpty());
    const QStringList arquivos = gera();
    EXPECT_EQ(Conta(u, "Tabela_994", "202403"), QStringLiteral("3"));
    EXPECT_EQ(GeradorArquivosSIM(*core::gBD[0]).Mensagem(QStringLiteral("/dados/"), kMarco, arquivos),
              QStringLiteral("Arquivos gerados na pasta: /dados/\n\n\n\n\nCV202403.VCL\nCM202403.VCL"));
}

// Fill-ups, parts replacements and services dated in the month without a month of sending would be
// in no month's files: each is a finding, and the month is not built.
TEST_F(ExportacaoTCETest, LancamentosDoMesSemMesDeEnvioSaoCriticas) {
    u.executa(0, QStringLiteral("UPDATE Abastecimento SET Envio = Null WHERE [Numero abastece] = '03.06.001'"));
    u.executa(0, QStringLiteral("UPDATE Reposicao SET Envio = ''"));
    u.executa(0, QStringLiteral("UPDATE Servicos SET Envio = '000000'"));
    const CriticasTCE criticas = verifica();
    EXPECT_EQ(erros(), (QStringList{
                           QStringLiteral("ABASTECIMENTO|ABC-1234|MÊS DE ENVIO|SEM MÊS DE ENVIO - Nº 03.06.001 DE 06/03/2024"),
                           QStringLiteral("REPOSIÇÃO DE PEÇAS|QRS-5678|MÊS DE ENVIO|SEM MÊS DE ENVIO - Nº 03.15.001 DE 15/03/2024"),
                           QStringLiteral("SERVIÇO|MNO-9012|MÊS DE ENVIO|SEM MÊS DE ENVIO - Nº 03.20.002 DE 20/03/2024"),
                       }));
    EXPECT_EQ(criticas.size(), 3);
    EXPECT_EQ(Conta(u, "Tabela_994", "202403"), QStringLiteral("0"));
    // A posting sent in another month is that month's, not a finding.
    u.executa(0, QStringLiteral("UPDATE Abastecimento SET Envio = '042024' WHERE [Numero abastece] = '03.06.001'"));
    u.executa(0, QStringLiteral("UPDATE Reposicao SET Envio = '032024'"));
    u.executa(0, QStringLiteral("UPDATE Servicos SET Envio = '032024'"));
    EXPECT_TRUE(verifica().isEmpty());
}

TEST_F(ExportacaoTCETest, ReescreverOMesSubstituiOsArquivosComAsCorrecoesAMao) {
    ASSERT_TRUE(verifica().isEmpty());
    ASSERT_EQ(gera().size(), 6);
    // Hand edits of the review windows: punctuated documents, a list item as document kind, a
    // double quote in a name; a table that lost its rows.
    u.executa(0, QStringLiteral("UPDATE Tabela_989 SET Cnpjproprietario = '12.345.678/0001-95', "
                                "Nome = 'PREFEITURA \"NOVA\"' WHERE Codigo_v = '001' AND Envio = '202403'"));
    u.executa(0, QStringLiteral("UPDATE Tabela_995 SET Tipo_doc = '1-CNPJ', Doc2 = '04.252.011/0001-10', "
                                "Cpf = '987.654.321-00' WHERE Ordemservico = 'S240320002'"));
    u.executa(0, QStringLiteral("DELETE FROM Tabela_991 WHERE Envio = '202403'"));
    QStringList esperados = kNomes;
    esperados[2].clear();
    EXPECT_EQ(gera(), esperados);

    QByteArray vm = kVM;
    vm.replace("\"12345678000195\",\"PREFEITURA MUNICIPAL DE SAO JOSE D'AGUA\"",
               "\"12345678000195\",\"PREFEITURA NOVA\"");
    EXPECT_EQ(Le(saida.filePath(kNomes[0])), vm);
    QByteArray cm = kCM;
    cm.replace("80600,\"\",\"\",\"\",", "80600,\"1\",\"04252011000110\",\"\",");
    EXPECT_EQ(Le(saida.filePath(kNomes[5])), cm);
    EXPECT_FALSE(QFile::exists(saida.filePath(kNomes[2])));
    EXPECT_EQ(Le(saida.filePath(kNomes[1])), kVL);
    // One line per table in order: the ceded vehicles' table, without a file, leaves its line blank.
    EXPECT_EQ(GeradorArquivosSIM(*core::gBD[0]).Mensagem(QStringLiteral("/dados/"), kMarco, esperados),
              QStringLiteral("Arquivos gerados na pasta: /dados/\nVM202403.VCL\nVL202403.VCL\n\nDV202403.VCL\n"
                             "CV202403.VCL\nCM202403.VCL\n") + kForaDosArquivos);
}

// A file's name that is a symbolic link to a file stays a link and its file takes the month's
// lines; a pipe, a device or a link to a device under the name is refused, left as it is, and
// said with its reason (the court reads these as files).
TEST_F(ExportacaoTCETest, LigacaoDispositivoOuFilaNoNomeDeUmArquivo) {
    ASSERT_TRUE(verifica().isEmpty());
    for (const zov::teste::NoDestino caso : zov::teste::kNosDestino) {
        SCOPED_TRACE(zov::teste::NomeDoCaso(caso));
        QTemporaryDir pasta;
        const QString vm = pasta.filePath(kNomes[0]);
        const zov::teste::NomeNoDestino no(caso, vm);
        if (!no.Pronto()) GTEST_SKIP() << "a device node cannot be made here (the test needs root)";
        QString dito;
        try {
            EXPECT_EQ(run().GeraArquivosSIM(kMarco, pasta.path(), marca), kNomes);
        } catch (const std::exception& e) {
            dito = QString::fromStdString(e.what());
        }
        EXPECT_TRUE(no.ComoEstava());
        if (caso == zov::teste::NoDestino::LigacaoParaArquivo) {
            EXPECT_EQ(dito, QString());
            EXPECT_EQ(no.ConteudoDoAlvo(), kVM);
            EXPECT_EQ(QDir(no.PastaDoAlvo()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(no.Alvo()).fileName()});
        } else {
            EXPECT_EQ(dito, QStringLiteral("Os arquivos do mês 03/2024 não foram gravados na pasta %1, que ficou como "
                                           "estava.\nNão foi possível gravar o arquivo \"%2\": não é um arquivo comum, e "
                                           "sim um dispositivo ou canal do sistema.")
                                .arg(pasta.path(), vm));
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{kNomes[0]});
        }
    }
}

// Every entry of a folder, hidden ones included, with the bytes of each regular file; a folder or
// a node is listed by its kind, never opened.
QMap<QString, QByteArray> Retrato(const QString& pasta) {
    QMap<QString, QByteArray> retrato;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo info(dir.filePath(nome));
        retrato[nome] = info.isSymLink() ? QByteArray("(ligação)")
                        : info.isDir()   ? QByteArray("(pasta)")
                        : info.isFile()  ? Le(info.filePath())
                                         : QByteArray("(nó)");
    }
    return retrato;
}

// The six files are one month for the court's system. An earlier export of the month lies in the
// folder (the ceded vehicles' file too, whose table has since lost its rows), and the sixth file's
// name is taken by a folder or a pipe: the run is refused, saying the folder was left as it was,
// and the folder holds the earlier five byte for byte, the stale file included, the sixth name as
// it was, nothing beside them.
TEST_F(ExportacaoTCETest, SextoArquivoRecusadoDeixaOsCincoAnterioresComoEstavam) {
    ASSERT_TRUE(verifica().isEmpty());
    u.executa(0, QStringLiteral("DELETE FROM Tabela_991 WHERE Envio = '202403'"));
    for (const bool fila : {false, true}) {
        SCOPED_TRACE(fila ? "fila" : "pasta");
        QTemporaryDir pasta;
        for (int i = 0; i < 5; ++i) {
            QFile f(pasta.filePath(kNomes[i]));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("\"do mes anterior\"," + kNomes[i].toLatin1() + "\r\n");
        }
        const QString sexto = pasta.filePath(kNomes[5]);
        std::optional<zov::teste::NomeNoDestino> no;
        if (fila)
            no.emplace(zov::teste::NoDestino::Fila, sexto);
        else
            ASSERT_TRUE(QDir(pasta.path()).mkpath(kNomes[5] + QStringLiteral("/ocupada")));
        ASSERT_TRUE(!no || no->Pronto());
        const auto antes = Retrato(pasta.path());
        QString dito;
        try {
            run().GeraArquivosSIM(kMarco, pasta.path(), marca);
            ADD_FAILURE() << "the month was written over a " << (fila ? "pipe" : "folder");
        } catch (const std::exception& e) {
            dito = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(dito, QStringLiteral("Os arquivos do mês 03/2024 não foram gravados na pasta %1, que ficou como estava.\n"
                                       "Não foi possível gravar o arquivo \"%2\": %3.")
                            .arg(pasta.path(), sexto,
                                 fila ? QStringLiteral("não é um arquivo comum, e sim um dispositivo ou canal do sistema")
                                      : QStringLiteral("é uma pasta, não um arquivo")));
        EXPECT_EQ(Retrato(pasta.path()), antes);
        EXPECT_TRUE(!no || no->ComoEstava());
    }
}

// A rename that fails half-way through putting the six in place (the fourth file's, after three
// took their names): the three are put back, the folder holds the earlier month byte for byte and
// nothing beside it, and the run says so with the system's cause. When putting the first back
// fails too, the run says which name no longer holds the earlier file, never that the folder is as
// it was.
TEST_F(ExportacaoTCETest, RenomeacaoQueFalhaNoMeioDevolveOMesAnteriorOuDizOQueMudou) {
    ASSERT_TRUE(verifica().isEmpty());
    for (const bool devolve : {true, false}) {
        SCOPED_TRACE(devolve ? "devolve" : "não devolve");
        QTemporaryDir pasta;
        ASSERT_EQ(run().GeraArquivosSIM(kMarco, pasta.path(), marca), kNomes);
        u.executa(0, QStringLiteral("UPDATE Usuario SET Codigo_municipio = '%1'").arg(devolve ? "042" : "043"));
        ASSERT_TRUE(verifica().isEmpty());
        const auto antes = Retrato(pasta.path());
        ASSERT_EQ(antes.size(), 6);
        const QString primeiro = pasta.filePath(kNomes[0]);
        const QString quarto = pasta.filePath(kNomes[3]);
        QStringList colocados;
        int noPrimeiro = 0, noQuarto = 0;
        // The first rename onto a name puts the new file there; the second puts the earlier back.
        const auto falha = engine::costuras::FalhaAoRenomear.EmTeste([&](const QString&, const QString& para) {
            if (para == quarto && ++noQuarto == 1) return EIO;
            if (para == primeiro && ++noPrimeiro == 2 && !devolve) return EIO;
            colocados << QFileInfo(para).fileName();
            return 0;
        });
        QString dito;
        try {
            run().GeraArquivosSIM(kMarco, pasta.path(), marca);
            ADD_FAILURE() << "the month was said written with a rename refused";
        } catch (const std::exception& e) {
            dito = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(colocados.contains(kNomes[2])) << "the rename failed before any file took its name";
        const QString causa = QStringLiteral("\nNão foi possível gravar o arquivo \"%1\": ").arg(quarto);
        if (devolve) {
            EXPECT_TRUE(dito.startsWith(QStringLiteral("Os arquivos do mês 03/2024 não foram gravados na pasta %1, que "
                                                       "ficou como estava.").arg(pasta.path()) + causa))
                << dito.toStdString();
            EXPECT_EQ(Retrato(pasta.path()), antes);
        } else {
            EXPECT_TRUE(dito.startsWith(QStringLiteral("Os arquivos do mês 03/2024 não foram gravados na pasta %1, e ela "
                                                       "não pôde voltar a ser como estava: %2 não é mais o que havia "
                                                       "antes. Gere os arquivos do mês de novo.")
                                            .arg(pasta.path(), kNomes[0]) + causa))
                << dito.toStdString();
            auto depois = Retrato(pasta.path());
            EXPECT_NE(depois.value(kNomes[0]), antes.value(kNomes[0]));
            for (int i = 1; i < 6; ++i)
                EXPECT_EQ(depois.value(kNomes[i]), antes.value(kNomes[i])) << kNomes[i].toStdString();
        }
    }
}

// A decimal comma a hand edit left in a bare field goes out as a point: every line keeps its
// field count.
TEST_F(ExportacaoTCETest, VirgulaNumCampoNuNaoQuebraALinha) {
    ASSERT_TRUE(verifica().isEmpty());
    u.executa(0, QStringLiteral("UPDATE Tabela_994 SET Qtdposta = '32,5', Valorlitro = '6,19' "
                                "WHERE Dataabastecimento = '20240305'"));
    u.executa(0,
              QStringLiteral("UPDATE Tabela_995 SET Totalservico = '150,00' WHERE Totalservico = '150.00'"));
    ASSERT_EQ(gera(), kNomes);
    QByteArray cv = kCV;
    cv.replace(",40.000,6.19,", ",32.5,6.19,");
    EXPECT_EQ(Le(saida.filePath(kNomes[4])), cv);
    EXPECT_EQ(Le(saida.filePath(kNomes[5])), kCM);
}

// A run killed mid-build (SIGKILL from this process) leaves the month's tables and the critique
// as they were before it.
TEST_F(ExportacaoTCETest, RodadaMortaNoMeioDaConstrucaoDeixaAsTabelasComoEstavam) {
    ASSERT_TRUE(verifica().isEmpty());
    u.executa(0, QStringLiteral("UPDATE Tabela_989 SET Nome = 'CORRIGIDO A MAO' WHERE Codigo_v = '002' AND Envio = '202403'"));
    u.insere(0, "Tabela_erro", {{"Tabela", "ANTIGA"}, {"Critica", "DE OUTRA RODADA"}});
    auto retrato = [&] {
        QStringList r;
        for (const char* tabela : {"Tabela_989", "Tabela_990", "Tabela_991", "Tabela_992", "Tabela_994", "Tabela_995"})
            r << Conta(u, tabela, "202403");
        r << u.consulta(0, QStringLiteral("SELECT Nome FROM Tabela_989 WHERE Codigo_v = '002'"));
        r << erros();
        return r.join(u'|').toStdString();
    };
    const std::string antes = retrato();

    QProcess estacao;
    estacao.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/tce_estacao"), {u.pasta(), QStringLiteral("032024")});
    ASSERT_TRUE(estacao.waitForStarted(zov::teste::kGuardaMs));
    QByteArray saidaEstacao;
    while (!saidaEstacao.contains("construindo") && estacao.state() == QProcess::Running) {
        estacao.waitForReadyRead(zov::teste::kGuardaMs);
        saidaEstacao += estacao.readAllStandardOutput();
    }
    ASSERT_TRUE(saidaEstacao.contains("construindo")) << saidaEstacao.toStdString();
    estacao.kill(); // SIGKILL
    ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));

    EXPECT_EQ(retrato(), antes);
    // The unit is still usable: the next run builds the month again.
    EXPECT_TRUE(verifica().isEmpty());
    EXPECT_EQ(Conta(u, "Tabela_995", "202403"), QStringLiteral("3"));
}

// The six files are of one build whatever another station commits while they are written: the
// mark and the six tables are read in one read transaction. Another station checks the month again
// (under another municipality code, so that every row of its build differs) while the writer holds
// its reading after the VM rows: its check cannot commit in the middle of that reading (waiting for
// no lock, it is refused at once), and every file is the first build's. Once the reading is over the
// other station's check goes through, and writing against the first check's mark is then refused
// with nothing written or removed.
TEST_F(ExportacaoTCETest, OutraVerificacaoNoMeioDaLeituraNaoMisturaDuasConstrucoes) {
    ASSERT_TRUE(verifica().isEmpty());
    u.executa(0, QStringLiteral("UPDATE Usuario SET Codigo_municipio = '042'"));
    GeradorArquivosSIM gerador(*core::gBD[0]);
    int outra = -2;
    const auto aposLeitura = gerador.aposLeitura.EmTeste([&](int etapa) {
        if (etapa == 1) // the VM rows read, the other five tables still to come
            outra = teste::OutraEstacaoVerifica(u.pasta(), kMarco.digitado());
    });
    const QStringList arquivos = gerador.Gera(kMarco, saida.path(), marca);
    EXPECT_EQ(outra, 5) << "the other station's check committed in the middle of the reading";
    ASSERT_EQ(arquivos, kNomes);
    const QByteArray esperados[] = {kVM, kVL, kVC, kDV, kCV, kCM};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Le(saida.filePath(kNomes[i])).toStdString(), esperados[i].toStdString()) << kNomes[i].toStdString();

    ASSERT_EQ(teste::OutraEstacaoVerifica(u.pasta(), kMarco.digitado()), 0);
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT DISTINCT Codigomunicipio994 FROM Tabela_994 WHERE Envio = '202403'")),
              QStringList{QStringLiteral("042")});
    EXPECT_THROW(gera(), MesVerificadoDeNovo);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Le(saida.filePath(kNomes[i])).toStdString(), esperados[i].toStdString()) << kNomes[i].toStdString();
}

// The station's note as a test plays it: ends the other station's reader (started later), or gives
// up, and counts the calls made on a thread other than the one it was installed on.
class NotaDeTeste : public engine::AguardaArquivo {
public:
    NotaDeTeste(std::optional<zov::teste::LeitorDoArquivo>& leitor, bool desiste) : m_leitor(leitor), m_desiste(desiste) {
        engine::DefineAguardaArquivo(this);
    }
    ~NotaDeTeste() override { engine::DefineAguardaArquivo(nullptr); }
    bool Continua(const QString&) override {
        ++chamadas;
        if (std::this_thread::get_id() != m_thread) ++emOutraThread;
        if (m_desiste) return false;
        if (m_leitor) m_leitor->Termina();
        return true;
    }
    void Terminou() override { ++terminadas; }
    int chamadas = 0, emOutraThread = 0, terminadas = 0;

private:
    std::optional<zov::teste::LeitorDoArquivo>& m_leitor;
    bool m_desiste;
    std::thread::id m_thread = std::this_thread::get_id();
};

// The month's files are read on a thread of their own (one read transaction). Started while another
// station's commit waits behind a reader (the sqlite3 shell holding a read transaction longer than
// the busy timeout; the commit's pending lock keeps every new reader out), the reading waits instead
// of failing, its wait shown by the station's note on this thread, and the six files are written
// once the reader ends. Given up, nothing is written and the reason is told in words.
TEST_F(ExportacaoTCETest, LeituraDoMesAguardaOutraEstacaoComANotaOuDesiste) {
    ASSERT_TRUE(verifica().isEmpty());
    const QString arquivo = core::gBD[0]->Name();
    engine::Conexao& conexao = core::gBD[0]->conexao();
    for (const bool desiste : {false, true}) {
        SCOPED_TRACE(desiste ? "desiste" : "espera");
        QTemporaryDir pasta;
        // The other station's reader and commit begin once the month's statements are described
        // (this thread's read ended): the reading thread's first read meets them.
        std::optional<zov::teste::LeitorDoArquivo> leitor;
        std::optional<zov::teste::CommitAtrasDoLeitor> outraEstacao;
        bool aguardando = false;
        std::optional aposLeitura(conexao.aposLeitura.EmTeste([&] {
            if (leitor) return;
            leitor.emplace(arquivo);
            outraEstacao.emplace(arquivo, QStringLiteral("UPDATE Usuario SET Codigo_municipio = Codigo_municipio"));
            aguardando = outraEstacao->Aguardando();
        }));
        const auto fim = qScopeGuard([&] {
            aposLeitura.reset();
            if (leitor) leitor->Termina();
        });
        NotaDeTeste nota(leitor, desiste);
        QStringList arquivos;
        QString erro;
        try {
            arquivos = GeradorArquivosSIM(*core::gBD[0]).Gera(kMarco, pasta.path(), marca);
        } catch (const engine::DbError& e) {
            erro = e.descricao();
        }
        ASSERT_TRUE(aguardando) << "the other station's commit did not wait behind the reader";
        EXPECT_GE(nota.chamadas, 1) << "the reading did not wait with the note";
        EXPECT_EQ(nota.emOutraThread, 0) << "the note was called on the reading thread";
        EXPECT_EQ(nota.terminadas, 1);
        if (desiste) {
            EXPECT_TRUE(erro.startsWith(QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação")))
                << erro.toStdString();
            EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty())
                << QDir(pasta.path()).entryList(QDir::Files).join(u' ').toStdString();
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            ASSERT_EQ(arquivos, kNomes);
            const QByteArray esperados[] = {kVM, kVL, kVC, kDV, kCV, kCM};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Le(pasta.filePath(kNomes[i])), esperados[i]) << kNomes[i].toStdString();
        }
        aposLeitura.reset();
        leitor->Termina();
        EXPECT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
    }
}

// Two stations write the same month's files into one folder at once, on a share where putting a
// file in place is slow: this station holds its writing once VM, VL and VC are written beside their
// names, and meanwhile the other station (a process of its own) checks the month again under another
// municipality code, so that every file of its build differs, and writes the month's files into the
// same folder. The folder ends with the six files of one state, and a station that did not write
// them is told so: here the other one, which finds the folder's lock and writes nothing.
TEST_F(ExportacaoTCETest, DuasEstacoesGerandoOMesNaMesmaPastaDeixamSeisArquivosDeUmEstado) {
    ASSERT_TRUE(verifica().isEmpty());
    GeradorArquivosSIM gerador(*core::gBD[0]);
    int saidaOutra = -2;
    QByteArray textoOutra;
    const auto antesDeColocar = gerador.antesDeColocar.EmTeste([&](const QString& nome) {
        if (nome != kNomes[3])
            return; // held once: VM, VL and VC written beside their names, DV too
        u.executa(0, QStringLiteral("UPDATE Usuario SET Codigo_municipio = '042'"));
        QProcess estacao;
        estacao.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/tce_estacao"),
                      {u.pasta(), kMarco.digitado(), QStringLiteral("gera"), saida.path()});
        // This station's writing goes on only once the other one has ended.
        if (!estacao.waitForFinished(zov::teste::kGuardaMs))
            estacao.kill();
        estacao.waitForFinished(zov::teste::kGuardaMs);
        textoOutra = estacao.readAllStandardOutput();
        saidaOutra = estacao.exitStatus() == QProcess::NormalExit ? estacao.exitCode() : -1;
    });
    ASSERT_EQ(gerador.Gera(kMarco, saida.path(), marca), kNomes);
    ASSERT_NE(saidaOutra, -2) << "the writing was held while the other station wrote";

    // The other station's check went through: its build is another state of the month.
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT DISTINCT Codigomunicipio994 FROM Tabela_994 WHERE Envio = '202403'")),
              QStringList{QStringLiteral("042")});
    const QByteArray esperados[] = {kVM, kVL, kVC, kDV, kCV, kCM};
    QStringList deOutroEstado;
    for (int i = 0; i < 6; ++i)
        if (Le(saida.filePath(kNomes[i])) != esperados[i])
            deOutroEstado << kNomes[i];
    EXPECT_TRUE(deOutroEstado.isEmpty()) << "files of another state beside this station's: "
                                         << deOutroEstado.join(u' ').toStdString();
    EXPECT_EQ(saidaOutra, 6) << "the other station said it wrote the files: " << textoOutra.toStdString();
    EXPECT_TRUE(QString::fromUtf8(textoOutra).startsWith(
        QStringLiteral("Outra estação está gerando agora os arquivos do mês 03/2024 na pasta")))
        << textoOutra.toStdString();
    QStringList nomes = kNomes;
    nomes.sort();
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files, QDir::Name), nomes) << "the lock file goes with the writing";
}

} // namespace
} // namespace zov::audit_export

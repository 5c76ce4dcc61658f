// The import of the older version's dBASE III files, written by an independent writer
// (python3-dbf, escreve_dbf.py): every mapping read back against the values written, empty and
// damaged files, unknown names, counters and header totals in either order, driver codes.
#include "DbfDeTeste.h"

#include "admin/correcoes/AvisosCorrecao.h"
#include "admin/correcoes/Costuras.h"
#include "admin/correcoes/ExportaTexto.h"
#include "admin/correcoes/ImportaDbf.h"
#include "admin/correcoes/LeitorDbf.h"
#include "admin/correcoes/frmFrm00390.h"
#include "apoio/DiscoPequeno.h"
#include "apoio/Espera.h"

#include "AplicacaoTeste.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/base/Recursos.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Workspace.h"

#include <functional>
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QTest>
#include "platform/ui/TarvoBotao.h"
#include "apoio/Capturas.h"
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QTimer>

namespace zov::admin {
namespace {

using core::teste::UnidadeDeTeste;

// The sqlite3 tool's answer to a query on the database file (the program's collation loaded),
// one row a line.
QString Sqlite3(const QString& banco, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                        QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), banco, sql});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString saida = QString::fromUtf8(p.readAllStandardOutput());
    if (saida.endsWith(u'\n')) saida.chop(1);
    return saida;
}

class ImportaDbf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        arquivos = new QTemporaryDir;
        QProcess python;
        python.start("/usr/bin/python3", {ZOV_SOURCE_DIR "/tests/admin/correcoes/escreve_dbf.py", arquivos->path()});
        ASSERT_TRUE(python.waitForFinished(zov::teste::kGuardaMs));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete arquivos;
        arquivos = nullptr;
    }
    void SetUp() override {
        u.insere(0, "Secretaria", {{"Codigo secretaria", "99"}, {"Descricao", "ANTIGA"}});
        u.insere(0, "Municipio", {{"Codigo_municipio", "999"}, {"Descricao", "ANTIGO"}});
        u.insere(0, "Contador_reposicao", {{"Mes contador", "12.31"}, {"NUMERO CONTADOR", "12.31.005"}});
        ASSERT_TRUE(u.abre());
    }
    ResultadoImportacao Importa(const QString& nome, const Progresso& progresso = {}) {
        return ImportaArquivoDBF(*core::gBD[0], core::gDBEngine().Workspaces(0), QDir(arquivos->path()).filePath(nome),
                                 progresso);
    }
    QStringList Q(const QString& sql) const { return u.consulta(0, sql); }

    static inline QTemporaryDir* arquivos = nullptr;
    UnidadeDeTeste u;
};

// HOME (and the XDG settings) in a temporary folder while alive, so the documents folder the
// export proposes (and creates) is never the real one.
struct CasaTemporaria {
    QTemporaryDir pasta;
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    CasaTemporaria() {
        qputenv("HOME", pasta.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", pasta.filePath("config").toUtf8());
    }
    ~CasaTemporaria() {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
    }
};

struct Caso {
    const char* arquivo;
    const char* tabela;
    int registros;
    const char* consulta;
    QStringList valores;
};

// What the import windows tell the user, kept while it lives: the messages, an engine error as
// "ERRO " and its description, and the questions, answered by `responde` (yes by default).
class AvisosGravados {
public:
    AvisosGravados() = default;
    AvisosGravados(const AvisosGravados&) = delete;
    AvisosGravados& operator=(const AvisosGravados&) = delete;

    QStringList mensagens, perguntas;
    std::function<bool()> responde;

private:
    decltype(costuras::MensagemDaCorrecao)::Troca m_mensagem = costuras::MensagemDaCorrecao.EmTeste(
        [this](QMessageBox::Icon, const QString& texto) { mensagens << texto; });
    decltype(costuras::ErroDaCorrecao)::Troca m_erro = costuras::ErroDaCorrecao.EmTeste(
        [this](const engine::DbError& e) { mensagens << "ERRO " + e.descricao(); });
    decltype(costuras::PerguntaDaCorrecao)::Troca m_pergunta =
        costuras::PerguntaDaCorrecao.EmTeste([this](const QString& texto) {
            perguntas << texto;
            return responde ? responde() : true;
        });
};

// The import window pointed at pasta imports its first file, by keys.
void ImportaOPrimeiroArquivo(const QString& pasta) {
    frmFrm00390 janela;
    const auto escolhaImportacao =
        janela.escolhePastaImportacao.EmTeste([&](const QString&) { return pasta; });
    MostraAtiva(janela);
    QTest::mouseClick(janela.findChild<QWidget*>("botPasta"), Qt::LeftButton);
    janela.File1()->setFocus();
    QTest::keyClick(janela.File1(), Qt::Key_Home);
    QTest::keyClick(janela.File1(), Qt::Key_Return);
}

TEST_F(ImportaDbf, CadaArquivoPeloSeuMapeamento) {
    const std::vector<Caso> casos{
        {"combusti.dbf", "Combustivel", 3,
         "SELECT Codigo_c & '|' & [Tipo combustivel] & '|' & Descricao FROM Combustivel ORDER BY Codigo_c",
         {"001|1 - COMBUSTÍVEL|GASOLINA ÇÃO", "002|2 - LUBRIFICANTE|ÓLEO 20W", "003|2 - LUBRIFICANTE|"}},
        {"MOTORIST.DBF", "Motorista", 3,
         "SELECT Codigo_m & '|' & Nome & '|' & Apelido & '|' & Format(Dt_nasci, 'yyyy-mm-dd') & '|' & Rg & '|' & Cpf & '|' & "
         "Habilitacao & '|' & Categoria & '|' & [Registro da habilitacao] & '|' & Format(Dtexsaude, 'yyyy-mm-dd') & '|' & "
         "Observacao FROM Motorista ORDER BY Codigo_m",
         {"0007|JOÃO DA SILVA|JÃO|1970-02-28|123|111.222.333-44|H1|AB|R1|2027-01-03|NENHUMA", "0099|BIA|||||||||",
          "12|ANA|||||||||"}},
        {"MUNICIPI.DBF", "Municipio", 2, "SELECT Codigo_municipio & '|' & Descricao FROM Municipio ORDER BY 1",
         {"041|SÃO JOSÉ", "100|"}},
        {"NATUREZA.DBF", "Natureza", 1, "SELECT Codigo_n & '|' & Descricao FROM Natureza", {"001|VIAGEM À CAPITAL"}},
        {"PECAS.DBF", "Pecas", 2, "SELECT Codigo_p & '|' & [Tipo pecas] FROM Pecas ORDER BY 1",
         {"0001|1 - PNEUS E CAMARAS", "0002|2 - REPOSIÇÃO DE PEÇAS"}},
        {"SECRETAR.DBF", "Secretaria", 2,
         "SELECT [Codigo secretaria] & '|' & Descricao & '|' & Responsavel & '|' & Matricula FROM Secretaria ORDER BY 1",
         {"01|SAÚDE|MARIA JOSÉ|123", "02|EDUCAÇÃO||"}},
        {"T_SERVIC.DBF", "Tipo_servico", 4, "SELECT [Codigo servico] & '|' & Nz(Tipo_servico, '-') FROM Tipo_servico ORDER BY 1",
         {"0001|1 - CONSERTOS DE CAMARAS E PNEUS", "0002|2 - LAVAGEM E LUBRIFICAÇÃO", "0003|3 - SERVIÇOS MECÂNICOS",
          "0004|"}},
        {"USUARIOP.DBF", "Usuario", 2,
         "SELECT Nome & '|' & Cep & '|' & Cgc & '|' & Numeracao & '|' & Nz(Orgao, '-') & '|' & Codigo_municipio & '|' & "
         "Gestor & '|' & Responsavel FROM Usuario ORDER BY Codigo_municipio",
         {"PREFEITURA DE SÃO JOSÉ|58000-123|01.234.567/0001-89|AUTOMÁTICA|2 - CAMARA|041|GESTOR|CONTADOR",
          "CÂMARA|12345-678||MANUAL||042||"}},
        {"VEICULO.DBF", "Veiculo", 2,
         "SELECT Codigo_v & '|' & Descricao_v & '|' & Tipo & '|' & Codigo_c & '|' & Capacidade & '|' & Odometro & '|' & "
         "Km_rodados & '|' & [Codigo secretaria] & '|' & Format(Dtseguro, 'yyyy-mm-dd') FROM Veiculo ORDER BY 1",
         {"001|AMBULÂNCIA|1 - PASSEIO|001|5|123456789012|1000|01|2026-06-30", "002|TRATOR|2 - EQUIPAMENTO|002|0|0|0|02|"}},
        {"ABASTECI.DBF", "Abastecimento", 5,
         "SELECT Format([Data abastece], 'yyyy-mm-dd') & '|' & [Numero abastece] & '|' & Autorizacao & '|' & Veiculo & '|' & "
         "Kmrodados & '|' & Kmmes FROM Abastecimento ORDER BY [Numero abastece]",
         {"2026-01-05|01.05.001|0000012345|001|123456|310", "2026-01-05|01.05.002||002|0|0",
          "2026-01-06|01.06.001|A1|001|9999999999|12345678", "2026-02-10|02.10.009||003|1|1",
          "2026-02-10|02.10.010||003|2|2"}},
        {"I_ABASTE.DBF", "Item abastece", 4,
         "SELECT [Numero abastece] & '|' & [Tipo combustivel] & '|' & Codigo_c & '|' & Qtd_posta & '|' & Total & '|' & "
         "[Codigo secretaria] FROM [Item abastece] ORDER BY [Numero abastece], Codigo_c",
         {"01.05.001|1 - COMBUSTÍVEL|001|1,5|10|01", "01.05.001|2 - LUBRIFICANTE|002|2,25|20|02",
          "01.05.001|1 - COMBUSTÍVEL|003|999999,999|30|03", "01.09.001|1 - COMBUSTÍVEL|001|1|5,55|04"}},
        {"RETORNO.DBF", "Retorno", 1,
         "SELECT Format(Dt_retorno, 'yyyy-mm-dd') & '|' & [Numero retorno] & '|' & Veiculo & '|' & Kmretorno FROM Retorno",
         {"2026-04-02|04.01.001|001|5000"}},
        {"VIAGENS.DBF", "Viagem", 2,
         "SELECT [Numero saida] & '|' & Motorista & '|' & Natureza & '|' & Kmsaida & '|' & Percuso FROM Viagem ORDER BY 1",
         {"04.01.001|0007|001|4900|IDA À CAPITAL", "04.01.002|0099|001|10|"}},
        {"REPOSICA.DBF", "Reposicao", 2, "SELECT [Numero reposicao] & '|' & Veiculo FROM Reposicao ORDER BY 1",
         {"03.01.001|001", "03.01.002|002"}},
        {"I_REPOSI.DBF", "Item reposicao", 3,
         "SELECT [Numero reposicao] & '|' & [Tipo reposicao] & '|' & Codigo_p & '|' & Qtd_peca & '|' & Total FROM "
         "[Item reposicao] ORDER BY 1",
         {"03.01.001|1 - PNEUS E CAMARAS|0001|4|400", "03.01.001|2 - REPOSIÇÃO DE PEÇAS|0002|1|35,5",
          "09.09.999|2 - REPOSIÇÃO DE PEÇAS|0002|1|1"}},
        {"SERVICOS.DBF", "Servicos", 1, "SELECT [Numero servico] & '|' & Veiculo FROM Servicos", {"05.03.001|001"}},
        {"I_SERVIC.DBF", "Item servico", 2,
         "SELECT [Codigo servico] & '|' & Nz(Tipo_servico, '-') & '|' & Total FROM [Item servico] ORDER BY 1",
         {"0002|2 - LAVAGEM E LUBRIFICAÇÃO|12,5", "0003||7,5"}},
    };
    QStringList vistos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const auto r = Importa(c.arquivo);
        EXPECT_EQ(r.tabela, c.tabela);
        EXPECT_EQ(r.registros, c.registros);
        EXPECT_EQ(Q(c.consulta), c.valores);
        const QStringList log = core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]);
        EXPECT_TRUE(log.last().endsWith(QStringLiteral("Importar dados: %1 em %2, %3 registro(s)")
                                            .arg(c.arquivo, c.tabela)
                                            .arg(c.registros)))
            << log.last().toStdString();
        vistos << QString(c.arquivo).toUpper();
    }
    vistos.sort();
    QStringList todos = ArquivosImportaveis();
    todos.sort();
    EXPECT_EQ(vistos, todos);
    // Counters: one row per day, the day's highest number; the old rows gone.
    EXPECT_EQ(Q("SELECT [Mes contador] & '|' & [NUMERO CONTADOR] FROM Contador_abastece ORDER BY 1"),
              (QStringList{"01.05|01.05.002", "01.06|01.06.001", "02.10|02.10.010"}));
    EXPECT_EQ(Q("SELECT [Mes contador] & '|' & [NUMERO CONTADOR] FROM Contador_reposicao ORDER BY 1"),
              (QStringList{"03.01|03.01.002"}));
    EXPECT_EQ(Q("SELECT [Mes contador] FROM Contador_saida ORDER BY 1"), QStringList{"04.01"});
    // Totals from the items, the fill-up with its last item's secretaria; an item without header
    // changes no header.
    EXPECT_EQ(Q("SELECT [Numero abastece] & '|' & [Total abastece] & '|' & Nz([Codigo secretaria], '') FROM Abastecimento "
                "ORDER BY 1"),
              (QStringList{"01.05.001|60|03", "01.05.002|0|", "01.06.001|0|", "02.10.009|0|", "02.10.010|0|"}));
    EXPECT_EQ(Q("SELECT [Numero reposicao] & '|' & [Total reposicao] FROM Reposicao ORDER BY 1"),
              (QStringList{"03.01.001|435,5", "03.01.002|0"}));
    EXPECT_EQ(Q("SELECT '' & [Total servico] FROM Servicos"), QStringList{"20"});
}

TEST_F(ImportaDbf, TotaisSaemDosItensEmQualquerOrdemESemDobrar) {
    // Items first, then the header, then the items again.
    Importa("I_ABASTE.DBF");
    for (const char* arquivo : {"ABASTECI.DBF", "I_ABASTE.DBF", "I_ABASTE.DBF", "ABASTECI.DBF"}) {
        Importa(arquivo);
        EXPECT_EQ(Q("SELECT '' & [Total abastece] FROM Abastecimento WHERE [Numero abastece] = '01.05.001'"),
                  QStringList{"60"})
            << arquivo;
    }
    EXPECT_EQ(Q("SELECT Count(*) FROM [Item abastece]"), QStringList{"4"});
}

TEST_F(ImportaDbf, CodigosDeMotoristaCompletadosUmaVezComAsViagensLigadas) {
    Importa("VIAGENS.DBF"); // the trips first: their codes are padded already
    Importa("MOTORIST.DBF");
    EXPECT_EQ(Q("SELECT v.[Numero saida] & '|' & m.Nome FROM Viagem v INNER JOIN Motorista m ON m.Codigo_m = v.Motorista "
                "ORDER BY 1"),
              (QStringList{"04.01.001|JOÃO DA SILVA", "04.01.002|BIA"}));
    // A trip left with a three-character code from elsewhere follows the drivers' import.
    u.executa(0, "UPDATE Viagem SET Motorista = '007' WHERE [Numero saida] = '04.01.001'");
    Importa("MOTORIST.DBF");
    EXPECT_EQ(Q("SELECT Motorista FROM Viagem ORDER BY [Numero saida]"), (QStringList{"0007", "0099"}));
}

TEST_F(ImportaDbf, ArquivoVazioDanificadoOuDesconhecidoNaoMudaNada) {
    const QStringList secretarias = Q("SELECT [Codigo secretaria] FROM Secretaria");
    const QStringList municipios = Q("SELECT Codigo_municipio FROM Municipio");
    EXPECT_EQ(Importa("vazia/SECRETAR.DBF").registros, 0);
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Secretaria"), secretarias);
    struct Falha {
        const char* arquivo;
        int numero;
        const char* diz;
    };
    // The file cut 50 bytes short ends in its second record of three.
    for (const Falha f : {Falha{"vazia/MUNICIPI.DBF", 3343, "termina antes do fim do registro 2, mas o cabeçalho declara 3"},
                          Falha{"vazia/OUTRO.DBF", 3011, ""}, Falha{"NADA.DBF", 3011, ""}}) {
        SCOPED_TRACE(f.arquivo);
        try {
            Importa(f.arquivo);
            ADD_FAILURE();
        } catch (const engine::DbError& e) {
            EXPECT_EQ(e.numero(), f.numero);
            EXPECT_TRUE(e.descricao().contains(QString::fromUtf8(f.diz))) << e.descricao().toStdString();
        }
    }
    EXPECT_EQ(Q("SELECT Codigo_municipio FROM Municipio"), municipios);
    // A cancel half-way leaves the table as it was.
    EXPECT_THROW(Importa("MUNICIPI.DBF", [](int porcento) { return porcento < 50; }), engine::DbError);
    EXPECT_EQ(Q("SELECT Codigo_municipio FROM Municipio"), municipios);
    // A file in the Windows code page keeps its accents.
    Importa("vazia/NATUREZA.DBF");
    EXPECT_EQ(Q("SELECT Descricao FROM Natureza"), QStringList{"AÇÃO SOCIAL"});
}

// Memos written by python3-dbf come with their text, as the table's other texts (code page 850),
// line breaks kept, across blocks; the memo file ends inside the last memo's block.
TEST_F(ImportaDbf, MemorandosChegamComSeuTexto) {
    const QFileInfo memo(QDir(arquivos->path()).filePath("memo/VIAGENS.DBT"));
    ASSERT_TRUE(memo.exists());
    ASSERT_NE(memo.size() % 512, 0) << "o arquivo de memorandos deveria terminar num bloco incompleto";
    EXPECT_EQ(Importa("memo/VIAGENS.DBF").registros, 2);
    EXPECT_EQ(Sqlite3(u.arquivo(0), "SELECT [Numero saida] || '|' || Veiculo || '|' || Percuso FROM Viagem ORDER BY 1")
                  .toStdString(),
              "04.01.001|001|IDA À CAPITAL\n04.02.001|002|VOLTA");
    EXPECT_EQ(Importa("memo/MOTORIST.DBF").registros, 3);
    EXPECT_EQ(Sqlite3(u.arquivo(0), "SELECT Codigo_m || '|' || quote(Observacao) FROM Motorista ORDER BY 1").toStdString(),
              ("0001|'USA ÓCULOS\r\nSÓ DIRIGE DE DIA'\n0002|''\n0003|'LINHA " + QString(600, 'X') + " FIM'").toStdString());
}

// A driver's remark of two lines, as the memo brings it (CR LF kept), stays one row of the text
// export: motorista.txt holds one line per driver, the remark's break written as a blank.
TEST_F(ImportaDbf, ObservacaoDeDuasLinhasFicaNumaLinhaDoArquivoTexto) {
    ASSERT_EQ(Importa("memo/MOTORIST.DBF").registros, 3);
    QTemporaryDir saida;
    const QList<int> linhas = GeraArquivosTexto(*core::gBD[0], saida.path(), {});
    EXPECT_EQ(linhas.value(ArquivosTexto().indexOf("motorista.txt")), 3);
    QFile f(QDir(saida.path()).filePath("motorista.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lidas = f.readAll().split('\n');
    ASSERT_EQ(lidas.takeLast(), QByteArray());
    ASSERT_EQ(lidas.size(), 3) << "a remark's line break split a driver's row";
    // Every field but the remark in its fixed width (299 with the blanks), then the remark whole.
    for (const QByteArray& linha : lidas) {
        ASSERT_TRUE(linha.endsWith('\r'));
        EXPECT_FALSE(linha.chopped(1).contains('\r'));
    }
    EXPECT_EQ(lidas[0].mid(299), QByteArray("USA OCULOS SO DIRIGE DE DIA\r"));
    EXPECT_EQ(lidas[1].size(), 299 + 1);
}

// A file of 30 items into a unit that holds a municipality's fill-ups: the headers of its items get
// their sums and their last item's secretaria, the headers whose items it replaced go back to 0
// with their secretaria kept, and a header that neither had nor gets items is not written. A file
// refused half-way (a repeated key in its last record) leaves every header as it was.
TEST(ImportaDbfNumaUnidadeCheia, SoOsCabecalhosDosItensMudam) {
    UnidadeDeTeste u;
    u.usaMunicipio(0.01, 1, 2026);
    ASSERT_TRUE(u.abre());
    u.executa(0, "INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, [Total abastece], "
                 "[Codigo secretaria]) VALUES (#12/31/2026#, '12.31.999', '001', 77.7, '99')");
    const QString banco = u.arquivo(0);
    const QStringList alvos = Sqlite3(banco, "SELECT [Numero abastece] FROM Abastecimento WHERE [Numero abastece] < '12.31.999' "
                                             "ORDER BY [Numero abastece] DESC LIMIT 3").split('\n');
    ASSERT_EQ(alvos.size(), 3);
    ASSERT_EQ(Sqlite3(banco, "SELECT count(*) > 1000 FROM Abastecimento"), "1");
    const QString outros = QStringLiteral("FROM Abastecimento WHERE [Numero abastece] NOT IN ('%1') AND [Numero abastece] <> "
                                          "'12.31.999'").arg(alvos.join("', '"));
    const QString secretariasAntes = Sqlite3(banco, "SELECT [Numero abastece] || ifnull([Codigo secretaria], '-') " + outros + " ORDER BY rowid");
    const QString tudoAntes = Sqlite3(banco, "SELECT [Numero abastece] || '|' || [Total abastece] || '|' || "
                                             "ifnull([Codigo secretaria], '-') FROM Abastecimento ORDER BY rowid");
    ASSERT_NE(Sqlite3(banco, "SELECT count(*) " + outros + " AND [Total abastece] <> 0"), "0");

    teste::DbfDeTeste itens;
    itens.campos = {{"DATA", 'D', 8},   {"NUM_ABAS", 'C', 9},      {"VEICULO", 'C', 3},   {"TIPO", 'C', 1},
                    {"CODIGO", 'C', 3}, {"QTD_POSTA", 'N', 10, 3}, {"TOTAL", 'N', 12, 2}, {"SECRETARIA", 'C', 2}};
    std::vector<zov::Decimal> somas(3);
    QStringList ultimas(3);
    for (int r = 0; r < 30; ++r) {
        const QByteArray total = QByteArray::number((r + 1) * 1.1 + 0.005 * (r % 2), 'f', 2);
        const QByteArray secretaria = QByteArray::number(r % 7 + 1).rightJustified(2, '0');
        itens.registros.push_back({{"20261201", alvos[r % 3].toLatin1(), "001", "C", QByteArray::number(r).rightJustified(3, '0'),
                                    "1.000", total, secretaria}});
        somas[size_t(r % 3)] += *zov::Decimal::parse(QString::fromLatin1(total), u'.', QChar());
        ultimas[r % 3] = QString::fromLatin1(secretaria);
    }
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("I_ABASTE.DBF");
    const auto grava = [&](const teste::DbfDeTeste& t) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.Bytes());
    };
    const auto importa = [&] {
        return ImportaArquivoDBF(*core::gBD[0], core::gDBEngine().Workspaces(0), arquivo, {});
    };
    // The last record repeats the first one's key: refused, nothing changed.
    teste::DbfDeTeste repetido = itens;
    repetido.registros.back() = repetido.registros.front();
    grava(repetido);
    EXPECT_THROW(importa(), engine::DbError);
    EXPECT_EQ(Sqlite3(banco, "SELECT [Numero abastece] || '|' || [Total abastece] || '|' || ifnull([Codigo secretaria], '-') "
                             "FROM Abastecimento ORDER BY rowid"),
              tudoAntes);

    grava(itens);
    EXPECT_EQ(importa().registros, 30);
    EXPECT_EQ(Sqlite3(banco, "SELECT count(*) FROM [Item abastece]"), "30");
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(Sqlite3(banco, QStringLiteral("SELECT printf('%.2f', [Total abastece]) || '|' || [Codigo secretaria] FROM "
                                                "Abastecimento WHERE [Numero abastece] = '%1'").arg(alvos[j])),
                  somas[size_t(j)].format(2, u'.', QChar()) + u'|' + ultimas[j])
            << alvos[j].toStdString();
    EXPECT_EQ(Sqlite3(banco, "SELECT count(*) " + outros + " AND [Total abastece] <> 0"), "0");
    EXPECT_EQ(Sqlite3(banco, "SELECT [Numero abastece] || ifnull([Codigo secretaria], '-') " + outros + " ORDER BY rowid"), secretariasAntes);
    EXPECT_EQ(Sqlite3(banco, "SELECT [Total abastece] || '|' || [Codigo secretaria] FROM Abastecimento WHERE "
                             "[Numero abastece] = '12.31.999'")
                  .toStdString(),
              "77.7|99");
    const QStringList log = core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]);
    EXPECT_TRUE(log.last().endsWith("Importar dados: I_ABASTE.DBF em Item abastece, 30 registro(s)")) << log.last().toStdString();
}

TEST_F(ImportaDbf, JanelaImportaOArquivoEscolhidoEGeraOsTextosNaPastaEscolhida) {
    AplicacaoDeTeste();
    const core::LeitorTexto leitorAnterior =
        core::DefineLeitorTextos([](int n) { return core::LeRecurso(n); });
    QStringList mensagens;
    QList<QMessageBox::Icon> icones;
    const auto mensagem = costuras::MensagemDaCorrecao.EmTeste([&](QMessageBox::Icon icone, const QString& texto) {
        mensagens << texto;
        icones << icone;
    });
    const auto erro = costuras::ErroDaCorrecao.EmTeste(
        [&](const engine::DbError& e) { mensagens << "ERRO " + QString::number(e.numero()); });
    const auto pergunta = costuras::PerguntaDaCorrecao.EmTeste([&](const QString&) { return true; });
    frmFrm00390 janela;
    const auto escolhaImportacao =
        janela.escolhePastaImportacao.EmTeste([&](const QString&) { return arquivos->path(); });
    MostraAtiva(janela);
    QTest::mouseClick(janela.findChild<QWidget*>("botPasta"), Qt::LeftButton);
    ASSERT_TRUE(janela.File1()->findItems("combusti.dbf", Qt::MatchExactly).size() == 1);
    const auto escolhe = [&](const QString& nome) {
        janela.File1()->setCurrentItem(janela.File1()->findItems(nome, Qt::MatchExactly).value(0));
        QTest::mouseClick(janela.BotOk(), Qt::LeftButton);
        return mensagens.takeLast();
    };
    EXPECT_EQ(escolhe("combusti.dbf"), "Importação concluída!");
    EXPECT_EQ(Q("SELECT Count(*) FROM Combustivel"), QStringList{"3"});
    janela.MostraPasta(QDir(arquivos->path()).filePath("vazia"));
    EXPECT_EQ(escolhe("SECRETAR.DBF"), "Tabela SECRETAR.DBF vázia!");
    EXPECT_EQ(escolhe("OUTRO.DBF"), "O arquivo OUTRO.DBF não é um dos arquivos da versão anterior.");
    EXPECT_EQ(escolhe("MUNICIPI.DBF"), "ERRO 3343");
    EXPECT_EQ(Q("SELECT Codigo_municipio FROM Municipio"), QStringList{"999"});
    core::teste::SalvaCaptura(janela.grab().toImage(), "frmFrm00390.png");
    // The text export into the folder chosen, created when missing.
    const CasaTemporaria casa;
    QTemporaryDir saida;
    const auto escolhaExportacao = janela.escolhePastaExportacao.EmTeste([&](const QString& inicio) {
        EXPECT_EQ(inicio, frmFrm00390::PastaExportacaoPadrao());
        return saida.filePath("textos");
    });
    QTest::mouseClick(janela.TarvoBotao1(), Qt::LeftButton);
    EXPECT_EQ(mensagens.takeLast(), "Ok");
    EXPECT_TRUE(QFile::exists(QDir(saida.filePath("textos")).filePath("combustivel.txt")));
    EXPECT_TRUE(QFile::exists(QDir(saida.filePath("textos")).filePath("secretaria.txt")));
    // Onto a full disk: the box names the export's folder and the cause, as an error of the
    // export's file, never the data folder's disk or network error.
    zov::teste::DiscoPequeno disco(1 << 20);
    if (disco.Montado()) {
        ASSERT_TRUE(disco.Enche());
        const auto escolhaCheia = janela.escolhePastaExportacao.EmTeste([&](const QString&) { return disco.Pasta(); });
        QTest::mouseClick(janela.TarvoBotao1(), Qt::LeftButton);
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(icones.last(), QMessageBox::Critical);
        EXPECT_TRUE(mensagens.last().startsWith(
            QStringLiteral("Os arquivos texto não foram gravados na pasta \"%1\", que ficou como estava.\n").arg(disco.Pasta())))
            << mensagens.last().toStdString();
        EXPECT_TRUE(mensagens.last().endsWith("não há espaço livre no disco.")) << mensagens.last().toStdString();
    }
    // A value wider than its field: the refusal's own words, as a warning the clerk can act on,
    // never the box of an unexpected error.
    u.insere(0, "Tipo_servico", {{"Codigo servico", "0001"}, {"Descricao", "REVISAO"}, {"Valor_hora", 12345678.9}});
    mensagens.clear();
    icones.clear();
    QTest::mouseClick(janela.TarvoBotao1(), Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join("\n").toStdString();
    EXPECT_TRUE(mensagens.last().startsWith("Tabela Tipo_servico, registro 1, campo Valor_hora: o valor 12345678.90"))
        << mensagens.last().toStdString();
    EXPECT_EQ(icones.last(), QMessageBox::Warning);
    // A number kept as text by another program: refused alike, as a warning naming where it is.
    u.executa(0, "UPDATE Tipo_servico SET Valor_hora = '12,5' WHERE [Codigo servico] = '0001'");
    mensagens.clear();
    icones.clear();
    QTest::mouseClick(janela.TarvoBotao1(), Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join("\n").toStdString();
    EXPECT_TRUE(mensagens.last().startsWith(
        "Tabela Tipo_servico, registro 1, campo Valor_hora: o valor \"12,5\" não é um número"))
        << mensagens.last().toStdString();
    EXPECT_EQ(icones.last(), QMessageBox::Warning);
    core::DefineLeitorTextos(leitorAnterior);
}

// An import that replaces a table asks first, No the answer that keeps it; Enter in the folder box
// starts nothing; a file that lacks a field of its mapping says which, in plain words.
TEST_F(ImportaDbf, JanelaPerguntaAntesDeSubstituirATabela) {
    AplicacaoDeTeste();
    for (const char* codigo : {"0001", "0002", "0003"})
        u.executa(0, "INSERT INTO Motorista (Codigo_m, Nome) VALUES (?, ?)", {codigo, QString("M") + codigo});
    const QStringList motoristas = Q("SELECT Codigo_m FROM Motorista ORDER BY 1");
    QStringList mensagens, perguntas;
    bool resposta = false;
    const auto mensagem = costuras::MensagemDaCorrecao.EmTeste(
        [&](QMessageBox::Icon, const QString& texto) { mensagens << texto; });
    const auto erro = costuras::ErroDaCorrecao.EmTeste(
        [&](const engine::DbError& e) { mensagens << "ERRO " + QString::number(e.numero()); });
    const auto pergunta = costuras::PerguntaDaCorrecao.EmTeste([&](const QString& texto) {
        perguntas << texto;
        return resposta;
    });
    frmFrm00390 janela;
    const auto escolhaImportacao =
        janela.escolhePastaImportacao.EmTeste([&](const QString&) { return arquivos->path(); });
    MostraAtiva(janela);
    QTest::mouseClick(janela.findChild<QWidget*>("botPasta"), Qt::LeftButton);
    // The file picked by typing its name in the list; Enter in the folder box does nothing.
    janela.File1()->setFocus();
    QTest::keyClicks(janela.File1(), "MOTORIST");
    ASSERT_EQ(janela.File1()->currentItem()->text().toUpper(), "MOTORIST.DBF");
    janela.Dir1()->setFocus();
    QTest::keyClick(janela.Dir1(), Qt::Key_Return);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
    // Enter on the file asks; No keeps the table.
    janela.File1()->setFocus();
    QTest::keyClick(janela.File1(), Qt::Key_Return);
    EXPECT_EQ(perguntas, QStringList{"A tabela Motorista tem 3 registros, que serão substituídos pelos 3 do arquivo. "
                                     "Confirma?"});
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(Q("SELECT Codigo_m FROM Motorista ORDER BY 1"), motoristas);
    // Yes replaces it.
    resposta = true;
    QTest::keyClick(janela.File1(), Qt::Key_Return);
    EXPECT_EQ(mensagens, QStringList{"Importação concluída!"});
    EXPECT_NE(Q("SELECT Codigo_m FROM Motorista ORDER BY 1"), motoristas);
    // A file without one of its fields: the reason itself, nothing asked, nothing changed.
    mensagens.clear();
    perguntas.clear();
    const QStringList secretarias = Q("SELECT [Codigo secretaria] FROM Secretaria");
    janela.MostraPasta(QDir(arquivos->path()).filePath("sem_campo"));
    janela.File1()->setFocus();
    QTest::keyClick(janela.File1(), Qt::Key_Home); // the folder's only file
    QTest::keyClick(janela.File1(), Qt::Key_Return);
    EXPECT_EQ(mensagens.join('|'), "O arquivo SECRETAR.DBF não tem o campo Matricula.");
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Secretaria"), secretarias);
}

// The window reads its file once: the rows the question counted are the rows written, even when
// the file changes on the disk while the question is open (here cut to a few bytes, which a second
// reading would refuse as damaged).
TEST_F(ImportaDbf, JanelaGravaAsLinhasQueAPerguntaContou) {
    AplicacaoDeTeste();
    Importa("MOTORIST.DBF");
    const QString linhas = "SELECT Codigo_m & '|' & Nome FROM Motorista ORDER BY 1";
    const QStringList esperado = Q(linhas);
    ASSERT_GT(esperado.size(), 1);
    u.executa(0, "DELETE FROM Motorista");
    u.executa(0, "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('7777', 'OUTRO')");
    QTemporaryDir pasta;
    const QString copia = QDir(pasta.path()).filePath("MOTORIST.DBF");
    ASSERT_TRUE(QFile::copy(QDir(arquivos->path()).filePath("MOTORIST.DBF"), copia));

    AvisosGravados avisos;
    avisos.responde = [&] {
        QFile f(copia);
        EXPECT_TRUE(f.resize(10));
        return true;
    };
    ImportaOPrimeiroArquivo(pasta.path());
    const QStringList &mensagens = avisos.mensagens, &perguntas = avisos.perguntas;
    EXPECT_EQ(perguntas, QStringList{QString("A tabela Motorista tem 1 registros, que serão substituídos pelos %1 do "
                                             "arquivo. Confirma?")
                                         .arg(esperado.size())});
    EXPECT_EQ(mensagens, QStringList{"Importação concluída!"});
    EXPECT_EQ(Q(linhas), esperado);
    EXPECT_EQ(Sqlite3(u.arquivo(0), "SELECT Count(*) FROM Motorista"), QString::number(esperado.size()));
}

// The export's chooser proposes the documents folder, created when missing, and takes a folder
// the user types that does not exist yet, creating it.
TEST_F(ImportaDbf, ExportacaoCriaAPastaPropostaEAPastaDigitada) {
    AplicacaoDeTeste();
    const CasaTemporaria casa;
    const QString documentos = frmFrm00390::PastaExportacaoPadrao();
    ASSERT_TRUE(documentos.startsWith(casa.pasta.path())) << documentos.toStdString();
    ASSERT_FALSE(QFileInfo::exists(documentos));
    QStringList mensagens;
    const auto mensagem = costuras::MensagemDaCorrecao.EmTeste(
        [&](QMessageBox::Icon, const QString& texto) { mensagens << texto; });
    const auto erro = costuras::ErroDaCorrecao.EmTeste(
        [&](const engine::DbError& e) { mensagens << "ERRO " + QString::number(e.numero()); });
    frmFrm00390 janela;
    QString escolhida;
    const auto escolhaExportacao = janela.escolhePastaExportacao.EmTeste([&](const QString& inicio) {
        escolhida = janela.PastaExportacaoPeloDialogo(inicio);
        return escolhida.startsWith(casa.pasta.path()) ? escolhida : QString(); // never export elsewhere
    });
    MostraAtiva(janela);
    // A name typed in the folder proposed, for a folder that does not exist yet.
    const QString digitada = QDir(documentos).filePath("textos");
    QString inicial, recusa;
    QTimer::singleShot(0, &janela, [&] {
        QFileDialog* escolha = nullptr;
        if (!zov::teste::EsperaQue([&] { return (escolha = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); })) {
            ADD_FAILURE() << "sem escolha de pasta";
            return;
        }
        inicial = escolha->directory().absolutePath();
        auto* nome = escolha->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(nome, "textos");
        // A refusal box ("Pasta não encontrada") would stop the test: it is noted and closed.
        QTimer::singleShot(0, escolha, [&] {
            if (auto* aviso = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                recusa = aviso->text();
                aviso->reject();
            }
        });
        QTest::keyClick(nome, Qt::Key_Return);
        if (escolha->isVisible()) escolha->reject(); // refused: end the chooser so the test goes on
    });
    QTest::mouseClick(janela.TarvoBotao1(), Qt::LeftButton);
    EXPECT_EQ(inicial, QDir(documentos).absolutePath());
    EXPECT_EQ(recusa.toStdString(), "");
    EXPECT_EQ(mensagens.join('|'), "Ok");
    EXPECT_EQ(escolhida.toStdString(), digitada.toStdString());
    EXPECT_TRUE(QFile::exists(QDir(digitada).filePath("secretaria.txt"))) << QDir(digitada).entryList().join(' ').toStdString();
}

struct ContaDoCabecalho {
    const char* nome;
    int guardados; // records the file holds
    int contados;  // records its header counts
    int apagados;  // of the records past the count, those marked deleted
    const char* pergunta; // empty: nothing is asked
    const char* mensagem;
};

class ImportaDbfContaDoCabecalho : public ImportaDbf, public ::testing::WithParamInterface<ContaDoCabecalho> {};

// A file whose header counts fewer records than it holds: the count is the rule (only the counted
// records go in), and the user is told how many were left out, before and after the import.
TEST_P(ImportaDbfContaDoCabecalho, DizQuantosRegistrosFicaramDeFora) {
    AplicacaoDeTeste();
    const ContaDoCabecalho& c = GetParam();
    teste::DbfDeTeste natureza;
    natureza.campos = {{"CODIGO", 'C', 3}, {"DESCRICAO", 'C', 40}};
    for (int i = 1; i <= c.guardados; ++i)
        natureza.registros.push_back({{QByteArray::number(i).rightJustified(3, '0'), "NATUREZA " + QByteArray::number(i)},
                                      i > c.guardados - c.apagados});
    QByteArray bytes = natureza.Bytes();
    teste::DbfDeTeste::Poe32(bytes, 4, quint32(c.contados));
    QTemporaryDir pasta;
    QFile arquivo(QDir(pasta.path()).filePath("NATUREZA.DBF"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size());
    arquivo.close();

    AvisosGravados avisos;
    ImportaOPrimeiroArquivo(pasta.path());
    const QStringList &mensagens = avisos.mensagens, &perguntas = avisos.perguntas;
    EXPECT_EQ(perguntas, *c.pergunta ? QStringList{QString::fromUtf8(c.pergunta)} : QStringList{});
    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
    // The counted records, and only those, are in the table.
    const QStringList esperados = [&] {
        QStringList codigos;
        for (int i = 1; i <= c.contados; ++i)
            codigos << QString::number(i).rightJustified(3, u'0');
        return codigos;
    }();
    if (c.contados > 0) EXPECT_EQ(Sqlite3(u.arquivo(0), "SELECT Codigo_n FROM Natureza ORDER BY 1").split('\n'), esperados);
    else EXPECT_EQ(Sqlite3(u.arquivo(0), "SELECT Count(*) FROM Natureza"), "0");
    EXPECT_EQ(LeitorDbf(arquivo.fileName()).AlemDaConta(), c.guardados - c.contados);
}

INSTANTIATE_TEST_SUITE_P(
    Correcoes, ImportaDbfContaDoCabecalho,
    ::testing::Values(
        ContaDoCabecalho{"DezDeVinte", 20, 10, 0,
                         "A tabela Natureza tem 0 registros, que serão substituídos pelos 10 do arquivo. O arquivo tem "
                         "mais 10 registro(s) além dos que o seu cabeçalho conta, que não serão importados (vale a conta "
                         "do cabeçalho). Confirma?",
                         "Importação concluída! O arquivo tem mais 10 registro(s) além dos que o seu cabeçalho conta, que "
                         "não foram importados (vale a conta do cabeçalho)."},
        ContaDoCabecalho{"AlemDaContaComApagados", 5, 3, 1,
                         "A tabela Natureza tem 0 registros, que serão substituídos pelos 3 do arquivo. O arquivo tem "
                         "mais 2 registro(s) além dos que o seu cabeçalho conta, que não serão importados (vale a conta "
                         "do cabeçalho). Confirma?",
                         "Importação concluída! O arquivo tem mais 2 registro(s) além dos que o seu cabeçalho conta, que "
                         "não foram importados (vale a conta do cabeçalho)."},
        ContaDoCabecalho{"NenhumContado", 4, 0, 0, "",
                         "Tabela NATUREZA.DBF vázia! O arquivo tem mais 4 registro(s) além dos que o seu cabeçalho "
                         "conta, que não serão importados (vale a conta do cabeçalho)."},
        ContaDoCabecalho{"TodosContados", 3, 3, 0,
                         "A tabela Natureza tem 0 registros, que serão substituídos pelos 3 do arquivo. Confirma?",
                         "Importação concluída!"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
} // namespace zov::admin

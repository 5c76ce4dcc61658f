// The fixed-width export of the generated municipality: every line at its layout's length, one
// line of each file byte for byte, the field forms, and a failed run leaving the folder as it was.
#include "admin/correcoes/ExportaTexto.h"

#include "apoio/DiscoPequeno.h"
#include "apoio/Espera.h"
#include "destinos/NomeNoDestino.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/base/Cp1252.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace zov::admin {
namespace {

using core::teste::UnidadeDeTeste;

QList<QByteArray> Linhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> linhas = f.readAll().split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

TEST(ExportaTexto, FormasDosCampos) {
    struct Caso {
        QString de, para;
    };
    for (const auto& c : {Caso{"AUTO-POSTO S.A.", "AUTOPOSTO SA"}, Caso{"LOCADORA ÁGUA  AZUL", "LOCADORA AGUA AZUL"},
                          Caso{"PEÇAS - ME", "PECAS  ME"}, Caso{"D'ÁGUA", "D'AGUA"}, Caso{"A---B", "A-B"},
                          Caso{"ÂNCORA", "ÂNCORA"}, Caso{"\"SÃO\" JOÃO", "SAO JOAO"}})
        EXPECT_EQ(SemAcentos(c.de), c.para) << c.de.toStdString();
    EXPECT_EQ(DuasDecimais(QVariant::fromValue(*zov::Decimal::parse(u"12,5"))), "12.50");
    EXPECT_EQ(DuasDecimais(QVariant::fromValue(*zov::Decimal::parse(u"0,125"))), "0.12");
    EXPECT_EQ(NumeroSimples(12345.5), "12345,5");
    EXPECT_EQ(NumeroSimples(40), "40");
    EXPECT_EQ(DataTexto(QDate(2026, 3, 5)), "2026-03-05");
    EXPECT_EQ(DataTexto(QVariant()), QString(10, ' '));
}

// The fields of a layout, by their widths, as a reader of the files takes them apart: field k of
// `linha` (the fields separated by one blank).
QByteArray Campo(const QByteArray& linha, const QList<int>& larguras, int k) {
    int inicio = 0;
    for (int i = 0; i < k; ++i) inicio += larguras[i] + 1;
    return linha.mid(inicio, larguras[k]);
}

// A number as a reader of the layout takes it: an optional minus sign, digits, at most one
// separator (the layout's) with digits after it, nothing else; nullopt when the field holds
// anything else.
std::optional<double> LeNumero(const QByteArray& campo, char separador) {
    const QRegularExpression forma(QStringLiteral("^-?[0-9]+(\\%1[0-9]+)?$").arg(QChar::fromLatin1(separador)));
    QString texto = QString::fromLatin1(campo);
    if (!forma.match(texto).hasMatch()) return std::nullopt;
    return texto.replace(u',', u'.').toDouble();
}

// Numbers and codes at the edges of their fields. One that fits is written whole, its sign first,
// and reads back as the stored number; one wider than its field stops the run, which names the
// table, the row and the field, and leaves the folder with the last export and the table as it was.
TEST(ExportaTexto, NumeroInteiroNoSeuCampoOuARecusaDizOnde) {
    UnidadeDeTeste u;
    ASSERT_TRUE(u.abre());
    for (const char* codigo : {"0001", "0002", "0003"})
        u.insere(0, "Tipo_servico", {{"Codigo servico", codigo}, {"Descricao", "REVISAO"}, {"Valor_hora", 10}});
    for (const char* codigo : {"001", "002", "003"})
        u.insere(0, "Veiculo", {{"Codigo_v", codigo}, {"Descricao_v", "CAMINHAO"}, {"Odometro", 1000}, {"Km_oleo", 500}});
    // The widths of the layouts up to the fields read: service types, vehicles.
    const QList<int> servico{4, 4, 11, 200, 10};
    const QList<int> veiculo{3, 40, 40, 9, 20, 20, 16, 3, 4, 4, 4, 20, 10, 12, 3, 2, 10, 3, 15, 10, 10, 13, 4, 15, 3, 15, 10};
    struct Caso {
        const char* tabela;
        const char* chave;  // the key field; the case's row is the second
        const char* campo;
        QVariant valor;
        const char* escrito; // the field as written; empty: refused
        const char* dito;    // the refusal's value and width
    };
    const Caso casos[] = {
        {"Tipo_servico", "Codigo servico", "Valor_hora", 1234567.89, "1234567.89", nullptr},  // the widest that fits
        {"Tipo_servico", "Codigo servico", "Valor_hora", -5.5, "-000005.50", nullptr},
        {"Tipo_servico", "Codigo servico", "Valor_hora", 0, "0000000.00", nullptr},
        {"Tipo_servico", "Codigo servico", "Valor_hora", 12345678.9, nullptr, "o valor 12345678.90 não cabe nas 10 posições"},
        {"Tipo_servico", "Codigo servico", "Valor_hora", -1234567.5, nullptr, "o valor -1234567.50 não cabe nas 10 posições"},
        {"Veiculo", "Codigo_v", "Odometro", 123456789012.0, "123456789012", nullptr},
        {"Veiculo", "Codigo_v", "Odometro", 12345678901.0, "012345678901", nullptr},
        {"Veiculo", "Codigo_v", "Odometro", -5.5, "-000000005,5", nullptr},
        {"Veiculo", "Codigo_v", "Odometro", 0.00001, "000000,00001", nullptr},
        {"Veiculo", "Codigo_v", "Odometro", 1e15, nullptr, "o valor 1000000000000000 não cabe nas 12 posições"},
        {"Veiculo", "Codigo_v", "Km_oleo", 12345678901.0, nullptr, "o valor 12345678901 não cabe nas 10 posições"},
    };
    QTemporaryDir saida;
    const QDir dir(saida.path());
    for (const Caso& c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString campo = QString::fromLatin1(c.campo);
        const bool servicos = tabela == "Tipo_servico";
        const QString arquivo = servicos ? "servico.txt" : "veiculo.txt";
        SCOPED_TRACE((tabela + " " + campo + " " + c.valor.toString()).toStdString());
        const QString segunda = servicos ? "0002" : "002";
        const QString atualiza = QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%3] = ?").arg(tabela, campo, c.chave);
        u.executa(0, atualiza, {0, segunda});
        GeraArquivosTexto(*core::gBD[0], saida.path(), {});
        QMap<QString, QByteArray> antes;
        for (const QString& nome : dir.entryList(QDir::Files)) antes[nome] = Linhas(dir.filePath(nome)).join('\n');
        u.executa(0, atualiza, {c.valor, segunda});
        const auto guardado = [&] {
            auto rs = core::gBD[0]->OpenRecordset(
                QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?").arg(campo, tabela, c.chave), {segunda});
            const QVariant v = rs->Fields(0).Value();
            return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toDouble() : v.toDouble();
        };
        const double valor = guardado();
        if (c.escrito) {
            GeraArquivosTexto(*core::gBD[0], saida.path(), {});
            const QByteArray lido = Campo(Linhas(dir.filePath(arquivo)).value(1),
                                          servicos ? servico : veiculo,
                                          servicos ? 4 : (campo == "Odometro" ? 13 : 26));
            EXPECT_EQ(lido, QByteArray(c.escrito));
            const std::optional<double> numero = LeNumero(lido, servicos ? '.' : ',');
            EXPECT_TRUE(numero.has_value()) << lido.toStdString();
            EXPECT_EQ(numero.value_or(-1), valor);
            u.executa(0, atualiza, {0, segunda});
            continue;
        }
        try {
            GeraArquivosTexto(*core::gBD[0], saida.path(), {});
            ADD_FAILURE() << "a value wider than its field was written";
        } catch (const engine::DbError& e) {
            EXPECT_EQ(e.numero(), engine::Erro::EstouroNumerico);
            const QString onde = QStringLiteral("Tabela %1, registro 2, campo %2: ").arg(tabela, campo);
            EXPECT_TRUE(e.descricao().startsWith(onde)) << e.descricao().toStdString();
            EXPECT_TRUE(e.descricao().contains(QString::fromUtf8(c.dito) + " do seu campo no arquivo " + arquivo))
                << e.descricao().toStdString();
        }
        QMap<QString, QByteArray> depois;
        for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden)) depois[nome] = Linhas(dir.filePath(nome)).join('\n');
        EXPECT_TRUE(depois == antes) << QStringList(depois.keys()).join(' ').toStdString();
        // The export only reads: the row keeps the value typed.
        EXPECT_EQ(guardado(), valor);
        u.executa(0, atualiza, {0, segunda});
    }
}

class ExportaMunicipio : public ::testing::Test {
protected:
    void SetUp() override {
        u.usaMunicipio(escala);
        ASSERT_TRUE(u.abre());
    }
    double escala = 0.2;
    UnidadeDeTeste u;
    QTemporaryDir saida;
};

// A small municipality (a row or more in every exported table), for the cases that run the export
// many times.
class ExportaMunicipioPequeno : public ExportaMunicipio {
protected:
    ExportaMunicipioPequeno() { escala = 0.02; }
};

TEST_F(ExportaMunicipio, CadaLinhaTemALarguraDoSeuLeiauteEAPrimeiraLinhaOsSeusBytes) {
    const QString pasta = saida.filePath("exportacao/nova"); // created by the run
    const QList<int> linhas = GeraArquivosTexto(*core::gBD[0], pasta, {});
    // Width of each layout: its fields and the blanks between them; the drivers' and vehicles'
    // notes, written whole, come on top.
    const QMap<QString, int> larguras{
        {"combustivel.txt", 237}, {"secretaria.txt", 265}, {"contrato1.txt", 262}, {"contrato2.txt", 32},
        {"motorista.txt", 299},   {"veiculo.txt", 382},    {"servico.txt", 233},   {"peca.txt", 219},
        {"fornecedor.txt", 301},  {"veicu_contra.txt", 19}, {"abastece_1.txt", 86}, {"abastece_2.txt", 93},
        {"reposicao_1.txt", 82},  {"reposicao_2.txt", 68}, {"servico_1.txt", 57},  {"servico_2.txt", 71}};
    const QMap<QString, QStringList> notas{
        {"motorista.txt", u.consulta(0, "SELECT Observacao FROM Motorista ORDER BY Codigo_m")},
        {"veiculo.txt", u.consulta(0, "SELECT Observacao FROM Veiculo ORDER BY Codigo_v")}};
    const QMap<QString, QString> primeiras{
        {"combustivel.txt",
             "001 1 - COMBUSTÍVEL      GASOLINA COMUM                                                   "
             "                                                                                          "
             "                                             000000006.29"},
        {"secretaria.txt",
             "01 SECRETARIA MUNICIPAL DE ADMINISTRACAO                                                  "
             "                                                                                          "
             "                        PATRICIA NUNES GOMES                               99913     "},
        {"contrato1.txt",
             "001/2026        2026-01-01 2027-12-31 POSTO MARQUES COMBUSTIVEIS LTDA                    J"
             "ULIANA              RUA SANTOS DUMONT, 2248                            BELA VISTA         "
             "  58514170 LAGOA SECA                     01794318000154 (083)3940-2375 2025-12-21"},
        {"contrato2.txt",
             "001/2026        001 000075000.00"},
        {"motorista.txt",
             "0001 RAIMUNDO DA PEREIRA ARAUJO                                             RAIMUNDO      "
             "       99406-9594 AVENIDA PRESIDENTE KENNEDY, 99                     CENTRO               "
             "1972-11-22 3243329         90596803087 34253584201     D   69344454        2022-04-01 2027"
             "-04-01 2027-08-03 EFETIVO    "},
        {"veiculo.txt",
             "001 MERCEDESBENZ ATEGO 1719 CACAMBA          PREFEITURA MUNICIPAL                     AJD-"
             "8846  9BWS3VBNVV65TWSAE    MERCEDES-BENZ        2 - EQUIPAMENTO  004 2017 2018 0007 AMAREL"
             "A              2026-10-27 000000075586 NAO 04 2023-11-06                                  "
             "         1-OFICIAL     0010 REGULAR         203 00620801921     0000015000 0000120462 0000"
             "040000 0000123758 SIM "},
        {"servico.txt",
             "0001 0001 1 - SERVIÇO CONSERTO DE PNEU                                                    "
             "                                                                                          "
             "                                           0000057.59"},
        {"peca.txt",
             "0011 0001 2 - PEÇA CÂMARA DE AR ARO 13                                                    "
             "                                                                                          "
             "                                       "},
        {"fornecedor.txt",
             "00001 AUTO PECAS LIMA LTDA                                                   AUTO PECAS   "
             "                                                          AVENIDA BRASIL, 2231            "
             "                   NOVA ESPERANCA       58791016 LAGOA SECA                     (083)3475-"
             "4252             74611615000190"},
        {"veicu_contra.txt",
             "001 008/2026       "},
        {"abastece_1.txt",
             "2026-01-01 2026.01.01.001 0001000001 018 0000110717 0000349.28 006/2026        02 0076"},
        {"abastece_2.txt",
             "2026-01-01 2026.01.01.001 018 1 - COMBUSTÍVEL    003 000056,427 0000349.28 02 006/2026    "
             "   "},
        {"reposicao_1.txt",
             "2026-01-01 2026.01.01.001 015 0002329.63 0000069671 00009 10001      0000000.00 03"},
        {"reposicao_2.txt",
             "2026-01-01 2026.01.01.001 015 2 - PEÇA 0009 0000000003 0001721.37 03"},
        {"servico_1.txt",
             "2026-01-01 2026.01.01.001 061 0001377.99 00003 14001     "},
        {"servico_2.txt",
             "2026-01-01 2026.01.01.001 061 1 - SERVIÇO 0002 0000006.00 0000656.82 04"},
    };
    const QStringList nomes = ArquivosTexto();
    ASSERT_EQ(linhas.size(), nomes.size());
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        SCOPED_TRACE(nomes[i].toStdString());
        const auto conteudo = Linhas(QDir(pasta).filePath(nomes[i]));
        ASSERT_EQ(conteudo.size(), linhas[i]);
        ASSERT_GT(conteudo.size(), 0);
        for (qsizetype k = 0; k < conteudo.size(); ++k) {
            ASSERT_TRUE(conteudo[k].endsWith('\r'));
            const qsizetype nota = notas.contains(nomes[i])
                                       ? core::Cp1252::Codifica(nomes[i] == "motorista.txt" ? SemAcentos(notas[nomes[i]][k])
                                                                                             : notas[nomes[i]][k]).size()
                                       : 0;
            ASSERT_EQ(conteudo[k].size() - 1, larguras[nomes[i]] + nota) << k;
        }
        EXPECT_EQ(conteudo[0].chopped(1), core::Cp1252::Codifica(primeiras[nomes[i]]));
    }
    // The sequence runs on from the service types into the parts.
    EXPECT_EQ(Linhas(QDir(pasta).filePath("peca.txt")).value(0).left(4),
              QByteArray::number(linhas[6] + 1).rightJustified(4, '0'));
}

TEST_F(ExportaMunicipio, TabelaVaziaNaoDeixaArquivoEFalhaDeixaAPastaComoEstava) {
    const QString pasta = saida.path();
    GeraArquivosTexto(*core::gBD[0], pasta, {});
    const auto combustivel = Linhas(QDir(pasta).filePath("combustivel.txt"));
    // A cancel half-way: nothing written, the earlier files untouched, no file left beside them.
    u.executa(0, "DELETE FROM Fornecedor");
    int passos = 0;
    EXPECT_THROW(GeraArquivosTexto(*core::gBD[0], pasta, [&](int) { return ++passos < 5; }), engine::DbError);
    EXPECT_EQ(Linhas(QDir(pasta).filePath("combustivel.txt")), combustivel);
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("fornecedor.txt")));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 16);
    // Run whole: the emptied table's file goes.
    const auto linhas = GeraArquivosTexto(*core::gBD[0], pasta, {});
    EXPECT_EQ(linhas[8], 0);
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath("fornecedor.txt")));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 15);
    // A folder that cannot be made ends the run with its message.
    QFile bloqueio(saida.filePath("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    try {
        GeraArquivosTexto(*core::gBD[0], saida.filePath("arquivo/sub"), {});
        ADD_FAILURE();
    } catch (const ErroDoArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains("arquivo/sub"));
        EXPECT_TRUE(e.mensagem().contains("uma parte do caminho não é uma pasta")) << e.mensagem().toStdString();
    }
}

// Every regular file of a folder, hidden ones included, with its bytes (a device is never read).
QMap<QString, QByteArray> ConteudoDaPasta(const QString& pasta) {
    QMap<QString, QByteArray> conteudo;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden)) {
        if (!QFileInfo(QDir(pasta).filePath(nome)).isFile()) continue;
        QFile f(QDir(pasta).filePath(nome));
        conteudo[nome] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return conteudo;
}

// The stock sqlite3 shell runs `sql` on the database file (the program's collation loaded), as
// another program would put values in: texts with line breaks, numbers kept as text.
void Sqlite3(const QString& banco, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                                        QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), banco, sql});
    ASSERT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << sql.toStdString();
}

// The lines of a file as a reader of the layout splits them: at each CR LF.
QList<QByteArray> LinhasCrLf(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> linhas = f.readAll().split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    for (QByteArray& linha : linhas)
        if (linha.endsWith('\r')) linha.chop(1);
    return linhas;
}

// The values another program or the dBASE import leaves in the registries: line breaks (CR LF and
// LF) in texts of fixed fields and in the remarks written whole, a character beyond the basic plane,
// CPF, CNPJ and postal codes stored without their mask, a one-character vehicle code; and a text
// longer than its field, a date that is no date, a Null number, which keep their forms. Every file
// keeps one line per row, every line its layout's width, and each field reads back by position.
TEST_F(ExportaMunicipioPequeno, QuebrasEmojiEDocumentosSemMascaraFicamNaColunaDeCadaCampo) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x92"); // a fire engine, beyond the basic plane
    const QString banco = u.arquivo(0);
    // The first row of each file (its lowest key) takes the odd values; every remark is emptied
    // but the first driver's and the first vehicle's, so that each line's width is known.
    const QString sql = QStringLiteral(
        "UPDATE Motorista SET Observacao = '';"
        "UPDATE Motorista SET Nome = 'ANA' || char(13,10) || 'MARIA', Apelido = 'JO' || '%1' || 'ZE',"
        " Endereco = 'RUA' || char(10) || 'B', Cpf = '12345678909',"
        " Observacao = 'USA OCULOS' || char(13,10) || 'SO DE DIA' || char(10) || 'FIM'"
        " WHERE Codigo_m = (SELECT min(Codigo_m) FROM Motorista);"
        "UPDATE Veiculo SET Observacao = '';"
        "UPDATE Veiculo SET Descricao_v = 'CAMINHAO' || char(13,10) || 'BAU', Chassi = '%1' || '9BW',"
        " Placa = 'AB' || char(10) || 'C', Observacao = 'VER' || char(10) || '%1',"
        " Tipo = '2 - EQUIPAMENTO PES', Dtseguro = 'sem data', Odometro = NULL"
        " WHERE Codigo_v = (SELECT min(Codigo_v) FROM Veiculo);"
        "UPDATE Contrato SET Contratado = 'POSTO' || char(13,10) || 'X', Endereco = '%1' || ' RUA',"
        " Cnpj = '11222333000181', Cep = '58514170'"
        " WHERE Numero_contrato = (SELECT min(Numero_contrato) FROM Contrato);"
        "UPDATE Fornecedor SET Nome = 'PECAS' || char(10) || 'LIMA', Cpf = '12345678909', Cnpj = '11222333000181',"
        " Cep = '58514-170', Atividade = '%1' WHERE Codigo = (SELECT min(Codigo) FROM Fornecedor);"
        "UPDATE Combustivel SET Descricao = 'GASOLINA ' || '%1' || char(13,10),"
        " [Tipo combustivel] = '1 -' || char(10) || 'C' WHERE Codigo_c = (SELECT min(Codigo_c) FROM Combustivel);"
        "UPDATE Secretaria SET Descricao = 'SAUDE' || char(13,10) || 'E BEM' || '%1';"
        "UPDATE Veiculo_contrato SET Codigo_v = '5', Numero_contrato = 'ZZZ/2026'"
        " WHERE rowid = (SELECT min(rowid) FROM Veiculo_contrato);"
        "UPDATE [Item abastece] SET [Tipo combustivel] = 'OLEO' || char(13,10) || 'DIESEL';"
        "UPDATE Reposicao SET Nota_fiscal = '12' || char(10) || '34';"
        "UPDATE Servicos SET Nota_fiscal = '%1' || '1' || char(13,10);").arg(emoji);
    ASSERT_NO_FATAL_FAILURE(Sqlite3(banco, sql));
    const QString pasta = saida.path();
    const QList<int> linhas = GeraArquivosTexto(*core::gBD[0], pasta, {});
    // Each layout's width with the blanks between its fields (the remarks come on top).
    const QMap<QString, int> larguras{
        {"combustivel.txt", 237}, {"secretaria.txt", 265}, {"contrato1.txt", 262}, {"contrato2.txt", 32},
        {"motorista.txt", 299},   {"veiculo.txt", 382},    {"servico.txt", 233},   {"peca.txt", 219},
        {"fornecedor.txt", 301},  {"veicu_contra.txt", 19}, {"abastece_1.txt", 86}, {"abastece_2.txt", 93},
        {"reposicao_1.txt", 82},  {"reposicao_2.txt", 68}, {"servico_1.txt", 57},  {"servico_2.txt", 71}};
    const QStringList nomes = ArquivosTexto();
    QMap<QString, QList<QByteArray>> lidos;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        SCOPED_TRACE(nomes[i].toStdString());
        const QList<QByteArray> conteudo = LinhasCrLf(QDir(pasta).filePath(nomes[i]));
        ASSERT_EQ(conteudo.size(), linhas[i]) << "a row split into more lines";
        for (qsizetype k = 0; k < conteudo.size(); ++k) {
            EXPECT_FALSE(conteudo[k].contains('\n') || conteudo[k].contains('\r')) << k;
            const int nota = k > 0 ? 0 : nomes[i] == "motorista.txt" ? 24 : nomes[i] == "veiculo.txt" ? 5 : 0;
            EXPECT_EQ(conteudo[k].size(), larguras[nomes[i]] + nota) << k;
        }
        lidos[nomes[i]] = conteudo;
    }
    // The fields of the first lines, by position as a reader takes them.
    const QByteArray motorista = lidos["motorista.txt"].value(0);
    const QList<int> mot{4, 70, 20, 10, 50, 20, 10, 15, 11, 15, 3, 15, 10, 10, 10, 10};
    EXPECT_EQ(Campo(motorista, mot, 1), QByteArray("ANA MARIA").leftJustified(70));
    EXPECT_EQ(Campo(motorista, mot, 2), QByteArray("JO?ZE").leftJustified(20));
    EXPECT_EQ(Campo(motorista, mot, 4), QByteArray("RUA B").leftJustified(50));
    EXPECT_EQ(Campo(motorista, mot, 8), QByteArray("12345678909"));
    EXPECT_EQ(motorista.mid(299), QByteArray("USA OCULOS SO DE DIA FIM"));
    const QByteArray veiculo = lidos["veiculo.txt"].value(0);
    const QList<int> vei{3, 40, 40, 9, 20, 20, 16, 3, 4, 4, 4, 20, 10, 12};
    EXPECT_EQ(Campo(veiculo, vei, 1), QByteArray("CAMINHAO BAU").leftJustified(40));
    EXPECT_EQ(Campo(veiculo, vei, 3), QByteArray("AB C").leftJustified(9));
    EXPECT_EQ(Campo(veiculo, vei, 4), QByteArray("?9BW").leftJustified(20));
    EXPECT_EQ(veiculo.mid(382), QByteArray("VER ?"));
    // Kept as laid out: a text longer than its field cut to it, a date that is no date ten blanks, a
    // Null number zeros.
    EXPECT_EQ(Campo(veiculo, vei, 6), QByteArray("2 - EQUIPAMENTO "));
    EXPECT_EQ(Campo(veiculo, vei, 12), QByteArray(10, ' '));
    EXPECT_EQ(Campo(veiculo, vei, 13), QByteArray("000000000000"));
    const QByteArray contrato = lidos["contrato1.txt"].value(0);
    const QList<int> con{15, 10, 10, 50, 20, 50, 20, 8, 30, 14, 14, 10};
    EXPECT_EQ(Campo(contrato, con, 3), QByteArray("POSTO X").leftJustified(50));
    EXPECT_EQ(Campo(contrato, con, 5), QByteArray("? RUA").leftJustified(50));
    EXPECT_EQ(Campo(contrato, con, 7), QByteArray("58514170"));
    EXPECT_EQ(Campo(contrato, con, 9), QByteArray("11222333000181"));
    const QByteArray fornecedor = lidos["fornecedor.txt"].value(0);
    const QList<int> forn{5, 70, 70, 50, 20, 8, 30, 14, 11, 14};
    EXPECT_EQ(Campo(fornecedor, forn, 1), QByteArray("PECAS LIMA").leftJustified(70));
    EXPECT_EQ(Campo(fornecedor, forn, 2), QByteArray("?").leftJustified(70));
    EXPECT_EQ(Campo(fornecedor, forn, 5), QByteArray("58514170"));
    EXPECT_EQ(Campo(fornecedor, forn, 8), QByteArray("12345678909"));
    EXPECT_EQ(Campo(fornecedor, forn, 9), QByteArray("11222333000181"));
    const QByteArray combustivel = lidos["combustivel.txt"].value(0);
    EXPECT_EQ(combustivel.mid(4, 20), QByteArray("1 - C").leftJustified(20));
    EXPECT_EQ(combustivel.mid(25, 200), QByteArray("GASOLINA ?").leftJustified(200));
    EXPECT_TRUE(LeNumero(combustivel.mid(225, 12), '.').has_value()) << combustivel.mid(225).toStdString();
    EXPECT_EQ(lidos["secretaria.txt"].value(0).mid(3, 200), QByteArray("SAUDE E BEM?").leftJustified(200));
    EXPECT_TRUE(lidos["veicu_contra.txt"].contains(QByteArray("005 ZZZ/2026       ")))
        << lidos["veicu_contra.txt"].join('|').toStdString();
    EXPECT_EQ(lidos["servico_1.txt"].value(0).mid(47), QByteArray("?1 ").leftJustified(10));
}

// Numbers another program left where the layout wants a number: a currency beyond its type's range
// (1e15) in each money column, a number kept as text ("12,5") in each numeric column. The run is
// refused as any number that does not fit, naming the table, the row, the field and the value, and
// nothing is written as zero; the folder keeps the last export.
TEST_F(ExportaMunicipioPequeno, NumeroForaDaFaixaOuGuardadoComoTextoERecusadoDizendoOnde) {
    struct Caso {
        const char* tabela;
        const char* campo;
        const char* arquivo;
        bool dinheiro;
    };
    const Caso casos[] = {
        {"Combustivel", "Valor", "combustivel.txt", true},
        {"Item contrato", "Litros", "contrato2.txt", true},
        {"Tipo_servico", "Valor_hora", "servico.txt", true},
        {"Abastecimento", "Total abastece", "abastece_1.txt", true},
        {"Item abastece", "Total", "abastece_2.txt", true},
        {"Reposicao", "Total reposicao", "reposicao_1.txt", true},
        {"Reposicao", "Desconto_valor", "reposicao_1.txt", true},
        {"Item reposicao", "Total", "reposicao_2.txt", true},
        {"Servicos", "Total servico", "servico_1.txt", true},
        {"Item servico", "Qtd_hora", "servico_2.txt", true},
        {"Item servico", "Total", "servico_2.txt", true},
        {"Veiculo", "Capacidade", "veiculo.txt", false},
        {"Veiculo", "Odometro", "veiculo.txt", false},
        {"Veiculo", "Tanque", "veiculo.txt", false},
        {"Veiculo", "Km_oleo", "veiculo.txt", false},
        {"Veiculo", "Odometro_troca", "veiculo.txt", false},
        {"Veiculo", "Km_pneu", "veiculo.txt", false},
        {"Veiculo", "Odometro_troca_pneu", "veiculo.txt", false},
        {"Abastecimento", "Kmrodados", "abastece_1.txt", false},
        {"Item abastece", "Qtd_posta", "abastece_2.txt", false},
        {"Reposicao", "Kmveiculo", "reposicao_1.txt", false},
        {"Item reposicao", "Qtd_peca", "reposicao_2.txt", false},
    };
    const QString banco = u.arquivo(0);
    const QString pasta = saida.path();
    GeraArquivosTexto(*core::gBD[0], pasta, {});
    const auto antes = ConteudoDaPasta(pasta);
    for (const Caso& c : casos) {
        struct Valor {
            const char* sql;
            int erro;
            QString dito;
        };
        QList<Valor> valores{{"'12,5'", engine::Erro::ConversaoDeTipo,
                              QStringLiteral("o valor \"12,5\" não é um número e não pode ser gravado como número no "
                                             "arquivo %1.").arg(c.arquivo)}};
        if (c.dinheiro)
            valores << Valor{"1e15", engine::Erro::EstouroNumerico,
                             QStringLiteral("o valor 1000000000000000 não cabe nas %1 posições do seu campo no arquivo %2")
                                 .arg(QString::fromLatin1(c.arquivo) == "combustivel.txt" ||
                                              QString::fromLatin1(c.arquivo) == "contrato2.txt" ? 12 : 10)
                                 .arg(c.arquivo)};
        for (const Valor& v : valores) {
            SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(c.tabela, c.campo, v.sql).toStdString());
            // Every row of the table holds it: the file's first row is the one named.
            ASSERT_NO_FATAL_FAILURE(
                Sqlite3(banco, QStringLiteral("UPDATE [%1] SET [%2] = %3").arg(c.tabela, c.campo, v.sql)));
            QString dito;
            int erro = 0;
            try {
                GeraArquivosTexto(*core::gBD[0], pasta, {});
            } catch (const engine::DbError& e) {
                erro = e.numero();
                dito = e.descricao();
            }
            EXPECT_EQ(erro, v.erro);
            EXPECT_TRUE(dito.startsWith(QStringLiteral("Tabela %1, registro 1, campo %2: ").arg(c.tabela, c.campo)))
                << dito.toStdString();
            EXPECT_TRUE(dito.contains(v.dito)) << dito.toStdString();
            EXPECT_TRUE(ConteudoDaPasta(pasta) == antes);
            ASSERT_NO_FATAL_FAILURE(Sqlite3(banco, QStringLiteral("UPDATE [%1] SET [%2] = 1").arg(c.tabela, c.campo)));
        }
    }
}

// A name of the last export that cannot be replaced (taken by a folder) fails the run: the folder
// keeps the last export whole, the file of a table emptied since included, and no new or put-aside
// file stays beside it.
TEST_F(ExportaMunicipio, SubstituicaoQueFalhaDeixaAExportacaoAnteriorInteira) {
    const QString pasta = saida.path();
    const QDir dir(pasta);
    GeraArquivosTexto(*core::gBD[0], pasta, {});
    ASSERT_TRUE(QFile::remove(dir.filePath("servico_2.txt")));
    ASSERT_TRUE(dir.mkpath("servico_2.txt/ocupado"));
    QMap<QString, QList<QByteArray>> antes;
    for (const QString& nome : dir.entryList(QDir::Files)) antes[nome] = Linhas(dir.filePath(nome));
    ASSERT_EQ(antes.size(), 15);
    u.executa(0, "DELETE FROM Fornecedor");
    u.executa(0, "DELETE FROM Combustivel");
    try {
        GeraArquivosTexto(*core::gBD[0], pasta, {});
        ADD_FAILURE() << "the export went through over a folder";
    } catch (const ErroDoArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains("servico_2.txt")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("é uma pasta, não um arquivo")) << e.mensagem().toStdString();
    }
    QMap<QString, QList<QByteArray>> depois;
    for (const QString& nome : dir.entryList(QDir::Files)) depois[nome] = Linhas(dir.filePath(nome));
    EXPECT_EQ(depois.keys(), antes.keys());
    EXPECT_TRUE(depois == antes);
    EXPECT_TRUE(QFileInfo(dir.filePath("servico_2.txt/ocupado")).isDir());
}

// A folder whose name is longer than a name may be, and a disk full when the files are written:
// told with the system's cause and the file or folder the user chose, never a work file's name.
TEST_F(ExportaMunicipio, PastaLongaEDiscoCheioDizemACausa) {
    const QString longa = saida.filePath(QString(300, u'p'));
    try {
        GeraArquivosTexto(*core::gBD[0], longa, {});
        ADD_FAILURE() << "the export went into a 300-character folder";
    } catch (const ErroDoArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(QString(300, u'p'))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("o nome do arquivo é longo demais")) << e.mensagem().toStdString();
    }
    teste::DiscoPequeno disco(1 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    ASSERT_TRUE(disco.Enche());
    try {
        GeraArquivosTexto(*core::gBD[0], disco.Pasta(), {});
        ADD_FAILURE() << "the export went onto a full disk";
    } catch (const ErroDoArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains("não há espaço livre no disco")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("Não foi possível gravar o arquivo \"" + disco.Pasta() + "/")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(QDir(disco.Pasta()).entryList(QDir::Files | QDir::Hidden), QStringList{"outro-programa"});
}

// A disk that fills while the files are written: the run says the export's folder was not written,
// with the cause of the file that failed (the disk full, never a bare write error), and the folder
// keeps the last export byte for byte, without a file of this run beside it.
TEST_F(ExportaMunicipio, DiscoQueEncheNoCaminhoDizACausaEDeixaAExportacaoAnterior) {
    GeraArquivosTexto(*core::gBD[0], saida.path(), {});
    qint64 total = 0;
    for (const QByteArray& bytes : ConteudoDaPasta(saida.path())) total += bytes.size();
    teste::DiscoPequeno disco(2 * total + (4 << 20));
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    GeraArquivosTexto(*core::gBD[0], disco.Pasta(), {});
    u.executa(0, "UPDATE Veiculo SET Descricao_v = 'MUDOU ' & Descricao_v");
    ASSERT_TRUE(disco.Enche(total / 2));
    const auto antes = ConteudoDaPasta(disco.Pasta());
    try {
        GeraArquivosTexto(*core::gBD[0], disco.Pasta(), {});
        ADD_FAILURE() << "the export went onto a disk that filled";
    } catch (const ErroDoArquivo& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Os arquivos texto não foram gravados na pasta \"%1\", que ficou "
                                                           "como estava.\nNão foi possível gravar o arquivo \"%1/")
                                                .arg(disco.Pasta())))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().endsWith(".txt\": não há espaço livre no disco.")) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(ConteudoDaPasta(disco.Pasta()) == antes);
}

// A file's name that is a symbolic link to a file stays a link and its file is replaced; a pipe, a
// device or a link to a device under a file's name is refused, left as it is, and the export's
// other files stay as they were.
TEST_F(ExportaMunicipio, LigacaoDispositivoOuFilaNoNomeDeUmArquivo) {
    const QString pasta = saida.path();
    const QString nome = QDir(pasta).filePath("combustivel.txt");
    GeraArquivosTexto(*core::gBD[0], pasta, {});
    const QByteArray combustivel = ConteudoDaPasta(pasta).value("combustivel.txt");
    for (const teste::NoDestino caso : teste::kNosDestino) {
        SCOPED_TRACE(teste::NomeDoCaso(caso));
        QFile::remove(nome); // the export's file, then the node of the case before
        const teste::NomeNoDestino no(caso, nome);
        if (!no.Pronto()) GTEST_SKIP() << "a device node cannot be made here (the test needs root)";
        auto antes = ConteudoDaPasta(pasta);
        antes.remove("combustivel.txt");
        QString dito;
        try {
            GeraArquivosTexto(*core::gBD[0], pasta, {});
        } catch (const ErroDoArquivo& e) {
            dito = e.mensagem();
        }
        EXPECT_TRUE(no.ComoEstava());
        auto depois = ConteudoDaPasta(pasta);
        depois.remove("combustivel.txt");
        EXPECT_TRUE(depois == antes);
        if (caso == teste::NoDestino::LigacaoParaArquivo) {
            EXPECT_EQ(dito, QString());
            EXPECT_EQ(no.ConteudoDoAlvo(), combustivel);
            EXPECT_EQ(QDir(no.PastaDoAlvo()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(no.Alvo()).fileName()});
        } else {
            EXPECT_EQ(dito, QStringLiteral("Os arquivos texto não foram gravados na pasta \"%1\", que ficou como estava.\n"
                                           "Não foi possível gravar o arquivo \"%2\": não é um arquivo comum, e sim um "
                                           "dispositivo ou canal do sistema.")
                                .arg(pasta, nome));
        }
    }
}

} // namespace
} // namespace zov::admin

// Damaged and hostile dBASE files thrown at the import: each is refused naming the file, the record,
// the field and the value, and every refusal leaves the database file byte for byte as it was.
#include "DbfDeTeste.h"

#include "admin/correcoes/ImportaDbf.h"
#include "admin/correcoes/LeitorDbf.h"

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::admin {
namespace {

using core::teste::UnidadeDeTeste;
using teste::CampoDbf;
using teste::DbfDeTeste;
using teste::RegistroDbf;

DbfDeTeste Secretarias() {
    DbfDeTeste t;
    t.campos = {{"CODIGO", 'C', 2}, {"DESCRICAO", 'C', 60}, {"RESPONSA", 'C', 40}, {"MATRICULA", 'C', 10}};
    t.registros = {{{"01", "SAUDE", "ANA", "1"}}, {{"02", "EDUCACAO", "", ""}}};
    return t;
}

DbfDeTeste ItensDeAbastecimento() {
    DbfDeTeste t;
    t.campos = {{"DATA", 'D', 8},      {"NUM_ABAS", 'C', 9},      {"VEICULO", 'C', 3}, {"TIPO", 'C', 1},
                {"CODIGO", 'C', 3},    {"QTD_POSTA", 'N', 10, 3}, {"TOTAL", 'N', 19, 2}, {"SECRETARIA", 'C', 2}};
    t.registros = {{{"20260105", "01.05.001", "001", "C", "001", "1.500", "10.00", "01"}},
                   {{"20260105", "01.05.001", "001", "L", "002", "2.250", "20.00", "02"}},
                   {{"20260109", "01.09.001", "002", "C", "001", "1.000", "5.55", "04"}}};
    return t;
}

DbfDeTeste Veiculos() {
    DbfDeTeste t;
    t.campos = {{"CODIGO", 'C', 3},     {"DESCRICAO", 'C', 40}, {"PROPRIETA", 'C', 40},  {"PLACA", 'C', 9},
                {"CHASSI", 'C', 20},    {"MARCA", 'C', 20},     {"TIPO", 'C', 1},        {"COMBUSTIVO", 'C', 3},
                {"ANOFAB", 'C', 4},     {"ANOMODELO", 'C', 4},  {"CAPACIDADE", 'N', 6},  {"COR", 'C', 20},
                {"DTSEGURO", 'D', 8},   {"ODOMETRO", 'N', 12},  {"KM_RODADOS", 'N', 12}, {"SECRETARIA", 'C', 2},
                {"CADASTRO", 'D', 8}};
    t.registros = {{{"001", "AMBULANCIA", "", "", "", "", "1", "001", "2020", "2021", "5", "", "", "1000", "", "01", ""}}};
    return t;
}

// Trips whose route is a memo, with a memo file of two blocks beside the table.
DbfDeTeste Viagens() {
    DbfDeTeste t;
    t.versao = 0x83;
    t.campos = {{"DT_SAIDA", 'D', 8},  {"NUM_MOV", 'C', 9}, {"VEICULO", 'C', 3}, {"MOTORISTA", 'C', 4},
                {"NATUREZA", 'C', 3},  {"KMSAIDA", 'N', 10}, {"PERCUSO", 'M', 10}};
    t.registros = {{{"20260401", "04.01.001", "001", "0007", "001", "4900", "1"}}};
    return t;
}

int Campo(const DbfDeTeste& t, const QByteArray& nome) {
    for (int k = 0; k < t.campos.size(); ++k)
        if (t.campos[k].nome == nome) return k;
    ADD_FAILURE() << "sem o campo " << nome.constData();
    return 0;
}

// t with one value changed: record r (0 for the first), field campo.
DbfDeTeste Com(DbfDeTeste t, int r, const QByteArray& campo, const QByteArray& valor) {
    t.registros[r].valores[Campo(t, campo)] = valor;
    return t;
}

class DbfHostil : public ::testing::Test {
protected:
    void SetUp() override {
        u.insere(0, "Secretaria", {{"Codigo secretaria", "99"}, {"Descricao", "ANTIGA"}});
        u.insere(0, "Item abastece", {{"Numero abastece", "09.09.009"}, {"Veiculo", "009"}, {"Total", 7}});
        u.insere(0, "Veiculo", {{"Codigo_v", "099"}, {"Descricao_v", "ANTIGO"}});
        ASSERT_TRUE(u.abre());
    }

    QString Grava(const QString& nome, const QByteArray& bytes) {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return caminho;
    }
    ResultadoImportacao Importa(const QString& caminho) {
        return ImportaArquivoDBF(*core::gBD[0], core::gDBEngine().Workspaces(0), caminho, {});
    }
    QByteArray Impressao() const {
        QFile f(u.arquivo(0));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QStringList Q(const QString& sql) const { return u.consulta(0, sql); }

    // The refusal of the file at caminho: its error, after checking that the database file kept
    // every byte. An import that goes through, or any other exception, fails the test.
    engine::DbError Recusa(const QString& caminho) {
        const QByteArray antes = Impressao();
        try {
            Importa(caminho);
            ADD_FAILURE() << "importado: " << caminho.toStdString();
        } catch (const engine::DbError& e) {
            EXPECT_EQ(Impressao(), antes) << "o banco mudou: " << e.descricao().toStdString();
            return e;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exceção " << e.what();
        }
        return engine::DbError(0, {});
    }
    engine::DbError Recusa(const QString& nome, const DbfDeTeste& t) { return Recusa(Grava(nome, t.Bytes())); }

    UnidadeDeTeste u;
    QTemporaryDir pasta;
};

struct Recusada {
    const char* caso;
    QByteArray valor;
    int numero;
    const char* mensagem;
};

// A number must be written as dBASE writes numbers and fit the target field.
TEST_F(DbfHostil, NumeroNaoFinitoOuQueNaoCabeNoCampoEhRecusado) {
    const QString itens = "Arquivo I_ABASTE.DBF, registro 2, campo TOTAL, valor \"%1\": ";
    const std::vector<Recusada> casos{
        {"nan", "nan", 3343, "não é um número."},
        {"inf", "inf", 3343, "não é um número."},
        {"-inf", "-inf", 3343, "não é um número."},
        {"1e308", "1e308", 3343, "não é um número."},
        {"NaN", "NaN", 3343, "não é um número."},
        {"Infinity", "Infinity", 3343, "não é um número."},
        {"asteriscos", "*******", 3343, "não é um número."},
        {"dois pontos", "1.2.3", 3343, "não é um número."},
        {"além da moeda", "9999999999999999.99", 3349,
         "o número não cabe no campo Total da tabela (de -922.337.203.685.477 a 922.337.203.685.477)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const engine::DbError e = Recusa("I_ABASTE.DBF", Com(ItensDeAbastecimento(), 1, "TOTAL", c.valor));
        EXPECT_EQ(e.numero(), c.numero);
        EXPECT_EQ(e.descricao().toStdString(), (itens.arg(QString::fromLatin1(c.valor)) + c.mensagem).toStdString());
    }
    // Into a real-number field, a non-finite value would be stored (or become Null).
    for (const QByteArray& valor : {QByteArray("nan"), QByteArray("inf")}) {
        const engine::DbError e = Recusa("I_ABASTE.DBF", Com(ItensDeAbastecimento(), 0, "QTD_POSTA", valor));
        EXPECT_EQ(e.descricao().toStdString(),
                  "Arquivo I_ABASTE.DBF, registro 1, campo QTD_POSTA, valor \"" + valor.toStdString() + "\": não é um número.");
    }
    EXPECT_EQ(Q("SELECT [Numero abastece] & '|' & Total FROM [Item abastece]"), QStringList{"09.09.009|7"});
    // A whole-number field takes only what it can hold.
    const engine::DbError e = Recusa("VEICULO.DBF", Com(Veiculos(), 0, "CAPACIDADE", "99999"));
    EXPECT_EQ(e.numero(), 3349);
    EXPECT_EQ(e.descricao().toStdString(),
              "Arquivo VEICULO.DBF, registro 1, campo CAPACIDADE, valor \"99999\": o número não cabe no campo "
              "Capacidade da tabela (de -32.768 a 32.767).");
    // The sound file goes in, its money exact.
    EXPECT_EQ(Importa(Grava("I_ABASTE.DBF", ItensDeAbastecimento().Bytes())).registros, 3);
    EXPECT_EQ(Q("SELECT '' & Total FROM [Item abastece] ORDER BY Codigo_c, Total"), (QStringList{"5,55", "10", "20"}));
}

// A text keeps no NUL byte, control character or byte the Windows code page lacks, and a code
// left blank (or only NUL bytes) is no key.
TEST_F(DbfHostil, TextoComNuloControleOuByteIndefinidoEChaveEmBrancoSaoRecusados) {
    const std::vector<Recusada> casos{
        {"nulo no meio", QByteArray("SA\0DE", 5), 3343,
         "Arquivo SECRETAR.DBF, registro 2, campo DESCRICAO, valor \"SA<00>DE\": o texto tem um byte nulo no meio (o "
         "que vem depois dele não seria visto)."},
        {"controle", "SA\x07" "DE", 3343,
         "Arquivo SECRETAR.DBF, registro 2, campo DESCRICAO, valor \"SA<07>DE\": o texto tem um caractere de controle "
         "(byte 07)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const engine::DbError e = Recusa("SECRETAR.DBF", Com(Secretarias(), 1, "DESCRICAO", c.valor));
        EXPECT_EQ(e.numero(), c.numero);
        EXPECT_EQ(e.descricao().toStdString(), std::string(c.mensagem));
    }
    for (const QByteArray& codigo : {QByteArray("  "), QByteArray("\0\0", 2)}) {
        const engine::DbError e = Recusa("SECRETAR.DBF", Com(Secretarias(), 1, "CODIGO", codigo));
        EXPECT_EQ(e.numero(), 3058);
        EXPECT_TRUE(e.descricao().startsWith("Arquivo SECRETAR.DBF, registro 2, campo CODIGO, valor \""));
        EXPECT_TRUE(e.descricao().endsWith("o campo Codigo secretaria é a chave da tabela Secretaria e não pode ficar "
                                           "em branco."))
            << e.descricao().toStdString();
    }
    // In the Windows code page, the five bytes it leaves undefined.
    for (const char indefinido : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        DbfDeTeste t = Com(Secretarias(), 0, "RESPONSA", QByteArray("AN") + indefinido + "A");
        t.idioma = 0x57;
        const engine::DbError e = Recusa("SECRETAR.DBF", t);
        const QString hexa = QString::number(quint8(indefinido), 16).toUpper();
        EXPECT_EQ(e.descricao().toStdString(),
                  QStringLiteral("Arquivo SECRETAR.DBF, registro 1, campo RESPONSA, valor \"AN<%1>A\": o byte %1 não é um "
                                 "caractere do código de página Windows-1252.")
                      .arg(hexa)
                      .toStdString());
    }
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Secretaria"), QStringList{"99"});
    // NUL bytes that only fill the field's end are filler, as blanks are.
    Importa(Grava("SECRETAR.DBF", Com(Secretarias(), 1, "DESCRICAO", QByteArray("EDUCACAO\0\0\0", 11)).Bytes()));
    EXPECT_EQ(Q("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = '02'"), QStringList{"EDUCACAO"});
}

// A code is read as the table keeps it: declared numeric in the header, "01" stays "01". A header
// dBASE III cannot have written is refused before any record is read.
TEST_F(DbfHostil, CodigoLidoPeloTipoDaTabelaECabecalhoImpossivelRecusado) {
    DbfDeTeste numerico = Secretarias();
    numerico.campos[0] = {"CODIGO", 'N', 2};
    EXPECT_EQ(Importa(Grava("SECRETAR.DBF", numerico.Bytes())).registros, 2);
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Secretaria ORDER BY 1"), (QStringList{"01", "02"}));

    struct Cabecalho {
        const char* caso;
        CampoDbf campo;
        quint8 versao;
        const char* motivo;
    };
    const std::vector<Cabecalho> casos{
        {"flutuante", {"CODIGO", 'F', 2}, 0x03, "o campo CODIGO é do tipo 'F', o que uma tabela dBASE III não tem"},
        {"inteiro binário", {"CODIGO", 'I', 2}, 0x03, "o campo CODIGO é do tipo 'I', o que uma tabela dBASE III não tem"},
        {"número largo", {"CODIGO", 'N', 25}, 0x03,
         "o campo CODIGO é um número de 25 dígitos com 0 decimais, o que uma tabela dBASE III não tem"},
        {"data larga", {"CODIGO", 'D', 2}, 0x03, "o campo CODIGO é uma data de 2 caracteres, o que uma tabela dBASE III não tem"},
        {"memorando sem arquivo", {"CODIGO", 'M', 10}, 0x03,
         "tem campos de memorando, mas o cabeçalho não diz que há um arquivo de memorandos"},
        {"dBASE IV", {"CODIGO", 'C', 2}, 0x8B, "versão 139, que não é a do dBASE III"},
        {"Visual FoxPro", {"CODIGO", 'C', 2}, 0x30, "versão 48, que não é a do dBASE III"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DbfDeTeste t = Secretarias();
        t.versao = c.versao;
        t.campos[0] = c.campo;
        for (RegistroDbf& r : t.registros) r.valores[0] = QByteArray(c.campo.tamanho, '1');
        const engine::DbError e = Recusa("SECRETAR.DBF", t);
        EXPECT_EQ(e.numero(), 3343);
        EXPECT_EQ(e.descricao().toStdString(),
                  (QStringLiteral("O arquivo SECRETAR.DBF não é uma tabela dBASE III válida: ") + c.motivo).toStdString());
    }
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Secretaria ORDER BY 1"), (QStringList{"01", "02"}));
}

// Every refusal of a record's data says, in Portuguese, the file, the record's number in the file
// (deleted records counted, as dBASE programs number them), the field and the value.
TEST_F(DbfHostil, RecusaDeDadosDizArquivoRegistroCampoEValor) {
    DbfDeTeste repetida = Secretarias();
    repetida.registros.insert(1, {{"07", "APAGADA", "", ""}, true});
    repetida.registros.append({{"01", "OUTRA", "", ""}});
    engine::DbError e = Recusa("SECRETAR.DBF", repetida);
    EXPECT_EQ(e.numero(), 3022);
    EXPECT_EQ(e.descricao().toStdString(),
              "Arquivo SECRETAR.DBF, registro 4, campo CODIGO, valor \"01\": repete a chave (Codigo secretaria) de um "
              "registro anterior do arquivo na tabela Secretaria.");

    DbfDeTeste itens = ItensDeAbastecimento();
    itens.registros.append(itens.registros[0]);
    e = Recusa("I_ABASTE.DBF", itens);
    EXPECT_EQ(e.numero(), 3022);
    EXPECT_TRUE(e.descricao().startsWith("Arquivo I_ABASTE.DBF, registro 4, campo DATA, valor \"20260105\": repete a "
                                         "chave (Data abastece, Numero abastece, Veiculo, Tipo combustivel, Codigo_c)"))
        << e.descricao().toStdString();

    DbfDeTeste longo = Secretarias();
    longo.campos[0].tamanho = 3;
    longo.registros[1].valores[0] = "002";
    e = Recusa("SECRETAR.DBF", longo);
    EXPECT_EQ(e.numero(), 3163);
    EXPECT_EQ(e.descricao().toStdString(),
              "Arquivo SECRETAR.DBF, registro 2, campo CODIGO, valor \"002\": o texto tem 3 caracteres e o campo Codigo "
              "secretaria da tabela guarda até 2.");

    e = Recusa("I_ABASTE.DBF", Com(ItensDeAbastecimento(), 2, "DATA", "20261345"));
    EXPECT_EQ(e.descricao().toStdString(),
              "Arquivo I_ABASTE.DBF, registro 3, campo DATA, valor \"20261345\": não é uma data (AAAAMMDD).");
    EXPECT_EQ(Q("SELECT [Codigo secretaria] FROM Secretaria"), QStringList{"99"});
    EXPECT_EQ(Q("SELECT Count(*) FROM [Item abastece]"), QStringList{"1"});
}

// Only a regular file is read: a pipe named like a table would block the import for ever, a link to
// an endless device would fill the memory. A regular file is read only as far as its header says.
TEST_F(DbfHostil, SoArquivoComumEAteOTamanhoQueOCabecalhoDiz) {
    const QString fila = QDir(pasta.path()).filePath("MUNICIPI.DBF");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    auto leitura = std::async(std::launch::async, [&] {
        try {
            LeitorDbf dbf(fila);
            return QString("lido");
        } catch (const engine::DbError& e) {
            return e.descricao();
        }
    });
    if (leitura.wait_for(std::chrono::milliseconds(zov::teste::kGuardaMs)) != std::future_status::ready) {
        // Blocked on the pipe: a writer that closes at once lets it go, and the test fails.
        ::close(::open(QFile::encodeName(fila).constData(), O_WRONLY));
        leitura.wait();
        FAIL() << "a leitura de uma fila não terminou";
    }
    EXPECT_EQ(leitura.get().toStdString(),
              "O arquivo MUNICIPI.DBF não é uma tabela dBASE III válida: não é um arquivo comum (é uma pasta, um "
              "dispositivo ou uma fila)");
    EXPECT_EQ(Recusa(fila).numero(), 3343);

    const QString ligacao = QDir(pasta.path()).filePath("NATUREZA.DBF");
    ASSERT_TRUE(QFile::link("/dev/zero", ligacao));
    EXPECT_TRUE(Recusa(ligacao).descricao().endsWith("não é um arquivo comum (é uma pasta, um dispositivo ou uma fila)"));
    ASSERT_TRUE(QDir(pasta.path()).mkdir("PECAS.DBF"));
    EXPECT_EQ(Recusa(QDir(pasta.path()).filePath("PECAS.DBF")).numero(), 3343);

    // A link to a sound table is read as the table; bytes after the last record are not read.
    QByteArray comSobra = Secretarias().Bytes();
    comSobra += QByteArray(1 << 20, 'X');
    const QString tabela = Grava("tabela.bin", comSobra);
    ASSERT_TRUE(QFile::link(tabela, QDir(pasta.path()).filePath("SECRETAR.DBF")));
    EXPECT_EQ(Importa(QDir(pasta.path()).filePath("SECRETAR.DBF")).registros, 2);
}

// The fuzz table: files cut anywhere, headers and lengths that do not add up, record counts past
// the end, memo pointers outside their file, values no field can hold, and bytes changed at
// random. Each is refused with the engine's error and leaves the database file as it was, or (a
// random change that still makes a sound file) goes in; nothing else may happen.
TEST_F(DbfHostil, ArquivosDanificadosSaoRecusadosSemMudarOBanco) {
    const QByteArray itens = ItensDeAbastecimento().Bytes();
    const int cabecalho = ItensDeAbastecimento().TamanhoDoCabecalho();
    const int registro = ItensDeAbastecimento().TamanhoDoRegistro();
    const auto muda = [](QByteArray b, int p, QByteArray novo) { return b.replace(p, novo.size(), novo); };
    const auto com16 = [](QByteArray b, int p, int v) { DbfDeTeste::Poe16(b, p, quint16(v)); return b; };
    const auto com32 = [](QByteArray b, int p, quint32 v) { DbfDeTeste::Poe32(b, p, v); return b; };

    struct Caso {
        QString caso;
        QString arquivo;
        QByteArray bytes;
        const char* motivo; // what the refusal says
    };
    std::vector<Caso> casos;
    // Cut at every length short of the last record.
    for (int n = 0; n < cabecalho + 3 * registro; n += (n < 40 ? 1 : 5))
        casos.push_back({QStringLiteral("cortado em %1").arg(n), "I_ABASTE.DBF", itens.left(n), "não é uma tabela dBASE III"});
    const std::vector<Caso> fixos{
        {"registro um byte maior", "I_ABASTE.DBF", com16(itens, 10, registro + 1), "lista de campos inválida"},
        {"registro um byte menor", "I_ABASTE.DBF", com16(itens, 10, registro - 1), "lista de campos inválida"},
        {"registro de tamanho 0", "I_ABASTE.DBF", com16(itens, 10, 0), "cabeçalho inválido"},
        {"cabeçalho dois bytes maior", "I_ABASTE.DBF", com16(itens, 8, cabecalho + 2), "lista de campos inválida"},
        {"cabeçalho um byte menor", "I_ABASTE.DBF", com16(itens, 8, cabecalho - 1), "lista de campos inválida"},
        {"cabeçalho sem campos", "I_ABASTE.DBF", com16(itens, 8, 33), "cabeçalho inválido"},
        {"cabeçalho além do arquivo", "I_ABASTE.DBF", com16(itens, 8, 65535), "cabeçalho inválido"},
        {"um registro a mais", "I_ABASTE.DBF", com32(itens, 4, 4),
         "o arquivo termina antes do fim do registro 4, mas o cabeçalho declara 4 registros"},
        {"registros sem fim", "I_ABASTE.DBF", com32(itens, 4, 0xFFFFFFFFu),
         "o arquivo termina antes do fim do registro 4, mas o cabeçalho declara 4294967295 registros"},
        {"cortado no segundo registro", "I_ABASTE.DBF", itens.left(cabecalho + registro + 7),
         "o arquivo termina antes do fim do registro 2, mas o cabeçalho declara 3 registros"},
        {"cortado depois do primeiro registro", "I_ABASTE.DBF", itens.left(cabecalho + registro),
         "o arquivo termina antes do fim do registro 2, mas o cabeçalho declara 3 registros"},
        {"campo de tamanho 0", "I_ABASTE.DBF", muda(itens, 32 + 16, QByteArray(1, '\0')), "campo 1 inválido"},
        {"nome de campo vazio", "I_ABASTE.DBF", muda(itens, 32, QByteArray(1, '\0')), "campo 1 inválido"},
        {"sem o fim da lista", "I_ABASTE.DBF", muda(itens, cabecalho - 1, " "), "lista de campos inválida"},
        {"marca de exclusão estranha", "I_ABASTE.DBF", muda(itens, cabecalho + registro, "X"), "registro 2 não começa"},
        {"TOTAL nan", "I_ABASTE.DBF", Com(ItensDeAbastecimento(), 0, "TOTAL", "nan").Bytes(), "registro 1, campo TOTAL"},
        {"TOTAL inf", "I_ABASTE.DBF", Com(ItensDeAbastecimento(), 2, "TOTAL", "+inf").Bytes(), "registro 3, campo TOTAL"},
        {"QTD_POSTA 1e308", "I_ABASTE.DBF", Com(ItensDeAbastecimento(), 0, "QTD_POSTA", "1e308").Bytes(),
         "registro 1, campo QTD_POSTA"},
        {"QTD_POSTA com nulo", "I_ABASTE.DBF", Com(ItensDeAbastecimento(), 0, "QTD_POSTA", QByteArray("1\0" "5", 3)).Bytes(),
         "registro 1, campo QTD_POSTA"},
        {"NUM_ABAS com nulo", "I_ABASTE.DBF", Com(ItensDeAbastecimento(), 1, "NUM_ABAS", QByteArray("01\0" "05.001", 9)).Bytes(),
         "registro 2, campo NUM_ABAS"},
        {"memorando não numérico", "VIAGENS.DBF", Com(Viagens(), 0, "PERCUSO", "ABC").Bytes(), "registro 1, campo PERCUSO"},
        {"memorando negativo", "VIAGENS.DBF", Com(Viagens(), 0, "PERCUSO", "-1").Bytes(), "registro 1, campo PERCUSO"},
        {"memorando além do arquivo", "VIAGENS.DBF", Com(Viagens(), 0, "PERCUSO", "2").Bytes(),
         "o bloco de memorando está além do fim do arquivo de memorandos (2 blocos)"},
        {"memorando muito além", "VIAGENS.DBF", Com(Viagens(), 0, "PERCUSO", "9999999999").Bytes(),
         "o bloco de memorando está além do fim"},
    };
    casos.insert(casos.end(), fixos.begin(), fixos.end());
    Grava("VIAGENS.DBT", QByteArray(1024, '\x1A')); // two blocks: the header and one memo

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso.toStdString());
        const engine::DbError recusa = Recusa(Grava(c.arquivo, c.bytes));
        EXPECT_TRUE(recusa.numero() >= 3000) << recusa.numero();
        EXPECT_TRUE(recusa.descricao().contains(QString::fromUtf8(c.motivo))) << recusa.descricao().toStdString();
    }
    // The sound files themselves go in (the memo pointer within its file).
    EXPECT_EQ(Importa(Grava("VIAGENS.DBF", Viagens().Bytes())).registros, 1);
    EXPECT_EQ(Importa(Grava("I_ABASTE.DBF", itens)).registros, 3);

    // Bytes changed at random (a fixed seed, so a failure repeats): refused unchanged, or taken.
    std::mt19937 sorte(47);
    for (int rodada = 0; rodada < 300; ++rodada) {
        QByteArray b = itens;
        const int trocas = 1 + int(sorte() % 3);
        for (int t = 0; t < trocas; ++t) b[int(sorte() % quint32(b.size()))] = char(sorte() % 256);
        SCOPED_TRACE(rodada);
        const QByteArray antes = Impressao();
        try {
            Importa(Grava("I_ABASTE.DBF", b));
        } catch (const engine::DbError& e) {
            EXPECT_EQ(Impressao(), antes) << e.descricao().toStdString();
            EXPECT_TRUE(e.descricao().contains("I_ABASTE.DBF")) << e.descricao().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exceção " << e.what();
        }
    }
}

// A memo is read from the memo file beside the table; a memo that cannot be read whole refuses the
// whole file naming its record, and the database keeps every byte. The first record's memo is
// empty (blank pointer), the second points to block 1.
TEST_F(DbfHostil, MemorandoQuebradoRecusaOArquivoNomeandoORegistro) {
    DbfDeTeste viagens = Viagens();
    viagens.registros = {{{"20260401", "04.01.001", "001", "0007", "001", "4900", ""}},
                         {{"20260402", "04.02.001", "002", "0007", "001", "10", "1"}}};
    const QByteArray cabecalhoDoMemo = QByteArray("\x02\0\0\0", 4) + QByteArray(508, '\0');
    struct Caso {
        const char* caso;
        std::optional<QByteArray> memos; // the memo file; none when absent
        const char* motivo;
    };
    const std::vector<Caso> casos{
        {"sem o arquivo de memorandos", std::nullopt,
         "registro 2, campo PERCUSO, valor \"1\": o memorando está no arquivo VIAGENS.DBT, que não está na pasta"},
        {"sem a marca de fim", cabecalhoDoMemo + "IDA E VOLTA",
         "registro 2, campo PERCUSO, valor \"1\": o memorando não tem a marca de fim"},
        {"bloco além do fim", cabecalhoDoMemo.left(400), "registro 2, campo PERCUSO, valor \"1\": o bloco de memorando está além"},
        {"byte nulo no texto", cabecalhoDoMemo + QByteArray("IDA\0VOLTA\x1A\x1A", 11), "registro 2, campo PERCUSO"},
        {"caractere de controle", cabecalhoDoMemo + "IDA\x07\x1A\x1A", "caractere de controle (byte 07)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(QDir(pasta.path()).filePath("VIAGENS.DBT"));
        if (c.memos) Grava("VIAGENS.DBT", *c.memos);
        const engine::DbError recusa = Recusa("VIAGENS.DBF", viagens);
        EXPECT_EQ(recusa.numero(), 3343);
        EXPECT_TRUE(recusa.descricao().startsWith("Arquivo VIAGENS.DBF, registro 2")) << recusa.descricao().toStdString();
        EXPECT_TRUE(recusa.descricao().contains(QString::fromUtf8(c.motivo))) << recusa.descricao().toStdString();
    }
    // The sound memo goes in with its line break; the blank one is an empty text. A memo file
    // named in lower case is found as well.
    QFile::remove(QDir(pasta.path()).filePath("VIAGENS.DBT"));
    Grava("viagens.dbt", cabecalhoDoMemo + "IDA\r\nVOLTA\x1A\x1A");
    EXPECT_EQ(Importa(Grava("VIAGENS.DBF", viagens.Bytes())).registros, 2);
    EXPECT_EQ(Q("SELECT [Numero saida] & '|' & Percuso FROM Viagem ORDER BY 1"),
              (QStringList{"04.01.001|", "04.02.001|IDA\r\nVOLTA"}));
}

} // namespace
} // namespace zov::admin

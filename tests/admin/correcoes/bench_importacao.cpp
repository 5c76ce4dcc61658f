// Times the import of the older version's fill-up files at the size of the generated municipality:
// its fill-ups and items written as ABASTECI.DBF and I_ABASTE.DBF, imported by the program's own
// service, against the sqlite3 shell loading the same rows into the same file. Run by hand, never
// a test:
//   build/tests/bench_importacao [vezes] [--escala E]
#include "DbfDeTeste.h"

#include "admin/correcoes/ImportaDbf.h"
#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "apoio/Medicao.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <vector>

using namespace zov;
using admin::teste::CampoDbf;
using admin::teste::DbfDeTeste;

namespace {

const char* const kAjuda =
    "Uso: bench_importacao [vezes] [--escala E]\n"
    "Escreve os abastecimentos e itens do município gerado como os arquivos ABASTECI.DBF e I_ABASTE.DBF\n"
    "da versão anterior e mede a importação dos dois como a janela \"Importar Dados\" a faz (a prévia lê\n"
    "e confere o arquivo antes da pergunta; a importação grava as linhas que ela leu, contadores e\n"
    "totais numa unidade de trabalho cada) contra o shell sqlite3\n"
    "carregando as mesmas linhas no mesmo arquivo (.import de CSV e INSERT ... SELECT, uma transação por\n"
    "tabela). Diz quanto da janela é a prévia, e mede a importação de um arquivo de\n"
    "30 itens na unidade cheia. Imprime as medianas em ms, a razão (meta: até 2 vezes) e a carga da máquina.\n"
    "  vezes       rodadas de cada medida (padrão 5), em ordem alternada\n"
    "  --escala E  tamanho do município (padrão 1, o município inteiro)\n";

// The rows of a query, each value as the engine gives it.
std::vector<std::vector<QVariant>> Linhas(const QString& sql) {
    std::vector<std::vector<QVariant>> linhas;
    auto rs = core::gBD[0]->OpenRecordset(sql);
    const int n = rs->Fields().Count();
    for (; !rs->Eof(); rs->MoveNext()) {
        std::vector<QVariant> linha;
        for (int k = 0; k < n; ++k) linha.push_back(rs->Fields(k).Value());
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// How a value goes into the dBASE field and into the CSV the shell reads.
QByteArray ParaDbf(const QVariant& v, const CampoDbf& c) {
    if (!v.isValid() || v.isNull()) return {};
    if (c.tipo == 'D') return v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    if (c.tipo == 'N') return QByteArray::number(v.toDouble(), 'f', c.decimais);
    return v.toString().toLatin1();
}
QByteArray ParaCsv(const QVariant& v, const CampoDbf& c) {
    if (!v.isValid() || v.isNull()) return {};
    if (c.tipo == 'D') return v.toDate().toString(Qt::ISODate).toLatin1();
    if (c.tipo == 'N') return QByteArray::number(v.toDouble(), 'f', c.decimais);
    return '"' + v.toString().toUtf8().replace('"', "\"\"") + '"';
}

struct Arquivo {
    QString nome, tabela;
    QList<CampoDbf> campos;
    QStringList colunas; // the table's columns the mapping fills, in the file's field order
    QString consulta;    // the generated rows, as those columns
    // The file's value of column k (the fuel type becomes its letter, as the older version kept it).
    std::function<QVariant(const std::vector<QVariant>&, int)> valor = [](const auto& l, int k) { return l[size_t(k)]; };
};

// Writes the file and the CSV of the rows the import makes of it.
int Escreve(const Arquivo& a, const QString& pasta) {
    const auto linhas = Linhas(a.consulta);
    DbfDeTeste t;
    t.versao = 0x03;
    t.idioma = 0x57;
    t.campos = a.campos;
    QByteArray csv;
    for (const auto& l : linhas) {
        admin::teste::RegistroDbf r;
        for (int k = 0; k < a.campos.size(); ++k) {
            r.valores << ParaDbf(a.valor(l, k), a.campos[k]);
            csv += (k ? "," : "") + ParaCsv(l[size_t(k)], a.campos[k]);
        }
        csv += '\n';
        t.registros << r;
    }
    QFile dbf(QDir(pasta).filePath(a.nome));
    QFile texto(QDir(pasta).filePath(a.nome + QStringLiteral(".csv")));
    if (!dbf.open(QIODevice::WriteOnly) || !texto.open(QIODevice::WriteOnly)) std::exit(1);
    dbf.write(t.Bytes());
    texto.write(csv);
    return int(linhas.size());
}

// The shell script that loads the CSV into the table, in one transaction, as the import does:
// the table (and the day counters of the headers) emptied first.
QByteArray Carga(const Arquivo& a, const QString& pasta) {
    QStringList colunas, selecao, temporarias;
    for (int k = 0; k < a.colunas.size(); ++k) {
        colunas << u'[' + a.colunas[k] + u']';
        temporarias << QStringLiteral("c%1").arg(k);
        selecao << QStringLiteral("NULLIF(c%1, '')").arg(k);
    }
    QByteArray s = "BEGIN IMMEDIATE;\n";
    s += QStringLiteral("DELETE FROM [%1];\n").arg(a.tabela).toUtf8();
    if (a.tabela == QLatin1String("Abastecimento")) s += "DELETE FROM [Contador_abastece];\n";
    s += QStringLiteral("CREATE TEMP TABLE carga(%1);\n").arg(temporarias.join(", ")).toUtf8();
    s += QStringLiteral(".import --csv --schema temp '%1' carga\n")
             .arg(QDir(pasta).filePath(a.nome + QStringLiteral(".csv")))
             .toUtf8();
    s += QStringLiteral("INSERT INTO [%1] (%2) SELECT %3 FROM temp.carga;\nDROP TABLE temp.carga;\nCOMMIT;\n")
             .arg(a.tabela, colunas.join(", "), selecao.join(", "))
             .toUtf8();
    return s;
}

double Segundos(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QCoreApplication app(argc, argv);
    int vezes = 5;
    double escala = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--escala") == 0 && i + 1 < argc) escala = std::atof(argv[++i]);
        else vezes = std::max(1, std::atoi(argv[i]));
    }
    core::teste::UnidadeDeTeste u;
    u.usaMunicipio(escala, 1, 2026);
    if (!u.abre()) return 1;
    QTemporaryDir pasta;

    const Arquivo cabecalhos{
        "ABASTECI.DBF", "Abastecimento",
        {{"DATA", 'D', 8}, {"NUM_ABAS", 'C', 9}, {"N_AUTORIZA", 'C', 10}, {"VEICULO", 'C', 3},
         {"KM_RODADOS", 'N', 14, 1}, {"KM_MES", 'N', 12, 1}},
        {"Data abastece", "Numero abastece", "Autorizacao", "Veiculo", "Kmrodados", "Kmmes"},
        "SELECT [Data abastece], [Numero abastece], Autorizacao, Veiculo, Kmrodados, Kmmes FROM Abastecimento"};
    Arquivo itens{"I_ABASTE.DBF", "Item abastece",
                  {{"DATA", 'D', 8}, {"NUM_ABAS", 'C', 9}, {"VEICULO", 'C', 3}, {"TIPO", 'C', 1}, {"CODIGO", 'C', 3},
                   {"QTD_POSTA", 'N', 14, 3}, {"TOTAL", 'N', 14, 2}, {"SECRETARIA", 'C', 2}},
                  {"Data abastece", "Numero abastece", "Veiculo", "Tipo combustivel", "Codigo_c", "Qtd_posta", "Total",
                   "Codigo secretaria"},
                  "SELECT [Data abastece], [Numero abastece], Veiculo, IIf(Left([Tipo combustivel], 1) = '1', "
                  "'1 - COMBUSTÍVEL', '2 - LUBRIFICANTE'), Codigo_c, Qtd_posta, Total, [Codigo secretaria] "
                  "FROM [Item abastece]"};
    itens.valor = [](const std::vector<QVariant>& l, int k) -> QVariant {
        if (k == 3) return l[3].toString().startsWith(u'1') ? QStringLiteral("C") : QStringLiteral("L");
        return l[size_t(k)];
    };
    const int nCabecalhos = Escreve(cabecalhos, pasta.path());
    const int nItens = Escreve(itens, pasta.path());
    // A file of 30 items, for the import of a small file into the full unit.
    QTemporaryDir pequena;
    {
        QFile grande(QDir(pasta.path()).filePath(itens.nome));
        grande.open(QIODevice::ReadOnly);
        QByteArray b = grande.readAll();
        const int cabecalho = 32 + 32 * int(itens.campos.size()) + 1;
        int registro = 1;
        for (const auto& c : itens.campos) registro += c.tamanho;
        b = b.left(cabecalho + 30 * registro) + '\x1A';
        DbfDeTeste::Poe32(b, 4, 30);
        QFile f(QDir(pequena.path()).filePath(itens.nome));
        f.open(QIODevice::WriteOnly);
        f.write(b);
    }
    QFile script(QDir(pasta.path()).filePath("carga.sql"));
    script.open(QIODevice::WriteOnly);
    script.write(".bail on\nPRAGMA cache_size=-16384;\n" + Carga(cabecalhos, pasta.path()) + Carga(itens, pasta.path()));
    script.close();
    const QString extensao = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zov_sqlite");

    std::cout << "município na escala " << escala << ": " << nCabecalhos << " abastecimentos, " << nItens << " itens"
              << std::endl;
    // What the window does with each file: the preview reads and checks it before the question, and
    // the import writes the rows the preview kept. `msPrevia` gets the previews' part.
    const auto importa = [&](const QString& pastaDosArquivos, double* msPrevia) {
        for (const QString& nome : {cabecalhos.nome, itens.nome}) {
            const QString caminho = QDir(pastaDosArquivos).filePath(nome);
            if (!QFile::exists(caminho)) continue;
            QElapsedTimer t;
            t.start();
            const admin::PreviaImportacao previa = admin::PreveImportacao(*core::gBD[0], caminho);
            if (msPrevia) *msPrevia += Segundos(t);
            admin::ImportaArquivoDBF(*core::gBD[0], core::gDBEngine().Workspaces(0), previa, {});
        }
    };
    const auto shell = [&] {
        // The program's connection stays open and idle, as another station's would.
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                            QStringLiteral(".load ") + extensao, u.arquivo(0),
                                            QStringLiteral(".read ") + script.fileName()});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::cerr << "sqlite3: " << p.readAllStandardError().toStdString() << std::endl;
            std::exit(1);
        }
    };
    std::vector<double> nosso, dele, previa, pequeno;
    for (int i = 0; i < vezes; ++i) {
        const auto medeNosso = [&] {
            double msPrevia = 0;
            QElapsedTimer t;
            t.start();
            importa(pasta.path(), &msPrevia);
            nosso.push_back(Segundos(t));
            previa.push_back(msPrevia);
        };
        const auto medeShell = [&] {
            QElapsedTimer t;
            t.start();
            shell();
            dele.push_back(Segundos(t));
        };
        if (i % 2 == 0) medeNosso(), medeShell();
        else medeShell(), medeNosso();
        std::cout << "rodada " << i + 1 << ": janela (prévia e importação) " << nosso.back() << " ms (prévia "
                  << previa.back() << " ms), shell " << dele.back() << " ms" << std::endl;
    }
    // The full import again, so that the small file replaces full tables; then the small file.
    for (int i = 0; i < vezes; ++i) {
        importa(pasta.path(), nullptr);
        QElapsedTimer t;
        t.start();
        importa(pequena.path(), nullptr);
        pequeno.push_back(Segundos(t));
    }
    const double m = teste::Mediana(nosso), s = teste::Mediana(dele);
    std::cout << "medianas de " << vezes << ": janela (prévia e importação) " << m << " ms, shell sqlite3 " << s
              << " ms, razão " << m / s << " (meta 2); dos quais prévia " << teste::Mediana(previa)
              << " ms; 30 itens na unidade cheia "
              << teste::Mediana(pequeno) << " ms; carga da máquina " << teste::CargaDaMaquina() << std::endl;
    return 0;
}

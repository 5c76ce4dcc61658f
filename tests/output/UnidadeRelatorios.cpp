/*
 * Prepares the database that report cases run against and gives them tools to inspect the PDF
 * files and images they produce. SetUp fills the user row through Executa, a case can add registry
 * rows the same way, and TearDown closes the databases. Questions about a PDF go through Roda,
 * which runs a command-line tool and hands back its text, so a failed command reaches the callers
 * as an empty string.
 */
#include "UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace zov::output::teste {

void UnidadeRelatorios::SetUp() {
    // A format with an unknown key is a fault of the report's code.
    m_chaveDesconhecida.emplace(costuras::ChaveDesconhecida.EmTeste([](const QString& chave, const QString& formato) {
        ADD_FAILURE() << "chave desconhecida " << chave.toStdString() << " em " << formato.toStdString();
    }));
    Executa({QStringLiteral("INSERT INTO Usuario (Nome, Cgc, Escritorio, Exercicio, Trel) VALUES "
                            "('PREFEITURA MUNICIPAL DE TESTE', '11222333000181', 'ESCRITÓRIO CENTRAL', '2026', 0)")});
    core::gNomeAplicacao = QStringLiteral("ZOV");
}

void UnidadeRelatorios::TearDown() {
    // Fixture members outlive TearDown, so the databases are closed while u still exists.
    core::FechaBancos();
}

void UnidadeRelatorios::Executa(const QStringList& sqls) {
    engine::Workspace ws(core::gDBEngine());
    auto db = ws.OpenDatabase(u.arquivo(0), false, false, core::ConexaoBanco(0));
    for (const QString& sql : sqls)
        db->Execute(sql);
}

void UnidadeRelatorios::Secretarias(int n) {
    QStringList sqls;
    // The code is the number in base 36 padded to two characters: 10 gives 0a and 36 gives 10,
    // while the name carries 010 and 036. Two characters are enough up to 1295 (zz).
    for (int i = 1; i <= n; ++i)
        sqls << QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel, Matricula) "
                               "VALUES ('%1', 'SECRETARIA NÚMERO %2', 'RESPONSÁVEL %2', 'PORT-%2')")
                    .arg(i, 2, 36, QChar(u'0'))
                    .arg(i, 3, 10, QChar(u'0'));
    Executa(sqls);
}

void AplicacaoDeTeste() {
    // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
    // must be static.
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
    }
}

QString Roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // waitForFinished is also false when the program cannot start, so a missing tool gives an
    // empty answer.
    if (!p.waitForFinished(zov::teste::kGuardaMs) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TextoPdf(const QString& arquivo, int pagina) {
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    return Roda(QStringLiteral("pdftotext"), args << arquivo << QStringLiteral("-"));
}

int PaginasPdf(const QString& arquivo) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Roda(QStringLiteral("pdfinfo"), {arquivo}));
    // Without a "Pages:" line, as when pdfinfo fails, the result is -1, which no real page count
    // equals.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TamanhoPaginaPdf(const QString& arquivo) {
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)")).match(Roda(QStringLiteral("pdfinfo"), {arquivo}));
    return m.captured(1);
}

void GuardaImagem(const QImage& imagem, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZOV_IMAGENS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    imagem.save(QDir(pasta).filePath(nome));
}

} // namespace zov::output::teste

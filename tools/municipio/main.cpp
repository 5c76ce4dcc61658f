// zov_gera_municipio: makes a unit's fleet database filled with a realistic municipality, for
// benchmarks and manual trials. See docs/municipio.md.

#include "municipio/GeraMunicipio.h"

#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Returns the exit code 1 so that main can report and leave in one statement. Errors go to stderr,
// which keeps stdout for the final summary, and the fixed "%s" format keeps a "%" in the text from
// being interpreted.
int Falha(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    return 1;
}

} // namespace

// Everything that can be refused early (options, key file, data folder) is checked before
// GeraMunicipio is called, and each refusal ends with code 1.
int main(int argc, char** argv) {
    // Must exist before the options are declared, since the default of --programa comes from
    // applicationDirPath, which needs the application object.
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cria o VEICULO.MDB de uma unidade gestora com um município gerado."));
    p.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta de dados da unidade (criada se faltar)."),
                                   QStringLiteral("pasta"));
    const QCommandLineOption semente(QStringLiteral("semente"), QStringLiteral("Semente (padrão 1)."),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption escala(QStringLiteral("escala"), QStringLiteral("Escala (padrão 1; 0.01 para um município pequeno)."),
                                    QStringLiteral("fator"), QStringLiteral("1"));
    const QCommandLineOption exercicio(QStringLiteral("exercicio"), QStringLiteral("Ano de exercício (padrão o ano corrente)."),
                                       QStringLiteral("ano"), QString::number(QDate::currentDate().year()));
    const QCommandLineOption programa(QStringLiteral("programa"),
                                      QStringLiteral("Pasta do programa com VEICULO.DEF e ZOV.INI (padrão a deste executável)."),
                                      QStringLiteral("pasta"), QCoreApplication::applicationDirPath());
    p.addOptions({pasta, semente, escala, exercicio, programa});
    // Prints the help or an error and ends the process itself for --help or an unknown option, so
    // the code below sees only arguments that parsed.
    p.process(app);
    if (!p.isSet(pasta)) return Falha(QStringLiteral("Informe a pasta de dados com --pasta."));

    zov::municipio::OpcoesMunicipio opcoes;
    // One flag per conversion: with a shared one, a valid year would overwrite the failure of a
    // bad seed.
    bool ok1 = false, ok2 = false, ok3 = false;
    opcoes.semente = p.value(semente).toULongLong(&ok1);
    opcoes.escala = p.value(escala).toDouble(&ok2);
    opcoes.exercicio = p.value(exercicio).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return Falha(QStringLiteral("Semente, escala ou exercício inválido."));

    const QDir dirPrograma(p.value(programa));
    // Has to come before gSenhaBancos is used below. Of the names returned as missing, only
    // SenhaBancos stops the run.
    const QStringList faltando = zov::core::CarregaChaves(dirPrograma.filePath(QStringLiteral("ZOV.INI")));
    if (faltando.contains(QStringLiteral("SenhaBancos")))
        return Falha(QStringLiteral("ZOV.INI sem a chave SenhaBancos em ") + dirPrograma.path());
    // Creates missing parent folders too and also succeeds when the folder already exists.
    if (!QDir().mkpath(p.value(pasta))) return Falha(QStringLiteral("Não foi possível criar a pasta ") + p.value(pasta));
    // The file name and the password passed below both use entry 0 of their arrays, so those
    // entries must belong together.
    const QString banco = QDir(p.value(pasta)).filePath(zov::core::gBancos[0]);
    try {
        const auto r = zov::municipio::GeraMunicipio(banco, dirPrograma.filePath(QStringLiteral("VEICULO.DEF")),
                                                     zov::core::gSenhaBancos[0], opcoes);
        // The arguments must keep the order of the placeholders in the text. The time is converted
        // from milliseconds, so 2345 prints as 2.3 s.
        std::printf("%s: %d secretarias, %d órgãos, %d veículos, %d motoristas, %d fornecedores, %d contratos,\n"
                    "%d abastecimentos (%d itens), %d reposições, %d serviços, %d ordens de serviço, %d viagens "
                    "(%d retornos), %d multas em %.1f s\n",
                    qPrintable(QFileInfo(banco).absoluteFilePath()), r.secretarias, r.orgaos, r.veiculos, r.motoristas,
                    r.fornecedores, r.contratos, r.abastecimentos, r.itensAbastecimento, r.reposicoes, r.servicos,
                    r.orcamentos, r.viagens, r.retornos, r.multas, double(r.milissegundos) / 1000.0);
    } catch (const zov::engine::DbError& e) {
        // The description is filled in last, so a "%1" inside it is not taken for a placeholder.
        return Falha(QStringLiteral("Erro %1: %2").arg(e.numero()).arg(e.descricao()));
    }
    return 0;
}

// Compiles the resource sources into the program folder's "ZOV.RES":
//   zov_rescomp --ini ZOV.INI --textos textos.tsv --saida ZOV.RES [picture files...]
// The resource key is read from the settings file, section "Chaves", key "Recursos".

#include "CompiladorRecursos.h"
#include "ImagemRecurso.h"
#include "TabelaTextos.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSettings>

#include <cstdio>

namespace {

using namespace zov::rescomp;

// QSettings reports no exception for a missing file and simply yields an empty value, so an absent
// settings file, an absent key and a blank key all end in this same error.
QString ChaveRecursos(const QString& ini) {
    QSettings configuracao(ini, QSettings::IniFormat);
    const QString chave = configuracao.value(QStringLiteral("Chaves/Recursos")).toString();
    if (chave.isEmpty()) throw ErroRecurso(ini + QStringLiteral(": falta a chave [Chaves] Recursos."));
    return chave;
}

// The key is fetched first, so a bad settings file stops the run before the text table is read.
// Grava comes last: an exception from any text or picture skips it.
void Compila(const QCommandLineParser& argumentos) {
    CompiladorRecursos compilador(ChaveRecursos(argumentos.value(QStringLiteral("ini"))));
    for (const auto& [numero, texto] : TabelaTextos::Le(argumentos.value(QStringLiteral("textos")))) {
        compilador.AdicionaTexto(numero, texto);
    }
    // The same path supplies both the number and the picture data. With no positional arguments
    // the loop does nothing and Grava still runs with the texts alone.
    for (const QString& imagem : argumentos.positionalArguments()) {
        compilador.AdicionaImagem(ImagemRecurso::Numero(imagem), ImagemRecurso::Prepara(imagem));
    }
    compilador.Grava(argumentos.value(QStringLiteral("saida")));
}

} // namespace

int main(int argc, char** argv) {
    // SVG rendering needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable must be set before it; a
    // value already given by the caller is kept.
    QGuiApplication aplicacao(argc, argv);
    QCommandLineParser argumentos;
    argumentos.setApplicationDescription(QStringLiteral("Compila textos e imagens no arquivo de recursos."));
    argumentos.addOption({QStringLiteral("ini"), QStringLiteral("Arquivo de configuração com a chave."),
                          QStringLiteral("arquivo")});
    argumentos.addOption(
        {QStringLiteral("textos"), QStringLiteral("Tabela de textos (UTF-8)."), QStringLiteral("arquivo")});
    argumentos.addOption(
        {QStringLiteral("saida"), QStringLiteral("Arquivo de recursos a gerar."), QStringLiteral("arquivo")});
    argumentos.addPositionalArgument(QStringLiteral("imagens"),
                                     QStringLiteral("Imagens nomeadas pelo número."));
    argumentos.addHelpOption();
    // On --help or an unknown option this call ends the process itself.
    argumentos.process(aplicacao);
    // QCommandLineParser has no notion of a required option, hence this check. Leaving out
    // --saida, for example, returns 2 before Compila opens anything.
    for (const char* opcao : {"ini", "textos", "saida"}) {
        if (!argumentos.isSet(QString::fromLatin1(opcao))) {
            std::fprintf(stderr, "zov_rescomp: falta a opção --%s\n", opcao);
            return 2;
        }
    }
    // Failures while compiling exit with 1, which lets a build script tell them from the 2 of a
    // missing option.
    try {
        Compila(argumentos);
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "zov_rescomp: %s\n", erro.what());
        return 1;
    }
    return 0;
}

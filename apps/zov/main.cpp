#include "core/base/Ini.h"
#include "core/base/Recursos.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

using namespace zov::core;

namespace {

// The program folder's resource file must exist and count its slots before anything else runs:
// every caption and message of the program comes from it.
bool AbreArquivoDeRecursos(const QString& dirAplicacao) {
    const QString inicio = QStringLiteral("Arquivo de recursos %1").arg(QString::fromLatin1(Recursos::kArquivo));
    const QString reinstale = QStringLiteral("Reinstale o programa para correção do problema.");
    Recursos& recursos = RecursosDoPrograma();
    if (!QFileInfo::exists(dirAplicacao + QString::fromLatin1(Recursos::kArquivo))) {
        QMessageBox::warning(nullptr, QStringLiteral("ZOV"),
                             inicio + QStringLiteral(" não encontrado no diretório do aplicativo! ") + reinstale);
        return false;
    }
    if (!recursos.AbreRecursos(dirAplicacao) || recursos.NumEntradasRecursos() == 0) {
        QMessageBox::warning(nullptr, QStringLiteral("ZOV"), inicio + QStringLiteral(" está corrompido! ") + reinstale);
        return false;
    }
    recursos.DefineChave(LeIni(QStringLiteral("Chaves"), QStringLiteral("Recursos"),
                               dirAplicacao + QStringLiteral("ZOV.INI")));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Recursos::DefineAviso([](const QString& titulo, const QString& texto) {
        QMessageBox::critical(nullptr, titulo, texto);
    });
    const QString dirAplicacao = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    try {
        if (!AbreArquivoDeRecursos(dirAplicacao)) return 1;
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("ZOV"), QString::fromLocal8Bit(e.what()));
        return 1;
    }

    // The session road (station, managing unit, databases, login) starts from here.
    QMainWindow janela;
    janela.setWindowTitle(LeRecurso(1020) + QChar(0x00A0));
    janela.resize(1024, 700);
    janela.show();
    const int codigo = app.exec();
    RecursosDoPrograma().FechaRecursos();
    return codigo;
}

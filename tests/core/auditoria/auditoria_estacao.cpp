// A second station for the audit-log tests: waits for a line on its input, then appends its lines.
// Arguments: data folder, station label, number of lines.

#include "BancoAuditoria.h"

#include "core/auditoria/Auditoria.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace zov::core;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return 2;
    teste::PreparaSessao(args[1]);
    teste::AbreBancoAuditoria();
    gUsuario = args[2];
    int falhas = 0;
    DefineAvisoLog([&](int, const QString&) { ++falhas; });
    // Released by a line on the standard input, so that both stations start together.
    std::string vai;
    std::getline(std::cin, vai);
    const int linhas = args[3].toInt();
    for (int i = 0; i < linhas; ++i)
        RegistraLog(0, QStringLiteral("linha %1 de %2 ").arg(i).arg(args[2]) + QString(60, u'x'));
    gBD[0].reset();
    return falhas == 0 ? 0 : 1;
}

// A second station for the audit-log tests: waits for a start file, then appends its lines.
// Arguments: data folder, station label, number of lines, start file.

#include "BancoAuditoria.h"

#include "core/auditoria/Auditoria.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

using namespace zov::core;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 2;
    teste::PreparaSessao(args[1]);
    teste::AbreBancoAuditoria();
    gUsuario = args[2];
    int falhas = 0;
    DefineAvisoLog([&](int, const QString&) { ++falhas; });
    while (!QFile::exists(args[4]))
        QThread::usleep(200);
    const int linhas = args[3].toInt();
    for (int i = 0; i < linhas; ++i)
        RegistraLog(0, QStringLiteral("linha %1 de %2 ").arg(i).arg(args[2]) + QString(60, u'x'));
    gBD[0].reset();
    return falhas == 0 ? 0 : 1;
}

#include "CrashSendProgram.h"

#include "CrashReportText.h"
#include "CrashSend.h"

#include <base/core/InstallDirectories.h>

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace CrashSendProgram {

QString testReportText(int port)
{
    return systemReportText() + QStringLiteral("\nTesting port %1 - please ignore\n").arg(port);
}

void testTarget(const QStringList &arguments, int &port, QString &server)
{
    port = arguments.size() > 2 ? int(std::strtol(arguments[2].toLocal8Bit().constData(), nullptr, 10)) : reportMailPort;
    server = arguments.size() > 3 ? arguments[3] : reportServer();
}

int run(int argc, char *argv[])
{
    if (argc < 2)
        return 0;
    if (std::string(argv[1]) == "--test") {
        // The test mode is for shells and scripts: it needs no display.
        QCoreApplication application(argc, argv);
        QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
        int port = 25;
        QString server;
        testTarget(application.arguments(), port, server);
        const bool ok = sendCrashReport(testReportText(port), port, server);
        std::puts(ok ? "OK" : "FAILED");
        return 0;
    }
    // The crashed program's output pipes may close once it has ended: the reporter's warnings on
    // them must not end the reporter.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication::setDesktopSettingsAware(false);
    QApplication application(argc, argv);
    // Only the platform plug-in, which the application object has loaded by now, comes from the system.
    QCoreApplication::setLibraryPaths({});
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    CrashSend dialog(application.arguments().at(1));
    dialog.exec();
    return 0;
}

} // namespace CrashSendProgram

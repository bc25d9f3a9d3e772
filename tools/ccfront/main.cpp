// ccfront: a gcc-style compiler driver that builds its command line as a project of the ARM
// project system.
#include "ARMProjectSystem.h"
#include "CcfrontArgParseARM.h"
#include "CcfrontDriver.h"
#include "CcfrontTemporaries.h"
#include "ErrorRecord.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "SolutionLoadError.h"
#include "SystemMacros.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    SystemMacros macros;
    macros.addCorvelMacros(QTx::installDirectory());
    ErrorRecord errors(argc > 0 ? QByteArray(argv[0]) : QByteArray("ccfront"), ErrorRecord::standardError());
    ErrorRecord::setCurrent(&errors);
    try {
        ARMProjectSystem system(macros, QString(), QStringList(), false, false, nullptr,
                                QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                QStringLiteral("$(CorvelDir)"));
        const QString here = QDir::currentPath();
        system.newSolution(here, QString(), 8);
        ProjectElement *project =
            system.createProject(system.solution, QDir(here).dirName(), here, QStringLiteral("Executable"));
        system.rebuildProjectList(nullptr);
        CcfrontArgParseARM parser(&system, project);
        parser.packagesDirectory = macros.value(QStringLiteral("CorvelUserDir")) + QStringLiteral("/packages");
        parser.processArguments(QCoreApplication::arguments());
        buildProject(parser);
        // Inside the handler, so that the project system is never taken apart on the way out.
        exitDriver(0);
    } catch (const HException &error) {
        fprintf(stderr, "error: %s\n", error.message.c_str());
        exitDriver(1);
    } catch (const SolutionLoadError &error) {
        // Any other message reads on from the file name (" does not exist").
        if (error.hasPosition)
            fprintf(stderr, "load error: bad XML file - %s\n", error.message.toLocal8Bit().constData());
        else
            fprintf(stderr, "load error: %s%s\n", error.fileName.toLocal8Bit().constData(),
                    error.message.toLocal8Bit().constData());
        exitDriver(1);
    } catch (...) {
        fprintf(stderr, "Internal error detected\n");
        exitDriver(1);
    }
}

/*
 * Turns the command line into one run and an exit status: it parses the settings, handles usage
 * and solution packaging itself, and passes other operations to Packmake.
 */
#include "PackmakeRun.h"

#include "Packmake.h"
#include "PackmakeSettings.h"
#include "PackmakeSolution.h"

#include "ArgumentWords.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "ProductInformation.h"
#include "SolutionLoadError.h"

#include <cstdio>

int runPackmake()
{
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    // Stays 1 unless run returns, so any exception caught below ends in a failing status.
    int status = 1;
    try {
        PackmakeSettings settings;
        QTx::setArguments(QTx::applicationArguments(), QString());
        settings.parseArguments();
        // Also guarantees the first positional argument that Packmake::run takes without checking.
        if (settings.operation == PackmakeSettings::None || settings.positional.isEmpty()) {
            PackmakeSettings::printUsage();
            return 1;
        }
        if (settings.showVersion)
            showBanner("Package Maintainer", stdout);
        if (settings.operation == PackmakeSettings::SolutionPackaging) {
            packageSolutionFile(settings.positional);
            return 0;
        }
        Packmake run(settings);
        status = run.run();
    } catch (const HException &exception) {
        // Flushed first so that progress text precedes the error when both streams go to the same
        // place.
        fflush(stdout);
        fprintf(stderr, "error: %s\n", exception.message.c_str());
    } catch (const SolutionLoadError &error) {
        fflush(stdout);
        fprintf(stderr, "error: %s\n", error.text().toLocal8Bit().constData());
    } catch (...) {
        fflush(stdout);
        fprintf(stderr, "error: caught an unknown exception\n");
    }
    fflush(stdout);
    return status;
}

/*
 * Prepares the process for a loader tool and runs its main work so that exceptions end as a
 * message on stderr and exit code 1. Call prepareLoaderProcess with the raw arguments, then pass
 * the work to runReportingFailures, which returns the work's own code on success.
 */
#include "LoaderEntryPoint.h"

#include "base/core/CrashDumps.h"
#include "base/core/HException.h"
#include "base/core/InstallDirectories.h"
#include "base/qtx/ErrorRecord.h"
#include "project/solution/SolutionLoadError.h"
#include "simulator/stepper/SoftwareInstructionStepper.h"

#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

QString plainMessageText(const QString &text)
{
    QString plain = text;
    // Paragraph tags become line breaks before the other tags are removed: "<p>Cannot <b>open</b>"
    // gives a newline and "Cannot open".
    plain.replace(QStringLiteral("<p>"), QStringLiteral("\n"));
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return plain;
}

void prepareLoaderProcess(int argc, char *argv[])
{
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    installToolCrashHandler(argc, argv);
}

int runReportingFailures(const QStringList &arguments, const std::function<int()> &run)
{
    SoftwareInstructionStepper::install();
    QTextStream errorOutput(stderr);
    ErrorRecord record(arguments.value(0).toLocal8Bit(), errorOutput);
    ErrorRecord::setCurrent(&record);
    try {
        return run();
    } catch (const HException &failure) {
        // Flushing stdout first keeps the tool's buffered output ahead of the error text.
        std::fflush(stdout);
        std::fprintf(stderr, "error: %s\n\n",
                     plainMessageText(QString::fromStdString(failure.message)).toLocal8Bit().constData());
    } catch (const SolutionLoadError &failure) {
        std::fflush(stdout);
        if (failure.hasPosition)
            std::fprintf(stderr, "load error: bad XML file - %s\n\n", failure.message.toLocal8Bit().constData());
        else
            std::fprintf(stderr, "load error: %s %s\n\n", failure.fileName.toLocal8Bit().constData(),
                         failure.message.toLocal8Bit().constData());
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "error: abnormal program termination\n");
    }
    return 1;
}

/*
 * Runs one command at a time for a building thread and reports it on the terminal. A step begins
 * with beginStep, its commands are started by runRedirectedCommand and watched by repeated calls
 * of commandFinished, and endStep clears the step's state. The running flag ties these together:
 * it is set only after a successful start and tells commandFinished, waitDescriptors and terminate
 * whether there is a child to deal with. Unless verbose, the step's description is held back and
 * printed only when the step has output or an error to show.
 */
#include "TembrelBuilder.h"

#include "BuiltinToolPath.h"
#include "FileObservations.h"
#include "ProjectSystemBuilder.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Show implies echo, because a command that is not executed would otherwise leave no trace.
TembrelBuilder::TembrelBuilder(ProjectSystemBuilder *owner, int threadNumber, bool echo, bool show,
                               bool noStandardError, bool verbose, Idler *idler)
    : owner(owner), threadNumber(threadNumber), echo(echo || show), show(show),
      errorOutput(noStandardError ? stdout : stderr), verbose(verbose), idler(idler)
{
    setOwnProcessGroup(true);
}

// Stops a command that is still running, so its half-written output is gone before the builder is.
TembrelBuilder::~TembrelBuilder()
{
    terminate();
}

// Marks the observations as spoilt, since a run that printed something must not be stored as a
// plan that answers later requests in silence. Thread number 3 gives "3>text", and 0, used for a
// single thread, gives the bare text.
void TembrelBuilder::printLine(const QString &text)
{
    FileObservations::spoil();
    if (threadNumber <= 0)
        printf("%s\n", text.toLocal8Bit().constData());
    else
        printf("%d>%s\n", threadNumber, text.toLocal8Bit().constData());
    fflush(stdout);
}

void TembrelBuilder::beginStep(ProjectElement *stepElement, const QString &text, const QString &stepConfiguration,
                               int)
{
    element = stepElement;
    configuration = stepConfiguration;
    if (verbose) {
        // With more than one planned item the line also names project and configuration; an
        // element whose project name is "<NULL>" gets no line.
        if (owner->plannedCount() <= 1) {
            printLine(text);
        } else {
            StandardProjectSystem *system = owner->projectSystem();
            const QString name = system->projectName(StandardProjectSystem::projectOf(stepElement));
            if (name != QLatin1String("<NULL>"))
                printLine(text + QStringLiteral(" from project '") + name + QStringLiteral("' in configuration '") +
                          stepConfiguration + QLatin1Char('\''));
        }
    }
    pendingDescription = text;
}

void TembrelBuilder::endStep(ProjectElement *, const QString &)
{
    element = nullptr;
    configuration.clear();
    pendingDescription.clear();
}

void TembrelBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments,
                                const QString &output)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), output);
}

void TembrelBuilder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                          const QStringList &redirections, const QString &output)
{
    // Remembered for the whole life of the command: a failed start, a failed exit and terminate
    // all use it to remove the file.
    outputFile = output;
    running = false;
    if (!outputFile.isEmpty())
        QDir().mkpath(QFileInfo(outputFile).absolutePath());
    commandLine = (arguments + redirections).join(QLatin1Char(' '));
    if (echo)
        printLine(commandLine);
    // Leaves running false, so the next commandFinished reports the end at once with status 0.
    if (show || arguments.isEmpty())
        return;
    // Only the program word is mapped to a tool path. The echoed line was built before and keeps
    // the word as given.
    std::vector<std::string> words{QTx::builtinToolPath(arguments.front()).toUtf8().toStdString()};
    for (int i = 1; i < arguments.size(); ++i)
        words.push_back(arguments[i].toUtf8().toStdString());
    std::vector<std::string> redirectionWords;
    for (const QString &word : redirections)
        redirectionWords.push_back(word.toUtf8().toStdString());
    const QByteArray directory = workingDirectory.toUtf8();
    const int result = start(words, redirectionWords, directory.isEmpty() ? nullptr : directory.constData(), true,
                             false);
    if (result == 0) {
        running = true;
        return;
    }
    // Nothing was written by this command, so a file left from an earlier run must not pass for
    // its result.
    if (!outputFile.isEmpty())
        QFile::remove(outputFile);
    if (result == -1)
        printLine(QStringLiteral("can't execute command \"") + commandLine + QLatin1Char('"'));
    // The failure is recorded here because commandFinished, finding nothing running, will report
    // status 0.
    owner->setBuildFailed(true);
    ++errors;
}

bool TembrelBuilder::commandFinished(ProjectElement *, const QString &, int &exitStatus)
{
    exitStatus = 0;
    if (!running)
        return true;
    // Any non-zero result of poll means the command has not ended yet, and the caller has to ask
    // again later.
    int status = 0;
    // No wait here: the request sleeps on every slot's descriptors at once between passes.
    if (poll(status, 0) != 0)
        return false;
    running = false;
    exitStatus = status;
    if (status == 0)
        return true;
    printLine(QStringLiteral("Error executing ") + commandLine);
    if (!outputFile.isEmpty())
        QFile::remove(outputFile);
    return true;
}

// Clearing the flag first makes a second call, such as the destructor's, do nothing. A command
// that turns out to have ended with status 0 keeps its output file; one that was killed or ended
// with another status loses it.
void TembrelBuilder::terminate()
{
    if (!running)
        return;
    running = false;
    int status = 0;
    const bool ended = poll(status) == 0;
    if (!ended)
        kill();
    if (!outputFile.isEmpty() && (!ended || status != 0))
        QFile::remove(outputFile);
}

void TembrelBuilder::error(const QString &text)
{
    printError(text);
    ++errors;
}

// An error already reported was counted then, so counting it again would make the final total too
// high.
void TembrelBuilder::jobFailed(const QString &text, bool errorReported)
{
    printError(text);
    if (!errorReported)
        ++errors;
}

void TembrelBuilder::printError(const QString &text)
{
    FileObservations::spoil();
    // The description goes out once, ahead of the first error, to tell which step it belongs to;
    // clearing it keeps later output from repeating it.
    if (!verbose && !pendingDescription.isEmpty()) {
        printLine(pendingDescription);
        pendingDescription.clear();
    }
    if (threadNumber <= 0)
        fprintf(errorOutput, "%s\n", text.toLocal8Bit().constData());
    else
        fprintf(errorOutput, "%d>%s\n", threadNumber, text.toLocal8Bit().constData());
    fflush(errorOutput);
}

void TembrelBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    if (echo)
        printLine(QStringLiteral("fileremove ") + fileName);
    if (show)
        return;
    // A file that is already absent is no failure: only one that still exists after the attempt is
    // reported, and only if the caller does not ignore it.
    if (QFile::remove(fileName) || ignoreFailure || !QFileInfo::exists(fileName))
        return;
    error(QStringLiteral("can't remove file \"") + fileName + QLatin1Char('"'));
    owner->setBuildFailed(true);
}

void TembrelBuilder::waitDescriptors(std::vector<int> &descriptors)
{
    if (running)
        Process::waitDescriptors(descriptors);
}

void TembrelBuilder::writeDescription(FILE *target)
{
    if (verbose || pendingDescription.isEmpty())
        return;
    fprintf(target, "%s\n", pendingDescription.toLocal8Bit().constData());
    fflush(target);
    pendingDescription.clear();
}

// Each line of the child is flushed at once under its thread's prefix, after the held-back
// description, which goes to the same stream.
void TembrelBuilder::output(bool fromStandardOutput, const char *line)
{
    FILE *target = fromStandardOutput ? stdout : errorOutput;
    writeDescription(target);
    if (threadNumber > 0)
        fprintf(target, "%d>", threadNumber);
    fprintf(target, "%s\n", line);
    fflush(target);
}

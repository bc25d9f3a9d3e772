/*
 * Runs one command at a time as a child process and turns its life into log rows. beginStep opens
 * the group that later messages go under, runCommand starts the child, commandFinished is asked
 * until it returns true, and endStep closes the group. Meanwhile each output line passes through
 * outputLine, which picks the keep-alive, plain, SARIF or parser route and ends in logOutput for
 * whatever is shown. The open step, the current output file and a pending start failure are the
 * state these calls share.
 */
#include "CorvelBuilder.h"
#include "Bookmark.h"
#include "BuildLog.h"
#include "BuiltinToolPath.h"
#include "CorvelBuildWindow.h"
#include "DirectoryCreation.h"
#include "FileSystemOperations.h"
#include "HException.h"
#include "Logging.h"
#include "ProjectSystemBuilder.h"
#include "SARIFImport.h"
#include "StandardProjectSystem.h"
#include "TextTransforms.h"

#include <QDir>
#include <QFileInfo>

CorvelBuildWindow::~CorvelBuildWindow() = default;

void CorvelBuildWindow::setBuildProgress(int, int) {}

// Meant for reading, not for a shell: quotes inside an argument are not escaped. The arguments
// "cc" and "my file.c" are shown as cc "my file.c".
QString displayedCommandLine(const QStringList &arguments)
{
    QStringList shown;
    for (const QString &argument : arguments)
        shown.append(argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    return shown.join(QLatin1Char(' '));
}

CorvelBuilder::CorvelBuilder(ProjectSystemBuilder *owner, int buildIndex, DiagnosticParser *parser, BuildLog *log,
                             BuildFlags buildFlags, bool omitProjectNames)
    // Without a log of its own the builder writes into the IDE's build log.
    : owner(owner), index(buildIndex), parser(parser), log(log ? log : BuildLog::mainBuildLog()),
      buildFlags(buildFlags), omitProjectNames(omitProjectNames)
{
    // A compiler driver starts children of its own: a stop must end them all.
    setOwnProcessGroup(true);
}

CorvelBuilder::~CorvelBuilder()
{
    // A command still running must not outlive the builder that reads its output.
    if (processId() != 0)
        Process::kill();
}

void CorvelBuilder::report(const QString &text, int flags)
{
    // A report is over when it is made: a row of its own at the top of the log must not read as
    // working once the build has ended.
    flags |= BuildLogFlags::EchoToText | BuildLogFlags::CompletedAtOnce;
    if (step)
        log->addMessage(index, step, text, flags);
    else
        log->addMessage(text, flags);
}

void CorvelBuilder::error(const QString &text)
{
    report(text, 4);
}

void CorvelBuilder::warning(const QString &text)
{
    report(text, 3);
}

void CorvelBuilder::note(const QString &text)
{
    report(text, 2);
}

void CorvelBuilder::message(const QString &text)
{
    report(text, 0);
}

void CorvelBuilder::information(const QString &text)
{
    report(text, 2);
}

void CorvelBuilder::beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags)
{
    QString title = text;
    // The project name is added only from a planned count of two up, where titles of different
    // projects could be confused.
    if (!omitProjectNames && owner && owner->plannedCount() >= 2 && element) {
        StandardProjectSystem *system = owner->projectSystem();
        const QString name = system ? system->projectName(StandardProjectSystem::projectOf(element)) : QString();
        if (!name.isEmpty() && name != QLatin1String("<NULL>"))
            title += QStringLiteral(" from project '") + name + QStringLiteral("' in configuration '") +
                     configuration + QLatin1Char('\'');
    }
    // Done at each step, since elements may belong to different projects or configurations. The
    // folders pile up over the builder's life, and repeated ones are dropped.
    products.addFolders(owner ? owner->projectSystem() : nullptr, element, configuration);
    BuildLogItem *parent = buildWindow ? buildWindow->groupItemFor(element, configuration) : nullptr;
    step = log->beginGroup(parent, title, flags | BuildLogFlags::EchoToText, index);
}

void CorvelBuilder::endStep(ProjectElement *element, const QString &configuration)
{
    if (step) {
        log->endGroup(step, QLatin1String(""), QLatin1String(""));
        step = nullptr;
    }
    // The explorer row reflects the active configuration only, so a step built for another one
    // leaves it alone.
    if (element && buildWindow && configuration == buildWindow->buildConfiguration())
        buildWindow->updateElement(element);
}

void CorvelBuilder::deleteOutputFile()
{
    if (!outputFile.isEmpty())
        QTx::removeFile(outputFile);
}

void CorvelBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &output)
{
    outputFile = output;
    products.addWritten(workingDirectory, output);
    // -1 means that no start failure is waiting; a value of 0 or more is the status
    // commandFinished hands out next.
    failedStart = -1;
    if (!outputFile.isEmpty()) {
        // The output's folder is created before the start, so the command can count on finding it.
        const QString directory = QFileInfo(outputFile).absolutePath();
        if (!QTx::makePath(QDir(directory))) {
            error(QStringLiteral("Error creating directory ") + directory);
            if (owner)
                owner->setBuildFailed(true);
            // runCommand returns nothing, so the failure waits here as status 255. The caller
            // learns of it through commandFinished, just as for a command that ran.
            failedStart = 255;
            return;
        }
    }
    if (buildFlags & BuildFlag::ShowCommandLines)
        report(displayedCommandLine(arguments), BuildLogFlags::EchoClass1 | BuildLogFlags::WordWrap |
                                                    BuildLogFlags::FixedFont);
    if (parser) {
        // The parser has to know directory and tool before the first line arrives; outputLine also
        // takes the base directory for SARIF results from it.
        parser->setDirectory(workingDirectory);
        parser->setToolName(arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).fileName());
    }
    std::vector<std::string> words;
    // Only the program name goes through the tool lookup; the arguments after it are passed on
    // unchanged, as UTF-8.
    for (int i = 0; i < arguments.size(); ++i)
        words.push_back((i == 0 ? QTx::builtinToolPath(arguments[0]) : arguments[i]).toUtf8().toStdString());
    // This array must live until start returns, because the pointer passed below points into it.
    const QByteArray directory = workingDirectory.toUtf8();
    if (Process::start(words, {}, directory.isEmpty() ? nullptr : directory.constData(), true, false) != 0) {
        error(QStringLiteral("Error starting process ") + (arguments.isEmpty() ? QString() : arguments.front()));
        if (owner)
            owner->setBuildFailed(true);
        // This also removes an output left by an earlier build, so the old file cannot pass for
        // the result of this step.
        deleteOutputFile();
        log->terminated(step);
        // The request reports it as a program that could not be executed.
        failedStart = 255;
    }
}

bool CorvelBuilder::commandFinished(ProjectElement *, const QString &, int &exitStatus)
{
    // No child exists in this case, so the stored status is given out without polling. Clearing it
    // makes sure it is reported once.
    if (failedStart >= 0) {
        exitStatus = failedStart;
        failedStart = -1;
        return true;
    }
    // A poll result of 1 means the child is still running; exitStatus is looked at only after
    // that.
    if (Process::poll(exitStatus) == 1)
        return false;
    // A failed command may leave a half-written output, which a later build could take for a
    // finished one.
    if (exitStatus != 0) {
        deleteOutputFile();
        log->terminated(step);
    }
    return true;
}

void CorvelBuilder::terminate()
{
    log->terminated(step);
    if (processId() != 0)
        Process::kill();
    // Removed after the kill, since a child still at work could write the file again.
    deleteOutputFile();
}

void CorvelBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    if (buildFlags & BuildFlag::ShowCommandLines)
        report(QStringLiteral("fileremove ") + displayedCommandLine({fileName}),
               BuildLogFlags::EchoClass1 | BuildLogFlags::WordWrap | BuildLogFlags::FixedFont);
    if (!QTx::removeFile(fileName) && !ignoreFailure && owner)
        owner->setBuildFailed(true);
}

void CorvelBuilder::waitDescriptors(std::vector<int> &descriptors)
{
    Process::waitDescriptors(descriptors);
}

void CorvelBuilder::output(bool fromStandardOutput, const char *line)
{
    outputLine(fromStandardOutput, QByteArray(line));
}

void CorvelBuilder::outputBytes(bool fromStandardOutput, const char *line, size_t length)
{
    // The length is capped at the largest int before the cast; a bigger one would not survive the
    // narrowing.
    outputLine(fromStandardOutput, QByteArray(line, int(std::min<size_t>(length, 0x7fffffff))));
}

void CorvelBuilder::logOutput(const QString &text, const Bookmark &given, Diagnostics::GeneratorID generator,
                              bool diagnostic)
{
    // A message about a file the build writes stays in the log, but leads to no editor or mark.
    const Bookmark bookmark =
        products.contains(given.url()) ? Bookmark(QString(), -1, -1, given.title(), given.kind()) : given;
    // The plain output gets every text that comes here, while only diagnostics get a row under the
    // step's group. For a file the build writes, the bookmark has lost its path and position but
    // keeps title and kind.
    log->addPlainOutput(index, text, 0, bookmark, generator);
    if (diagnostic)
        log->addProcessedOutput(index, step, bookmark);
}

void CorvelBuilder::outputLine(bool fromStandardOutput, const QByteArray &line)
{
    Bookmark bookmark;
    const QString text = QString::fromUtf8(line.constData(), line.size());
    if (text.isEmpty())
        return;
    // "Idle" is a sign of life: it moves the open step's animation and is not logged. With no step
    // open the same word is treated as ordinary output.
    const bool keepAlive = step && line == "Idle";
    // The base parser never drops a line, so asking every parser first gives the same answer.
    if (parser && parser->ignoreLine(text))
        return;
    if (keepAlive) {
        step->advanceAnimation();
        return;
    }
    if (!parser) {
        logOutput(text, bookmark, Diagnostics::OtherTool, false);
        return;
    }
    const Diagnostics::GeneratorID generator = parser->generator();
    // Only the C and C++ generators take this route; a line from another tool that starts with a
    // brace goes to the parser below. One SARIF line can hold several results, and each is logged
    // as a diagnostic of its own.
    if ((generator == Diagnostics::CompilerC || generator == Diagnostics::CompilerCpp) &&
        text.startsWith(QLatin1Char('{'))) {
        const SARIFImport import(parser->directory());
        try {
            import.read(text, [&](const QString &shown, const Bookmark &result) {
                logOutput(shown, result, generator, true);
            });
        } catch (const HException &failure) {
            if (logMask & 1)
                logMessage("error", 1, "parse of SARIF log failed - %s", failure.message.c_str());
        }
        return;
    }
    // The parser sees the text without colour escapes, but the log receives it with them. The last
    // argument is true for lines from standard error.
    const bool diagnostic = parser->parse(QTx::stripAnsiEscapes(text), bookmark, !fromStandardOutput);
    logOutput(text, bookmark, generator, diagnostic);
}

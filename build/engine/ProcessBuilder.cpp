/*
 * Runs one command at a time and lets the caller poll for its end. runRedirectedCommand either
 * settles the result at once in endedStatus (an empty command, a built-in tool, a failed start) or
 * leaves a running process in child, and commandFinished reports whichever of the two applies.
 * endedStatus is -1 while no settled result is waiting. A new command must wait until
 * commandFinished has returned true, because starting one overwrites outputFile, endedStatus and
 * child. Command lines are collected in commands, and messages and process output in log.
 */
#include "ProcessBuilder.h"
#include "BuiltinToolPath.h"
#include "SpawnedCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString resolved(const QString &directory, const QString &name)
{
    return QDir::isAbsolutePath(name) || directory.isEmpty() ? name : directory + QLatin1Char('/') + name;
}

bool isBuiltin(const QString &program)
{
    return program == QLatin1String("dirmake") || program == QLatin1String("fileremove") ||
           program == QLatin1String("modeset") || program == QLatin1String("filecopy");
}
}

ProcessBuilder::ProcessBuilder() = default;

ProcessBuilder::~ProcessBuilder()
{
    terminate();
}

// Does a helper tool's work in this process and returns 0 or 1. Leading words that start with - or
// + are options; a lone - counts as an operand because of the size test.
int ProcessBuilder::runBuiltin(const QString &directory, const QStringList &arguments)
{
    const QString program = arguments.front();
    QStringList operands = arguments.mid(1);
    QStringList options;
    while (!operands.isEmpty() && operands.front().size() > 1 &&
           (operands.front().startsWith(QLatin1Char('-')) || operands.front().startsWith(QLatin1Char('+'))))
        options.append(operands.takeFirst());
    bool ok = true;
    if (program == QLatin1String("dirmake")) {
        // The call stands before && ok so that the remaining names are still handled after one has
        // failed.
        for (const QString &name : operands)
            ok = QDir().mkpath(resolved(directory, name)) && ok;
    } else if (program == QLatin1String("fileremove")) {
        const bool recursive = options.contains(QStringLiteral("-fr")) || options.contains(QStringLiteral("-r"));
        for (const QString &name : operands) {
            const QString path = resolved(directory, name);
            // A path that does not exist counts as removed. Without -r or -fr, rmdir takes only an
            // empty directory.
            if (QFileInfo(path).isDir())
                ok = (recursive ? QDir(path).removeRecursively() : QDir().rmdir(path)) && ok;
            else if (QFileInfo::exists(path))
                ok = QFile::remove(path) && ok;
        }
    } else if (program == QLatin1String("modeset")) {
        const bool writable = options.contains(QStringLiteral("+w"));
        for (const QString &name : operands) {
            QFile file(resolved(directory, name));
            const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteUser;
            ok = file.setPermissions(writable ? file.permissions() | write : file.permissions() & ~write) && ok;
        }
    } else if (operands.size() == 2) {
        const QString target = resolved(directory, operands[1]);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target has to go first.
        QFile::remove(target);
        ok = QFile::copy(resolved(directory, operands[0]), target);
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}

void ProcessBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments,
                                const QString &output)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), output);
}

void ProcessBuilder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                          const QStringList &redirections, const QString &output)
{
    outputFile = output;
    endedStatus = -1;
    commands.append((arguments + redirections).join(QLatin1Char(' ')));
    if (arguments.isEmpty()) {
        endedStatus = 0;
        return;
    }
    const QString program = QTx::builtinToolPath(arguments.front());
    // The in-process version steps in only when the tool has no executable of its own; its result
    // waits in endedStatus for commandFinished.
    if (isBuiltin(arguments.front()) && !QFileInfo(program).isExecutable()) {
        endedStatus = runBuiltin(workingDirectory, arguments);
        return;
    }
    QStringList words = arguments;
    words.front() = program;
    child = std::make_unique<SpawnedCommand>();
    if (!child->start(words, workingDirectory, redirections)) {
        child.reset();
        log.append(QStringLiteral("error: can't execute command \"") + arguments.join(QLatin1Char(' ')) +
                   QLatin1Char('"'));
        endedStatus = 255;
    }
}

bool ProcessBuilder::commandFinished(ProjectElement *, const QString &, int &exitStatus)
{
    // Hands a settled result out once and clears it. After a failed start the first call gives 255
    // and, with no child left, a second one would give 0.
    if (endedStatus >= 0) {
        exitStatus = endedStatus;
        endedStatus = -1;
        return true;
    }
    if (!child) {
        exitStatus = 0;
        return true;
    }
    int status = 0;
    if (!child->finished(status, log))
        return false;
    child.reset();
    exitStatus = status;
    // A failed command's output is not to be trusted by the next build's up-to-date check.
    if (status != 0 && !outputFile.isEmpty())
        QFile::remove(outputFile);
    return true;
}

void ProcessBuilder::terminate()
{
    if (!child || !child->running())
        return;
    // A command that has ended though nobody asked yet wrote its output completely.
    int status = 0;
    const bool ended = child->finished(status, log);
    if (!ended)
        child->terminate();
    child.reset();
    // The output goes if the command was killed midway or had failed; after an end with status 0
    // it stays.
    if (!outputFile.isEmpty() && (!ended || status != 0))
        QFile::remove(outputFile);
}

void ProcessBuilder::beginStep(ProjectElement *, const QString &text, const QString &, int)
{
    log.append(QStringLiteral("step ") + text);
}

void ProcessBuilder::error(const QString &text)
{
    log.append(QStringLiteral("error: ") + text);
}

void ProcessBuilder::warning(const QString &text)
{
    log.append(QStringLiteral("warning: ") + text);
}

void ProcessBuilder::note(const QString &text)
{
    log.append(QStringLiteral("note: ") + text);
}

void ProcessBuilder::message(const QString &text)
{
    log.append(text);
}

void ProcessBuilder::information(const QString &text)
{
    log.append(text);
}

void ProcessBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    // A file that was already missing is no error; one still there after the attempt is, unless
    // ignoreFailure is set.
    if (!QFile::remove(fileName) && !ignoreFailure && QFileInfo::exists(fileName))
        error(QStringLiteral("cannot remove ") + fileName);
}

void ProcessBuilder::waitDescriptors(std::vector<int> &descriptors)
{
    if (child)
        child->waitDescriptors(descriptors);
}

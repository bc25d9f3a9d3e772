#include "ccfrontBuilder.h"

#include "BuiltinToolPath.h"
#include "ProjectSystemBuilder.h"
#include "SystemServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

ccfrontBuilder::ccfrontBuilder(ProjectSystemBuilder *runner, bool echo, bool dryRun,
                               bool diagnosticsToStandardOutput)
    : runner(runner), diagnostics(diagnosticsToStandardOutput ? stdout : stderr), echo(echo), dryRun(dryRun)
{
}

ccfrontBuilder::~ccfrontBuilder()
{
    kill();
}

void ccfrontBuilder::runCommand(const QString &workingDirectory, const QStringList &arguments,
                                const QString &outputFile)
{
    runRedirectedCommand(workingDirectory, arguments, QStringList(), outputFile);
}

void ccfrontBuilder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                          const QStringList &redirections, const QString &outputFile)
{
    lastStatus = 0;
    if (arguments.isEmpty())
        return;
    // The output's folder is there also when the commands are only shown, so that a shown
    // command can be run as it stands.
    if (!outputFile.isEmpty())
        QDir().mkpath(QFileInfo(outputFile).absolutePath());
    if (echo)
        print((arguments + redirections).join(QLatin1Char(' ')));
    if (dryRun)
        return;
    std::vector<std::string> words;
    words.push_back(QTx::builtinToolPath(arguments.front()).toStdString());
    for (int i = 1; i < arguments.size(); ++i)
        words.push_back(arguments[i].toStdString());
    std::vector<std::string> redirectionWords;
    for (const QString &word : redirections)
        redirectionWords.push_back(word.toStdString());
    const QByteArray directory = workingDirectory.toLocal8Bit();
    if (start(words, redirectionWords, directory.isEmpty() ? nullptr : directory.constData(), true, false) < 0) {
        print(QStringLiteral("can't execute command \"%1\"").arg(arguments.join(QLatin1Char(' '))));
        failed(127);
        return;
    }
    // Readable once the child has ended; without it the loop falls back on poll's own pauses.
    const int childEnd = int(syscall(SYS_pidfd_open, processId(), 0));
    int status = 0;
    do {
        if (childEnd >= 0)
            waitForChild(childEnd);
    } while (poll(status) == 1);
    if (childEnd >= 0)
        close(childEnd);
    if (status != 0) {
        if (!outputFile.isEmpty())
            QFile::remove(outputFile);
        failed(status < 0 ? 1 : status);
    }
}

// Sleeps until the child has news for poll: output, closed pipes or its end. Each command is
// waited for without a timer, so the driver neither wakes every millisecond while the compiler
// runs nor sleeps after it has ended.
void ccfrontBuilder::waitForChild(int childEnd)
{
    std::vector<int> descriptors;
    Process::waitDescriptors(descriptors);
    descriptors.push_back(childEnd);
    QTx::waitForInput(descriptors, -1);
}

void ccfrontBuilder::failed(int status)
{
    lastStatus = status;
    if (runner)
        runner->setBuildFailed(true);
    ++errors;
}

bool ccfrontBuilder::commandFinished(ProjectElement *, const QString &, int &exitStatus)
{
    exitStatus = lastStatus;
    return true;
}

void ccfrontBuilder::error(const QString &text)
{
    print(text);
    ++errors;
}

void ccfrontBuilder::warning(const QString &text)
{
    print(text);
}

void ccfrontBuilder::note(const QString &text)
{
    print(text);
}

void ccfrontBuilder::message(const QString &text)
{
    print(text);
}

void ccfrontBuilder::information(const QString &text)
{
    print(text);
}

void ccfrontBuilder::removeFile(const QString &fileName, bool ignoreFailure)
{
    if (echo)
        print(QStringLiteral("fileremove ") + fileName);
    if (!QFile::remove(fileName) && !ignoreFailure && QFileInfo::exists(fileName))
        ++errors;
}

void ccfrontBuilder::output(bool fromStandardOutput, const char *line)
{
    outputBytes(fromStandardOutput, line, strlen(line));
}

// The child's lines go on unchanged, each to the stream it came from.
void ccfrontBuilder::outputBytes(bool fromStandardOutput, const char *line, size_t length)
{
    FILE *stream = fromStandardOutput ? stdout : diagnostics;
    fwrite(line, 1, length, stream);
    fputc('\n', stream);
    fflush(stream);
}

void ccfrontBuilder::print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, bytes.size(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

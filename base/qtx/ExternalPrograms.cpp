#include "ExternalPrograms.h"

#include "Path.h"
#include "QTxProcess.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <string>
#include <vector>

namespace QTx {

namespace {

std::vector<std::string> localWords(const QStringList &words)
{
    std::vector<std::string> result;
    result.reserve(size_t(words.size()));
    for (const QString &word : words)
        result.push_back(word.toLocal8Bit().toStdString());
    return result;
}

} // namespace

QStringList takeRedirections(QStringList &words)
{
    std::vector<std::string> local = localWords(words);
    Process::takeRedirections(local);
    const QStringList redirections = words.mid(int(local.size()));
    words.erase(words.begin() + int(local.size()), words.end());
    return redirections;
}

int runProcess(const QStringList &words, bool wait, const QString &workingDirectory, QStringList *outputLines,
               QStringList *errorLines, QTextCodec *codec, const QStringList &redirections)
{
    const std::string directory = workingDirectory.toLocal8Bit().toStdString();
    QTxProcess process(outputLines, errorLines, codec);
    const int started = process.start(localWords(words), localWords(redirections),
                                      directory.empty() ? nullptr : directory.c_str(), wait, false);
    if (started != 0 || !wait)
        return started;
    // Each poll waits for output itself, so the loop does not spin.
    int status = -1;
    while (process.poll(status) == 1) {
    }
    return status;
}

int runQProcess(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                const QByteArray &input, QByteArray &output, QByteArray &errors, int timeoutMilliseconds)
{
    QProcess process;
    const auto giveUp = [&process] {
        process.kill();
        process.waitForFinished(-1);
        return -1;
    };
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(timeoutMilliseconds))
        return giveUp();
    if (!input.isEmpty()) {
        if (process.write(input) != input.size())
            return giveUp();
        const QDeadlineTimer deadline(timeoutMilliseconds);
        // A program may end without reading all its input (a refused option): its status and
        // messages still count.
        while (process.bytesToWrite() > 0 && process.state() != QProcess::NotRunning) {
            if (deadline.hasExpired())
                return giveUp();
            if (!process.waitForBytesWritten(int(deadline.remainingTime())) && process.error() == QProcess::WriteError)
                break;
        }
        process.closeWriteChannel();
    }
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMilliseconds))
        return giveUp();
    output = process.readAllStandardOutput();
    errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool openInFileExplorer(const Path &path)
{
    // Absolute, so that the name can never be read as an option of the file manager.
    const QString target = path.isDirectory() ? path.absoluteFilePath() : path.directoryPath(true);
    return runProcess({QStringLiteral("xdg-open"), target}, false, QString(), nullptr, nullptr, nullptr) >= 0;
}

} // namespace QTx

/*
 * Starts a command, then polls it until it ends, while its output lines go to the log through the
 * two output overrides. runLogged does not return before that, but the application's events are
 * served between polls.
 */
#include "ToolProcess.h"
#include "BuildLog.h"
#include "SystemServices.h"

#include <QCoreApplication>

ToolProcess::ToolProcess(BuildLog *log, bool showCommandLines) : log(log), showCommandLines(showCommandLines) {}

// Tools write in the locale's encoding (GCC's quotes are UTF-8 in a UTF-8 locale); Latin-1 would
// garble every character beyond ASCII.
void ToolProcess::output(bool fromStandardOutput, const char *line)
{
    log->processOutput(QString::fromLocal8Bit(line), !fromStandardOutput);
}

void ToolProcess::outputBytes(bool fromStandardOutput, const char *line, size_t length)
{
    // The length is passed on, so a NUL inside the line does not cut it short; it is capped
    // because the Qt call takes an int.
    log->processOutput(QString::fromLocal8Bit(line, int(std::min<size_t>(length, 0x7fffffff))), !fromStandardOutput);
}

int ToolProcess::runLogged(const QString &workingDirectory, const QStringList &arguments)
{
    if (showCommandLines) {
        const int flags = BuildLogFlags::EchoToText | BuildLogFlags::WordWrap;
        log->addMessage(QStringLiteral("Command line: ") + arguments.join(QLatin1Char(' ')), flags);
        log->addMessage(QStringLiteral("Working directory: ") + workingDirectory, flags);
    }
    std::vector<std::string> words;
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit().toStdString());
    const QByteArray directory = workingDirectory.toLocal8Bit();
    // An empty working directory is passed as a null pointer, not as an empty path.
    if (start(words, {}, directory.isEmpty() ? nullptr : directory.constData(), true, false) != 0) {
        log->addError(QStringLiteral("Error starting process ") + (arguments.isEmpty() ? QString() : arguments[0]));
        return -1;
    }
    int status = -1;
    while (poll(status) == 1) {
        // Without an application object there are no events to serve, and the loop just polls and
        // waits.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Sleep until the child has news rather than spin.
        std::vector<int> descriptors;
        waitDescriptors(descriptors);
        // With no descriptor to wake the wait, a shorter timeout brings the next poll sooner.
        QTx::waitForInput(descriptors, descriptors.empty() ? 1 : 10);
    }
    return status;
}

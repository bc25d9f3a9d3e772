#include "JobQueue.h"

#include <base/core/FileFunctions.h>
#include <base/core/FileNameClasses.h>
#include <base/core/Path.h>
#include <build/log/BuildLog.h>
#include <gui/q3/Q3Process.h>

#include <QDir>
#include <QTextCursor>
#include <QTextEdit>

JobQueue::JobQueue(QObject *parent, QTextEdit *textOutput, bool showCommandLines)
    : QObject(parent), textOutput(textOutput), showCommandLines(showCommandLines)
{
}

JobQueue::JobQueue(QObject *parent, BuildLog *buildLog, bool showCommandLines)
    : QObject(parent), buildLog(buildLog), showCommandLines(showCommandLines)
{
}

void JobQueue::addJob(const Job &job)
{
    jobs.append(job);
}

bool JobQueue::isRunning() const
{
    return process && process->isRunning();
}

bool JobQueue::isBusy() const
{
    return !jobs.isEmpty() || isRunning();
}

QString JobQueue::commandText(const Job &job)
{
    const QStringList &words = job.command;
    if (words.isEmpty())
        return QString();
    if (words.first() == QLatin1String("filecopy"))
        return QStringLiteral("copy \"%1\" \"%2\"")
            .arg(Path::normalised(words.value(1)), Path::normalised(words.value(2)));
    QString text = Path::normalised(words.first());
    for (int i = 1; i < words.size(); ++i)
        text += QLatin1Char(' ') + quoteIfSpaced(words[i]);
    return text;
}

void JobQueue::setShowCommandLines(bool on)
{
    showCommandLines = on;
}

void JobQueue::clear()
{
    jobs.clear();
}

void JobQueue::kill()
{
    if (!isBusy())
        return;
    jobs.clear();
    if (process)
        process->kill();
}

void JobQueue::start()
{
    // One job at a time: the running one starts the next when it ends.
    if (process)
        return;
    while (!jobs.isEmpty()) {
        if (runJob(jobs.takeFirst()))
            return;
    }
    emit allJobsDone();
    if (buildLog)
        buildLog->endGroup(QString(), QString());
}

bool JobQueue::runJob(const Job &job)
{
    output(job.title, false);
    if (showCommandLines) {
        output(QStringLiteral("cd ") + QDir(job.workingDirectory).canonicalPath(), false);
        output(job.command.join(QLatin1Char(' ')), false);
    }
    if (job.command.value(0) == QLatin1String("filecopy")) {
        const bool copied = QTx::copyFile(job.command.value(1), job.command.value(2), false);
        if (!copied)
            output(QStringLiteral("Copy failed"), true);
        emit jobDone(copied ? 0 : 1);
        return false;
    }
    process = new Q3Process(this);
    process->setArguments(job.command);
    process->setWorkingDirectory(QDir(job.workingDirectory));
    connect(process, &Q3Process::readyReadStdout, this, &JobQueue::readyReadStdout);
    connect(process, &Q3Process::readyReadStderr, this, &JobQueue::readyReadStderr);
    connect(process, &Q3Process::processExited, this, &JobQueue::processExited);
    if (process->start(job.environment.isEmpty() ? nullptr : &job.environment))
        return true;
    delete process;
    process = nullptr;
    output(QStringLiteral("Can't start process ") + job.command.value(0), true);
    emit jobDone(1);
    return false;
}

void JobQueue::readyReadStdout()
{
    while (process && process->canReadLineStdout())
        output(process->readLineStdout(), false);
}

void JobQueue::readyReadStderr()
{
    while (process && process->canReadLineStderr())
        output(process->readLineStderr(), true);
}

void JobQueue::processExited()
{
    if (!process)
        return;
    readyReadStderr();
    if (const QString rest = process->readLineStderr(); !rest.isEmpty())
        output(rest, true);
    readyReadStdout();
    if (const QString rest = process->readLineStdout(); !rest.isEmpty())
        output(rest, false);
    // A killed or crashed job has no exit code of its own; it must not pass for a success.
    const int status = process->normalExit() ? process->exitStatus() : 1;
    process->deleteLater();
    process = nullptr;
    emit jobDone(status);
    start();
}

void JobQueue::output(const QString &text, bool isError)
{
    if (textOutput) {
        QTextCursor end(textOutput->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text + QLatin1Char('\n'));
    }
    if (buildLog)
        buildLog->processOutput(text, isError);
}

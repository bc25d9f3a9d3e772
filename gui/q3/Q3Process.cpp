#include "Q3Process.h"

#include <QProcess>

Q3Process::Q3Process(QObject *parent, const char *name) : QObject(parent), process(new QProcess(this))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    connect(process, &QProcess::readyReadStandardOutput, this, &Q3Process::readyReadStdout);
    connect(process, &QProcess::readyReadStandardError, this, &Q3Process::readyReadStderr);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &Q3Process::processExited);
}

Q3Process::~Q3Process()
{
    // A process object deleted with its program running leaves no orphan behind.
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
}

void Q3Process::setArguments(const QStringList &arguments)
{
    words = arguments;
}

void Q3Process::setWorkingDirectory(const QDir &directory)
{
    process->setWorkingDirectory(directory.path());
}

bool Q3Process::start(const QStringList *environment)
{
    if (words.isEmpty() || isRunning())
        return false;
    if (environment)
        process->setEnvironment(*environment);
    process->start(words.first(), words.mid(1), QIODevice::ReadOnly);
    return process->waitForStarted(-1);
}

bool Q3Process::isRunning() const
{
    return process->state() != QProcess::NotRunning;
}

bool Q3Process::normalExit() const
{
    return !isRunning() && process->exitStatus() == QProcess::NormalExit;
}

int Q3Process::exitStatus() const
{
    return normalExit() ? process->exitCode() : 0;
}

void Q3Process::kill() const
{
    process->kill();
}

bool Q3Process::canReadLine(int channel) const
{
    process->setReadChannel(QProcess::ProcessChannel(channel));
    return process->canReadLine();
}

bool Q3Process::canReadLineStdout() const
{
    return canReadLine(QProcess::StandardOutput);
}

bool Q3Process::canReadLineStderr() const
{
    return canReadLine(QProcess::StandardError);
}

QString Q3Process::readLine(int channel)
{
    process->setReadChannel(QProcess::ProcessChannel(channel));
    if (process->bytesAvailable() <= 0)
        return QString();
    QByteArray line = process->readLine();
    if (line.endsWith('\n'))
        line.chop(line.endsWith("\r\n") ? 2 : 1);
    return QString::fromLocal8Bit(line);
}

QString Q3Process::readLineStdout()
{
    return readLine(QProcess::StandardOutput);
}

QString Q3Process::readLineStderr()
{
    return readLine(QProcess::StandardError);
}

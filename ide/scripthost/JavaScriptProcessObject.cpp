#include "JavaScriptProcessObject.h"

JavaScriptProcessObject::JavaScriptProcessObject(QObject *parent, bool inheritEnvironment)
    : QObject(parent), process(this)
{
    if (inheritEnvironment) {
        hasTable = true;
        table = QProcessEnvironment::systemEnvironment();
    }
    connect(&process, &QProcess::readyReadStandardOutput, this, &JavaScriptProcessObject::standardOutputAvailable);
    connect(&process, &QProcess::readyReadStandardError, this, &JavaScriptProcessObject::standardErrorAvailable);
    connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &JavaScriptProcessObject::finished);
}

void JavaScriptProcessObject::applyEnvironment(QProcess &process, const QProcessEnvironment *table)
{
    if (table)
        process.setProcessEnvironment(*table);
}

QString JavaScriptProcessObject::bytesToText(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

bool JavaScriptProcessObject::start(const QString &program, const QStringList &arguments)
{
    if (isRunning())
        return true;
    applyEnvironment(process, hasTable ? &table : nullptr);
    process.start(program, arguments, QIODevice::ReadWrite);
    process.waitForStarted();
    return isRunning() || process.error() != QProcess::FailedToStart;
}

QString JavaScriptProcessObject::getEnvironmentVariable(const QString &variable, const QString &defaultValue) const
{
    return hasTable ? table.value(variable, defaultValue) : defaultValue;
}

void JavaScriptProcessObject::setEnvironmentVariable(const QString &variable, const QString &value)
{
    hasTable = true;
    table.insert(variable, value);
}

void JavaScriptProcessObject::removeEnvironmentVariable(const QString &variable)
{
    if (hasTable)
        table.remove(variable);
}

QString JavaScriptProcessObject::readStandardOutput()
{
    return bytesToText(process.readAllStandardOutput());
}

QString JavaScriptProcessObject::readStandardError()
{
    return bytesToText(process.readAllStandardError());
}

QString JavaScriptProcessObject::readLine(QProcess::ProcessChannel channel)
{
    process.setReadChannel(channel);
    QByteArray line = process.canReadLine() ? process.readLine() : process.readAll();
    if (line.endsWith('\n'))
        line.chop(1);
    return bytesToText(line);
}

bool JavaScriptProcessObject::canReadLine(QProcess::ProcessChannel channel)
{
    process.setReadChannel(channel);
    return process.canReadLine();
}

QString JavaScriptProcessObject::readStandardOutputLine()
{
    return readLine(QProcess::StandardOutput);
}

bool JavaScriptProcessObject::canReadStandardOutputLine()
{
    return canReadLine(QProcess::StandardOutput);
}

QString JavaScriptProcessObject::readStandardErrorLine()
{
    return readLine(QProcess::StandardError);
}

bool JavaScriptProcessObject::canReadStandardErrorLine()
{
    return canReadLine(QProcess::StandardError);
}

void JavaScriptProcessObject::writeStandardInput(const QString &str)
{
    process.write(str.toUtf8());
}

bool JavaScriptProcessObject::waitForFinished(int msecs)
{
    process.waitForFinished(msecs);
    return !isRunning();
}

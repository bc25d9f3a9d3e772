#pragma once
// The suite's log written to a file of the test program's own, so tests can read what they logged.
#include <base/core/Logging.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <unistd.h>

class ProcessLogFile
{
public:
    explicit ProcessLogFile(const QString &name)
        : path(QDir::tempPath() + QStringLiteral("/quenmark-%1-%2.log").arg(name).arg(getpid())),
          pathText(path.toStdString())
    {
        // A file left by an earlier process of the same id would be truncated at the first line
        // and then read from its old length.
        QFile::remove(path);
        setLogFile(pathText.c_str());
    }
    ~ProcessLogFile() { QFile::remove(path); }

    // Where the next test's lines begin.
    qint64 end() const
    {
        logFlush();
        QFile log(path);
        return log.exists() ? log.size() : 0;
    }

    // The lines written since the given end.
    QString since(qint64 start) const
    {
        logFlush();
        QFile log(path);
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        log.seek(start);
        return QString::fromUtf8(log.readAll());
    }

private:
    const QString path;
    const std::string pathText;
};

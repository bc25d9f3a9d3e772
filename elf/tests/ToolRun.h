#pragma once
// Running the toolchain, the peers and the suite's own programs in tests, and a scratch folder
// that lives as long as the test program.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct ToolResult
{
    int status = -1;
    QByteArray out, err;
};

inline ToolResult runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    ToolResult r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

inline QString scratchPath(const QString &name)
{
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/') + name;
}

inline QString scratchFile(const QString &name, const QByteArray &content)
{
    QFile file(scratchPath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

#pragma once
// Runs a program as a user would, from the installation the build assembles (or any path), and
// keeps what it wrote and how it ended. Header-only: it reads the test program's own definitions.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolResult
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

#ifdef QUENMARK_INSTALL_DIR
inline QString installedTool(const QString &name)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + name;
}
#endif

// A program without "/" is taken from the installation's bin folder.
inline ToolResult runTool(const QString &program, const QStringList &arguments, const QString &directory = QString())
{
    QProcess process;
#ifdef QUENMARK_INSTALL_DIR
    process.setProgram(program.contains(QLatin1Char('/')) ? program : installedTool(program));
#else
    process.setProgram(program);
#endif
    process.setArguments(arguments);
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    process.start();
    process.closeWriteChannel();
    ToolResult result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.err = "timed out or did not start: " + program.toLocal8Bit();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every section of an ARM object but the debug information (which records paths and the
// compiler's options), as objdump shows code, relocations and contents.
inline QByteArray objectSectionsText(const QString &object)
{
    const QString stripped = object + ".stripped";
    runTool(QStringLiteral("/usr/bin/arm-none-eabi-objcopy"), {QStringLiteral("--strip-debug"), object, stripped});
    const QByteArray text =
        runTool(QStringLiteral("/usr/bin/arm-none-eabi-objdump"), {"-d", "-r", "-s", stripped}).out;
    QFile::remove(stripped);
    return text.mid(text.indexOf('\n', text.indexOf(".stripped:")) + 1);
}

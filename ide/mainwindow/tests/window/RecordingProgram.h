#pragma once
// A stand-in for an outside program (a browser, an editor, the desktop's opener) that records the
// arguments it was started with, and reading them back once it has run.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Writes an executable script of that name into the folder; each run replaces the record, in one
// step, with one line per argument. The script's path.
inline QString writeRecordingProgram(const QTemporaryDir &dir, const QString &name, const QString &record)
{
    const QString path = dir.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    const QByteArray to = QFile::encodeName(record);
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + to + ".part\"\nmv \"" + to +
                 ".part\" \"" + to + "\"\n");
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The arguments of the program's last run, once there is a record (which goes); empty when none
// came within the wait.
inline QStringList recordedArguments(const QString &record, int waitMilliseconds = 5000)
{
    QFile in(record);
    for (int waited = 0; !in.exists() && waited < waitMilliseconds; waited += 20)
        QTest::qWait(20);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    in.remove();
    return lines;
}

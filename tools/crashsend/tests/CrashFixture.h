#pragma once
// Crashes the test program under the suite's crash handler and files the symbols of every module
// in its dump, as the installation's symbol archive would hold them.
#include <ToolRun.h>

#include <minidump/Minidump.h>

#include <QDir>
#include <QTemporaryDir>

struct CrashFixture
{
    explicit CrashFixture(const char *mode)
    {
        runTool(QStringLiteral(QUENMARK_CRASH_TARGET), {QString::fromLatin1(mode), dir.path()});
        const QStringList dumps = QDir(dir.path()).entryList({QStringLiteral("*.dmp")});
        if (dumps.size() != 1)
            return;
        dump = dir.filePath(dumps[0]);
        Minidump reader(dump.toStdString());
        if (!reader.Read())
            return;
        QStringList arguments{archive()};
        for (const CodeModule &module : reader.modules())
            modules << QString::fromStdString(module.codeFile);
        const ToolResult made = runTool(QStringLiteral(QUENMARK_SYMBOLMAKE), arguments + modules);
        symbolsMade = made.status == 0;
        symbolErrors = made.err;
    }
    QString archive() const { return dir.filePath(QStringLiteral("symbols.sym")); }

    QTemporaryDir dir;
    QString dump;
    QStringList modules;
    bool symbolsMade = false;
    QByteArray symbolErrors;
};

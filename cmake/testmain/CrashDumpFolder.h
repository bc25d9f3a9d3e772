#pragma once
// The dump folder of a program that a test makes crash, below a user root of its own: it starts
// with a dump of 20 days ago, which a start-up deletes, and a recent one, which it keeps.
#include <ToolRun.h>

#include <QDateTime>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

class CrashDumpFolder
{
public:
    CrashDumpFolder() : dumps(root.path() + QStringLiteral("/Quenmark for ARM/v5/dumps"))
    {
        QDir().mkpath(dumps);
        writeWholeFile(dumps + QStringLiteral("/old.dmp"), "x");
        QFile old(dumps + QStringLiteral("/old.dmp"));
        if (old.open(QIODevice::ReadWrite))
            old.setFileTime(QDateTime::currentDateTime().addDays(-20), QFileDevice::FileModificationTime);
        writeWholeFile(dumps + QStringLiteral("/recent.dmp"), "y");
    }

    // The system's environment with the user root that sends the program's dumps here.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUENMARK_ROOT_USER_DIR"), root.path());
        return environment;
    }

    // Whether the old dump went and the recent one stayed: what a start-up leaves.
    bool tidiedAtStart() const
    {
        const QStringList left = QDir(dumps).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        return !left.contains(QStringLiteral("old.dmp")) && left.contains(QStringLiteral("recent.dmp"));
    }

    // The paths of the dumps written since.
    QStringList written() const
    {
        QStringList paths;
        for (const QString &name : QDir(dumps).entryList({QStringLiteral("*.dmp")}, QDir::Files))
            if (name != QLatin1String("old.dmp") && name != QLatin1String("recent.dmp"))
                paths << dumps + QLatin1Char('/') + name;
        return paths;
    }

    QTemporaryDir root;
    const QString dumps;
};

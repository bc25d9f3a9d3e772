#pragma once
// The installed crash reporter's processes that a crash of a test's program started.
#include <ToolRun.h>

#include <QDir>
#include <QList>
#include <sys/types.h>

// Those running on a dump of the folder, found by their command lines.
inline QList<pid_t> reportersOn(const QString &dumps)
{
    QList<pid_t> found;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        const QList<QByteArray> words = readWholeFile("/proc/" + entry + "/cmdline").split('\0');
        if (number && words.size() >= 2 && words[0] == QUENMARK_INSTALL_DIR "/bin/crashsend"
            && words[1].startsWith(dumps.toUtf8() + '/') && words[1].endsWith(".dmp"))
            found << pid;
    }
    return found;
}

#pragma once
// A file tree as text, to compare what two programs left behind: every entry below a root with
// its permission bits and its content, link target or "dir", one a line in name order.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

inline std::string treeSnapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QFile::encodeName(path);
        struct stat status;
        if (lstat(name.constData(), &status) != 0)
            continue;
        QString entry = QDir(root).relativeFilePath(path) + QString::asprintf(" %o ", unsigned(status.st_mode & 0777));
        char target[4096] = {};
        if (S_ISLNK(status.st_mode) && readlink(name.constData(), target, sizeof target - 1) >= 0) {
            entry += QStringLiteral("-> ") + QString::fromLocal8Bit(target);
        } else if (S_ISDIR(status.st_mode)) {
            entry += QStringLiteral("dir");
        } else {
            QFile file(path);
            entry += file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QStringLiteral("?");
        }
        entries.append(entry);
    }
    entries.sort();
    return entries.join(QLatin1Char('\n')).toStdString();
}

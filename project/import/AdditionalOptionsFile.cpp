/*
 * Appends a text file's options to the caller's list without clearing it, one flag carrying an
 * open block comment from line to line.
 */
#include "AdditionalOptionsFile.h"

#include "FileObservations.h"

#include <QFile>

bool readAdditionalOptionsFile(const QString &fileName, QStringList &options)
{
    // Noted before the open, so a file that cannot be opened is noted too.
    FileObservations::note(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inComment = false;
    // Whole lines of any length, the last one with or without its newline.
    for (const QByteArray &bytes : file.readAll().split('\n')) {
        const QString line = QString::fromLocal8Bit(bytes);
        if (inComment) {
            inComment = !line.contains(QLatin1String("*/"));
            continue;
        }
        if (line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('#')))
            continue;
        const int open = line.indexOf(QLatin1String("/*"));
        if (open >= 0) {
            inComment = line.indexOf(QLatin1String("*/"), open + 2) < 0;
            continue;
        }
        if (!line.isEmpty())
            options.append(line);
    }
    return true;
}

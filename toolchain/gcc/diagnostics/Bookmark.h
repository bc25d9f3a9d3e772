#pragma once
// A place in a file that a list can lead the user to: a build diagnostic, a bookmark or a history
// entry, with its title and kind.
#include <QString>

class Bookmark
{
public:
    Bookmark() = default;
    // An empty title becomes the file's name without its directory.
    Bookmark(const QString &file, int line, int column, const QString &title, int kind, int flags = 0, int group = 0,
             const QString &category = QString(), int order = 0);

    QString file;
    int line = 0;
    int column = 0;
    QString title;
    // For diagnostics: 0 none, 1 context location, 2 note, 3 warning, 4 error.
    int kind = 0;
    int flags = 0;
    int group = 0;
    QString category;
    int order = 0;
};

#include "Bookmark.h"

#include <QFileInfo>

Bookmark::Bookmark() = default;

Bookmark::Bookmark(const QString &file, int line, int column, const QString &title, int kind,
                   const QString &channel)
    : file(file), line(line), column(column), kind(kind), channel(channel),
      titleText(title.isEmpty() ? QFileInfo(file).fileName() : title)
{
}

QString bookmarkKindName(int kind)
{
    static const char *const names[] = {"(None)", "Find", "Note", "Warning", "Error", "Fatal"};
    return kind >= 0 && kind <= 5 ? QString::fromLatin1(names[kind]) : QString();
}

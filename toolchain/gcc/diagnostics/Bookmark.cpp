/*
 * Fills the fields of a bookmark from the arguments; with both title and file empty, the title
 * stays empty.
 */
#include "Bookmark.h"

#include <QFileInfo>

Bookmark::Bookmark(const QString &file, int line, int column, const QString &title, int kind, int flags, int group,
                   const QString &category, int order)
    : file(file), line(line), column(column), title(title.isEmpty() ? QFileInfo(file).fileName() : title), kind(kind),
      flags(flags), group(group), category(category), order(order)
{}

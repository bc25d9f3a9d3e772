#include "Bookmark.h"

#include <QFileInfo>
#include <QPixmap>

#include <atomic>

Bookmark::Bookmark() = default;

int Bookmark::nextSequence()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

Bookmark::Bookmark(const QString &file, int line, int column, const QString &title, int kind,
                   const QString &channel)
    : file(file), line(line), column(column), kind(kind), channel(channel),
      titleText(title.isEmpty() ? QFileInfo(file).fileName() : title)
{
}

QPixmap Bookmark::icon(int sizeKind, const std::function<QPixmap(const Bookmark &, int)> &source) const
{
    if (iconCache && iconKind == sizeKind)
        return *iconCache;
    if (!source)
        return QPixmap();
    const QPixmap found = source(*this, sizeKind);
    iconCache = std::make_shared<const QPixmap>(found);
    iconKind = sizeKind;
    return found;
}

void Bookmark::setIcon(const QPixmap &pixmap, int sizeKind)
{
    iconCache = std::make_shared<const QPixmap>(pixmap);
    iconKind = sizeKind;
}

QString bookmarkKindName(int kind)
{
    static const char *const names[] = {"(None)", "Find", "Note", "Warning", "Error", "Fatal"};
    return kind >= 0 && kind <= 5 ? QString::fromLatin1(names[kind]) : QString();
}

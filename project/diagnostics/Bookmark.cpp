#include "Bookmark.h"
#include "BookmarkFilter.h"

#include <base/core/DateTexts.h>
#include <base/core/Path.h>

#include <QDataStream>
#include <QFileInfo>
#include <QPixmap>
#include <QUrl>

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

Bookmark::Bookmark(const QString &url, int line, int column, const QString &title, int kind, int fill, int rating,
                   const QString &channel, int length)
    : Bookmark(url, line, column, title, kind, channel)
{
    this->fill = fill;
    this->rating = rating;
    spanLength = length;
}

Bookmark::Bookmark(const Path &path, int line, int column, const QString &title, int kind, int fill, int rating,
                   const QString &channel, int length)
    : Bookmark(Path::normalised(path.toString()), line, column, title, kind, fill, rating, channel, length)
{
}

Path Bookmark::path() const
{
    return Path(file);
}

bool Bookmark::hasAuthor(const QString &name) const
{
    return titleText.contains(QStringLiteral(" - ") + name)
        || titleText.contains(QStringLiteral("- comment added by ") + name);
}

QUuid Bookmark::uuid() const
{
    if (identity.isNull())
        identity = QUuid::createUuid();
    return identity;
}

QDateTime Bookmark::created() const
{
    if (!createdTime.isValid())
        createdTime = QDateTime::currentDateTime();
    return createdTime;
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

namespace {

QString (*fileTypeNamer)(const QString &) = nullptr;
BookmarkFilter sortFilter;

QString categoryOf(const Bookmark &bookmark)
{
    return bookmark.category.isEmpty() ? QStringLiteral("Uncategorized") : bookmark.category;
}

QString siteOf(const QString &url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme();
    // A drive letter reads as a one-letter scheme; it is a local path all the same.
    if (scheme.isEmpty() || scheme == QLatin1String("file") || scheme.size() == 1)
        return QFileInfo(parsed.isLocalFile() ? parsed.toLocalFile() : url).absolutePath();
    QString host = parsed.host();
    if (host.startsWith(QLatin1String("www.")))
        host = host.mid(host.indexOf(QLatin1Char('.')) + 1);
    return host;
}

// Null date-times are older than every valid one.
bool dateLess(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    return a < b;
}

bool valueLess(const QVariant &a, const QVariant &b)
{
    switch (a.type()) {
    case QVariant::Int:
        return a.toInt() < b.toInt();
    case QVariant::Bool:
        return !a.toBool() && b.toBool();
    case QVariant::DateTime:
        return dateLess(a.toDateTime(), b.toDateTime());
    default:
        return a.toString() < b.toString();
    }
}

} // namespace

QString Bookmark::columnTitle(int column)
{
    static const char *const titles[] = {"Title", "Title", "Importance", "Rating", "", "File", "", "Last Visited",
                                         "Last Closed", "Category", "Pin", "Site", "Published", "", "", "Project",
                                         "Channel", "", "", "Severity", "Line", "", "", "", "", "File Type",
                                         "Relevance"};
    return column >= 0 && column <= 26 ? QString::fromLatin1(titles[column]) : QString();
}

bool Bookmark::sortsDescending(int column)
{
    // Numbers, flags and dates put the largest or newest first; texts sort from A to Z.
    switch (column) {
    case 0: case 2: case 3: case 6: case 7: case 8: case 10: case 12: case 13: case 14: case 18: case 19: case 23:
        return true;
    default:
        return column > 25;
    }
}

void Bookmark::setFileTypeNamer(QString (*namer)(const QString &))
{
    fileTypeNamer = namer;
}

QVariant Bookmark::columnValue(int column) const
{
    switch (column) {
    case 0: return QString();
    case 1: return title();
    case 2: return importance();
    case 3: return rating;
    case 4: return url();
    case 5: return QUrl(url()).path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
    case 6: case 26: return visitCount;
    case 7: return lastVisited;
    case 8: return lastClosed;
    case 9: return categoryOf(*this);
    case 10: case 21: return pinned;
    case 11:
        if (!sitePresent) {
            siteText = siteOf(url());
            sitePresent = true;
        }
        return siteText;
    case 12: return published;
    case 15: case 16: return channel;
    case 17: return packages;
    case 19: return kind;
    case 20: return line;
    case 22: return uuid().toString();
    case 23: return createdTime;
    case 24: return sequence;
    case 25: {
        const QString name = fileTypeNamer ? fileTypeNamer(QFileInfo(url()).suffix()) : QString();
        return name.isEmpty() ? QStringLiteral("(Other Files)") : name;
    }
    default: return QVariant();
    }
}

void Bookmark::setData(int column, const QVariant &value)
{
    switch (column) {
    case 1: titleText = value.toString(); break;
    case 2: case 3: rating = value.toInt(); break;
    case 4:
        file = value.toString();
        sitePresent = false;
        break;
    case 7: lastVisited = value.toDateTime(); break;
    case 8: lastClosed = value.toDateTime(); break;
    case 9: category = value.toString(); break;
    case 12: published = value.toDateTime(); break;
    case 13: content = value.toString(); break;
    case 16: channel = value.toString(); break;
    case 20: line = value.toInt(); break;
    case 23: createdTime = value.toDateTime(); break;
    default: break;
    }
    // A changed bookmark is given a fresh icon.
    iconCache.reset();
    iconKind = -1;
}

namespace {

// Stored addresses of local files lose their "#" part and their "file:" prefix.
QString storedUrl(const QString &text)
{
    const QUrl url(text);
    const QString scheme = url.scheme();
    if (url.isLocalFile())
        return url.toLocalFile();
    // A drive letter reads as a one-letter scheme; such a text is a local path all the same.
    if (scheme.isEmpty() || scheme.size() == 1)
        return text.section(QLatin1Char('#'), 0, 0);
    return text;
}

// A date-time cut off by the end of the data reads as none, not as the first day of the calendar.
QDateTime readDateTime(QDataStream &stream)
{
    QDateTime value;
    stream >> value;
    return stream.status() == QDataStream::Ok ? value : QDateTime();
}

} // namespace

void Bookmark::read(QDataStream &stream, int version)
{
    QString url;
    stream >> url >> titleText >> visitCount;
    lastVisited = readDateTime(stream);
    lastClosed = readDateTime(stream);
    file = storedUrl(url);
    if (version >= 2)
        stream >> rating >> category;
    if (version >= 3) {
        qint32 pin = 0;
        stream >> pin;
        pinned = pin != 0;
    }
    if (version >= 4) {
        qint32 count = 0;
        stream >> count;
        tags.clear();
        // The count comes from the stored text: only texts that are really there are read.
        for (qint32 i = 0; i < count && !stream.atEnd(); ++i) {
            QString tag;
            stream >> tag;
            tags.append(tag);
        }
        stream >> packages;
    }
    if (version >= 5) {
        stream >> channel >> content >> contentType;
        published = readDateTime(stream);
    }
    if (version >= 6)
        stream >> kind;
    if (version >= 7)
        stream >> fill;
    if (version >= 8) {
        qint32 reserved;
        stream >> reserved;
    }
    if (version >= 9)
        stream >> line;
}

void Bookmark::write(QDataStream &stream) const
{
    stream << file << titleText << qint32(visitCount) << lastVisited << lastClosed << qint32(rating)
           << categoryOf(*this) << qint32(pinned ? 1 : 0)
           << qint32(tags.size());
    for (const QString &tag : tags)
        stream << tag;
    stream << packages << channel << content << contentType << published << qint32(kind) << qint32(fill)
           << qint32(-1) << qint32(line);
}

QString Bookmark::columnText(int column) const
{
    switch (column) {
    case 2: case 3: return bookmarkChoiceTexts(column).value(columnValue(column).toInt());
    case 7: case 8: case 12: {
        // A place never visited, closed or published belongs to no date group.
        const QDateTime date = columnValue(column).toDateTime();
        return date.isValid() ? QTx::dateGroupName(date.date()) : QString();
    }
    case 10: return pinned ? QStringLiteral("Pinned") : QStringLiteral("Unpinned");
    case 19: return bookmarkKindName(kind);
    case 21: return pinned ? QStringLiteral("true") : QStringLiteral("false");
    case 26: return QStringLiteral("%1 hits").arg(visitCount);
    default: return columnValue(column).toString();
    }
}

QStringList bookmarkChoiceTexts(int column)
{
    if (column == 2)
        return {QStringLiteral("Unrated"), QStringLiteral("Lowest"), QStringLiteral("Low"), QStringLiteral("Normal"),
                QStringLiteral("High"), QStringLiteral("Highest")};
    if (column == 3)
        return {QStringLiteral("Unrated"), QStringLiteral("1 Star"), QStringLiteral("2 Stars"),
                QStringLiteral("3 Stars"), QStringLiteral("4 Stars"), QStringLiteral("5 Stars")};
    return {};
}

void setBookmarkSortFilter(const BookmarkFilter &filter)
{
    sortFilter = filter;
}

bool bookmarkSortLess(const Bookmark &a, const Bookmark &b)
{
    for (int i = 0; i < 3; ++i) {
        const int column = sortFilter.key(i);
        if (column == 0)
            continue;
        const QVariant left = a.columnValue(column);
        const QVariant right = b.columnValue(column);
        const bool descending = Bookmark::sortsDescending(column);
        if (valueLess(left, right))
            return !descending;
        if (valueLess(right, left))
            return descending;
    }
    return false;
}

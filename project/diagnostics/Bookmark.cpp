/*
 * Holds one place with its texts, dates and marks, and offers its properties through integer
 * column ids. columnValue gives the typed value, columnText the shown text, and setData writes
 * back by the same ids. Sorting compares columnValue results under one filter shared by the whole
 * process, so setBookmarkSortFilter has to run before bookmarkSortLess is used. read and write
 * follow one fixed field order, in which later fields depend on a version number. Identity,
 * creation time, site and icon are filled in late by const methods, without a lock.
 */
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

// Runs from the member initialiser of sequenceNumber, so a bookmark made through a delegating
// constructor still takes just one number. Counting starts at 1, and the atomic keeps numbers
// distinct across threads.
int Bookmark::nextSequence()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

Bookmark::Bookmark(const QString &file, int line, int column, const QString &title, int kind,
                   const QString &channel)
    : urlText(file), titleText(title.isEmpty() ? QFileInfo(file).fileName() : title), lineNumber(line),
      columnNumber(column), kindValue(kind), channelText(channel)
{
}

Bookmark::Bookmark(const QString &url, int line, int column, const QString &title, int kind, int fill, int rating,
                   const QString &channel, int length)
    : Bookmark(url, line, column, title, kind, channel)
{
    // A delegating constructor cannot initialise members itself, so these three are assigned once
    // the shorter constructor has finished.
    fillStyle = fill;
    ratingValue = rating;
    lengthValue = length;
}

Bookmark::Bookmark(const Path &path, int line, int column, const QString &title, int kind, int fill, int rating,
                   const QString &channel, int length)
    : Bookmark(Path::normalised(path.toString()), line, column, title, kind, fill, rating, channel, length)
{
}

Path Bookmark::path() const
{
    return Path(urlText);
}

QString Bookmark::category() const
{
    return categoryText.isEmpty() ? QStringLiteral("Uncategorized") : categoryText;
}

void Bookmark::setUrl(const QString &url)
{
    urlText = url;
    // The flag alone is cleared; the old text stays until columnValue(11) works out the site
    // again.
    sitePresent = false;
}

bool Bookmark::hasAuthor(const QString &name) const
{
    return titleText.contains(QStringLiteral(" - ") + name)
        || titleText.contains(QStringLiteral("- comment added by ") + name);
}

QUuid Bookmark::uuid() const
{
    // Writes to a mutable member, so the first call changes even a const bookmark. hasUuid tells
    // whether an identity exists without making one.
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

QPixmap Bookmark::icon(int column, const std::function<QPixmap(const Bookmark &, int)> &source) const
{
    if (iconColumn == column && iconCache)
        return *iconCache;
    if (iconColumn != column) {
        iconCache.reset();
        iconColumn = 0;
    }
    // The source's answer is handed on without being cached here; later calls ask again unless
    // setIcon has stored a picture for this id.
    return source ? source(*this, column) : QPixmap();
}

void Bookmark::setIcon(const QPixmap &pixmap, int column) const
{
    iconCache = std::make_shared<const QPixmap>(pixmap);
    iconColumn = column;
}

QString bookmarkKindName(int kind)
{
    static const char *const names[] = {"(None)", "Find", "Note", "Warning", "Error", "Fatal"};
    return kind >= 0 && kind <= 5 ? QString::fromLatin1(names[kind]) : QString();
}

namespace {

QString (*fileTypeNamer)(const QString &) = nullptr;
BookmarkFilter sortFilter;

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
    // Two null dates compare as equal, which lets the next sort key decide between them.
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    return a < b;
}

// The type of the left value picks the comparison, so both values must come from the same column.
// Texts compare by character code: "B" comes before "a".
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
    // The bound matches the 27 entries above; a new column id needs both a title there and a
    // higher limit here.
    return column >= 0 && column <= 26 ? QString::fromLatin1(titles[column]) : QString();
}

bool Bookmark::sortsDescending(int column)
{
    if (column > 25)
        return true;
    switch (column) {
    case 0: case 2: case 3: case 6: case 7: case 8: case 10: case 12: case 13: case 14: case 18: case 19: case 23:
        return true;
    default:
        return false;
    }
}

// With ratings 5 and 2 the first row is greater, and column 3 descends, so true stays true and 5
// leads. With titles "A" and "B" the first is not greater, and column 1 ascends, so false turns to
// true and "A" leads.
bool historyCompareDirection(int kind, bool less)
{
    // The row comparison puts the largest first; texts and names turn that round to sort from A to Z.
    // A code that names no column is passed through as it is.
    return kind < 0 || Bookmark::sortsDescending(kind) ? less : !less;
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
    case 3: return ratingValue;
    case 4: return url();
    // Takes the decoded path without query or fragment, then what follows its last slash:
    // "/docs/my%20file.txt" gives "my file.txt".
    case 5: return QUrl(url()).path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
    case 6: case 26: return visits;
    case 7: return lastVisitedTime;
    case 8: return lastClosedTime;
    case 9: return category();
    case 10: case 21: return pinned;
    case 11:
        if (!sitePresent) {
            siteText = siteOf(url());
            sitePresent = true;
        }
        return siteText;
    case 12: return publishedTime;
    // Both ids show the channel, but setData accepts only 16.
    case 15: case 16: return channelText;
    case 17: return packagesText;
    case 19: return kindValue;
    case 20: return lineNumber;
    // The identity as stored: reading a column makes none.
    case 22: return identity.toString();
    case 23: return createdTime;
    case 24: return sequenceNumber;
    case 25: {
        const QString name = fileTypeNamer ? fileTypeNamer(QFileInfo(url()).suffix()) : QString();
        return name.isEmpty() ? QStringLiteral("(Other Files)") : name;
    }
    // An invalid value converts to an empty text, so two rows tie on such a column and sorting
    // moves on to the next key.
    default: return QVariant();
    }
}

// Importance and rating share one stored number, so setting either changes both. Ids without a
// case alter no property but still reach the icon reset below.
void Bookmark::setData(int column, const QVariant &value)
{
    switch (column) {
    case 1: titleText = value.toString(); break;
    case 2: case 3: ratingValue = value.toInt(); break;
    // Goes through setUrl so that the cached site is dropped along with the old address.
    case 4: setUrl(value.toString()); break;
    case 7: lastVisitedTime = value.toDateTime(); break;
    case 8: lastClosedTime = value.toDateTime(); break;
    case 9: categoryText = value.toString(); break;
    case 12: publishedTime = value.toDateTime(); break;
    case 13: contentText = value.toString(); break;
    case 16: channelText = value.toString(); break;
    case 20: lineNumber = value.toInt(); break;
    case 23: createdTime = value.toDateTime(); break;
    default: break;
    }
    // A changed bookmark is given a fresh icon.
    iconCache.reset();
    iconColumn = 0;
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
    // Other schemes keep their "#" part, since it can lead to a spot within the page.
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

// Fields must be taken in exactly the order write puts them out. Those newer than the given
// version keep the values the bookmark already had, so a fresh bookmark gives plain defaults.
void Bookmark::read(QDataStream &stream, int version)
{
    QString url;
    stream >> url >> titleText >> visits;
    lastVisitedTime = readDateTime(stream);
    lastClosedTime = readDateTime(stream);
    setUrl(storedUrl(url));
    if (version >= 2)
        stream >> ratingValue >> categoryText;
    if (version >= 3) {
        qint32 pin = 0;
        stream >> pin;
        pinned = pin != 0;
    }
    if (version >= 4) {
        // A negative count reads no tags, and a count of 1000 with two texts left in the stream
        // stops after those two.
        qint32 count = 0;
        stream >> count;
        tagList.clear();
        // The count comes from the stored text: only texts that are really there are read.
        for (qint32 i = 0; i < count && !stream.atEnd(); ++i) {
            QString tag;
            stream >> tag;
            tagList.append(tag);
        }
        stream >> packagesText;
    }
    if (version >= 5) {
        stream >> channelText >> contentText >> contentTypeText;
        publishedTime = readDateTime(stream);
    }
    if (version >= 6)
        stream >> kindValue;
    if (version >= 7)
        stream >> fillStyle;
    if (version >= 8) {
        // The value is not used, but its four bytes have to be consumed or lineNumber would be
        // read from the wrong position.
        qint32 reserved;
        stream >> reserved;
    }
    if (version >= 9)
        stream >> lineNumber;
}

// Writes the layout that read expects for version 9, but not the number itself, so the caller has
// to keep track of it. An empty category goes out as "Uncategorized" and comes back as that text.
// Column, length, identity, creation time and sequence number are not written.
void Bookmark::write(QDataStream &stream) const
{
    stream << urlText << titleText << qint32(visits) << lastVisitedTime << lastClosedTime << qint32(ratingValue)
           << category() << qint32(pinned ? 1 : 0) << qint32(tagList.size());
    for (const QString &tag : tagList)
        stream << tag;
    // The -1 fills the reserved slot that read skips from version 8 on.
    stream << packagesText << channelText << contentText << contentTypeText << publishedTime << qint32(kindValue)
           << qint32(fillStyle) << qint32(-1) << qint32(lineNumber);
}

QString Bookmark::columnText(int column) const
{
    switch (column) {
    // A stored 0 shows as "Normal" in column 2, because importance() turns it into 3, but as
    // "Unrated" in column 3. Numbers outside the list give an empty text.
    case 2: case 3: return bookmarkChoiceTexts(column).value(columnValue(column).toInt());
    case 7: case 8: case 12: {
        // A place never visited, closed or published belongs to no date group.
        const QDateTime date = columnValue(column).toDateTime();
        return date.isValid() ? QTx::dateGroupName(date.date()) : QString();
    }
    case 10: return pinned ? QStringLiteral("Pinned") : QStringLiteral("Unpinned");
    case 19: return bookmarkKindName(kindValue);
    case 21: return pinned ? QStringLiteral("true") : QStringLiteral("false");
    case 26: return QStringLiteral("%1 hits").arg(visits);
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
    // The filter is copied and stays in force until the next call; before the first one all keys
    // are 0 and every pair ties.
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
        // Swapping the arguments asks whether a is the greater, which is the form
        // historyCompareDirection expects.
        const bool greater = valueLess(right, left);
        // Equal values must not reach the direction step: an ascending column would turn false
        // into true for both orders of the pair, and a sort needs a strict order.
        if (greater || valueLess(left, right))
            return historyCompareDirection(column, greater);
    }
    // A tie on all keys puts neither row first.
    return false;
}

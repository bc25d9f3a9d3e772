// The bookmark record: construction, the fields made on demand, setting by column id, authors,
// and the stream form the history stores and the drag data carry.
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/BookmarkFilter.h>

#include <base/core/Path.h>

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

// Serialises one bookmark. The stream version is fixed because Qt's encoding of types such as
// QDateTime depends on it, and the byte counts in the tests below rely on that encoding.
QByteArray written(const Bookmark &bookmark)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    bookmark.write(stream);
    return bytes;
}

// Reads a record into a default bookmark, so fields that the given version does not read keep
// their defaults. The version is the record's own format number, separate from the stream version,
// which has to match the one used for writing. When asked for, consumed receives the number of
// bytes read.
Bookmark readBack(const QByteArray &bytes, int version, qint64 *consumed = nullptr)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    Bookmark bookmark;
    bookmark.read(stream, version);
    if (consumed)
        *consumed = stream.device()->pos();
    return bookmark;
}

} // namespace

TEST(BookmarkRecord, SequenceNumbersCountConstructionsAndCopiesKeepThem)
{
    // A copy draws no sequence number, so the next construction gets exactly the following one.
    // Constructing another bookmark between these lines would break the expectation below.
    const Bookmark first;
    const Bookmark copy = first;
    // The long form takes url, line, column, title, kind, fill, rating, channel and length.
    const Bookmark next(QStringLiteral("/src/a.c"), 5, -1, QString(), 0, 2, 4, "Open Editors", 3);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(first.hasPosition());
    EXPECT_EQ(copy.sequence(), first.sequence());
    EXPECT_EQ(next.sequence(), first.sequence() + 1);
    EXPECT_TRUE(next.hasPosition()) << "a line alone is a position";
    EXPECT_EQ(next.title(), "a.c") << "the title falls back to the file name";
    EXPECT_EQ(next.fill(), 2);
    EXPECT_EQ(next.rating(), 4);
    EXPECT_EQ(next.channel(), "Open Editors");
    EXPECT_EQ(next.length(), 3);
    // A url that ends in a slash has no last segment to fall back on, so the title stays empty.
    EXPECT_EQ(Bookmark("https://example.org/docs/", -1, -1, QString(), 0).title(), "");

    // The Path form stores the normalised path: "sub/.." cancels out, and "/src/sub/../b.c"
    // becomes "/src/b.c".
    const Bookmark fromPath(Path("/src/sub/../b.c"), 1, 1, QString(), 4, 0, 0, QString(), 0);
    EXPECT_EQ(fromPath.url(), "/src/b.c");
    EXPECT_EQ(fromPath.path(), Path("/src/b.c"));
}

TEST(BookmarkRecord, IdentityAndCreationAreMadeByTheFirstRequest)
{
    Bookmark bookmark;
    // Copied while neither object has an identity; had uuid() been called before, the copy would
    // share it, as the copy made further down does.
    const Bookmark earlyCopy = bookmark;
    EXPECT_FALSE(bookmark.hasUuid());
    const QUuid id = bookmark.uuid();
    EXPECT_TRUE(bookmark.hasUuid());
    EXPECT_EQ(bookmark.uuid(), id);
    EXPECT_NE(earlyCopy.uuid(), id) << "a copy taken before the first request gets its own";
    EXPECT_EQ(Bookmark(bookmark).uuid(), id);
    // Two requests give the same time because the first one fixes it; reading the clock on each
    // call could give two different values.
    EXPECT_EQ(bookmark.created(), bookmark.created());
}

TEST(BookmarkRecord, SettingByColumnStoresTheField)
{
    Bookmark bookmark("https://www.example.org/a", -1, -1, "a", 0);
    // This read fills the cached site. Without it the checks after each change of url would pass
    // even if the cache were never dropped.
    EXPECT_EQ(bookmark.columnValue(11).toString(), "example.org");
    bookmark.setData(4, QStringLiteral("https://other.example.com/b"));
    EXPECT_EQ(bookmark.columnValue(11).toString(), "other.example.com") << "a new url drops the cached site";
    bookmark.setUrl(QStringLiteral("https://third.example.net/c"));
    EXPECT_EQ(bookmark.columnValue(11).toString(), "third.example.net") << "so does a url set directly";
    bookmark.setData(20, 12);
    EXPECT_EQ(bookmark.line(), 12);
    EXPECT_EQ(bookmark.category(), "Uncategorized") << "no category reads as its shown name";
    bookmark.setData(9, QStringLiteral("Inbox"));
    EXPECT_EQ(bookmark.category(), "Inbox");
    const QDateTime when(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC);
    bookmark.setData(7, when);
    EXPECT_EQ(bookmark.lastVisited(), when);

    const Bookmark before = bookmark;
    // Column 5 shows the file name taken from the url and is no field of its own, so setting it
    // changes nothing.
    bookmark.setData(5, QStringLiteral("ignored"));
    EXPECT_EQ(bookmark.url(), before.url());
    EXPECT_EQ(bookmark.title(), before.title());
}

TEST(BookmarkRecord, AuthorsAreFoundAfterADashOrACommentNote)
{
    // The name has to follow the dash or the note, in its exact case: a title that begins with
    // "Anna" does not count, nor does "- anna". The third title has no blank before its dash and
    // still matches.
    const struct {
        const char *title;
        bool byAnna;
    } cases[] = {
        {"Release notes - Anna", true},
        {"Thread title - comment added by Anna", true},
        {"Thread title- comment added by Anna", true},
        {"Anna writes about timers", false},
        {"Release notes - anna", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Bookmark("https://example.org", -1, -1, c.title, 0).hasAuthor("Anna"), c.byAnna) << c.title;
}

TEST(BookmarkRecord, EveryStoredFieldSurvivesTheRecord)
{
    // The numbers all differ from one another, so a field read in another's place shows up as a
    // wrong value.
    Bookmark bookmark(QStringLiteral("/src/main.c"), 42, 7, "main", 3, 5, 4, "News Channel", 6);
    bookmark.setVisitCount(9);
    bookmark.setLastVisited(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    bookmark.setLastClosed(QDateTime(QDate(2024, 1, 3), QTime(4, 5, 6), Qt::UTC));
    bookmark.setPublished(QDateTime(QDate(2023, 12, 24), QTime(18, 0), Qt::OffsetFromUTC, 3600));
    bookmark.setPinned(true);
    // The empty tag in the middle has to come back too, so the list keeps three entries.
    bookmark.setTags(QStringList{"one", "", "three"});
    bookmark.setPackages("board;Board Support");
    bookmark.setContent("<p>body</p>");
    bookmark.setContentType("html");
    // Makes an identity, so that hasUuid() being false after reading shows that the record does
    // not carry it.
    bookmark.uuid();

    const Bookmark back = readBack(written(bookmark), 10);
    EXPECT_EQ(back.url(), bookmark.url());
    EXPECT_EQ(back.title(), bookmark.title());
    EXPECT_EQ(back.visitCount(), 9);
    EXPECT_EQ(back.lastVisited(), bookmark.lastVisited());
    EXPECT_EQ(back.lastClosed(), bookmark.lastClosed());
    EXPECT_EQ(back.published(), bookmark.published());
    // QDateTime compares moments, not offsets, so the equality above would also hold for the same
    // moment in UTC. The offset of 3600 seconds needs its own check.
    EXPECT_EQ(back.published().offsetFromUtc(), 3600);
    EXPECT_EQ(back.rating(), 4);
    EXPECT_EQ(back.category(), "Uncategorized") << "an empty category is written by its shown name";
    EXPECT_TRUE(back.isPinned());
    EXPECT_EQ(back.tags(), bookmark.tags());
    EXPECT_EQ(back.packages(), bookmark.packages());
    EXPECT_EQ(back.channel(), bookmark.channel());
    EXPECT_EQ(back.content(), bookmark.content());
    EXPECT_EQ(back.contentType(), bookmark.contentType());
    EXPECT_EQ(back.kind(), 3);
    EXPECT_EQ(back.fill(), 5);
    EXPECT_EQ(back.line(), 42);
    EXPECT_EQ(back.column(), -1) << "columns are not stored";
    EXPECT_EQ(back.length(), 0);
    // The sequence number is not restored: the bookmark that is read into was constructed later
    // and keeps its own, higher number.
    EXPECT_GT(back.sequence(), bookmark.sequence());
    EXPECT_FALSE(back.hasUuid());
}

TEST(BookmarkRecord, OlderVersionsReadOnlyTheirFields)
{
    Bookmark bookmark(QStringLiteral("/src/main.c"), 42, -1, "main", 4, 1, 5, "channel", 0);
    bookmark.setVisitCount(2);
    bookmark.setPinned(true);
    bookmark.setCategory("Work");
    // Written once in the full form and read as older versions. That works because those versions
    // read a leading part of the same bytes and stop.
    const QByteArray bytes = written(bookmark);

    qint64 consumed = 0;
    const Bookmark first = readBack(bytes, 1, &consumed);
    // Two texts, an integer and two null date-times of 13 bytes each.
    EXPECT_EQ(consumed, (4 + 2 * 11) + (4 + 2 * 4) + 4 + 2 * 13);
    EXPECT_EQ(first.url(), "/src/main.c");
    EXPECT_EQ(first.title(), "main");
    EXPECT_EQ(first.visitCount(), 2);
    // A rating of 5 and the pin were written, but version 1 stops before them, so the defaults
    // show.
    EXPECT_EQ(first.rating(), 0);
    EXPECT_FALSE(first.isPinned());
    EXPECT_EQ(first.line(), -1);

    const Bookmark eighth = readBack(bytes, 8, &consumed);
    // The line is the last field of the record, a 4-byte integer. Version 8 stops in front of it,
    // so kind and fill are read while the line stays -1.
    EXPECT_EQ(consumed, bytes.size() - 4) << "only the line is left";
    EXPECT_EQ(eighth.category(), "Work");
    EXPECT_TRUE(eighth.isPinned());
    EXPECT_EQ(eighth.kind(), 4);
    EXPECT_EQ(eighth.fill(), 1);
    EXPECT_EQ(eighth.line(), -1);
}

TEST(BookmarkRecord, StoredLocalAddressesLoseTheirReferenceAndPrefix)
{
    // The part after "#" is dropped for local files only; a web address keeps it, since there it
    // belongs to the page address.
    const struct {
        const char *stored, *read;
    } cases[] = {
        {"/src/main.c", "/src/main.c"},
        {"/doc/page.htm#section", "/doc/page.htm"},
        {"file:///doc/page.htm#section", "/doc/page.htm"},
        {"https://example.org/page.htm#section", "https://example.org/page.htm#section"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readBack(written(Bookmark(c.stored, -1, -1, "t", 0)), 10).url(), c.read) << c.stored;
}

TEST(BookmarkRecord, ACountBeyondTheDataReadsNoMoreThanIsThere)
{
    QByteArray bytes = written(Bookmark("/a", -1, -1, "a", 0));
    // The tag count sits after url, title, visits, two dates, rating, category and pin.
    const int countAt = (4 + 4) + (4 + 2) + 4 + 2 * 13 + 4 + (4 + 2 * 13) + 4;
    // QDataStream writes the highest byte first, so the count goes from 0 to 0x7f000000, about two
    // billion, and stays positive as a signed number.
    bytes[countAt] = char(0x7f);
    const Bookmark back = readBack(bytes, 10);
    // How many tags result depends on how the remaining bytes read as texts, so only a bound is
    // checked.
    EXPECT_LT(back.tags().size(), 10);
}

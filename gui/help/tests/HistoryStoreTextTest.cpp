// What a history store keeps in its setting: the Base64 text of its records, which entries loading
// keeps by age and by place, and the JSON text of earlier releases, read once.
#include <gui/help/HistoryManager.h>

#include <base/core/Settings.h>
#include <settings/EnvironmentSettings.h>

#include <QDataStream>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char key[] = "Environment/File History";

// A fixed present makes the ages below exact numbers of days. It is a plain function so that its
// address can be handed to setClock.
QDateTime fixedNow()
{
    return QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
}

// The format's pieces, spelled out byte by byte rather than through a data stream.
QByteArray integer(quint32 value)
{
    // The most significant byte goes first, which is the default order of QDataStream: 10 becomes
    // 00 00 00 0a.
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(value >> shift));
    return bytes;
}

QByteArray text(const QString &value)
{
    // A null string is written as the length 0xffffffff with nothing after it, which keeps it
    // apart from an empty string, whose length is 0.
    if (value.isNull())
        return integer(0xffffffff);
    // The length counts bytes, not characters, and each UTF-16 unit takes two: "t" becomes 00 00
    // 00 02 00 74.
    QByteArray bytes = integer(quint32(value.size() * 2));
    for (QChar c : value)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return bytes;
}

QByteArray nullDateTime()
{
    // Has the same layout as utcDateTime below: eight bytes for the day, four for the time and one
    // for the time spec.
    return QByteArray::fromHex("8000000000000000" "ffffffff" "00");
}

QByteArray utcDateTime(quint32 julianDay, quint32 msecs)
{
    // The day is a 64-bit number in the stream. A Julian day fits its lower half, so the upper
    // four bytes are zero. The final byte 1 is Qt::UTC.
    return integer(0) + integer(julianDay) + integer(msecs) + QByteArray(1, char(1));
}

// The order of the members matters: settings takes the paths of the two directories, and raw comes
// out of settings, so each must be constructed after what it uses.
struct HistoryStoreText : ::testing::Test {
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    ::Settings *raw = settings.settingsStore(EnvironmentSettings::ReleaseStoreIndex);

    // The clock is shared by all stores and would otherwise stay fixed for the tests that follow.
    void TearDown() override { HistoryManager::setClock(nullptr); }

    // Puts records into the setting in the order given, as an earlier run would have saved them.
    void storeRecords(const QList<Bookmark> &records, qint32 version = 10)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The bytes written for a type such as QDateTime depend on the stream version, so it is
        // pinned rather than left to the Qt in use.
        stream.setVersion(QDataStream::Qt_5_15);
        // The records follow the version directly, with no count of them in between.
        stream << version;
        for (const Bookmark &record : records)
            record.write(stream);
        raw->setValue(key, QString::fromLatin1(bytes.toBase64()));
    }

    // The age is reckoned from fixedNow, so it is exact only while that is also the clock of the
    // store.
    static Bookmark visited(const QString &url, const QString &title, int daysAgo)
    {
        Bookmark bookmark(url, -1, -1, title, 0);
        bookmark.setLastVisited(fixedNow().addDays(-daysAgo));
        return bookmark;
    }

    static QStringList titles(const HistoryManager &store)
    {
        // Sorted by title, because the store's own order follows identities that are made anew in
        // each run.
        QStringList found;
        for (const Bookmark &entry : store.bookmarksSortedBy(1, 9999))
            found << entry.title();
        return found;
    }
};

TEST_F(HistoryStoreText, AStoreIsSavedAsTheBase64OfItsVersionAndRecords)
{
    HistoryManager store(key, 0);
    Bookmark entry("/a.c", 12, -1, "A", 2);
    entry.setVisitCount(3);
    entry.setLastVisited(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    entry.setCategory("Src");
    entry.setPinned(true);
    entry.setTags(QStringList{"t"});
    store.storeBookmark(entry);
    store.save();

    // The day of 2024-01-02 is 2460312, and 3:04:05 is 11045 seconds, hence 11045000. After "Src"
    // come the pin and the number of tags, both 1. At the end the column, -1, is written before
    // the line, 12.
    const QByteArray record = text("/a.c") + text("A") + integer(3) + utcDateTime(2460312, 11045000) +
                              nullDateTime() + integer(0) + text("Src") + integer(1) + integer(1) + text("t") +
                              text(QString()) + text(QString()) + text(QString()) + text(QString()) +
                              nullDateTime() + integer(2) + integer(0) + integer(0xffffffff) + integer(12);
    EXPECT_EQ(raw->value(key), QString::fromLatin1((integer(10) + record).toBase64()));
}

TEST_F(HistoryStoreText, SavedEntriesComeBackInTheNextRun)
{
    Bookmark entry(QStringLiteral("https://example.org/news"), 4, -1, "News", 1, 6, 5, "Channel", 0);
    // The dates stay close to the real present, because loading drops entries that are too old.
    entry.setLastVisited(QDateTime::currentDateTime().addDays(-1));
    entry.setPublished(QDateTime::currentDateTime().addDays(-2));
    entry.setPackages("p;P");
    entry.setContent("body");
    entry.setContentType("html");
    {
        // The scope ends the first store before the second is made on the same setting, so what
        // reread holds can only come from the saved text.
        HistoryManager store(key, 1);
        store.storeBookmark(entry);
        store.storeBookmark(Bookmark("/b.c", -1, -1, "B", 0));
        HistoryManager::saveAll();
    }
    HistoryManager reread(key, 1);
    ASSERT_EQ(reread.count(), 2);
    const Bookmark back = reread.bookmarksSortedBy(1, 1).first();
    EXPECT_EQ(back.title(), "B");
    const Bookmark news = reread.bookmarksSortedBy(1, 9999).last();
    EXPECT_EQ(news.url(), entry.url());
    EXPECT_EQ(news.line(), 4);
    EXPECT_EQ(news.kind(), 1);
    EXPECT_EQ(news.fill(), 6);
    EXPECT_EQ(news.rating(), 5);
    EXPECT_EQ(news.channel(), "Channel");
    EXPECT_EQ(news.packages(), "p;P");
    EXPECT_EQ(news.contentType(), "html");
    EXPECT_EQ(news.lastVisited(), entry.lastVisited());
    EXPECT_EQ(news.published(), entry.published());
    // The record has no field for the identity, so loading has to make a new one.
    EXPECT_NE(news.uuid(), entry.uuid()) << "identities last one run";
}

TEST_F(HistoryStoreText, LoadingDropsAgedEntriesAndRepeatedPlaces)
{
    HistoryManager::setClock(&fixedNow);
    Bookmark stale = visited("/news", "stale news", 0);
    stale.setPublished(fixedNow().addDays(-61));
    // Sixty days is the last age kept, which spares the first /a and drops /b at 61. The stale
    // item was visited today, but its publication 61 days ago drops it.
    const QList<Bookmark> records = {
        visited("/a", "a first", 60),   visited("/b", "b old", 61),    stale,
        visited("/a", "a second", 1),   visited("/a", "a first", 2),   visited("/today", "today", 0),
    };
    // In mode 0 an address is kept once, and its first record wins: "a second" goes although its
    // visit is newer. In mode 1 address and title count together, so "a second" stays and only the
    // repeated "a first" goes. In mode 2 nothing is kept, not even today's visit.
    struct {
        int mode;
        QStringList kept;
    } cases[] = {
        {0, {"a first", "today"}},
        {1, {"a first", "a second", "today"}},
        {2, {}},
    };
    for (const auto &c : cases) {
        // Written again for each mode, so that every store loads the same text whatever an earlier
        // one did to the setting.
        storeRecords(records);
        HistoryManager store(key, c.mode);
        EXPECT_EQ(titles(store), c.kept) << "mode " << c.mode;
    }

    Bookmark unvisited("/u", -1, -1, "unvisited", 0);
    storeRecords({unvisited});
    EXPECT_EQ(HistoryManager(key, 0).count(), 1) << "a place never visited does not age";
}

TEST_F(HistoryStoreText, UnreadableTextsLeaveTheStoreEmpty)
{
    storeRecords({visited("/a", "a", 0)}, 9);
    EXPECT_TRUE(HistoryManager(key, 0).isEmpty()) << "another version";
    // Seven characters, one short of two full groups of four.
    raw->setValue(key, QStringLiteral("AAAACg="));
    EXPECT_TRUE(HistoryManager(key, 0).isEmpty()) << "a length that is no multiple of 4";
    // The first object is complete, yet it is not kept: text that does not parse as a whole gives
    // no entries.
    raw->setValue(key, QStringLiteral("[{\"url\":\"/a\",\"title\":\"a\"},{\"url\":"));
    EXPECT_TRUE(HistoryManager(key, 0).isEmpty()) << "an earlier release's text cut short";

    // A record cut short is completed with empty fields.
    QByteArray bytes = integer(10) + text("/cut") + text("cut");
    // The data ends after address and title. The fields that follow are read as empty, the visit
    // date among them, so the entry does not age away.
    raw->setValue(key, QString::fromLatin1(bytes.toBase64()));
    HistoryManager cut(key, 0);
    ASSERT_EQ(cut.count(), 1);
    EXPECT_EQ(cut.entries().first().url(), "/cut");
}

TEST_F(HistoryStoreText, TheJsonTextOfEarlierReleasesIsReadOnceAndSavedInTheNewForm)
{
    // Yesterday's date keeps both entries within the age limit.
    const QString visitedAt = QDateTime::currentDateTime().addDays(-1).toString(Qt::ISODate);
    // Some names differ from the fields they fill: "tags" goes to the packages, "importance" to
    // the rating and "visits" to the visit count. The single arg call fills both places of %1.
    raw->setValue(key, QStringLiteral("[{\"url\":\"/p/manual.pdf\",\"title\":\"Manual\",\"line\":3,\"kind\":0,"
                                      "\"category\":\"Docs\",\"tags\":\"board;Board\",\"pinned\":true,"
                                      "\"visited\":\"%1\",\"visits\":4,\"importance\":2},"
                                      "{\"url\":\"/q.htm\",\"title\":\"Q\",\"visited\":\"%1\"}]")
                                  .arg(visitedAt));
    {
        HistoryManager store(key, 0);
        ASSERT_EQ(store.count(), 2);
        const Bookmark manual = store.bookmarksSortedBy(1, 1).first();
        EXPECT_EQ(manual.url(), "/p/manual.pdf");
        EXPECT_EQ(manual.line(), 3);
        EXPECT_EQ(manual.category(), "Docs");
        EXPECT_EQ(manual.packages(), "board;Board");
        EXPECT_TRUE(manual.isPinned());
        EXPECT_EQ(manual.visitCount(), 4);
        EXPECT_EQ(manual.rating(), 2);
        EXPECT_EQ(manual.column(), -1);
        const QList<Bookmark> entries = store.entries();
        // Either entry may come first in the store, so the one that is not the manual is picked by
        // its address.
        const Bookmark q = entries[entries[0].url() == "/q.htm" ? 0 : 1];
        ASSERT_EQ(q.url(), "/q.htm");
        EXPECT_EQ(q.line(), -1) << "an entry without a place has none";
        EXPECT_FALSE(q.isPinned());
        store.save();
    }
    // The first four decoded bytes are the version, which tells the store's own form from the JSON
    // text it replaced.
    const QByteArray saved = QByteArray::fromBase64(raw->value(key).toLatin1());
    EXPECT_EQ(saved.left(4), integer(10)) << "the next save writes the store's own form";
    HistoryManager reread(key, 0);
    EXPECT_EQ(titles(reread), (QStringList{"Manual", "Q"}));
}

} // namespace

// The status-bar icon of a newer release: which entry of the maker's release list it offers, its
// tool tip and click, and when it fetches the list again rather than reading the one it has.
#include <base/core/ProductInformation.h>
#include <base/core/UserDirectories.h>
#include <base/download/tests/TestHttpServer.h>
#include <gui/help/DownloadsListView.h>
#include <gui/help/DownloadsListViewItem.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/help/ReleaseUpdateIcon.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One "download" element per version, each with the address "u" + its version unless that is empty.
QByteArray releaseList(const QStringList &versions)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<releases><platform name=\"linux\">";
    for (const QString &version : versions) {
        text += "<download version=\"" + version.toLatin1() + "\"";
        // A trailing "!" marks a version that gets no address. The mark itself stays in the
        // version attribute.
        if (!version.endsWith("!"))
            text += " url=\"u" + version.toLatin1() + "\"";
        text += "/>";
    }
    return text + "</platform></releases>";
}

// mainWindow is declared before the downloads window and the icon, which are given it, so they are
// destroyed first. A QWidget deletes the children it still has, and these are members that must
// not be deleted.
struct ReleaseUpdateIconTest : ::testing::Test {
    QTemporaryDir root, release, user;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    // The icon fetches through the downloads window of the main window it stands in.
    QWidget mainWindow;
    DownloadsWindow downloads{QStringLiteral("&Downloads"), QIcon(), "DownloadsWindow", &mainWindow,
                              "$ide_downloads_window"};
    ReleaseUpdateIcon icon{&mainWindow};
    QString cached;

    void SetUp() override
    {
        // The root is set before downloadsDirectory() is asked, so that the list is written below
        // the temporary directory. The directory has to be made here because opening a file for
        // writing does not create it.
        setRootUserDirectory(user.path());
        QDir().mkpath(downloadsDirectory());
        cached = downloadsDirectory() + "/latest_linux_x64_downloads.xml";
        checkUpdates(true);
    }
    void TearDown() override
    {
        // Both values live outside the fixture and would carry over into later tests.
        setRootUserDirectory(QString());
        ReleaseUpdateIcon::setReleaseServerUrl(QLatin1String(productUrl()) + "/");
    }
    // The icon judges the age of the list by the file's modification time, so that time is set
    // back by daysOld.
    void writeCached(const QByteArray &text, int daysOld)
    {
        QFile file(cached);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Written out first, or the write at closing would make the file new again.
        file.flush();
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime));
    }
    void checkUpdates(bool on) { settings.builtinValue("Environment/Internet/Check Updates")->setValue(on); }
    QList<DownloadsListViewItem *> fetches() const
    {
        QList<DownloadsListViewItem *> rows;
        // Rows of other types are skipped. Rows flagged Hidden are still found, which the fetch
        // test relies on.
        for (Q3ListViewItem *row = downloads.listView()->firstChild(); row; row = row->nextSibling())
            if (auto *fetch = dynamic_cast<DownloadsListViewItem *>(row))
                rows.append(fetch);
        return rows;
    }
    bool fetchesEnded() const
    {
        // Also true when there are no fetches at all, so a caller that waits for one has to check
        // the number as well.
        for (const DownloadsListViewItem *fetch : fetches())
            if (!fetch->isFinished())
                return false;
        return true;
    }
};

TEST_F(ReleaseUpdateIconTest, OffersTheLastLaterReleaseOfItsMajorElseTheFirstOfTheHighestOtherMajor)
{
    // The running IDE is 5.4.0 with build number 2026012200 and source revision 60945.
    ASSERT_EQ(versionToString(ReleaseUpdateIcon::runningVersion(), true, true, true), "5.4.0.2026012200.60945");
    // Among later releases of major 5 the last one listed wins, not the highest: 5.5.0 then 5.4.1
    // offers 5.4.1. Without any, 7.1 beats 6.0.0, and of 7.1 and 7.2 the first stays. A higher
    // source revision alone, 60950 against 60945, makes a release later, though the text compared
    // here shows only 5.4.0. An entry without an address gives way to 6.1.
    const struct {
        QStringList versions;
        QString offered, url;
    } cases[] = {
        {{"5.4.1", "5.5.0", "6.0.0"}, "5.5.0", "u5.5.0"},
        {{"5.5.0", "5.4.1"}, "5.4.1", "u5.4.1"},
        {{"6.0.0", "7.1"}, "7.1", "u7.1"},
        {{"7.1", "7.2"}, "7.1", "u7.1"},
        {{"4.9.9", "5.4", "5.4.0.2026012200.60945", "bad"}, "", ""},
        {{"5.4.0.2026012200.60950"}, "5.4.0", "u5.4.0.2026012200.60950"},
        {{"5.6.0!"}, "", ""},
        {{"5.6.0!", "6.1"}, "6.1", "u6.1"},
    };
    for (const auto &c : cases) {
        // An age of 0 days makes refresh() read this list instead of fetching one. The same icon
        // serves every case, so a row that offers nothing also proves that the earlier offer is
        // dropped.
        writeCached(releaseList(c.versions), 0);
        icon.refresh();
        const std::string label = c.versions.join(' ').toStdString();
        EXPECT_EQ(versionToString(icon.latestVersion(), true, false, false), c.offered) << label;
        EXPECT_EQ(icon.downloadUrl(), c.url) << label;
        // isHidden() rather than isVisible(), because mainWindow is not shown and a child of it
        // would not count as visible either way.
        EXPECT_EQ(icon.isHidden(), c.offered.isEmpty()) << label;
    }
}

TEST_F(ReleaseUpdateIconTest, ItsTipNamesTheReleaseAndAClickAsksForItsAddress)
{
    QSignalSpy clicked(&icon, &ReleaseUpdateIcon::linkClicked);
    QTest::mouseClick(&icon, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0) << "no address, nothing to open";

    writeCached(releaseList({"5.5.0"}), 0);
    icon.refresh();
    EXPECT_EQ(icon.toolTip(), QStringLiteral("<p><b>") + productGenericName()
                                  + " Version 5.5.0 Available</b></p><p>Click here to download the new update.</p>");
    QTest::mouseClick(&icon, Qt::RightButton);
    ASSERT_EQ(clicked.count(), 1) << "any button";
    EXPECT_EQ(clicked.first().first().toString(), "u5.5.0");

    // A list that is not well-formed, a missing list, and an address that would run a command of
    // the IDE offer nothing.
    const QByteArray lists[] = {"<releases><download version=\"5.5.0\"", "",
                                "<r><download version=\"5.5.0\" url=\"sw://update-package/A\"/></r>"};
    // The icon still offers 5.5.0 when the loop begins, so the first refresh has to clear the tip
    // and the address as well as hide it.
    for (const QByteArray &offersNothing : lists) {
        writeCached(offersNothing, 0);
        // The empty text stands for the missing list: the file is written like the others and then
        // removed.
        if (offersNothing.isEmpty())
            QFile::remove(cached);
        icon.refresh();
        EXPECT_TRUE(icon.isHidden());
        EXPECT_TRUE(icon.toolTip().isEmpty());
        EXPECT_TRUE(icon.downloadUrl().isEmpty());
    }
}

TEST_F(ReleaseUpdateIconTest, AListFromTodayIsReadAndAnOlderOneFetchedAgain)
{
    TestHttpServer server;
    const QString path = "/arm/releases/latest_linux_x64_downloads.xml";
    // The server offers 5.6.0 and the file on disk 5.5.0, so the address the icon ends up with
    // tells which of the two was read.
    server.route(path, {200, "OK", releaseList({"5.6.0"}), {}, false, {}, {}});
    ReleaseUpdateIcon::setReleaseServerUrl(server.url("/").toString());
    EXPECT_EQ(icon.releaseListUrl(), server.url(path).toString());
    EXPECT_EQ(releaseNotesAddress(), server.url("/arm/releases").toString());

    writeCached(releaseList({"5.5.0"}), 0);
    icon.refresh();
    EXPECT_EQ(icon.downloadUrl(), "u5.5.0");
    EXPECT_TRUE(fetches().isEmpty()) << "fetched today already";

    writeCached(releaseList({"5.5.0"}), 1);
    icon.refresh();
    EXPECT_TRUE(icon.isHidden()) << "hidden while the list is fetched";
    ASSERT_EQ(fetches().size(), 1);
    // The fetch gets a row that is hidden in the downloads window, and it may overwrite the list
    // already on disk.
    EXPECT_EQ(fetches().first()->flags(), DownloadsListViewItem::Hidden | DownloadsListViewItem::Replace);
    // The wait runs the event loop, without which the fetch could not go on. The icon appears once
    // the new list has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !icon.isHidden(); }, 20000));
    EXPECT_EQ(icon.downloadUrl(), "u5.6.0");
    EXPECT_EQ(server.requests.size(), 1);
    QFile fetched(cached);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), releaseList({"5.6.0"})) << "the fetched list replaces the old one";

    // A failed fetch offers nothing, not even the list it could not replace.
    server.route(path, {404, "Not Found", "gone", {}, false, {}, {}});
    // The list has just been written and would count as fetched today, so it is set back by a day.
    // The file is still open from the check above, which setFileTime() requires.
    ASSERT_TRUE(fetched.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    icon.refresh();
    // The icon stays hidden throughout a failed fetch and cannot show when it is over, so the rows
    // are watched instead. The row of the first fetch is still listed, which makes the second one
    // number 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches().size() == 2 && fetchesEnded(); }, 20000));
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(icon.isHidden());
    EXPECT_TRUE(icon.downloadUrl().isEmpty());
}

TEST_F(ReleaseUpdateIconTest, WithCheckingOffOnlyAListFetchedEarlierIsRead)
{
    checkUpdates(false);
    // No list is on disk yet, and with checking off none is fetched, so there is nothing to offer.
    icon.refresh();
    EXPECT_TRUE(icon.isHidden());
    // Thirty days would call for a new fetch if checking were on. With it off, age does not matter
    // and the old list is read as it is.
    writeCached(releaseList({"5.5.0"}), 30);
    icon.refresh();
    EXPECT_EQ(icon.downloadUrl(), "u5.5.0");
    EXPECT_TRUE(fetches().isEmpty()) << "nothing fetched";
}

} // namespace

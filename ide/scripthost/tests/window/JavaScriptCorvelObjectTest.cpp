// The message boxes that scripts and web pages show through the IDE's object.
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HistoryManager.h>

#include <QAbstractButton>

// Checks what scripts get back from a JavaScriptCorvelObject built on the fixture's main window.
// Each test brings the window into a known state, by a callback that answers the message box, a
// cleared and refilled HistoryManager or an opened solution file, then calls the object and
// compares the answer. Histories and news come back as lists of maps that are read by key, such as
// title. Each test also looks up the called methods in the meta-object.
TEST_F(MainWindowTest, ScriptMessageBoxesAnswerTrueOnlyForOK)
{
    JavaScriptCorvelObject object(nullptr, window.get());
    struct Seen {
        QString text;
        QWidget *parent = nullptr;
    } seen;
    // Presses OK, or closes the box without it.
    const auto answer = [&](bool ok) {
        // Armed before the call that shows the box, because that call returns only once the box is
        // answered. The callback takes ok by value, since the parameter of answer is gone when it
        // runs, while seen lives as long as the test.
        closeWhenShown([&seen, ok](QWidget *shown) {
            auto *box = qobject_cast<CorvelMessageBox *>(shown);
            // A failed ASSERT_NE leaves only this lambda; the checks in the test still run,
            // against the old contents of seen.
            ASSERT_NE(box, nullptr);
            seen = {box->text(), box->parentWidget()};
            if (!ok)
                return;
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                if (button->text() == "OK")
                    button->click();
        });
    };

    answer(true);
    EXPECT_TRUE(object.showWarningMessageBox("Heads up", "The board is not connected."));
    EXPECT_EQ(seen.text, "The board is not connected.");
    EXPECT_EQ(seen.parent, window.get());
    answer(false);
    EXPECT_FALSE(object.showErrorMessageBox("Failed", "No target."));
    answer(true);
    EXPECT_TRUE(object.showErrorMessageBox("Only a heading"));
    EXPECT_EQ(seen.text, QString()) << "the one-argument form has no message";
    // Scripts reach them by signature.
    for (const char *signature : {"showWarningMessageBox(QString,QString)", "showErrorMessageBox(QString,QString)",
                                  "showWarningMessageBox(QString)", "showErrorMessageBox(QString)"})
        EXPECT_GE(object.metaObject()->indexOfMethod(signature), 0) << signature;
}

TEST_F(MainWindowTest, ScriptsReadTheRecentFilesAndSolutionsNewestFirst)
{
    JavaScriptCorvelObject object(nullptr, window.get());
    const QDateTime now = QDateTime::currentDateTime();
    HistoryManager *files = window->fileHistoryList();
    HistoryManager *solutions = window->projectHistoryList();
    files->clear();
    solutions->clear();
    // Stored out of order, so that neither insertion order nor its reverse gives the expected
    // f0.c, f1.c.
    for (int day : {1, 0, 2}) {
        Bookmark file(QStringLiteral("/src/f%1.c").arg(day), -1, -1, QStringLiteral("File %1").arg(day), 0);
        file.setLastVisited(now.addDays(-day));
        files->replaceBookmark(file);
    }
    Bookmark solution("/work/app.hsln", -1, -1, "My App", 0);
    solution.setLastVisited(now);
    solutions->replaceBookmark(solution);

    const QVariantList recent = object.getRecentFiles(2);
    ASSERT_EQ(recent.size(), 2);
    // The stored title is "File 0", but recent files are titled by their file name. The limit of 2
    // drops f2.c, the oldest.
    EXPECT_EQ(recent[0].toMap().value("title").toString(), "f0.c");
    EXPECT_EQ(recent[1].toMap().value("title").toString(), "f1.c");
    // A count of 0 means no limit, so all three come back.
    EXPECT_EQ(object.getRecentFiles(0).size(), 3);
    const QVariantList projects = object.getRecentSolutions(5);
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects[0].toMap().value("title").toString(), "My App") << "solutions keep their stored title";
    EXPECT_TRUE(JavaScriptCorvelObject(nullptr, nullptr).getRecentFiles(3).isEmpty());
    for (const char *signature : {"getRecentSolutions(int)", "getRecentFiles(int)"})
        EXPECT_GE(object.metaObject()->indexOfMethod(signature), 0) << signature;
}

TEST_F(MainWindowTest, ScriptsReadTheNewsNewestPublicationFirst)
{
    JavaScriptCorvelObject object(nullptr, window.get());
    HistoryManager *news = window->newsFeeds();
    news->clear();
    const QDateTime today = QDateTime::currentDateTime();
    for (int day : {3, 0, 1}) {
        Bookmark item(QStringLiteral("https://example.org/%1").arg(day), -1, -1, QStringLiteral("Item %1").arg(day), 0);
        // The order follows this date: of the items 3, 0 and 1 days old, a limit of 2 leaves Item
        // 0 and Item 1.
        item.setPublished(today.addDays(-day));
        news->storeBookmark(item);
    }
    const QVariantList feed = object.getNewsFeed(2);
    ASSERT_EQ(feed.size(), 2);
    EXPECT_EQ(feed[0].toMap().value("title").toString(), "Item 0") << "titles as stored";
    EXPECT_EQ(feed[0].toMap().value("date").toDateTime(), today);
    EXPECT_EQ(feed[0].toMap().value("coarse_date").toString(), "Today");
    EXPECT_EQ(feed[1].toMap().value("coarse_date").toString(), "Yesterday");
    EXPECT_EQ(object.getNewsFeed(0).size(), 3);
    EXPECT_GE(object.metaObject()->indexOfMethod("getNewsFeed(int)"), 0);
    news->clear();
}

TEST_F(MainWindowTest, ScriptsReadTheOpenSolutionsAttributes)
{
    JavaScriptCorvelObject object(nullptr, window.get());
    EXPECT_TRUE(object.getSolutionAttribute("target").isNull()) << "no solution is open";
    QTemporaryDir dir;
    window->openSolution(writeTestFile(dir, "demo.duz",
                                       "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Demo\" target=\"0\" "
                                       "version=\"2\" note=\"Gr\xc3\xbc\xc3\x9f" "e\" empty=\"\"/>\n"),
                         false);
    ASSERT_NE(window->projectSystem(), nullptr);
    // The literal is split before the e because a hex escape takes in every hex digit after it,
    // and would read 9fe as one value.
    EXPECT_EQ(object.getSolutionAttribute("note"), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e"));
    EXPECT_TRUE(object.getSolutionAttribute("empty").isEmpty());
    // isNull() tells a missing attribute from an empty one; isEmpty() above would hold for both.
    EXPECT_TRUE(object.getSolutionAttribute("missing").isNull());
    EXPECT_GE(object.metaObject()->indexOfMethod("getSolutionAttribute(QString)"), 0);
}

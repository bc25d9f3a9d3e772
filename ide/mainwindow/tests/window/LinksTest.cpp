// The main window's address dispatcher, help browser history and commands: each kind of link goes
// where it belongs, command links run only from the suite's own pages, and the external browser
// gets the address as one argument.
#include "MainWindowFixture.h"
#include "RecordingProgram.h"

#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <base/core/UserDirectories.h>
#include <gui/help/DownloadFileName.h>
#include <gui/help/DownloadsListView.h>
#include <gui/help/DownloadsListViewItem.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/help/HistoryManager.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/CorvelAction.h>
#include <web/HelpBrowser.h>
#include <web/HTMLView.h>
#include <web/tests/window/WebPageActions.h>
#include <web/HelpView.h>
#include <gui/help/LinkPolicy.h>
#include <gui/help/WebAddresses.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpSystem.h>
#include <gui/help/tests/HelpContentsFixture.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/help/ContentsListView.h>
#include <gui/lists/CorvelListView.h>
#include <gui/shell/URLInterface.h>
#include <QStatusBar>
#include <settings/PropertyClass.h>
#include <mainwindow/MainWindowGlobals.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GUIBuilder.h>

#include <QAction>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QtPrinters.h>
#include <WindowScreenshot.h>

namespace {

struct LinksTest : MainWindowTest {
    QTemporaryDir dir;
    QString argumentsFile;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The running IDE's display is on, so pages visited enter the browser history.
        window->setDisplayEnabled(true);
        // A stand-in browser that writes each argument it gets on a line of its own.
        argumentsFile = dir.filePath(QStringLiteral("arguments.txt"));
        // The returned path of the script is what goes into the setting; argumentsFile must be
        // chosen first because the script is written to record there.
        const QString script = writeRecordingProgram(dir, QStringLiteral("browser.sh"), argumentsFile);
        setSetting("Environment/External Web Browser", script);
    }

    // Writes a file into the test's directory and returns its path, ready to be passed to
    // focusURL.
    QString write(const char *name, const QByteArray &bytes) { return writeTestFile(dir, name, bytes); }

    // The arguments the stand-in browser got, once it has run; empty when it was not started.
    QStringList browserArguments(int waitMilliseconds = 5000) { return recordedArguments(argumentsFile, waitMilliseconds); }
};

// Sends one address of each kind through focusURL and looks at where it ends up: the browser, an
// editor or an action.
TEST_F(LinksTest, EachKindOfAddressGoesWhereItBelongs)
{
    const QString source = write("main.c", "int main(void) { return 0; }\n");
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    // The slash after "faq" makes no difference. "external-file:" loses its query and becomes a
    // file URL, the same result as the bare path of a PDF, while a relative PDF path keeps its
    // relative form behind "file:". No manual.pdf is written, so the dispatch goes by the address
    // and not by the file.
    struct Case {
        QString address;
        QString browserGets; // empty: the browser is not started
    } cases[] = {
        {QStringLiteral("https://example.org/a?b=c"), QStringLiteral("https://example.org/a?b=c")},
        {QStringLiteral("external-redirect://faq/"), QLatin1String(supportUrl("faq"))},
        {QStringLiteral("external-redirect://faq"), QLatin1String(supportUrl("faq"))},
        {QStringLiteral("external-file:") + pdf + QStringLiteral("?package_dependencies=A;B&x=1"),
         QUrl::fromLocalFile(pdf).toString()},
        {pdf, QUrl::fromLocalFile(pdf).toString()},
        {QStringLiteral("notes/a.pdf"), QStringLiteral("file:notes/a.pdf")},
    };
    for (const Case &c : cases) {
        window->focusURL(c.address);
        // The whole list is compared, so an address split into two arguments or one left over from
        // the case before would fail.
        EXPECT_EQ(browserArguments(), QStringList{c.browserGets}) << c.address.toStdString();
    }

    // "sw://" and a path: the file opens in an editor as written.
    window->focusURL(QStringLiteral("sw://") + source);
    // Stops here if no editor came up; the next line then checks that one was opened for this very
    // path.
    ASSERT_NE(window->currentCodeEdit(1), nullptr);
    EXPECT_EQ(window->findEdit(Path(source)) != nullptr, true);

    // An action link names a registered action; a name that is none does nothing.
    QSignalSpy home(ideActions->actionByName(QStringLiteral("Browser.Home")), SIGNAL(activated()));
    // The slash behind the name is dropped before the action is looked up, so this is the one call
    // of the three that activates it.
    window->focusURL(QStringLiteral("action://Browser.Home/"));
    window->focusURL(QStringLiteral("action://NoSuchAction"));
    window->focusURL(QStringLiteral("action://Browser.Home\\"));  // only "/" is dropped
    EXPECT_EQ(home.count(), 1);
}

// Traces the two history lists through visits, steps back and forward, a new link and a help
// address. The newest entry stands first in the back list, and the current page is in neither
// list.
TEST_F(LinksTest, HelpPagesMakeABrowsingHistory)
{
    const QString a = write("a.htm", "<html><head><title>A</title></head><body><a name=\"x\">A</a></body></html>");
    const QString b = write("b.htm", "<html><body>B</body></html>");
    const QString c = write("c.txt", "C");
    showWindow();

    window->focusURL(a + QStringLiteral("#x"));
    EXPECT_EQ(window->currentUrl, a + QStringLiteral("#x"));
    EXPECT_EQ(window->helpBrowserWindow()->view()->pageAddress(), QStringLiteral("file://") + a + QStringLiteral("#x"));
    window->focusURL(b);
    window->focusURL(b); // the page shown again adds nothing
    window->focusURL(c);
    // b was visited twice but stands here once, and c is missing because it is the page being
    // shown.
    EXPECT_EQ(window->backHistory, (QLinkedList<QString>{b, a + QStringLiteral("#x")}));

    window->browseBack();
    EXPECT_EQ(window->currentUrl, b);
    // Stepping back takes b off the back list and puts c, the page left behind, at the front of
    // the forward list.
    EXPECT_EQ(window->forwardHistory, QLinkedList<QString>{c});
    window->browseForward();
    EXPECT_EQ(window->currentUrl, c);
    EXPECT_TRUE(window->forwardHistory.isEmpty());

    window->browseBack();
    // The state before this is current b with c ahead. The visit puts b on the back list and
    // empties the forward list.
    window->focusURL(a); // a new link drops the pages ahead
    EXPECT_TRUE(window->forwardHistory.isEmpty());
    EXPECT_EQ(window->backHistory.first(), b);

    // Going to a help address adds no step back; the page shown after it goes back to it.
    const int steps = window->backHistory.size();
    // The page left here is a, and it is not recorded: the back list keeps its two entries. The
    // next visit records the help address itself, which makes three.
    window->focusURL(QStringLiteral("help://topic"));
    EXPECT_EQ(window->currentUrl, QStringLiteral("help://topic"));
    EXPECT_EQ(window->backHistory.size(), steps);
    window->focusURL(b);
    EXPECT_EQ(window->backHistory.size(), steps + 1);
    EXPECT_EQ(window->backHistory.first(), QStringLiteral("help://topic"));
    // The help address is a full member of the history once another page follows it: it can be
    // returned to, and b then lies ahead.
    window->browseBack();
    EXPECT_EQ(window->currentUrl, QStringLiteral("help://topic"));
    EXPECT_EQ(window->forwardHistory, QLinkedList<QString>{b});

    // Clearing empties the back list as well, so the two steps below start with nothing on either
    // side.
    window->webClearHistory();
    window->browseForward(); // nothing ahead: nothing changes
    window->browseBack();    // nothing behind: the empty page again
    EXPECT_TRUE(window->currentUrl.isEmpty());
    EXPECT_TRUE(window->backHistory.isEmpty());
    saveWindowScreenshot(window.get());
}

// Compares a page that has an entry in the contents with one that has none: the title shown, the
// entry in the history and the state of the synchronise command all depend on that entry.
TEST_F(LinksTest, APageOfTheContentsIsShownWithItsTopicAndSynchronised)
{
    const QString guide = write("guide.htm", "<html><head><title>Own</title></head><body>guide</body></html>");
    const QString loose = write("loose.htm", "<html><body>loose</body></html>");
    // The entry holds the page as a file URL, the same form in which focusURL gets it below.
    ContentsListViewItem *topic = new ContentsListViewItem(window->helpContents()->contentsView(), QStringLiteral("Guide"), QUrl::fromLocalFile(guide).toString());
    QObject *sync = ideActions->actionByName(QStringLiteral("HelpSyncContents"));
    ASSERT_NE(sync, nullptr);

    window->focusURL(QUrl::fromLocalFile(guide).toString());
    EXPECT_TRUE(sync->property("enabled").toBool());
    EXPECT_EQ(window->helpBrowserWindow()->view()->pageTitle(), QStringLiteral("Guide")) << "the topic's title, not the page's";
    ASSERT_FALSE(window->browserHistoryList()->entries().isEmpty());
    // The page was requested as a file URL, but the history records the plain path.
    EXPECT_EQ(window->browserHistoryList()->entries().first().url(), guide);
    // Synchronising works from the page being shown to the contents: it selects the entry whose
    // address matches.
    window->helpSyncContents();
    EXPECT_EQ(window->helpContents()->contentsView()->currentItem(), topic);

    window->focusURL(loose);
    // With no entry for the page there is nothing to select, so the command is switched off again.
    EXPECT_FALSE(sync->property("enabled").toBool());
    EXPECT_EQ(window->helpBrowserWindow()->view()->pageTitle(), QString()) << "the page has none";
    window->browserHistoryList()->clear();
}

TEST_F(LinksTest, HelpOnAnEditorsWordOpensTheBestPageOfTheIndex)
{
    // Both pages contain the word, once here and three times in timers.htm, so the choice of the
    // second page depends on the ranking and not just on a match.
    write("clocks.htm", "<html><body>clock timer</body></html>");
    write("timers.htm", "<html><body>timer timer timer</body></html>");
    HelpSystem *help = window->helpSystemObject();
    // The contents file lists both pages and is added before initialize.
    help->addContentsFile(compileHelpContents(dir.path(), R"(<contents title="Guide" url="clocks.htm">
        <topic title="Timers" url="timers.htm"/></contents>)"));
    help->initialize();
    window->focusURL(QStringLiteral("sw://") + write("main.c", "int timer;\n"));
    CodeEdit *edit = window->currentCodeEdit(1);
    ASSERT_NE(edit, nullptr);
    // Emitting the editor's own signal takes the window's connection into the test. The word is in
    // capitals while the pages have it in small letters, so the lookup must ignore case.
    emit edit->help(QStringLiteral("TIMER"));
    EXPECT_EQ(window->helpBrowserWindow()->view()->pageAddress(), QStringLiteral("file://") + dir.filePath("timers.htm"));
    // The page has no title element; the title comes from the topic in the contents.
    EXPECT_EQ(window->helpBrowserWindow()->view()->pageTitle(), QStringLiteral("Timers"));
    ASSERT_FALSE(window->browserHistoryList()->entries().isEmpty());
    EXPECT_EQ(window->browserHistoryList()->entries().first().url(), dir.filePath("timers.htm"));
    window->browserHistoryList()->clear();
}

// Selecting an entry, and stepping from it with the commands, has to show the matching page. The
// browser history serves as the record of what was shown.
TEST_F(LinksTest, ContentsEntriesOpenTheirPagesAndTheTopicCommandsStepThroughThem)
{
    const QString first = write("first.htm", "<html><body>first</body></html>");
    const QString second = write("second.htm", "<html><body>second</body></html>");
    HelpContentsWindow *contents = window->helpContents();
    ContentsListViewItem *a = new ContentsListViewItem(contents->contentsView(), QStringLiteral("A first"), QUrl::fromLocalFile(first).toString());
    ContentsListViewItem *b = new ContentsListViewItem(contents->contentsView(), QStringLiteral("B second"), QUrl::fromLocalFile(second).toString());
    // The page visited since the last look.
    window->browserHistoryList()->clear();
    // Reads the history and empties it, so each call reports what happened since the last one.
    // Anything but exactly one entry gives an empty string, which makes a page visited twice in
    // one step fail as well.
    auto shown = [&] {
        const QList<Bookmark> entries = window->browserHistoryList()->entries();
        window->browserHistoryList()->clear();
        return entries.size() == 1 ? entries.first().url() : QString();
    };

    contents->setTopic(a);
    EXPECT_EQ(shown(), first) << "the window hands the entry's page to the main window";
    ideActions->actionActivateByName(QStringLiteral("HelpNextTopic"));
    EXPECT_EQ(contents->contentsView()->currentItem(), b);
    EXPECT_EQ(shown(), second);
    ideActions->actionActivateByName(QStringLiteral("HelpPrevTopic"));
    EXPECT_EQ(contents->contentsView()->currentItem(), a);
    // The step back has reached the first entry, so the command has to be disabled now.
    EXPECT_FALSE(ideActions->actionByName(QStringLiteral("HelpPrevTopic"))->property("enabled").toBool())
        << "no topic above the first";
    window->browserHistoryList()->clear();
}

TEST_F(LinksTest, GeneratedAndMarkdownPagesUseTheHelpTemplate)
{
    const QString markdown = write("notes.md", "# Release notes\n\nSome *text*.\n");
    window->focusURL(markdown);
    HelpView *view = window->helpBrowserWindow()->view();
    ASSERT_NE(view, nullptr);
    // The asterisks are gone from the expected text: the page shows the converted Markdown and not
    // its source.
    ASSERT_TRUE(textAppears(view->htmlView(), QStringLiteral("Some text.")));
    EXPECT_EQ(view->pageAddress(), markdown);
    // The title is taken from the document's first heading, as a Markdown file has no title
    // element.
    EXPECT_EQ(view->htmlView()->title(), QStringLiteral("Release notes"));
    EXPECT_EQ(window->currentUrl, markdown);

    // The suffix test is case-sensitive: in capitals it is just a file to edit.
    const QString upper = write("README.MD", "plain\n");
    window->focusURL(upper);
    EXPECT_NE(window->findEdit(Path(upper)), nullptr);

    // The address is requested inside the callable, so loadAndWait surrounds the load with its own
    // waiting. A dynamic name that nothing provides gives an empty page, but it keeps its address
    // and counts as a visit, as the checks below show.
    ASSERT_TRUE(loadAndWait(view->htmlView(), [&] { window->focusURL(QStringLiteral("dynamic://other")); }));
    EXPECT_EQ(view->pageAddress(), QStringLiteral("dynamic://other"));
    EXPECT_TRUE(pageText(view->htmlView()).trimmed().isEmpty());
    EXPECT_EQ(window->backHistory.first(), markdown);

    // The wrapper needs no window. The title goes into the head next to the style sheet of the
    // installation, and the body is placed unchanged inside the content element.
    const QString page = CorvelWindow::helpPageHtml(QStringLiteral("<p>x</p>"), QStringLiteral("T"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head><title>T</title><link rel=\"STYLESHEET\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"file:///") + QTx::installDirectory()
                              + QStringLiteral("/html/qel/styles/theme.css\"")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("<div id=\"qel-content\"><p>x</p></div></body></html>")));
}

// The same signal with the same address is refused or obeyed depending on the page shown at that
// moment, so the page is changed between the two halves of the test.
TEST_F(LinksTest, CommandLinksRunOnlyFromTheSuitesOwnPages)
{
    showWindow();
    // The page lies in the temporary directory, outside the installation, which is what makes it a
    // downloaded one.
    window->focusURL(write("downloaded.htm", "<html><body><a href=\"external-redirect://faq\">x</a></body></html>"));
    HelpView *view = window->helpBrowserWindow()->view();
    QSignalSpy home(ideActions->actionByName(QStringLiteral("Browser.Home")), SIGNAL(activated()));

    // A downloaded page's links to commands are refused; its web links still work.
    emit view->linkClicked(QStringLiteral("external-redirect://faq"));
    emit view->linkClicked(QStringLiteral("action://Browser.Home"));
    // Nothing is expected here, so the wait is cut to 300 milliseconds instead of the default five
    // seconds.
    EXPECT_TRUE(browserArguments(300).isEmpty());
    EXPECT_EQ(home.count(), 0);
    emit view->linkClicked(QStringLiteral("https://example.org/"));
    // value(0) gives an empty string when nothing was recorded, so a browser that did not start
    // fails the comparison instead of reading past the end of the list.
    EXPECT_EQ(browserArguments().value(0), QStringLiteral("https://example.org/"));

    // A page the suite generated may run them.
    window->focusURL(QStringLiteral("dynamic://packages"));
    emit view->linkClicked(QStringLiteral("action://Browser.Home"));
    EXPECT_EQ(home.count(), 1);
    saveWindowScreenshot(window.get());
}

// Tests the policy without a window: the installation directory is passed in, so a small tree in a
// temporary directory can stand for it.
TEST(LinkPolicy, SuitePagesAreThoseInsideTheInstallation)
{
    QTemporaryDir root;
    const QString install = root.filePath(QStringLiteral("install"));
    QDir().mkpath(install + QStringLiteral("/html"));
    // Creates two empty files, one inside the installation and one beside it. Each has to exist
    // before links and relative paths to it can be resolved.
    for (const char *name : {"/install/html/home.htm", "/outside.htm"}) {
        QFile page(root.path() + QLatin1String(name));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    // A symbolic link inside the installation that leads out of it. Its own path looks like a
    // suite page, so the policy has to judge by the target.
    QFile::link(root.filePath(QStringLiteral("outside.htm")), install + QStringLiteral("/html/link.htm"));
    // An anchor or the form of a file URL does not change the verdict. "/html/../../outside.htm"
    // starts with the installation's path but resolves to the file beside it, and a web address
    // does not count because its path contains similar names.
    struct Case {
        QString page;
        bool suite;
    } cases[] = {
        {install + QStringLiteral("/html/home.htm#top"), true},
        {QUrl::fromLocalFile(install + QStringLiteral("/html/home.htm")).toString(), true},
        {QStringLiteral("dynamic://packages"), true},
        {install + QStringLiteral("/html/../../outside.htm"), false},
        {install + QStringLiteral("/html/link.htm"), false},
        {root.filePath(QStringLiteral("outside.htm")), false},
        {QStringLiteral("https://example.org/install/html/home.htm"), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkPolicy::isSuitePage(c.page, install), c.suite) << c.page.toStdString();
    // Web addresses and plain files are allowed from a page that is not the suite's; the
    // restriction concerns commands.
    EXPECT_TRUE(LinkPolicy::allows(QString(), QStringLiteral("https://example.org"), install));
    EXPECT_TRUE(LinkPolicy::allows(QString(), QStringLiteral("/some/file.htm"), install));
    // Each of these schemes starts something in the program. The last is in capitals, so the
    // scheme has to be compared without regard to case.
    for (const char *command : {"sw://install-package/x", "action://X", "project://a.duz", "external-file:/a.pdf",
                                "SW://manage-packages"})
        EXPECT_FALSE(LinkPolicy::allows(root.filePath(QStringLiteral("outside.htm")), QLatin1String(command), install))
            << command;
}

// Text supplied by the caller must stay inside its own part of the address, so characters with a
// meaning in a URL have to arrive encoded.
TEST_F(LinksTest, MailAndSearchAddressesEncodeEveryPiece)
{
    // The question mark and equals sign in the recipient become %3F and %3D, so "cc" stays part of
    // the recipient and does not turn into a field. The "&" of the subject becomes %26, the line
    // feed %0A, and the percent sign itself %25.
    window->sendMail(QStringLiteral("help@example.org?cc=x@y"), QStringLiteral("Build & run"),
                     QStringLiteral("line one\nline #2 100%"));
    EXPECT_EQ(browserArguments().value(0),
              QStringLiteral("mailto:help@example.org%3Fcc%3Dx@y?subject=Build%20%26%20run"
                             "&body=line%20one%0Aline%20%232%20100%25"));
    // The search text replaces the marker after encoding, so its "&", "=" and "#" cannot end the
    // query or add to it.
    EXPECT_EQ(WebAddresses::search(QStringLiteral("https://search.example/?q=%1"), QStringLiteral("a&b=c #d")),
              QStringLiteral("https://search.example/?q=a%26b%3Dc%20%23d"));
}

TEST_F(LinksTest, HelpAndDownloadCommandsOpenTheirPagesAndWindows)
{
    // Pairs each command with the key of the support address it opens; the commands are called
    // through member pointers in one loop.
    struct Case {
        void (CorvelWindow::*command)();
        const char *key;
    } const outside[] = {
        {&CorvelWindow::helpFAQClicked, "faq"},
        {&CorvelWindow::helpSuggestionClicked, "suggestion"},
        {&CorvelWindow::helpSupportClicked, "support"},
        {&CorvelWindow::helpHomePageClicked, "home"},
        {&CorvelWindow::downloadPackages, "packages"},
    };
    for (const Case &c : outside) {
        (window.get()->*c.command)();
        // supportUrl gives the expected address from the key, so the test checks which page a
        // command picks and holds no address itself.
        EXPECT_EQ(browserArguments(), QStringList{QLatin1String(supportUrl(c.key))}) << c.key;
    }

    QString about;
    // Has to be set up before the command runs: it waits for the window to appear, notes its class
    // and closes it. The name is compared as soon as the command returns.
    closeWhenShown([&](QWidget *shown) { about = shown->metaObject()->className(); });
    window->helpAboutClicked();
    EXPECT_EQ(about, "AboutDialog");

    showWindow();
    window->viewWebBrowser();
    QApplication::processEvents();
    EXPECT_TRUE(window->helpBrowserWindow()->isVisible());

    // The window is given a plain widget as its dashboard; the object name is what identifies it.
    auto *dashboard = new QWidget(window.get());
    dashboard->setObjectName(QStringLiteral("Dashboard"));
    dashboard->hide();
    window->showDashboard();
    // isHidden tells whether the widget itself is hidden and does not depend on its parents being
    // on screen.
    EXPECT_FALSE(dashboard->isHidden());

    // Reloading the help rebuilds its contents from the installation's and selects the page shown there.
    const QString keptInstall = QTx::installDirectory();
    // The function takes the path of a program, from which the installation directory is derived:
    // ".../bin/halvane" gives the directory above "bin". The old value is put back the same way
    // further down.
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
    window->helpSystemObject()->addContentsFile(QTx::installDirectory() + QStringLiteral("/html/contents.xml"));
    const QString stray = QUrl::fromLocalFile(write("stray.htm", "<html><body>stray</body></html>")).toString();
    // This entry exists in the view but in no contents file, so its absence afterwards shows that
    // the list was rebuilt and not just added to.
    new ContentsListViewItem(window->helpContents()->contentsView(), QStringLiteral("Stray"), stray);
    window->focusURL(HelpContentsWindow::homePageUrl());
    // Drops the selection, so the entry found selected at the end must have been chosen by the
    // reload.
    window->helpContents()->contentsView()->setCurrentItem(nullptr);
    window->helpReload();
    EXPECT_EQ(window->helpContents()->findContentsItem(stray), nullptr);
    ContentsListViewItem *home = window->helpContents()->findContentsItem(HelpContentsWindow::homePageUrl());
    // The directory is restored before the assertion below, which leaves the test at once when it
    // fails and would otherwise carry the changed installation into later tests.
    QTx::setInstallDirectories(keptInstall + QStringLiteral("/bin/halvane"), 1);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(window->helpContents()->contentsView()->currentItem(), home);
}

TEST_F(LinksTest, TextSizeWrapsAroundAndFollowsTheSetting)
{
    // The installation's choices, which the test's settings were made without.
    settings.builtinValue("Environment/Browser/Text Size")
        ->propertyClass()
        ->setEnumeration({"Smallest", "Smaller", "Medium", "Larger", "Largest"});
    // Makes sure the browser window exists, so that its view can be seen to follow the setting.
    window->helpBrowserWindow();
    // The five choices are numbered 0 to 4. From the largest, 4, one step up gives 0, and one step
    // down from there gives 4 again.
    window->browseLargestTextSize();
    window->browseIncreaseTextSize();
    EXPECT_EQ(settings.builtinValue("Environment/Browser/Text Size")->intValue(), 0);
    // The view has to hold the new size as well as the setting.
    EXPECT_EQ(window->helpBrowserWindow()->view()->textSize(), 0);
    window->browseDecreaseTextSize();
    EXPECT_EQ(settings.builtinValue("Environment/Browser/Text Size")->intValue(), 4);
    EXPECT_EQ(window->helpBrowserWindow()->view()->textSize(), 4);
}

// The page name comes from the window whose name starts with "$", and the anchor from the nearest
// widget with a "#" name, found by going outward from the focus.
TEST_F(LinksTest, ContextHelpOpensThePageOfTheNearestNamedWindow)
{
    showWindow();
    // The widgets live on the stack, declared from parent to child. They are destroyed in the
    // opposite order, so each child leaves its parent before the parent could delete it.
    QWidget dock(window.get());
    dock.setObjectName(QStringLiteral("$ide_dashboard_window"));
    QWidget section(&dock);
    section.setObjectName(QStringLiteral("#outer"));
    QLineEdit field(&section);
    field.setObjectName(QStringLiteral("#filter"));
    dock.show();
    field.setFocus();
    QApplication::processEvents();
    // The command starts from the focused widget, so the test stops here if the focus did not
    // arrive.
    ASSERT_EQ(QApplication::focusWidget(), &field);
    window->helpHelpClicked();
    // "#filter" on the field itself wins over "#outer" on the section around it, and the "$" of
    // the dock's name is left out of the file name.
    EXPECT_EQ(window->currentUrl, QTx::installDirectory() + QStringLiteral("/html/ide_dashboard_window.htm#filter"));
}

TEST_F(LinksTest, OpeningOutsideTakesTheLinkUnderThePointerElseThePage)
{
    const QString page = write("page.htm", "<html><body>page</body></html>");
    window->focusURL(page);
    window->browseOpenExternal();
    // With no link under the pointer the page itself goes out, turned from a plain path into a
    // file URL.
    EXPECT_EQ(browserArguments(), QStringList{QUrl::fromLocalFile(page).toString()});
    window->linkHighlighted(QStringLiteral("other.htm"));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("other.htm"));
    window->browseOpenExternal();
    // The highlighted link is relative and is resolved against the directory of the current page.
    // No file of that name was written, so its existence is not asked for.
    EXPECT_EQ(browserArguments(), QStringList{QUrl::fromLocalFile(dir.filePath(QStringLiteral("other.htm"))).toString()});
    // A null link is how the pointer leaving a link is reported; it must clear the stored one, or
    // the next command would still open it.
    window->linkHighlighted(QString());
    EXPECT_TRUE(window->highlightedLink.isEmpty());
}

TEST_F(LinksTest, AFavouriteIsTheLocationOfTheCurrentWindow)
{
    // A minimal editor window: a widget that can also state its location through URLInterface,
    // which is where the favourite has to get its address.
    struct Located : QWidget, URLInterface {
        Bookmark historyBookmark() override { return Bookmark("/work/notes.txt", 12, -1, "Notes", 0); }
    };
    showWindow();
    auto *located = new Located;
    window->addEditorWindow(located, nullptr);
    window->addToFavorites();
    ASSERT_EQ(window->favoritesList()->entries().size(), 1);
    EXPECT_EQ(window->favoritesList()->entries().first().url(), QStringLiteral("/work/notes.txt"));
    window->favoritesList()->clear();
}

// Loads the installed interface definition and looks at the menu built from it while the menu is
// open.
TEST_F(LinksTest, TheContextMenuIsTheBrowserMenuOfTheDefinitionWithoutShortcuts)
{
    GUIBuilder builder(nullptr);
    ASSERT_TRUE(builder.loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
    showWindow();
    QStringList entries;
    bool shortcuts = false;
    // The entries are read inside the callback because the menu is there only until the callback's
    // helper closes it. The "&" that marks the access key is removed from the texts.
    closeWhenShown([&](QWidget *menu) {
        for (QAction *action : menu->actions()) {
            entries.append(action->text().remove(QLatin1Char('&')));
            shortcuts = shortcuts || !action->shortcut().isEmpty();
        }
    });
    window->webBrowserContextMenuRequested(window->mapToGlobal(QPoint(100, 100)));
    // A lower bound, so the installed definition may gain entries; the list is printed if there
    // are too few.
    EXPECT_GE(entries.size(), 5) << entries.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(shortcuts);
}

// Answers each GET with the body kept for its path, 404 for any other path.
struct FeedServer : QTcpServer {
    // The body for each path may be changed between fetches. The server runs in the test's own
    // event loop, so no locking is needed, but it answers only while the test lets events run.
    QMap<QString, QByteArray> bodies;
    FeedServer()
    {
        // No port is given, so the system picks a free one, and url() reads it back.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                // The request line is "GET /news.xml HTTP/1.1", so the second piece between spaces
                // is the path.
                const QString path = QString::fromLatin1(request.split(' ').value(1));
                const bool known = bodies.contains(path);
                const QByteArray body = bodies.value(path);
                // The length and "Connection: close" tell the client where the body ends. A 404 is
                // sent with an empty body.
                socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ")
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // Closes after the pending bytes have been written, so the answer is not cut off.
                socket->disconnectFromHost();
            });
        });
    }
    QString url(const char *path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path)); }
};

// Fetches feeds twice, first to see which ones contribute items, then with one of them failing to
// see that its earlier items survive.
TEST_F(LinksTest, PinnedFeedFavouritesBringTheirNews)
{
    QTemporaryDir userRoot;
    const QString keptRoot = rootUserDirectory();
    // Downloads and other user files go to a temporary root for the length of the test; the old
    // root is put back at the end.
    setRootUserDirectory(userRoot.path());
    FeedServer server;
    // One feed in each format, one that is well formed but not pinned, and one cut off in the
    // middle. "/missing.xml" has no body here and is answered with 404.
    server.bodies["/news.xml"] = "<rss><channel><item><title>Release 5.4</title><link>https://example.org/5.4</link>"
                                 "<pubDate>Mon, 28 Dec 2026 08:00:00 GMT</pubDate></item></channel></rss>";
    server.bodies["/news.atom"] = "<feed><entry><title>Old</title><link href=\"https://example.org/old\"/>"
                                  "<published>2020-01-01T00:00:00Z</published><content type=\"html\">Body</content></entry></feed>";
    server.bodies["/other.rss"] = "<rss><channel><item><title>Unpinned</title><link>x</link></item></channel></rss>";
    server.bodies["/broken.rss"] = "<rss><channel>";
    for (const char *path : {"/news.xml", "/news.atom", "/other.rss", "/broken.rss", "/missing.xml"}) {
        Bookmark favourite(server.url(path), -1, -1, QLatin1String(path).mid(1), 3);
        // Pins every favourite except "/other.rss": qstrcmp gives 0 for equal strings.
        favourite.setPinned(qstrcmp(path, "/other.rss") != 0);
        window->favoritesList()->addBookmark(favourite);
    }
    // As start-up assembles it: the feeds are fetched by the downloads window.
    auto *downloads = new DownloadsWindow(QStringLiteral("&Downloads"), QIcon(), "DownloadsWindow", window.get(),
                                          "$ide_downloads_window");
    window->updateFeeds();
    // Five favourites less the unpinned one are four rows. The broken and missing feeds are among
    // them, since their trouble shows up only after the fetch.
    EXPECT_EQ(downloads->listView()->childCount(), 4) << "every pinned feed is a row of the downloads window";
    // Waits for the two expected items, but at most about five seconds.
    for (int waited = 0; window->newsFeeds()->entries().size() < 2 && waited < 5000; waited += 20)
        QTest::qWait(20);
    // Gives the remaining fetches time to finish, so an item wrongly taken from one of them would
    // be seen.
    QTest::qWait(200);
    QStringList titles;
    for (const Bookmark &item : window->newsFeeds()->entries())
        titles.append(item.title());
    // The feeds may finish in either order, so the titles are sorted before they are compared.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Old", "Release 5.4"})) << "unpinned, broken and missing feeds add nothing";
    for (const Bookmark &item : window->newsFeeds()->entries())
        EXPECT_EQ(item.contentType(), item.title() == QLatin1String("Old") ? "html" : "") << "kept with the item";
    // Rebuilds the path under which a feed's download is kept, with the same naming function the
    // downloads use.
    const auto saved = [&server](const char *path) {
        return downloadsDirectory() + QLatin1Char('/') + downloadFileName(QUrl(server.url(path)), true);
    };
    EXPECT_TRUE(QFileInfo::exists(saved("/news.xml"))) << "named after the whole address";
    EXPECT_FALSE(QFileInfo::exists(saved("/missing.xml"))) << "no half-written file";

    // A feed that fails the next time leaves its items as they are: the copy fetched before is not
    // read again, which would replace them and lose their pins.
    Bookmark kept;
    for (const Bookmark &item : window->newsFeeds()->entries())
        if (item.title() == QLatin1String("Release 5.4"))
            kept = item;
    // The pin is the mark that tells the kept item from a fresh copy: reading the feed again would
    // give an item without it.
    window->newsFeeds()->setPinned(kept, true);
    // From now on the server answers this path with 404, so the second fetch of the feed fails.
    server.bodies.remove("/news.xml");
    const int rows = downloads->listView()->childCount();
    window->updateFeeds();
    // True once no download row is still running and the second round has added its four rows; the
    // rows of the first round stay in the list. Rows that are not downloads are skipped by the
    // cast.
    const auto allEnded = [&] {
        for (Q3ListViewItem *row = downloads->listView()->firstChild(); row; row = row->nextSibling())
            if (auto *fetch = dynamic_cast<DownloadsListViewItem *>(row); fetch && !fetch->isFinished())
                return false;
        return downloads->listView()->childCount() == rows + 4;
    };
    ASSERT_TRUE(QTest::qWaitFor(allEnded, 5000));
    // The old copy must still be there, otherwise the next check would not show that it was left
    // unread.
    ASSERT_TRUE(QFileInfo::exists(saved("/news.xml"))) << "the earlier copy stays on disk";
    EXPECT_TRUE(window->newsFeeds()->isPinned(kept)) << "the item was not replaced";
    window->favoritesList()->clear();
    setRootUserDirectory(keptRoot);
}

TEST_F(LinksTest, NoBrowserConfiguredIsSaid)
{
    setSetting("Environment/External Web Browser", QString());
    QString seen;
    // Qt gives the text label of a message box this object name. The callback is set up before the
    // call that brings up the box.
    closeWhenShown([&seen](QWidget *box) { seen = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text(); });
    window->externalBrowserShowURL(QStringLiteral("https://example.org/"));
    EXPECT_TRUE(seen.contains(QStringLiteral("No external web browser command line specified.")));
}

} // namespace

// The package pages in the help browser, as a user reaches them: the installed list from
// View › Packages, a package's documentation and status by clicking their links, the status of a
// file deleted since the installation, and the list of all packages.
#include "MainWindowFixture.h"

#include <base/core/FileFunctions.h>
#include <web/HelpBrowser.h>
#include <web/HTMLView.h>
#include <web/HelpView.h>
#include <web/tests/window/WebPageActions.h>
#include <gui/help/HistoryManager.h>
#include <gui/packages/PackageSystem.h>
#include <gui/packages/tests/PackageVersionsForTests.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <QTest>
#include <QWebFrame>
#include <WindowScreenshot.h>

namespace {

// Shows the package pages in a real help browser and follows their links by clicking them in the
// page. SetUp lays out a packages folder with one installed package, Board, and offers another,
// Chip, that is not installed, so the pages can be told apart by which of the two they name.
// clickLink and loadAndWait hold each step until the next page has loaded, and the page's title
// and text are then compared. The package system is shared by the whole program, so TearDown puts
// its folder and offers back.
struct PackagePagesWindowTest : MainWindowTest {
    QTemporaryDir packages;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        const QString folder = packages.filePath("targets/Board");
        QDir().mkpath(folder + "/inc");
        QDir().mkpath(packages.filePath("packages"));
        QString files;
        for (const char *name : {"inc/board.h", "inc/pins.h"}) {
            writeTestFile(packages, (QByteArray("targets/Board/") + name).constData(), QByteArray("// ") + name);
            uint32_t crc = 0;
            // The checksum is taken from the file just written and recorded in the description, so
            // that both headers start out unmodified.
            QTx::fileCrc32(folder + "/" + name, crc);
            files += QStringLiteral("<installed_file file_name=\"%1\" crc32=\"0x%2\"/>").arg(name).arg(crc, 0, 16);
        }
        writeTestFile(packages, "packages/Board_package.xml",
                      ("<package name=\"Board\" title=\"Eval Board\" version=\"1.0\" author=\"Tavisk Labs\" "
                       "description=\"The evaluation board.\" installation_directory=\"$(PackagesDir)/targets/Board\">"
                       "<files wildcard=\"inc/*\" group=\"Headers\"/><history><version name=\"1.0\"><description>"
                       "First release.</description></version></history>"
                       + files + "</package>")
                          .toUtf8());
        // The description and its files are on disk before the folder is switched to, because the
        // switch is what reads them.
        PackageSystem::instance().changePackagesDirectory(packages.path(), false);
        PackageSystemPackageInfo chip;
        chip.name = "Chip";
        chip.title = "Chip Support";
        offerVersions(chip, {"2.0"});
        // The offers follow the switch, which builds the package list anew. Chip has no
        // description in the folder and so counts as not installed.
        PackageSystem::instance().setAvailablePackages({chip});
        showWindow();
    }
    void TearDown() override
    {
        // The documents the package announced are kept as favourites of the program.
        window->packageDocumentsList()->clear();
        // These calls come before the base class's part: the package system outlives this test,
        // and the next one would find this folder and these offers.
        PackageSystem::instance().changePackagesDirectory(QString(), false);
        PackageSystem::instance().setAvailablePackages({});
        MainWindowTest::TearDown();
    }

    HelpView *helpView() const { return window->helpBrowserWindow()->view(); }
    HTMLView *view() const { return helpView()->htmlView(); }
    QString shownText() const { return pageText(view()); }

    // Clicks the first link of the page whose target is the address, as the user would, and waits
    // for the page it leads to.
    bool clickLink(const QString &address)
    {
        // The click happens inside the wait, so that a page which loads quickly is not missed.
        // False means that no link has this address or that its page did not load.
        bool found = false;
        const bool loaded = loadAndWait(view(), [&] {
            found = clickElement(view(), QStringLiteral("a[href=\"%1\"]").arg(address));
        });
        return found && loaded;
    }
};

} // namespace

TEST_F(PackagePagesWindowTest, PackagePagesAreReachedAndFollowedInTheHelpBrowser)
{
    window->viewPackages();
    // Waits for the text, since viewPackages() returns without saying whether the page has loaded.
    ASSERT_TRUE(textAppears(view(), "Eval Board")) << shownText().toStdString();
    EXPECT_EQ(window->currentUrl, "dynamic://packages");
    EXPECT_EQ(helpView()->pageTitle(), "Installed Packages");
    EXPECT_TRUE(shownText().contains("Eval Board")) << shownText().toStdString();
    EXPECT_FALSE(shownText().contains("Chip Support")) << "only what is installed";
    saveWindowScreenshot(window.get(), "installed");

    ASSERT_TRUE(clickLink("dynamic://packages/docs/Board"));
    EXPECT_EQ(window->currentUrl, "dynamic://packages/docs/Board");
    EXPECT_EQ(helpView()->pageTitle(), "Eval Board");
    EXPECT_TRUE(shownText().contains("The evaluation board.")) << shownText().toStdString();
    EXPECT_TRUE(shownText().contains("pins.h"));
    saveWindowScreenshot(window.get(), "documentation");

    ASSERT_TRUE(clickLink("dynamic://packages/docs/Board/history"));
    EXPECT_EQ(helpView()->pageTitle(), "Eval Board - Release Notes");
    EXPECT_TRUE(shownText().contains("First release."));
    saveWindowScreenshot(window.get(), "release-notes");

    // The status page looks at the disk as it is when it is shown.
    ASSERT_TRUE(QFile::remove(packages.filePath("targets/Board/inc/pins.h")));
    // Goes back to the documentation page first, because the link to the status is clicked there.
    ASSERT_TRUE(loadAndWait(view(), [&] { window->focusURL("dynamic://packages/docs/Board"); }));
    ASSERT_TRUE(clickLink("dynamic://packages/status/Board"));
    EXPECT_EQ(helpView()->pageTitle(), "Eval Board - Status");
    // Runs of white space become single blanks, so a file's name and its state in neighbouring
    // cells read as "inc/pins.h Removed".
    const QString status = shownText().simplified();
    // The description still lists two files and one is gone from the disk: that one reads Removed,
    // the other OK with its checksum, and the package as a whole counts as modified.
    EXPECT_TRUE(status.contains("1.0 (modified)")) << status.toStdString();
    EXPECT_TRUE(status.contains("inc/pins.h Removed")) << status.toStdString();
    EXPECT_TRUE(status.contains("inc/board.h OK 0x")) << status.toStdString();
    EXPECT_TRUE(status.contains("Tavisk Labs"));
    saveWindowScreenshot(window.get(), "status");

    ASSERT_TRUE(loadAndWait(view(), [&] { window->focusURL("dynamic://packages"); }));
    ASSERT_TRUE(clickLink("dynamic://packages/all"));
    EXPECT_EQ(helpView()->pageTitle(), "All Packages");
    EXPECT_TRUE(shownText().contains("Chip Support")) << shownText().toStdString();
    saveWindowScreenshot(window.get(), "all");
    // A package that is only offered has a documentation page too.
    ASSERT_TRUE(clickLink("dynamic://packages/docs/Chip"));
    EXPECT_EQ(helpView()->pageTitle(), "Chip Support");
}

TEST_F(PackagePagesWindowTest, APackagesTitleIsShownAsTextNeverAsMarkup)
{
    PackageSystemPackageInfo odd;
    odd.name = "Odd";
    // Put into the page unescaped, this title would end the title element after "Odd" and turn
    // "Kit" into a heading. Shown as text, each character comes back in the title and in the body.
    odd.title = "Odd </title><h1>Kit</h1> & Co";
    offerVersions(odd, {"1.0"});
    PackageSystem::instance().setAvailablePackages({odd});
    window->focusURL("dynamic://packages/preinstall/Odd");
    ASSERT_TRUE(textAppears(view(), "Install Odd")) << shownText().toStdString();
    EXPECT_EQ(view()->title(), odd.title);
    EXPECT_EQ(helpView()->pageTitle(), odd.title);
    EXPECT_TRUE(shownText().contains("Install Odd </title><h1>Kit</h1> & Co")) << shownText().toStdString();
}

TEST_F(PackagePagesWindowTest, AGeneratedPackagePageFindsThePageObjectOfAPackagesOwnPage)
{
    // Release notes are the package's own markup, scripts and all.
    QDir().mkpath(packages.filePath("targets/Probe"));
    // The script in the release notes sets the title to the type of `corvel`: "object" where the
    // page object is present, "undefined" where it is not. The title thus reports what the page's
    // own script could see.
    writeTestFile(packages, "packages/Probe_package.xml",
                  "<package name=\"Probe\" title=\"Probe Kit\" version=\"1.0\" "
                  "installation_directory=\"$(PackagesDir)/targets/Probe\"><history><version name=\"1.0\">"
                  "<description>Notes<script>document.title = typeof corvel</script></description></version>"
                  "</history></package>");
    // Away and back again, so that the folder is read once more with the new description in it.
    PackageSystem::instance().changePackagesDirectory(QString(), false);
    PackageSystem::instance().changePackagesDirectory(packages.path(), false);
    const QString victim = writeTestFile(packages, "victim.txt", "keep");

    ASSERT_TRUE(loadAndWait(view(), [&] { window->linkClicked("dynamic://packages/docs/Probe/history"); }));
    ASSERT_TRUE(shownText().contains("Notes")) << shownText().toStdString();
    EXPECT_EQ(view()->title(), "object");
    ASSERT_NE(view()->scriptObject(), nullptr);
    // The object is there for the page but without privileges, so the write tried next has to be
    // refused.
    EXPECT_FALSE(view()->scriptObject()->isPrivileged());
    const QVariant written =
        view()->page()->mainFrame()->evaluateJavaScript("corvel.writeStringToFile('" + victim + "', 'gone')");
    // A call that gave back nothing would convert to false as well, so the file's contents are
    // compared too.
    EXPECT_FALSE(written.toBool());
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}

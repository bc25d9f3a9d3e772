// The help system: compiled contents read into the contents tree and the word index, the help
// addresses of entries, and the packages' documentation hung below the installation's.
#include "HelpContentsFixture.h"

#include <base/core/InstallDirectories.h>
#include <gui/help/ContentsListView.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpFileUrl.h>
#include <gui/help/HelpIndexList.h>
#include <gui/help/HelpSearchList.h>
#include <gui/help/HelpSystem.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <settings/EnvironmentSettings.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>

#include <QDataStream>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Entries are numbered from 1 in document order, a parent before its children: Guide 1, Timers 2,
// Prescaler 3, Vendor 4, up to Site 8. The tests below look entries up by these numbers, so
// inserting a topic shifts them.
const QByteArray guideXml = R"(<contents title="Guide" url="guide.htm">
  <topic title="Timers" url="timers.htm">
    <topic title="Prescaler" url="timers.htm#prescaler"/>
  </topic>
  <topic title="Vendor" url="http://example.org/vendor.htm"/>
  <topic title="Secure" url="https://example.org/secure.htm"/>
  <topic title="Manual" url="manual.pdf"/>
  <topic title="Example" url="blinky.c"/>
  <topic title="Site" url="http://example.org/"/>
</contents>)";

// The help system is built after the main window whose address it takes, and contents and view are
// fetched from it, so the order of these members matters.
struct HelpSystemTest : ::testing::Test {
    QTemporaryDir root, release, docs;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    HelpMainWindowStandIn mainWindow;
    HelpSystem help{&mainWindow};
    HelpContentsWindow *contents = help.contentsWindow();
    ContentsListView *view = contents->contentsView();

    void SetUp() override
    {
        // Of the addresses in guideXml, only these two have a page on disk, and so supply the
        // words of the index. timers.htm counts three for "timer", as case is ignored.
        writeHelpFile(docs.path(), "guide.htm", "<html><body>Start the timer here.</body></html>");
        writeHelpFile(docs.path(), "timers.htm", "<html><body>Timer timer TIMER prescaler</body></html>");
    }

    QStringList tree() const
    {
        QStringList rows;
        // Each row is indented by one space per level, so a wrong parent shows up as well as a
        // wrong order. The root has depth 0.
        for (Q3ListViewItemIterator it(view->firstChild()); it.current(); ++it) {
            auto *entry = static_cast<ContentsListViewItem *>(it.current());
            rows << QString("%1%2|%3|%4%5").arg(QString(entry->depth(), ' '), entry->title(), entry->url())
                        .arg(entry->number()).arg(entry->opensExternally() ? "|external" : "");
        }
        return rows;
    }
};

TEST_F(HelpSystemTest, CompiledContentsLieBesideTheContentsFile)
{
    // The name is cut at its first dot, not its last: help.en.xml gives help.bin.
    // compileHelpContents() names its output by the same rule.
    const struct {
        const char *file, *compiled;
    } cases[] = {{"/i/html/contents.xml", "/i/html/contents.bin"}, {"/p/doc/help.en.xml", "/p/doc/help.bin"}};
    for (const auto &c : cases)
        EXPECT_EQ(HelpSystem::compiledContentsPath(c.file), c.compiled) << c.file;
    EXPECT_EQ(help.objectName(), "help-system");
    EXPECT_EQ(HelpSystem::current(), &help);
    EXPECT_EQ(contents->objectName(), "$ide_help_window");
    // Equal cache keys mean that both icons share the same data, a stricter test than looking
    // alike.
    EXPECT_EQ(contents->windowIcon().cacheKey(), catalogueIcon("Book").cacheKey()) << "the contents icon";
    EXPECT_EQ(view->resizeMode(), Q3ListView::LastColumn);
    EXPECT_EQ(contents->resultList()->resizeMode(), Q3ListView::LastColumn);
    // A path added twice is kept once, and paths differing in case count as different. The files
    // need not exist at this point.
    help.addContentsFile("/a/contents.xml");
    help.addContentsFile("/a/contents.xml");
    help.addContentsFile("/A/contents.xml");
    EXPECT_EQ(help.contentsFiles(), QStringList({"/a/contents.xml", "/A/contents.xml"}));
}

TEST_F(HelpSystemTest, TheTreeIsReadWithItsNumbersAndAddressesBelowTheContentsDirectory)
{
    const QString dir = docs.path();
    help.addContentsFile(compileHelpContents(dir, guideXml));
    help.addContentsFile(dir + "/missing/contents.xml"); // nothing compiled: contributes nothing
    help.initialize();
    // A relative address gets the contents directory in front, with its anchor kept. The http
    // addresses stay as they are and are marked external.
    EXPECT_EQ(tree(), QStringList({"Guide|" + dir + "/guide.htm|1", " Timers|" + dir + "/timers.htm|2",
                                   "  Prescaler|" + dir + "/timers.htm#prescaler|3",
                                   " Vendor|http://example.org/vendor.htm|4|external",
                                   " Secure|" + dir + "/https://example.org/secure.htm|5",
                                   " Manual|" + dir + "/manual.pdf|6", " Example|" + dir + "/blinky.c|7",
                                   " Site|http://example.org/|8|external"}));
    EXPECT_TRUE(help.quickLinks().isEmpty());

    ContentsListViewItem *prescaler = view->findItemByNumber(3);
    ASSERT_NE(prescaler, nullptr);
    // Prescaler's address is that of Timers plus an anchor, so its page is entry 2. An entry
    // without an anchor is its own page.
    EXPECT_EQ(prescaler->pageItem(), view->findItemByNumber(2)) << "an anchor's page is its parent";
    EXPECT_EQ(view->findItemByNumber(2)->pageItem(), view->findItemByNumber(2));
    EXPECT_EQ(contents->findContentsItem(dir + "/timers.htm#prescaler"), prescaler);
    EXPECT_EQ(contents->findContentsItem("file://" + dir + "/timers.htm"), nullptr)
        << "an entry's address is the path it was stored with";
    EXPECT_EQ(view->findItemByNumber(99), nullptr);
    // The trail is a flat list of title and address pairs from the root down to the entry itself.
    EXPECT_EQ(contents->breadcrumbTrail(prescaler),
              QStringList({"Guide", dir + "/guide.htm", "Timers", dir + "/timers.htm", "Prescaler",
                           dir + "/timers.htm#prescaler"}));

    // Icons: none for the root, a folder for a topic with children, pages and links by address,
    // other files by the file-type registry's icon when it knows the type.
    EXPECT_EQ(view->firstChild()->pixmap(0), nullptr);
    // Pixels are compared, since the pixmap shown and the one expected may be separate objects. An
    // entry without a pixmap counts as not matching.
    const auto shows = [this](int number, const QImage &image) {
        const QPixmap *shown = view->findItemByNumber(number)->pixmap(0);
        return shown && shown->toImage() == image;
    };
    const auto named = [](const char *name) { return iconPixmap(name)->pixmap(16, 16).toImage(); };
    // Vendor is a web address but ends in .htm and gets the HTML icon, while Site has no file name
    // and falls back to the link icon. So does blinky.c as long as no file-type registry is set.
    const struct {
        int number;
        const char *icon;
    } icons[] = {{2, "ExplorerFolder"}, {3, "Page"}, {4, "FileTypeHtml"}, {5, "Page"}, {6, "FileTypePdf"},
                 {7, "Hyperlink"}, {8, "Hyperlink"}};
    for (const auto &c : icons)
        EXPECT_TRUE(shows(c.number, named(c.icon))) << c.number << " " << c.icon;
    QPixmap typeIcon(16, 16);
    typeIcon.fill(Qt::red);
    FileTypes types(nullptr);
    types.add("c", new FileType("C source file", false, 0, 0, 0, nullptr, std::make_shared<QPixmap>(typeIcon), 0, QString()));
    // The registry is set for the class, not for one entry, and is a local of this test. It is
    // taken away again below, before it goes out of scope, so that later entries don't use a dead
    // pointer.
    ContentsListViewItem::setFileTypes(&types);
    EXPECT_TRUE(shows(7, typeIcon.toImage())) << "the registry's icon for a C file";
    EXPECT_TRUE(shows(8, named("Hyperlink"))) << "a web address stays a link";
    ContentsListViewItem::setFileTypes(nullptr);
    EXPECT_EQ(view->findItemByNumber(3)->pixmap(1), nullptr);

    // Reloading discards the old tree rather than adding a second one.
    help.initialize();
    // Two loads of the same eight entries leave eight, not sixteen.
    EXPECT_EQ(tree().size(), 8);
    contents->clearContents();
    // Clearing empties the lookup by number and the lookup by address along with the tree.
    EXPECT_EQ(view->findItemByNumber(1), nullptr);
    EXPECT_EQ(contents->findContentsItem(dir + "/guide.htm"), nullptr);
}

TEST_F(HelpSystemTest, AWordOfTwoFilesKeepsThePagesOfTheFileReadLast)
{
    const QString dir = docs.path();
    // Both contents files compile to a contents.bin, so the second needs a directory of its own to
    // keep from overwriting the first.
    QDir(dir).mkdir("second");
    writeHelpFile(dir + "/second", "other.htm", "<html><body>timer only once</body></html>");
    help.addContentsFile(compileHelpContents(dir, guideXml));
    help.addContentsFile(compileHelpContents(dir + "/second", R"(<contents title="Other" url="other.htm"/>)"));
    help.initialize();
    // Lookup ignores case. The first file has "timer" in two pages, once in guide.htm and three
    // times in timers.htm; the second file's list replaces that one instead of joining it, leaving
    // one page with a count of 1.
    const HelpIndexPages *timer = contents->findWord("TIMER");
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->pages.size(), 1u);
    EXPECT_EQ(timer->pages.front()->count, 1);
    EXPECT_EQ(timer->pages.front()->contentsItem(*view)->title(), "Other")
        << "a file's pages resolve to its own entries, though every file numbers from 1";
    // The first file takes the numbers 1 to 8, so entry 1 of the second file becomes 9 in the
    // tree.
    EXPECT_EQ(view->findItemByNumber(9)->title(), "Other");
    // A word that only the first file has keeps its pages. It resolves to Timers, the entry for
    // the whole page, and not to the Prescaler anchor within it.
    EXPECT_EQ(contents->findWord("prescaler")->pages.front()->contentsItem(*view)->title(), "Timers");
    EXPECT_EQ(contents->findWord("absent"), nullptr);
}

TEST_F(HelpSystemTest, ADamagedCompiledFileYieldsWhatItHoldsAndNothingPastItsEnd)
{
    compileHelpContents(docs.path(), guideXml);
    QFile compiled(docs.filePath("contents.bin"));
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    const QByteArray whole = compiled.readAll();
    compiled.close();
    // Cut inside the "Timers" node; then a child count far beyond the data.
    for (const QByteArray &bytes : {whole.left(60), whole.left(4) + QByteArray::fromHex("7fffffff") + whole.mid(8, 40)}) {
        writeHelpFile(docs.path(), "broken.bin", bytes);
        // Each round starts from an empty tree, or the second count would include what the first
        // round loaded.
        contents->clearContents();
        help.loadCompiledContents(docs.filePath("broken.bin"), nullptr);
        EXPECT_LE(tree().size(), 3);
    }
    help.loadCompiledContents(docs.filePath("absent.bin"), nullptr);

    // A chain of single children far deeper than any contents stops at the nesting limit.
    QByteArray deep = QByteArray::fromHex("00000000");
    for (int i = 0; i < 100000; ++i)
        deep += QByteArray::fromHex("00000001ffffffffffffffff00000001");
    writeHelpFile(docs.path(), "deep.bin", deep);
    contents->clearContents();
    help.loadCompiledContents(docs.filePath("deep.bin"), nullptr);
    // Depth counts from 0, so a single chain down to the limit has one entry more than the limit.
    EXPECT_EQ(tree().size(), ContentsListViewItem::MaximumDepth + 1);
}

TEST(HelpFileUrl, LocalFileUrlsNameTheCleanedPageRelativeOnesInTheInstallationsHtmlFolder)
{
    // A file: address without a leading slash is taken relative to this folder.
    const QString html = QDir(QTx::installDirectory()).absolutePath() + "/html/";
    // For file: addresses, dot segments and doubled slashes are resolved and the anchor is
    // dropped: guide/./a/../timers.htm becomes guide/timers.htm. Text without the file: scheme
    // comes back unchanged, anchor included.
    const struct {
        QString text, url;
    } cases[] = {
        {"file:guide/./a/../timers.htm", "file://" + html + "guide/timers.htm"},
        {"file:///abs//x.htm", "file:///abs/x.htm"},
        {"file:///opt/x/html/a.htm#sec", "file:///opt/x/html/a.htm"},
        {"/abs/x.htm#sec", "/abs/x.htm#sec"},
        {"guide.htm", "guide.htm"},
        {"http://example.org/a.htm", "http://example.org/a.htm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(helpFileUrl(c.text), c.url) << c.text.toStdString();
}

struct PackageDocumentation : HelpSystemTest {
    HistoryManager documents{QString(), 0};

    QStringList groups() const
    {
        QStringList rows;
        // Hidden groups are listed with a mark, which tells a group that is merely hidden from one
        // that has been removed.
        for (Q3ListViewItem *top = view->firstChild(); top; top = top->nextSibling())
            rows << top->text(0) + (top->isVisible() ? "" : " (hidden)");
        return rows;
    }
    Q3ListViewItem *group(const QString &title) const
    {
        for (Q3ListViewItem *top = view->firstChild(); top; top = top->nextSibling())
            if (top->text(0) == title)
                return top;
        return nullptr;
    }
    static QStringList below(Q3ListViewItem *item)
    {
        QStringList rows;
        // A null item gives an empty list, so a group that group() can't find fails the comparison
        // instead of crashing the test. Each level of recursion adds one leading space.
        for (Q3ListViewItem *child = item ? item->firstChild() : nullptr; child; child = child->nextSibling()) {
            rows << child->text(0) + "|" + child->text(1) + (child->dragEnabled() ? "|drag" : "");
            for (const QString &row : below(child))
                rows << " " + row;
        }
        return rows;
    }
};

TEST_F(PackageDocumentation, PackagesAreGroupedByKindWithTheirFilesByCategory)
{
    const QString dir = docs.path();
    QDir(dir).mkdir("m4");
    compileHelpContents(dir + "/m4", R"(<contents title="Driver Guide" url="guide.htm"/>)");
    documents.addFavorite("Reference", dir + "/ref.htm", "Package Documentation", 0, true, "cmsis;CMSIS Library");
    documents.addFavorite("Schematic", dir + "/board.pdf", "ZZ", 0, true, "f4disco;F4 Discovery Board Support");
    documents.addFavorite("Layout", dir + "/layout.pdf", "ZZ", 0, true, "f4disco;F4 Discovery Board Support");
    // This document is a compiled contents file, so its entries are hung below the package in
    // place of a row for the file.
    documents.addFavorite("Contents", dir + "/m4/contents.bin", "ZZ", 0, true, "m4;Cortex-M4 Core Support");
    documents.addFavorite("Driver notes", dir + "/m4/notes.txt", "ZZ", 0, true, "m4;Cortex-M4 Core Support");
    contents->setHelpSystem(&help);
    contents->setPackageDocuments(&documents);
    // The groups are complete when this returns, so the test has no pause to wait out here.
    help.initialize();

    EXPECT_EQ(groups(), QStringList({"Libraries", "CPU Support", "Board Support"}));
    EXPECT_EQ(below(group("Board Support")),
              QStringList({"F4 Discovery Board Support|dynamic://packages/docs/f4disco|drag",
                           " Other Files|", "  Layout|" + dir + "/layout.pdf|drag",
                           "  Schematic|" + dir + "/board.pdf|drag"}))
        << "one sub-group for the other files, which cannot be dragged";
    EXPECT_EQ(below(group("Libraries")),
              QStringList({"CMSIS Library|dynamic://packages/docs/cmsis|drag",
                           " Package Documentation|dynamic://packages/docs/cmsis|drag",
                           "  Reference|" + dir + "/ref.htm|drag"}));
    // The package's own compiled contents sit directly below it, before the sub-group after it.
    EXPECT_EQ(below(group("CPU Support")),
              QStringList({"Cortex-M4 Core Support|dynamic://packages/docs/m4|drag",
                           " Driver Guide|" + dir + "/m4/guide.htm", " Other Files|",
                           "  Driver notes|" + dir + "/m4/notes.txt|drag"}));
    auto *board = static_cast<ContentsListViewItem *>(group("Board Support"));
    EXPECT_TRUE(board->isGroup());
    // The number counts packages, not documents: the board package has two files but is one
    // package.
    EXPECT_EQ(board->adornmentText(0, 0), "1 installed");
    EXPECT_EQ(board->adornmentText(1, 0), QString());

    // Only the libraries left: the other groups stay but are hidden. No documents: all gone.
    for (const char *name : {"f4disco", "m4"})
        documents.removePackage(name);
    EXPECT_TRUE(contents->packageTimer()->isActive()) << "history changes repopulate after a pause";
    // Called directly, this does the work the timer was waiting to do and stops it, so the rebuild
    // doesn't run a second time.
    contents->populatePackages();
    EXPECT_FALSE(contents->packageTimer()->isActive());
    EXPECT_EQ(groups(), QStringList({"Libraries", "CPU Support (hidden)", "Board Support (hidden)"}));
    documents.clear();
    contents->populatePackages();
    EXPECT_TRUE(groups().isEmpty());
}

} // namespace

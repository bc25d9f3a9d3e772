// The IDE's icons by name, compiled into the program: every name resolves at each size in the light
// and the dark variant without any file beside the program, vector icons render at any size, and
// text pixmaps are as large as their text.
#include <gui/svg/CorvelSvgRenderer.h>
#include <gui/icons/CorvelIcons.h>
#include <gui/icons/IconArtwork.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/icons/SVGIconEngine.h>
#include <gui/icons/TextPixmap.h>
#include <gui/paint/FillStyle.h>
#include <gui/shell/ApplicationActionTable.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QPainter>
#include <QFontMetricsF>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {

// The names the IDE asks for, vector icons first.
const char *const vectorNames[] = {
    "ActionDelete", "AutoRefresh", "BinaryEditExtendFile", "BinaryEditTextHex", "Book", "Braces", "Browser",
    "BrowserBack", "BrowserDown", "BrowserForward",
    "BrowserHome", "BrowserUp", "ClearAllFilters", "ClearAllLines", "Collapse", "Command", "Configure", "Cube",
    "Dashboard", "DebugAttach", "DebugAutoStep", "DebugContinue", "DebugGo", "DebugGoAll", "DebugPause",
    "DebugPauseAll", "DebugQuickWatch", "DebugRestart", "DebugRunToCursor", "DebugSetNextStatement",
    "DebugShowNextStatement", "DebugStepInto", "DebugStepIntoAll", "DebugStepIntoInstruction", "DebugStepOut",
    "DebugStepOutAll", "DebugStepOver", "DebugStepOverAll", "DebugStop", "DebugStopAll", "Dot", "Dropdown",
    "EditCopy", "EditCopyAll", "EditCopyLink", "EditCut", "EditDecreaseTextSize", "EditIncreaseTextSize",
    "EditPaste", "EditRedo", "EditRenameSymbol", "EditUndo", "Error", "ErrorList", "Expand", "Favorites", "FileClose",
    "FileExit", "FileTypeAssembly", "FileTypeC", "FileTypeCpp", "FileTypeHeader", "FileTypeHtml", "FileTypePdf",
    "FileTypeInclude",
    "FileTypeMarkdown", "FileTypeProject", "FileTypePython", "Filter", "FrameBuffer", "HelpF1Help", "Hyperlink", "Import", "InsertTemplate", "Locate", "Log",
    "NextLocation", "Note", "Options", "OrderByBuildingThread", "OrderByTime", "Page", "PreviousLocation",
    "PropertyAlphabetical", "PropertyCategorized", "PrivateConfiguration", "PublicConfiguration", "QuickFix", "Refresh", "SearchClear", "BrannocDebugGo", "BrannocDebugPause",
    "BrannocDebugRestart", "BrannocDebugStop", "SelectAll", "Settings", "SourceControlStateClean",
    "SourceControlStateModified", "SourceControlStatePending", "SourceControlStateUpdate", "SourceNavigator", "SplitWindow", "Suggest",
    "TriangleDown", "TriangleLeft", "TriangleRight", "TriangleUp", "Update", "ViewMemoryUsage", "Warning", "XML",
    "ExplorerSolution", "ExplorerProjectExecutable", "ExplorerProjectLibrary", "ExplorerProjectStaging",
    "ExplorerFolder", "ExplorerFolderOpen", "ExplorerFile", "ExplorerProperty", "ExplorerOutputFolder",
    "ExplorerOutputFolderOpen", "ExplorerConfigurationFolder", "ExplorerConfigurationFolderOpen",
    "DiskExplorerComputer", "DiskExplorerLocalDisk", "DiskExplorerRemovableDisk", "DiskExplorerOpticalDrive",
    "DiskExplorerNetworkDrive", "ZoomIn",
    "ZoomOut", "namespace", "class", "function", "variable", "enumeration", "macro", "structure", "Heading",
    "Paragraph", "Table", "TableRow", "TableCell", "Image", "ListItem", "BulletedList", "NumberedList", "Bold",
    "Underline", "Italic", "Preformatted", "CallGraphDeepestPath", "DebugFrame", "DebugTerminal", "EditProperties",
    "Information", "Project", "Target", "ViewFullScreen", "PreviewFirstPage", "PreviewPreviousPage",
    "PreviewNextPage", "PreviewLastPage", "Properties", "TargetConnect", "TargetDisconnect", "TargetReconnect",
    "Ribbon", "CallStack", "Tip", "WindowList", "CorvelWindows",
    "DebugSwitchProject", "DebugCycleCounterReset", "DebugCycleCounterPause", "DebugCycleCounterStart",
    "WindowCloseFocused", "WindowsMenu", "WindowGroupByType", "WindowListAlphabetically", "WizardBack", "WizardNext",
    "FileSaveAs",
    "SymbolBrowserColumns", "TargetConnected", "TargetDisconnected",
    "MemorySegment", "MemorySectionsOpen", "MemorySectionsClosed"};
// The first test compares the table with the vector names followed by these, in sequence, so a new
// icon needs its place here as well as its row in the table.
const char *const bitmapNames[] = {
    "ActionGoToDeclaration", "ActionGoToDefinition", "ActionReverseLayout", "BlueCircleRefresh", "CMake",
    "CodeOutline", "DebugBreakpoints", "DebugExecute", "DebugFrameDown", "DebugFrameUp", "DebugInterrupt",
    "DebugInterruptDisable", "DebugInterruptEnable", "DebugReset", "DebugStart", "DebugToggleBreakpoint",
    "DebugVerify", "DeviceTree", "EditBookmarkClearAll", "EditBookmarkNext", "EditBookmarkPrev", "EditBookmarkToggle",
    "EditComment", "EditFind", "EditFindAgain", "EditFindNext", "EditFindNextFunction", "EditFindNextSelected",
    "EditFindPrev", "EditFindPrevFunction", "EditFindPrevSelected", "EditFindReferences", "EditGoTo", "EditIndent",
    "EditOutdent", "EditReplace", "EditToggleComment", "EditUncomment", "FileNew", "FileOpen", "FilePrint",
    "FilePrintPreview", "FileSave", "FileSaveAll", "FileSaveAndClose", "MacroCancelRecording", "MacroPauseRecording",
    "MacroPlayRecording", "MacroStartRecording", "MacroStopRecording", "ProjectBuild", "ProjectBuildAndDebug",
    "ProjectBuildCancel", "ProjectBuildSelection", "ProjectBuildSolution", "SourceControlAddToSourceControl",
    "SourceControlCheckIn", "SourceControlGetLatestVersion", "SourceControlRemoveFromSourceControl",
    "SourceControlResolved", "SourceControlShowDifferences", "SourceControlUndoCheckOut", "VariableArray",
    "VariablePointerTarget", "VariableString", "VerticalSplit", "ViewBase10", "ViewBase16", "ViewBase2", "ViewBase8",
    "ViewCharacter", "ViewDataAndText", "ViewDataOnly",
    "ViewFromAddressAscending", "ViewFromAddressDescending", "ViewImageOnly", "ViewSigned", "ViewTextOnly",
    "ViewToAddressAscending", "ViewToAddressDescending", "ViewWidth16", "ViewWidth32", "ViewWidth64", "ViewWidth8",
    "WindowWindows"};

// Counts a pixel with any alpha above zero, faint edges included, so zero means that nothing was
// drawn. A null image has no rows and gives zero too.
int visiblePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

// The mean lightness of the icon's visible pixels.
int meanLightness(const QImage &image)
{
    // Pixels with an alpha of 128 or less are left out, so that soft edges don't shift the mean
    // away from the ink's own lightness.
    long sum = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                sum += QColor(image.pixel(x, y)).lightness();
                ++n;
            }
    // The mean is cut to a whole number: lightnesses 30 and 41 give 71 / 2 = 35. The -1 tells an
    // image without such pixels from a black one, whose mean is 0.
    return n ? int(sum / n) : -1;
}

// Each name whose icon is missing or draws nothing at one of the sizes, with the size.
QStringList missingIcons()
{
    // An unknown name is listed bare, a failing size as name@size, for example "Cube@32". Running
    // this requests every listed icon, which fixes the variant of the bitmap icons for the rest of
    // the process.
    QStringList missing;
    auto check = [&](const char *name, bool vector) {
        // Null has to be caught before the sizes are tried, because the loop below calls through
        // the pointer.
        const QIcon *icon = iconPixmap(QString::fromLatin1(name));
        if (!icon) {
            missing << QString::fromLatin1(name);
            return;
        }
        for (int size : {16, 22, 32}) {
            // A bitmap icon holds its own image of each size, so no scaled neighbour stands in.
            const bool held = vector || icon->availableSizes().contains(QSize(size, size));
            const QPixmap pm = icon->pixmap(QSize(size, size));
            // Vector icons show their 16-pixel drawing at the 22-pixel size.
            const int expected = vector && size == 22 ? 16 : size;
            // Three things must hold: the size is there, the pixmap has exactly the expected
            // dimensions, and something is visible in it. A vector icon asked for at 22 passes
            // with 16x16, a bitmap icon does not.
            if (!held || pm.size() != QSize(expected, expected) || visiblePixels(pm.toImage()) == 0)
                missing << QStringLiteral("%1@%2").arg(QString::fromLatin1(name)).arg(size);
        }
    };
    for (const char *name : vectorNames)
        check(name, true);
    for (const char *name : bitmapNames)
        check(name, false);
    return missing;
}

} // namespace

TEST(Icons, EveryNameResolvesAtEachSizeInTheLightVariant)
{
    // The second call runs just when the comparison fails, since the streamed message is not
    // evaluated otherwise.
    EXPECT_EQ(missingIcons(), QStringList()) << "missing: " << missingIcons().join(", ").toStdString();
    QStringList expected;
    for (const char *name : vectorNames)
        expected << QString::fromLatin1(name);
    for (const char *name : bitmapNames)
        expected << QString::fromLatin1(name);
    // List equality covers the order too: the table has to hold the vector names first, then the
    // bitmap names, each group in the order of its array.
    EXPECT_EQ(iconNames(), expected) << "the table holds the names the IDE asks for, and only those";
    for (const char *name : vectorNames)
        EXPECT_TRUE(isVectorIcon(name)) << name;
    for (const char *name : bitmapNames)
        EXPECT_FALSE(isVectorIcon(name)) << name;
    // The fixed total notices an icon added to or dropped from both the arrays and the table,
    // which the comparison above would accept. It changes with each such edit.
    EXPECT_EQ(iconNames().size(), 273);

    // The whole catalogue at the three sizes, for anyone to look at.
    const int columns = 16;
    // A cell is 76 wide, for 2 + 16 + 2 + 22 + 2 + 32, and 36 high, for the 32-pixel icon with 2
    // above and below. The row count is rounded up: 273 names give (273 + 15) / 16 = 18 rows, a
    // sheet of 1216x648.
    QPixmap sheet(columns * 76, ((expected.size() + columns - 1) / columns) * 36);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < expected.size(); ++i) {
        // Cells fill row by row: index 17 is column 1 of row 1, at (76, 36).
        const QPoint at((i % columns) * 76, (i / columns) * 36);
        int x = at.x() + 2;
        for (int size : {16, 22, 32}) {
            // Within a cell the three sizes start at x offsets 2, 20 and 44, and the last ends at
            // 76, the cell's edge.
            iconPixmap(expected[i])->paint(&p, QRect(x, at.y() + 2, size, size));
            x += size + 2;
        }
    }
    // Painting has to be finished before the label takes the pixmap.
    p.end();
    QLabel label;
    label.setPixmap(sheet);
    label.resize(sheet.size());
    saveWindowScreenshot(&label);
}

// Every icon the code asks the catalogue for by a written name, and every icon-set image of the
// command table, is in the catalogue: an unknown name gives an empty icon and a blank button.
TEST(Icons, EveryNameTheCodeAsksForIsInTheCatalogue)
{
    const QStringList known = iconNames();
    QStringList missing;
    // Finds a call of one of the three lookups with a written name, bare or in one of the three Qt
    // string wrappers: catalogueIcon("EditCut") and iconPixmap(QStringLiteral("EditCut")) both
    // give EditCut. A name passed in a variable is not seen here.
    const QRegularExpression asked(QStringLiteral(
        R"re(\b(?:catalogueIcon|iconPixmap|iconImage)\(\s*(?:QStringLiteral\(|QString::fromLatin1\(|QLatin1String\()?"([^"]+)")re"));
    // Finds arrays of C strings whose own name ends in "icons" or "Icons" and captures the text
    // between the braces. The capture stops at the first closing brace, so it suits flat lists.
    const QRegularExpression iconTable(QStringLiteral(R"re(\bconst char \*const \w*[iI]cons\[[^\]]*\]\s*=\s*\{([^}]*)\})re"));
    // Takes the quoted words out of such a list. The name must start with a letter, so an empty
    // string that stands for "no icon" is passed over.
    const QRegularExpression iconName(QStringLiteral(R"re("([A-Za-z][A-Za-z0-9]*)")re"));
    int files = 0;
    for (const char *layer : {"base", "settings", "script", "project", "toolchain", "build", "elf", "debugger", "arm",
                              "target", "simulator", "gui", "editor", "ide", "forth", "tools", "plugins"}) {
        // The folder macro is a string literal, joined with "/" by the compiler. A folder that
        // does not exist yields no files and no error, which is why the files are counted.
        QDirIterator it(QStringLiteral(QUENMARK_SOURCE_DIR "/") + layer, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Tests ask for unknown names on purpose, such as "NoSuchIcon" further down, and would
            // be reported as mistakes.
            if (path.contains(QLatin1String("/tests/")))
                continue;
            QFile file(path);
            // A file that cannot be opened ends the whole test, because its names would otherwise
            // go unchecked without notice.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            QStringList names;
            // Capture 1 is the name without its quotes.
            for (auto match = asked.globalMatch(text); match.hasNext();)
                names << match.next().captured(1);
            // Tables of icon names, such as a window's command icons.
            for (auto table = iconTable.globalMatch(text); table.hasNext();)
                for (auto entry = iconName.globalMatch(table.next().captured(1)); entry.hasNext();)
                    names << entry.next().captured(1);
            // sizeof counts the literal's closing null, which makes up for the slash after the
            // folder: with "/src" it is 5, so "/src/gui/a.cpp" is reported as "gui/a.cpp".
            for (const QString &name : names)
                if (!known.contains(name))
                    missing << name + QStringLiteral(" (") + path.mid(sizeof(QUENMARK_SOURCE_DIR)) + QLatin1Char(')');
        }
    }
    // With a wrong source folder nothing would be scanned and nothing missing, and the test would
    // pass. The lower bound turns that into a failure.
    EXPECT_GT(files, 1000) << "the scan reached the sources";
    // An action may have a null icon name, meaning none; it is skipped before the lookup.
    for (int i = 0; i < applicationActionCount; ++i)
        if (const char *name = applicationActionTable[i].iconName; name && !known.contains(QLatin1String(name)))
            missing << QString::fromLatin1(name) + QStringLiteral(" (the command table)");
    EXPECT_EQ(missing, QStringList()) << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(Icons, SharedIconsExactNamesAndImages)
{
    // The list of unknown names belongs to the process, so names left by earlier tests have to go
    // before the exact comparison below.
    clearUnknownIconNames();
    // Compares the pointers, not the pictures: both calls must return the same object.
    EXPECT_EQ(iconPixmap("EditFind"), iconPixmap("EditFind")) << "one icon per name";
    EXPECT_EQ(iconPixmap("editfind"), nullptr);
    EXPECT_EQ(iconPixmap("EditFind.svg"), nullptr);
    // catalogueIcon looks the name up through iconPixmap, so "editfind" is asked for a second time
    // here and must still be listed once.
    EXPECT_TRUE(catalogueIcon("editfind").isNull());
    // The names come back in the order in which they were first asked for.
    EXPECT_EQ(unknownIconNames(), QStringList({"editfind", "EditFind.svg"})) << "each unknown name once";
    clearUnknownIconNames();
    EXPECT_TRUE(unknownIconNames().isEmpty());
    // iconImage searches the table itself and does not add to the list of unknown names.
    EXPECT_TRUE(iconImage("NoSuchIcon").isNull());
    // Covers both ways of drawing: EditFind is a bitmap icon, the other two are vector icons.
    for (const char *name : {"EditFind", "Warning", "TriangleDown"}) {
        const QImage image = iconImage(name);
        EXPECT_EQ(image.size(), QSize(16, 16)) << name;
        EXPECT_GT(visiblePixels(image), 0) << name;
    }
    EXPECT_LT(meanLightness(iconImage("EditFind")), 100) << "the image is the light variant's dark drawing";
    setDarkIcons(false);
    // Both sides are brought to one format first, because images of different formats compare as
    // unequal even when their pixels match. The equality also needs EditFind to have been made in
    // the light variant, since iconImage reads the light drawing whatever the flag says.
    EXPECT_EQ(iconImage("EditFind").convertToFormat(QImage::Format_ARGB32),
              iconPixmap("EditFind")->pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32))
        << "a bitmap name's image is its light 16-pixel bitmap";
}

TEST(Icons, AVectorNamesImageShowsEveryStrokeOfItsDrawing)
{
    // The image is drawn without a sheet, in the drawing's own ink: the icon's pixels where no theme
    // gives a sheet.
    CorvelSvgRenderer::setDefaultStyleSheet(QString());
    // Rendered pixmaps are cached under the engine's serial, size, mode and state, not under the
    // sheet. Without clearing, a pixmap drawn under an earlier sheet could come back.
    QPixmapCache::clear();
    for (const QString &name : iconNames()) {
        if (isVectorIcon(name)) {
            // The left side renders the SVG text directly, the right side goes through the icon
            // engine and the style. They must agree pixel for pixel.
            EXPECT_EQ(iconImage(name).convertToFormat(QImage::Format_ARGB32),
                      iconPixmap(name)->pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32))
                << name.toStdString();
        }
    }
    QPixmapCache::clear();
}

// The colour page's effect letters follow the dark-icons flag; the ring's icons are the set's own.
TEST(Icons, TheEffectLettersComeLightOrDarkAndThePasteAndDeleteIconsFromTheSet)
{
    // Pointers to the three functions let one body check all the letters.
    for (QIcon (*letter)() : {&CorvelIcons::bold, &CorvelIcons::italic, &CorvelIcons::underline}) {
        setDarkIcons(false);
        const QImage light = letter().pixmap(16, 16).toImage();
        setDarkIcons(true);
        const QImage dark = letter().pixmap(16, 16).toImage();
        // Back to light before the checks, so that bitmap icons first made by later tests are not
        // dark.
        setDarkIcons(false);
        EXPECT_EQ(light.size(), QSize(16, 16));
        EXPECT_GT(meanLightness(light), 200) << "dark on light";
        EXPECT_LT(meanLightness(dark), 100) << "light on dark";
    }
    // Tells the letters apart, which the size and lightness checks above cannot do.
    EXPECT_NE(CorvelIcons::bold().pixmap(16, 16).toImage(), CorvelIcons::italic().pixmap(16, 16).toImage());
    // Copies of a QIcon share its cache key, so equal keys show that this is the catalogue's own
    // icon and not a look-alike.
    EXPECT_EQ(CorvelIcons::paste().cacheKey(), iconPixmap("EditPaste")->cacheKey());
    EXPECT_EQ(CorvelIcons::remove().cacheKey(), iconPixmap("ActionDelete")->cacheKey());
}

TEST(Icons, LightVariantChosenAtFirstUseStays)
{
    setDarkIcons(false);
    // Makes the icon under the light flag, unless an earlier test has already done so.
    const int before = meanLightness(iconPixmap("FileSave")->pixmap(16, 16).toImage());
    setDarkIcons(true);
    // The accessor keeps its icon in a static, so this request gets the same object and the
    // changed flag has no effect on it.
    const int after = meanLightness(iconPixmap("FileSave")->pixmap(16, 16).toImage());
    setDarkIcons(false);
    EXPECT_EQ(before, after) << "an icon keeps the variant it was made with";
    // Equality alone would also hold for an icon made dark, so the mean must be that of dark
    // strokes as well.
    EXPECT_LT(before, 100);
}

// One document per vector icon, coloured by the theme's icon style sheet through its "<style/>":
// the light drawing's ink without a sheet, the sheet's where the theme gives one.
TEST(Icons, VectorIconsTakeTheThemesIconStyleSheet)
{
    QStringList withoutPlace;
    // Reads the table directly, without making icons, and collects the names so that one failure
    // reports all of them.
    for (int i = 0; i < iconArtworkCount; ++i)
        if (iconArtwork[i].vector && !QByteArray(iconArtwork[i].vectorArt->svg).contains("<style/>"))
            withoutPlace << QLatin1String(iconArtwork[i].name);
    EXPECT_EQ(withoutPlace, QStringList()) << "every vector drawing has the sheet's place";

    // Sets the sheet, then clears the cache, since the cache key knows nothing of the sheet. Skip
    // the clearing and the second call would return the first call's pixmap.
    auto inkWith = [](const QString &sheet) {
        CorvelSvgRenderer::setDefaultStyleSheet(sheet);
        QPixmapCache::clear();
        return iconPixmap("Dot")->pixmap(32, 32).toImage();
    };
    const QImage light = inkWith(QString());
    const QImage themed = inkWith(QStringLiteral(".ColorScheme-Text { color: #00ff00; }"));
    // The default sheet and the pixmap cache are shared by the whole process; both are reset so
    // that later tests don't see green icons.
    CorvelSvgRenderer::setDefaultStyleSheet(QString());
    QPixmapCache::clear();
    int drawn = 0, green = 0, lightInk = 0;
    for (int y = 0; y < themed.height(); ++y)
        for (int x = 0; x < themed.width(); ++x) {
            // Translucent edge pixels are left out: their colours are rounded when stored
            // premultiplied and may miss the exact value. Both images have the same size, so one
            // pair of coordinates serves for both.
            if (qAlpha(themed.pixel(x, y)) < 255)
                continue;
            ++drawn;
            // The comparison adds 1 or 0, so a count equal to drawn means that each opaque pixel
            // has the exact colour.
            green += QColor(themed.pixel(x, y)) == QColor(0, 255, 0);
            lightInk += QColor(light.pixel(x, y)) == QColor(0x23, 0x26, 0x29);
        }
    // With nothing opaque, both equalities below would hold as 0 == 0.
    EXPECT_GT(drawn, 10);
    EXPECT_EQ(green, drawn) << "the sheet's colour";
    EXPECT_EQ(lightInk, drawn) << "without a sheet, the light drawing's ink";
}

// The variant is fixed by the first request, so the dark catalogue is checked in a fresh process.
TEST(Icons, EveryNameResolvesInTheDarkVariantWhenSetBeforeFirstUse)
{
    // In this style the child process starts the test program afresh instead of continuing a fork.
    // A forked child would inherit icons already made light by earlier tests, and the flag would
    // come too late for them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 if no icon is missing, the flag reads dark and EditFind is lighter
    // than 150, where its light variant stays below 100. The pattern also wants an empty list in
    // the message. The parent's own flag and icons are untouched.
    EXPECT_EXIT(
        {
                    setDarkIcons(true);
            const QStringList missing = missingIcons();
            const int lightness = meanLightness(iconPixmap("EditFind")->pixmap(22, 22).toImage());
            fprintf(stderr, "missing: %s; lightness %d\n", qPrintable(missing.join(", ")), lightness);
            std::exit(missing.isEmpty() && darkIcons() && lightness > 150 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "missing: ;");
}

TEST(Icons, VectorIconsRenderAtTheAskedSizeKeepingTheirAspect)
{
    const char *const square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect width="16" height="16" fill="#336699"/></svg>)";
    QPixmapCache::clear();
    // Without a copy the engine keeps the bare pointer, which is enough here because a string
    // literal outlives it.
    SVGIconEngine engine(square, false);
    EXPECT_EQ(engine.pixmap(QSize(22, 22), QIcon::Normal, QIcon::Off).size(), QSize(16, 16));
    EXPECT_EQ(engine.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off).size(), QSize(32, 32));
    // The 16x16 document is fitted into 20x10 with its aspect kept: the height limits it, giving
    // 10x10 rather than a stretched 20x10.
    EXPECT_EQ(engine.pixmap(QSize(20, 10), QIcon::Normal, QIcon::Off).size(), QSize(10, 10));
    // Equal cache keys mean that the second request got the stored pixmap and not a new rendering
    // that merely looks the same.
    EXPECT_EQ(engine.pixmap(QSize(20, 10), QIcon::Normal, QIcon::Off).cacheKey(),
              engine.pixmap(QSize(20, 10), QIcon::Normal, QIcon::Off).cacheKey())
        << "rendered once";
    const char *const sizeless = R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)";
    SVGIconEngine empty(sizeless, false);
    // The renderer finds no size to scale, so the result is null. A null pixmap is not put in the
    // cache, and each request tries again.
    EXPECT_TRUE(empty.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).isNull()) << "a document without a size";
}

TEST(Icons, TextPixmapsAreAsLargeAsTheirText)
{
    QFont font = QApplication::font();
    // The expected sizes come from the same metrics the function uses, so the test does not depend
    // on which font the machine has.
    const QFontMetricsF fm(font);
    const QPixmap bare = makeTextPixmap(FillStyle(33), "Calculator", font, 0, 0, 0);
    EXPECT_EQ(bare.width(), qFloor(fm.horizontalAdvance("Calculator")));
    // Even without margins the pixmap is one pixel taller than the font.
    EXPECT_EQ(bare.height(), qFloor(fm.height() + 1));
    const QPixmap padded = makeTextPixmap(FillStyle(33), "Calculator", font, 5, 2, 7);
    // The margins count on both sides: 2 * 5 = 10 in width, and in height 2 * 2 plus the extra
    // pixel, which makes 5.
    EXPECT_EQ(padded.width(), qFloor(fm.horizontalAdvance("Calculator") + 10));
    EXPECT_EQ(padded.height(), qFloor(fm.height() + 5));
    EXPECT_EQ(qAlpha(padded.toImage().pixel(0, 0)), 0) << "rounded corners stay transparent";
    // Row 1 lies within the 2-pixel top margin and the middle column is far from the corners, so
    // this pixel belongs to the background and must be opaque.
    EXPECT_EQ(qAlpha(padded.toImage().pixel(padded.width() / 2, 1)), 255);
}

TEST(Icons, StyleElementTakesTheGivenOrTheThemesSheet)
{
    // The rectangle has no fill of its own, so SVG's default black shows until a sheet has a rule
    // for its class.
    const char *const themed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><style/>
<rect class="ink" width="4" height="4"/></svg>)";
    // Makes a new renderer for each call, so that the default sheet in force at that moment is
    // used. The pixel read, (2, 2), lies inside the rectangle, which covers the whole image.
    auto colourOf = [&](const QString &sheet) {
        CorvelSvgRenderer renderer(themed, sheet);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        renderer.render(&p);
        p.end();
        return QColor(image.pixel(2, 2));
    };
    EXPECT_EQ(colourOf(QString()), QColor(Qt::black)) << "no sheet: the text as written";
    CorvelSvgRenderer::setDefaultStyleSheet(".ink { fill: #00ff00; }");
    EXPECT_EQ(colourOf(QString()), QColor(Qt::green)) << "the theme's sheet";
    // The default sheet is still the green one here, so red shows that the given sheet takes
    // precedence over it.
    EXPECT_EQ(colourOf(".ink { fill: #ff0000; }"), QColor(Qt::red)) << "a given sheet wins";
    QPixmapCache::clear();
    const QIcon icon = makeSvgIcon(themed, false);
    // The engine passes no sheet of its own and renders when the pixmap is asked for, so the
    // default must still be set at this point.
    EXPECT_EQ(QColor(icon.pixmap(QSize(4, 4)).toImage().pixel(2, 2)), QColor(Qt::green)) << "vector icons follow the theme";
    // Takes the test's sheet away again, as it would apply to vector icons rendered by later
    // tests.
    CorvelSvgRenderer::setDefaultStyleSheet(QString());
}

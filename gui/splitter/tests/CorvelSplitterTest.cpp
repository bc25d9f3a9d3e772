// Splitters keep their pane sizes per perspective or once, fall back to their proportions and hide
// when all their panes are hidden.
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/splitter/CorvelSplitter.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

#include <memory>

namespace {

// The splitters' settings read and write their texts in the store under the full key, so a test
// can plant a text there or look at what was saved.
struct Splitters : ::testing::Test {
    MemoryEnvironmentStore store;

    // A top-level window holding the splitter with the given number of panes.
    static QWidget *addPanes(CorvelSplitter *splitter, int count)
    {
        // A widget created with a splitter as its parent becomes a pane by itself; no addWidget
        // call is needed.
        for (int i = 0; i < count; ++i)
            new QLabel(QString("pane %1").arg(i), splitter);
        return splitter;
    }
};

} // namespace

TEST_F(Splitters, ProportionsWhenNothingIsStoredAndPerspectiveKeys)
{
    QWidget window;
    window.setObjectName("MainWindow");
    auto *splitter = new CorvelSplitter({0.33f, 0.33f, 0.33f}, Qt::Horizontal, &window, "EditorSplitter");
    addPanes(splitter, 3);
    // Without handles the pane sizes add up to the full width, which makes the exact numbers below
    // possible.
    splitter->setHandleWidth(0);
    EXPECT_TRUE(splitter->isPerPerspective());
    EXPECT_TRUE(splitter->opaqueResize());
    EXPECT_FALSE(splitter->childrenCollapsible());
    splitter->setGeometry(0, 0, 999, 100);
    window.resize(999, 100);
    // The extent is the width plus one: (999 + 1) * 0.33 = 330 for each pane. That makes 990, and
    // setSizes then spreads the missing 9 pixels, giving 333 each.
    EXPECT_EQ(splitter->perspectiveSizes("Debug"), (QList<int>{330, 330, 330}));
    splitter->applyPerspective("Debug");
    EXPECT_EQ(splitter->sizes(), (QList<int>{333, 333, 333})) << "QSplitter fits them to its width";

    splitter->setSizes({200, 300, 499});
    // The sizes add up to 999, so QSplitter takes them unchanged and the stored text shows the
    // same numbers.
    splitter->saveState("Debug");
    EXPECT_EQ(store.values.value("Environment/MainWindow/Splitters/EditorSplitter/Debug"), "200,300,499");
    EXPECT_EQ(splitterStateValue(splitter, "Debug"), splitterStateValue(splitter, "Debug")) << "cached";

    // Each planted text belongs to a perspective not asked for before, so the splitter creates its
    // setting only after the text is in the store.
    store.values.insert("Environment/MainWindow/Splitters/EditorSplitter/Standard", "200,,300,x");
    EXPECT_EQ(splitter->perspectiveSizes("Standard"), (QList<int>{200, 300, 0})) << "empty parts dropped, words 0";
    // Puts the panes back to equal sizes, so that the next result can only come from the text
    // stored for "Properties".
    splitter->setSizes({333, 333, 333});
    store.values.insert("Environment/MainWindow/Splitters/EditorSplitter/Properties", "100,200,699");
    splitter->applyPerspective("Properties");
    EXPECT_EQ(splitter->sizes(), (QList<int>{100, 200, 699}));
    // Stored zeros and sizes from a larger screen are passed on unchanged, not replaced or scaled.
    store.values.insert("Environment/MainWindow/Splitters/EditorSplitter/Code", "0,0");
    EXPECT_EQ(splitter->perspectiveSizes("Code"), (QList<int>{0, 0}));
    store.values.insert("Environment/MainWindow/Splitters/EditorSplitter/Wide", "9000,9000,9000");
    EXPECT_EQ(splitter->perspectiveSizes("Wide"), (QList<int>{9000, 9000, 9000}));

    // Has no parent, so it is its own container, and no proportions, so there is nothing to fall
    // back to.
    CorvelSplitter bare(Qt::Horizontal, nullptr, "Bare");
    addPanes(&bare, 2);
    EXPECT_TRUE(bare.perspectiveSizes("").isEmpty()) << "no proportions, nothing stored";
}

TEST_F(Splitters, SingleStateRestoresWhenShownAndSavesWhenDestroyed)
{
    {
        // The inner block ends the life of the window and its splitter; the save under test
        // happens there, and the store is read after it.
        QWidget window;
        window.setObjectName("Threads");
        auto *layout = new QVBoxLayout(&window);
        auto *splitter = new CorvelSplitter(Qt::Vertical, &window, "ThreadsSplitter");
        addPanes(splitter, 2);
        splitter->setHandleWidth(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);
        EXPECT_FALSE(splitter->isPerPerspective());
        // With no margins and no handle the two panes share exactly 350 pixels, so 100 and 250 are
        // kept as given.
        showAndWait(window, QSize(200, 350));
        splitter->setSizes({100, 250});
        EXPECT_EQ(splitter->sizes(), (QList<int>{100, 250}));
        // Changing the sizes alone stores nothing; the text appears only when the splitter is
        // destroyed.
        ASSERT_TRUE(store.values.value("Environment/Threads/Splitters/ThreadsSplitter").isEmpty());
        saveWindowScreenshot(&window);
    }
    EXPECT_EQ(store.values.value("Environment/Threads/Splitters/ThreadsSplitter"), "100,250");

    // A new window with the same object names leads to the same key, and so to the sizes the first
    // one left behind.
    QWidget window;
    window.setObjectName("Threads");
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new CorvelSplitter(Qt::Vertical, &window, "ThreadsSplitter");
    addPanes(splitter, 2);
    splitter->setHandleWidth(0);
    layout->addWidget(splitter);
    showAndWait(window, QSize(200, 350));
    // The new splitter was never given sizes, so 100 and 250 can only come from the stored text,
    // applied when it was shown.
    EXPECT_EQ(splitter->sizes(), (QList<int>{100, 250})) << "restored when shown";
}

// The splitters are locals declared after the main window, so they are destroyed before the
// parents that would otherwise delete them.
TEST_F(Splitters, KeyNamesTheNearestDialogOrFloatingPanel)
{
    QWidget main;
    main.setObjectName("MainWindow");
    auto *dialog = new QDialog(&main);
    dialog->setObjectName("PropertyList");
    // A plain widget between the splitter and the dialog: the search has to pass it and stop at
    // the dialog, before it reaches the main window.
    auto *inner = new QWidget(dialog);
    inner->setObjectName("Inner");
    CorvelSplitter inDialog(Qt::Horizontal, inner, "Columns");
    EXPECT_EQ(splitterStateValue(&inDialog, "Debug")->propertyClass()->name(),
              "Environment/PropertyList/Splitters/Columns");
    EXPECT_EQ(splitterStateValue(&inDialog, "Standard")->propertyClass()->name(),
              "Environment/PropertyList/Splitters/Columns")
        << "one key for every perspective";
    // The parent has no name and is no dialog, so the search goes on to the top-level window.
    // Having proportions, this splitter also gets the perspective in its key.
    CorvelSplitter inMain({0.5f, 0.5f}, new QWidget(&main), "Areas");
    EXPECT_EQ(splitterStateValue(&inMain, "Debug")->propertyClass()->name(), "Environment/MainWindow/Splitters/Areas/Debug");
}

// Nobody else holds a splitter's sizes settings, so they go with it (a dialog's splitter would leak
// them on every opening); the stored texts stay for the next splitter of the name.
TEST_F(Splitters, SizesSettingsGoWithTheSplitterAndTheirTextsStay)
{
    QWidget window;
    window.setObjectName("MainWindow");
    auto *splitter = new CorvelSplitter({0.5f, 0.5f}, Qt::Horizontal, &window, "Areas");
    addPanes(splitter, 2);
    splitter->setGeometry(0, 0, 400, 100);
    splitter->setSizes({150, 250});
    splitter->saveState("Debug");
    // Read back instead of assuming 150 and 250, because the handle takes part of the 400 pixels
    // here and QSplitter may adjust the sizes.
    const QList<int> saved = splitter->sizes();
    // A QPointer turns null when its object is deleted, which shows below that both settings went
    // with the splitter.
    QPointer<EnvironmentPropertyValue> debug = splitterStateValue(splitter, "Debug");
    QPointer<EnvironmentPropertyValue> standard = splitterStateValue(splitter, "Standard");
    delete splitter;
    EXPECT_TRUE(debug.isNull());
    EXPECT_TRUE(standard.isNull());
    // A splitter with proportions does not save when destroyed, so the sizes found here come from
    // the saveState call above, through a newly created setting.
    auto *again = new CorvelSplitter({0.5f, 0.5f}, Qt::Horizontal, &window, "Areas");
    EXPECT_EQ(again->perspectiveSizes("Debug"), saved);
}

// Hides the panes one after the other: the splitter must stay while one is left, then hide itself
// and announce it once.
TEST_F(Splitters, HidesWhenTheLastPaneIsHidden)
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *splitter = new CorvelSplitter({0.5f, 0.5f}, &panel, "PanelSplitter");
    auto *first = new QLabel("one", splitter);
    auto *second = new QLabel("two", splitter);
    layout->addWidget(splitter);
    QSignalSpy hidden(splitter, &CorvelSplitter::allWidgetsHidden);
    QObject::connect(splitter, &CorvelSplitter::allWidgetsHidden, &panel, &QWidget::hide);
    showAndWait(panel, QSize(300, 100));
    first->hide();
    // Hiding a pane only posts a layout request, and the splitter checks its panes when that event
    // is delivered.
    QApplication::processEvents();
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_TRUE(splitter->isVisible());
    second->hide();
    QApplication::processEvents();
    EXPECT_EQ(hidden.count(), 1);
    // Asks about the splitter itself: the panel is hidden by now too, so isVisible() would be
    // false even if the splitter had not hidden.
    EXPECT_FALSE(splitter->isVisibleTo(&panel));
    EXPECT_FALSE(panel.isVisible()) << "the panel follows";
}

// The three entries go through the three public constructors, two with proportions and one
// without, so none of them can miss the common set-up.
TEST_F(Splitters, EveryConstructorResizesOpaquelyAndKeepsItsPanes)
{
    QWidget window;
    // Declared after the window, so the pointers delete the splitters before the window could
    // delete them as its children.
    const std::unique_ptr<CorvelSplitter> splitters[] = {
        std::make_unique<CorvelSplitter>(QList<float>{0.5f, 0.5f}, Qt::Vertical, &window, "a"),
        std::make_unique<CorvelSplitter>(QList<float>{0.5f, 0.5f}, &window, "b"),
        std::make_unique<CorvelSplitter>(Qt::Horizontal, &window, "c"),
    };
    for (const auto &splitter : splitters) {
        EXPECT_TRUE(splitter->opaqueResize()) << splitter->objectName().toStdString();
        EXPECT_FALSE(splitter->childrenCollapsible()) << splitter->objectName().toStdString();
    }
}

// The build log's page: rows that follow the log, the group rows' texts and badges, the context
// menu, copying, locating a row, opening a group by its arrow and the busy spinner.
#include <gui/actions/GUIBuilder.h>
#include <buildlog/BuildLogIcons.h>
#include <buildlog/BuildLogListView.h>
#include <buildlog/BuildLogListViewItem.h>
#include <buildlog/BuildLogWidget.h>
#include <buildlog/DiagnosticTextLogWidget.h>
#include <buildlog/MemorySummaryListViewItem.h>

#include <base/core/Path.h>
#include <build/log/BuildLog.h>
#include <gui/help/BookmarkDragObject.h>
#include <gui/lists/UsageMeter.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/ObjectFileInformation.h>
#include <settings/tests/EnvironmentFixture.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gui/q3/Q3Header.h>

#include <WindowScreenshot.h>

namespace {

// Gives each test a page on a log of its own. The tests change the log and then look at the rows,
// and the locations the log sends out collect in `located`.
class BuildLogWidgetTest : public ::testing::Test
{
protected:
    // The page comes last because it is built on the log and shows up in an environment where the
    // builder's descriptions and the settings are already loaded.
    BuildLogWidgetTest()
    {
        builder = std::make_unique<GUIBuilder>(nullptr);
        loadDescriptions(builder->strings());
        settings = std::make_unique<EnvironmentSettings>(false, root.path(), release.path(),
                                                         QStringList{"Default~~Common"});
        page = std::make_unique<BuildLogWidget>(&log, nullptr);
        page->resize(700, 300);
        QObject::connect(&log, &BuildLog::locateBookmark, [this](const Bookmark &mark) { located.push_back(mark); });
    }
    // Takes the page down while the log, settings and builder still exist, then the builder while
    // the settings still exist. Left to the members' reverse order, the builder, declared first,
    // would go after the settings.
    ~BuildLogWidgetTest() override
    {
        page.reset();
        builder.reset();
    }

    // A finished project build with a warning and an error under a compile step.
    BuildLogItem *addFailedProject()
    {
        // Returns the group. Its child(0) is the compile step, whose child(0) is the warning and
        // child(1) the error; several tests reach the rows by these indexes, so the order of the
        // calls matters.
        BuildLogItem *group = log.beginGroup(nullptr, "Building 'Hello' in configuration 'Debug'",
                                             BuildLogFlags::Timed | BuildLogFlags::CountsTargets, 0);
        // Matched by the two log.step calls below, so that the group ends with all its steps done
        // and reads "2 targets".
        group->totalSteps = 2;
        BuildLogItem *step = log.beginGroup(group, "Compiling 'main.c'", 0, 1);
        // The bookmark holds file, line, column, title and kind, with 3 for a warning and 4 for an
        // error. The closing -1 and 0 are the start and length of a highlight, here none.
        log.addResult(step, Bookmark("/src/main.c", 3, 5, "unused variable 'x'", 3), 3, -1, 0);
        log.addResult(step, Bookmark("/src/main.c", 7, 2, "'y' undeclared", 4), 4, -1, 0);
        log.endGroup(step, QString());
        log.step(group);
        log.step(group);
        log.endGroup(group, QString(), QString());
        return group;
    }
    // The tests assert that the result is not null where the existence of the row is itself in
    // question.
    BuildLogListViewItem *row(const BuildLogItem *item) const { return page->listView()->viewItem(item); }
    std::unique_ptr<GUIBuilder> builder;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
    BuildLog log;
    std::unique_ptr<BuildLogWidget> page;
    std::vector<Bookmark> located;
};

} // namespace

// Checks the fixed set-up of the list first, then the rows of a failed build, and last that rows
// leave the page together with their log items.
TEST_F(BuildLogWidgetTest, TheListPageFollowsTheLogAndShowsGroupsOnTwoLines)
{
    BuildLogListView *list = page->listView();
    EXPECT_EQ(list->objectName(), "build-log-list-view");
    EXPECT_EQ(list->columns(), 2);
    EXPECT_FALSE(list->header()->isVisible());
    EXPECT_EQ(list->columnWidth(1), 30 * list->fontMetrics().averageCharWidth());
    EXPECT_EQ(list->animationTimer()->interval(), 500);
    EXPECT_TRUE(list->animationTimer()->isActive());

    BuildLogItem *group = addFailedProject();
    BuildLogItem *complete = log.addSuccess("Build complete", 0x50046000, QDateTime::currentDateTime(), 1);
    page->show();
    // Selects the error two levels down, which also has to open the step and the project above it.
    page->showItem(group->child(0)->child(1));
    QApplication::processEvents();
    QTest::qWait(150);
    ASSERT_NE(row(group), nullptr);
    EXPECT_EQ(row(group)->text(0), "Building 'Hello' in configuration 'Debug'");
    // A group has a title and a subtitle line plus 8 pixels; the compile step below it is not
    // given the second line.
    EXPECT_EQ(row(group)->height(), 2 * QFontMetrics(list->font()).height() + 8);
    EXPECT_LT(row(group->child(0))->height(), row(group)->height());
    EXPECT_EQ(row(group->child(0)->child(1))->text(0), "'y' undeclared");
    EXPECT_EQ(page->selectedItem(), group->child(0)->child(1));
    EXPECT_TRUE(row(group)->isOpen()) << "showing a row opens the groups above it";
    EXPECT_NE(row(complete), nullptr);
    // A message row is as wide as its message; a top-level row keeps the generic measure.
    const QFontMetrics fm = list->fontMetrics();
    BuildLogListViewItem *message = row(group->child(0)->child(1));
    EXPECT_EQ(message->width(fm, list, 0), fm.horizontalAdvance("'y' undeclared") + 10);
    // The qualified call skips the override in BuildLogListViewItem, so the row is compared with
    // the base class's own measure.
    EXPECT_EQ(row(complete)->width(fm, list, 0), row(complete)->CorvelListViewItem::width(fm, list, 0));
    saveWindowScreenshot(page.get());

    // Clearing the log empties the page; a pruned row leaves it too.
    log.clear();
    EXPECT_EQ(list->childCount(), 0);
    // A group begun and ended with nothing in between leaves no row behind.
    log.beginGroup("empty", 0);
    log.endGroup();
    int e, w, n;
    log.totals(e, w, n);
    EXPECT_EQ(list->childCount(), 0);
}

// A title wider than its column is cut at the column's edge: the Status column beside it, with no
// progress or badge of its own here, stays blank.
TEST_F(BuildLogWidgetTest, AGroupTitleKeepsToTheMessageColumn)
{
    // Six copies make the title wider than the message column; the assertion below holds the test
    // to that, since a title that fits would prove nothing.
    const QString title = QString("Downloading 'hello.elf' to the target. ").repeated(6);
    BuildLogItem *group = log.beginGroup(nullptr, title, 0, 0);
    log.endGroup(group, QString(), QString());
    page->show();
    QApplication::processEvents();
    BuildLogListView *list = page->listView();
    ASSERT_GT(QFontMetrics(list->font()).horizontalAdvance(group->messageText()), list->columnWidth(0));

    // Painting is judged by pixels, because the text of the row is the same whether or not it is
    // cut.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect cell = list->itemRect(row(group));
    // The header counts from the left of the whole contents, the picture from the left of the
    // visible part, so the scroll offset is taken off.
    const int statusLeft = list->header()->sectionPos(1) - list->contentsX();
    const QColor base = list->viewport()->palette().color(QPalette::Base);
    int inked = 0;
    // Counts the pixels that differ from the background, in the upper half of the row where the
    // title stands. One pixel is left out at each side and at the top, so a border does not count
    // as text.
    for (int x = statusLeft + 1; x < statusLeft + list->columnWidth(1) - 1; ++x)
        for (int y = cell.top() + 1; y < cell.top() + cell.height() / 2; ++y)
            inked += shot.pixelColor(x, y) != base;
    EXPECT_EQ(inked, 0);
    saveWindowScreenshot(page.get());
}

// Covers the texts a group row derives from its log item: counts of errors and warnings, subtitle,
// progress and badge, each in the running and the finished state.
TEST_F(BuildLogWidgetTest, GroupRowsShowTheirStateCountsAndProgress)
{
    BuildLogItem *group = addFailedProject();
    BuildLogListViewItem *failed = row(group);
    // Errors come before warnings, and a position with nothing to report gives an empty text.
    EXPECT_EQ(failed->adornmentText(0, 0), "1 Error");
    EXPECT_EQ(failed->adornmentText(0, 1), "1 Warning");
    EXPECT_EQ(failed->adornmentText(0, 2), "");
    EXPECT_EQ(failed->adornmentText(1, 0), "");
    EXPECT_EQ(failed->subtitle(), "Completed") << "the status text";
    EXPECT_EQ(failed->progressText(false), "2 targets");
    int style = 0;
    // The badge reads 1 although the group holds one error and one warning, so the two are not
    // added up. The style comes back through the argument.
    EXPECT_EQ(failed->statusBadge(style), "1");
    EXPECT_EQ(style, 0xF10);

    BuildLogItem *running = log.beginGroup(nullptr, "Building 'Lib'", BuildLogFlags::Timed | BuildLogFlags::CountsFiles, 0);
    running->totalSteps = 5;
    // One step of five is enough to change the subtitle from "Pending" to "Working", as the row
    // begun without any step further down shows.
    log.step(running);
    EXPECT_EQ(row(running)->statusIcon(), BuildLogListViewItem::SpinnerIcon);
    EXPECT_EQ(row(running)->subtitle(), "Working");
    log.addMessage(0, running, "Compiling 'lib.c'", 0);
    EXPECT_EQ(row(running)->subtitle(), "Compiling 'lib.c'") << "the last child's text";
    EXPECT_EQ(row(running)->progressText(false), "1 of 5");
    EXPECT_EQ(row(running)->statusBadge(style), "");
    {
        // A cancelled row counts the steps it got through.
        BuildLogItem *cut = log.beginGroup(nullptr, "Building 'Cut'", BuildLogFlags::Timed | BuildLogFlags::CountsTargets, 0);
        cut->totalSteps = 502;
        for (int i = 0; i < 281; ++i)
            log.step(cut);
        // Terminated before the group ends, so that ending it does not turn the row into a
        // completed one: it keeps "281 of 502" where a completed group would name only its total.
        log.terminated(cut);
        log.endGroup(cut);
        EXPECT_EQ(row(cut)->subtitle(), "Terminated");
        EXPECT_EQ(row(cut)->progressText(false), "281 of 502");
        EXPECT_NE(row(cut)->statusIcon(), BuildLogListViewItem::SuccessIcon);
    }
    EXPECT_EQ(failed->statusIcon(), BuildLogListViewItem::FailureIcon);

    // The status badge of finished rows without counts.
    struct Case {
        int flags;
        QString badge;
        int style;
    };
    // In order: highlighted success, ordinary success, terminated with three middle dots, and a
    // row that asks for no badge. The last case expects style 0 right after one that left 0xF1C in
    // the variable, so statusBadge must write the style even when the text is empty.
    for (const Case &c : {Case{BuildLogFlags::Timed | BuildLogFlags::SuccessHighlight, "OK", 0xF2A},
                          Case{BuildLogFlags::Timed, "OK", 0xF1C},
                          Case{BuildLogFlags::Timed | BuildLogFlags::Terminated, QString(3, QChar(0xB7)), 0xF1C},
                          Case{BuildLogFlags::Timed | BuildLogFlags::NoStatusBadge, "", 0}}) {
        // The terminated flag is held back here and set once the group has ended, so all the cases
        // begin and end in the same way.
        BuildLogItem *item = log.beginGroup(nullptr, "Step", c.flags & ~BuildLogFlags::Terminated, 0);
        log.endGroup(item, QString(), QString());
        if (c.flags & BuildLogFlags::Terminated)
            item->setFlags(item->flags() | BuildLogFlags::Terminated);
        item->timingText = "1.2 s";
        EXPECT_EQ(row(item)->statusBadge(style), c.badge) << c.flags;
        EXPECT_EQ(style, c.style) << c.flags;
    }
    // Nothing has been counted or logged under this row yet, which is what sets it apart from a
    // working one.
    BuildLogItem *pending = log.beginGroup(nullptr, "Waiting", BuildLogFlags::Timed, 0);
    EXPECT_EQ(row(pending)->subtitle(), "Pending");

    // The progress text by the row's unit, running and finished.
    struct Progress {
        int unit;
        QString running, finished;
    };
    // Only the plain step count has a thousands separator. The bytes are divided by 1024 and cut,
    // not rounded: 1200 / 1024 is 1.17 and shows as "1.1 KB".
    for (const Progress &p : {Progress{BuildLogFlags::CountsFiles, "3 of 1200", "1200 files"},
                              Progress{BuildLogFlags::CountsProjects, "3 of 1200", "1200 projects"},
                              Progress{BuildLogFlags::CountsFolders, "3 of 1200", "1200 folders"},
                              Progress{0, "3 of 1200", "1,200 steps"},
                              Progress{BuildLogFlags::CountsBytes, "3 bytes of 1.1 KB", "1.1 KB"}}) {
        BuildLogItem *item = log.beginGroup(nullptr, "Step", BuildLogFlags::Timed | p.unit, 0);
        item->totalSteps = 1200;
        item->doneSteps = 3;
        EXPECT_EQ(row(item)->progressText(false), p.running) << p.unit;
        // The done steps still stand at 3 here, so the finished text has to come from the total.
        log.endGroup(item, QString(), QString());
        EXPECT_EQ(row(item)->progressText(false), p.finished) << p.unit;
        // Only the beginning is compared, since the time that follows depends on the run.
        EXPECT_TRUE(row(item)->progressText(true).startsWith(p.finished + " in ")) << "with its time";
    }
}

// The frames are advanced by direct calls. No events are processed in this test, so the list's own
// timer cannot add a turn and upset the count.
TEST_F(BuildLogWidgetTest, TheSpinnerTurnsOnlyForRunningRowsWhileShown)
{
    BuildLogItem *running = log.beginGroup(nullptr, "Building", BuildLogFlags::Timed, 0);
    BuildLogItem *done = log.beginGroup(nullptr, "Done", BuildLogFlags::Timed, 0);
    log.endGroup(done, QString(), QString());
    page->listView()->updateAnimation();
    EXPECT_EQ(running->spinnerFrame, 0) << "hidden";
    page->show();
    // Five turns over four frames pass through 1, 2, 3 and 0 and end at 1.
    for (int i = 0; i < 5; ++i)
        page->listView()->updateAnimation();
    EXPECT_EQ(running->spinnerFrame, 1) << "four frames, then the first again";
    EXPECT_EQ(done->spinnerFrame, 0);
}

TEST_F(BuildLogWidgetTest, CopyingLocatingAndTheContextMenu)
{
    BuildLogItem *group = addFailedProject();
    BuildLogItem *error = group->child(0)->child(1);
    BuildLogItem *message = log.addMessage("Build failed");
    // Copying everything indents each level by two spaces and puts no line feed after the last
    // row.
    page->copyAll();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Building 'Hello' in configuration 'Debug'\n  Compiling 'main.c'\n    unused variable 'x'\n"
              "    'y' undeclared\nBuild failed");

    // A double click locates a row with a place; a message row locates nothing.
    page->taskDoubleClicked(row(error));
    // This row has no bookmark, so the count below must stay at the one location from the error
    // row.
    page->taskDoubleClicked(row(message));
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0].line(), 7);

    bool building = true;
    // The query reads the variable by reference, so changing `building` later is enough to change
    // what the next menu shows.
    page->setBuildingQuery([&building] { return building; });
    // Turns a menu into a list that can be compared: a dash for a separator, and "(off)" after the
    // text of a disabled entry.
    const auto entries = [](QMenu *menu) {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts.append(action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " (off)"));
        return texts;
    };
    // The caller owns the menu. It is built for one row and for the state at that moment, so a new
    // one is made below after `building` changes.
    std::unique_ptr<CorvelPopupMenu> menu(page->createContextMenu(row(error)));
    // Clearing is disabled while a build runs, and the entry to locate appears because the row has
    // a place, named by file name without its folder.
    EXPECT_EQ(entries(menu.get()), QStringList({"&Copy Line", "Copy &All", "Clea&r (off)", "-", "Expand All",
                                                "Collapse All", "-", "&Locate \"main.c\", line 7"}));
    // The entry to locate is the last one and Copy Line the first; both are triggered by position,
    // so a new entry at either end would break these lines.
    menu->actions().last()->trigger();
    EXPECT_EQ(located.size(), 2u);
    menu->actions().first()->trigger();
    // A single copied line comes without the indentation that copying everything adds.
    EXPECT_EQ(QApplication::clipboard()->text(), "'y' undeclared");
    building = false;
    menu.reset(page->createContextMenu(nullptr));
    // Without a row there is nothing to copy alone or to locate. Separators count in actions(),
    // which puts Expand All at index 3 and Collapse All at index 4.
    EXPECT_EQ(entries(menu.get()), QStringList({"Copy &All", "Clea&r", "-", "Expand All", "Collapse All"}));

    // The menu and the output window's buttons open and close the rows through the log.
    menu->actions()[4]->trigger();
    EXPECT_FALSE(row(group)->isOpen());
    EXPECT_FALSE(row(group->child(0))->isOpen());
    menu->actions()[3]->trigger();
    EXPECT_TRUE(row(group)->isOpen());
    EXPECT_TRUE(row(group->child(0))->isOpen());
    // The same effect as the menu entry, this time started from the log, which has to reach the
    // page that shows it.
    log.collapseAll();
    EXPECT_FALSE(row(group)->isOpen());
    BuildLog unshown;
    unshown.addMessage("nowhere");
    unshown.expandAll(); // without a window nothing happens
}

// The strip that reacts is 30 pixels wide: a press at 29 toggles the group, one at 30 does not.
TEST_F(BuildLogWidgetTest, TheArrowAtTheLeftOpensAndClosesAGroup)
{
    BuildLogItem *group = addFailedProject();
    page->show();
    QApplication::processEvents();
    BuildLogListViewItem *item = row(group);
    // Starts from a known state, because each press below is judged by whether it flips the group.
    item->setOpen(false);
    // The handler takes global positions, so the offsets are added to the page's own corner on the
    // screen.
    const QPoint origin = page->mapToGlobal(QPoint(0, 0));
    page->taskMouseButtonPressed(Qt::LeftButton, item, origin + QPoint(29, 5), 0);
    EXPECT_TRUE(item->isOpen());
    // Two presses that must change nothing: the first just right of the strip, the second inside
    // it but with the right button. The group is therefore still open before the last press closes
    // it.
    page->taskMouseButtonPressed(Qt::LeftButton, item, origin + QPoint(30, 5), 0);
    page->taskMouseButtonPressed(Qt::RightButton, item, origin + QPoint(5, 5), 0);
    EXPECT_TRUE(item->isOpen());
    page->taskMouseButtonPressed(Qt::LeftButton, item, origin + QPoint(5, 5), 0);
    EXPECT_FALSE(item->isOpen());
}

TEST_F(BuildLogWidgetTest, PagesByNumberAndNewRowsFollowedOnlyAtTheEnd)
{
    // Pairs the number asked for with the page expected. The number is kept as given, even 7 or
    // -1, but only 1 leads to the second page; the others fall back to the first.
    const struct {
        int view;
        int page;
    } views[] = {{1, 1}, {0, 0}, {7, 0}, {-1, 0}};
    for (const auto &each : views) {
        page->showView(each.view);
        EXPECT_EQ(page->currentView(), each.view);
        EXPECT_EQ(page->currentIndex(), each.page) << each.view;
    }
    EXPECT_TRUE(page->buildOptionActions().isEmpty()) << "no action registry here";

    BuildLogItem *pictures = log.beginGroup(nullptr, "pictures", 0, 0);
    // The picture follows the counts: messageRow(0) for a row without errors and messageRow(1) for
    // one that is an error.
    BuildLogItem *pictured = log.addMessage(0, pictures, QStringLiteral("pictured"), 0);
    ASSERT_NE(row(pictured)->pixmap(0), nullptr) << "a new row shows the plain message picture";
    EXPECT_EQ(row(pictured)->pixmap(0)->toImage(), BuildLogIcons::messageRow(0).toImage());
    BuildLogItem *failing = log.addError(pictures, QStringLiteral("an error"), 4);
    EXPECT_EQ(row(failing)->pixmap(0)->toImage(), BuildLogIcons::messageRow(1).toImage());
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    // A picture set by hand takes over from the one chosen by the counts, until a null picture
    // hands the choice back.
    page->setPixmap(pictured, mark);
    ASSERT_NE(row(pictured)->pixmap(0), nullptr);
    EXPECT_EQ(row(pictured)->pixmap(0)->toImage(), mark.toImage());
    EXPECT_TRUE(pictured->customPixmap) << "counts no longer change the picture";
    page->setPixmap(pictured, QPixmap());
    EXPECT_EQ(row(pictured)->pixmap(0)->toImage(), mark.toImage()) << "a null picture is not shown";
    EXPECT_FALSE(pictured->customPixmap) << "and leaves the picture to the counts again";
    // A null item has to be tolerated; nothing is compared afterwards, the call just has to
    // return.
    page->setPixmap(nullptr, mark);

    page->show();
    // Sixty rows are more than the 300 pixels of the page can show. The scroll bar they bring is
    // needed by everything below, hence the assertion.
    for (int i = 0; i < 60; ++i)
        log.addMessage(QStringLiteral("line %1").arg(i));
    QApplication::processEvents();
    BuildLogListView *list = page->listView();
    QScrollBar *bar = list->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum()) << "at the end, new rows are followed";
    bar->setValue(0);
    // Added with the view at the top, so following it would move the bar away from 0.
    log.addMessage(QStringLiteral("while scrolled up"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0) << "scrolled up: the view stays";
    // Tool output at the top level is followed too, at the end.
    bar->setValue(bar->maximum());
    for (int i = 0; i < 5; ++i)
        log.addProcessedOutput(0, nullptr, Bookmark("/src/a.c", i + 1, 1, "tool says", 3));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum()) << "tool output at the end is followed";
    EXPECT_TRUE(list->itemRect(row(log.root()->lastChild())).isValid()) << "and shown";

    BuildLogItem *group = log.beginGroup(nullptr, "group", 0, 0);
    bar->setValue(bar->maximum());
    // Remembered before the rows are added, because the question is whether the bar moves from
    // here, not whether it is at its maximum.
    const int end = bar->value();
    for (int i = 0; i < 5; ++i)
        log.addMessage(0, group, QStringLiteral("inside %1").arg(i), 0);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), end) << "rows inside a group are not followed";

    // A resize keeps the current row in view.
    list->setCurrentItem(row(log.root()->child(0)));
    // The current row is the very first one while the view is near the end, so bringing it into
    // view on the resize takes the bar back to 0.
    page->resize(700, 200);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

// The selection moves to a new top-level row if nothing was selected or if the bottom visible row
// was. The steps build on one another, as each selection is the starting point of the next.
TEST_F(BuildLogWidgetTest, ANewTopLevelRowIsSelectedOnlyWhenTheSelectionWasAtTheBottom)
{
    BuildLogListView *list = page->listView();
    BuildLogItem *first = log.addMessage(QStringLiteral("first"));
    EXPECT_EQ(list->selectedItem(), row(first)) << "nothing was selected";
    BuildLogItem *second = log.addMessage(QStringLiteral("second"));
    EXPECT_EQ(list->selectedItem(), row(second)) << "the bottom row was selected";

    BuildLogItem *group = log.beginGroup(nullptr, "group", 0, 0);
    BuildLogItem *inner = log.addMessage(0, group, QStringLiteral("inside"), 0);
    EXPECT_EQ(list->selectedItem(), row(group)) << "rows inside a group are not selected";
    // Selecting the inner row and opening its group makes it the lowest visible row, so the next
    // message may take the selection from it.
    list->setSelected(row(inner), true);
    row(group)->setOpen(true);
    BuildLogItem *third = log.addMessage(QStringLiteral("third"));
    EXPECT_EQ(list->selectedItem(), row(third)) << "the bottom row is the last one of the open group";

    // The first row is not at the bottom, so the new message must leave the selection where the
    // user put it.
    list->setSelected(row(first), true);
    BuildLogItem *fourth = log.addMessage(QStringLiteral("fourth"));
    EXPECT_EQ(list->selectedItem(), row(first)) << "a selection higher up is left alone";

    // Tool output at the top level never takes the selection, even from the bottom row.
    list->setSelected(row(fourth), true);
    // The bottom row is selected here, the very case in which a message would have taken the
    // selection.
    BuildLogItem *output = log.addProcessedOutput(0, nullptr, Bookmark("/src/a.c", 2, 1, "tool says", 3));
    ASSERT_NE(row(output), nullptr);
    EXPECT_EQ(list->selectedItem(), row(fourth));
}

// One group collects a row for each style flag, so every check can be paired with a row that lacks
// the flag.
TEST_F(BuildLogWidgetTest, RowsTakeTheLogsFontsWrappingHighlightsAndDragTheirPlace)
{
    BuildLogItem *group = log.beginGroup(nullptr, "group", 0, 0);
    BuildLogItem *command = log.addMessage(0, group, QStringLiteral("gcc -c main.c"),
                                           BuildLogFlags::Bold | BuildLogFlags::FixedFont | BuildLogFlags::WordWrap);
    BuildLogItem *underlined = log.addMessage(0, group, QStringLiteral("underlined"), BuildLogFlags::Underlined);
    BuildLogItem *passed = log.addMessage(0, group, QStringLiteral("passed"), BuildLogFlags::SuccessHighlight);
    BuildLogItem *failed = log.addMessage(0, group, QStringLiteral("failed"), BuildLogFlags::FailureHighlight);
    // Characters 4 to 8 of "int count = 0;" are the word "count".
    BuildLogItem *hit = log.addResult(group, Bookmark("/src/main.c", 12, 1, "int count = 0;", 1), 0, 4, 5);
    // A plain row at the top level puts its place before the text, which moves the highlight:
    // asked for at 0, it is expected after the 12 characters of "/src/b.c(3):".
    BuildLogItem *plainHit = log.addResult(nullptr, Bookmark("/src/b.c", 3, 1, "count++;", 1),
                                           BuildLogFlags::PlainRow, 0, 5);
    BuildLogItem *diagnostic = log.addProcessedOutput(0, group, Bookmark("/src/main.c", 3, 1, "long text", 3));
    page->show();
    QApplication::processEvents();
    // The styles need not be on the rows as soon as the first events are processed, so the test
    // waits for one of them before it checks the rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(command)->isFixedFont(); }));

    EXPECT_TRUE(row(command)->isBold());
    EXPECT_TRUE(row(command)->isWordWrap());
    EXPECT_FALSE(row(command)->isUnderlined());
    EXPECT_TRUE(row(underlined)->isUnderlined());
    EXPECT_FALSE(row(underlined)->isBold());
    EXPECT_FALSE(row(underlined)->isWordWrap());
    // No wrapping flag was passed for this row; it wraps because it is a diagnostic.
    EXPECT_TRUE(row(diagnostic)->isWordWrap()) << "diagnostics wrap";
    // Success and failure highlights get styles of their own, and a row without a highlight has
    // style 0.
    EXPECT_EQ(row(passed)->cellStyle(0), 35);
    EXPECT_EQ(row(failed)->cellStyle(1), 37);
    EXPECT_EQ(row(command)->cellStyle(0), 0);
    EXPECT_EQ(row(hit)->highlightStart(), 4);
    EXPECT_EQ(row(hit)->highlightLength(), 5);
    const QString prefix = "/src/b.c(3):";
    EXPECT_EQ(row(plainHit)->text(0), prefix + "count++;");
    EXPECT_EQ(row(plainHit)->highlightStart(), prefix.size());
    // A plain top-level row is measured like the rows under a group.
    const QFontMetrics fm = page->listView()->fontMetrics();
    // The same measure as for a message inside a group: the width of the whole text, prefix
    // included, plus 10.
    EXPECT_EQ(row(plainHit)->width(fm, page->listView(), 0), fm.horizontalAdvance(prefix + "count++;") + 10);
    saveWindowScreenshot(page.get());

    // A row with a kind drags its place; a plain message drags nothing.
    BuildLogListView *list = page->listView();
    // The list builds the drag object from the selected row, so the selection has to be set before
    // each call.
    list->setSelected(row(command), true);
    EXPECT_EQ(list->dragObject(), nullptr);
    list->setSelected(row(hit), true);
    // The caller owns the drag object. The cast checks that it carries a bookmark and not just
    // some text.
    std::unique_ptr<Q3DragObject> drag(list->dragObject());
    auto *link = dynamic_cast<BookmarkDragObject *>(drag.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->bookmark().url(), "/src/main.c");
    EXPECT_EQ(link->bookmark().line(), 12);
    EXPECT_TRUE(row(hit)->dragEnabled());
    EXPECT_FALSE(row(command)->dragEnabled());
    // A diagnostic that names no file still drags, by its kind.
    BuildLogItem *fileless = log.addProcessedOutput(0, group, Bookmark(QString(), -1, -1, "no file", 4));
    QApplication::processEvents();
    list->setSelected(row(fileless), true);
    std::unique_ptr<Q3DragObject> filelessDrag(list->dragObject());
    auto *filelessLink = dynamic_cast<BookmarkDragObject *>(filelessDrag.get());
    ASSERT_NE(filelessLink, nullptr);
    EXPECT_EQ(filelessLink->bookmark().title(), "no file");

    // Find hits that wait for a diagnostic move below it on the page as well.
    BuildLogItem *step = log.beginGroup(nullptr, "Compiling 'c.c'", 0, 0);
    // Hits of kind 1 first stand directly under the step. The warning that follows adopts both, so
    // the step keeps a single row and the hits appear below the warning in the order they came.
    log.addProcessedOutput(0, step, Bookmark("/src/c.c", 1, 1, "first hit", 1));
    log.addProcessedOutput(0, step, Bookmark("/src/c.c", 2, 1, "second hit", 1));
    BuildLogItem *warned = log.addProcessedOutput(0, step, Bookmark("/src/c.c", 3, 1, "warned", 3));
    QApplication::processEvents();
    EXPECT_EQ(row(step)->childCount(), 1);
    ASSERT_EQ(row(warned)->childCount(), 2);
    EXPECT_EQ(row(warned)->firstChild()->text(0), "first hit");
    EXPECT_EQ(row(warned)->firstChild()->nextSibling()->text(0), "second hit");
}

TEST_F(BuildLogWidgetTest, TheTextPageStepsThroughItsDiagnosticLines)
{
    const Bookmark warning("/src/a.c", 2, 1, "w", 3), error("/src/a.c", 5, 1, "e", 4);
    // Locations found on the text page arrive through the page's own signal, so it is recorded
    // next to the log's.
    QObject::connect(page.get(), &BuildLogWidget::locateBookmark, [this](const Bookmark &mark) { located.push_back(mark); });
    // Tool output comes line by line; the log ends each with its reset sequence and line feed.
    log.addPlainOutput(1, "compiling a.c");
    log.addPlainOutput(1, "a.c:2: warning: w", 0, warning);
    log.addPlainOutput(1, "a.c:5: error: e", 0, error);
    DiagnosticTextLogWidget *text = page->textView();
    // As the start-up sets up the build log's page: cycling by severity is the setting's default.
    text->setFilterBoxVisible(true);
    text->setShowFilterButtons(true);
    ASSERT_EQ(text->lineCount(), 4) << "three lines and the empty line the next output fills";
    // Index of the marked line, or -1 while no line is marked.
    auto currentLine = [text] { return text->markedLine() ? text->indexOfLine(text->markedLine()) : -1; };
    // The text page has to be the current one for the log's next and previous commands to step
    // through its lines.
    page->showView(1);
    EXPECT_TRUE(page->textPageCurrent());
    log.locateNext();
    EXPECT_EQ(currentLine(), 2) << "by severity the error comes first";
    log.locateNext();
    EXPECT_EQ(currentLine(), 1);
    log.locatePrevious();
    EXPECT_EQ(currentLine(), 2) << "back to the severer kind";
    // The filter hides the error line while it is still the marked one, so the search has to go on
    // from a line that is no longer shown.
    text->setFilterText("warning");
    log.locateNext();
    EXPECT_EQ(currentLine(), 1) << "the hidden error line is skipped";
    ASSERT_GE(located.size(), 3u);
    EXPECT_EQ(located.back().title(), "w");
}

// The log keeps its bookmarks in step with edits made after the build, and the text page must use
// the moved places rather than the numbers in the text, which still say 5 and 9.
TEST_F(BuildLogWidgetTest, TheTextPageLeadsToTheLineAsEditedSinceTheBuild)
{
    QObject::connect(page.get(), &BuildLogWidget::locateBookmark, [this](const Bookmark &mark) { located.push_back(mark); });
    log.addPlainOutput(1, "a.c:5:3: error: e", 0, Bookmark("/src/a.c", 5, 3, "e", 4));
    log.addPlainOutput(1, "a.c:9:1: warning: w", 0, Bookmark("/src/a.c", 9, 1, "w", 3));
    // Three lines typed at the top of the file, then the warning's line deleted.
    log.fileLinesChanged(Path("/src/a.c"), 1, 3);
    log.fileLinesChanged(Path("/src/a.c"), 12, -1);
    DiagnosticTextLogWidget *text = page->textView();
    page->showView(1);
    // Three ways to reach a location, one after the other: the log's command finds the error, the
    // page's command goes on to the warning, and a double click at the top left hits the first
    // line, the error again.
    log.locateNext();
    text->locateNextDiagnostic();
    text->selectWordAt(QPoint(0, 0));
    // Exactly one location for each of the three actions, although both the log's signal and the
    // page's are recorded.
    ASSERT_EQ(located.size(), 3u);
    EXPECT_EQ(located[0].line(), 8) << "next error: the error moved down by three lines";
    EXPECT_EQ(located[0].column(), 3);
    EXPECT_EQ(located[1].title(), "w");
    EXPECT_EQ(located[1].line(), 0) << "a deleted line leads to the file";
    EXPECT_EQ(located[1].column(), -1);
    EXPECT_EQ(located[2].line(), 8) << "a double click on the error line";
}

// Covers a segment with room left, one whose section runs over its end, and one without sections.
TEST_F(BuildLogWidgetTest, TheMemorySummaryShowsEachUsedSegmentWithItsSections)
{
    // The arguments are name, a second text, start, size and used bytes. The 0x600 used bytes
    // differ from the section's 1234 on purpose of the check below, which expects the sum of the
    // sections.
    SegmentInformation flash("FLASH", QString(), 0x1000, 0x1000, 0x600);
    SegmentInformation ram("RAM", QString(), 0x20000000, 0x100, 0);
    SegmentInformation unused("CCM", QString(), 0x10000000, 0x400, 0);
    SectionInformation text(".text", QString(), 0x1000, 1234, 1234);
    SectionInformation data(".data", QString(), 0x200000c0, 0x80, 0x80);
    const std::vector<MemorySummaryEntry> entries =
        MemorySummaryListViewItem::summarize({&flash, &ram, &unused}, {&data, &text});
    ASSERT_EQ(entries.size(), 2u) << "a segment with no sections and nothing used has no entry";
    EXPECT_EQ(entries[0].name, "FLASH");
    EXPECT_EQ(entries[0].used, 1234u);
    ASSERT_EQ(entries[0].ranges.size(), 1u);
    EXPECT_EQ(entries[0].ranges[0].colour, QColor(Qt::green));
    // 1234 of 4096 bytes is 30.127 percent, shown with one decimal.
    EXPECT_EQ(usagePercentText(entries[0].used, entries[0].size), "30.1%");
    // A section past the segment's end: green up to the end, red beyond.
    ASSERT_EQ(entries[1].ranges.size(), 2u);
    // .data starts 0xc0 bytes into RAM and is 0x80 long, so it ends at 0x140 while the segment
    // ends at 0x100: 0x40 bytes lie inside and 0x40 beyond.
    EXPECT_EQ(entries[1].ranges[0].offset, 0xc0u);
    EXPECT_EQ(entries[1].ranges[0].length, 0x40u);
    EXPECT_EQ(entries[1].ranges[1].colour, QColor(Qt::red));
    EXPECT_EQ(entries[1].ranges[1].length, 0x40u);
    // Both numbers are divided by 1024: 1234 gives 1.2 and 4096 gives 4.0.
    EXPECT_EQ(MemorySummaryListViewItem::usedText(entries[0], 0), "1.2 kB of 4.0 kB used");

    // The list owns its rows and deletes them with itself, so the plain new needs no matching
    // delete here.
    auto *item = new MemorySummaryListViewItem(page->listView(), page->listView()->lastTopLevelItem());
    for (const MemorySummaryEntry &entry : entries)
        item->addEntry(entry);
    page->show();
    QApplication::processEvents();
    // The height depends on the list's font, so it is set again once the page is shown and then
    // compared with the same formula.
    item->updateHeight();
    EXPECT_EQ(item->height(), 2 * QFontMetrics(page->listView()->font()).height() + 37);
    // The width stays at 252 although the row holds two meters; they share the space instead of
    // widening it.
    EXPECT_EQ(item->width(page->listView()->fontMetrics(), page->listView(), 0), 252);
    saveWindowScreenshot(page.get());
}

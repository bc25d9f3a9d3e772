// The build log's text page: filter buttons with their counts and settings, the "Filter output"
// box, ordering by building thread, and locating a diagnostic by double click, Ctrl and tool tip.
#include <buildlog/DiagnosticFilterButton.h>
#include <buildlog/DiagnosticFilterButtons.h>
#include <buildlog/DiagnosticTextLogWidget.h>

#include <gui/actions/CorvelAction.h>
#include <gui/actions/tests/MenuSettingsFixture.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <PaintCount.h>
#include <WindowScreenshot.h>

namespace {

// Every test works on a fresh parentless widget that lives inside the base fixture's lifetime:
// built after the base is set up and destroyed before it is torn down. Signals from the widget are
// recorded in located, so a test can tell a locate request from a click that did something else.
class DiagnosticTextLogWidgetTest : public MenuSettingsFixture
{
protected:
    void SetUp() override
    {
        MenuSettingsFixture::SetUp();
        log = std::make_unique<DiagnosticTextLogWidget>(nullptr);
        log->resize(800, 300);
        // The lambda stores a copy of the bookmark, so a test may look at it after the signal has
        // returned. The connection ends with the widget, which TearDown destroys while located
        // still exists.
        QObject::connect(log.get(), &DiagnosticTextLogWidget::locateBookmark,
                         [this](const Bookmark &mark) { located.push_back(mark); });
    }
    void TearDown() override
    {
        log.reset();
        MenuSettingsFixture::TearDown();
    }
    // As the start-up sets up the build log's page.
    void setUpAsBuildLog()
    {
        log->setShowLineIcons(true);
        log->setShowScrollBarMarkers(true);
        log->setOrderingAllowed(true);
        log->setFilterBoxVisible(true);
        log->setShowFilterButtons(true);
    }
    void diagnostic(const QString &text, int severity, int thread = 0)
    {
        log->appendDiagnostic(text + "\n", Bookmark("/src/main.c", 42, 7, text, severity), thread);
    }
    // The texts of the lines not hidden, in the shown order (the unclassified last line left out).
    QStringList shown() const
    {
        QStringList texts;
        for (int i = 0; i < log->lineCount(); ++i)
            if (!log->line(i)->isHidden() && !log->lineText(i).isEmpty())
                texts.append(log->lineText(i));
        return texts;
    }
    // Setting a value through this pointer reaches the widget by way of the settings, so a test
    // can drive it from the other side than the buttons and actions do.
    EnvironmentPropertyValue *setting(const char *key) { return settings->builtinValue(QLatin1String(key)); }

    std::unique_ptr<DiagnosticTextLogWidget> log;
    std::vector<Bookmark> located;
};

} // namespace

TEST_F(DiagnosticTextLogWidgetTest, TheButtonsCountEachClassAndRefreshTheirCaptionsSoonAfter)
{
    setUpAsBuildLog();
    // A child's isVisible() is true only once its parents are shown, so the visibility checks
    // below need this call.
    log->show();
    DiagnosticFilterButtons *buttons = log->filterButtons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->errorButton()->text(), "0 Errors");
    EXPECT_EQ(buttons->errorButton()->toolTip(), "Hide Error Lines");
    EXPECT_TRUE(buttons->errorButton()->isVisible());
    EXPECT_FALSE(buttons->warningButton()->isVisible()) << "hidden while empty";

    diagnostic("main.c:1: error: e", 4);
    diagnostic("main.c:2: warning: w", 3);
    diagnostic("main.c:3: warning: v", 3);
    log->appendLine("kept line\n", 0, UnfilteredLine);
    // No event loop has run since the lines were appended, so the timer cannot have fired yet and
    // the old caption must still stand.
    EXPECT_EQ(buttons->errorButton()->text(), "0 Errors") << "the captions wait for the timer";
    EXPECT_TRUE(buttons->updateTimer()->isActive());
    EXPECT_EQ(buttons->updateTimer()->interval(), 250);
    // Waiting runs the event loop, which lets the timer fire. Once the error caption has changed,
    // the warning button is expected to be up to date too, without a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons->errorButton()->text() == "1 Error"; }));
    EXPECT_EQ(buttons->warningButton()->text(), "2 Warnings");
    EXPECT_EQ(buttons->warningButton()->toolTip(), "Hide 2 Warning Lines");
    EXPECT_TRUE(buttons->warningButton()->isVisible());
    for (DiagnosticFilterButton *empty : {buttons->noteButton(), buttons->commandButton(), buttons->otherButton()})
        EXPECT_FALSE(empty->isVisible()) << empty->text().toStdString() << ": the kept line is not counted";
    saveWindowScreenshot(log.get());

    log->clear();
    EXPECT_EQ(buttons->errorButton()->text(), "0 Errors") << "at once, without the timer";
    EXPECT_FALSE(buttons->warningButton()->isVisible());

    // Output that erases the display takes the line being classified with it.
    diagnostic("main.c:4: error: \x1b[2Jafter the erase", 4);
    // The escape sequence erases the display, so "main.c:4: error: " goes and just the text behind
    // it stays. The counts are then read from count() and not from the captions, which may lag
    // behind until the timer fires.
    EXPECT_EQ(shown(), QStringList({"after the erase"}));
    for (DiagnosticFilterButton *button : {buttons->errorButton(), buttons->otherButton()})
        EXPECT_EQ(button->count(), 0) << button->text().toStdString() << ": no line of the erased output is counted";
}

TEST_F(DiagnosticTextLogWidgetTest, ButtonsAndTheFilterBoxHideLinesAndClearAllFiltersShowsThemAgain)
{
    setUpAsBuildLog();
    log->appendLine("gcc -c main.c\n", 0, CommandLine);
    diagnostic("main.c:1: error: e", 4);
    diagnostic("main.c:2: warning: w", 3);
    log->appendLine("kept line\n", 0, UnfilteredLine);
    DiagnosticFilterButtons *buttons = log->filterButtons();
    EXPECT_FALSE(log->clearFiltersButton()->isEnabled());

    // From here on the warning at index 2 is hidden, and the click must also have written the
    // setting, which the next checks read.
    QTest::mouseClick(buttons->warningButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({"gcc -c main.c", "main.c:1: error: e", "kept line"}));
    EXPECT_FALSE(setting("Environment/Build Log/Show Warnings")->boolValue()) << "the state is the setting";
    EXPECT_TRUE(log->clearFiltersButton()->isEnabled());
    diagnostic("main.c:9: warning: later", 3);
    EXPECT_TRUE(log->line(4)->isHidden()) << "an appended warning is hidden at once";

    // The opposite direction to the click above: the setting changes first, and both the button
    // and the lines have to follow.
    setting("Environment/Build Log/Show Command Lines")->setValue(false);
    EXPECT_FALSE(buttons->commandButton()->isShown()) << "the button follows its setting";
    EXPECT_EQ(shown(), QStringList({"main.c:1: error: e", "kept line"}));

    // The error line was the last one still subject to filtering; the text matches nothing in it,
    // so the unfiltered line alone remains.
    QTest::keyClicks(log->filterBox()->lineEdit(), "nothing matches");
    EXPECT_EQ(shown(), QStringList({"kept line"})) << "the kept line ignores the filter text";

    // The context menu offers the same five switches, checked as the buttons stand.
    CorvelPopupMenu menu(nullptr, "menu");
    log->populateContextMenu(&menu);
    QStringList entries;
    // The five switches and the separator behind them make six entries; what follows in the menu
    // is left unchecked.
    for (QAction *action : menu.actions().mid(0, 6))
        entries.append(action->isSeparator() ? "-" : action->text() + (action->isChecked() ? " (on)" : ""));
    EXPECT_EQ(entries, QStringList({"Show Command Lines", "Show Errors (on)", "Show Warnings", "Show Notes (on)",
                                    "Show Other Lines (on)", "-"}));

    log->clearAllFilters();
    EXPECT_TRUE(log->filterBox()->lineEdit()->text().isEmpty());
    EXPECT_FALSE(buttons->anyFilterActive());
    // The command, the error, both warnings and the kept line are back, including the warning that
    // was hidden as it arrived.
    EXPECT_EQ(shown().size(), 5);
    EXPECT_FALSE(log->clearFiltersButton()->isEnabled());
}

TEST_F(DiagnosticTextLogWidgetTest, OrderingByBuildingThreadFollowsTheSetting)
{
    setUpAsBuildLog();
    EXPECT_EQ(log->lineOrder(), TimeOrder);
    EXPECT_EQ(log->diagnosticCycleMode(), CycleBySeverity);
    log->appendLine("2> a\n", 2, OtherLine);
    log->appendLine("1> b\n", 1, OtherLine);
    log->appendLine("2> c\n", 2, OtherLine);
    log->appendLine("1> d\n", 1, OtherLine);
    EXPECT_EQ(shown(), QStringList({"2> a", "1> b", "2> c", "1> d"}));

    log->orderByBuildingThreadAction()->setOn(true);
    // Lines are grouped by ascending thread number and keep their order of arrival within a
    // thread.
    EXPECT_EQ(shown(), QStringList({"1> b", "1> d", "2> a", "2> c"}));
    EXPECT_EQ(setting("Environment/Build Log/Order")->value(), "Building Thread");
    log->appendLine("1> e\n", 1, OtherLine);
    // A line that arrives while ordered goes to the end of its thread's group, here in front of
    // "2> a", and not to the end of the log.
    EXPECT_EQ(shown(), QStringList({"1> b", "1> d", "1> e", "2> a", "2> c"}));
    log->setMaximumLines(4);
    // Five lines and the empty last one stand against a limit of 4, so two must go. They are the
    // oldest by arrival, "2> a" and "1> b", and not the first two as shown, which would be "1> b"
    // and "1> d".
    EXPECT_EQ(shown(), QStringList({"1> d", "1> e", "2> c"})) << "trimmed lines leave the order too";

    // Changing the setting must move the log and both actions together, and the remaining lines
    // return to their order of arrival.
    setting("Environment/Build Log/Order")->setValue(QStringLiteral("Time"));
    EXPECT_EQ(log->lineOrder(), TimeOrder);
    EXPECT_TRUE(log->orderByTimeAction()->isOn());
    EXPECT_FALSE(log->orderByBuildingThreadAction()->isOn());
    EXPECT_EQ(shown(), QStringList({"2> c", "1> d", "1> e"}));
}

TEST_F(DiagnosticTextLogWidgetTest, ADiagnosticIsLocatedByDoubleClickCtrlAndToolTip)
{
    setUpAsBuildLog();
    log->appendLine("plain words here\n", 0, OtherLine);
    diagnostic("main.c:42: error: e", 4);
    log->show();
    const int row = QFontMetrics(log->font()).lineSpacing() + 1;
    const int top = log->contentsRect().top();
    const QPoint onDiagnostic(log->contentsRect().left() + 60, top + row + row / 2);
    const QPoint onPlain(onDiagnostic.x(), top + row / 2);

    QTest::mouseDClick(log.get(), Qt::LeftButton, {}, onDiagnostic);
    // This has to be an ASSERT, since the next check reads the first element.
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0].line(), 42);
    EXPECT_EQ(log->markedLine(), log->line(1));
    QTest::mouseDClick(log.get(), Qt::LeftButton, {}, onPlain);
    EXPECT_EQ(located.size(), 1u) << "a line without a place selects its word instead";

    const int length = log->lineText(1).size();
    // The pointing hand needs three things at once: Ctrl held, a line with a bookmark, and a
    // column within its text. The checks below take away one of them at a time.
    EXPECT_EQ(log->mouseCursorAt(Qt::ControlModifier, 1, 3).shape(), Qt::PointingHandCursor);
    EXPECT_NE(log->mouseCursorAt(Qt::NoModifier, 1, 3).shape(), Qt::PointingHandCursor);
    EXPECT_NE(log->mouseCursorAt(Qt::ControlModifier, 1, length + 4).shape(), Qt::PointingHandCursor) << "past the text";
    EXPECT_NE(log->mouseCursorAt(Qt::ControlModifier, 0, 3).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(log->toolTipAt(1, 3), "/src/main.c:42:7");
    // The "./" in the bookmark's path is gone from the tip, and the directory, which the line's
    // text does not name, is present.
    log->appendDiagnostic("util.c:3: note: n\n", Bookmark("/src/./util.c", 3, 1, "n", 2), 0);
    EXPECT_EQ(log->toolTipAt(2, 3), "/src/util.c:3:1") << "the tip names the bookmark's path";
}

// Switching the scroll-bar markers off or on repaints the bar at once: the lines read the settings as
// it paints.
TEST_F(DiagnosticTextLogWidgetTest, TheMarkerSettingsRepaintTheScrollBar)
{
    setUpAsBuildLog();
    diagnostic("main.c:1: error: e", 4);
    log->show();
    // A window that is not yet exposed gets no paint events, so the counting must not begin
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(log.get()));
    PaintCount paints;
    // Paints still pending from showing the window are delivered before the filter is installed;
    // otherwise they could be counted as the effect of a setting. Qt drops a destroyed filter
    // object by itself, so the local counter may go before the bar does.
    QCoreApplication::processEvents();
    log->verticalBar()->installEventFilter(&paints);
    for (const char *key : {"Environment/Build Log/Show Errors In Vertical Scroll Bar",
                            "Environment/Build Log/Show Warnings In Vertical Scroll Bar"}) {
        const int before = paints.count;
        setting(key)->setValue(false);
        // A requested repaint arrives as an event, so the loop has to run before the count is
        // compared.
        QCoreApplication::processEvents();
        EXPECT_GT(paints.count, before) << key;
    }
    // With its setting off, the error line gives an invalid colour, which stands for no marker.
    EXPECT_FALSE(static_cast<DiagnosticTextLogLine *>(log->line(0))->markerColor().isValid());
}

// The header's tool buttons as the user clicks them: the order button opens its menu, whose entries
// switch the order, and the clear button clears every filter.
TEST_F(DiagnosticTextLogWidgetTest, TheOrderButtonsMenuAndTheClearButtonActWhenClicked)
{
    setUpAsBuildLog();
    log->appendLine("2> a\n", 2, OtherLine);
    log->appendLine("1> b\n", 1, OtherLine);
    log->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(log.get()));
    auto *order = log->findChild<CorvelToolButton *>("build-log-order");
    ASSERT_NE(order, nullptr);
    QStringList offered;
    const auto choose = [&](const QString &entry) {
        // The click does not return while the menu is open, so the choice has to be queued before
        // it and then runs inside the menu's own event loop. By the time choose() returns, offered
        // is filled and the order switched. A failed ASSERT in here leaves just this lambda.
        QTimer::singleShot(0, [&, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "the click opens the order menu";
            // The entries are noted before one is triggered, so the check marks show the order as
            // it was when the menu opened.
            offered.clear();
            for (QAction *action : menu->actions())
                offered << action->text() + (action->isChecked() ? " (on)" : "");
            for (QAction *action : menu->actions())
                if (action->text() == entry)
                    action->trigger();
            // Triggering an action from code does not close the menu; without this call the click
            // would go on waiting.
            menu->close();
        });
        QTest::mouseClick(order, Qt::LeftButton);
    };
    choose("Order By &Building Thread");
    EXPECT_EQ(offered, QStringList({"Order By &Time (on)", "Order By &Building Thread"}));
    EXPECT_EQ(log->lineOrder(), BuildingThreadOrder);
    EXPECT_EQ(shown(), QStringList({"1> b", "2> a"}));
    EXPECT_EQ(order->toolTip(), "Order By Building Thread");
    choose("Order By &Time");
    EXPECT_EQ(log->lineOrder(), TimeOrder);
    EXPECT_EQ(order->toolTip(), "Order By Time");

    // Both lines are of the other class, so switching that class off empties the view.
    QTest::mouseClick(log->filterButtons()->otherButton(), Qt::LeftButton);
    EXPECT_TRUE(shown().isEmpty());
    ASSERT_TRUE(log->clearFiltersButton()->isEnabled());
    QTest::mouseClick(log->clearFiltersButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({"2> a", "1> b"}));
    EXPECT_FALSE(log->clearFiltersButton()->isEnabled());
}

// This test leaves out setUpAsBuildLog(), so the widget has neither filter buttons nor permission
// to order its lines.
TEST_F(DiagnosticTextLogWidgetTest, TheTargetLogFiltersByWordsAloneAndKeepsItsOrder)
{
    log->setHighlightLinks(true);
    log->appendLine("2> b\n", 2, OtherLine);
    log->appendLine("1> a\n", 1, OtherLine);
    diagnostic("warning", 3);
    log->setLineOrder(BuildingThreadOrder);
    EXPECT_EQ(log->lineOrder(), NoLineOrder) << "ordering is not allowed";
    EXPECT_EQ(log->filterButtons(), nullptr);
    // Even when the filter is applied again, the build log's setting must not hide the warning
    // here, as this log has no class filter.
    setting("Environment/Build Log/Show Warnings")->setValue(false);
    log->applyFilter();
    EXPECT_EQ(shown(), QStringList({"2> b", "1> a", "warning"}));
    log->setFilterText("a");
    // The filter text matches anywhere in a line: "warning" contains an "a" as "1> a" does, while
    // "2> b" has none.
    EXPECT_EQ(shown(), QStringList({"1> a", "warning"}));
}

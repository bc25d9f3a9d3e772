// The variable windows without a debug session: data tips, the array-slice dialog, the autos
// window's line scanner and ageing, and the watch window's lines, renames, timer, end of a debug
// session and session element.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/ArrayStartSizeDialog.h>
#include <debugwindows/AutosWindow.h>
#include <debugwindows/DataTipText.h>
#include <debugwindows/DebuggerDisplaySettings.h>
#include <debugwindows/GlobalsWindow.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/PointerSizeDialog.h>
#include <debugwindows/VariableViewDynamicTip.h>
#include <debugwindows/VariableViewItem.h>
#include <debugwindows/WatchVariableView.h>
#include <debugwindows/WatchWindow.h>
#include <startup/VariableWindowsStartup.h>

#include <debugger/variables/TextVariableView.h>

#include <gui/actions/CorvelAction.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <input/CodeEditHost.h>

#include <QDomDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <WindowScreenshot.h>

namespace {
// These are the last parts of the settings' paths, so the spelling has to match the settings
// exactly. tipModes() runs through the whole list.
const char *const tipSettings[] = {"ASCII", "Binary", "Octal", "Decimal", "Unsigned Decimal", "Hexadecimal"};

// Gives the top-level names in list order, including empty ones. The row a watch view keeps at its
// end for typing a new expression therefore appears as a final "" in the expected lists.
QStringList topNames(Q3ListView *view)
{
    QStringList names;
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling())
        names << row->text(0);
    return names;
}
// A host window whose target is loading a program while the test says so.
class LoadingHostWindow : public GCCHostCorvelWindow
{
public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    // Replaces the question to the target with a flag, so a load can be pretended without any
    // target being connected.
    bool targetBusy() override { return loading; }
    bool loading = false;
};
} // namespace

// Nothing is evaluated on a target here. Rows are filled by hand or stay unevaluated, and handlers
// such as renamedItem() and comboActivated() are called directly.
class VariableWindowsTest : public MainWindowTest
{
protected:
    void tipModes(std::initializer_list<const char *> on)
    {
        for (const char *mode : tipSettings)
            setSetting(QByteArray("Environment/Debugger/Extended Tooltip Display Mode/").append(mode).constData(),
                       std::find_if(on.begin(), on.end(), [&](const char *m) { return QByteArray(m) == mode; }) != on.end()
                           ? "Yes"
                           : "No");
    }
};

TEST_F(VariableWindowsTest, TheRowTipShowsTheChosenBasesThenAddressSizeAndType)
{
    WatchVariableView view(nullptr);
    // A member row: its title is the expression that reads it, not the member's name.
    auto *row = new VariableViewItem(&view, nullptr, {}, {}, 0, "flags", "status.flags", {}, -1);
    // One byte holding 255 is written as 0xff in hexadecimal, two digits for the one byte.
    row->value = ExpressionValue::makeUnsigned(255, 1);
    row->state = VariableViewItem::Unchanged;
    row->byteSize = 1;
    // The angle brackets are there for the escaping: in the rich text of the tip they have to
    // appear as &lt; and &gt; or they would be taken for a tag.
    row->typeText = "map<int, char>";
    row->setText(VariableView::AddressColumn, "0x20000000");

    tipModes({});
    EXPECT_FALSE(anyExtendedTooltipMode());
    EXPECT_EQ(VariableViewDynamicTip::tipText(row), "") << "no tip at all, not even the details";

    tipModes({"Hexadecimal"});
    EXPECT_TRUE(extendedTooltipModeEnabled(16));
    EXPECT_FALSE(extendedTooltipModeEnabled(10));
    EXPECT_FALSE(extendedTooltipModeEnabled(3));
    const QString details = VariableView::tooltipRow("Address:&nbsp;", "0x20000000") +
                            VariableView::tooltipRow("Size:&nbsp;", "1") +
                            VariableView::tooltipRow("Type:&nbsp;", "map&lt;int, char&gt;");
    // The order is fixed: the rows of the chosen bases, an empty row as a gap, then address, size
    // and type.
    EXPECT_EQ(VariableViewDynamicTip::tipText(row),
              dataTipFrame("status.flags", VariableView::tooltipRow("Hexadecimal:&nbsp;", "0xff") + "<tr><td/><td/></tr>" + details));
    EXPECT_TRUE(dataTipFrame("T", "B").startsWith("<center><b>&nbsp;&nbsp;&nbsp;<u>T</u>"));

    // An error row, and a floating value, show the details only; a size of 0 has no size row.
    row->state = VariableViewItem::NotEvaluated;
    row->byteSize = 0;
    // The row still holds the value 255, so it is the NotEvaluated state that keeps the base rows
    // out. The gap row goes with them.
    EXPECT_EQ(VariableViewDynamicTip::tipText(row),
              dataTipFrame("status.flags", VariableView::tooltipRow("Address:&nbsp;", "0x20000000") +
                                        VariableView::tooltipRow("Type:&nbsp;", "map&lt;int, char&gt;")));
    row->state = VariableViewItem::Unchanged;
    // The same floating value is treated differently in two places: the tip of a row leaves the
    // bases out, while extendedValueRows(), called directly, includes them.
    row->value = ExpressionValue::makeFloating(8, 1.5);
    EXPECT_FALSE(VariableViewDynamicTip::tipText(row).contains("Hexadecimal"));
    EXPECT_TRUE(extendedValueRows(row->value).contains("Hexadecimal")) << "the editor's tip shows floats in bases";
}

TEST_F(VariableWindowsTest, TheValueRowsComeInTheirFixedOrderAndOnlyDecimalTakesTheFloatFormat)
{
    // The modes are given in another order than the rows are expected in, so the order must come
    // from extendedValueRows() itself.
    tipModes({"ASCII", "Binary", "Octal", "Decimal", "Unsigned Decimal", "Hexadecimal"});
    const QString rows = extendedValueRows(ExpressionValue::makeSigned(65, 1));
    QStringList labels;
    for (const char *label : {"Decimal:", "Hexadecimal:", "Binary:", "Octal:", "ASCII:", "Unsigned:"})
        labels << label;
    // Starting at -1 also catches a missing label: indexOf() then returns -1, which is not
    // greater. The search is case-sensitive, so "Decimal:" is not found inside "Hexadecimal:".
    int last = -1;
    for (const QString &label : labels) {
        const int at = rows.indexOf(label);
        EXPECT_GT(at, last) << label.toStdString();
        last = at;
    }
    EXPECT_TRUE(rows.contains(VariableView::tooltipRow("ASCII:&nbsp;", "A")));
    EXPECT_EQ(extendedValueRows(ExpressionValue::makeString("x", 1, 0)), "") << "not a number";
    tipModes({"Decimal"});
    setSetting("Environment/Debugger/Floating Point Format Display", "%.1f");
    // 2.25 lies exactly between 2.2 and 2.3 and is exact in binary, so the tie goes to the even
    // digit and %.1f prints 2.2.
    EXPECT_EQ(extendedValueRows(ExpressionValue::makeFloating(8, 2.25)), VariableView::tooltipRow("Decimal:&nbsp;", "2.2"));
}

// A settings file edited by hand or imported may hold any text as the float format: the windows show
// floats with the setting's default "%g", and printf never sees a format that would read an argument
// it is not given.
TEST_F(VariableWindowsTest, AFloatFormatFromTheSettingsFileThatIsNoFloatingConversionShowsTheDefault)
{
    createVariableWindows(window.get());
    window->localsWindow->resize(400, 200);
    window->localsWindow->show();
    VariableView *locals = window->localsWindow->view();
    const ExpressionValue half = ExpressionValue::makeFloating(8, 0.5);
    QTemporaryDir root, release;
    for (const char *format : {"%s", "%d %d", "%n", "%g%s", "%.3f"}) {
        writeTestFile(release, "settings.xml",
                      QByteArray("<!DOCTYPE Quenmark_Settings_File>\n<settings>\n"
                                 "  <setting name=\"Environment/Debugger/Extended Tooltip Display Mode/Decimal\">Yes</setting>\n"
                                 "  <setting name=\"Environment/Debugger/Default Variable Display Mode\">Decimal</setting>\n"
                                 "  <setting name=\"Environment/Debugger/Floating Point Format Display\">")
                          + format + "</setting>\n</settings>\n");
        // Nothing else selects these settings, so constructing the object makes them the current
        // ones that displayFloatFormat() reads. It lives for one turn of the loop.
        ARMHalvaneEnvironmentSettings fromFile(false, root.path(), release.path(), {});
        // The raw text is kept as it stands in the file. The fallback to "%g" therefore happens
        // when the format is used, not when it is read.
        ASSERT_EQ(fromFile.builtinValue("Environment/Debugger/Floating Point Format Display")->value(), format);
        // Of the five texts just "%.3f" is a single floating conversion. "%g%s" begins with a
        // valid one but would go on to read a second argument, so it counts as invalid as a whole.
        const bool valid = QByteArray(format) == "%.3f";
        EXPECT_EQ(displayFloatFormat(), valid ? format : "%g") << format << ": the text or the setting's default";
        const QString shown = valid ? "0.500" : "0.5";

        // A null parent puts the row at the top level; addValue() and finishListing() then follow
        // as for a one-variable listing. The value 0.5 reads "0.500" with %.3f and "0.5" with the
        // default.
        locals->setCurrentParent(nullptr);
        locals->addValue("f", "f", half, "double", "0x20000000");
        locals->finishListing();
        ASSERT_NE(locals->firstChild(), nullptr);
        EXPECT_EQ(locals->firstChild()->text(VariableView::ValueColumn), shown) << format << ": the Locals window";
        EXPECT_TRUE(extendedValueRows(half).contains(VariableView::tooltipRow("Decimal:&nbsp;", shown)))
            << format << ": the data tip";
        EXPECT_EQ(displayValueText(half, 10), shown) << format << ": the call stack's and tool tips' values";
        EXPECT_EQ(displaySettingsTextView()->valueText(half), shown) << format << ": the printed values";
        if (QByteArray(format) == "%s")
            saveWindowScreenshot(window->localsWindow);
        // The row is removed so that the next format is checked on a newly built one.
        locals->clear();
    }
    // The object made from the file is gone by now, so the fixture's own settings have to be made
    // current again.
    settings.makeCurrent();
}

TEST_F(VariableWindowsTest, TheSliceDialogsEnableOkOnlyWithTextAndReadNumbers)
{
    ArrayStartSizeDialog slice(nullptr, 4, 16);
    EXPECT_EQ(slice.windowTitle(), "Array Slice");
    EXPECT_EQ(slice.edit(0)->text(), "4");
    EXPECT_EQ(slice.edit(1)->text(), "16");
    QPushButton *ok = slice.button(CorvelDialog::Ok);
    EXPECT_TRUE(ok->isEnabled());
    slice.edit(1)->clear();
    EXPECT_FALSE(ok->isEnabled());
    // OK depends on there being text, not on the text being a number, which is why "x" enables it.
    // Reading the numbers happens in result().
    slice.edit(1)->setText("x");
    EXPECT_TRUE(ok->isEnabled());
    slice.edit(1)->setText("abc");
    // The 99 makes sure that the 0 checked below was written by result() and is not a leftover.
    // The start is the return value and the count comes back through the reference.
    unsigned count = 99;
    EXPECT_EQ(slice.result(count), 4u);
    EXPECT_EQ(count, 0u) << "a text that is no number gives 0";
    PointerSizeDialog size(nullptr, 8);
    EXPECT_EQ(size.windowTitle(), "Array Size");
    EXPECT_EQ(size.count(), 8u);
}

// The autos window with the expressions it would evaluate recorded.
class RecordingAutosWindow : public AutosWindow
{
public:
    using AutosWindow::AutosWindow;
    // Scans one line the way the window would. nextToken() loads the first token, as
    // collectExpressions() works on the current one, and token kind 1 marks the end of the line.
    // The loop ends because collectExpressions() moves past what it has read.
    QStringList scan(const QString &line)
    {
        found.clear();
        setLineText(line);
        nextToken();
        while (tokenKind() != 1)
            collectExpressions(Path(), 0);
        return found;
    }
    QStringList found;

protected:
    // Takes the place of the evaluation, so the scanner can be tested without a frame. Each hit is
    // appended in the order in which it is found.
    void addAutoExpression(const Path &, int, const QString &text) override { found << text; }
};

TEST_F(VariableWindowsTest, TheAutosScannerFindsIdentifiersMembersAndIndexes)
{
    RecordingAutosWindow autos("&Autos", QIcon(), "AutosWindow", window.get(), "$ide_autos_window");
    // A constant index gives the element as an expression of its own, so buf[3] is listed, whereas
    // buf[i] gives buf and i separately. Dotted members are listed prefix by prefix: a, a.b,
    // a.b.c. A name directly before a parenthesis is left out as a call, and in "10_km" the number
    // ends at the underscore, leaving _km as an identifier.
    struct Case {
        const char *line;
        QStringList expressions;
    } cases[] = {
        {"x = buf[3] + s.count;", {"x", "buf", "buf[3]", "s", "s.count"}},
        {"y = buf[i];", {"y", "buf", "i"}},
        {"f(a)", {"a"}},
        {"p->next", {"p", "next"}},
        {"0x10", {}},
        {"x = 10_km;", {"x", "_km"}},
        {"   ", {}},
        {"a.b.c = 1;", {"a", "a.b", "a.b.c"}},
        {"q(r(s))", {"s"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autos.scan(c.line), c.expressions) << c.line;
    // Brackets nested past reason are scanned level by level instead of exhausting the stack.
    EXPECT_EQ(autos.scan(QString(100000, '(') + "z"), QStringList{"z"});
}

TEST_F(VariableWindowsTest, TheToolStripsStartWithTheFormatsAndTheDockSitesFollowThePerspective)
{
    LocalsWindow locals("&Locals", QIcon(), "LocalsWindow", window.get(), "$ide_locals_window");
    AutosWindow autos("&Autos", QIcon(), "AutosWindow", window.get(), "$ide_autos_window");
    WatchWindow first("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    WatchWindow second("Watch &2", QIcon(), "Watch2Window", window.get(), "$ide_watch_window");
    // Collects the texts of the tool buttons in the order in which findChildren() returns them.
    // The first six are compared exactly, and of what follows just the presence of one button is
    // checked.
    const auto stripTexts = [](DisplayWindow *shown) {
        QStringList texts;
        for (QToolButton *button : shown->dockToolbar()->findChildren<QToolButton *>())
            texts << button->text();
        return texts;
    };
    const QStringList formats{"Binary", "Octal", "Unsigned", "Hexadecimal", "Decimal", "Character"};
    EXPECT_EQ(stripTexts(&locals).mid(0, 6), formats);
    EXPECT_EQ(stripTexts(&autos).mid(0, 6), formats);
    EXPECT_TRUE(stripTexts(&autos).contains("Delete All Watches"));
    EXPECT_FALSE(stripTexts(&locals).contains("Delete All Watches"));
    for (VariableWindow *shown : std::initializer_list<VariableWindow *>{&locals, &autos}) {
        EXPECT_EQ(shown->defaultDockSite("Debug"), "*DockRightMiddle");
        EXPECT_EQ(shown->defaultDockSite("Edit"), "DockRightMiddle");
    }
    // Both watch windows share one object name, as the constructor arguments show, yet just the
    // first gets the starred site in the "Debug" perspective. The object name alone therefore
    // cannot decide the site.
    EXPECT_EQ(first.defaultDockSite("Debug"), "*DockRightMiddle");
    EXPECT_EQ(second.defaultDockSite("Debug"), "DockRightMiddle");
    EXPECT_EQ(first.objectName(), "$ide_watch_window");
    // A new view starts with the connection text. The proper message for the main window's state
    // appears once updateStateMessage() has been called.
    EXPECT_EQ(locals.view()->overlayText(), "No target connection");
    locals.updateStateMessage();
    EXPECT_EQ(locals.view()->overlayText(), "Not debugging");
}

TEST_F(VariableWindowsTest, WatchesFollowInsertedAndRemovedLines)
{
    WatchWindow watch("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    const Path file("/work/app/main.c"), other("/work/app/other.c");
    // The lines are chosen around the edits below: a lies before both of them, b and c fall into
    // the range removed later, and d lies behind it. The watch e is in another file and must not
    // move at all.
    for (auto [line, name] : {std::pair{9, "a"}, {11, "b"}, {12, "c"}, {14, "d"}})
        watch.addWatch(file, line, name);
    watch.addWatch(other, 12, "e");
    const auto lines = [&] {
        QStringList texts;
        for (Q3ListViewItem *row = watch.view()->firstChild(); row; row = row->nextSibling())
            if (!row->text(0).isEmpty())
                texts << row->text(0) + ":" + QString::number(static_cast<VariableViewItem *>(row)->line);
        return texts;
    };
    // Three lines inserted at 10 leave a at 9 and move b from 11 to 14, c from 12 to 15 and d from
    // 14 to 17.
    watch.editorLinesChanged(file, 10, 3);
    EXPECT_EQ(lines(), (QStringList{"a:9", "b:14", "c:15", "d:17", "e:12"}));
    // A negative count removes lines: 14 and 15 go, together with b and c, and d moves up from 17
    // to 15.
    watch.editorLinesChanged(file, 14, -2);
    EXPECT_EQ(lines(), (QStringList{"a:9", "d:15", "e:12"})) << "watches in the removed lines go";
}

TEST_F(VariableWindowsTest, AWatchOutsideASessionIsKeptUnevaluatedAndOnlyOnceForAPlace)
{
    WatchWindow watch("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    const Path file("/work/app/main.c");
    watch.addWatch(file, 10, "count");
    watch.addWatch(file, 10, "count");
    EXPECT_EQ(topNames(watch.view()), (QStringList{"count", ""}));
    auto *row = static_cast<VariableViewItem *>(watch.view()->firstChild());
    EXPECT_EQ(row->state, VariableViewItem::NotEvaluated);
    EXPECT_EQ(row->format, VariableView::defaultDisplayFormat());
    EXPECT_TRUE(row->renameEnabled(0));
    EXPECT_EQ(watch.view()->selectedItem(), row) << "the second addition selects the first";
    watch.addWatch(file, 11, "count");
    EXPECT_EQ(topNames(watch.view()), (QStringList{"count", "count", ""}));
    // An empty expression adds nothing, so the count stays at two watches and the placeholder.
    watch.addWatch(file, 12, "");
    EXPECT_EQ(watch.view()->childCount(), 3);
    watch.removeWatch(Path(), 0, "count");
    EXPECT_EQ(topNames(watch.view()), (QStringList{"count", ""}));
    watch.removeWatch(Path(), 0, "missing");
    EXPECT_EQ(watch.view()->childCount(), 2);
}

TEST_F(VariableWindowsTest, RenamingAWatchDeletesEmptiesRefusesDuplicatesAndReevaluates)
{
    WatchWindow watch("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    watch.addWatch(Path("/a.c"), 3, "alpha");
    watch.addWatch(Path("/a.c"), 4, "beta");
    VariableView *view = watch.view();
    auto *alpha = static_cast<VariableViewItem *>(view->firstChild());
    ASSERT_EQ(alpha->text(0), "alpha");

    // Typing a name that is already watched puts back the name the row had when it was clicked.
    watch.clickedItem(alpha, QPoint(), 0);
    // The cell is changed before the handler is called, as an in-place editor would leave it. The
    // old name then exists nowhere but in what clickedItem() remembered, so without the click
    // there would be nothing to put back.
    alpha->setText(0, "beta");
    watch.renamedItem(alpha, 0, "beta");
    EXPECT_EQ(alpha->text(0), "alpha");
    // The refusal also selects the row that already has the name.
    EXPECT_EQ(view->selectedItem()->text(0), "beta");

    // A new name is evaluated in place, keeping the row's scope.
    watch.renamedItem(alpha, 0, "  gamma  ");
    EXPECT_EQ(topNames(view), (QStringList{"gamma", "beta", ""}));
    auto *gamma = static_cast<VariableViewItem *>(view->firstChild());
    // The row object is reused and the surrounding blanks are trimmed off. The path and line given
    // when the watch was added therefore still decide where the new expression is evaluated.
    EXPECT_EQ(gamma, alpha);
    EXPECT_EQ(gamma->expression, "gamma");
    EXPECT_EQ(gamma->line, 3);

    // An emptied name deletes the row and leaves one placeholder.
    watch.renamedItem(gamma, 0, "   ");
    // Blanks alone count as empty after the trimming. The row is deleted here, so the pointers
    // alpha and gamma must not be used any more.
    EXPECT_EQ(topNames(view), (QStringList{"beta", ""}));
    // Typing into the placeholder adds a watch and a new placeholder.
    Q3ListViewItem *placeholder = view->lastTopLevelRow();
    watch.renamedItem(placeholder, 0, "delta");
    // The count of empty names guards against a second placeholder being left behind when the
    // first one turns into a watch.
    EXPECT_EQ(topNames(view).count(""), 1);
    EXPECT_TRUE(topNames(view).contains("delta"));
    EXPECT_TRUE(view->lastTopLevelRow()->text(0).isEmpty());
}

TEST_F(VariableWindowsTest, TheUpdateTimerRunsWithTheChosenPeriod)
{
    WatchWindow watch("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    CorvelComboBox *box = watch.frequencyBox();
    ASSERT_EQ(box->count(), 7);
    EXPECT_EQ(box->itemText(1), "Twice a Second");
    EXPECT_EQ(box->toolTip(), "Real time update frequency");
    // Index 0 switches the timer off and the other entries choose a period in milliseconds: 500
    // for index 1, 1000 for 2 and 5000 for 6.
    watch.comboActivated(1);
    EXPECT_TRUE(watch.updateTimer()->isActive());
    EXPECT_EQ(watch.updateTimer()->interval(), 500);
    watch.comboActivated(6);
    EXPECT_EQ(watch.updateTimer()->interval(), 5000);
    watch.comboActivated(0);
    EXPECT_FALSE(watch.updateTimer()->isActive());
    // Setting the index from code does not activate the entry, so the timer is still off. start()
    // then reads the box and begins with its 1000 ms, and reset() stops the timer again.
    box->setCurrentIndex(2);
    watch.start(nullptr, QString());
    EXPECT_EQ(watch.updateTimer()->interval(), 1000);
    watch.reset();
    EXPECT_FALSE(watch.updateTimer()->isActive());
}

TEST_F(VariableWindowsTest, TheEndOfADebugSessionKeepsEachWatchAndItsChoices)
{
    WatchWindow watch("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    watch.addWatch(Path("/a.c"), 3, "p");
    watch.addWatch(Path("/a.c"), 4, "q");
    auto *p = static_cast<VariableViewItem *>(watch.view()->firstChild());
    // The choices are set directly on the row, as the menus of a running session would leave them.
    p->format = 16;
    p->userDisplay = p->explicitChoice = p->isPointer = true;
    p->mode = 2;
    p->count = 5;
    p->setListField("next");
    // The child stands for a fetched value and belongs to p. It has to go with the session,
    // because what it shows came from the target.
    new VariableViewItem(p, nullptr);
    watch.reset();
    ASSERT_EQ(topNames(watch.view()), (QStringList{"p", "q", ""}));
    // The first row is looked up again, since reset() may have replaced the row that p points to.
    auto *kept = static_cast<VariableViewItem *>(watch.view()->firstChild());
    EXPECT_EQ(kept->format, 16);
    EXPECT_EQ(kept->count, 5);
    EXPECT_EQ(kept->mode, 2);
    EXPECT_TRUE(kept->userDisplay);
    EXPECT_EQ(kept->listField, "next");
    EXPECT_EQ(kept->childCount(), 0);
    EXPECT_EQ(kept->text(1), "");
    EXPECT_EQ(kept->path, Path("/a.c"));
}

TEST_F(VariableWindowsTest, TheSessionElementGivesBackTheSameWatches)
{
    QTemporaryDir base;
    WatchWindow first("Watch &1", QIcon(), "Watch1Window", window.get(), "$ide_watch_window");
    // The three watches cover the forms a place can take: a file below the session's folder, a
    // file elsewhere, and no file at all.
    first.addWatch(Path(base.path() + "/app/main.c"), 12, "counter");
    first.addWatch(Path("/elsewhere/x.c"), 3, "x");
    // This overload takes a name and an expression: the row is titled r0 but evaluates $r0. Both
    // have to be stored, because the expression cannot be derived from the title.
    first.addWatch("r0", "$r0");
    auto *x = static_cast<VariableViewItem *>(first.view()->firstChild()->nextSibling());
    ASSERT_EQ(x->text(0), "x");
    x->userDisplay = true;
    x->count = 4;
    x->mode = 2;
    first.frequencyBox()->setCurrentIndex(3);
    // Making the first window current is what gives its element the "active" mark, and restoring
    // that mark makes the second window the current one.
    WatchWindow::setCurrentWatchWindow(&first);

    QDomDocument document;
    QDomElement element = document.createElement("Watch1");
    document.appendChild(element);
    first.saveSession(document, element, base.path());
    const QDomElement watches = element.firstChildElement("Watches");
    EXPECT_EQ(watches.attribute("active"), "1");
    // The period is stored as the entry's text, not as its index, and is found again by that text.
    EXPECT_EQ(watches.attribute("update"), "Two Seconds");
    QStringList files;
    for (QDomElement point = watches.firstChildElement("Watchpoint"); !point.isNull();
         point = point.nextSiblingElement("Watchpoint"))
        files << point.attribute("filename");
    // Three watches give three elements, so the placeholder row is not saved.
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], "app/main.c") << "relative to the session's folder";
    EXPECT_EQ(files[1], "/elsewhere/x.c");

    WatchWindow second("Watch &2", QIcon(), "Watch2Window", window.get(), "$ide_watch_window");
    second.restoreSession(document, element, base.path());
    EXPECT_EQ(WatchWindow::currentWatchWindow(), &second);
    EXPECT_EQ(second.frequencyBox()->currentText(), "Two Seconds");
    EXPECT_EQ(topNames(second.view()), topNames(first.view()));
    // The lists are walked in step and the walk ends with the shorter one. The comparison of the
    // names just before is what reveals a missing row.
    for (Q3ListViewItem *a = first.view()->firstChild(), *b = second.view()->firstChild(); a && b;
         a = a->nextSibling(), b = b->nextSibling()) {
        auto *before = static_cast<VariableViewItem *>(a), *after = static_cast<VariableViewItem *>(b);
        EXPECT_EQ(after->expression, before->expression);
        EXPECT_EQ(after->path, before->path) << before->text(0).toStdString();
        EXPECT_EQ(after->line, before->line);
        EXPECT_EQ(after->format, before->format);
        EXPECT_EQ(after->count, before->count);
        EXPECT_EQ(after->userDisplay, before->userDisplay);
    }

    // Missing and malformed parts read as defaults or fewer watches; an unknown period text
    // replaces the current entry's text.
    QDomDocument odd;
    // The element without a name is dropped even though it has an expression, and the unknown
    // element is skipped. A radix of 0 becomes format -1, and the missing line reads as 0.
    odd.setContent(QStringLiteral("<Watch1><Watches update='Sometimes'><Other/><Watchpoint name='n' expression='n' radix='0'/>"
                                  "<Watchpoint name='' expression='m'/></Watches></Watch1>"));
    second.restoreSession(odd, odd.documentElement(), base.path());
    // Restoring replaces the list: the three watches from the first restore are gone and n stands
    // alone before the placeholder.
    ASSERT_EQ(topNames(second.view()), (QStringList{"n", ""}));
    auto *n = static_cast<VariableViewItem *>(second.view()->firstChild());
    EXPECT_EQ(n->line, 0);
    EXPECT_EQ(n->format, -1);
    EXPECT_FALSE(n->userDisplay);
    EXPECT_EQ(second.frequencyBox()->currentText(), "Sometimes");
}

TEST_F(VariableWindowsTest, OutsideASessionTheLocalsKeepTheirRowsAndTheGlobalsEmpty)
{
    // The main window has to be visible, or the two windows would not count as visible after
    // show().
    showWindow();
    LocalsWindow locals("&Locals", QIcon(), "LocalsWindow", window.get(), "$ide_locals_window");
    GlobalsWindow globals("&Globals", QIcon(), "GlobalsWindow", window.get(), "$ide_globals_window");
    for (VariableWindow *shown : std::initializer_list<VariableWindow *>{&locals, &globals}) {
        // A row made by hand stands for one left from an earlier listing, so it can be seen
        // whether an update keeps or removes it.
        auto *kept = new VariableViewItem(shown->view(), nullptr);
        kept->setText(VariableView::ExpressionColumn, "x");
        shown->show();
        ASSERT_TRUE(shown->isVisible());
        // With the window visible the update runs within this call, so the next line can check it
        // without waiting.
        shown->invalidate();
        EXPECT_TRUE(shown->isUpToDate());
    }
    EXPECT_EQ(locals.view()->childCount(), 1) << "the debugger cannot be read: the locals stay";
    EXPECT_EQ(globals.view()->childCount(), 0) << "no frame: nothing is listed";
}

TEST_F(VariableWindowsTest, TheStartUpMakesTheThreeWindowsWithTheirNamesAndSorting)
{
    createVariableWindows(window.get());
    // A sort column of -1 means that the list is not sorted. The Autos rows stay in the order in
    // which they are added, while Locals and Globals sort by column 0.
    const struct {
        VariableWindow *shown;
        const char *title, *stem, *object;
        int sortColumn;
    } windows[] = {
        {window->localsWindow, "Locals", "LocalsWindow", "$ide_locals_window", 0},
        {window->globalsWindow, "Globals", "GlobalsWindow", "$ide_globals_window", 0},
        {window->autosWindow, "Autos", "AutosWindow", "$ide_autos_window", -1},
    };
    for (const auto &w : windows) {
        ASSERT_NE(w.shown, nullptr) << w.stem;
        EXPECT_EQ(w.shown->windowTitle(), w.title);
        EXPECT_EQ(w.shown->dockWindowName(), w.stem);
        EXPECT_EQ(w.shown->objectName(), w.object);
        EXPECT_EQ(w.shown->view()->sortColumn(), w.sortColumn) << w.stem;
    }
    for (int index = 0; index < 4; ++index) {
        WatchWindow *watch = window->watchWindows[index];
        ASSERT_NE(watch, nullptr) << index;
        EXPECT_EQ(watch->windowTitle(), QString("Watch %1").arg(index + 1));
        EXPECT_EQ(watch->dockWindowName(), QString("Watch%1Window").arg(index + 1));
        EXPECT_EQ(watch->objectName(), "$ide_watch_window");
        // Each window is registered under the short name "Watch1" to "Watch4", which differs from
        // its dock name "Watch1Window" and so on.
        EXPECT_EQ(window->sessionObjects.value(QString("Watch%1").arg(index + 1)), watch);
    }
    EXPECT_EQ(WatchWindow::currentWatchWindow(), window->watchWindows[0]);
}

TEST_F(VariableWindowsTest, TheEditorsAddToWatchBringsUpTheWatchWindowWhileRunningStoppedOrLoading)
{
    // The fixture's window is destroyed first, so that two main windows do not exist side by side.
    window.reset();
    auto loadingWindow = std::make_unique<LoadingHostWindow>(&macros, QString());
    // Ownership moves to the fixture in the next line. The plain pointer keeps access to the
    // derived class's loading flag and is valid as long as the fixture holds the window.
    LoadingHostWindow *shown = loadingWindow.get();
    window = std::move(loadingWindow);
    const struct {
        int mode;
        bool loading, shows;
    } cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {3, false, true}, {0, true, true}};
    for (const auto &c : cases) {
        shown->mode = c.mode;
        shown->loading = c.loading;
        // The answer is asked through the editor's host interface, not from the window. Modes 2
        // and 3 are enough by themselves, and in mode 0 a load in progress is enough.
        EXPECT_EQ(CodeEditHost::current().isDebugging(), c.shows) << c.mode << " " << c.loading;
    }
    // The mode goes back to 0 so that the window is not torn down as if it were in a session.
    shown->mode = 0;
}

// Increment from a hidden watch window's menu: the window comes up and its list has the focus.
TEST_F(VariableWindowsTest, ADataCommandBringsUpTheViewsWindowAndFocusesTheView)
{
    createVariableWindows(window.get());
    window->show();
    window->activateWindow();
    // Keyboard focus can be given just within an active window, so the check at the end depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The second watch window is used, not the current first one, so the command must find the
    // window that belongs to the view.
    WatchWindow *watch = window->watchWindows[1];
    watch->addWatch("counter", "counter");
    VariableView *view = watch->view();
    Q3ListViewItem *row = view->firstChild();
    while (row && row->text(VariableView::ExpressionColumn) != "counter")
        row = row->nextSibling();
    ASSERT_NE(row, nullptr);
    view->setSelected(row, true);
    window->hideWindow(watch);
    ASSERT_FALSE(watch->isVisible());
    // autoFocus is off while the command runs, so the focus checked below must come from the
    // command itself.
    window->autoFocus = false;
    view->dataIncrement();
    window->autoFocus = true;
    EXPECT_TRUE(watch->isVisible());
    // Visibility is checked at once, but the focus may arrive with later events and is therefore
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }));
}

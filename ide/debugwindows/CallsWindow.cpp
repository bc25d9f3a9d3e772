/*
 * Fills a list with one row per call frame and keeps its optional columns in step with the
 * call-stack settings. The constructor looks the settings up and then sets up the columns;
 * updateDisplay rebuilds the rows from the debugger, works out the stack sizes in a second pass
 * and marks the selected frame last. Commands on a row act on the list's current item and go
 * through the followed main window, which does the switching, the opening of source and the
 * reaching of the breakpoint window.
 */
#include "CallsWindow.h"

#include "BreakpointWindow.h"
#include "CallFrameArgumentsText.h"
#include "CallStackItem.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <settings/EnvironmentSettings.h>

#include <QPainter>

namespace {
// The order is that of the Option values, which index this table, the options array and the two
// tables in setUpColumns; a new option needs an entry in each.
const char *const optionKeys[] = {
    "Environment/Call Stack/Show Call Address", "Environment/Call Stack/Show Call Location",
    "Environment/Call Stack/Show Stack Pointer", "Environment/Call Stack/Show Stack Usage",
    "Environment/Call Stack/Show Cumulative Stack Usage"};

// The go-to-source picture: a page with lines.
QPixmap sourcePicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3.5, 1.5, 9, 13));
    // Lines at y 5, 8 and 11; the half pixel centres the one-pixel pen on a pixel row.
    for (int y = 5; y <= 11; y += 3)
        painter.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
    return picture;
}
} // namespace

CallsWindow::CallsWindow(QWidget *parent)
    : DisplayWindow(QStringLiteral("&Call Stack"), QPixmap(), "CallsWindow", parent, "$ide_calls_window", {}, false)
{
    goToSourceCommand = new CorvelAction(QStringLiteral("Go To Source Code"), QIcon(sourcePicture()),
                                         QStringLiteral("&Go To Source Code"), QKeySequence(), this,
                                         "CallWindowGoToSourceAction");
    connect(goToSourceCommand, &Q3Action::activated, this, &CallsWindow::goToSource);
    switchToFrameCommand = new CorvelAction(QStringLiteral("Switch To Frame"), QIcon(CallStackItem::selectedFrameIcon()),
                                            QStringLiteral("&Switch To Frame"), QKeySequence(), this,
                                            "CallWindowSwitchToFrameAction");
    connect(switchToFrameCommand, &Q3Action::activated, this, &CallsWindow::switchToFrame);
    GUIBuilder::populate(dockToolbar(), QStringLiteral("CallWindowStrip"));

    CorvelListView *list = addListView(new CorvelListView(this));
    list->setOverlayText(QStringLiteral("No calls"), 0xF21, -1);
    // This is column 0 and it is never removed, which is why 0 can mean "not shown" for the
    // optional columns.
    list->addColumn(QStringLiteral("Function"));
    list->header()->setStretchEnabled(true, 0);
    list->header()->setClickEnabled(false);
    list->setAllColumnsShowFocus(true);
    // A sort column of -1 turns sorting off, so the rows stay in the order updateDisplay inserts
    // them.
    list->setSorting(-1);
    enableStatusTexts(QStringLiteral("No selected context"));
    setFocusProxy(list);
    dockToolbar()->setFocusProxy(list);

    // Over a row the row's menu stands in for the display menu.
    connect(list, &Q3ListView::contextMenuRequested, this, &CallsWindow::callContextMenuRequested);
    // The slot takes no argument: the clicked item is dropped and the list's current item is read
    // instead.
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &CallsWindow::switchToFrame);
    connect(list, &Q3ListView::returnPressed, this, &CallsWindow::switchToFrame);
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key, const QString &, const QString &) { settingChanged(key); });
    // The setting objects are kept rather than their values, so optionSet sees a later change.
    // This must come before setUpColumns, which would otherwise find every option off.
    for (int option = 0; option < OptionCount; ++option)
        options[option] = environmentSetting(QLatin1String(optionKeys[option]));
    setUpColumns();
}

QString CallsWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Debug") ? QStringLiteral("*DockBottomRight") : QStringLiteral("DockBottomRight");
}

void CallsWindow::showMessage(const QString &text)
{
    listView()->setOverlayText(text, 0xF21, -1);
}

QStringList CallsWindow::callStackLines(bool innermostFirst) const
{
    QStringList lines;
    SymbolicDebuggerInterface *debugger = this->debugger();
    if (!debugger)
        return lines;
    // With three frames and the flag clear, steps 0, 1 and 2 read frames 2, 1 and 0.
    const int count = debugger->frameCount();
    for (int step = 0; step < count; ++step) {
        ElfDwarfFrame *frame = debugger->frame(innermostFirst ? step : count - 1 - step);
        // A fresh location for each frame, so that a frame the debugger cannot describe does not
        // take over the name of the one before it.
        DebuggerLocation location;
        debugger->frameInfo(frame, location);
        lines << (location.function.isEmpty()
                      ? QStringLiteral("Unknown function at ") + debugger->codeAddressText(location.pc)
                      : location.function + QLatin1Char('(') + frameParametersText(debugger, frame) + QLatin1Char(')'));
    }
    return lines;
}

SymbolicDebuggerInterface *CallsWindow::debugger() const
{
    // A debugger handed in wins even when the main window has one of its own.
    if (testDebugger)
        return testDebugger;
    CorvelWindow *window = followedWindow();
    return window ? window->debugger() : nullptr;
}

bool CallsWindow::optionSet(Option option) const
{
    // A setting that was not found counts as off.
    return options[option] && options[option]->boolValue();
}

bool CallsWindow::stackUsageInBytes() const
{
    return windowSettingOn("Environment/Call Stack/Show Stack Usage In Bytes");
}

bool CallsWindow::cumulativeStackUsageInBytes() const
{
    return windowSettingOn("Environment/Call Stack/Show Cumulative Stack Usage In Bytes");
}

void CallsWindow::setUpColumns()
{
    CorvelListView *list = listView();
    // The stack pointer alone is shown without the header.
    list->header()->setVisible(optionSet(ShowCallLocation) || optionSet(ShowCallAddress) || optionSet(ShowStackUsage) ||
                               optionSet(ShowCumulativeStackUsage));
    int *const columns[] = {&callAddressColumn, &fileColumn, &stackPointerColumn, &frameSizeColumn, &stackUsedColumn};
    // Removed from the highest number down, since taking a column out shifts those after it. With
    // the call address in column 1 and the frame size in column 2, column 2 goes first and the
    // stored 1 still holds.
    for (int option = OptionCount - 1; option >= 0; --option)
        if (*columns[option] != 0)
            list->removeColumn(*columns[option]);
    const char *const titles[] = {"Call Address", "File", "Stack Pointer", "Frame Size", "Stack Used"};
    // The shown columns are numbered from 1 up in option order, which the removal above relies on
    // at the next call.
    for (int option = 0; option < OptionCount; ++option)
        *columns[option] = optionSet(Option(option)) ? list->addColumn(QLatin1String(titles[option])) : 0;
    // Without the test for 0 a hidden column would right-align the function names.
    for (int column : {frameSizeColumn, stackUsedColumn})
        if (column != 0)
            list->setColumnAlignment(column, Qt::AlignRight);
}

void CallsWindow::settingChanged(const QString &key)
{
    // The prefix also lets through settings that have no column, such as the units and the row
    // order, because the rows depend on them.
    if (!key.startsWith(QLatin1String("Environment/Call Stack")))
        return;
    setUpColumns();
    CorvelWindow *window = followedWindow();
    if (window && window->mode == 3)
        updateDisplay();
}

void CallsWindow::clearFrames()
{
    listView()->clear();
}

void CallsWindow::markCurrentFrame(int frameIndex)
{
    CorvelListView *list = listView();
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling()) {
        auto *item = dynamic_cast<CallStackItem *>(row);
        if (!item)
            continue;
        // Every row gets its flag in the same pass, so the row marked before loses its mark. An
        // index without a row clears all marks and leaves the list's current item alone.
        const bool current = item->frameIndex() == frameIndex;
        item->setCurrentFrame(current);
        if (current)
            list->setCurrentItem(item);
    }
}

void CallsWindow::repaintRows()
{
    listView()->viewport()->update();
}

void CallsWindow::start(ProjectElement *, const QString &) {}

void CallsWindow::reset()
{
    DisplayWindow::reset();
    clearFrames();
}

void CallsWindow::switchToFrame()
{
    CorvelWindow *window = followedWindow();
    // The cast yields null both for no current item and for a row of another type; either way
    // nothing is selected.
    if (auto *row = dynamic_cast<CallStackItem *>(listView()->currentItem()); row && window)
        window->selectCallFrame(row->frameIndex());
}

void CallsWindow::goToSource()
{
    auto *row = dynamic_cast<CallStackItem *>(listView()->currentItem());
    CorvelWindow *window = followedWindow();
    if (row && !row->location().isEmpty() && window)
        window->locateTextEditor(row->location(), 0, row->line());
}

void CallsWindow::toggleBreakpoint()
{
    auto *row = dynamic_cast<CallStackItem *>(listView()->currentItem());
    CorvelWindow *window = followedWindow();
    if (row && !row->location().isEmpty() && window && window->breakpointWindow)
        window->breakpointWindow->toggleBreakpoint(row->location(), row->line());
}

void CallsWindow::callContextMenuRequested(Q3ListViewItem *item, const QPoint &position, int)
{
    // The item only decides which menu opens; the commands in it act on the list's current row.
    if (!item) {
        popupContextMenu(position);
        return;
    }
    CorvelPopupMenu menu(this, "call-stack-popup");
    goToSourceCommand->addTo(&menu);
    switchToFrameCommand->addTo(&menu);
    menu.addSeparator();
    if (Q3Action *toggle = registeredAction("BreakpointToggle"))
        toggle->addTo(&menu);
    clearShortcuts(&menu);
    // The call returns once the menu is closed, so the menu can live on the stack. The first
    // action is the one placed at the position.
    menu.exec(position, menu.actions().value(0));
}

void CallsWindow::updateDisplay()
{
    SymbolicDebuggerInterface *frames = debugger();
    // Without a debugger the rows already shown stay; it is reset that removes them.
    if (!frames)
        return;
    updateStateMessage();
    clearFrames();
    const int count = frames->frameCount();
    const bool mostRecentAtTop = windowSettingOn("Environment/Call Stack/Most Recent At Top", true);
    CorvelWindow *window = followedWindow();
    // Without a main window the innermost frame counts as the selected one.
    const int selected = window ? window->selectedFrameIndex() : 0;
    // Indexed by frame index, not by position in the list, so the size pass below works for either
    // row order. The lower bound keeps a negative count from turning into a huge size.
    std::vector<CallStackItem *> rows(size_t(std::max(count, 0)));
    CallStackItem *last = nullptr;
    for (int step = 0; step < count; ++step) {
        const int index = mostRecentAtTop ? step : count - 1 - step;
        // Each row is inserted after the previous one; the first has null there.
        last = rows[size_t(index)] = new CallStackItem(this, last, index, frames);
    }
    // A frame uses the stack between its own pointer and its caller's; the outermost counts none.
    uint32_t used = 0;
    // Runs from the outermost frame inwards so that each total includes the frame's callers. With
    // stack pointers 0x1000, 0x1010 and 0x1030 for frames 0 to 2, the sizes are 0x10, 0x20 and 0,
    // and the totals 0x30, 0x20 and 0.
    for (int index = count - 1; index >= 0; --index) {
        const uint32_t size =
            index + 1 < count ? uint32_t(rows[size_t(index + 1)]->stackPointer() - rows[size_t(index)]->stackPointer()) : 0;
        used += size;
        rows[size_t(index)]->setStackSizes(size, used);
    }
    markCurrentFrame(selected);
}

/*
 * Extends the text log with classified lines, filter buttons, a second line order and stepping
 * through diagnostics. An appended line is first given its thread, kind and number, then its text,
 * and is then counted and perhaps hidden. In building thread order, orderedLines holds the same
 * lines sorted anew, and the overridden access methods read it instead of the base class's list.
 * Every removal must therefore reach both lists. Order, cycle mode and filters are kept in
 * environment settings, whose changes come back through slots.
 */
#include "DiagnosticTextLogWidget.h"

#include "DiagnosticFilterButtons.h"

#include <base/core/Path.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ActionGroup.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QHBoxLayout>
#include <QSpacerItem>

#include <algorithm>

namespace {

const char orderKey[] = "Environment/Build Log/Order";
const char cycleKey[] = "Text Editor/Diagnostic Cycle Mode";

// A missing setting reads as an empty string, which orderSetting and cycleSetting turn into
// NoLineOrder and NoCycleMode, as they do with any text they do not know.
QString settingText(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value ? value->effectiveValue() : QString();
}

int orderSetting()
{
    const QString text = settingText(orderKey);
    return text == QLatin1String("Time") ? TimeOrder : text == QLatin1String("Building Thread") ? BuildingThreadOrder
                                                                                                  : NoLineOrder;
}

int cycleSetting()
{
    const QString text = settingText(cycleKey);
    return text == QLatin1String("Cycle Through Diagnostics In Order")       ? CycleInOrder
           : text == QLatin1String("Cycle Through Diagnostics By Severity") ? CycleBySeverity
                                                                             : NoCycleMode;
}

// Lines of two building threads go by thread, all others by arrival.
bool goesBefore(const DiagnosticTextLogLine *a, const DiagnosticTextLogLine *b)
{
    if (a->buildingThread >= 1 && b->buildingThread >= 1 && a->buildingThread != b->buildingThread)
        return a->buildingThread < b->buildingThread;
    return a->sequenceNumber < b->sequenceNumber;
}

} // namespace

DiagnosticTextLogWidget::DiagnosticTextLogWidget(QWidget *parent) : TextLogWidget(parent)
{
    setCopyEscapeSequences(false);
    // The lines read these as the markers are painted: a switch of one repaints the bar.
    for (const char *key : {"Environment/Build Log/Show Errors In Vertical Scroll Bar",
                            "Environment/Build Log/Show Warnings In Vertical Scroll Bar"})
        if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key)))
            connect(value, &EnvironmentPropertyValue::changed, verticalBar(), [this] { verticalBar()->update(); });
}

// The other methods reach thread, kind and bookmark through diagnostic(), so the log's lines have
// to be of this class.
TextLogWidgetLine *DiagnosticTextLogWidget::createLine(const QString &text, TextAttributes attributes)
{
    return new DiagnosticTextLogLine(text, attributes);
}

// Fills in the log's present last line rather than making one: the fields are set first, then
// appendText writes the text. A diagnostic's bookmark must already be in place.
void DiagnosticTextLogWidget::appendLine(const QString &text, int buildingThread, int kind)
{
    DiagnosticTextLogLine *last = diagnostic(lastLine());
    last->buildingThread = buildingThread;
    last->kind = kind;
    // The base class's count is asked for by name, since the override counts orderedLines in
    // thread order. It gives the arrival number that goesBefore compares.
    last->sequenceNumber = TextLogWidget::lineCount();
    // Done before the text is written, because in thread order line() and indexOfLine() find a
    // line through orderedLines alone.
    if (order == BuildingThreadOrder)
        insertOrdered(last);
    const int clearsBefore = clears;
    appendText(text);
    // An erase-display sequence in the text cleared the log, and the line with it.
    if (!filterButtonsShown || clears != clearsBefore)
        return;
    // True for warnings and errors, whose markers the bar paints.
    if (buttons->countLine(last))
        verticalBar()->update();
    if (isLineFilteredOut(last))
        setLineHidden(last, true);
}

void DiagnosticTextLogWidget::appendDiagnostic(const QString &text, const Bookmark &bookmark, int buildingThread)
{
    // Set before appendLine, which counts and filters the line by the bookmark's severity.
    diagnostic(lastLine())->bookmark = bookmark;
    appendLine(text, buildingThread, DiagnosticLine);
}

// A binary search finds the place. With lines of threads 1, 1 and 2 stored, a later line of thread
// 1 goes to index 2, ahead of the line of thread 2.
void DiagnosticTextLogWidget::insertOrdered(DiagnosticTextLogLine *line)
{
    orderedLines.insert(std::lower_bound(orderedLines.begin(), orderedLines.end(), line, goesBefore), line);
}

// Searches by pointer, and ignores a line that is not listed, such as the last line before its
// append.
void DiagnosticTextLogWidget::removeOrderedLine(TextLogWidgetLine *line)
{
    const auto found = std::find(orderedLines.begin(), orderedLines.end(), line);
    if (found != orderedLines.end())
        orderedLines.erase(found);
}

void DiagnosticTextLogWidget::setShowFilterButtons(bool show)
{
    filterButtonsShown = show;
    // The header is built once, on the first request to show it; later calls change just the flag.
    if (!show || buttons)
        return;
    setHeaderVisible(true);
    buttons = new DiagnosticFilterButtons(headerBar());
    connect(buttons, &DiagnosticFilterButtons::buttonToggled, this, &DiagnosticTextLogWidget::applyFilter);
    headerLayout()->addWidget(buttons);
    headerLayout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));

    clearButton = new CorvelToolButton(headerBar(), "build-log-clear-filters");
    clearButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear-all")));
    clearButton->setAutoRaise(true);
    clearButton->setToolTip(QStringLiteral("Clear All Filters"));
    connect(clearButton, &QToolButton::clicked, this, &DiagnosticTextLogWidget::clearAllFilters);
    headerLayout()->addWidget(clearButton);

    auto *group = new Q3ActionGroup(this, "build-log-order-group", true);
    byTime = new CorvelAction(QStringLiteral("Order By Time"), QIcon::fromTheme(QStringLiteral("view-sort-ascending")),
                              QStringLiteral("Order By &Time"), QKeySequence(), group, "build-log-order-by-time", true);
    byThread = new CorvelAction(QStringLiteral("Order By Building Thread"),
                                QIcon::fromTheme(QStringLiteral("view-list-tree")),
                                QStringLiteral("Order By &Building Thread"), QKeySequence(), group,
                                "build-log-order-by-thread", true);
    group->add(byTime);
    group->add(byThread);
    connect(byTime, &Q3Action::toggled, this, &DiagnosticTextLogWidget::setOrderByTime);
    connect(byThread, &Q3Action::toggled, this, &DiagnosticTextLogWidget::setOrderByBuildingThread);
    auto *menu = new CorvelPopupMenu(this, "build-log-order-menu");
    byTime->addTo(menu);
    byThread->addTo(menu);
    orderButton = new CorvelToolButton(headerBar(), "build-log-order");
    orderButton->setAutoRaise(true);
    orderButton->setMenu(menu);
    connect(orderButton, &QToolButton::clicked, orderButton, &CorvelToolButton::openPopup);
    headerLayout()->addWidget(orderButton);

    // Needs the two actions and the order button made above, as it checks the action and gives its
    // icon and text to the button.
    setLineOrder(orderSetting());
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(orderKey)))
        connect(value, &EnvironmentPropertyValue::changed, this, &DiagnosticTextLogWidget::lineOrderPropertyChanged);
    setCycleMode(cycleSetting());
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(cycleKey)))
        connect(value, &EnvironmentPropertyValue::changed, this, &DiagnosticTextLogWidget::cycleOrderPropertyChanged);
    updateContentsMargins();
    updateClearFiltersButton();
}

// Switches between the base class's list and orderedLines, then brings the menu, the order button
// and the setting into line. It is reached from the menu as well as from the setting.
void DiagnosticTextLogWidget::setLineOrder(int wanted)
{
    if (!orderingAllowed || wanted == order)
        return;
    beginUpdate();
    // Emptied for every change of order, so that no stale list is left when the thread order is
    // given up.
    orderedLines.clear();
    if (wanted == BuildingThreadOrder) {
        // The last line is unclassified; the next append inserts it.
        for (int i = 0; i + 1 < TextLogWidget::lineCount(); ++i)
            insertOrdered(diagnostic(TextLogWidget::line(i)));
    }
    // Set before the action and the setting are touched: the call that comes back from either with
    // the same order then ends at the check at the top.
    order = wanted;
    endUpdate(ClearSelection | UpdateScrollBars);
    if (CorvelAction *chosen = wanted == BuildingThreadOrder ? byThread : byTime) {
        chosen->setOn(true);
        orderButton->setIcon(chosen->iconSet());
        orderButton->setToolTip(chosen->text());
    }
    // Written only when it differs, so an order that came from the setting is not stored again.
    if (orderSetting() != wanted)
        if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(orderKey)))
            value->setValue(wanted == TimeOrder             ? QStringLiteral("Time")
                            : wanted == BuildingThreadOrder ? QStringLiteral("Building Thread")
                                                            : QString());
}

// The action also reports being switched off, which is ignored here: the action switched on sets
// the order.
void DiagnosticTextLogWidget::setOrderByTime(bool on)
{
    if (on)
        setLineOrder(TimeOrder);
}

void DiagnosticTextLogWidget::setOrderByBuildingThread(bool on)
{
    if (on)
        setLineOrder(BuildingThreadOrder);
}

void DiagnosticTextLogWidget::lineOrderPropertyChanged()
{
    setLineOrder(orderSetting());
}

void DiagnosticTextLogWidget::cycleOrderPropertyChanged()
{
    setCycleMode(cycleSetting());
}

// Enabled when a button is off or the filter box holds text. Does nothing until the header has
// been built.
void DiagnosticTextLogWidget::updateClearFiltersButton()
{
    if (clearButton && buttons)
        clearButton->setEnabled(buttons->anyFilterActive() || !filterBox()->lineEdit()->text().isEmpty());
}

// The kind is tested first, so an unfiltered line stays visible whatever the buttons and the
// filter box say. Any other line must pass its button and then the base class's filter.
bool DiagnosticTextLogWidget::isLineFilteredOut(TextLogWidgetLine *line) const
{
    const DiagnosticTextLogLine *candidate = diagnostic(line);
    if (candidate->kind == UnfilteredLine)
        return false;
    if (buttons && buttons->filtersOut(candidate))
        return true;
    return TextLogWidget::isLineFilteredOut(line);
}

void DiagnosticTextLogWidget::applyFilter()
{
    if (!filteringEnabled)
        return;
    TextLogWidget::applyFilter();
    updateClearFiltersButton();
    verticalBar()->update();
}

void DiagnosticTextLogWidget::clearAllFilters()
{
    if (!buttons)
        return;
    // Each button switched on calls applyFilter, and clearing the box may too. With the flag down
    // these return at once, and a single pass over the log follows at the end.
    filteringEnabled = false;
    buttons->showAll();
    if (filterBox())
        filterBox()->lineEdit()->clear();
    filteringEnabled = true;
    applyFilter();
}

// Can run in the middle of appendLine, when the appended text holds an erase-display sequence. The
// raised counter tells appendLine that its line is gone and must not be touched.
void DiagnosticTextLogWidget::clear()
{
    ++clears;
    if (filterButtonsShown)
        buttons->resetCounts();
    // Holds pointers to the base class's lines, so it is emptied before those are cleared.
    orderedLines.clear();
    verticalBar()->update();
    TextLogWidget::clear();
}

// The items work on the settings the filter buttons listen to, so a choice made here also switches
// the matching button.
void DiagnosticTextLogWidget::populateContextMenu(QMenu *menu)
{
    if (filterButtonsShown) {
        for (const char *key : {"Environment/Build Log/Show Command Lines", "Environment/Build Log/Show Errors",
                                "Environment/Build Log/Show Warnings", "Environment/Build Log/Show Notes",
                                "Environment/Build Log/Show Other Lines"})
            GUIBuilder::addPropertyItem(menu, environmentSetting(QLatin1String(key)), QString());
        menu->addSeparator();
    }
    TextLogWidget::populateContextMenu(menu);
}

// In thread order the last line is left out until its append inserts it, so this can be one less
// than the base class's count.
int DiagnosticTextLogWidget::lineCount() const
{
    return order == BuildingThreadOrder ? int(orderedLines.size()) : TextLogWidget::lineCount();
}

TextLogWidgetLine *DiagnosticTextLogWidget::line(int index) const
{
    if (order != BuildingThreadOrder)
        return TextLogWidget::line(index);
    return index >= 0 && index < int(orderedLines.size()) ? orderedLines[size_t(index)] : nullptr;
}

int DiagnosticTextLogWidget::indexOfLine(const TextLogWidgetLine *wanted) const
{
    if (order != BuildingThreadOrder)
        return TextLogWidget::indexOfLine(wanted);
    const auto found = std::find(orderedLines.begin(), orderedLines.end(), wanted);
    return found == orderedLines.end() ? -1 : int(found - orderedLines.begin());
}

// Starts a walk that nextLine and previousLine continue. In thread order the position is a plain
// index that inserting and removing lines do not adjust, so each walk should begin here.
TextLogWidgetLine *DiagnosticTextLogWidget::seekLine(int index)
{
    if (order != BuildingThreadOrder)
        return TextLogWidget::seekLine(index);
    if (index < 0 || index >= int(orderedLines.size()))
        return nullptr;
    orderedIterator = index;
    return orderedLines[size_t(index)];
}

TextLogWidgetLine *DiagnosticTextLogWidget::nextLine()
{
    if (order != BuildingThreadOrder)
        return TextLogWidget::nextLine();
    if (orderedIterator < 0 || orderedIterator >= int(orderedLines.size()))
        return nullptr;
    // Past the end the index stays there, and both directions return null until the next seekLine.
    ++orderedIterator;
    return orderedIterator < int(orderedLines.size()) ? orderedLines[size_t(orderedIterator)] : nullptr;
}

TextLogWidgetLine *DiagnosticTextLogWidget::previousLine()
{
    if (order != BuildingThreadOrder)
        return TextLogWidget::previousLine();
    // At index 0 the position is kept and null returned.
    if (orderedIterator <= 0 || orderedIterator >= int(orderedLines.size()))
        return nullptr;
    return orderedLines[size_t(--orderedIterator)];
}

// The lines leave orderedLines first, while the iterators still lead to them.
TextLogWidgetLines::iterator DiagnosticTextLogWidget::eraseLines(TextLogWidgetLines::iterator first,
                                                                  TextLogWidgetLines::iterator last)
{
    if (order == BuildingThreadOrder)
        for (auto it = first; it != last; ++it)
            removeOrderedLine(*it);
    return TextLogWidget::eraseLines(first, last);
}

// First means first to arrive. In thread order that line can stand anywhere in orderedLines, so it
// is fetched from the base class and removed by pointer; removeLastLine does the same at the other
// end.
void DiagnosticTextLogWidget::removeFirstLine()
{
    if (order == BuildingThreadOrder)
        removeOrderedLine(TextLogWidget::line(0));
    TextLogWidget::removeFirstLine();
}

void DiagnosticTextLogWidget::removeLastLine()
{
    if (order == BuildingThreadOrder)
        removeOrderedLine(TextLogWidget::line(TextLogWidget::lineCount() - 1));
    TextLogWidget::removeLastLine();
}

void DiagnosticTextLogWidget::locate(DiagnosticTextLogLine *found, bool ensureVisible)
{
    setMarkedLine(found, ensureVisible);
    emit locateBookmark(found->bookmark);
}

// Walks from index to the end or the start of the log and locates the first visible line with a
// bookmark of the given severity; 6 accepts any severity. When seekLine finds no line at index,
// the answer is false, which lets callers pass the place just beyond the marked line without
// checking it.
bool DiagnosticTextLogWidget::locateFrom(int index, int severity, bool forward)
{
    for (TextLogWidgetLine *each = seekLine(index); each; each = forward ? nextLine() : previousLine()) {
        DiagnosticTextLogLine *candidate = diagnostic(each);
        if (!candidate->isHidden() && !candidate->bookmark.isNull()
            && (severity == 6 || candidate->bookmark.kind() == severity)) {
            locate(candidate, true);
            return true;
        }
    }
    return false;
}

bool DiagnosticTextLogWidget::locateDiagnosticFrom(int index, int severity)
{
    return locateFrom(index, severity, true);
}

void DiagnosticTextLogWidget::locateNextDiagnostic()
{
    const int marked = markedLine() ? indexOfLine(markedLine()) : -1;
    bool found = false;
    if (cycleMode == CycleBySeverity) {
        const int kind = marked >= 0 ? diagnostic(markedLine())->bookmark.kind() : 5;
        found = locateDiagnosticFrom(marked + 1, kind);
        for (int lower = kind - 1; !found && lower >= 1; --lower)
            found = locateDiagnosticFrom(0, lower);
    } else {
        // Wraps to the top, so a lone diagnostic is located again on each call.
        found = locateDiagnosticFrom(marked + 1, 6) || locateDiagnosticFrom(0, 6);
    }
    if (!found)
        setMarkedLine(nullptr, false);
}

void DiagnosticTextLogWidget::locatePreviousDiagnostic()
{
    const int marked = markedLine() ? indexOfLine(markedLine()) : -1;
    const int last = lineCount() - 1;
    bool found = false;
    if (cycleMode == CycleBySeverity) {
        const int kind = marked >= 0 ? diagnostic(markedLine())->bookmark.kind() : 0;
        found = locateFrom(marked >= 0 ? marked - 1 : last, kind, false);
        for (int higher = kind + 1; !found && higher <= 5; ++higher)
            found = locateFrom(last, higher, false);
    } else {
        found = locateFrom(marked >= 0 ? marked - 1 : last, 6, false) || locateFrom(last, 6, false);
    }
    if (!found)
        setMarkedLine(nullptr, false);
}

// Gives null for a line without a bookmark and for a column outside its text, so the hand cursor
// and the place's tool tip do not appear in the blank space beside a line.
DiagnosticTextLogLine *DiagnosticTextLogWidget::locatedLineAt(int index, int column) const
{
    TextLogWidgetLine *found = line(index);
    if (!found || diagnostic(found)->bookmark.isNull() || column < 0)
        return nullptr;
    const int end = rawIndexAtColumn(found, visualColumn(found, found->text().size() - 1), false);
    return column < end ? diagnostic(found) : nullptr;
}

QCursor DiagnosticTextLogWidget::mouseCursorAt(Qt::KeyboardModifiers modifiers, int index, int column) const
{
    // Control must be the sole modifier; with Shift held as well, the base class chooses the
    // cursor.
    if (modifiers == Qt::ControlModifier && locatedLineAt(index, column))
        return Qt::PointingHandCursor;
    return TextLogWidget::mouseCursorAt(modifiers, index, column);
}

QString DiagnosticTextLogWidget::toolTipAt(int index, int column) const
{
    const DiagnosticTextLogLine *found = locatedLineAt(index, column);
    const QString path = found ? found->bookmark.path().toString() : QString();
    if (!path.isEmpty())
        return path + QLatin1Char(':') + QString::number(found->bookmark.line()) + QLatin1Char(':')
               + QString::number(found->bookmark.column());
    return TextLogWidget::toolTipAt(index, column);
}

// The position's y is a line index. A line with a bookmark is marked and its place reported
// instead of a word being selected; no scrolling is asked for.
void DiagnosticTextLogWidget::selectWordAt(const QPoint &position)
{
    TextLogWidgetLine *found = line(position.y());
    if (!found || diagnostic(found)->bookmark.isNull()) {
        TextLogWidget::selectWordAt(position);
        return;
    }
    locate(diagnostic(found), false);
}

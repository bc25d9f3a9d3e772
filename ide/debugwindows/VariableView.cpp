/*
 * Turns the values a debugger lists into tree rows that can outlive one listing, so that a change
 * since the last one can be marked. addExpression stores the context and starts a listing, which
 * comes back through begin, addValue, the struct and array pairs and end. These go through
 * listRow, which looks an expression up below currentParent and updates its row or makes a new
 * one; parents is the stack of enclosing groups. Rows still Stale when finishListing runs are
 * deleted. The rest wires a view to its window and settings and shares the width out among the
 * columns.
 */
#include "VariableView.h"

#include "VariableViewDynamicTip.h"
#include "VariableViewItem.h"
#include "VariableWindow.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/link/ParserException.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/combos/ComboBoxText.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

namespace {
// Null when there is no main window, so a caller has to test the result before using it.
SymbolicDebuggerInterface *sessionDebugger()
{
    return corvelWindow ? corvelWindow->debugger() : nullptr;
}

// Indexed by Option, so the order here must follow that enum. install() appends each name to the
// window's stem, which gives for example "Environment/LocalsWindow/Show Address Column".
const char *const optionNames[VariableView::OptionCount] = {
    "Show Address Column",   "Show Size Column",     "Show Type Column",
    "Show Member Functions", "Show Digit Separator", "Show Struct Offsets",
};
} // namespace

VariableView::VariableView(QWidget *parent, bool watch) : CorvelListView(parent), watch(watch)
{
    // One space in the item font plus a pixel; every column width is counted in this unit.
    charWidth = QFontMetrics(CorvelListView::itemFont(this, 0, false, false, true)).horizontalAdvance(QLatin1Char(' ')) + 1;
    for (const char *header : {"Expression", "Value", "Address", "Size", "Type"})
        addColumn(QLatin1String(header), 1);
    setItemMargin(1);
    setRootIsDecorated(true);
    setStyleFlags(HorizontalGrid | VerticalGrid);
    setAllColumnsShowFocus(true);
    header()->setStretchEnabled(true, 0);
    // -1 means unsorted: rows stay where the listing put them, and changeSortColumn takes this
    // value as leave to sort.
    setSorting(-1);
    createPropertyClasses();
    createActions();
    dynamicTip = new VariableViewDynamicTip(viewport());
    connect(this, &Q3ListView::contextMenuRequested, this, &VariableView::contextMenuRequested);
    connect(this, qOverload<Q3ListViewItem *, int, const QString &>(&Q3ListView::itemRenamed), this,
            &VariableView::renamedItem);
    connect(this, qOverload<Q3ListViewItem *, const QPoint &, int>(&Q3ListView::clicked), this,
            &VariableView::clickedItem);
    connect(this, qOverload<Q3ListViewItem *>(&Q3ListView::selectionChanged), this, &VariableView::selectionChanged);
    connect(this, &Q3ListView::expanded, this, &VariableView::itemExpanded);
    // A header click sorts a view that is not sorted yet; the list view's own re-sorting stays out.
    disconnect(header(), &Q3Header::clicked, this, nullptr);
    connect(header(), &Q3Header::clicked, this, &VariableView::changeSortColumn);
    if (EnvironmentPropertyValue *mode = environmentSetting(QStringLiteral("Environment/Debugger/Default Variable Display Mode")))
        connect(mode, &EnvironmentPropertyValue::changed, this, &VariableView::displayModeChanged);
    updateActions(nullptr);
}

VariableView::~VariableView()
{
    // The rows reach back into the view while they go.
    Q3ListView::clear();
    delete dynamicTip;
}

// An index outside 0 to 6 falls back to the first name: 3 gives "Watch1Window", while -1 and 7
// both give "LocalsWindow". The name is part of the settings path and of the tool strip's name, so
// changing one cuts the window off from both.
QString VariableView::windowName(int windowIndex)
{
    static const char *const names[] = {"LocalsWindow", "GlobalsWindow", "AutosWindow", "Watch1Window",
                                        "Watch2Window", "Watch3Window",  "Watch4Window"};
    return QLatin1String(names[windowIndex >= 0 && windowIndex < 7 ? windowIndex : 0]);
}

// The options have to be fetched before the connections and the first column widths, since both
// read them. A setting that is not found stays null: it is not connected, and optionOn takes it as
// off.
void VariableView::install(VariableWindow *window, VariableView *view, const QString &stoppedMessage, int windowIndex)
{
    window->setView(view);
    const QString stem = QStringLiteral("Environment/") + windowName(windowIndex) + QLatin1Char('/');
    for (int which = 0; which < OptionCount; ++which)
        view->options[which] = environmentSetting(stem + QLatin1String(optionNames[which]));
    const auto follow = [view](Option which, void (VariableView::*slot)()) {
        if (EnvironmentPropertyValue *setting = view->options[which])
            connect(setting, &EnvironmentPropertyValue::changed, view, slot);
    };
    follow(ShowAddress, &VariableView::updateAddressColumn);
    follow(ShowSize, &VariableView::updateSizeColumn);
    follow(ShowType, &VariableView::updateTypeColumn);
    // These three have no column of their own, so they share one slot instead of a width update
    // each.
    for (Option which : {ShowMemberFunctions, ShowDigitSeparator, ShowStructOffsets})
        if (EnvironmentPropertyValue *setting = view->options[which])
            connect(setting, &EnvironmentPropertyValue::changed, view, &VariableView::environmentOptionChanged);
    view->initialiseColumnWidths();
    if (!stoppedMessage.isEmpty())
        window->enableStatusTexts(stoppedMessage);
    WidgetStrip *strip = window->dockToolbar();
    window->installToolbar(strip);
    strip->addStretch();
    auto *exportAction = new CorvelAction(QStringLiteral("Export to Text Editor"), QString(), QKeySequence(), view,
                                          "RegistersExportAsText");
    exportAction->setStatusTip(QStringLiteral("Exports the contents of the variable window to a new text editor"));
    connect(exportAction, &Q3Action::activated, window, &VariableWindow::exportAsText);
    auto *copyAction =
        new CorvelAction(QStringLiteral("Copy To Clipboard"), QString(), QKeySequence(), view, "RegistersCopyToClipboard");
    copyAction->setStatusTip(QStringLiteral("Copies the contents of the variable window to the clipboard"));
    connect(copyAction, &Q3Action::activated, window, &VariableWindow::copyToClipboard);
    // The strip's order comes from these calls, not from the order of creation: copy stands before
    // export.
    copyAction->addTo(strip);
    exportAction->addTo(strip);
    strip->addSeparator();
    window->setToolActions(exportAction, copyAction);
    GUIBuilder::populate(strip, windowName(windowIndex) + QStringLiteral("Strip"));
    window->setFocusProxy(view);
    window->setListView(view);
}

bool VariableView::optionOn(Option which) const
{
    return options[which] && options[which]->boolValue();
}

// The parent, the spare row and the stack all point at rows, so they are dropped before the rows
// are deleted. Restarting the counter makes nextOrdinal() begin at 0 again for the new contents.
void VariableView::clear()
{
    currentParent = spareRow = nullptr;
    parents.clear();
    CorvelListView::clear();
    rowCounter = 0;
}

// Falls back from the selected item to the current one. The rtti test guards the cast, so an item
// of another kind gives null just as an empty view does.
VariableViewItem *VariableView::selectedRow() const
{
    Q3ListViewItem *item = selectedItem();
    if (!item)
        item = currentItem();
    return item && item->rtti() == VariableViewItem::Rtti ? static_cast<VariableViewItem *>(item) : nullptr;
}

// Walks all the siblings, so the cost grows with the number of top-level rows. Null when the view
// is empty or its last item is of another kind.
VariableViewItem *VariableView::lastTopLevelRow() const
{
    Q3ListViewItem *last = nullptr;
    for (Q3ListViewItem *row = firstChild(); row; row = row->nextSibling())
        last = row;
    return last && last->rtti() == VariableViewItem::Rtti ? static_cast<VariableViewItem *>(last) : nullptr;
}

ElfDwarfFrame *VariableView::mainFrame()
{
    return corvelWindow ? corvelWindow->currentFrame() : nullptr;
}

// File, path and line are those stored when the row was made, but the frame is the one current
// now. An expression evaluated again therefore keeps its scope and sees the present frame.
EvaluationContext VariableView::rowContext(const VariableViewItem *row)
{
    EvaluationContext context;
    context.fileName = row->fileName;
    context.frame = mainFrame();
    context.path = row->path;
    context.line = row->line;
    return context;
}

// Without a session this throws with an empty text, which lets a caller tell that case from a
// parse error that has a message.
void VariableView::addExpression(const EvaluationContext &given, const QString &name, const QString &expression)
{
    SymbolicDebuggerInterface *debugger = sessionDebugger();
    if (!debugger)
        throw ParserException(QString());
    // A query left over from a listing that broke off would otherwise mark the first row of this
    // one as a pointer or an array.
    clearPendingQueries();
    EvaluationContext evaluated = given;
    // The mapping replaces file name and path together so that they keep naming the same file.
    // With an empty path the given context is used unchanged.
    if (!given.path.isEmpty()) {
        const QPair<QString, Path> mapped = corvelWindow->mapDebugFilePath(given.path);
        evaluated.fileName = mapped.first;
        evaluated.path = mapped.second;
    }
    // Stored before the listing starts, because listRow stamps new rows with it.
    context = evaluated;
    debugger->listExpression(evaluated, name, expression, this);
}

namespace {
// The next sibling is fetched before the visit, so the visitor may delete the row it is given.
// Items of other kinds are passed over.
template <typename Visit> void forEachRow(Q3ListViewItem *first, Visit visit)
{
    for (Q3ListViewItem *row = first; row;) {
        Q3ListViewItem *next = row->nextSibling();
        if (row->rtti() == VariableViewItem::Rtti)
            visit(static_cast<VariableViewItem *>(row));
        row = next;
    }
}

// Deletes the stale rows among the siblings and, depth first, below the rows that stay.
void pruneStale(Q3ListViewItem *first)
{
    // Deleting a row deletes its children with it, so only rows that stay are descended into.
    forEachRow(first, [](VariableViewItem *row) {
        if (row->state == VariableViewItem::Stale)
            delete row;
        else
            pruneStale(row->firstChild());
    });
}
} // namespace

void VariableView::removeStaleRows()
{
    pruneStale(firstChild());
    // Either of these may point at a row that has just been deleted.
    currentParent = nullptr;
    parents.clear();
}

// The selection is looked up after the removal, so the actions are never updated for a deleted
// row.
void VariableView::finishListing()
{
    removeStaleRows();
    selectionChanged(selectedRow());
    triggerUpdate();
}

void VariableView::ageTopLevelRows()
{
    forEachRow(firstChild(), [](VariableViewItem *row) { ++row->age; });
}

// Ages grow by one with each ageTopLevelRows() call, and listRow sets them back to 0 when a value
// or a description changes. With a minimum of 2, a row of age 2 goes and one of age 1 stays. Rows
// that were already stale are removed as well.
void VariableView::removeRowsAged(unsigned minimumAge)
{
    forEachRow(firstChild(), [minimumAge](VariableViewItem *row) {
        if (row->age >= minimumAge)
            row->markStaleRecursive();
    });
    removeStaleRows();
    selectionChanged(selectedRow());
}

// The first top-level row with an empty expression text serves as the placeholder, so repeated
// calls do not pile up blank rows. A new one is put after the last item.
void VariableView::ensurePlaceholderRow()
{
    for (Q3ListViewItem *row = firstChild(); row; row = row->nextSibling())
        if (row->text(ExpressionColumn).isEmpty()) {
            row->setRenameEnabled(ExpressionColumn, true);
            return;
        }
    Q3ListViewItem *last = nullptr;
    for (Q3ListViewItem *row = firstChild(); row; row = row->nextSibling())
        last = row;
    auto *placeholder = new VariableViewItem(this, last, QString(), Path(), 0, QString(), QString(), QString(), -1);
    placeholder->setRenameEnabled(ExpressionColumn, true);
}

// Looks at the current parent itself, then at its direct children, or at the top level when no
// group is open; it does not go deeper. The same expression can thus have a row in each of several
// groups, and among equal siblings the first one wins.
VariableViewItem *VariableView::findItem(const QString &expression) const
{
    if (currentParent && currentParent->expression == expression)
        return currentParent;
    VariableViewItem *found = nullptr;
    forEachRow(currentParent ? currentParent->firstChild() : firstChild(), [&](VariableViewItem *row) {
        if (!found && row->expression == expression)
            found = row;
    });
    return found;
}

// A null context leaves the one stored by addExpression in force.
void VariableView::begin(const void *started)
{
    // The debugger hands back the context of the listing.
    if (const auto *given = static_cast<const EvaluationContext *>(started))
        context = *given;
}

// Asked before the pointer's row is listed. If the user has chosen a display for an existing row,
// its mode and count are the answer. Otherwise the answer is kept as a pending query, which the
// next listRow call puts on its row. Only the exact types "char" and "const char" can give 3, the
// string mode; "unsigned char" gives 0.
int VariableView::isStringType(const QString &expression, const QString &targetType, uint64_t, int &count)
{
    if (VariableViewItem *row = findItem(expression); row && row->userDisplay) {
        count = row->count;
        row->isPointer = true;
        return row->mode;
    }
    pointerQueryPending = true;
    lastPointerWasString = (targetType == QLatin1String("const char") || targetType == QLatin1String("char")) &&
                           windowSettingOn("Environment/Debugger/Display Char Ptr As String");
    return lastPointerWasString ? 3 : 0;
}

// The array counterpart of isStringType. Here count also carries a value in: without a user's
// choice it is remembered for the coming row and handed back unchanged, as is first.
int VariableView::isCharArrayType(const QString &expression, const QString &, int &first, int &count)
{
    if (VariableViewItem *row = findItem(expression); row && row->userDisplay) {
        first = row->start;
        count = row->count;
        row->isArray = true;
        return row->mode;
    }
    arrayQueryPending = true;
    pendingCount = count;
    return 0;
}

// A row found with the same name, type, size and address is the same variable, and only its value
// is compared. If one of these differs, as for a variable that now lies at another address, the
// row is described afresh and marked changed. If none is found, a row is made and starts as
// Unchanged, since there is nothing to compare it with.
VariableViewItem *VariableView::listRow(const QString &name, const QString &expression, const ExpressionValue &value,
                                        const QString &type, const QString &address, unsigned byteSize, unsigned bitSize)
{
    VariableViewItem *row = findItem(expression);
    // The row takes what the listing says of the variable.
    const auto describe = [&] {
        row->setText(ExpressionColumn, name);
        row->expression = expression;
        row->value = value;
        row->typeText = type;
        row->setText(TypeColumn, type);
        row->setAddressText(address);
        row->byteSize = byteSize;
        row->setText(SizeColumn, QString::number(byteSize));
        row->bitSize = bitSize;
    };
    // A nonzero stored address is compared as a number, with base 0 reading the prefix, so
    // "0x1000" and "0x00001000" match. With no such number the column texts are compared.
    const auto sameAddress = [&] {
        return row->address ? row->address == address.toULongLong(nullptr, 0) : row->text(AddressColumn) == address;
    };
    if (row && row->text(ExpressionColumn) == name && row->typeText == type && row->byteSize == byteSize &&
        sameAddress()) {
        // The listed value is not taken over in this case, even if it differs from the stored one.
        if (row->state == VariableViewItem::NotEvaluated) {
            row->markUnchanged();
        } else if (value == row->value) {
            if (row->state == VariableViewItem::Stale)
                row->refreshValueText();
            row->markUnchanged();
        } else {
            row->age = 0;
            row->previousValue = row->value;
            row->value = value;
            row->refreshValueText();
            row->markChanged();
        }
    } else if (row) {
        row->age = 0;
        // Has to come before describe(), which overwrites the value.
        row->previousValue = row->value;
        describe();
        row->setRenameEnabled(ValueColumn, true);
        row->refreshValueText();
        row->markChanged();
    } else {
        // Inside a group the new row goes after the last child and inherits the group's display
        // format. At the top level a spare row is filled in place if one is set, and its ordinal
        // is carried over the reset; otherwise a row is appended.
        if (currentParent) {
            row = new VariableViewItem(currentParent, currentParent->lastChild());
            row->format = currentParent->format;
        } else if (spareRow) {
            row = spareRow;
            const unsigned ordinal = row->ordinal;
            row->reset();
            row->ordinal = ordinal;
        } else {
            row = new VariableViewItem(this, lastTopLevelRow());
        }
        // Only new rows get the context. A row that is updated keeps the place where it was first
        // listed, which rowContext later evaluates it in.
        row->path = context.path;
        row->line = context.line;
        row->fileName = context.fileName;
        describe();
        row->digitSeparator = options[ShowDigitSeparator];
        row->setRenameEnabled(ValueColumn, true);
        row->refreshValueText();
        row->state = VariableViewItem::Unchanged;
    }
    // Applies the answer given just before by isStringType or isCharArrayType, whichever branch
    // supplied the row. Clearing the flag keeps the next row from inheriting it.
    if (pointerQueryPending) {
        row->isPointer = true;
        row->mode = lastPointerWasString ? 3 : 0;
        pointerQueryPending = false;
    }
    if (arrayQueryPending) {
        row->isArray = true;
        row->mode = 0;
        row->count = pendingCount;
        arrayQueryPending = false;
    }
    return row;
}

// Pointers and arrays are made expandable before they have children; itemExpanded lists those on
// demand. A pointer shown as a string, mode 3, is neither expandable nor editable in its value
// column.
void *VariableView::addValue(const QString &name, const QString &expression, const ExpressionValue &value,
                             const QString &type, const QString &extra)
{
    VariableViewItem *row = listRow(name, expression, value, type, extra, unsigned(value.byteSize()), unsigned(value.bitSize()));
    if (row->isPointer) {
        row->setExpandable(row->mode != 3);
        if (row->mode == 3)
            row->setRenameEnabled(ValueColumn, false);
    } else if (row->isArray) {
        row->setExpandable(true);
    }
    return row;
}

VariableViewItem *VariableView::beginGroup(const QString &name, const QString &expression, const ExpressionValue &value,
                                           const QString &type, const QString &extra, unsigned byteSize)
{
    VariableViewItem *row = listRow(name, expression, value, type, extra, byteSize, 0);
    row->structureParent = true;
    // The old parent is pushed even when it is null. For a struct s holding a struct t, the stack
    // is [null] inside s and [null, s] inside t, so two ends lead back to s and then to the top
    // level.
    parents.push_back(currentParent);
    currentParent = row;
    return row;
}

// The handle is the nesting depth, 1 for an outermost group. endStruct ignores it and closes the
// innermost group, so ends must come in the reverse order of the begins.
int VariableView::beginStruct(const QString &name, const QString &expression, const ExpressionValue &value,
                              const QString &type, const QString &extra, uint32_t byteSize)
{
    beginGroup(name, expression, value, type, extra, byteSize);
    return int(parents.size());
}

void VariableView::endStruct(int)
{
    currentParent = parents.empty() ? nullptr : parents.back();
    if (!parents.empty())
        parents.pop_back();
}

int VariableView::beginArray(const QString &name, const QString &expression, const ExpressionValue &value,
                             const QString &type, const QString &extra, uint64_t byteSize)
{
    VariableViewItem *row = beginGroup(name, expression, value, type, extra, unsigned(byteSize));
    // listRow enables editing on new and redescribed rows, so this has to follow it.
    row->setRenameEnabled(ValueColumn, false);
    // With no known size the elements of the last listing may be gone. They are marked stale here,
    // and endArray deletes those that are still stale once the present ones have been listed.
    if (row->byteSize == 0)
        for (Q3ListViewItem *child = row->firstChild(); child; child = child->nextSibling())
            if (child->rtti() == VariableViewItem::Rtti)
                static_cast<VariableViewItem *>(child)->markStaleRecursive();
    return int(parents.size());
}

void VariableView::endArray(int handle)
{
    if (currentParent && currentParent->byteSize == 0) {
        // An array of unknown size lists what it has now: the elements it no longer has go.
        pruneStale(currentParent->firstChild());
        // New elements are appended behind those kept, so sorting puts them in order again. Both
        // steps need currentParent and must run before endStruct moves it.
        currentParent->sortChildItems(ExpressionColumn, true);
    }
    endStruct(handle);
}

// Also drops groups that were begun but not ended, so the next listing starts at the top level.
void VariableView::end()
{
    currentParent = nullptr;
    parents.clear();
}

// The row keeps ownership, so the pointer is good only as long as the row and its specification
// live. Null when the expression has no row in the current scope.
XMLElement *VariableView::listDisplaySpec(const QString &expression)
{
    VariableViewItem *row = findItem(expression);
    return row && row->expression == expression ? row->listSpec.get() : nullptr;
}

bool VariableView::showMemberFunctions(const QString &)
{
    return optionOn(ShowMemberFunctions);
}

// The optional columns are served first, and value and expression halve the rest. With a width of
// 600, a character of 8 and optional widths of 80, 56 and 120, 344 is left and each gets 172. With
// a width of 200 the rest is -56, so the minimums of 12 and 10 characters apply, 96 and 80, and
// the columns together are wider than the view.
void VariableView::updateColumnWidths(int addressWidth, int sizeWidth, int typeWidth)
{
    const int free = width() - addressWidth - sizeWidth - typeWidth;
    const int valueWidth = std::max(free / 2, 12 * charWidth);
    const int expressionWidth = std::max(free - valueWidth, 10 * charWidth);
    const int widths[] = {expressionWidth, valueWidth, addressWidth, sizeWidth, typeWidth};
    for (int column = 0; column < 5; ++column) {
        setColumnWidth(column, widths[column]);
        // A width of 0 is how an optional column is hidden; locking it keeps the user from
        // dragging it open.
        if (column >= AddressColumn)
            header()->setResizeEnabled(widths[column] != 0, column);
    }
    header()->setStretchEnabled(typeWidth != 0, TypeColumn);
}

// Reads the optional widths back from the columns, so hidden ones stay at 0 and widths the user
// has dragged are kept.
void VariableView::updateColumnWidths()
{
    updateColumnWidths(columnWidth(AddressColumn), columnWidth(SizeColumn), columnWidth(TypeColumn));
}

// The character counts match those in the three update slots below, so switching a column off and
// on again restores its first width.
void VariableView::initialiseColumnWidths()
{
    updateColumnWidths(optionOn(ShowAddress) ? 10 * charWidth : 0, optionOn(ShowSize) ? 7 * charWidth : 0,
                       optionOn(ShowType) ? 15 * charWidth : 0);
}

// The column's own width is set first because updateColumnWidths() reads it back when it shares
// out the rest. A null setting hides the column.
void VariableView::updateColumn(int column, int characters, EnvironmentPropertyValue *setting)
{
    setColumnWidth(column, setting && setting->boolValue() ? characters * charWidth : 0);
    updateColumnWidths();
}

void VariableView::updateAddressColumn()
{
    updateColumn(AddressColumn, 10, options[ShowAddress]);
}

void VariableView::updateSizeColumn()
{
    updateColumn(SizeColumn, 7, options[ShowSize]);
}

void VariableView::updateTypeColumn()
{
    updateColumn(TypeColumn, 15, options[ShowType]);
}

void VariableView::viewportResizeEvent(QResizeEvent *e)
{
    CorvelListView::viewportResizeEvent(e);
    updateColumnWidths();
}

// Once a column has been chosen, further clicks return here, on whichever header they fall. The
// sort is ascending.
void VariableView::changeSortColumn(int section)
{
    if (sortColumn() != -1)
        return;
    setSorting(header()->mapToLogical(section), true);
    sort();
}

// Lists the children the first time a row is opened; a row that already has some is left alone. A
// pointer goes on even with a count of 0, while any other row with that count has nothing to list.
void VariableView::itemExpanded(Q3ListViewItem *item)
{
    if (!item || item->childCount() > 0 || item->rtti() != VariableViewItem::Rtti)
        return;
    auto *row = static_cast<VariableViewItem *>(item);
    if (!row->isPointer && row->count == 0)
        return;
    int start = row->start, count = row->count;
    // With the default limit, 1000 elements are listed at once and 1001 bring up the dialog.
    // Compared as unsigned, a negative count becomes a huge one and prompts too. Cancelling leaves
    // the row without children, so opening it again asks again.
    if (unsigned(count) > unsigned(windowSettingInt("Environment/Debugger/Array Elements Prompt Size", 1000))) {
        if (!askArraySlice(row, start, count))
            return;
        row->explicitChoice = true;
    }
    // Mode 0, no display chosen yet, is listed as 1; a mode already set is kept.
    relistItem(row, row->mode == 0 ? 1 : row->mode, count, row->listField, start);
}

QString VariableView::tooltipRow(const QString &label, const QString &text)
{
    // Both arguments are filled in by a single arg() call, so a "%2" inside the label is not taken
    // for the place of the text.
    return QStringLiteral("<tr><td align=\"right\"><b>%1</b></td><td>%2</td></tr>").arg(label, text);
}

void VariableView::setComboBoxText(QComboBox *combo, const QString &text)
{
    ComboBoxText::choose(combo, text);
}

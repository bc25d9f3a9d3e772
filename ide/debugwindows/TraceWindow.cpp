/*
 * Shows one page of the debugger's trace as list rows and sums up its exception times in a popup
 * table. Changes of the start, the slider or a category end in updateDisplay, which sends core and
 * filter to the debugger, settles the first entry, reads the page and rebuilds the table. The
 * slider and the start field describe the same position, so code that moves the slider blocks its
 * signal. The locate buttons walk the rows of the page from the selected one and read no further
 * trace entries.
 */
#include "TraceWindow.h"
#include "OwningMainWindow.h"
#include "TListViewItem.h"
#include "TraceFocusButton.h"
#include "TraceStatistics.h"
#include "VariableView.h"

#include <mainwindow/CorvelWindow.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <project/elements/ProjectElement.h>

#include <base/core/StringHelpers.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/edits/TraceFilterBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>
#include <gui/q3/Q3Frame.h>
#include <gui/q3/Q3Header.h>
#include <gui/qtx/QTxSingleWidgetAction.h>

#include <QDomDocument>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

namespace {

// The "Options" entries and the kinds of entries each shows.
struct Category
{
    const char *text;
    int bits;
};
// The sets share no bit, so switching one category leaves the others alone. 0x118 holds kinds 8
// and 16, the exception entry and exit that TraceStatistics times.
const Category categories[7] = {{"Show Calls", 0x60},           {"Show Exceptions", 0x118},
                                {"Show Sleep", 0x80},           {"Show Data Trace", 0x1800},
                                {"Show Execution Trace", 0x1},  {"Show Errors", 0x2},
                                {"Show Instrumentation", 0x200}};

QLabel *statisticsLabel(QWidget *parent, const QString &text, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TraceWindow::TraceWindow(const QString &title, const QPixmap &icon, const char *stem, QWidget *parent, const char *name,
                         Qt::WindowFlags flags)
    : DisplayWindow(title, icon, stem, parent, name, flags)
{
    WidgetStrip *strip = dockToolbar();
    auto *statisticsButton = new CorvelToolButton(this, "TraceStatistics");
    statisticsButton->setIcon(catalogueIcon("ViewMemoryUsage"));
    statisticsButton->setToolTip(QStringLiteral("Exception Statistics"));
    statisticsButton->setAutoRaise(true);
    // A press opens the table at once (a popup delay of 1 ms).
    statisticsButton->setPopupMode(QToolButton::InstantPopup);
    statistics = new CorvelPopupMenu(statisticsButton, "TraceStatisticsMenu");
    statistics->addAction(QStringLiteral("(No data)"))->setEnabled(false);
    statisticsButton->setMenu(statistics);
    strip->addWidget(statisticsButton);
    strip->addSpacing(3);
    strip->addSeparator();
    strip->addSpacing(3);
    sources = new CorvelComboBox(this, "TraceSourceCombo:flat");
    sources->setFocusPolicy(Qt::NoFocus);
    strip->addWidget(sources);
    strip->addSpacing(3);
    strip->addSeparator();
    strip->addSpacing(3);
    position = new QSlider(Qt::Horizontal, this);
    position->setMinimumSize(100, 20);
    position->setRange(0, 100);
    position->setPageStep(10);
    // The value 100 stands for the end of the trace: updateDisplay then shows the last page,
    // whatever the start field says.
    position->setValue(100);
    // Without tracking, a drag reports its value on release, so the list is read once and not at
    // each step.
    position->setTracking(false);
    position->setEnabled(false);
    position->setToolTip(QStringLiteral("Set The Start Trace Entry Number"));
    strip->addWidget(position);
    const auto addField = [&](const QString &label, const QString &text, const QString &tip) {
        strip->addSpacing(10);
        auto *caption = new QLabel(label, this);
        auto *field = new CorvelLineEdit(this, nullptr);
        field->setText(text);
        field->setToolTip(tip);
        caption->setBuddy(field);
        strip->addWidget(caption);
        strip->addWidget(field);
        return field;
    };
    startEdit = addField(QStringLiteral("Start At: "), QStringLiteral("-1000"), QStringLiteral("Start Trace Entry Number To Display"));
    lengthEdit = addField(QStringLiteral("Display: "), QStringLiteral("1000"), QStringLiteral("Number Of Trace Entries To Display"));
    strip->addSpacing(10);
    count = new QLabel(this);
    strip->addWidget(count);
    strip->addSpacing(3);
    strip->addSeparator();
    strip->addSpacing(3);
    addLocateButton(QStringLiteral("Locate Previous Source Entry"), "PreviousLocation", &TraceWindow::prevPressed);
    strip->addSpacing(1);
    addLocateButton(QStringLiteral("Locate Next Source Entry"), "NextLocation", &TraceWindow::nextPressed);
    addLocateButton(QStringLiteral("Locate Previous Instruction Entry"), "BrowserBack", &TraceWindow::prevIPressed);
    strip->addSpacing(1);
    addLocateButton(QStringLiteral("Locate Next Instruction Entry"), "BrowserForward", &TraceWindow::nextIPressed);
    strip->addSpacing(10);
    auto *filterCaption = new QLabel(QStringLiteral("Filter: "), this);
    filter = new TraceFilterBox(this, "TraceFilter:flat");
    filter->setToolTip(QStringLiteral("Filter By Symbol Name"));
    filterCaption->setBuddy(filter);
    strip->addWidget(filterCaption);
    strip->addWidget(filter);
    strip->addStretch(1);
    auto *copy = new CorvelAction(QStringLiteral("Copy To Clipboard"), catalogueIcon("EditCopy"),
                                  QStringLiteral("Copy To Clipboard"), QKeySequence(), this, "RegistersCopyToClipboard");
    auto *exportAction = new CorvelAction(QStringLiteral("Export to Text Editor"), catalogueIcon("FileSaveAs"),
                                          QStringLiteral("Export to Text Editor"), QKeySequence(), this,
                                          "RegistersExportAsText");
    copy->addTo(strip);
    exportAction->addTo(strip);
    strip->addSeparator();
    auto *options = new CorvelPopupMenu(this, "TraceOptionsMenu");
    // Same order as categories: the loop below pairs text, slot and action by index, and
    // toggleCategory uses that index too.
    void (TraceWindow::*const toggles[7])() = {&TraceWindow::callsActivated,           &TraceWindow::exceptionActivated,
                                               &TraceWindow::sleepActivated,           &TraceWindow::dataTraceActivated,
                                               &TraceWindow::executionTraceActivated,  &TraceWindow::errorsActivated,
                                               &TraceWindow::instrumentationActivated};
    for (int i = 0; i < 7; ++i) {
        categoryActions[i] = options->addAction(QLatin1String(categories[i].text), this, toggles[i]);
        categoryActions[i]->setCheckable(true);
        categoryActions[i]->setChecked(true);
    }
    auto *optionsAction = new DropdownAction(QStringLiteral("Options"), catalogueIcon("Options"), QStringLiteral("Options"),
                                             QKeySequence(), this, options, "TraceOptions");
    optionsAction->addTo(strip);

    CorvelListView *list = addListView(new CorvelListView(this));
    connect(list, &Q3ListView::contextMenuRequested, this,
            [this](Q3ListViewItem *, const QPoint &position, int) { popupContextMenu(position); });
    list->setAllColumnsShowFocus(true);
    list->setStyleFlags(0x800);
    for (const char *column : {"Timestamp", "Description", "Address", "Symbol", "Entry"})
        list->addColumn(QLatin1String(column));
    // With sorting off the rows keep trace order, which the locate buttons rely on when they walk
    // from row to row; the header takes no clicks, so a user cannot change it.
    list->setSorting(-1);
    list->header()->setStretchEnabled(true, 1);
    list->header()->setClickEnabled(false);
    setFocusProxy(list);
    enableStatusTexts(QStringLiteral("No trace data"));
    setListView(list);

    // This signal fires for a user's choice, not for changes made in code, so updateDisplay can
    // refill the combo without setting it off.
    connect(sources, qOverload<int>(&QComboBox::activated), this, &TraceWindow::traceSourceChanged);
    connect(position, &QSlider::valueChanged, this, &TraceWindow::sliderValueChanged);
    connect(startEdit, &QLineEdit::returnPressed, this, &TraceWindow::startChanged);
    connect(lengthEdit, &QLineEdit::returnPressed, this, &TraceWindow::update);
    connect(filter->lineEdit(), &QLineEdit::returnPressed, this, &TraceWindow::update);
    connect(filter, &TraceFilterBox::filterFlipped, this, &TraceWindow::update);
    connect(exportAction, &Q3Action::activated, this, &TraceWindow::exportAsText);
    connect(copy, &Q3Action::activated, this, &TraceWindow::copyToClipboard);
    connect(list, &Q3ListView::returnPressed, this, &TraceWindow::gotoSource);
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &TraceWindow::gotoSource);
}

TraceWindow::~TraceWindow() = default;

void TraceWindow::restartTraceIn(CorvelWindow *main)
{
    if (auto *trace = dynamic_cast<TraceWindow *>(main->sessionObjects.value(QStringLiteral("TraceWindow"))))
        trace->sessionStarted();
}

QToolButton *TraceWindow::addLocateButton(const QString &tip, const char *icon, void (TraceWindow::*slot)())
{
    auto *button = new CorvelToolButton(this, nullptr);
    button->setAutoRaise(true);
    button->setIcon(catalogueIcon(icon));
    button->setToolTip(tip);
    connect(button, &QToolButton::pressed, this, slot);
    dockToolbar()->addWidget(button);
    return button;
}

void TraceWindow::showMessage(const QString &text)
{
    showListMessage(listView(), text);
}

// When set, testDebugger wins over the main window's debugger. The result can be null, so callers
// test it.
SymbolicDebuggerInterface *TraceWindow::debugger()
{
    if (testDebugger)
        return testDebugger;
    CorvelWindow *main = owningMainWindow(this);
    return main ? main->debugger() : nullptr;
}

// Text that is no number gives 0, the first entry; updateDisplay can take a negative number as
// counted back from the end.
int64_t TraceWindow::startIndex() const
{
    return startEdit->text().toLongLong();
}

// Text that is no unsigned number, such as -5, gives 0, and the page then has no rows.
uint32_t TraceWindow::countLimit() const
{
    return lengthEdit->text().toUInt();
}

void TraceWindow::setStartText(int64_t start)
{
    startEdit->setText(QString::number(start));
}

void TraceWindow::setCountText(uint32_t limit)
{
    lengthEdit->setText(QString::number(limit));
}

// Rebuilds the page from the debugger's present state. The order matters: the chosen core is read
// before the combo is emptied, core and filter are sent before the entries are counted, and the
// count is known before the start is settled.
void TraceWindow::updateDisplay()
{
    CorvelListView *list = listView();
    list->clear();
    updateStateMessage();
    SymbolicDebuggerInterface *trace = debugger();
    if (!trace)
        return;
    if (!trace->traceEnabled()) {
        showMessage(QStringLiteral("Trace disabled"));
        return;
    }
    const QString chosen = sources->currentText();
    sources->clear();
    const QStringList names = trace->coreNames();
    if (names.isEmpty()) {
        sources->addItem(QStringLiteral("Trace"));
    } else {
        sources->addItems(names);
        if (names.contains(chosen))
            VariableView::setComboBoxText(sources, chosen);
    }
    applyChoices(trace);
    entries = uint32_t(trace->traceEventCount(mask));
    count->setText(QStringLiteral("of %1").arg(entries));

    int64_t start = startIndex();
    const uint32_t limit = countLimit();
    const int64_t total = entries;
    // With 5000 entries and a limit of 1000, the slider at 100 gives start 4000. Elsewhere a start
    // of -200 becomes 4800, one of -9000 becomes 0, and one of 6000 falls back to 4000. The field
    // then shows the entry number in use.
    if (position->value() == 100) {
        start = std::max<int64_t>(0, total - limit);
        setStartText(start);
    } else if (start < 0) {
        start = std::max<int64_t>(0, total + start);
        setStartText(start);
    } else if (start >= total) {
        start = total - limit;
        setStartText(start);
    }
    {
        // Unblocked, setValue would call sliderValueChanged, which rounds the start to a
        // percentage and calls updateDisplay again from within itself.
        const QSignalBlocker quiet(position);
        // A limit below the count also means that total is not 0 in the division. Start 500 of
        // 2000 puts the slider at 25; a slider at 100 stays there and keeps following the end as
        // the trace grows.
        if (limit < entries) {
            if (position->value() != 100)
                position->setValue(int(start * 100 / total));
            position->setEnabled(true);
        } else {
            // Left at 100, the slider shows the last page once the trace outgrows the limit.
            position->setValue(100);
            position->setEnabled(false);
        }
    }

    list->suspendSorting();
    // A negative start (a page longer than the trace) reads from the first entry.
    trace->seekTraceEvent(mask, int(start));
    // The statistics live for one page: an exit whose entry lies before the page gets no duration.
    TraceStatistics page;
    TListViewItem *previous = nullptr;
    uint64_t address = 0, timestamp = 0;
    QString description;
    int kind = 0, number = 0;
    const auto symbols = [this] { return debugger(); };
    for (uint32_t made = 0; made < limit && trace->nextTraceEvent(mask, address, timestamp, description, kind, number);
         ++made) {
        // A timestamp of 0 leaves the cell empty; TraceStatistics skips such rows for timing too.
        const QString stamp = timestamp ? formatThousands(timestamp) : QString();
        auto *row = new TListViewItem(list, previous, stamp, address, kind, uint32_t(number), symbols);
        row->setText(1, description);
        row->setFixedFont(true);
        if (kind & mask) {
            if (kind == 2)
                row->setCellStyle(-1, 61);
            page.addRow(row, description, timestamp);
        }
        previous = row;
    }
    if (CorvelListViewItem *last = list->lastTopLevelItem()) {
        list->setSelected(last, true);
        list->ensureItemVisible(last);
    }
    list->resumeSorting();
    rebuildStatisticsMenu(page);
}

// Fills the popup with one grid row per exception name, in name order since QMap iterates by key.
// The minimum and maximum are buttons that lead to their trace rows; the other numbers are plain
// labels.
void TraceWindow::rebuildStatisticsMenu(const TraceStatistics &page)
{
    statistics->clear();
    if (page.records().isEmpty()) {
        statistics->addAction(QStringLiteral("(No data)"))->setEnabled(false);
        return;
    }
    auto *frame = new Q3Frame(statistics);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(3);
    const QStringList titles{QStringLiteral("Name"), QStringLiteral("Min"),  QStringLiteral("Max"),
                             QStringLiteral("Entries"), QStringLiteral("Mean"), QStringLiteral("SD")};
    for (int column = 0; column < titles.size(); ++column)
        grid->addWidget(statisticsLabel(frame, titles[column], "StatsTitle"), 0, column, Qt::AlignCenter);
    auto *line = new QFrame(frame);
    line->setFrameStyle(QFrame::HLine | QFrame::Plain);
    line->setFixedHeight(1);
    grid->addWidget(line, 1, 0, 1, 6);
    int gridRow = 2;
    for (auto record = page.records().cbegin(); record != page.records().cend(); ++record, ++gridRow) {
        const TraceDurationRecord &times = record.value();
        grid->addWidget(statisticsLabel(frame, record.key(), "StatsTitle"), gridRow, 0);
        grid->addWidget(new TraceFocusButton(frame, times.minimum, times.minimumRow), gridRow, 1, Qt::AlignRight);
        grid->addWidget(new TraceFocusButton(frame, times.maximum, times.maximumRow), gridRow, 2, Qt::AlignRight);
        const uint32_t numbers[3] = {times.count, times.meanDuration(), times.standardDeviation()};
        for (int i = 0; i < 3; ++i)
            grid->addWidget(statisticsLabel(frame, formatThousands(numbers[i]), "StatsLabel"), gridRow, 3 + i,
                            Qt::AlignRight);
    }
    statistics->addAction(new QTx::SingleWidgetAction(frame, statistics));
}

void TraceWindow::reset()
{
    listView()->clear();
}

// Applies the stored switch to the session's debugger and goes back to the last page. The signal
// stays blocked because sliderValueChanged would rewrite the start and read the list at once.
void TraceWindow::sessionStarted()
{
    if (SymbolicDebuggerInterface *trace = debugger())
        trace->enableTrace(enabled);
    {
        const QSignalBlocker quiet(position);
        position->setValue(100);
    }
    startEdit->setText(QStringLiteral("-1000"));
}

// The debugger's flag means exclude, hence the negation. Names are split at semicolons and empty
// parts dropped, so main;;foo gives two names and an empty field gives none.
void TraceWindow::applyChoices(SymbolicDebuggerInterface *trace)
{
    trace->selectCore(sources->currentText());
    trace->setTraceFilter(!filter->includeMode(),
                          filter->lineEdit()->text().split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

// Flips one category in three places that must agree: mask decides what is read, shown holds the
// state and the action displays it. With exceptions off, kinds 8 and 16 leave the mask, and the
// statistics table has no data.
void TraceWindow::toggleCategory(int category)
{
    if (shown[category])
        mask &= ~categories[category].bits;
    else
        mask |= categories[category].bits;
    shown[category] = !shown[category];
    // A click has already toggled the checkable action by itself; setting it from shown keeps the
    // two from drifting apart.
    categoryActions[category]->setChecked(shown[category]);
    updateDisplay();
}

// Moves the slider to match the typed start before reading: 500 of 2000 entries gives 25. A start
// at or past the count gives 100, and so does a negative one such as -1000, as the cast turns it
// into a huge number; the last page then shows.
void TraceWindow::startChanged()
{
    const int64_t start = startIndex();
    if (entries > 0) {
        const QSignalBlocker quiet(position);
        position->setValue(int(std::min<uint64_t>(100, uint32_t(start) * uint64_t(100) / entries)));
    }
    updateDisplay();
}

// Turns a percentage into an entry number: 50 with 4000 entries gives 2000. The product is 64 bits
// wide, since 100 times 50,000,000 no longer fits in 32. At 100, updateDisplay replaces the result
// with the start of the last page.
void TraceWindow::sliderValueChanged(int value)
{
    setStartText(value ? uint32_t(uint64_t(uint32_t(value)) * entries / 100) : 0);
    updateDisplay();
}

TListViewItem *TraceWindow::selectedRow() const
{
    for (Q3ListViewItem *row = listView()->firstChild(); row; row = row->nextSibling())
        if (row->isSelected())
            return dynamic_cast<TListViewItem *>(row);
    return nullptr;
}

// Shows the row's code and makes the row the selection, from which the next locate press starts. A
// null row, the result of walking past an end of the list, or one without an address changes
// nothing.
void TraceWindow::locate(TListViewItem *row)
{
    if (!row || row->address == TListViewItem::kNoAddress)
        return;
    if (auto *main = owningMainWindow(this))
        main->locateToPC(row->address);
    listView()->setSelected(row, true);
    listView()->ensureItemVisible(row);
}

// Unlike locate, it does not scroll to the row. A null item fails the cast and is ignored.
void TraceWindow::gotoSource(Q3ListViewItem *item)
{
    auto *row = dynamic_cast<TListViewItem *>(item);
    if (!row || row->address == TListViewItem::kNoAddress)
        return;
    if (auto *main = owningMainWindow(this))
        main->locateToPC(row->address);
    listView()->setSelected(row, true);
}

namespace {

TListViewItem *neighbour(TListViewItem *row, bool forward)
{
    return forward ? static_cast<TListViewItem *>(row->nextSibling()) : row->previousRow;
}

} // namespace

// Goes to the nearest instruction entry outside the selected row's source line. With a line at
// 0x100 to 0x10F, rows at 0x104 and 0x10C are passed over and one at 0x110 is the target. If no
// row fits, the selection stays.
void TraceWindow::locateSourceLine(bool forward)
{
    TListViewItem *selected = selectedRow();
    if (!selected)
        return;
    SymbolicDebuggerInterface *trace = debugger();
    QString programFile;
    Path sourceFile;
    int32_t line = 0;
    // The line's code is [low, last].
    uint64_t low = 0, last = 0;
    // Without line information the step is a single row, of whatever kind.
    if (!trace || !trace->sourceLineForAddress(selected->address, programFile, sourceFile, line, low, last)) {
        locate(neighbour(selected, forward));
        return;
    }
    for (TListViewItem *row = neighbour(selected, forward); row; row = neighbour(row, forward))
        if (row->kind == 1 && (row->address < low || row->address > last)) {
            locate(row);
            return;
        }
}

// Like locateSourceLine, but stops at the nearest row of kind 1 in that direction, even one of the
// same source line.
void TraceWindow::locateInstruction(bool forward)
{
    TListViewItem *selected = selectedRow();
    if (!selected)
        return;
    for (TListViewItem *row = neighbour(selected, forward); row; row = neighbour(row, forward))
        if (row->kind == 1) {
            locate(row);
            return;
        }
}

void TraceWindow::prevPressed()
{
    locateSourceLine(false);
}

void TraceWindow::nextPressed()
{
    locateSourceLine(true);
}

void TraceWindow::prevIPressed()
{
    locateInstruction(false);
}

void TraceWindow::nextIPressed()
{
    locateInstruction(true);
}

// Inserted without receivers, both entries report through the menu's activated signal, and the
// stored ids tell them apart. The tick shows the debugger's state, not the window's stored flag.
void TraceWindow::contextMenuHook(CorvelPopupMenu *menu)
{
    SymbolicDebuggerInterface *trace = debugger();
    enabledId = menu->insertItem(QStringLiteral("Enabled"), nullptr, nullptr);
    QAction *on = menu->findItem(enabledId);
    on->setCheckable(true);
    on->setChecked(trace && trace->traceEnabled());
    menu->addSeparator();
    resetId = menu->insertItem(QStringLiteral("Reset"), nullptr, nullptr);
    connect(menu, &Q3PopupMenu::activated, this, &TraceWindow::activated);
}


// The first entry flips the debugger's present state, stores it for the session and leaves the
// list as it is. Reset clears the trace and then reads the list again. The tests for -1 keep that
// id from matching either entry.
void TraceWindow::activated(int id)
{
    SymbolicDebuggerInterface *trace = debugger();
    if (id != -1 && id == enabledId) {
        if (!trace)
            return;
        enabled = !trace->traceEnabled();
        trace->enableTrace(enabled);
        return;
    }
    if (id != -1 && id == resetId && trace)
        trace->clearTrace();
    updateDisplay();
}

void TraceWindow::exportAsText()
{
    if (!listView()->firstChild())
        return;
    ListViewPrinter::exportAsText(QStringLiteral("Trace"));
}

void TraceWindow::copyToClipboard()
{
    if (!listView()->firstChild())
        return;
    ListViewPrinter::copyToClipboard();
}

// Stores the window's own flag, which has a value even when no debugger runs.
void TraceWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    QDomElement trace = document.createElement(QStringLiteral("Trace"));
    trace.setAttribute(QStringLiteral("enabled"), enabled ? QStringLiteral("Yes") : QStringLiteral("No"));
    element.appendChild(trace);
}

// Sets the flag without touching a debugger; sessionStarted passes it on. A session without the
// element or attribute keeps the present flag, and a value other than Yes means off.
void TraceWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    const QDomElement trace = element.firstChildElement(QStringLiteral("Trace"));
    if (!trace.isNull() && trace.hasAttribute(QStringLiteral("enabled")))
        enabled = trace.attribute(QStringLiteral("enabled")) == QLatin1String("Yes");
}

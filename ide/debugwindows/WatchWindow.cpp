/*
 * Keeps the user's watches as top-level rows of a WatchVariableView and evaluates them when added,
 * edited, at a display update or by a timer. An edit in the list arrives in renamedItem(), which
 * passes the row on to addWatch() through editedRow, so that success and failure both end in the
 * row that was edited. The combo box sets the timer's period, and installToolbar() must have
 * created it before start() runs. The windows share one current window, the target of additions
 * made elsewhere.
 */
#include "WatchWindow.h"

#include "VariableViewItem.h"
#include "WatchVariableView.h"

#include <mainwindow/CorvelWindow.h>

#include <base/link/ParserException.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>

#include <QTimer>

// A QPointer, so it becomes null by itself when the window is destroyed.
QPointer<WatchWindow> WatchWindow::current;

namespace {
// Parallel to the periods in updatePeriod(): entry 1, "Twice a Second", stands for 500 ms there. A
// change to one list needs the same change in the other.
const char *const periodTexts[] = {"Never",       "Twice a Second", "Each Second", "Two Seconds",
                                   "Three Seconds", "Four Seconds", "Five Seconds"};

// Looks for the name among the view's window names 3 to 6; a name not found there gives 0.
int windowIndexOf(const QString &name)
{
    for (int index = 3; index < 7; ++index)
        if (VariableView::windowName(index) == name)
            return index;
    return 0;
}

// The next row is read before the visit, so the visitor may delete the row it is given, but not
// the one after it.
template <typename Visit> void forEachTopRow(VariableView *view, Visit visit)
{
    for (Q3ListViewItem *item = view->firstChild(); item;) {
        Q3ListViewItem *next = item->nextSibling();
        if (item->rtti() == VariableViewItem::Rtti)
            visit(static_cast<VariableViewItem *>(item));
        item = next;
    }
}
} // namespace

WatchWindow::WatchWindow(const QString &title, const QIcon &icon, const char *windowName, QWidget *parent,
                         const char *objectName, Qt::WindowFlags flags)
    : VariableWindow(title, icon, windowName, parent, objectName, flags, new WatchVariableView(nullptr))
{
    VariableView::install(this, view(), QString(), windowIndexOf(QLatin1String(windowName)));
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("watch-window-update-timer"));
    connect(timer, &QTimer::timeout, this, &WatchWindow::timerUpdate);
    connect(view(), qOverload<Q3ListViewItem *, int, const QString &>(&Q3ListView::itemRenamed), this,
            &WatchWindow::renamedItem);
    connect(view(), qOverload<Q3ListViewItem *, const QPoint &, int>(&Q3ListView::clicked), this,
            &WatchWindow::clickedItem);
    view()->ensurePlaceholderRow();
    view()->setSorting(VariableView::OrdinalColumn, true);
    // The first window made becomes the current one; later ones take over through updateDisplay(),
    // a restored session or setCurrentWatchWindow().
    if (!current)
        current = this;
}

WatchWindow *WatchWindow::currentWatchWindow()
{
    return current;
}

void WatchWindow::setCurrentWatchWindow(WatchWindow *window)
{
    current = window;
}

QString WatchWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Debug") && dockWindowName() == QLatin1String("Watch1Window")
               ? QStringLiteral("*DockRightMiddle")
               : QStringLiteral("DockRightMiddle");
}

int WatchWindow::updatePeriod(int index)
{
    // An index outside the list, such as the -1 of a combo box without a selection, counts as
    // "Never".
    static const int periods[] = {0, 500, 1000, 2000, 3000, 4000, 5000};
    return index >= 0 && index < 7 ? periods[index] : 0;
}

void WatchWindow::installToolbar(WidgetStrip *strip)
{
    // The combo box exists from here on; start(), saveSession() and restoreSession() use it
    // without a test.
    frequency = new CorvelComboBox(strip, "watch-window-update-frequency-combo:flat");
    frequency->setToolTip(QStringLiteral("Real time update frequency"));
    for (const char *text : periodTexts)
        frequency->addItem(QLatin1String(text));
    strip->addWidget(frequency);
    connect(frequency, qOverload<int>(&QComboBox::activated), this, &WatchWindow::comboActivated);
    strip->addSeparator();
    VariableWindow::installToolbar(strip);
}

// Selects the watch if it is already there, otherwise evaluates the expression and lets the view
// list it. An expression that cannot be evaluated still gets a row, with the error as its value,
// so that it can be evaluated again at a later stop. An empty expression is ignored.
void WatchWindow::addWatch(const Path &path, int line, const QString &name, const QString &expression)
{
    if (expression.isEmpty())
        return;
    VariableView *watches = view();
    VariableViewItem *existing = nullptr;
    // The same text in another file or at another line is a different watch, as it may name
    // another variable there.
    forEachTopRow(watches, [&](VariableViewItem *row) {
        if (!existing && row->expression == expression && row->path == path && row->line == line)
            existing = row;
    });
    if (existing) {
        watches->setCurrentItem(existing);
        watches->setSelected(existing, true);
        return;
    }
    EvaluationContext context;
    context.frame = VariableView::mainFrame();
    context.path = path;
    context.line = line;
    // A watch is a top-level row, whatever parent the last listing left set.
    watches->setCurrentParent(nullptr);
    try {
        watches->addExpression(context, name, expression);
        watches->selectionChanged(watches->selectedRow());
        forEachTopRow(watches, [&](VariableViewItem *row) {
            if (row->expression == expression) {
                row->path = path;
                row->line = line;
                row->setRenameEnabled(VariableView::ExpressionColumn, true);
            }
        });
    } catch (const ParserException &error) {
        // Set while renamedItem() is at work: the failed edit then stays in its own row. For an
        // addition from elsewhere it is null and a new row is made.
        VariableViewItem *row = editedRow;
        if (!row)
            row = new VariableViewItem(watches, nullptr, QString(), path, line, name, expression, QString(), -1);
        row->setText(VariableView::ExpressionColumn, name);
        row->setText(VariableView::ValueColumn, error.text());
        row->state = VariableViewItem::NotEvaluated;
        row->path = path;
        row->line = line;
        row->expression = expression;
        row->format = VariableView::defaultDisplayFormat();
        row->setRenameEnabled(VariableView::ExpressionColumn, true);
    }
}

void WatchWindow::addWatch(const Path &path, int line, const QString &expression)
{
    addWatch(path, line, expression, expression);
}

void WatchWindow::addWatch(const QString &name, const QString &expression)
{
    addWatch(Path(), 0, name, expression);
}

// Goes by the name shown, not by the expression behind it. The row is not deleted directly but
// marked stale and left to finishListing(), as a listing does with rows it no longer names.
void WatchWindow::removeWatch(const Path &, int, const QString &text)
{
    VariableViewItem *found = nullptr;
    forEachTopRow(view(), [&](VariableViewItem *row) {
        const QString name = row->text(VariableView::ExpressionColumn);
        if (!found && !name.isEmpty() && name == text)
            found = row;
    });
    if (!found)
        return;
    found->markStaleRecursive();
    view()->finishListing();
}

// Remembers the name as it was before an edit, for renamedItem() to put back when it refuses the
// new one. A click beside the rows keeps the last name.
void WatchWindow::clickedItem(Q3ListViewItem *item, const QPoint &, int)
{
    if (item)
        clickedText = item->text(VariableView::ExpressionColumn);
}

// Takes the new text as the row's expression. An emptied name deletes the row, an expression
// already watched is refused, and anything else is evaluated in the row's old file and line. These
// exits all make sure that the placeholder row for the next entry exists, except the refusal,
// which removes no row and fills none.
void WatchWindow::renamedItem(Q3ListViewItem *item, int column, const QString &text)
{
    VariableView *watches = view();
    if (column != VariableView::ExpressionColumn || !item) {
        watches->ensurePlaceholderRow();
        return;
    }
    // Outer blanks go and inner runs become one, so "  a   + b " is compared and stored as "a +
    // b".
    const QString simplified = text.simplified();
    if (simplified.isEmpty()) {
        delete item;
        watches->ensurePlaceholderRow();
        return;
    }
    VariableViewItem *watched = nullptr;
    // Unlike in addWatch(), the file and line do not count here: the expression text alone
    // decides.
    forEachTopRow(watches, [&](VariableViewItem *row) {
        if (!watched && row->expression == simplified)
            watched = row;
    });
    if (watched) {
        watches->setCurrentItem(watched);
        watches->setSelected(watched, true);
        item->setText(VariableView::ExpressionColumn, clickedText);
        if (corvelWindow)
            corvelWindow->showError(QStringLiteral("'%1' already watched").arg(simplified));
        return;
    }
    if (item->rtti() == VariableViewItem::Rtti) {
        auto *row = static_cast<VariableViewItem *>(item);
        // The children belong to the old expression. Deleting a child takes it out of the row, so
        // firstChild() moves on until none is left.
        while (Q3ListViewItem *child = row->firstChild())
            delete child;
        watches->setSpareRow(row);
        editedRow = row;
        row->setOpen(false);
        row->setExpandable(false);
        // Copies, because addWatch() takes the path by reference and writes to the row it came
        // from.
        const Path path = row->path;
        const int line = row->line;
        // Neither may point at the row once this edit is over, however the evaluation ends.
        struct EditOver
        {
            VariableView *view;
            VariableViewItem *&edited;
            ~EditOver()
            {
                view->setSpareRow(nullptr);
                edited = nullptr;
            }
        } over{watches, editedRow};
        addWatch(path, line, simplified);
    }
    watches->ensurePlaceholderRow();
}

void WatchWindow::editorLinesChanged(const Path &path, int line, int delta)
{
    for (Q3ListViewItem *item = view()->firstChild(); item;) {
        // Read first because the row may be deleted below.
        Q3ListViewItem *next = item->nextSibling();
        if (item->rtti() != VariableViewItem::Rtti)
            break;
        auto *row = static_cast<VariableViewItem *>(item);
        if (!row->text(VariableView::ExpressionColumn).isEmpty() && row->path == path) {
            if (delta >= 1) {
                if (row->line >= line)
                    row->line += delta;
            } else {
                const int count = -delta;
                if (row->line >= line + count)
                    row->line -= count;
                else if (row->line >= line)
                    delete row;
            }
        }
        item = next;
    }
}

void WatchWindow::comboActivated(int index)
{
    // Stopped first, so that "Never", with its period of 0, leaves the timer off.
    timer->stop();
    if (const int period = updatePeriod(index))
        timer->start(period);
}

// Evaluates without a frame, unlike updateDisplay(). A tick is skipped while the window is hidden,
// the target is busy or a name is being edited, since a rebuild would change the rows under the
// editor; the timer goes on and the next tick tries again.
void WatchWindow::timerUpdate()
{
    if (!corvelWindow || corvelWindow->mode == 3 || !isVisible() || corvelWindow->targetBusy() ||
        view()->isRenaming())
        return;
    view()->rebuild(nullptr);
}

void WatchWindow::start(ProjectElement *project, const QString &configuration)
{
    VariableWindow::start(project, configuration);
    // Applies the entry already chosen, because reset() has stopped the timer and a restored
    // session sets only the box.
    comboActivated(frequency->currentIndex());
}

void WatchWindow::updateDisplay()
{
    if (!debuggerReadable())
        return;
    view()->rebuild(VariableView::mainFrame());
    // The window updated last receives the additions from other windows.
    current = this;
}

// Stops the updates and puts each named watch back as a row not yet evaluated. The rows' values,
// types and children go; names, expressions, contexts and formats stay.
void WatchWindow::reset()
{
    timer->stop();
    struct Record
    {
        QString fileName;
        Path path;
        int line;
        QString name, expression;
        int format;
        bool choices, isPointer, isArray;
        int mode, start, count;
        QString listField;
    };
    // Copied out first, because clear() destroys the rows.
    QList<Record> records;
    forEachTopRow(view(), [&](VariableViewItem *row) {
        if (row->text(VariableView::ExpressionColumn).isEmpty())
            return;
        // Display choices are carried over only if the user made them explicitly; otherwise the
        // fields are recorded empty and the new row keeps its defaults.
        const bool choices = row->userDisplay && row->explicitChoice;
        records.append({row->fileName, row->path, row->line, row->text(VariableView::ExpressionColumn), row->expression,
                        row->format, choices, choices && row->isPointer, choices && row->isArray, choices ? row->mode : 0,
                        choices ? row->start : 0, choices ? row->count : 0, choices ? row->listField : QString()});
    });
    view()->clear();
    VariableViewItem *previous = nullptr;
    for (const Record &record : records) {
        // Each row is put after the one before it, which keeps the order of the list.
        auto *row = new VariableViewItem(view(), previous, record.fileName, record.path, record.line, record.name,
                                         record.expression, QString(), record.format);
        if (record.choices) {
            row->isPointer = record.isPointer;
            row->mode = record.mode;
            row->isArray = record.isArray;
            row->start = record.start;
            row->count = record.count;
            row->setListField(record.listField);
            row->userDisplay = true;
        }
        row->setRenameEnabled(VariableView::ExpressionColumn, true);
        previous = row;
    }
    view()->ensurePlaceholderRow();
}

/*
 * Turns the main window's debug-state signals into state texts and into a mark that the contents
 * are out of date. The VisibleRefresh member decides when that mark leads to updateDisplay(),
 * which the derived window implements. Texts pass through showStatusText() to the virtual
 * showMessage(), and only after enableStatusTexts() has been called. The context menu, opened from
 * the list or from the window itself, leads to a refresh or to the export commands, which take
 * their lines from the virtual exportLines().
 */
#include "DisplayWindow.h"

#include <mainwindow/CorvelWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListViewPrinter.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/validators/CorvelCheckedFile.h>

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QTextStream>

namespace {
// The main window that holds the window, or the running one for a window held elsewhere.
CorvelWindow *holdingWindow(QWidget *parent)
{
    auto *main = qobject_cast<CorvelWindow *>(parent);
    return main ? main : corvelWindow;
}
} // namespace

DisplayWindow::DisplayWindow(const QString &title, const QIcon &icon, const char *stem, QWidget *parent,
                             const char *name, Qt::WindowFlags flags, bool followsInvalidate)
    : CorvelDockWindow(title, icon, stem, parent, name, flags)
{
    // With neither a main window as parent nor a running one, nothing is connected, and the window
    // then gets no debug-state signals unless connectToMainWindow() is called later.
    if (CorvelWindow *window = holdingWindow(parent))
        connectToMainWindow(window, followsInvalidate);
}

DisplayWindow::DisplayWindow(const QString &title, const QPixmap &icon, const char *stem, QWidget *parent,
                             const char *name, Qt::WindowFlags flags, bool followsInvalidate)
    : CorvelDockWindow(title, icon, stem, parent, name, flags)
{
    if (CorvelWindow *window = holdingWindow(parent))
        connectToMainWindow(window, followsInvalidate);
}

CorvelListView *DisplayWindow::addListView(CorvelListView *view)
{
    // The window becomes the list's parent and so deletes it. Only one list is remembered, and it
    // is the one that listView() and listLines() use.
    list = view;
    list->setParent(this);
    contentLayout()->addWidget(list, 100);
    return list;
}

CorvelListView *DisplayWindow::addDisplayListView()
{
    // The Latin-1 bytes of the name are a temporary that ends with this statement, so the pointer
    // is good only during the constructor call.
    addListView(new CorvelListView(nullptr, dockWindowName().toLatin1().constData()));
    connect(list, &Q3ListView::contextMenuRequested, this,
            [this](Q3ListViewItem *, const QPoint &position, int) { popupContextMenu(position); });
    return list;
}

void DisplayWindow::connectToMainWindow(CorvelWindow *window, bool invalidateToo)
{
    // The pointer is a QPointer: it turns null when the main window is destroyed, and
    // followedWindow() then falls back to the running one. The constructor already makes this call
    // where it finds a window; repeating it for the same window would connect the signals twice
    // and run each slot twice.
    mainWindow = window;
    // The slots are virtual, so these connections reach a derived window's overrides. An override
    // that does not call the base version also replaces its state text.
    connect(window, &CorvelWindow::onConnect, this, &DisplayWindow::onConnect);
    connect(window, &CorvelWindow::onDisconnect, this, &DisplayWindow::onDisconnect);
    connect(window, &CorvelWindow::startingDebugger, this, &DisplayWindow::start);
    connect(window, &CorvelWindow::switchingDebugger, this, &DisplayWindow::switched);
    connect(window, &CorvelWindow::stoppingDebugger, this, &DisplayWindow::reset);
    connect(window, &CorvelWindow::startingExecution, this, &DisplayWindow::targetExecuting);
    // Without this connection the base's onConnect() and onDisconnect() still mark the contents
    // out of date.
    if (invalidateToo)
        connect(window, &CorvelWindow::invalidateDisplayWindows, this, &DisplayWindow::invalidate);
}

CorvelWindow *DisplayWindow::followedWindow() const
{
    return mainWindow ? mainWindow.data() : corvelWindow;
}

void DisplayWindow::enableStatusTexts(const QString &text)
{
    // The flag has to be set before the first text, because showStatusText() drops texts while it
    // is false.
    showsStateMessages = true;
    stoppedMessage = text;
    showStatusText(QStringLiteral("No target connection"));
}

void DisplayWindow::showStatusText(const QString &text)
{
    if (showsStateMessages)
        showMessage(text);
}

void DisplayWindow::updateStateMessage()
{
    // The connection is tested before the mode, so a mode of 3 without a connected target still
    // reads "No target connection". Modes other than 2 and 3 read "Not debugging".
    CorvelWindow *window = followedWindow();
    if (!window || !window->isTargetConnected())
        showStatusText(QStringLiteral("No target connection"));
    else if (window->mode == 2)
        showStatusText(QStringLiteral("Running..."));
    else if (window->mode == 3)
        showStatusText(stoppedMessage);
    else
        showStatusText(QStringLiteral("Not debugging"));
}

void DisplayWindow::onConnect()
{
    // The text comes first because invalidate() makes a visible window read at once, and what
    // updateDisplay() then shows must not be overwritten by this text.
    showStatusText(QStringLiteral("Not attached"));
    invalidate();
}

void DisplayWindow::onDisconnect()
{
    showStatusText(QStringLiteral("No connection"));
    invalidate();
}

void DisplayWindow::start(ProjectElement *, const QString &)
{
    showStatusText(QStringLiteral("Running..."));
}

void DisplayWindow::switched(ProjectElement *, const QString &) {}

// Like start() and targetExecuting(), this changes only the text and does not mark the contents
// out of date.
void DisplayWindow::reset()
{
    CorvelWindow *window = followedWindow();
    showStatusText(window && window->isTargetConnected() ? QStringLiteral("Not debugging")
                                                         : QStringLiteral("No target connection"));
}

void DisplayWindow::targetExecuting()
{
    showStatusText(QStringLiteral("Running..."));
}

void DisplayWindow::invalidate()
{
    contents.invalidate();
}

void DisplayWindow::updateIfInvalid()
{
    contents.updateIfStale();
}

void DisplayWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    // The window system giving a covered window back does not read the debugger.
    if (!event->spontaneous())
        updateIfInvalid();
}

QStringList DisplayWindow::listLines() const
{
    if (!list)
        return {};
    ListViewPrinter printer;
    printer.setListView(list);
    QString text = printer.allText();
    // The empty case returns before the split, which would otherwise turn an empty text into one
    // empty line.
    if (text.isEmpty())
        return {};
    // The printer's text is taken to end with a line break. "a\nb\n" loses its last character and
    // splits into two lines; with the break left on, a third, empty line would follow.
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void DisplayWindow::saveToFile()
{
    // The checked file asks about an existing file; Qt 5's dialog would ask a second time.
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save Display As"), QString(), QString(),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog gives an empty name.
    if (name.isEmpty())
        return;
    CorvelCheckedFile file(name);
    if (!file.open(QIODevice::WriteOnly, false))
        return;
    // The stream is declared after the file and so destroyed before it, which flushes the buffered
    // text while the file is still open.
    QTextStream out(&file);
    for (const QString &line : exportLines())
        out << line << "\n";
}

void DisplayWindow::exportToCorvel()
{
    const QStringList lines = exportLines();
    CorvelWindow *window = followedWindow();
    if (lines.isEmpty() || !window)
        return;
    window->newUntitledEditor(QStringLiteral("File%1.txt"))->setLines(lines);
}

void DisplayWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // Serves clicks that reach the window itself; the list built by addDisplayListView() reports
    // its own through contextMenuRequested. Accepting the event keeps it from going on to the
    // parent widget.
    popupContextMenu(event->globalPos());
    event->accept();
}

void DisplayWindow::popupContextMenu(const QPoint &globalPosition)
{
    // The menu lives on the stack, and exec() returns only after it has closed, so actions added
    // by the hook last for this one showing.
    CorvelPopupMenu menu(this, "display-popup");
    contextMenuHook(&menu);
    menu.addAction(QStringLiteral("&Refresh"), this, &DisplayWindow::refresh);
    if (canExport()) {
        menu.addAction(QStringLiteral("&Save To File"), this, &DisplayWindow::saveToFile);
        menu.addAction(QStringLiteral("&Export To Corvel"), this, &DisplayWindow::exportToCorvel);
    }
    // "&Refresh" is added every time, so there is a first action to place at the position. Where
    // the hook adds entries, its first one lies there instead.
    menu.exec(globalPosition, menu.actions().value(0));
}

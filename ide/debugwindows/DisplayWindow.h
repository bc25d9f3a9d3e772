#pragma once
// The base of the debugger's display windows: a dock window that follows the main window's debug
// state, shows a state text while there is nothing to display, and reads the debugger again only
// when it is visible and out of date.
#include "VisibleRefresh.h"

#include <gui/shell/CorvelDockWindow.h>

#include <project/elements/ProjectElement.h>

#include <QPointer>

class CorvelListView;
class CorvelPopupMenu;
class CorvelWindow;
class QMenu;

class DisplayWindow : public CorvelDockWindow
{
    Q_OBJECT

protected:
    // Reads the contents from the debugger.
    virtual void updateDisplay() = 0;

public:
    // The title, icon, command stem, parent, object name and flags are the dock window's. A window
    // that follows invalidation is marked out of date by every invalidateDisplayWindows() of the
    // main window; the others are invalidated by the main window itself.
    DisplayWindow(const QString &title, const QIcon &icon, const char *stem, QWidget *parent, const char *name,
                  Qt::WindowFlags flags = {}, bool followsInvalidate = true);
    DisplayWindow(const QString &title, const QPixmap &icon, const char *stem, QWidget *parent, const char *name,
                  Qt::WindowFlags flags = {}, bool followsInvalidate = true);

    // Each window says where it docks.
    QString defaultDockSite(const QString &perspective) override = 0;
    // The window's list; null for a window that shows its contents otherwise.
    CorvelListView *listView() const { return list; }
    // Follows the window's debug-state signals; made at construction with the main window that
    // holds the window.
    void connectToMainWindow(CorvelWindow *window, bool invalidateToo);
    // The list's rows as text lines, as copying gives them.
    QStringList listLines() const;

    // From now on the base shows its state texts, the text given while the target is stopped;
    // the window starts with "No target connection".
    void enableStatusTexts(const QString &text);
    // The state text for the debug state, which a window's update shows before its contents.
    void updateStateMessage();
    bool isUpToDate() const { return contents.isCurrent(); }
    // The main window the window follows; the running main window when it follows none.
    CorvelWindow *followedWindow() const;

public slots:
    // Marks the contents out of date; a visible window reads them again at once, a hidden one when
    // the program shows it next.
    void invalidate();
    virtual void onConnect();
    virtual void onDisconnect();
    // A debug session of the project in the configuration begins.
    virtual void start(ProjectElement *project, const QString &configuration);
    // The debugged project changes during a session.
    virtual void switched(ProjectElement *project, const QString &configuration);
    // The debug session ends.
    virtual void reset();

protected slots:
    // A show by the program reads contents that are out of date; the window system giving a
    // covered window back reads nothing.
    void showEvent(QShowEvent *event) override;

public slots:
    virtual void targetExecuting();
    // Reads the contents again whether or not they are out of date.
    void refresh() { updateDisplay(); }
    // Asks for a file and writes the export lines to it, after the replacement question; a file
    // that cannot be written is reported by nothing but that question.
    void saveToFile();
    // Opens the export lines in a new untitled editor; nothing when there are none.
    void exportToCorvel();

public:
    // Whether the context menu offers to save or export the export lines; no window does by default.
    virtual bool canExport() const { return false; }
    // What "Save To File" and "Export To Corvel" write, one text line each; none by default.
    virtual QStringList exportLines() { return {}; }
    // The window's own entries, put first into its context menu.
    virtual void contextMenuHook(CorvelPopupMenu *) {}
    // The text shown in place of the contents; the base shows nothing.
    virtual void showMessage(const QString &) {}

protected:
    // Reads the contents when they are out of date; a failed read leaves them out of date.
    void updateIfInvalid();
    // Puts the list below the tool strip, stretched; the window connects its context menu.
    CorvelListView *addListView(CorvelListView *view);
    // A plain list named after the window's stem, whose context menu is the display menu.
    CorvelListView *addDisplayListView();
    void contextMenuEvent(QContextMenuEvent *event) override;
    // "display-popup": the window's own entries, "&Refresh" and, for a window that exports, "&Save
    // To File" and "&Export To Corvel", run at the position with its first entry there.
    void popupContextMenu(const QPoint &globalPosition);
private:
    void showStatusText(const QString &text);

    CorvelListView *list = nullptr;
    QPointer<CorvelWindow> mainWindow;
    VisibleRefresh contents{this, [this] { updateDisplay(); }, true};
    bool showsStateMessages = false;
    QString stoppedMessage;
};

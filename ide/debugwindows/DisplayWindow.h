#pragma once
// The base of the debugger's list windows: a dock window whose list view shows a message while it
// is empty, and which reads the debugger again when it is shown after being marked out of date.
#include <gui/shell/CorvelDockWindow.h>

class CorvelListView;
class QMenu;

class DisplayWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    // The name is the object name and the stem of the window's commands.
    DisplayWindow(QWidget *parent, const char *name, const QString &caption = QString());
    // A window whose list is a view of its own kind, stretched below the tool strip.
    DisplayWindow(QWidget *parent, const char *name, const QString &caption, CorvelListView *view);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottomRight"); }
    CorvelListView *listView() const { return list; }
    // The text shown in place of the empty list; the base shows nothing.
    virtual void showMessage(const QString &) {}
    // What the window shows, one text line per row as copying gives them.
    virtual QStringList contentLines();
    // Whether the context menu offers to save or export the content lines; no window does by default.
    virtual bool canExport() const { return false; }
    // The window's own entries, put first into its context menu.
    virtual void contextMenuHook(QMenu *) {}

    // Marks the contents out of date; a visible window reads them again once the events of the
    // current change are handled, a hidden one when it is next shown.
    void invalidate();
    bool isOutOfDate() const { return outOfDate; }

public slots:
    // Reads the contents again whether or not they are out of date.
    void refresh() { updateDisplay(); }
    // Asks for a file and writes the content lines to it, after the replacement question; a file
    // that cannot be written is reported by nothing but that question.
    void saveToFile();
    // Opens the content lines in a new untitled editor; nothing when there are none.
    void exportToCorvel();
    // Reads the contents again when they are out of date.
    void updateIfOutOfDate();

protected:
    // Reads the contents from the debugger; the base has none.
    virtual void updateDisplay() {}
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // "display-popup": the window's own entries, "&Refresh" and, for a window that exports, "&Save
    // To File" and "&Export To Corvel", run at the position with its first entry there.
    void popupContextMenu(const QPoint &globalPosition);

private:
    CorvelListView *list;
    bool outOfDate = false;
};

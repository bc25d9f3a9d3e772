#pragma once
// The dock window of the open solution's files that have a change to deal with (modified, added,
// removed, conflicted or with an update available): the source-control operations run on its
// selected rows, a double-click or its Compare compares a row's file with its repository copy.
#include "SourceControlItemStatus.h"

#include <gui/lists/CorvelTreeWidget.h>
#include <gui/lists/CorvelTreeWidgetItem.h>
#include <gui/shell/CorvelDockWindow.h>

#include <QMap>
#include <QPointer>

class CorvelAction;
class ProjectElementItem;
class QSignalMapper;

// One file's row, with a copy of the file's state by which it is found again.
class PendingChangesItem : public CorvelTreeWidgetItem
{
public:
    PendingChangesItem(QTreeWidget *list, const SourceControlItemStatus &status);
    const SourceControlItemStatus &status() const { return record; }
    void setStatus(const SourceControlItemStatus &status);

private:
    SourceControlItemStatus record;
};

class PendingChangesListView : public CorvelTreeWidget
{
    Q_OBJECT

public:
    using CorvelTreeWidget::CorvelTreeWidget;
};

class PendingChangesWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    enum { ActionCount = 57 };

    PendingChangesWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                         const char *name);
    ~PendingChangesWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }

    PendingChangesListView *list() const { return view; }
    // The window's copy of the main window's operation action of the code; null where it has none.
    CorvelAction *operationAction(int code) const { return code >= 0 && code < ActionCount ? actions[code] : nullptr; }
    CorvelAction *showLogAction() const { return logCommand; }
    CorvelAction *compareAction() const { return compareCommand; }
    PendingChangesItem *entry(const QString &remoteName) const { return entries.value(remoteName); }

    // A file with a change to deal with gets its row, or its row follows the new state; any other
    // state drops the file's row.
    void updateEntry(const SourceControlItemStatus &status);
    void clear();
    // The explorer rows of the selected rows' files, in the list's order.
    QList<ProjectElementItem *> selectedExplorerItems() const;

public slots:
    void itemDoubleClicked(QTreeWidgetItem *item, int column);
    void customContextMenuRequested(const QPoint &position);
    void showLog();
    void runVCS(int code);
    void itemSelectionChanged();
    // Compares the current row's file, or the first selected one's, as a double-click does.
    void compareSelected();

private:
    CorvelAction *logCommand;
    CorvelAction *compareCommand;
    CorvelAction *actions[ActionCount] = {};
    PendingChangesListView *view;
    QSignalMapper *mapper;
    QMap<QString, PendingChangesItem *> entries;
};

// The IDE's one, made at start-up; null before.
extern QPointer<PendingChangesWindow> pendingChangesWindow;

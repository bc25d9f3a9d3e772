#pragma once
// The page a build log shows in the output window: its list page and its text page, the commands
// on them (copying, expanding, locating a row, the context menu) and the log's view while it steps
// through its diagnostics.
#include <build/log/BuildLogView.h>
#include <project/diagnostics/Bookmark.h>

#include <QList>
#include <QPointer>
#include <QStackedWidget>

#include <functional>

class Q3Action;
class QPixmap;

class BuildLog;
struct BuildLogTextLine;
class BuildLogListView;
class CorvelPopupMenu;
class DiagnosticTextLogWidget;
class Q3ListViewItem;

class BuildLogWidget : public QStackedWidget, public BuildLogView
{
    Q_OBJECT
public:
    BuildLogWidget(BuildLog *log, QWidget *parent);
    ~BuildLogWidget() override;

    BuildLog *log() const { return buildLog; }
    BuildLogListView *listView() const { return list; }
    DiagnosticTextLogWidget *textView() const { return textPage; }
    // Whether the main window builds; "Clear" is refused meanwhile. Never by default.
    void setBuildingQuery(std::function<bool()> query) { building = std::move(query); }
    // The context menu of the row (null: the empty part of the list); the caller owns it.
    CorvelPopupMenu *createContextMenu(Q3ListViewItem *item);

    // The row's own picture, shown in its first column unless null; its counts no longer change it.
    void setPixmap(BuildLogItem *row, const QPixmap &pixmap);
    // The page showView last chose: 1 the text page, any other number the list page.
    int currentView() const { return viewNumber; }
    // A new top-level row is scrolled into view unless the user has scrolled up from the end.
    void followNewRow(BuildLogItem *row);
    // A new top-level row that may take the selection takes it when nothing or the bottom row was
    // selected; tool output never does.
    void selectNewRow(BuildLogItem *row, bool mayTakeSelection);
    // "BuildShowCommandLinesOn", "BuildShowBuildInformation" and "BuildShowRawErrorOutput", looked
    // up on first use; those the registry lacks are left out.
    const QList<Q3Action *> &buildOptionActions();

    BuildLogItem *selectedItem() const override;
    void showItem(BuildLogItem *item) override;
    void deselect() override;
    bool textPageCurrent() const override;
    void locateTextDiagnostic(bool next) override;
    void dismissEditorPopup() override;
    void expandAll() override;
    void collapseAll() override;

public slots:
    void locateNext();
    void locatePrevious();
    void copy();
    void copyAll();
    // 1 the text page, any other number the list page.
    void showView(int page);
    void taskDoubleClicked(Q3ListViewItem *item);
    void taskContextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);
    void taskMouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &position, int column);

signals:
    void locateBookmark(const Bookmark &bookmark);

protected:
    // The current row stays in view.
    void resizeEvent(QResizeEvent *event) override;

private:
    // The log's text lines go to the text page by their class.
    void addTextLine(const BuildLogTextLine &line);

    BuildLog *buildLog;
    BuildLogListView *list;
    DiagnosticTextLogWidget *textPage;
    std::function<bool()> building;
    int viewNumber = 0;
    QList<Q3Action *> optionActions;
    bool optionActionsLooked = false;
};

#pragma once
// The page a build log shows in the output window: its list page and its text page, the commands
// on them (copying, expanding, locating a row, the context menu) and the log's view while it steps
// through its diagnostics.
#include <build/log/BuildLogView.h>
#include <project/diagnostics/Bookmark.h>

#include <QPointer>
#include <QStackedWidget>

#include <functional>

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

    BuildLogItem *selectedItem() const override;
    void showItem(BuildLogItem *item) override;
    void deselect() override;
    bool textPageCurrent() const override;
    void locateTextDiagnostic(bool next) override;
    void dismissEditorPopup() override;

public slots:
    void locateNext();
    void locatePrevious();
    void copy();
    void copyAll();
    // 0 the list page, 1 the text page.
    void showView(int page);
    void collapseAll();
    void expandAll();
    void taskDoubleClicked(Q3ListViewItem *item);
    void taskContextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);
    void taskMouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &position, int column);

signals:
    void locateBookmark(const Bookmark &bookmark);

private:
    // The log's text lines go to the text page by their class.
    void addTextLine(const BuildLogTextLine &line);

    BuildLog *buildLog;
    BuildLogListView *list;
    DiagnosticTextLogWidget *textPage;
    std::function<bool()> building;
};

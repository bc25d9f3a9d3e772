#pragma once
// The "Latest News" window: the news store as a flat list of news rows, grouped under headings by
// publication date, category or channel as the grouping setting says.
#include <gui/shell/CorvelDockWindow.h>
#include <project/diagnostics/BookmarkFilter.h>

class CorvelLabel;
class HistoryListView;
class HistoryManager;
class Q3WidgetStack;

// The list's filter for a grouping choice: 0 by "Published", newest first; 1 by "Category"; any
// other by "Channel"; the title orders the rows within a group.
BookmarkFilter newsGroupingFilter(int grouping);

class RSSWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    RSSWindow(HistoryManager *news, const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
              const char *identifier, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    HistoryListView *listView() const { return list; }
    // The grouping of the setting "Environment/Latest News/Grouping".
    static BookmarkFilter newsGrouping();

public slots:
    void settingChanged(const QString &key);

signals:
    void linkClicked(const QString &url);

private:
    HistoryListView *list;
    Q3WidgetStack *stack;
    CorvelLabel *label;
};

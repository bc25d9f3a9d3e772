#pragma once
// A popup menu of the newest, most used or best rated entries of a history store, rebuilt each time
// it opens, grouped under title rows and ended by the entry that shows the matching history window.
#include <gui/menus/CorvelPopupMenu.h>
#include <project/diagnostics/Bookmark.h>

class BookmarkFilter;
class BookmarkPresenter;
class HistoryManager;
class Q3Action;

class HistoryMenu : public CorvelPopupMenu
{
    Q_OBJECT

public:
    // The filter and presenter are not owned and outlive the menu.
    HistoryMenu(HistoryManager *store, const BookmarkFilter *filter, const BookmarkPresenter *presenter,
                QWidget *parent, const char *name, int maximumCount, Q3Action *manageAction);

public slots:
    void populateMenu();
    // Opens the entry now at the position of the store's selection; nothing when it has none.
    void selectMenuItem(int index);
    void selectMenuAction();

signals:
    // Choosing an entry asks the main window to open its place.
    void linkClicked(const Bookmark &bookmark);

private:
    HistoryManager *store;
    const BookmarkFilter *filter;
    const BookmarkPresenter *presenter;
    int maximumCount;
    Q3Action *manageAction;
};

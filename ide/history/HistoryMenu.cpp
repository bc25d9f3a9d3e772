/*
 * Fills the menu from the store each time it is about to show, and turns a chosen entry back into
 * a bookmark for linkClicked(). Each entry carries its position in the filtered selection; on a
 * click the selection is made again and the position looked up in it.
 */
#include "HistoryMenu.h"
#include "BookmarkPictures.h"
#include "BookmarkPresenter.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/help/HistoryManager.h>
#include <gui/menus/MenuTitleAction.h>
#include <gui/q3/Q3Action.h>
#include <ide/search/NumberedMenuText.h>

#include <QSet>

HistoryMenu::HistoryMenu(HistoryManager *store, const BookmarkFilter *filter, const BookmarkPresenter *presenter,
                         QWidget *parent, const char *name, int maximumCount, Q3Action *manageAction)
    : CorvelPopupMenu(parent, name), store(store), filter(filter), presenter(presenter), maximumCount(maximumCount),
      manageAction(manageAction)
{
    connect(this, &QMenu::aboutToShow, this, &HistoryMenu::populateMenu);
    if (name && *name)
        GUIBuilder::registerObject(this, QLatin1String(name));
    // Title rows stand for groups and must not fold away.
    setSeparatorsCollapsible(false);
}

void HistoryMenu::populateMenu()
{
    const QList<Bookmark> selection = store->selectBookmarks(*filter, 9999);
    clear();
    // An empty selection gives one disabled entry, without titles or the manage action.
    if (selection.isEmpty()) {
        addAction(QStringLiteral("(No History)"))->setEnabled(false);
        return;
    }
    QSet<QString> groups;
    for (int i = 0; i < selection.size() && i < maximumCount; ++i) {
        const Bookmark &bookmark = selection.at(i);
        const QString group = presenter->groupText(bookmark);
        // The title goes above the group's first entry only, even when later entries of the group
        // are not adjacent.
        if (!group.isEmpty() && !groups.contains(group)) {
            groups.insert(group);
            addAction(new MenuTitleAction(group, this));
        }
        QAction *entry = addAction(QIcon(bookmarkPixmap(bookmark, 1, bookmarkFileTypes())),
                                   numberedMenuText(i, presenter->itemText(bookmark)));
        entry->setToolTip(presenter->itemTip(bookmark));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, &HistoryMenu::selectMenuAction);
    }
    if (manageAction) {
        addAction(new MenuTitleAction(QStringLiteral("Manage %1  ").arg(manageAction->text()), this));
        manageAction->addTo(this);
    }
}

void HistoryMenu::selectMenuAction()
{
    if (auto *entry = qobject_cast<QAction *>(sender()))
        selectMenuItem(entry->data().toInt());
}

void HistoryMenu::selectMenuItem(int index)
{
    // This must use the filter and limit of populateMenu(), or the stored positions would count
    // through a different list.
    const QList<Bookmark> selection = store->selectBookmarks(*filter, 9999);
    if (index >= 0 && index < selection.size())
        emit linkClicked(selection.at(index));
}

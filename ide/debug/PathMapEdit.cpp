/*
 * Shows the mappings of its own copy of the map and deletes from that copy. The rows hold no link
 * to their mapping: the text of the first column is what a deletion goes by, and the list is then
 * filled anew.
 */
#include "PathMapEdit.h"

#include <gui/lists/CorvelListViewItem.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>

#include <QKeyEvent>

PathMapEdit::PathMapEdit(const DebugSearchFileMap &map, QWidget *parent, const char *name)
    : CorvelListView(parent, name), edited(map)
{
    addColumn(QStringLiteral("Path"));
    addColumn(QString());
    addColumn(QStringLiteral("Mapping"));
    header()->hide();
    // No sorting: the rows stay in the order update() gives them, files before directories.
    setSorting(-1);
    connect(this, &Q3ListView::contextMenuRequested, this, &PathMapEdit::contextMenuRequested);
    update();
}

void PathMapEdit::update()
{
    clear();
    // Each row is inserted after this one; without it the list view would put new rows at the top.
    Q3ListViewItem *last = nullptr;
    const QString arrow = QStringLiteral("->");
    const QMap<Path, Path> &files = edited.fileMap();
    for (auto file = files.constBegin(); file != files.constEnd(); ++file)
        last = new CorvelListViewItem(this, last, file.key().toString(), arrow,
                                      file.value().isEmpty() ? QStringLiteral("[File does not exist]")
                                                             : file.value().toString());
    for (const DebugSearchFileMap::DirectoryMapping &directory : edited.directoryMap())
        last = new CorvelListViewItem(this, last, directory.from.join(QLatin1Char('/')), arrow,
                                      directory.to.join(QLatin1Char('/')));
}

void PathMapEdit::contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int)
{
    CorvelPopupMenu menu(this, nullptr);
    if (item) {
        menu.addAction(QStringLiteral("&Delete Mapping"), this, &PathMapEdit::deleteCurrentMapping);
        menu.addSeparator();
    }
    menu.addAction(QStringLiteral("Delete &All Mappings"), this, &PathMapEdit::deleteAllMappings);
    // exec() returns only when the menu closes, so the menu can live on the stack.
    menu.exec(position, menu.actions().value(0));
}

void PathMapEdit::deleteCurrentMapping()
{
    Q3ListViewItem *row = currentItem();
    if (!row)
        return;
    // The text is read before update() deletes the row. It may name a file, as
    // "/build/src/main.c", or a directory, as "/build".
    edited.removeMapping(row->text(0));
    update();
}

void PathMapEdit::deleteAllMappings()
{
    // The rows and the map are emptied separately, which saves filling the list again.
    clear();
    edited.clear();
}

void PathMapEdit::keyPressEvent(QKeyEvent *event)
{
    CorvelListView::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete)
        deleteCurrentMapping();
}

/*
 * Handles the end of an in-place rename for a configuration row. A non-empty name is passed to the
 * editor through the event queue, while a row left without a name is hidden or gets its former
 * name back.
 */
#include "ConfigurationListViewItem.h"
#include "ConfigurationEditor.h"

#include <gui/icons/IconCatalogue.h>

#include <QMetaObject>
#include <QPointer>

ConfigurationListViewItem::ConfigurationListViewItem(Q3ListViewItem *group, Q3ListViewItem *after,
                                                     ConfigurationEditor *editor, const QString &name)
    : CorvelListViewItem(group, after, name), editor(editor), former(name)
{
    setConfigurationIcon(this);
}

void ConfigurationListViewItem::setConfigurationIcon(Q3ListViewItem *row)
{
    if (const QIcon *icon = ::iconPixmap(QStringLiteral("Configure")))
        row->setPixmap(0, icon->pixmap(16, 16));
}

void ConfigurationListViewItem::okRename(int column)
{
    CorvelListViewItem::okRename(column);
    setRenameEnabled(column, false);
    if (text(column).isEmpty()) {
        // A new row has no former name to restore, so it is only hidden; the editor's next refresh
        // deletes it.
        if (former.isEmpty())
            setVisible(false);
        else
            setText(column, former);
        return;
    }
    // After the rename box is gone: the check may ask in a message box, and the rebuild deletes this row.
    QPointer<ConfigurationEditor> owner = editor;
    Q3ListViewItem *row = this;
    QMetaObject::invokeMethod(
        editor, [owner, row] {
            if (owner)
                owner->configurationRenamed(row);
        },
        Qt::QueuedConnection);
}

void ConfigurationListViewItem::cancelRename(int column)
{
    CorvelListViewItem::cancelRename(column);
    setRenameEnabled(column, false);
    // Blank text after cancelling means the row was never named, while an existing configuration
    // keeps its text and stays visible.
    if (text(column).simplified().isEmpty())
        setVisible(false);
}

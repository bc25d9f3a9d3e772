#pragma once
// The texts of the explorer's context menu for a row, as the user sees them.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <QMenu>

// The entries of the menu shown for the row (made current first), headings and separators left out.
inline QStringList contextMenuTexts(ProjectWindow *explorer, ProjectElementItem *row)
{
    QStringList texts;
    closeWhenShown([&texts](QWidget *shown) {
        if (auto *menu = qobject_cast<QMenu *>(shown))
            for (QAction *entry : menu->actions())
                if (!entry->isSeparator() && !entry->text().isEmpty())
                    texts.append(entry->text());
    });
    explorer->listView()->setCurrentItem(row);
    explorer->contextMenuRequested(row, QPoint(10, 10), 0);
    return texts;
}

#pragma once
// The texts of the explorer's context menu for a row, as the user sees them.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

// The entries of the menu shown for the row (made current first), separators left out; headings
// are left out too, or listed with "#" before their text.
inline QStringList contextMenuTexts(ProjectWindow *explorer, ProjectElementItem *row, bool headings = false)
{
    QStringList texts;
    closeWhenShown([&texts, headings](QWidget *shown) {
        if (auto *menu = qobject_cast<QMenu *>(shown))
            for (QAction *entry : menu->actions()) {
                auto *heading = qobject_cast<QWidgetAction *>(entry);
                auto *label = heading ? qobject_cast<QLabel *>(heading->defaultWidget()) : nullptr;
                if (label && headings)
                    texts.append("#" + label->text());
                else if (!entry->isSeparator() && !entry->text().isEmpty())
                    texts.append(entry->text());
            }
    });
    explorer->listView()->setCurrentItem(row);
    explorer->contextMenuRequested(row, QPoint(10, 10), 0);
    return texts;
}

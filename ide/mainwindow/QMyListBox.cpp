/*
 * Turns mouse movement over the list into a selection from the top row to the pointer, and a left
 * release into the selected() signal with the row's index.
 */
#include "QMyListBox.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

QMyListBox::QMyListBox(const QString &prefix, QWidget *parent) : Q3ListBox(parent, nullptr), prefix(prefix) {}

QString QMyListBox::countText(const QString &prefix, int count)
{
    if (count <= 1)
        return QStringLiteral("%1 1 Action").arg(prefix);
    return QStringLiteral("%1 %2 Actions").arg(prefix).arg(count);
}

// Left empty so that the base class's press handling cannot disturb the hover selection.
void QMyListBox::contentsMousePressEvent(QMouseEvent *) {}

void QMyListBox::contentsMouseMoveEvent(QMouseEvent *event)
{
    const int hovered = index(itemAt(contentsToViewport(event->pos())));
    if (hovered < 0)
        return;
    for (int i = 0; i < int(count()); ++i)
        setSelected(i, i <= hovered);
    // Rows below the visible part are not counted: with top row 0, 10 visible rows and row 12
    // hovered, the label says 10.
    const int shown = std::min(hovered, topItem() + numItemsVisible() - 1) + 1;
    if (countLabel)
        countLabel->setText(countText(prefix, shown));
}

void QMyListBox::contentsMouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int chosen = index(itemAt(contentsToViewport(event->pos())));
        if (chosen >= 0)
            emit selected(chosen);
    }
    // The list sits in a holder widget whose parent is the menu; a release with another button
    // closes it too.
    QWidget *holder = parentWidget();
    if (isVisible() && holder)
        if (auto *menu = qobject_cast<QMenu *>(holder->parentWidget()))
            menu->close();
}

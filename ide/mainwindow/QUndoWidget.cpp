/*
 * Builds the drop-down's body, the step list above a framed label, and links the two so that the
 * list can update the count while the mouse moves.
 */
#include "QUndoWidget.h"

#include "QMyListBox.h"

#include <QLabel>
#include <QVBoxLayout>

QUndoWidget::QUndoWidget(const QString &prefix, QWidget *menu) : QFrame(menu)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    list = new QMyListBox(prefix, this);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    list->setFixedWidth(170);
    // Multi selection is required, because hovering selects all rows down to the pointer.
    list->setSelectionMode(Q3ListBox::Multi);
    column->addWidget(list);

    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(3, 3, 3, 3);
    // Starts at one action, the text shown until the first hover.
    label = new QLabel(QMyListBox::countText(prefix, 1), row);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMidLineWidth(3);
    label->setMargin(3);
    label->setAlignment(Qt::AlignCenter);
    rowLayout->addWidget(label);
    column->addWidget(row);
    // Both widgets are children of this frame, so the list's pointer to the label holds while the
    // frame lives.
    list->setCountLabel(label);
}

/*
 * Stacks rows of widgets in a vertical layout and sends whatever is added to the newest row. The
 * constructor makes the first row, so the add methods always have one. After newRow, the earlier
 * rows stay visible, but clear and rowLayout reach the newest only.
 */
#include "WidgetStrip.h"
#include "WidgetStripSeparator.h"

#include <QBoxLayout>

WidgetStrip::WidgetStrip(QWidget *parent, const char *name, Qt::WindowFlags flags) : CorvelFrame(parent, name, flags)
{
    // Style 0 makes CorvelFrame draw nothing.
    setFrameStyle(0);
    if (!outer) {
        outer = new QBoxLayout(QBoxLayout::TopToBottom, this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        // Keeps the strip from being squeezed below what its rows need.
        outer->setSizeConstraint(QLayout::SetMinimumSize);
    }
    newRow();
}

void WidgetStrip::newRow()
{
    row = new QBoxLayout(QBoxLayout::LeftToRight);
    outer->addLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft);
}

void WidgetStrip::addWidget(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    row->addWidget(widget, stretch, alignment);
}

void WidgetStrip::addSeparator()
{
    row->addWidget(new WidgetStripSeparator(this, nullptr), 0);
}

void WidgetStrip::addItem(QLayoutItem *item)
{
    row->addItem(item);
}

void WidgetStrip::addLayout(QLayout *layout)
{
    row->addLayout(layout, 0);
}

void WidgetStrip::addSpacing(int size)
{
    row->addSpacing(size);
}

void WidgetStrip::addStretch(int stretch)
{
    row->addStretch(stretch);
}

void WidgetStrip::setMargin(int margin)
{
    outer->setContentsMargins(margin, margin, margin, margin);
}

void WidgetStrip::clear()
{
    while (QLayoutItem *item = row->takeAt(0)) {
        // Spacings and separately added layouts have no widget, and deleting null does nothing.
        // The widget goes first because it is reached through the item.
        delete item->widget();
        delete item;
    }
}

/*
 * Arranges buttons in columns above a caption and paints the panel's border. The main layout holds
 * a row of stacks; beginStack appends a column to it and beginGroup a horizontal row to the
 * current column. addButton prefers the group, then the stack, and creates a stack when there is
 * none.
 */
#include "FluentPanel.h"
#include "FluentPanelLabel.h"
#include "FluentRibbon.h"

#include <gui/q3/Q3HBoxLayout.h>
#include <gui/q3/Q3VBoxLayout.h>

FluentPanel::FluentPanel(const QString &caption, FluentRibbon *ribbon)
    : Q3Frame(ribbon), mainLayout(new Q3VBoxLayout(this, 2, 0)), rowLayout(new Q3HBoxLayout(0)),
      label(new FluentPanelLabel(caption, this, nullptr))
{
    // Ignored width keeps a long caption from widening the panel beyond its buttons.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignCenter);
    mainLayout->addLayout(rowLayout, 100);
    mainLayout->addSpacing(1);
    mainLayout->addWidget(label, 0, Qt::AlignBottom);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    ribbon->addPanel(this);
}

void FluentPanel::beginStack()
{
    // The group stays set, so buttons keep joining it until beginGroup starts another.
    stack = new Q3VBoxLayout(2);
    rowLayout->addLayout(stack, 0);
}

void FluentPanel::beginGroup()
{
    if (!stack)
        beginStack();
    group = new Q3HBoxLayout(0);
    stack->addLayout(group, 0);
}

void FluentPanel::addButton(QWidget *button)
{
    if (!stack)
        beginStack();
    if (group)
        group->addWidget(button, 0);
    else
        stack->addWidget(button, 0, Qt::AlignLeft);
}

void FluentPanel::setFrameColor(const QColor &c)
{
    color = c;
    update();
}

void FluentPanel::drawFrame(QPainter *p)
{
    const QColor pen = color.isValid() ? color : palette().color(QPalette::Mid);
    const int style = frameStyle();
    if (style == (QFrame::HLine | QFrame::Plain)) {
        p->save();
        p->setPen(pen);
        const QRect r = frameRect();
        const int y = r.top() + r.height() / 2;
        p->drawLine(r.left(), y, r.right() + 1, y);
        p->restore();
    } else if (style != 0) {
        p->setPen(pen);
        // The outline extends one pixel past the given size: a width of 100 needs 99 to end on
        // column 99.
        p->drawRect(0, 0, width() - 1, height() - 1);
    }
}

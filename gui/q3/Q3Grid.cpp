#include "Q3Grid.h"

#include <QChildEvent>
#include <QGridLayout>

Q3Grid::Q3Grid(int columns, QWidget *parent, const char *name)
    : Q3Frame(parent, name), columnCount(columns < 1 ? 1 : columns), grid(new QGridLayout(this))
{
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
}

void Q3Grid::setMargin(int margin)
{
    grid->setContentsMargins(margin, margin, margin, margin);
}

void Q3Grid::setSpacing(int spacing)
{
    grid->setSpacing(spacing);
}

// A child is a widget only once its constructor has run, so it is placed when it is polished.
void Q3Grid::childEvent(QChildEvent *event)
{
    if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType()) {
        auto *w = static_cast<QWidget *>(event->child());
        if (grid->indexOf(w) < 0 && !w->isWindow()) {
            grid->addWidget(w, placed / columnCount, placed % columnCount);
            ++placed;
        }
    }
    Q3Frame::childEvent(event);
}

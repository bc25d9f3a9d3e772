#include "DatasheetPane.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

DatasheetPane::DatasheetPane(QWidget *parent, const char *name)
    : Q3ScrollView(parent, name), smallFont(font().family(), 6),
      tableFont(QStringLiteral("Arial,helvetica,Courier New,courier"), 9), headingFont(QStringLiteral("Arial,helvetica"), 10)
{
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHScrollBarMode(AlwaysOn);
    setVScrollBarMode(AlwaysOn);
    for (QWidget *surface : {static_cast<QWidget *>(this), viewport()}) {
        surface->setBackgroundRole(QPalette::Base);
        surface->setAutoFillBackground(true);
    }
}

void DatasheetPane::syncToLine(int line)
{
    auto at = std::lower_bound(rowList.begin(), rowList.end(), line, [](const Row &row, int l) { return row.line < l; });
    if (at == rowList.end())
        return;
    if (at->line != line) {
        if (at == rowList.begin())
            return;
        --at;
    }
    verticalScrollBar()->setValue(at->position - 10);
}

void DatasheetPane::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home: bar->setValue(bar->minimum()); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    default: break;
    }
    event->accept();
}

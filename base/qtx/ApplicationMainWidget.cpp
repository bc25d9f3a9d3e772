/*
 * Keeps one process-wide QPointer to the main widget, which turns null by itself when that widget
 * is destroyed.
 */
#include "ApplicationMainWidget.h"

#include <QPointer>
#include <QWidget>

namespace QTx {

namespace {
QPointer<QWidget> &mainWidgetPointer()
{
    static QPointer<QWidget> widget;
    return widget;
}
}

void setMainWidget(QWidget *widget)
{
    mainWidgetPointer() = widget;
}

QWidget *mainWidget()
{
    return mainWidgetPointer().data();
}

}

#pragma once
// A widget action that owns one widget and tells when that widget is closed.
#include <QWidgetAction>

namespace QTx {

class SingleWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    SingleWidgetAction(QWidget *widget, QObject *parent);
    explicit SingleWidgetAction(QWidget *widget);

    void setWidget(QWidget *widget);

signals:
    void widgetClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};

// Wraps the widget in an action of the target, the shape of Qt 3's insert-a-widget-item call.
int addWidgetAction(QWidget *target, QWidget *widget, int id);

} // namespace QTx

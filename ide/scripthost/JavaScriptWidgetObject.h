#pragma once
// A page's view of one IDE widget: whether it is visible, and a signal on each show and hide.
#include <QObject>
#include <QPointer>
#include <QWidget>

class JavaScriptWidgetObject : public QObject
{
    Q_OBJECT

public:
    // Watches the widget, which it does not own.
    JavaScriptWidgetObject(QWidget *widget, QObject *parent);

public slots:
    bool isVisible() const { return watched && watched->isVisible(); }

signals:
    void visibilityChanged(bool visible);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QPointer<QWidget> watched;
};

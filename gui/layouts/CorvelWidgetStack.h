#pragma once
// Shows exactly one of its child widgets at a time, filling its area, and a centred text while it
// shows none (the window groups' "Dock Here").
#include <QWidget>

class CorvelWidgetStack : public QWidget
{
    Q_OBJECT
public:
    explicit CorvelWidgetStack(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return emptyText; }
    QWidget *currentWidget() const { return current; }
    // A child becomes the shown widget; null leaves the stack empty. Strangers are ignored.
    void raiseWidget(QWidget *widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void aboutToShow(QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QSize childrenSize(bool minimum) const;

    QWidget *current = nullptr;
    QString emptyText;
};

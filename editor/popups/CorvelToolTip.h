#pragma once
// The IDE's tool-tip window: rich text whose links can be clicked, kept while the pointer stays on
// the hot rectangle of its widget or on the tip, hidden 300 ms after the pointer, a click, a focus
// or window change, the wheel or Escape says it is no longer wanted.
#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;

class CorvelToolTip : public QFrame
{
    Q_OBJECT

public:
    explicit CorvelToolTip(QWidget *parent);

    // Shows the text at the global position, kept on the screen of the widget; rect is the hot
    // rectangle in the widget's coordinates.
    void showText(const QPoint &position, const QString &text, QWidget *widget, const QRect &rect);
    void startHideTimer();
    QString text() const;
    // Where a clicked link goes: the main window's dispatcher of internal links. Unset, nowhere.
    static std::function<void(const QString &link)> linkHandler;

public slots:
    virtual void linkActivated(const QString &link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> widget;
    QRect hotRect;
    QLabel *label;
    QTimer hideTimer;
};

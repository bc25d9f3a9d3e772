#pragma once
// A dynamic tool tip in the Qt 3 manner: the widget is asked for a tip (maybeTip) when one is wanted.
#include <QObject>
#include <QPoint>

class QHelpEvent;
class QRect;
class QWidget;

namespace QTx {

class ToolTip : public QObject
{
public:
    explicit ToolTip(QWidget *widget);
    ~ToolTip() override;

    QWidget *widget() const;
    // Shows the text for the widget while the mouse stays in the rectangle; only inside maybeTip.
    void tip(const QRect &rect, const QString &text);

protected:
    virtual void maybeTip(const QPoint &pos) = 0;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QHelpEvent *currentEvent = nullptr;
};

} // namespace QTx

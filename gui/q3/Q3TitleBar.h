#pragma once
// The Qt 3 title bar of docked and floating windows: the window's caption and a close button,
// drawn and hit-tested by the style's title-bar control.
#include <QStyle>
#include <QWidget>

class QStyleOptionTitleBar;

class Q3TitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit Q3TitleBar(QWidget *parent = nullptr, const char *name = nullptr);

    // The sub-control under the point, as the style reports it.
    QStyle::SubControl subControlAt(const QPoint &pos) const;
    QSize sizeHint() const override;

signals:
    void doClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void initStyleOption(QStyleOptionTitleBar *option) const;

    QStyle::SubControl hovered = QStyle::SC_None;
    QStyle::SubControl pressed = QStyle::SC_None;
};

#pragma once
// The caption row at the top of popup menus: a rounded panel with bold text and an optional badge.
#include <QLabel>

class MenuTitle : public QLabel
{
public:
    explicit MenuTitle(QWidget *parent);
    MenuTitle(const QString &text, QWidget *parent);

    // The text shown at the right; repaints only when it changes.
    void setTitle(const QString &text);
    QString title() const { return badge; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init();

    QString badge;
    QFont badgeFont;
};

// The bold title label a menu shows as a heading.
QLabel *createMenuTitleLabel(const QString &text, QWidget *parent);

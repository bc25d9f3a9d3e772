#pragma once
// A button for one editor in a window group's all-files panel.
#include <QToolButton>

class WindowButton : public QToolButton
{
public:
    // The path is the editor's file path, shown as the tool tip.
    WindowButton(const QString &path, QWidget *widget, QWidget *parent, const char *name);

    QWidget *widget() const { return target; }
    QSize sizeHint() const override { return QToolButton::sizeHint(); }

private:
    QWidget *target;
};

#pragma once
// A captioned panel of the ribbon: columns ("stacks") of action buttons, within which buttons may
// sit side by side in a row ("group").
#include <gui/q3/Q3Frame.h>

class FluentPanelLabel;
class FluentRibbon;
class Q3HBoxLayout;
class Q3VBoxLayout;

class FluentPanel : public Q3Frame
{
    Q_OBJECT

public:
    FluentPanel(const QString &caption, FluentRibbon *ribbon);

    void beginStack();
    // Starts a row of buttons in the current stack; every later button joins it.
    void beginGroup();
    void addButton(QWidget *button);
    // An invalid colour draws the frame in the palette's Mid colour.
    void setFrameColor(const QColor &color);
    QColor frameColor() const { return color; }
    FluentPanelLabel *captionLabel() const { return label; }

protected:
    void drawFrame(QPainter *p) override;

private:
    Q3VBoxLayout *mainLayout;
    Q3HBoxLayout *rowLayout;
    Q3VBoxLayout *stack = nullptr;
    Q3HBoxLayout *group = nullptr;
    FluentPanelLabel *label;
    QColor color;
};

#pragma once
// Up to twenty icons and texts in one row, as the read-outs of status bars and tool strips.
#include "CorvelLabel.h"

#include <QPixmap>

class TextIconLabel : public CorvelLabel
{
    Q_OBJECT
public:
    enum { Slots = 20 };
    enum IconPlacement { BeforeText = 1, RightEdge = 2 };

    TextIconLabel(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    virtual void setIcon(int index, const QPixmap &icon);
    virtual void setText(int index, const QString &text);
    virtual void setBold(int index, bool bold);
    // Every pane loses its text, icon and bold font.
    void clear();

    QString text(int index) const { return inRange(index) ? texts[index] : QString(); }
    QPixmap icon(int index) const { return inRange(index) ? icons[index] : QPixmap(); }
    bool isBold(int index) const { return inRange(index) && bold[index]; }
    // Pixels left after every icon position; repaints even when unchanged, keeps the geometry.
    void setIconSpacing(int pixels);
    void setIconPlacement(int placement);
    // The left margin; the same value again does nothing.
    void setMargin(int pixels);
    void setVerticalMargin(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static bool inRange(int index) { return unsigned(index) < unsigned(Slots); }
    // A new size hint for the parent's layout, and a repaint.
    void refit();
    const QFont &fontOf(int index) const { return bold[index] ? boldFont : font(); }

    QString texts[Slots];
    QPixmap icons[Slots];
    bool bold[Slots] = {};
    int spacing = 0;
    int iconPlacement = BeforeText;
    int leftMargin = 2;
    int verticalMargin = 0;
    QFont boldFont;
};

#pragma once
// Colour choosers: a swatch button that opens the colour dialog and, from a narrow arrow zone,
// a grid of named colours; the grid's cells; and the grid that keeps the current cell checked.
#include <gui/q3/Q3Grid.h>

#include <QColor>
#include <QToolButton>

class ColorGrid;
class StaticColorToolButton;

class ColorToolButton : public QToolButton
{
    Q_OBJECT
public:
    ColorToolButton(const QColor &colour, QWidget *parent);

    QColor color() const { return current; }
    void setShowAlphaChannel(bool on) { alpha = on; }
    bool isDropdownOpen() const { return dropdownOpen; }
    ColorGrid *colorGrid() const { return grid; }
    StaticColorToolButton *noColorCell() const { return automatic; }
    QSize sizeHint() const override;
    // The Qt 3 menu delay: 0 gives the button its arrow zone.
    void setPopupDelay(int milliseconds) { delay = milliseconds; update(); }
    int popupDelay() const { return delay; }

signals:
    void colorChanged(const QColor &colour);

public slots:
    void setColor(const QColor &colour);
    virtual void chooseColor();
    void menuAboutToShow();
    void mousePressEvent(QMouseEvent *event) override;
    QRect buttonRect() const;
    QRect dropdownRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasArrow() const;

    bool dropdownOpen = false;
    QColor current;
    ColorGrid *grid = nullptr;
    StaticColorToolButton *automatic = nullptr;
    bool alpha = false;
    int delay = 0;
};

class StaticColorToolButton : public QToolButton
{
    Q_OBJECT
public:
    StaticColorToolButton(QWidget *parent, const QColor &colour);

    QColor color() const { return cellColor; }
    QSize sizeHint() const override { return QSize(18, 18); }
    QSize minimumSizeHint() const override { return QSize(18, 18); }

signals:
    void colorChanged(const QColor &colour);

public slots:
    void setColor(const QColor &colour) { cellColor = colour; }
    void selected();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor cellColor;
};

class ColorGrid : public Q3Grid
{
    Q_OBJECT
public:
    explicit ColorGrid(QWidget *parent) : Q3Grid(8, parent) {}

signals:
    void colorChanged(const QColor &colour);

public slots:
    void setColor(const QColor &colour);
};

// The swatch of a colour, or a white hatched one for no colour.
void paintColorSwatch(QPainter &p, const QRect &r, const QColor &colour, const QColor &outline);

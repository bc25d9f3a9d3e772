#pragma once
// The palette colours as swatch buttons in rows, optionally with "Clear", for the popup menus that
// colour bookmarks and project items; a choice reports the style id and the name and closes the menu.
#include <gui/frames/WidgetStrip.h>

class PaletteStrip : public WidgetStrip
{
    Q_OBJECT

public:
    // Kind 1: the 20 hues, ten to a row; any other kind: all 25 colours, five to a row.
    PaletteStrip(QWidget *parent, const char *name, int kind, bool withClear);

signals:
    void selected(int id);
    void selected(const QString &name);

public slots:
    void clicked();
};

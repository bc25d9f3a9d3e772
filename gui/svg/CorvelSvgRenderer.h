#pragma once
// The SVG renderer of the program's built-in pictures: theme variables ("$(name)") in the text are
// expanded and each "<style/>" element receives a style sheet first, so one picture follows the
// light or the dark theme.
#include <QMap>
#include <QSvgRenderer>

class QPainter;

class CorvelSvgRenderer : public QSvgRenderer
{
public:
    // An empty style sheet takes the default one; with both empty the placeholder stays.
    CorvelSvgRenderer(const char *svgText, const QString &styleSheet);

    static void setDefaultStyleSheet(const QString &styleSheet);
    // The theme's variables, which also expand the theme's application style sheet.
    static void setThemeVariables(const QMap<QString, QString> &variables);
    static const QMap<QString, QString> &themeVariables();
};

// Draws the picture into the square (0, 0, size, size) of the painter.
void renderSvg(QPainter *painter, const char *svgText, int size, const QString &styleSheet);

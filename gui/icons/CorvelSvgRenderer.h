#pragma once
// An SVG renderer whose documents take the theme's colours: the element "<style/>" in the text is
// replaced by a style sheet, the given one or else the active theme's SVG icon style sheet.
#include <QSvgRenderer>

class CorvelSvgRenderer : public QSvgRenderer
{
    Q_OBJECT

public:
    // With an empty sheet and no theme sheet the text is loaded unchanged.
    CorvelSvgRenderer(const char *text, const QString &styleSheet);

    // The active theme's sheet, set once at start-up before icons are drawn.
    static void setIconStyleSheet(const QString &styleSheet);
    static QString iconStyleSheet();
    // The text with its "<style/>" element holding the sheet.
    static QByteArray styledText(const QByteArray &text, const QString &styleSheet);
};

/*
 * Puts a style sheet into SVG text before QSvgRenderer parses it. The theme's sheet is shared by
 * the whole process and read at construction, so changing it does not affect renderers that
 * already exist.
 */
#include "CorvelSvgRenderer.h"

namespace {
QString themeSheet;
}

void CorvelSvgRenderer::setIconStyleSheet(const QString &styleSheet)
{
    themeSheet = styleSheet;
}

QString CorvelSvgRenderer::iconStyleSheet()
{
    return themeSheet;
}

QByteArray CorvelSvgRenderer::styledText(const QByteArray &text, const QString &styleSheet)
{
    const QString sheet = styleSheet.isEmpty() ? themeSheet : styleSheet;
    if (sheet.isEmpty())
        return text;
    QByteArray styled = text;
    // Only the exact spelling "<style/>" is replaced, at each occurrence.
    styled.replace("<style/>", "<style type=\"text/css\">" + sheet.toUtf8() + "</style>");
    return styled;
}

CorvelSvgRenderer::CorvelSvgRenderer(const char *text, const QString &styleSheet)
    : QSvgRenderer(styledText(QByteArray(text ? text : ""), styleSheet))
{
}

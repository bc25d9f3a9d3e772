/*
 * Prepares SVG text before the base QSvgRenderer parses it: macros are expanded from the shared
 * theme variables, then a style sheet goes into the placeholders. Both shared values are read
 * during construction, so they must be set first; a later change does not reach an existing
 * renderer.
 */
#include "CorvelSvgRenderer.h"

#include <base/core/TextTransforms.h>

#include <QPainter>

namespace {
QString &defaultStyleSheet()
{
    static QString text;
    return text;
}

QMap<QString, QString> &variables()
{
    static QMap<QString, QString> map;
    return map;
}

QByteArray prepared(const char *svgText, const QString &styleSheet)
{
    // Expansion comes before the sheet is inserted, so a "$(name)" inside the sheet itself is left
    // as it is.
    QString text = QTx::expandMacros(QString::fromUtf8(svgText), variables(), false);
    const QString &sheet = styleSheet.isEmpty() ? defaultStyleSheet() : styleSheet;
    if (!sheet.isEmpty())
        text.replace(QLatin1String("<style/>"),
                     QStringLiteral("<style type=\"text/css\">") + sheet + QStringLiteral("</style>"));
    return text.toUtf8();
}
} // namespace

CorvelSvgRenderer::CorvelSvgRenderer(const char *svgText, const QString &styleSheet)
    : QSvgRenderer(prepared(svgText, styleSheet))
{
}

void CorvelSvgRenderer::setDefaultStyleSheet(const QString &styleSheet)
{
    defaultStyleSheet() = styleSheet;
}

void CorvelSvgRenderer::setThemeVariables(const QMap<QString, QString> &map)
{
    variables() = map;
}

const QMap<QString, QString> &CorvelSvgRenderer::themeVariables()
{
    return variables();
}

void renderSvg(QPainter *painter, const char *svgText, int size, const QString &styleSheet)
{
    CorvelSvgRenderer renderer(svgText, styleSheet);
    renderer.render(painter, QRectF(0, 0, size, size));
}

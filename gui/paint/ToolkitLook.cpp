#include "ToolkitLook.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>

bool themeStyleSheetActive = false;

QColor gridLineColor(const QPalette &palette)
{
    if (themeStyleSheetActive)
        return palette.color(QPalette::Mid);
    return QColor(0xE0, 0xE0, 0xE0);
}

QString elideText(const QString &text, const QFontMetrics &metrics, int width)
{
    if (width < 1)
        return QString();
    QString s = text;
    if (metrics.horizontalAdvance(s) <= width)
        return s;
    // Halve first, so that a long text costs few measurements.
    while (metrics.horizontalAdvance(s.left(s.length() / 2)) > width)
        s = s.left(s.length() / 2);
    while (s.length() > 1 && metrics.horizontalAdvance(s + QStringLiteral("...")) > width)
        s.chop(1);
    s += QStringLiteral("...");
    while (s.length() > 2 && metrics.horizontalAdvance(s) > width)
        s.chop(1);
    return s;
}

namespace {

bool isFixedPitch(const QFont &font)
{
    return QFontInfo(font).fixedPitch();
}

// The family a fixed font falls back on: the font system's monospace alias when it is fixed
// pitch, else the first installed family with Latin letters that is. Some platforms (the offscreen
// one among them) answer the fixed-font query with a proportional family, and fontconfig's alias
// may resolve to a dual-width family (Noto Sans Mono) that has no single cell width.
QString fixedPitchFamily()
{
    static const QString family = [] {
        QFont probe(QStringLiteral("monospace"));
        probe.setStyleHint(QFont::TypeWriter);
        if (isFixedPitch(probe))
            return probe.family();
        const QFontDatabase database;
        for (const QString &candidate : database.families(QFontDatabase::Latin)) {
            if (!database.isFixedPitch(candidate))
                continue;
            probe.setFamily(candidate);
            if (isFixedPitch(probe))
                return candidate;
        }
        return QStringLiteral("monospace");
    }();
    return family;
}

} // namespace

QFont defaultMonospaceFont()
{
    return defaultMonospaceFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSize());
}

QFont fixedPitchFont(const QFont &font)
{
    if (isFixedPitch(font))
        return font;
    QFont fixed = font;
    fixed.setFamily(fixedPitchFamily());
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    return fixed;
}

QFont defaultMonospaceFont(int pointSize)
{
    for (const char *family : {"Consolas", "Monospace", "Courier New", "courier"}) {
        QFont font(QString::fromLatin1(family), pointSize, QFont::Normal, false);
        if (font.exactMatch() && isFixedPitch(font))
            return font;
    }
    return fixedPitchFont(QFont(QStringLiteral("Monospace"), pointSize));
}

#include "FillStyle.h"

#include <gui/icons/IconCatalogue.h>

#include <QPainter>
#include <QPixmap>

FillStyle itemStateFillStyle(bool focused, bool selected, bool third)
{
    static const FillStyle focusedSelection(0xF02);
    static const FillStyle quiet(0xF1C);
    static const FillStyle plain = [] {
        FillStyle s(0xF21);
        s.setTextColor(QColor(48, 48, 48));
        return s;
    }();
    if (selected)
        return focused ? focusedSelection : quiet;
    return third ? quiet : plain;
}

// Both markers are 6x9, in a grey that reads on the light or the dark icon set.
static QPixmap triangle(const QPolygon &shape)
{
    QPixmap pm(6, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(darkIcons() ? QColor(176, 176, 176) : QColor(128, 128, 128));
    p.drawPolygon(shape);
    return pm;
}

const QPixmap &branchClosedPixmap()
{
    static const QPixmap pm = triangle(QPolygon({QPoint(0, 0), QPoint(6, 4), QPoint(6, 5), QPoint(0, 9)}));
    return pm;
}

const QPixmap &branchOpenPixmap()
{
    static const QPixmap pm = triangle(QPolygon({QPoint(0, 2), QPoint(6, 2), QPoint(3, 7)}));
    return pm;
}

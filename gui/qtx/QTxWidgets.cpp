/*
 * Stateless helpers, several of which build on one another. Character and line counts become
 * pixels through the font metrics, then a full size through sizeForWidth or sizeForHeight.
 * followDarkTheme tries to colour the frame before it asks for a dark one.
 */
#include "QTxWidgets.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QMetaObject>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace QTx {

Qt::WindowFlags testWindowFlags(const QWidget *widget, Qt::WindowFlags flags)
{
    return widget->windowFlags() & flags;
}

// On a window, changed flags make setWindowFlags hide it, so the caller must show it again; the
// same holds for clearWindowFlags.
void addWindowFlags(QWidget *widget, Qt::WindowFlags flags) { widget->setWindowFlags(widget->windowFlags() | flags); }

void clearWindowFlags(QWidget *widget, Qt::WindowFlags flags)
{
    widget->setWindowFlags(widget->windowFlags() & ~flags);
}

void setWindowClassHint(QWidget *widget, const char *name, const char *className)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // A connection of its own suffices because X window ids hold across the server's clients; each
    // path after a successful open reaches XCloseDisplay.
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    if (XClassHint *hint = XAllocClassHint()) {
        // XSetClassHint only reads the strings, hence the casts; XFree releases the struct alone
        // and leaves the names with the caller.
        hint->res_name = const_cast<char *>(name);
        hint->res_class = const_cast<char *>(className);
        XSetClassHint(display, Window(widget->winId()), hint);
        XFree(hint);
        XFlush(display);
    }
    XCloseDisplay(display);
}

int indexOfProperty(const QMetaObject *meta, const char *name, bool includeInherited)
{
    const int index = meta->indexOfProperty(name);
    // Inherited properties come first in Qt's numbering, so an index below propertyOffset belongs
    // to a base class and counts as not found unless includeInherited is set.
    return index >= 0 && (includeInherited || index >= meta->propertyOffset()) ? index : -1;
}

int indexOfSlot(const QMetaObject *meta, const char *signature, bool includeInherited)
{
    const int index = meta->indexOfSlot(signature);
    return index >= 0 && (includeInherited || index >= meta->methodOffset()) ? index : -1;
}

QObject *findAncestorObject(const QObject *object, const char *className)
{
    // Compares the names themselves, so a QDialog does not match QWidget although it derives from
    // it; a null object gives null.
    for (QObject *p = object ? object->parent() : nullptr; p; p = p->parent())
        if (qstrcmp(p->metaObject()->className(), className) == 0)
            return p;
    return nullptr;
}

QRect desktopGeometry() { return QApplication::desktop()->geometry(); }

double textWidth(const QFontMetrics &fm, const QString &text) { return QFontMetricsF(fm).horizontalAdvance(text); }

double characterWidth(const QFontMetrics &fm, QChar c) { return QFontMetricsF(fm).horizontalAdvance(c); }

double averageCharacterWidth(const QFontMetrics &fm, int count)
{
    return QFontMetricsF(fm).averageCharWidth() * count;
}

// Width over height; an unknown aspect falls back to a square.
static double ratioOf(int aspect)
{
    switch (aspect) {
    case 0:
        return 1.333;
    case 1:
        return 1.778;
    case 2:
        return 1.618;
    default:
        return 1.0;
    }
}

// The cast cuts off the fraction: 800 wide at aspect 1 is 800 / 1.778 = 449.9, so 449 high.
QSize sizeForWidth(int width, int aspect) { return QSize(width, int(width / ratioOf(aspect))); }

QSize sizeForHeight(int height, int aspect) { return QSize(int(height * ratioOf(aspect)), height); }

QSize sizeForCharacters(const QFont &font, int count, int aspect)
{
    return sizeForWidth(int(averageCharacterWidth(QFontMetrics(font), count)), aspect);
}

QSize sizeForLines(const QFont &font, int lines, int aspect)
{
    return sizeForHeight(QFontMetrics(font).lineSpacing() * lines, aspect);
}

QIcon iconFromPixmaps(const QPixmap &a, const QPixmap &b)
{
    QIcon icon(a);
    icon.addPixmap(b, QIcon::Normal, QIcon::On);
    return icon;
}

QIcon iconFromPixmaps(const QPixmap &a, const QPixmap &b, const QPixmap &c)
{
    QIcon icon = iconFromPixmaps(a, b);
    icon.addPixmap(c, QIcon::Normal, QIcon::On);
    return icon;
}

QIcon iconFromPixmaps(const QPixmap &a, const QPixmap &b, const QPixmap &c, const QPixmap &d)
{
    QIcon icon = iconFromPixmaps(a, b, c);
    icon.addPixmap(d, QIcon::Normal, QIcon::On);
    return icon;
}

QImage imageFromPng(const unsigned char *bytes, int length)
{
    QImage image;
    image.loadFromData(bytes, length, "PNG");
    return image;
}

QImage imageFromSvg(const char *svg, const QSize &size)
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QSvgRenderer renderer{QByteArray(svg)};
    // An unreadable drawing gives a fully transparent image of the requested size, not a null one.
    if (!renderer.isValid())
        return result;
    QSize scaled = size;
    const QSize natural = renderer.defaultSize();
    // Without a usable default size there are no proportions to keep, so the drawing fills the
    // whole image.
    if (!natural.isEmpty())
        scaled = natural.scaled(size, Qt::KeepAspectRatio);
    if (scaled == size) {
        QPainter p(&result);
        renderer.render(&p);
        return result;
    }
    QImage part(scaled, QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    {
        // The inner scope ends this painter before part is drawn into the result.
        QPainter p(&part);
        renderer.render(&p);
    }
    QPainter p(&result);
    // Half the spare room goes on each side: a 10 by 10 drawing in 20 by 10 lands at x = 5, y = 0.
    p.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, part);
    return result;
}

QColor contrastingTextColor(const QColor &background)
{
    const double luminance = 0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    // Yellow weighs 225.9 and gets black text, blue 29.1 and gets white; exactly 186 still gives
    // white.
    return luminance > 186 ? QColor(0, 0, 0, 255) : QColor(255, 255, 255, 255);
}

QPalette::ColorRole backgroundRole(BackgroundMode mode)
{
    switch (mode) {
    case PaletteForeground:
        return QPalette::WindowText;
    case PaletteButton:
        return QPalette::Button;
    case PaletteLight:
        return QPalette::Light;
    case PaletteMidlight:
        return QPalette::Midlight;
    case PaletteDark:
        return QPalette::Dark;
    case PaletteMid:
        return QPalette::Mid;
    case PaletteText:
        return QPalette::Text;
    case PaletteBrightText:
        return QPalette::BrightText;
    case PaletteBase:
        return QPalette::Base;
    case PaletteShadow:
        return QPalette::Shadow;
    case PaletteHighlight:
        return QPalette::Highlight;
    case PaletteHighlightedText:
        return QPalette::HighlightedText;
    case PaletteButtonText:
        return QPalette::ButtonText;
    case PaletteLink:
        return QPalette::Link;
    case PaletteLinkVisited:
        return QPalette::LinkVisited;
    // Modes without a role of their own, such as FixedColor, NoBackground and PaletteBackground,
    // use the plain window role.
    default:
        return QPalette::Window;
    }
}

double scaleFactor() { return 1.0; }

bool setWindowFrameColor(QWidget *, const QColor &) { return false; }

void setDarkWindowFrame(QWidget *, bool) {}

void followDarkTheme(QWidget *window, bool dark)
{
    if (dark && !setWindowFrameColor(window, window->palette().color(QPalette::Window)))
        setDarkWindowFrame(window, true);
}

bool hasNativeDarkMode() { return false; }

} // namespace QTx

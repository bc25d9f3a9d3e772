#pragma once
// Small Qt helpers of the widget toolkit: window flags, meta-object look-ups, font-based sizes,
// images from embedded data, a contrasting text colour and desktop queries.
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>

class QMetaObject;
class QObject;
class QWidget;

namespace QTx {

// Qt 3 background modes, kept by the toolkit's widgets.
enum BackgroundMode {
    FixedColor,
    FixedPixmap,
    NoBackground,
    PaletteForeground,
    PaletteButton,
    PaletteLight,
    PaletteMidlight,
    PaletteDark,
    PaletteMid,
    PaletteText,
    PaletteBrightText,
    PaletteBase,
    PaletteBackground,
    PaletteShadow,
    PaletteHighlight,
    PaletteHighlightedText,
    PaletteButtonText,
    PaletteLink,
    PaletteLinkVisited,
    X11ParentRelative
};

Qt::WindowFlags testWindowFlags(const QWidget *widget, Qt::WindowFlags flags);
void addWindowFlags(QWidget *widget, Qt::WindowFlags flags);
void clearWindowFlags(QWidget *widget, Qt::WindowFlags flags);
// Sets WM_CLASS of the widget's X11 window; nothing without an X display.
void setWindowClassHint(QWidget *widget, const char *name, const char *className);
int indexOfProperty(const QMetaObject *meta, const char *name, bool includeInherited);
int indexOfSlot(const QMetaObject *meta, const char *signature, bool includeInherited);
// The nearest ancestor (never the object itself) whose class name is exactly className.
QObject *findAncestorObject(const QObject *object, const char *className);
QRect desktopGeometry();
double textWidth(const QFontMetrics &fm, const QString &text);
double characterWidth(const QFontMetrics &fm, QChar c);
double averageCharacterWidth(const QFontMetrics &fm, int count);
// Aspect 0 is 4:3, 1 is 16:9, 2 the golden section; others use 1:1.
QSize sizeForWidth(int width, int aspect);
QSize sizeForHeight(int height, int aspect);
QSize sizeForCharacters(const QFont &font, int count, int aspect);
QSize sizeForLines(const QFont &font, int lines, int aspect);
QIcon iconFromPixmaps(const QPixmap &a, const QPixmap &b);
QIcon iconFromPixmaps(const QPixmap &a, const QPixmap &b, const QPixmap &c);
QIcon iconFromPixmaps(const QPixmap &a, const QPixmap &b, const QPixmap &c, const QPixmap &d);
QImage imageFromPng(const unsigned char *bytes, int length);
QImage imageFromSvg(const char *svg, const QSize &size);
QColor contrastingTextColor(const QColor &background);
QPalette::ColorRole backgroundRole(BackgroundMode mode);
double scaleFactor();
bool setWindowFrameColor(QWidget *widget, const QColor &color);
void setDarkWindowFrame(QWidget *widget, bool on);
// Under the dark theme a window's frame follows it: coloured with the window's own colour
// where frames can be coloured, else the platform's dark frame.
void followDarkTheme(QWidget *window, bool dark);
bool hasNativeDarkMode();

} // namespace QTx

#include "BuiltinIcons.h"
#include "IconCatalogue.h"
#include "SVGIconEngine.h"

#include <gui/qtx/QTxWidgets.h>

namespace {
// The texts are compiled in and live as long as the program, so the engines keep pointers to them.
// Their strokes are in the light theme's text colour, which the theme's icon style sheet replaces
// through "<style/>", as it does for the icon set's drawings.
#define INKED_SVG(strokes)                                                                                         \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><style/>"                              \
    "<style type=\"text/css\">.ColorScheme-Text{color:#232629;}</style>" strokes "</svg>"
const char *const minusText =
    INKED_SVG("<path class=\"ColorScheme-Text\" d=\"M3 8 H13\" stroke=\"currentColor\" stroke-width=\"2\"/>");
const char *const plusText = INKED_SVG(
    "<path class=\"ColorScheme-Text\" d=\"M3 8 H13 M8 3 V13\" stroke=\"currentColor\" stroke-width=\"2\"/>");
const char *const ellipsisText = INKED_SVG("<path class=\"ColorScheme-Text\" d=\"M3 8 h1.5 M7.25 8 h1.5 M11.5 8 h1.5\" "
                                           "stroke=\"currentColor\" stroke-width=\"2\"/>");

// A fixed picture in the variant's ink, whatever the theme's sheet.
QIcon variantIcon(const char *text, bool dark)
{
    const QByteArray inked = QByteArray(text).replace("#232629", iconInk(dark).name().toLatin1());
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QTx::imageFromSvg(inked.constData(), QSize(16, 16))), QIcon::Normal, QIcon::Off);
    return icon;
}
} // namespace

const QIcon &minusIcon()
{
    static const QIcon icon = makeSvgIcon(minusText, false);
    return icon;
}

const QIcon &plusIcon()
{
    static const QIcon icon = makeSvgIcon(plusText, false);
    return icon;
}

const QIcon &ellipsisIcon()
{
    static const QIcon icon = makeSvgIcon(ellipsisText, false);
    return icon;
}

const QIcon &tickIcon()
{
    static const QIcon icon = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3 8.5 L6.5 12 L13 4" fill="none" stroke="#1e9a2e" stroke-width="2.5"/></svg>)svg",
                                          false);
    return icon;
}

const QIcon &crossIcon()
{
    static const QIcon icon = makeSvgIcon(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M4 4 L12 12 M12 4 L4 12" stroke="#d42020" stroke-width="2.5"/></svg>)svg",
                                          false);
    return icon;
}

const QIcon &disclosureIcon(bool revealed)
{
    static const QIcon icons[2][2] = {{variantIcon(plusText, false), variantIcon(minusText, false)},
                                      {variantIcon(plusText, true), variantIcon(minusText, true)}};
    return icons[darkIcons() ? 1 : 0][revealed ? 1 : 0];
}

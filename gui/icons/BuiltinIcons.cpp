#include "BuiltinIcons.h"
#include "IconCatalogue.h"
#include "SVGIconEngine.h"

#include <gui/qtx/QTxWidgets.h>

namespace {
// A 16 by 16 icon of the given SVG shapes.
QIcon smallIcon(const char *shapes)
{
    const QByteArray text =
        QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)svg") + shapes + "</svg>";
    return makeSvgIcon(text.constData(), true);
}

const char *const minusShape = R"svg(<path d="M3 8 H13" stroke="$(TextColor)" stroke-width="2"/>)svg";
const char *const plusShape = R"svg(<path d="M3 8 H13 M8 3 V13" stroke="$(TextColor)" stroke-width="2"/>)svg";

// A fixed picture in the variant's ink: dark strokes for light backgrounds, light for dark ones.
QIcon variantIcon(const char *shape, bool dark)
{
    QByteArray text = QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)svg") + shape +
                      "</svg>";
    text.replace("$(TextColor)", dark ? "#eff0f1" : "#232629");
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QTx::imageFromSvg(text.constData(), QSize(16, 16))), QIcon::Normal, QIcon::Off);
    return icon;
}
} // namespace

const QIcon &minusIcon()
{
    static const QIcon icon = smallIcon(minusShape);
    return icon;
}

const QIcon &plusIcon()
{
    static const QIcon icon = smallIcon(plusShape);
    return icon;
}

const QIcon &tickIcon()
{
    static const QIcon icon =
        smallIcon(R"svg(<path d="M3 8.5 L6.5 12 L13 4" fill="none" stroke="#1e9a2e" stroke-width="2.5"/>)svg");
    return icon;
}

const QIcon &crossIcon()
{
    static const QIcon icon = smallIcon(R"svg(<path d="M4 4 L12 12 M12 4 L4 12" stroke="#d42020" stroke-width="2.5"/>)svg");
    return icon;
}

const QIcon &disclosureIcon(bool revealed)
{
    static const QIcon icons[2][2] = {{variantIcon(plusShape, false), variantIcon(minusShape, false)},
                                      {variantIcon(plusShape, true), variantIcon(minusShape, true)}};
    return icons[darkIcons() ? 1 : 0][revealed ? 1 : 0];
}

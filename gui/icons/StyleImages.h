#pragma once
// The switch images the style draws at the end of menu items (26x16), on and off, light or dark by
// the icon variant.
class QPixmap;

const QPixmap *switchOnPixmap();
const QPixmap *switchOffPixmap();

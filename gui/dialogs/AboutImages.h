#pragma once
// The two pictures of the about box and the splash: the product wordmark and the board picture.
#include <QPixmap>

class QPainter;

QPixmap aboutWordmark(); // 296 x 33
QPixmap aboutPicture();  // 180 x 147
// The white panel with its black outline, the last pixel row and column left out, and the two
// pictures in their places.
void paintAboutPanel(QPainter &p, const QSize &size);

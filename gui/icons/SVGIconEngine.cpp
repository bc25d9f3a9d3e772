#include "SVGIconEngine.h"
#include <gui/svg/CorvelSvgRenderer.h>

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <cstdlib>
#include <cstring>

namespace {

int nextSerial = 0;

} // namespace

SVGIconEngine::SVGIconEngine(const char *svgText, bool copy)
    : text(copy && svgText ? strdup(svgText) : svgText), owns(copy && svgText), serial(nextSerial++)
{
}

// A clone owns its own copy, so that neither frees the other's text.
SVGIconEngine::SVGIconEngine(const SVGIconEngine &source)
    : QIconEngine(source), text(source.owns ? strdup(source.text) : source.text), owns(source.owns),
      serial(source.serial)
{
}

SVGIconEngine::~SVGIconEngine()
{
    if (owns)
        std::free(const_cast<char *>(text));
}

QString SVGIconEngine::key() const
{
    return QStringLiteral("SVGIconEngine");
}

QIconEngine *SVGIconEngine::clone() const
{
    return new SVGIconEngine(*this);
}

// A smaller rendering (the 16-pixel drawing of a 22-pixel request, or one of another aspect) is
// scaled to fill the rectangle.
void SVGIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap pm = pixmap(rect.size(), mode, state);
    painter->drawPixmap(QRectF(rect), pm, QRectF(pm.rect()));
}

QPixmap SVGIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // Widths below 64 and heights below 2048 give distinct keys.
    const qint32 packed = qint32(((((quint32(size.width()) << 11) | quint32(size.height())) << 11 | quint32(mode)) << 4) |
                                 quint32(state));
    const QString cacheKey = QStringLiteral("SVGIconEngine_%1_%2").arg(serial, 0, 16).arg(packed, 0, 16);
    QPixmap pm;
    if (QPixmapCache::find(cacheKey, &pm))
        return pm;
    // The 22-pixel tool-bar size shows the 16-pixel drawing with a margin.
    renderPixmap(pm, size == QSize(22, 22) ? QSize(16, 16) : size);
    QStyleOption option(0);
    option.palette = QApplication::palette();
    const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, pm, &option);
    if (!styled.isNull())
        pm = styled;
    if (!pm.isNull())
        QPixmapCache::insert(cacheKey, pm);
    return pm;
}

void SVGIconEngine::renderPixmap(QPixmap &out, const QSize &size) const
{
    // No sheet of its own: the theme's icon style sheet goes where the text holds "<style/>".
    CorvelSvgRenderer renderer(text, QString());
    // An unreadable text, like a document without a size, gives a null pixmap.
    QSize s = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (!s.isEmpty())
        s.scale(size, Qt::KeepAspectRatio);
    if (s.isEmpty()) {
        out = QPixmap();
        return;
    }
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter p(&image);
    renderer.render(&p);
    p.end();
    out = QPixmap::fromImage(image);
}

QIcon makeSvgIcon(const char *svgText, bool copy)
{
    return QIcon(new SVGIconEngine(svgText, copy));
}

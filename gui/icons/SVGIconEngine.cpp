#include "SVGIconEngine.h"
#include <gui/svg/CorvelSvgRenderer.h>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSet>
#include <QStyle>
#include <QStyleOption>

#include <cstdlib>
#include <cstring>

namespace {

int nextSerial = 0;

// The placeholder of an unreadable icon: a red-bordered box with a cross, plain to see.
void paintPlaceholder(QPainter &p, const QSize &size)
{
    const QRectF box(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    p.fillRect(box, QColor(255, 235, 235));
    p.setPen(QPen(QColor(200, 0, 0), 1));
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

} // namespace

SVGIconEngine::SVGIconEngine(const char *svgText, bool copy, const QString &iconOrigin)
    : text(copy && svgText ? strdup(svgText) : svgText), owns(copy && svgText), serial(nextSerial++),
      origin(iconOrigin)
{
}

// A clone owns its own copy, so that neither frees the other's text.
SVGIconEngine::SVGIconEngine(const SVGIconEngine &source)
    : QIconEngine(source), text(source.owns ? strdup(source.text) : source.text), owns(source.owns),
      serial(source.serial), origin(source.origin)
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
    QStyleOption option;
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
    QByteArray svg(text ? text : "");
    svg.replace("$(TextColor)", QApplication::palette().color(QPalette::Text).name().toLatin1());
    CorvelSvgRenderer renderer(svg.constData(), QString());
    if (!renderer.isValid()) {
        out = QPixmap(size);
        out.fill(Qt::transparent);
        if (size.isEmpty())
            return;
        QPainter p(&out);
        paintPlaceholder(p, size);
        static QSet<int> logged;
        if (!logged.contains(serial)) {
            logged.insert(serial);
            const QString name = origin.isEmpty() ? QString::fromUtf8(svg.left(60)).simplified() : origin;
            qWarning("Cannot read the SVG icon '%s'; a placeholder is shown instead.", qPrintable(name));
        }
        return;
    }
    // A document without a size gives a null pixmap.
    QSize s = renderer.defaultSize();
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

QIcon makeSvgIcon(const char *svgText, bool copy, const QString &origin)
{
    return QIcon(new SVGIconEngine(svgText, copy, origin));
}

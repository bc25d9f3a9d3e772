#include "SVGIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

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

void SVGIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QPixmap SVGIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const quint64 packed = (quint64(size.width() & 0xffff) << 32) | (quint64(size.height() & 0xffff) << 16) |
                           (quint64(mode) << 8) | quint64(state);
    const QString cacheKey = QStringLiteral("SVGIconEngine_%1_%2").arg(serial, 0, 16).arg(packed, 0, 16);
    QPixmap pm;
    if (QPixmapCache::find(cacheKey, &pm))
        return pm;
    pm = render(size, mode, state);
    QPixmapCache::insert(cacheKey, pm);
    return pm;
}

QPixmap SVGIconEngine::render(const QSize &size, QIcon::Mode mode, QIcon::State) const
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    if (size.isEmpty())
        return pm;
    QByteArray svg(text ? text : "");
    svg.replace("$(TextColor)", QApplication::palette().color(QPalette::Text).name().toLatin1());
    QSvgRenderer renderer(svg);
    QPainter p(&pm);
    if (renderer.isValid()) {
        renderer.render(&p);
    } else {
        paintPlaceholder(p, size);
        static QSet<int> logged;
        if (!logged.contains(serial)) {
            logged.insert(serial);
            const QString name = origin.isEmpty() ? QString::fromUtf8(svg.left(60)).simplified() : origin;
            qWarning("Cannot read the SVG icon '%s'; a placeholder is shown instead.", qPrintable(name));
        }
    }
    p.end();
    if (mode == QIcon::Disabled) {
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }
    return pm;
}

QIcon makeSvgIcon(const char *svgText, bool copy, const QString &origin)
{
    return QIcon(new SVGIconEngine(svgText, copy, origin));
}

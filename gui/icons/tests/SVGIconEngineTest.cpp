// The SVG icon engine renders as Qt's SVG renderer does, numbers its engines, and paints nothing
// for text it cannot read.
#include <gui/icons/SVGIconEngine.h>

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char *const svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<rect x="0" y="0" width="8" height="8" fill="#ff0000"/>
<circle cx="11" cy="11" r="4" fill="#0000ff"/>
<path d="M1 10 L6 15" stroke="#00a000" stroke-width="2"/>
</svg>)svg";

} // namespace

TEST(SVGIcon, RendersAsQtsSvgRendererAtEachSize)
{
    QSvgRenderer reference{QByteArray(svg)};
    ASSERT_TRUE(reference.isValid());
    const QIcon icon = makeSvgIcon(svg, false);
    for (int size : {16, 24, 48, 100}) {
        QImage expected(size, size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter p(&expected);
        reference.render(&p);
        p.end();
        const QImage actual = icon.pixmap(QSize(size, size)).toImage().convertToFormat(expected.format());
        ASSERT_EQ(actual.size(), expected.size());
        for (QPointF f : {QPointF(0.2, 0.2), QPointF(0.7, 0.7), QPointF(0.9, 0.1), QPointF(0.15, 0.8),
                          QPointF(0.5, 0.5)}) {
            const QPoint at(int(f.x() * size), int(f.y() * size));
            EXPECT_EQ(actual.pixel(at), expected.pixel(at)) << size << " at " << at.x() << "," << at.y();
        }
    }
    EXPECT_EQ(QColor(icon.pixmap(QSize(16, 16)).toImage().pixel(3, 3)), QColor(Qt::red));
}

TEST(SVGIcon, SerialNumbersClonesAndTextOwnership)
{
    SVGIconEngine first(svg, false);
    SVGIconEngine second(svg, false);
    EXPECT_EQ(second.serialNumber(), first.serialNumber() + 1);
    EXPECT_EQ(first.svgText(), svg) << "without copy the text is the caller's";
    EXPECT_EQ(first.key(), "SVGIconEngine");
    std::unique_ptr<QIconEngine> clone(first.clone());
    EXPECT_EQ(static_cast<SVGIconEngine *>(clone.get())->serialNumber(), first.serialNumber());

    auto owning = std::make_unique<SVGIconEngine>(svg, true);
    EXPECT_NE(owning->svgText(), svg);
    std::unique_ptr<QIconEngine> ownClone(owning->clone());
    owning.reset();
    EXPECT_STREQ(static_cast<SVGIconEngine *>(ownClone.get())->svgText(), svg) << "the clone's text outlives the source";

    QPixmapCache::clear();
    QPixmap a = first.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off);
    QPixmap b = second.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off);
    EXPECT_NE(a.cacheKey(), b.cacheKey()) << "engines do not share cached pixmaps";
    EXPECT_EQ(first.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off).cacheKey(), a.cacheKey()) << "cached";
}

TEST(SVGIcon, UnreadableTextPaintsNothingAndIsNotCached)
{
    QPixmapCache::clear();
    SVGIconEngine engine("<svg this is not", true);
    EXPECT_TRUE(engine.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).isNull());
    EXPECT_TRUE(engine.pixmap(QSize(24, 24), QIcon::Disabled, QIcon::Off).isNull()) << "the style adds nothing";
    QPixmap cached;
    const QString key = QStringLiteral("SVGIconEngine_%1_").arg(engine.serialNumber(), 0, 16);
    EXPECT_FALSE(QPixmapCache::find(key + QString::number((((24 << 11) | 24) << 11) << 4, 16), &cached));

    QImage canvas(24, 24, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    makeSvgIcon("<svg this is not", true).paint(&p, canvas.rect());
    p.end();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            ASSERT_EQ(qAlpha(canvas.pixel(x, y)), 0) << x << "," << y;
}

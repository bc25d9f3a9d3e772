/*
 * Draws small pictures into an image and checks single pixels to see which style sheet and which
 * variables took effect. The settings under test are static and outlive a test, so the fixture
 * resets them afterwards.
 */
#include <gui/svg/CorvelSvgRenderer.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
const char twoPlaceholders[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><style/>
<path d="M0 0 L10 0 L10 10 L0 10 Z"/><style/><rect x="10" y="0" width="10" height="10" style="fill:$(Accent)"/></svg>)svg";
const char plain[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">
<path d="M0 0 L10 0 L10 10 L0 10 Z" fill="#ff0000"/></svg>)svg";

// The viewBox is 20 by 10 and the target 20 by 20. Row 10 is the middle of the image, so (5, 10)
// falls in the path and (15, 10) in the rect.
QImage rendered(const char *svg, const QString &sheet)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderSvg(&painter, svg, 20, sheet);
    return image;
}

class SvgRenderer : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CorvelSvgRenderer::setDefaultStyleSheet(QString());
        CorvelSvgRenderer::setThemeVariables({});
    }
};
} // namespace

TEST_F(SvgRenderer, StyleSheetsAndThemeVariables)
{
    CorvelSvgRenderer::setThemeVariables({{"Accent", "#00ff00"}, {"Blue", "#0000ff"}});
    // Without any sheet the placeholder stays and the path is black.
    EXPECT_EQ(rendered(twoPlaceholders, QString()).pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(rendered(twoPlaceholders, QString()).pixelColor(15, 10), QColor("#00ff00"));

    CorvelSvgRenderer::setDefaultStyleSheet("path { fill: #ff00ff; }");
    EXPECT_EQ(rendered(twoPlaceholders, QString()).pixelColor(5, 10), QColor("#ff00ff"));
    // A given sheet wins over the default; both placeholders receive it; its variables stay unexpanded.
    EXPECT_EQ(rendered(twoPlaceholders, "rect { stroke: none; } path { fill: #0000ff; }").pixelColor(5, 10),
              QColor("#0000ff"));
    EXPECT_TRUE(CorvelSvgRenderer(twoPlaceholders, "path { fill: $(Blue); }").isValid());
    // The unexpanded "$(Blue)" is no colour, so the path falls back to black although the variable
    // is set.
    EXPECT_EQ(rendered(twoPlaceholders, "path { fill: $(Blue); }").pixelColor(5, 10), QColor(Qt::black));
    // A text without the placeholder is drawn as it stands.
    EXPECT_EQ(rendered(plain, "path { fill: #0000ff; }").pixelColor(5, 10), QColor("#ff0000"));
    // Unfinished XML fails to parse.
    EXPECT_FALSE(CorvelSvgRenderer("<svg", QString()).isValid());
}

#include <editor/icons/CodeEditPixmaps.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/svg/CorvelSvgRenderer.h>
#include <settings/ColorSchemes.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// The editor's tests run without a GUI application, so pictures are drawn as its cache draws them,
// into an image.
QImage drawn(CodeEditPixmaps &set, int kind)
{
    QImage image(set.size(), set.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    set.draw(&painter, kind);
    return image;
}

QColor centreOf(const QImage &image, qreal fx = 0.5, qreal fy = 0.5)
{
    return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

void setEntry(int entry, const QColor &color)
{
    ColorScheme scheme;
    scheme.entries[entry].color = color;
    ColorSchemes::instance().setCurrentScheme(scheme);
}

class EditorPixmaps : public ::testing::Test
{
protected:
    void TearDown() override
    {
        setDarkIcons(false);
        ColorSchemes::instance().setCurrentScheme(ColorScheme());
    }
};
} // namespace

TEST_F(EditorPixmaps, EveryKindDrawnInsideItsSquare)
{
    CodeEditPixmaps set(24);
    EXPECT_EQ(set.size(), 24);
    for (int kind = 0; kind < CodeEditPixmaps::KindCount; ++kind) {
        const QImage image = drawn(set, kind);
        EXPECT_GT(opaquePixels(image), 6) << kind;
        // Corners stay transparent: every picture keeps inside its square.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << kind;
    }
    EXPECT_EQ(opaquePixels(drawn(set, CodeEditPixmaps::KindCount)), 0);
    // A strip of all kinds, for the eye.
    QImage strip(24 * CodeEditPixmaps::KindCount, 24, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int kind = 0; kind < CodeEditPixmaps::KindCount; ++kind)
        painter.drawImage(24 * kind, 0, drawn(set, kind));
    painter.end();
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    strip.scaled(strip.size() * 3).save(QUENMARK_INSTALL_DIR "/../screenshots/EditorPixmaps.EveryKind.png");
    EXPECT_EQ(set.pixmap(-1), nullptr);
    EXPECT_EQ(set.pixmap(CodeEditPixmaps::KindCount), nullptr);
}

TEST_F(EditorPixmaps, ColoursFollowTheSchemeAndTheIconVariant)
{
    const struct {
        QColor breakpoint;
        QColor mark;
    } cases[] = {{QColor("#800000"), Qt::white}, {QColor("#ffc0c0"), Qt::black}};
    for (const auto &c : cases) {
        setEntry(ColorScheme::Breakpoint, c.breakpoint);
        CodeEditPixmaps set(32);
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::Breakpoint)), c.breakpoint);
        // The question mark's dot sits below the centre, in the contrasting colour.
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::BreakpointUnknown), 0.5, 0.74), c.mark);
        // Outline only: the centre stays clear.
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::BreakpointDisabled)).alpha(), 0);
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::Tracepoint)), QColor(51, 153, 0));
    }

    ColorSchemes::instance().setCurrentScheme(ColorScheme());
    {
        CodeEditPixmaps set(32);
        // An unset Breakpoint entry is drawn as it stands: no colour of the icons' own stands in.
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::Breakpoint)), QColor(Qt::black));
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::AddressMark)), QColor(0, 0, 128));
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::ExecutionArrow)), QColor(255, 255, 0));
    }
    setDarkIcons(true);
    {
        CodeEditPixmaps set(32);
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::AddressMark)), QColor(122, 193, 255));
        EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::ExecutionArrow)), QColor(215, 172, 106));
    }
    setEntry(ColorScheme::Keyword, QColor("#00ff00"));
    CodeEditPixmaps set(32);
    EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::AddressMark)), QColor("#00ff00"));
}

TEST_F(EditorPixmaps, ThemedPicturesTakeTheStyleSheetAndAccent)
{
    CorvelSvgRenderer::setDefaultStyleSheet("path { fill: #0000ff; }");
    CorvelSvgRenderer::setThemeVariables({{"IconAccent1", "#00ff00"}});
    CodeEditPixmaps set(40);
    EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::SuggestionDot)), QColor("#0000ff"));
    EXPECT_EQ(centreOf(drawn(set, CodeEditPixmaps::Command), 0.65, 0.5), QColor("#00ff00"));
    // The error picture keeps its own red whatever the sheet says.
    const QColor error = centreOf(drawn(set, CodeEditPixmaps::Error), 0.3, 0.5);
    EXPECT_GT(error.red(), 200);
    EXPECT_LT(error.blue(), 50);
    CorvelSvgRenderer::setDefaultStyleSheet(QString());
    CorvelSvgRenderer::setThemeVariables({});
}

TEST_F(EditorPixmaps, EditorsShareSetsByLineHeight)
{
    CodeEditPixmaps::createDefaultSet(16);
    CodeEditPixmaps *standard = CodeEditPixmaps::defaultSet();
    std::unique_ptr<CodeEditPixmaps> firstOwn, secondOwn, thirdOwn;
    EXPECT_EQ(CodeEditPixmaps::pixmapsFor(16, false, firstOwn), standard);
    EXPECT_EQ(CodeEditPixmaps::pixmapsFor(16, false, secondOwn), standard);

    // Zooming one editor gives it a set of its own; the other keeps the default.
    CodeEditPixmaps::fontChanged(20, true, firstOwn);
    CodeEditPixmaps *zoomed = CodeEditPixmaps::pixmapsFor(20, true, firstOwn);
    EXPECT_EQ(zoomed, firstOwn.get());
    EXPECT_EQ(zoomed->size(), 20);
    EXPECT_EQ(CodeEditPixmaps::pixmapsFor(16, false, secondOwn), standard);

    // Unzoomed editors of other heights share the one secondary set, whose size the first fixed.
    CodeEditPixmaps *secondary = CodeEditPixmaps::pixmapsFor(18, false, secondOwn);
    EXPECT_EQ(secondary->size(), 18);
    EXPECT_EQ(CodeEditPixmaps::pixmapsFor(22, false, thirdOwn), secondary);
    EXPECT_EQ(thirdOwn, nullptr);

    // A font change to another height drops the sets that no longer fit.
    CodeEditPixmaps::fontChanged(22, false, thirdOwn);
    EXPECT_EQ(CodeEditPixmaps::pixmapsFor(22, false, thirdOwn)->size(), 22);
    CodeEditPixmaps::fontChanged(24, true, firstOwn);
    EXPECT_EQ(firstOwn, nullptr);
    EXPECT_EQ(CodeEditPixmaps::pixmapsFor(24, true, firstOwn)->size(), 24);
}

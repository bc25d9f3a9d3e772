/*
 * Checks what a set keeps: each kind comes back as one pixmap of the set's size and stays as first
 * drawn.
 */
#include <editor/icons/CodeEditPixmaps.h>
#include <settings/ColorSchemes.h>

#include <QImage>

#include <gtest/gtest.h>

TEST(EditorPixmapCache, DrawnOnceAtTheSetSize)
{
    ColorScheme scheme;
    scheme.entries[ColorScheme::Breakpoint].color = QColor("#800000");
    ColorSchemes::instance().setCurrentScheme(scheme);
    CodeEditPixmaps set(20);
    for (int kind = 0; kind < CodeEditPixmaps::KindCount; ++kind) {
        QPixmap *pixmap = set.pixmap(kind);
        ASSERT_NE(pixmap, nullptr) << kind;
        EXPECT_EQ(pixmap->size(), QSize(20, 20)) << kind;
        // The same pointer again means the second call drew nothing new.
        EXPECT_EQ(set.pixmap(kind), pixmap) << kind;
    }
    // Drawn when first asked: a later scheme change does not reach the kept picture.
    ColorSchemes::instance().setCurrentScheme(ColorScheme());
    // Pixel 10, 10 is the middle of the 20 pixel square, inside the filled disc.
    EXPECT_EQ(set.pixmap(CodeEditPixmaps::Breakpoint)->toImage().pixelColor(10, 10), QColor("#800000"));
    EXPECT_EQ(set.pixmap(-1), nullptr);
}

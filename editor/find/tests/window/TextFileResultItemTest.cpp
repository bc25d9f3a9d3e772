// Find-in-files rows: location text, tool tip, word filter, and opening the hit.
#include <find/TextFileResultItem.h>

#include <settings/ColorSchemes.h>

#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(TextFileResultItem, LocationToolTipFilterAndOpening)
{
    QTreeWidget tree;
    auto *group = new GroupItem(&tree, "Find \"foo\"");
    EXPECT_EQ(group->name(), "Find \"foo\"");
    auto *row = new TextFileResultItem(group, Path("/src/app/main.c"), 0, 0, 3, "  Foo(bar);");
    EXPECT_EQ(row->description(), "\"main.c\", line 1");
    EXPECT_EQ(row->text(), "  Foo(bar);");
    EXPECT_EQ(row->QTreeWidgetItem::text(0), "  Foo(bar);");
    EXPECT_EQ(row->data(0, Qt::ToolTipRole).toString(),
              "<center><p>/src/app/main.c</p><p><b>Column:</b> 1&nbsp;&nbsp;<b>Line:</b> 1</p></center>");
    EXPECT_EQ(row->data(0, Qt::DisplayRole).toString(), "  Foo(bar);");

    // An empty word list matches; otherwise the row must hold every word in any case, so "only foo
    // here" fails for want of "BAR".
    EXPECT_TRUE(row->matches({}));
    EXPECT_TRUE(row->matches({"foo", "BAR"}));
    auto *other = new TextFileResultItem(group, Path("/src/b.c"), 4, 2, 3, "only foo here");
    EXPECT_FALSE(other->matches({"foo", "BAR"}));

    // openHit gets line and column still counted from 0. The row with line -1 has no place to
    // open, so a single triple arrives.
    QList<int> opened;
    TextFileResultItem::openHit = [&](const Path &, int line, int column, int length) {
        opened << line << column << length;
    };
    other->locate();
    (new TextFileResultItem(group, Path("/src/c.c"), -1, 0, 0, "no position"))->locate();
    // The static callback refers to the local list, so it must be cleared before this body ends.
    TextFileResultItem::openHit = nullptr;
    EXPECT_EQ(opened, QList<int>({4, 2, 3}));
}

TEST(TextFileResultItem, TheMatchIsPaintedInTheSchemesTextHighlightColour)
{
    // The scheme is shared by the whole process and is put back after rendering, or later tests
    // would paint with magenta.
    const ColorScheme saved = ColorSchemes::instance().currentScheme();
    ColorScheme scheme;
    scheme.entries[ColorScheme::TextHighlight].color = QColor(255, 0, 255);
    ColorSchemes::instance().setCurrentScheme(scheme);
    QTreeWidget tree;
    auto *group = new GroupItem(&tree, "Find \"WWW\"");
    auto *row = new TextFileResultItem(group, Path("/src/a.c"), 0, 3, 3, "ab WWW cd");
    row->resize(200, 24);
    QImage image(row->size(), QImage::Format_ARGB32);
    row->render(&image);
    ColorSchemes::instance().setCurrentScheme(saved);
    int highlighted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Antialiased edges blend magenta with the background, hence thresholds instead of an
            // exact colour. The bool adds 0 or 1.
            highlighted += pixel.red() > 200 && pixel.blue() > 200 && pixel.green() < 80;
        }
    EXPECT_GT(highlighted, 0) << "the match's letters take the colour";
}

TEST(TextFileResultItem, TextBesideTheMatchKeepsTheRowsForegroundAlsoWhenSelected)
{
    QTreeWidget tree;
    auto *group = new GroupItem(&tree, "Find \"WWW\"");
    // The match covers characters 3 to 5, the blank and two letters of the middle word, which
    // leaves plain text on both sides.
    auto *row = new TextFileResultItem(group, Path("/src/a.c"), 0, 3, 3, "WWW WWW WWW");
    // WindowText alone is made green; the two roles that selected or edited text usually takes are
    // white, so using either would leave no green letters.
    QPalette own = row->palette();
    own.setColor(QPalette::WindowText, QColor(0, 255, 0));
    own.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    own.setColor(QPalette::Text, QColor(255, 255, 255));
    row->setPalette(own);
    row->setSelected(true);
    row->resize(300, 24);
    QImage image(row->size(), QImage::Format_ARGB32);
    row->render(&image);
    int foreground = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            foreground += pixel.green() > 200 && pixel.red() < 80 && pixel.blue() < 80;
        }
    EXPECT_GT(foreground, 0);
}

TEST(TextFileResultItem, AnEmptyMatchDrawsTheTextInOneRun)
{
    // Split after "AVA", the kerning of "AV" would be lost and the rest drawn further right.
    QTreeWidget tree;
    auto *group = new GroupItem(&tree, "Find \"\"");
    const QString text = "AVAVAV WAWA To Ta";
    const auto rendered = [&](int start) {
        auto *row = new TextFileResultItem(group, Path("/src/a.c"), 0, start, 0, text);
        row->resize(300, 24);
        QImage image(row->size(), QImage::Format_ARGB32);
        row->render(&image);
        return image;
    };
    // Whole images are compared, so even a slight shift of the later letters shows.
    EXPECT_EQ(rendered(3), rendered(0));
}

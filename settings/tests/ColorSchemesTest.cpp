/*
 * Checks how colour scheme files are read and how a scheme is then found. Each fixture test writes
 * XML into a temporary directory, loads it into a store and looks schemes up by name or asks for
 * the default. One sample file carries the inheritance, mark and slot cases together, and the slot
 * table that gives entry names their indexes is checked on its own.
 */
#include "LogCapture.h"
#include "TestFiles.h"

#include <settings/ColorSchemes.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class ColorSchemeFile : public ::testing::Test
{
protected:
    // Every call overwrites the same file, so a text must be loaded before the next one is
    // written.
    QString write(const QString &text) { return writeTextFile(dir.filePath("color-schemes.xml"), text); }
    QuietLog quiet;
    QTemporaryDir dir;
    ColorSchemes store;
};

// Gives -1 for an unknown name; the tests use the result directly as an index, so the name has to
// be in the table.
int slot(const char *name)
{
    return colorSchemeColorNames().indexOf(name);
}

// Order matters in this sample: "Early" names a parent defined after it, "Light" lists "string"
// twice, and "Later" builds on an already derived scheme. The unknown slot and the bad colour must
// not stop the loading.
const char *const shippedShape = R"(<!DOCTYPE Corvel_Color_Scheme_File>
<schemes>
  <scheme name="Default" hidden="1">
    <scheme-color name="editor-text" color="#101010" bold="1" />
    <scheme-color name="comment" color="#00ff00" background-color="#000000" italic="1" />
    <scheme-color name="link" underline="1" />
  </scheme>
  <scheme name="Early" inherits="Later">
  </scheme>
  <scheme name="Light" inherits="Default" fallback="yes">
    <scheme-color name="comment" background-color="#ffffff" bold="true" />
    <scheme-color name="no-such-slot" color="#123456" />
    <scheme-color name="keyword" color="not a colour" underline="1" />
    <scheme-color name="string" color="red" />
    <scheme-color name="string" color="#abc" />
  </scheme>
  <scheme name="Later" inherits="Light" hidden="0" fallback="0">
  </scheme>
</schemes>
)";
} // namespace

TEST(ColorScheme, SlotTable)
{
    const QStringList &names = colorSchemeColorNames();
    ASSERT_EQ(names.size(), int(ColorScheme::EntryCount));
    EXPECT_EQ(names.first(), "editor-text");
    EXPECT_EQ(names.indexOf("editor-background"), 17);
    EXPECT_EQ(names.indexOf("terminal-black"), 42);
    EXPECT_EQ(names.indexOf("progress-bar"), 58);
    EXPECT_EQ(names.last(), "link");
    const QStringList &shown = colorSchemeDisplayNames();
    ASSERT_EQ(shown.size(), int(ColorScheme::EntryCount));
    EXPECT_EQ(shown[ColorScheme::PreprocessorControl], "Preprocessor Control");
    EXPECT_EQ(shown[ColorScheme::OverwriteCursor], "Overwrite Cursor");
    EXPECT_EQ(shown[ColorScheme::Link], "Link");
    EXPECT_EQ(names[ColorScheme::OverwriteCursor], "overwrite");
    int textEntries = 0;
    for (int i = 0; i < ColorScheme::EntryCount; ++i)
        textEntries += isColorSchemeTextEntry(i);
    EXPECT_EQ(textEntries, 28);
    // The samples sit at the edges of the runs 0-16, 29-32, 66-71 and 73, whose sizes 17 + 4 + 6 +
    // 1 make the 28 counted above.
    for (int i : {0, 16, 29, 32, 66, 71, 73})
        EXPECT_TRUE(isColorSchemeTextEntry(i)) << i;
    for (int i : {17, 28, 33, 65, 72})
        EXPECT_FALSE(isColorSchemeTextEntry(i)) << i;
    ColorScheme empty;
    EXPECT_TRUE(empty.name.isEmpty());
    EXPECT_EQ(empty.flags, 0);
    EXPECT_FALSE(empty.entries[0].color.isValid());
}

TEST_F(ColorSchemeFile, InheritanceMarksAndSlots)
{
    // A parent that cannot be found is logged, but the file still loads.
    std::string log = logOutputOf([&] { EXPECT_TRUE(store.loadFile(write(shippedShape))); });
    EXPECT_NE(log.find("could not find inherited color scheme Later"), std::string::npos) << log;
    ASSERT_TRUE(store.loadFile(write(shippedShape)));
    // The file has been loaded twice by now, so four schemes show that loading replaces the
    // earlier ones.
    ASSERT_EQ(store.schemes().size(), 4);

    ColorScheme base, early, light, later;
    ASSERT_TRUE(store.findScheme("Default", base));
    ASSERT_TRUE(store.findScheme("Early", early));
    ASSERT_TRUE(store.findScheme("Light", light));
    ASSERT_TRUE(store.findScheme("Later", later));
    EXPECT_EQ(base.flags, int(ColorScheme::Hidden));
    EXPECT_EQ(base.entries[slot("editor-text")].color, QColor("#101010"));
    EXPECT_EQ(base.entries[slot("editor-text")].style, int(ColorSchemeEntry::Bold));
    EXPECT_EQ(base.entries[slot("link")].style, int(ColorSchemeEntry::Underline));

    // A scheme defined later is not seen: "Early" starts empty.
    EXPECT_EQ(early.inherits, "Later");
    EXPECT_FALSE(early.entries[slot("editor-text")].color.isValid());

    EXPECT_EQ(light.inherits, "Default");
    // The Hidden mark of "Default" does not reach "Light". For this mark "yes" counts as set,
    // whereas bold="true" on a slot does not.
    EXPECT_EQ(light.flags, int(ColorScheme::Fallback));
    EXPECT_EQ(light.entries[slot("editor-text")].color, QColor("#101010"));
    // Listing a slot replaces both colours; marks only add, and only "1" sets one.
    const ColorSchemeEntry &comment = light.entries[slot("comment")];
    // "Light" lists only a background for this slot, so the inherited "#00ff00" is dropped, while
    // the inherited italic stays.
    EXPECT_FALSE(comment.color.isValid());
    EXPECT_EQ(comment.background, QColor("#ffffff"));
    EXPECT_EQ(comment.style, int(ColorSchemeEntry::Italic));
    EXPECT_FALSE(light.entries[slot("keyword")].color.isValid());
    // The unreadable colour leaves the slot's colour unset, but the underline beside it is still
    // taken.
    EXPECT_EQ(light.entries[slot("keyword")].style, int(ColorSchemeEntry::Underline));
    // The second listing of the slot wins over "red", and "#abc" is short for "#aabbcc".
    EXPECT_EQ(light.entries[slot("string")].color, QColor("#aabbcc"));

    // "0" clears marks the inherited scheme had.
    EXPECT_EQ(later.flags, 0);
    // The colour comes from "Light", which shows that a parent passes on its finished entries.
    EXPECT_EQ(later.entries[slot("string")].color, QColor("#aabbcc"));
}

TEST_F(ColorSchemeFile, DefaultSchemeAndFailures)
{
    ASSERT_TRUE(store.loadFile(write(shippedShape)));
    // The theme's name comes first, even for a hidden scheme; then the fallback mark.
    store.setThemeSchemeName("Default");
    EXPECT_EQ(store.defaultScheme().name, "Default");
    store.setThemeSchemeName("Gone");
    EXPECT_EQ(store.defaultScheme().name, "Light");

    ColorSchemes other;
    ASSERT_TRUE(loadColorSchemes(other, write("<!DOCTYPE Corvel_Color_Scheme_File><schemes>"
                                              "<scheme name='Base' hidden='1'/><scheme name='Shown'/></schemes>")));
    // With no theme name and no fallback mark, the hidden "Base" is passed over for the first
    // visible scheme.
    EXPECT_EQ(other.defaultScheme().name, "Shown");
    other.append(ColorScheme());
    ColorScheme unnamed;
    // A marker value: a failed search must leave the caller's scheme as it was.
    unnamed.name = "stale";
    EXPECT_FALSE(other.findScheme("", unnamed)) << "an empty name finds nothing, not even a scheme without one";
    EXPECT_EQ(unnamed.name, "stale");

    ColorSchemes none;
    // One file has the wrong document type, the other a closing tag that does not match; both must
    // fail with an error in the log.
    for (const char *text : {"<!DOCTYPE Other_File><schemes><scheme name='A'/></schemes>",
                             "<!DOCTYPE Corvel_Color_Scheme_File><schemes><scheme name='A'></schemes>"}) {
        const std::string log = logOutputOf([&] { EXPECT_FALSE(none.loadFile(write(text))); });
        EXPECT_NE(log.find("error: "), std::string::npos) << log;
        EXPECT_FALSE(none.loadFile(write(text)));
    }
    EXPECT_FALSE(none.loadFile(dir.filePath("missing.xml")));
    // None of the failed loads may leave a scheme behind.
    EXPECT_TRUE(none.schemes().isEmpty());
    ColorScheme untouched;
    untouched.name = "kept";
    EXPECT_FALSE(none.findScheme("A", untouched));
    EXPECT_FALSE(none.findScheme("", untouched));
    EXPECT_EQ(untouched.name, "kept");
    // An empty store answers with an unnamed scheme, so callers need no separate check for having
    // none.
    EXPECT_TRUE(none.defaultScheme().name.isEmpty());
    EXPECT_TRUE(none.currentScheme().name.isEmpty());
}

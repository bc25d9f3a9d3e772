/*
 * Checks that a colour scheme survives being turned into a string list setting and back. The list
 * holds the scheme's name followed by one "style,color,background" text per entry, so entry i
 * stands at index 1 + i. The first tests cover the text form of single colours. The fixture tests
 * then encode and decode whole schemes against a small registry whose fallback scheme fills the
 * gaps, and the last test sends an edited scheme through the settings store.
 */
#include "EnvironmentFixture.h"
#include "LogCapture.h"
#include "TestFiles.h"

#include <settings/ColorSchemes.h>
#include <settings/ColorText.h>
#include <settings/PropertyClass.h>
#include <settings/SimplePropertyValue.h>

#include <QTemporaryDir>

namespace {
// A registry with one hidden base and one fallback scheme derived from it.
class ColorSchemeSetting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ColorScheme base;
        base.name = "Base";
        base.flags = ColorScheme::Hidden;
        base.entries[ColorScheme::Comment] = {ColorSchemeEntry::Italic, QColor("#008000"), QColor()};
        base.entries[ColorScheme::Link].color = QColor("#569cd6");
        // Copying the base stands in for inheritance: Standard starts with the base's Comment and
        // Link entries, which later tests expect to find in it.
        ColorScheme standard = base;
        standard.name = "Standard";
        // Assigned, not added, so the Hidden mark copied from the base is gone.
        standard.flags = ColorScheme::Fallback;
        standard.entries[ColorScheme::Keyword] = {ColorSchemeEntry::Bold, QColor("#000080"), QColor("#ffffff")};
        schemes.append(base);
        schemes.append(standard);
    }
    // Builds a complete value, the name and the same text for every entry, so that a test can
    // spoil one element and know that nothing else is missing.
    static QStringList fullValue(const QString &name, const QString &entry)
    {
        QStringList value{name};
        for (int i = 0; i < ColorScheme::EntryCount; ++i)
            value << entry;
        return value;
    }

    QuietLog quiet;
    ColorSchemes schemes;
};

// Compares the entries only; name, flags and parent are left to the caller. QColor's comparison
// tells an unset colour from black.
bool sameEntries(const ColorScheme &a, const ColorScheme &b)
{
    for (int i = 0; i < ColorScheme::EntryCount; ++i)
        if (a.entries[i].style != b.entries[i].style || a.entries[i].color != b.entries[i].color ||
            a.entries[i].background != b.entries[i].background)
            return false;
    return true;
}
} // namespace

TEST(ColorText, ReadAndWritten)
{
    // Eight digits put alpha first, so "#80ff0000" is red with alpha 128. An opaque alpha is
    // dropped on writing: "#ffabcdef" comes back as "#abcdef".
    const struct {
        const char *text;
        QColor color;
        const char *written;
    } cases[] = {
        {"Automatic", QColor(), "Automatic"},
        {"#FF0000", QColor(255, 0, 0), "#ff0000"},
        {"#80ff0000", QColor(255, 0, 0, 128), "#80ff0000"},
        {"#ffabcdef", QColor(0xab, 0xcd, 0xef), "#abcdef"},
        {"red", QColor(255, 0, 0), "#ff0000"},
        {"#zz000000", QColor(), "Automatic"},
        {"no colour", QColor(), "Automatic"},
        {"", QColor(), "Automatic"},
    };
    for (const auto &c : cases) {
        const QColor color = colorFromText(c.text);
        // An invalid QColor has the same rgba as opaque black, so validity needs a check of its
        // own.
        EXPECT_EQ(color.isValid(), c.color.isValid()) << c.text;
        EXPECT_EQ(color.rgba(), c.color.rgba()) << c.text;
        EXPECT_EQ(colorName(color), c.written) << c.text;
    }
}

TEST(ColorText, NamesAndPropertiesReadBackWhatTheyWrite)
{
    // The difference from colorFromText is the eight-digit text with bad digits: "#zz000000" is
    // unset there, but here it is a valid, fully transparent black that is written as "#00000000".
    const struct {
        const char *text;
        QColor color;
        const char *written;
    } cases[] = {
        {"#ff0000", QColor(255, 0, 0), "#ff0000"},
        {"#80ff0000", QColor(255, 0, 0, 128), "#80ff0000"},
        {"Automatic", QColor(), "Automatic"},
        {"#zz000000", QColor::fromRgba(0), "#00000000"},
        {"navy", QColor(0, 0, 128), "#000080"},
    };
    for (const auto &c : cases) {
        const QColor color = colorFromName(c.text);
        EXPECT_EQ(color.isValid(), c.color.isValid()) << c.text;
        EXPECT_EQ(color.rgba(), c.color.rgba()) << c.text;
        EXPECT_EQ(colorName(color), c.written) << c.text;
        // What is written must read back to the same colour, also where the input was not in the
        // written form, as with "navy".
        EXPECT_EQ(colorFromName(colorName(color)).rgba(), color.rgba()) << c.text;
    }
    PropertyClass colorClass("c", "", "", "", "", QColor(0, 128, 0), 0);
    SimplePropertyValue value(&colorClass);
    EXPECT_EQ(colorFromProperty(value), QColor(0, 128, 0)) << "an empty value reads its class's default";
    setColorProperty(value, QColor(1, 2, 3, 4));
    // Alpha 4 comes first in the text, followed by red 1, green 2 and blue 3.
    EXPECT_EQ(value.value(), "#04010203");
    EXPECT_EQ(colorFromProperty(value), QColor(1, 2, 3, 4));
}

TEST_F(ColorSchemeSetting, EncodesNameAndEveryEntry)
{
    const QStringList empty = ColorSchemes::encodeColorScheme(ColorScheme());
    // One name and 74 entries; a default-made scheme has an empty name and nothing set in any
    // entry.
    ASSERT_EQ(empty.size(), 75);
    EXPECT_EQ(empty[0], "");
    EXPECT_EQ(empty.count("0,Automatic,Automatic"), 74);

    ColorScheme scheme;
    ASSERT_TRUE(schemes.findScheme("Standard", scheme));
    // Four kinds of entry are checked below: one set here, a Keyword that Standard sets itself, a
    // Comment copied from the base, and a selection colour with alpha.
    scheme.entries[ColorScheme::EditorText] = {ColorSchemeEntry::Bold, QColor("#000080"), QColor()};
    scheme.entries[ColorScheme::EditorSelection].color = QColor(255, 0, 0, 128);
    const QStringList value = ColorSchemes::encodeColorScheme(scheme);
    ASSERT_EQ(value.size(), 75);
    EXPECT_EQ(value[0], "Standard");
    EXPECT_EQ(value[1 + ColorScheme::EditorText], "1,#000080,Automatic");
    EXPECT_EQ(value[1 + ColorScheme::Keyword], "1,#000080,#ffffff");
    EXPECT_EQ(value[1 + ColorScheme::Comment], "2,#008000,Automatic");
    EXPECT_EQ(value[1 + ColorScheme::EditorSelection], "0,#80ff0000,Automatic");

    // Starts as true so that the check below proves decoding resets it when no part is missing.
    bool usedDefault = true;
    const ColorScheme decoded = schemes.decodeColorScheme(value, &usedDefault);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(decoded.name, "Standard");
    // Neither the base's name nor the marks travel in the setting.
    EXPECT_TRUE(decoded.inherits.isEmpty());
    // Standard carries the Fallback mark in the registry, yet a decoded setting of that name has
    // no flags.
    EXPECT_EQ(decoded.flags, 0);
    EXPECT_TRUE(sameEntries(decoded, scheme));
    EXPECT_EQ(ColorSchemes::encodeColorScheme(decoded), value);
}

TEST_F(ColorSchemeSetting, MissingPartsComeFromTheDefaultScheme)
{
    ColorScheme standard;
    ASSERT_TRUE(schemes.findScheme("Standard", standard));

    // Starts as false here, the other way round, to prove that decoding sets it.
    bool usedDefault = false;
    ColorScheme decoded = schemes.decodeColorScheme({}, &usedDefault);
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(decoded.name, "Standard");
    // An empty list gives the default scheme itself, with its name and its mark, unlike a value
    // that has at least a name.
    EXPECT_EQ(decoded.flags, int(ColorScheme::Fallback));

    // A name only, even one no scheme has: every entry from the default, name kept.
    usedDefault = false;
    decoded = schemes.decodeColorScheme({"Dark"}, &usedDefault);
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(decoded.name, "Dark");
    EXPECT_TRUE(sameEntries(decoded, standard));

    // An older, shorter value and empty entries: the gaps are filled, the rest is the setting's.
    QStringList value = fullValue("Mine", "0,#123456,Automatic");
    value[1 + ColorScheme::Keyword] = "";
    // Keeps the name and the entries before Link, so Link is missing altogether while Keyword is
    // present but empty; both must come from Standard.
    value = value.mid(0, 1 + ColorScheme::Link);
    usedDefault = false;
    decoded = schemes.decodeColorScheme(value, &usedDefault);
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(decoded.entries[ColorScheme::Keyword].style, int(ColorSchemeEntry::Bold));
    EXPECT_EQ(decoded.entries[ColorScheme::Keyword].background, QColor("#ffffff"));
    EXPECT_EQ(decoded.entries[ColorScheme::Link].color, QColor("#569cd6"));
    EXPECT_EQ(decoded.entries[ColorScheme::Comment].color, QColor("#123456"));
    // An entry that is present counts as a whole: Standard's italic does not leak into a Comment
    // whose own style is 0.
    EXPECT_EQ(decoded.entries[ColorScheme::Comment].style, 0);

    // Longer values are read from their first 75 elements; no flag pointer is fine.
    value = fullValue("Mine", "4,#123456,#654321") << "7,#ffffff,#ffffff";
    decoded = schemes.decodeColorScheme(value, nullptr);
    // The list has 76 elements, and the last one must neither fail the decoding nor change an
    // entry.
    EXPECT_EQ(ColorSchemes::encodeColorScheme(decoded), value.mid(0, 75));
}

// A scheme file that does not parse says where, in the words of Qt's reader.
TEST_F(ColorSchemeSetting, AFileThatDoesNotParseIsLoggedWithItsLineAndColumn)
{
    QTemporaryDir dir;
    const QString path = writeTextFile(dir.filePath("schemes.xml"),
                                       "<!DOCTYPE Corvel_Color_Scheme_File>\n<schemes>\n  <scheme name='A'></schemes>\n");
    const std::string log = logOutputOf([&] { EXPECT_FALSE(schemes.loadFile(path)); });
    // Column 29 is the end of the wrong closing tag on the third line: 2 blanks, 17 characters of
    // the opening tag and 10 of "</schemes>".
    EXPECT_NE(log.find("error: tag mismatch line: 3 column: 29"), std::string::npos) << log;
}

TEST_F(ColorSchemeSetting, BadEntries)
{
    // A bad part costs only itself. Styles 3 and 5 are kept, while 8, -1 and "x" become 0 with the
    // colours still read. Unreadable or absent colours are unset, and a fourth part is ignored.
    const struct {
        const char *text;
        int style;
        QColor color, background;
    } cases[] = {
        {"3,#ff0000,Automatic", 3, QColor("#ff0000"), QColor()},
        {"8,#ff0000,#00ff00", 0, QColor("#ff0000"), QColor("#00ff00")},
        {"0,#80ff0000,Automatic", 0, QColor(255, 0, 0, 128), QColor()},
        {"1,,#00ff00", 1, QColor("#00ff00"), QColor()}, // ",," is one separator
        {"x,red,blue", 0, QColor("red"), QColor("blue")},
        {"-1,red,blue", 0, QColor("red"), QColor("blue")},
        {"5", 5, QColor(), QColor()},
        {"1,#ff0000", 1, QColor("#ff0000"), QColor()},
        {"2,nonsense,Automatic,extra", 2, QColor(), QColor()},
    };
    for (const auto &c : cases) {
        QStringList value = fullValue("Mine", "0,Automatic,Automatic");
        value[1 + ColorScheme::Keyword] = c.text;
        bool usedDefault = true;
        const ColorSchemeEntry entry = schemes.decodeColorScheme(value, &usedDefault).entries[ColorScheme::Keyword];
        // A malformed entry is not a missing one, so the default scheme is not consulted, even for
        // "5" with no colours at all.
        EXPECT_FALSE(usedDefault) << c.text;
        EXPECT_EQ(entry.style, c.style) << c.text;
        EXPECT_EQ(entry.color.isValid(), c.color.isValid()) << c.text;
        EXPECT_EQ(entry.color.rgba(), c.color.rgba()) << c.text;
        EXPECT_EQ(entry.background.isValid(), c.background.isValid()) << c.text;
        EXPECT_EQ(entry.background.rgba(), c.background.rgba()) << c.text;
    }
    QStringList value = fullValue("Mine", "0,Automatic,Automatic");
    // Index 1 is the first entry; its style of 8 must be named in the log, not just replaced by 0.
    value[1] = "8,#ff0000,#00ff00";
    const std::string log = logOutputOf([&] { schemes.decodeColorScheme(value, nullptr); });
    EXPECT_NE(log.find("ColorSchemes::decodeColorScheme - invalid effect 8"), std::string::npos) << log;
}

// The user's choice survives the settings store: changed, written, read back in a new run.
TEST_F(EnvironmentFixture, ColorSchemeSettingRoundTrip)
{
    ColorSchemes schemes;
    ColorScheme standard;
    standard.name = "Standard";
    standard.flags = ColorScheme::Fallback;
    standard.entries[ColorScheme::String].color = QColor("#c00000");
    schemes.append(standard);

    open();
    EnvironmentPropertyValue *setting = value("Text Editor/Color Scheme V4");
    ASSERT_NE(setting, nullptr);
    bool usedDefault = false;
    ColorScheme current = schemes.decodeColorScheme(setting->stringListValue(), &usedDefault);
    // Nothing has been chosen yet, so the scheme to edit has to come from the fallback appended
    // above.
    ASSERT_TRUE(usedDefault);
    // Two style marks together, a translucent colour and a background, so that each part of an
    // entry has something to lose on the way.
    current.entries[ColorScheme::Comment] = {ColorSchemeEntry::Italic | ColorSchemeEntry::Underline,
                                             QColor(0, 128, 0, 200), QColor("#eeeeee")};
    schemes.setCurrentScheme(current);
    setting->setValue(ColorSchemes::encodeColorScheme(schemes.currentScheme()));
    settings->saveSettings();

    open();
    // The value is looked up again after the second open(), so the text comes from the reopened
    // settings.
    const ColorScheme reloaded = schemes.decodeColorScheme(value("Text Editor/Color Scheme V4")->stringListValue(),
                                                           &usedDefault);
    // The flag is still true from the first decoding, so false here shows that the stored value
    // was complete.
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(reloaded.name, "Standard");
    EXPECT_TRUE(sameEntries(reloaded, current));
    // This colour was never edited; it is in the setting because every entry is encoded, including
    // those taken from the default.
    EXPECT_EQ(reloaded.entries[ColorScheme::String].color, QColor("#c00000"));
}

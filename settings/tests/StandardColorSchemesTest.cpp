#include "EnvironmentFixture.h"

#include <settings/ColorSchemes.h>

namespace {
QString installedFile()
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/bin/color-schemes.xml");
}

class StandardColorSchemes : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(loadColorSchemes(schemes, installedFile())); }
    ColorScheme scheme(const char *name) const
    {
        ColorScheme found;
        EXPECT_TRUE(schemes.findScheme(name, found)) << name;
        return found;
    }

    QuietLog quiet;
    ColorSchemes schemes;
};
} // namespace

TEST_F(StandardColorSchemes, OfferedInFileOrderWithTheFallback)
{
    EXPECT_TRUE(passesXmllint(installedFile()));
    // Every base is found: loading logs nothing.
    ColorSchemes again;
    EXPECT_EQ(logOutputOf([&] { again.loadFile(installedFile()); }), "");

    ASSERT_EQ(schemes.schemes().size(), 17);
    QStringList offered;
    for (const ColorScheme &s : schemes.schemes())
        if (!(s.flags & ColorScheme::Hidden))
            offered << s.name;
    EXPECT_EQ(offered, QStringList({"Light Modern", "Light High Contrast", "Dark", "Dark Modern", "Dark High Contrast",
                                    "Quenmark Standard", "Quenmark Dark", "Quenmark High Contrast",
                                    "Microsoft Visual C++", "Borland C++Builder", "Borland C++ 3.x", "Project Builder",
                                    "SlickEdit", "Green"}));
    EXPECT_EQ(schemes.defaultScheme().name, "Quenmark Standard");
    schemes.setThemeSchemeName("Dark Modern");
    EXPECT_EQ(schemes.defaultScheme().name, "Dark Modern");
}

TEST_F(StandardColorSchemes, InheritedAndOwnEntries)
{
    const ColorScheme darkModern = scheme("Dark Modern");
    EXPECT_EQ(darkModern.inherits, "Dark");
    EXPECT_EQ(darkModern.flags, 0);
    EXPECT_EQ(darkModern.entries[ColorScheme::Comment].color, QColor("#6a9955"));
    EXPECT_EQ(darkModern.entries[ColorScheme::TerminalRed].color, QColor("#e9897c"));
    EXPECT_EQ(darkModern.entries[ColorScheme::Class].color, QColor("#4ec9b0"));
    EXPECT_EQ(darkModern.entries[ColorScheme::Attention].background, QColor("#ff6600"));
    EXPECT_EQ(darkModern.entries[ColorScheme::Link].style, int(ColorSchemeEntry::Underline));

    const ColorScheme standard = scheme("Quenmark Standard");
    EXPECT_EQ(standard.flags, int(ColorScheme::Fallback));
    EXPECT_EQ(standard.entries[ColorScheme::Function].style, int(ColorSchemeEntry::Bold));
    EXPECT_FALSE(standard.entries[ColorScheme::Function].color.isValid());
    EXPECT_EQ(standard.entries[ColorScheme::Keyword].color, QColor("#000080"));
    EXPECT_EQ(standard.entries[ColorScheme::XmlAttribute].style, int(ColorSchemeEntry::Italic));
    EXPECT_EQ(standard.entries[ColorScheme::Class].color, QColor("#2b91af")); // from "Light Default"
    EXPECT_EQ(standard.entries[ColorScheme::Fixme].background, QColor("#ff0000"));

    const ColorScheme green = scheme("Green");
    EXPECT_EQ(green.inherits, "Default");
    EXPECT_FALSE(green.entries[ColorScheme::Class].color.isValid());
    EXPECT_FALSE(green.entries[ColorScheme::Macro].color.isValid());
    EXPECT_EQ(green.entries[ColorScheme::Bookmark].color, QColor("#a3dc9c"));

    // "Quenmark Dark" lists the XML delimiter with only a mark: no colour, italic.
    const ColorScheme quenmarkDark = scheme("Quenmark Dark");
    EXPECT_FALSE(quenmarkDark.entries[ColorScheme::XmlDelimiter].color.isValid());
    EXPECT_EQ(quenmarkDark.entries[ColorScheme::XmlDelimiter].style, int(ColorSchemeEntry::Italic));
    EXPECT_EQ(scheme("Default").flags, int(ColorScheme::Hidden));
}

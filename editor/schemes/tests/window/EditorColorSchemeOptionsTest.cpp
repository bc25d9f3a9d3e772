// The colour-scheme options page over the installed standard schemes.
#include <editor/schemes/EditorColorSchemeOptions.h>
#include <gui/buttons/ColorToolButton.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/ColorSchemes.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

#include <QTest>
#include <QToolButton>
#include <WindowScreenshot.h>

#include <gtest/gtest.h>
#include <memory>

namespace {
// A writable value that keeps its text.
class HeldValue : public PropertyValue
{
public:
    // The class pointer goes straight to the base; this value keeps only its text, which starts
    // out empty.
    explicit HeldValue(PropertyClass *propertyClass) : PropertyValue(propertyClass) {}
    PropertyValue *clone() override { return nullptr; }
    bool isReadOnly() const override { return false; }
    void setPropertyValue(const QString &value) override { text = value; }
    QString propertyValue() const override { return text; }
    QString text;
};

// Members are destroyed in reverse order, so the page goes first, while the value it was given and
// that value's class still exist. Declaring page above value would leave it pointing at a dead
// value.
struct SchemePage : ::testing::Test {
    PropertyClass schemeClass{"Text Editor/Color Scheme V4", PropertyType::StringList, "Text Editor", "", "", "", "", 0};
    HeldValue value{&schemeClass};
    std::unique_ptr<EditorColorSchemeOptions> page;

    static void SetUpTestSuite()
    {
        // The scheme list is one shared instance that outlives a single test, so it is filled only
        // when empty.
        if (ColorSchemes::instance().schemes().isEmpty()) {
            ASSERT_TRUE(loadColorSchemes(ColorSchemes::instance(), QUENMARK_INSTALL_DIR "/bin/color-schemes.xml"));
        }
    }
    // The setting must be in the value before the page is built and initialized from it. The
    // returned reference lasts until the next open() or the end of the test.
    EditorColorSchemeOptions &open(const QStringList &setting)
    {
        value.setValue(setting);
        page.reset(new EditorColorSchemeOptions(nullptr, &value));
        page->initialize();
        return *page;
    }
    // Returns a copy, which a test may alter without touching the installed scheme. EXPECT is used
    // because a fatal ASSERT cannot appear in a function that returns a value.
    static ColorScheme standard(const char *name)
    {
        ColorScheme scheme;
        EXPECT_TRUE(ColorSchemes::instance().findScheme(name, scheme));
        return scheme;
    }
};
} // namespace

TEST_F(SchemePage, UnknownSettingIsKeptUntilAScheme)
{
    ColorScheme mine = standard("Dark");
    // A new name and one changed colour make a setting that matches no installed scheme.
    mine.name = "Mine";
    mine.entries[ColorScheme::Comment].color = QColor("#123456");
    const QStringList setting = ColorSchemes::encodeColorScheme(mine);
    EditorColorSchemeOptions &p = open(setting);
    EXPECT_TRUE(p.mayLeave());
    ASSERT_NE(p.schemeCombo(), nullptr);
    EXPECT_EQ(p.schemeCombo()->objectName(), "color-scheme-combo:flat");
    ASSERT_EQ(p.schemeCombo()->count(), 14);
    EXPECT_EQ(p.schemeCombo()->itemText(0), "Light Modern");
    // Index 0 is only where the combo rests: the Comment row below shows #123456, which comes from
    // the setting and not from "Light Modern".
    EXPECT_EQ(p.schemeCombo()->currentIndex(), 0);
    EXPECT_EQ(p.entryRows().size(), 74);
    EXPECT_EQ(p.entryRows()[ColorScheme::Comment].foreground->color(), QColor("#123456"));
    // This entry has a single colour, edited through its foreground button, so there is no
    // background button to use.
    EXPECT_EQ(p.entryRows()[ColorScheme::EditorBackground].background, nullptr);
    EXPECT_NE(p.entryRows()[ColorScheme::Link].underline, nullptr);
    // Accepting without picking a scheme must write back the same list, or merely opening the page
    // would lose the user's own scheme.
    p.acceptProperty();
    EXPECT_EQ(value.stringListValue(), setting);

    p.resize(520, 600);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    saveWindowScreenshot(&p);
}

TEST_F(SchemePage, PickingAndChangingAScheme)
{
    EditorColorSchemeOptions &p = open({});
    // An empty setting is no unknown scheme: the page falls back to a named one and the combo
    // shows it.
    EXPECT_EQ(p.schemeCombo()->currentText(), "Quenmark Standard");
    // The fourth visible scheme is "Dark Modern".
    p.selectColorScheme(3);
    EXPECT_EQ(p.workingScheme().name, "Dark Modern");
    EXPECT_EQ(p.entryRows()[ColorScheme::Comment].foreground->color(), QColor("#6a9955"));
    p.acceptProperty();
    ColorScheme written = ColorSchemes::instance().decodeColorScheme(value.stringListValue(), nullptr);
    // Both sides are compared in encoded form, which covers everything that a setting stores.
    EXPECT_EQ(ColorSchemes::encodeColorScheme(written),
              ColorSchemes::encodeColorScheme(standard("Dark Modern")));

    // Only Keyword's bold changes.
    QToolButton *bold = p.entryRows()[ColorScheme::Keyword].bold;
    const bool wasBold = bold->isChecked();
    bold->toggle();
    p.acceptProperty();
    ColorScheme expected = standard("Dark Modern");
    // The exclusive or flips the bit whichever way it stood, as toggle() does, so the test need
    // not know whether Keyword starts out bold.
    expected.entries[ColorScheme::Keyword].style ^= ColorSchemeEntry::Bold;
    EXPECT_NE(wasBold, bold->isChecked());
    EXPECT_EQ(value.stringListValue(), ColorSchemes::encodeColorScheme(expected));

    p.entryRows()[ColorScheme::EditorBackground].foreground->setColor(QColor("#010203"));
    // An edit reaches the working scheme at once, before any acceptProperty().
    EXPECT_EQ(p.workingScheme().entries[ColorScheme::EditorBackground].color, QColor("#010203"));
    // Picking a scheme again drops the changes; an index past the schemes copies nothing.
    p.selectColorScheme(99);
    EXPECT_EQ(p.workingScheme().entries[ColorScheme::EditorBackground].color, QColor("#010203"));
    // Index 3 was already the last valid pick, yet picking it again copies the scheme afresh:
    // #010203 gives way to #1f1f1f in both the working scheme and the button.
    p.selectColorScheme(3);
    EXPECT_EQ(p.workingScheme().entries[ColorScheme::EditorBackground].color, QColor("#1f1f1f"));
    EXPECT_EQ(p.entryRows()[ColorScheme::EditorBackground].foreground->color(), QColor("#1f1f1f"));
}

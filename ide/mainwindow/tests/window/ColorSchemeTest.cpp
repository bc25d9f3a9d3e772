// The editors' colour scheme made current from its setting when start-up restores the window state.
#include "MainWindowFixture.h"

#include <gui/lists/CorvelTreeWidget.h>
#include <settings/ColorSchemes.h>

#include <QSignalSpy>

TEST_F(MainWindowTest, RestoringTheWindowStateMakesTheSettingsSchemeCurrentAndStoresTheDefaultsItUsed)
{
    ColorSchemes &schemes = ColorSchemes::instance();
    ASSERT_TRUE(schemes.loadFile(QUENMARK_INSTALL_DIR "/bin/color-schemes.xml"));
    // The schemes are one object shared by the whole process, so a blank scheme is made current
    // first. The name found at the end can then only come from the restore.
    schemes.setCurrentScheme(ColorScheme());
    EnvironmentPropertyValue *value = settings.builtinValue("Text Editor/Color Scheme V4");
    ASSERT_NE(value, nullptr);
    // An empty list means that no scheme is stored, which makes the restore fall back on the
    // defaults and write them to the setting.
    value->setValue(QStringList());
    QSignalSpy updated(window.get(), &CorvelWindow::colorSchemeUpdated);

    window->show();
    EXPECT_EQ(updated.count(), 0) << "showing alone leaves the scheme to the restore";
    window->restoreWindowState();
    // Storing the completed value back is itself a change the restored window hears.
    EXPECT_GE(updated.count(), 1);
    EXPECT_EQ(schemes.currentScheme().name, schemes.defaultScheme().name);
    EXPECT_FALSE(schemes.currentScheme().name.isEmpty());
    EXPECT_EQ(value->stringListValue(), ColorSchemes::encodeColorScheme(schemes.currentScheme()))
        << "the defaults it used are stored";
}

TEST_F(MainWindowTest, TreeWidgetsTakeTheSchemesTextAndSelectionColoursWhenTheSchemeChanges)
{
    ColorSchemes &schemes = ColorSchemes::instance();
    schemes.setCurrentScheme(ColorScheme());
    // Created before the scheme changes, so the new colours can reach its style sheet only through
    // an update.
    CorvelTreeWidget tree;
    EnvironmentPropertyValue *value = settings.builtinValue("Text Editor/Color Scheme V4");
    ASSERT_NE(value, nullptr);
    ColorScheme scheme;
    scheme.name = QStringLiteral("Test");
    scheme.entries[ColorScheme::EditorText].color = QColor(0x10, 0x20, 0x30);
    scheme.entries[ColorScheme::EditorSelection].color = QColor(0xa0, 0xb0, 0xc0);
    value->setValue(ColorSchemes::encodeColorScheme(scheme));
    // Storing the setting does not restyle the tree; the restore below does.
    EXPECT_FALSE(tree.styleSheet().contains("#a0b0c0"));

    window->restoreWindowState();
    // Selected rows take the editor's selection colour as background and its text colour as
    // foreground: 0x10, 0x20, 0x30 becomes #102030.
    EXPECT_TRUE(tree.styleSheet().contains("selection-background-color:#a0b0c0;} QTreeWidget::item:selected{color:#102030;"))
        << tree.styleSheet().toStdString();
    // Clears the shared scheme so that the test colours do not carry over into later tests.
    schemes.setCurrentScheme(ColorScheme());
}

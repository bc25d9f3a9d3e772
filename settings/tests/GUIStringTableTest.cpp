#include "EnvironmentFixture.h"
#include "TestFiles.h"

#include <base/core/SystemMacros.h>
#include <base/xml/XmlPP.h>
#include <settings/CorvelXml.h>

#include <QKeySequence>

namespace {
class StringTableFixture : public ::testing::Test
{
protected:
    QString write(const QString &name, const QString &text) { return writeTextFile(dir.filePath(name), text); }
    QTemporaryDir dir;
    SystemMacros macros;
    GUIStringTable table;
};
} // namespace

TEST_F(StringTableFixture, MessageSchemeWithDescriptionsAndConfiguration)
{
    QFile::copy(descriptionFile(), dir.filePath("environment.xml"));
    const QString gui = write(
        "corvel.xml",
        "<gui><menus/><messagescheme name='English'>"
        "<item name='Tool.CodeEditor'><menu>&amp;Code Editor</menu>"
        "<tip>Opens an existing file for editing in $(CORVEL_NAME)'s Code Editor</tip></item>"
        "<item name='About'><text>By $(OWNER)</text><status>In $(Sys) and $(Global)</status><empty/><nested><b>x</b></nested><remark><!-- c -->t</remark></item>"
        "<item name='Twice'><text>first</text></item><item name='Twice'><text>second</text></item>"
        "<if CORVEL_NAME='Halvane'><item name='Only'><text>here</text></item></if>"
        "<include filename='environment.xml' no_root='true'/>"
        "</messagescheme><messagescheme name='Other'><item name='Ignored'><text>no</text></item></messagescheme></gui>");
    write("bin/config.xml", "<config><messagescheme name='English'><item name='Twice'><text>config</text></item>"
                            "</messagescheme></config>");
    macros.setMacro("Sys", "system", "");
    macros.setValue("Global", "global");
    CorvelXml config(&macros);
    config.loadConfigFile(dir.path());
    XmlPP preprocessor(&macros);
    ASSERT_TRUE(table.loadGuiFile(preprocessor, gui, &config));
    EXPECT_EQ(table.lookupString("Tool.CodeEditor.menu"), "&Code Editor");
    EXPECT_EQ(table.lookupString("Tool.CodeEditor.tip"), "Opens an existing file for editing in Halvane's Code Editor");
    EXPECT_EQ(table.lookupString("About.text"), "By Tavisk Associates");
    EXPECT_EQ(table.lookupString("About.status"), "In $(Sys) and $(Global)") << "only the two local names expand";
    EXPECT_TRUE(table.entries().contains("About.empty"));
    EXPECT_EQ(table.lookupString("About.nested"), "");
    EXPECT_EQ(table.lookupString("About.remark"), "");
    EXPECT_EQ(table.lookupString("Twice.text"), "config");
    EXPECT_EQ(table.lookupString("Only.text"), "here");
    EXPECT_FALSE(table.entries().contains("Ignored.text"));
    EXPECT_EQ(table.lookupString("Environment/Max Window Menu Items.short"), "Window Menu Contains At Most");
    EXPECT_EQ(table.lookupString("Environment/Splash Screen.page"), "Environment");
    // The merged document stays with the preprocessor.
    EXPECT_EQ(preprocessor.document.elementsByTagName("messagescheme").item(0).childNodes().count() > 3, true);

    GUIStringTable untouched;
    XmlPP other(&macros);
    EXPECT_FALSE(untouched.loadGuiFile(other, write("bad.xml", "<gui><messagescheme>"), nullptr));
    EXPECT_FALSE(untouched.loadGuiFile(other, dir.filePath("missing.xml"), nullptr));
    EXPECT_TRUE(untouched.entries().isEmpty());
    EXPECT_TRUE(untouched.loadGuiFile(other, write("plain.xml", "<gui/>"), nullptr));
    EXPECT_TRUE(untouched.entries().isEmpty());
}

TEST_F(StringTableFixture, KeySchemeIsStoredAsWritten)
{
    table.insert("FileSave.key", "from messages");
    table.insert("FileSave.text", "&Save");
    const QString keys = write(
        "keyboard.xml",
        "<keyboard><keyscheme name='Default'>"
        "<item name='FileSave'><key>Ctrl+S</key></item>"
        "<item name='Chord'><key>Ctrl+K, A</key><alt>Shift+Alt+O</alt></item>"
        "<item name='Macro'><key>$(CORVEL_NAME)</key></item>"
        "<ifnot host_os='macos'><item name='NotMac'><key>F11</key></item></ifnot>"
        "<xitem name='Skipped'><key>F1</key></xitem>"
        "</keyscheme><keyscheme name='Second'><item name='Later'><key>F2</key></item></keyscheme></keyboard>");
    ASSERT_TRUE(table.loadKeyboardFile(&macros, keys));
    EXPECT_EQ(table.lookupString("FileSave.key"), "Ctrl+S");
    EXPECT_EQ(table.lookupString("FileSave.text"), "&Save");
    EXPECT_EQ(table.lookupString("Macro.key"), "$(CORVEL_NAME)");
    EXPECT_EQ(table.lookupString("NotMac.key"), "F11");
    EXPECT_FALSE(table.entries().contains("Skipped.key"));
    EXPECT_FALSE(table.entries().contains("Later.key"));
    // Stored as written; the key sequence they stand for is what the toolkit makes of the text.
    EXPECT_EQ(table.lookupString("Chord.alt"), "Shift+Alt+O");
    const QKeySequence chord(table.lookupString("Chord.key"), QKeySequence::PortableText);
    EXPECT_EQ(chord.count(), 2);
    EXPECT_EQ(chord.toString(QKeySequence::PortableText).toStdString(), "Ctrl+K, A");
    EXPECT_EQ(QKeySequence(table.lookupString("Chord.alt"), QKeySequence::PortableText).toString().toStdString(),
              "Alt+Shift+O");
    EXPECT_FALSE(table.loadKeyboardFile(&macros, dir.filePath("none.xml")));
}

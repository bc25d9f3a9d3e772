// Settings and templates shown in menus: check items, choices and sliders that follow their
// setting both ways, status texts, and templates reaching the editor.
#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/ShellHost.h>
#include <gui/labels/MenuTitle.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/widgets/CorvelSlider.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QAbstractButton>
#include <QFile>
#include <QMainWindow>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The main window's side: its status bar and the templates its code editor receives.
struct MainWindowHost : ShellHost {
    QMainWindow window;
    QStringList inserted;
    QWidget *mainWindow() override { return &window; }
    void insertTemplate(const QString &expansion) override { inserted << expansion; }
};

// Holds one setting of each kind the menus can show. Members go in reverse order of declaration:
// the window is declared last so that the menus it owns are destroyed before the values they show,
// and each value comes after the class it points to.
struct LiveMenus : ::testing::Test {
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    PropertyClass lines{"Test/Show Lines", "(Internal)", "Test", "Show Lines", "Shows every command line", false, 0};
    // The range is 1 to 16 and the default 4; the slider test reads both before it sets anything.
    PropertyClass threads{"Test/Threads", PropertyType::IntegerRange, 1, 16, "(Internal)", "Test", "Threads",
                          "Threads that build", 4, QString(), QString(), 0};
    PropertyClass mode{"Test/Mode", PropertyType::Enumeration, QStringList({"Flat", "Tree"}), "(Internal)", "Test",
                       "Mode", "How files are listed", "Flat", 0, 0};
    std::unique_ptr<EnvironmentPropertyValue> linesValue{new EnvironmentPropertyValue(&lines, 1)};
    std::unique_ptr<EnvironmentPropertyValue> threadsValue{new EnvironmentPropertyValue(&threads, 1)};
    std::unique_ptr<EnvironmentPropertyValue> modeValue{new EnvironmentPropertyValue(&mode, 1)};
    GUIBuilder builder{nullptr};
    QWidget window;

    // As start-up connects them.
    void SetUp() override
    {
        // A string-based connection, so a slot with fewer parameters is allowed: the builder gets
        // only the first of the signal's three strings.
        QObject::connect(&settings, SIGNAL(settingChanged(QString, QString, QString)), &builder,
                         SLOT(environmentSettingChanged(QString)));
    }

    // Entries without text, such as the title, are left out, so positions here can differ from
    // those in actions(). With a title on top, "Tree" is at 3 in this list but at 4 in actions().
    static QStringList texts(const QWidget *menu)
    {
        QStringList result;
        for (QAction *entry : menu->actions())
            if (!entry->text().isEmpty())
                result << entry->text();
        return result;
    }
};

TEST_F(LiveMenus, ABooleanCheckItemFlipsItsSettingAndFollowsItInEveryMenu)
{
    // Both menus show the same value, so a change made through one has to come back through the
    // setting to reach the other. The window owns them; the second is deleted early below.
    auto *first = new CorvelPopupMenu(&window, "first");
    auto *second = new CorvelPopupMenu(&window, "second");
    GUIBuilder::addPropertyItem(first, linesValue.get(), QString());
    GUIBuilder::addPropertyItem(second, linesValue.get(), QString());
    ASSERT_EQ(texts(first), QStringList({"Show Lines"}));
    QAction *item = first->actions().at(0);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(linesValue->boolValue());
    EXPECT_TRUE(second->actions().at(0)->isChecked()) << "the change reaches the other menu";
    // The other direction: code changes the setting and the check mark has to follow without a
    // click.
    linesValue->setValue(false);
    EXPECT_FALSE(item->isChecked());

    // Hovering with no host installed has to pass quietly; only the second hover has a status bar
    // to write to.
    emit item->hovered();
    MainWindowHost host;
    ShellHost::install(&host);
    emit item->hovered();
    // The host is a local of this test, so it is uninstalled before it goes out of scope. Its
    // status bar can still be read directly.
    ShellHost::install(nullptr);
    EXPECT_EQ(host.window.statusBar()->currentMessage(), "Shows every command line");
    delete second;
    // The value still has the first menu's item to update, and must not reach for the item that
    // went with the second menu.
    linesValue->setValue(true);
    EXPECT_TRUE(item->isChecked()) << "a destroyed menu is left alone";

    // A strip is no menu, so the same call that adds a check item to a menu must leave it without
    // any child widget.
    WidgetStrip strip(&window, "strip");
    GUIBuilder::addPropertyItem(&strip, linesValue.get(), QString());
    EXPECT_TRUE(strip.findChildren<QWidget *>().isEmpty()) << "a check item lives only in a menu";
}

TEST_F(LiveMenus, ATitledBooleanAndAnEnumerationOfferChoices)
{
    CorvelPopupMenu menu(&window, "menu");
    GUIBuilder::addPropertyItem(&menu, linesValue.get(), "Command Lines");
    GUIBuilder::addPropertyItem(&menu, modeValue.get(), QString());
    EXPECT_EQ(texts(&menu), QStringList({"No", "Yes", "Flat", "Tree"}));
    EXPECT_TRUE(menu.findChild<MenuTitle *>()) << "the title comes first";
    // Counted in actions(), the title is 0, "No" 1, "Yes" 2, "Flat" 3 and "Tree" 4.
    menu.actions().at(4)->trigger();
    EXPECT_EQ(modeValue->value(), "Tree");
    EXPECT_FALSE(menu.actions().at(3)->isChecked()) << "the choices exclude each other";
    modeValue->setValue("Flat");
    EXPECT_TRUE(menu.actions().at(3)->isChecked());

    CorvelPopupMenu other(&window, "other");
    GUIBuilder::addPropertyItem(&other, modeValue.get(), QString());
    // This compares QAction pointers, not texts: the second menu holds the very same "Flat" and
    // "Tree" actions, which is why their check marks cannot drift apart.
    EXPECT_EQ(other.actions(), menu.actions().mid(3)) << "every menu shows the value's one choice group";
}

TEST_F(LiveMenus, AnIntegerIsASliderBothWays)
{
    CorvelPopupMenu menu(&window, "menu");
    GUIBuilder::addPropertyItem(&menu, threadsValue.get(), "Building Threads");
    auto *strip = menu.findChild<CorvelSlider *>();
    ASSERT_TRUE(strip);
    auto *slider = static_cast<QSlider *>(strip->slider());
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(slider->maximum(), 16);
    EXPECT_EQ(strip->incrementButton()->toolTip(), "More threads (better performance)");
    // Moving the slider writes the setting, and the title then reads as the bare number instead of
    // the caption passed above.
    slider->setValue(9);
    EXPECT_EQ(threadsValue->intValue(), 9);
    EXPECT_EQ(menu.findChild<MenuTitle *>()->title(), "9");
    // Setting the value from code moves the slider back, here to 2, which lies inside the range.
    threadsValue->setValue(2);
    EXPECT_EQ(slider->value(), 2);
}

TEST_F(LiveMenus, ChoosingATemplateInsertsItsExpansionWhenThereIsAnEditor)
{
    // A setting no options page shows is no registered setting, so its key shows nothing either.
    settings.createValue(new PropertyClass("Test/Shown Flag", "Building", "Test", "Shown", "On a page", false, 0), 1);
    // Differs from the flag above in its second argument, "(Internal)" instead of "Building", and
    // that is what keeps it out of the menu.
    settings.createValue(new PropertyClass("Test/Internal Flag", "(Internal)", "Test", "Internal", "Hidden", false, 0), 1);
    // Proves that the internal setting exists, so its absence from the menu cannot come from a
    // failed creation.
    ASSERT_TRUE(settings.builtinValue("Test/Internal Flag"));
    QFile file(root.filePath("corvel.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The doubled backslashes put a backslash and an n into the file, not a line break. The
    // expansion that reaches the host has real line breaks, so they are converted on the way; the
    // bar between the parentheses arrives unchanged.
    file.write("<gui><definemenu name='T' caption='T'>"
               "<template name='loop'><expansion>for (|)\\n{\\n}</expansion></template>"
               "<property key='Test/Shown Flag'/>"
               "<property key='Test/Internal Flag'/>"
               "<property key='No/Such/Key'/></definemenu></gui>");
    // Closing flushes the buffered text, so the builder reads the whole document.
    file.close();
    ASSERT_TRUE(builder.loadGuiFile(file.fileName()));
    CorvelPopupMenu menu(&window, "menu");
    ASSERT_TRUE(GUIBuilder::populate(&menu, "T"));
    // Fatal on purpose, since the lines below index the list: the template is at 0 and the shown
    // flag at 1.
    ASSERT_EQ(menu.actions().size(), 2) << "the registered setting is shown, the internal and unknown ones are not";
    EXPECT_EQ(menu.actions().at(1)->text(), "Shown");
    // Chosen without a host, the template goes nowhere and is not kept for later: the host
    // installed next receives one expansion, not two.
    menu.actions().at(0)->trigger();
    MainWindowHost host;
    ShellHost::install(&host);
    menu.actions().at(0)->trigger();
    ShellHost::install(nullptr);
    EXPECT_EQ(host.inserted, QStringList({"for (|)\n{\n}"}));
}

// Several check items in one menu: each choice flips its own setting once.
TEST_F(LiveMenus, CheckItemsSharingAMenuFlipOnlyTheirOwnSetting)
{
    // Value and class are declared before the menu, so the menu that refers to them is destroyed
    // first.
    PropertyClass verbose{"Test/Verbose", "(Internal)", "Test", "Verbose", "Says more", false, 0};
    EnvironmentPropertyValue verboseValue(&verbose, 1);
    CorvelPopupMenu menu(&window, "menu");
    GUIBuilder::addPropertyItem(&menu, linesValue.get(), QString());
    GUIBuilder::addPropertyItem(&menu, &verboseValue, QString());
    menu.actions().at(1)->trigger();
    EXPECT_TRUE(verboseValue.boolValue());
    EXPECT_FALSE(linesValue->boolValue());
    // The second trigger must leave the first one's result alone, so both settings end up true.
    menu.actions().at(0)->trigger();
    EXPECT_TRUE(linesValue->boolValue());
    EXPECT_TRUE(verboseValue.boolValue());
}

} // namespace

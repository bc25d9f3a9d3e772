// The launcher's switch: "-disable-launcher" keeps it off whatever the setting says; otherwise the
// setting decides.
#include "HalvaneArgParse.h"

#include <base/qtx/ErrorRecord.h>
#include <gui/application/InstallationLauncher.h>
#include <gui/application/LauncherSwitch.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

TEST(LauncherSwitch, CommandLineOptionOverridesTheSetting)
{
    // Declared before the settings, so both folders outlive the object built on their paths.
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {"Default~~Common"});
    EnvironmentPropertyValue *setting = settings.builtinValue("Environment/Launcher Enabled");
    ASSERT_TRUE(setting);
    struct Case {
        QStringList words;
        bool setting, enabled;
    } cases[] = {
        {{}, true, true},
        {{}, false, false},
        {{"-disable-launcher"}, true, false},
        {{"-disable-launcher"}, false, false},
    };
    for (const Case &c : cases) {
        QString text;
        QTextStream stream(&text);
        ErrorRecord record("halvane", stream);
        HalvaneArgParse parser(record);
        // The words go through pass 0 and then pass 1, the order a start-up uses.
        parser.parse(c.words, 0);
        parser.parse(c.words, 1);
        setting->setValue(c.setting);
        EXPECT_EQ(launcherEnabled(), c.enabled) << c.words.join(' ').toStdString() << " setting " << c.setting;
        EXPECT_EQ(InstallationLauncher::instance().isActive(), c.enabled);
        // The switch follows the words alone: in the second case the setting is off and the
        // launcher disabled, yet the switch still reads true. It outlives the parser, so each
        // round ends by turning it back on.
        EXPECT_EQ(*launcherSwitch(), c.words.isEmpty());
        *launcherSwitch() = true;
    }
    EXPECT_EQ(launcherSwitch(), launcherSwitch()) << "one switch for the process";
    // Writing through the launcher must show in the switch read by pointer; the last call turns it
    // on again for whatever runs later in the process.
    InstallationLauncher::instance().setEnabled(false);
    EXPECT_FALSE(*launcherSwitch()) << "the launcher's own flag is the switch";
    InstallationLauncher::instance().setEnabled(true);
}

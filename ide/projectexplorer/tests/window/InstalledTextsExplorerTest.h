#pragma once
// The explorer's window tests whose commands read their texts from the installed definition, as at
// start-up; the texts serve as the global string provider while the test runs.
#include "ExplorerDemoTest.h"

#include <gui/actions/GUIBuilder.h>
#include <settings/GUIStringTable.h>
#include <settings/StringProvider.h>

class InstalledTextsExplorerTest : public ExplorerDemoTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(
            GUIBuilder(window->systemMacros(), strings).loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        builder = std::make_unique<GUIBuilder>(nullptr, strings);
        // Changes made elsewhere reach the explorer's setting items, as start-up connects them.
        QObject::connect(&settings, &EnvironmentSettings::settingChanged, builder.get(),
                         &GUIBuilder::environmentSettingChanged);
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        builder.reset();
    }

    GUIStringTable strings;
    std::unique_ptr<GUIBuilder> builder;
};

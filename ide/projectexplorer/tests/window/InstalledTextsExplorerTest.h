#pragma once
// The explorer's window tests whose commands read their texts from the installed definition, as at
// start-up; the texts serve as the global string provider while the test runs.
#include "ExplorerDemoTest.h"

#include <gui/actions/GUIBuilder.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/StringProvider.h>

#include <QDomNodeList>

class InstalledTextsExplorerTest : public ExplorerDemoTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        builder = std::make_unique<GUIBuilder>(window->systemMacros());
        ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        // The shared settings were made before any description was read: the settings the menus
        // show go on the options pages the installed descriptions name, as at start-up, where the
        // menus find them.
        const QDomNodeList shown = GUIBuilder::definitionDocument().elementsByTagName(QStringLiteral("property"));
        for (int i = 0; i < shown.count(); ++i) {
            const QString key = shown.at(i).toElement().attribute(QStringLiteral("key"));
            EnvironmentPropertyValue *value = settings.builtinValue(key);
            if (value && !settings.findValue(key)) {
                value->propertyClass()->setPage(builder->strings().lookupString(key + QStringLiteral(".page")));
                settings.registerValue(value);
            }
        }
        // Changes made elsewhere reach the explorer's setting items, as start-up connects them.
        QObject::connect(&settings, &EnvironmentSettings::settingChanged, builder.get(),
                         &GUIBuilder::environmentSettingChanged);
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        builder.reset();
    }

    std::unique_ptr<GUIBuilder> builder;
};

#pragma once
// Environment settings with the process's GUI builder, connected as start-up does, so that the
// setting items of context menus show and switch the settings.
#include <gui/actions/GUIBuilder.h>
#include <settings/tests/EnvironmentFixture.h>

#include <memory>

class MenuSettingsFixture : public EnvironmentFixture
{
protected:
    void SetUp() override
    {
        EnvironmentFixture::SetUp();
        open();
        builder = std::make_unique<GUIBuilder>(nullptr);
        QObject::connect(settings.get(), SIGNAL(settingChanged(QString, QString, QString)), builder.get(),
                         SLOT(environmentSettingChanged(QString)));
    }
    void TearDown() override
    {
        builder.reset();
        EnvironmentFixture::TearDown();
    }

    std::unique_ptr<GUIBuilder> builder;
};

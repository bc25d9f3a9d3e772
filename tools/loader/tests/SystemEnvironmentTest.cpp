#include "System.h"

#include "base/core/HException.h"
#include "base/core/SystemMacros.h"
#include "settings/EnvironmentPropertyValue.h"
#include "settings/EnvironmentSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A run's settings hold the source-control settings that only the IDE's own source control
// would otherwise make, so that scripts and stored values find them.
TEST(SystemEnvironment, TheRunsSettingsHoldTheSourceControlSettings)
{
    QTemporaryDir user;
    SystemMacros macros;
    System system(&macros);
    try {
        system.run({"dorrin", "-rootuserdir", user.path(), "-quiet"});
    } catch (const HException &) {
        // No target was named: the environment stands all the same.
    }
    EnvironmentSettings *settings = EnvironmentSettings::current();
    ASSERT_TRUE(settings);
    for (const char *name : {"Commit", "Get"}) {
        const EnvironmentPropertyValue *value =
            settings->builtinValue(QStringLiteral("Environment/Source Code Control/Immediate ") + name);
        ASSERT_TRUE(value) << name;
        EXPECT_FALSE(value->boolValue()) << name;
    }
}

#pragma once
// A real ARM project system over a solution in memory: an executable project with a C file, a C++
// file and an assembly file, and helpers to set and read values in "Debug".
#include "ARMProjectSystem.h"
#include "ToolchainFixture.h"

#include <initializer_list>
#include <utility>

class ARMSystemFixture : public ToolchainFixture<ARMProjectSystem>
{
protected:
    using Settings = std::initializer_list<std::pair<const char *, const char *>>;

    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        macros.setValue(QStringLiteral("CorvelDir"), QStringLiteral("/opt/quenmark"));
        open(std::make_unique<ARMProjectSystem>(macros, QString(), QStringList(), true, false, &helpers, QString(),
                                                QStringLiteral("$(CorvelDir)")),
             8);
    }

    // The toolchain half, where both halves name an operation alike.
    TaviskGCCProjectSystem *toolchain() const { return system.get(); }
    QString value(ProjectElement *element, const char *name, const QString &configuration = QString()) const
    {
        return system->getPropertyValue(element, option(name), configuration.isNull() ? debug : configuration);
    }
    // Stores the values on the element (the project when none is given) in the configuration.
    void set(Settings settings, ProjectElement *element = nullptr, const QString &configuration = QString())
    {
        for (const auto &setting : settings) {
            PropertyClass *target = option(setting.first);
            ASSERT_TRUE(target) << setting.first;
            system->setElementPropertyValue(element ? element : app, target,
                                            configuration.isNull() ? debug : configuration,
                                            QString::fromUtf8(setting.second));
        }
    }

    const QString &debug = kDebug;
};

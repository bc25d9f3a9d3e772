#pragma once
// A solution with one ARM executable project whose project system knows the target's script
// and loader properties and answers the ARM platform queries, for tests of bound targets.
#include "base/core/SystemMacros.h"
#include "toolchain/arm/ARMPlatformProjectSystem.h"
#include "toolchain/gcc/TaviskGCCProjectSystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TargetInterface;

class TargetProjectSystem : public TaviskGCCProjectSystem
{
public:
    explicit TargetProjectSystem(SystemMacros *macros);
    ~TargetProjectSystem() override;
    PlatformProjectSystem *platformProjectSystem(ProjectElement *, const QString &) override { return platform.get(); }
    // A debug session name of the test's own in place of the expanded property, when set.
    QString debugProjectName(ProjectElement *element, const QString &configuration) override
    {
        return debugSessionName.isEmpty() ? TaviskGCCProjectSystem::debugProjectName(element, configuration)
                                          : debugSessionName;
    }

    QString debugSessionName;

    std::unique_ptr<ARMPlatformProjectSystem> platform;
};

class TargetProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Stores the value on the project in "Common".
    void set(const char *name, const QString &value);
    // A file in the solution folder with the text; its path.
    QString writeFile(const QString &name, const QByteArray &text);
    // Binds the target to the project and connects it, as the debugger does before each connection:
    // every disconnect, a failed connect's too, leaves the target without a project.
    void connectBound(TargetInterface &target, const QString &connection = QString());

    QTemporaryDir directory;
    SystemMacros macros;
    std::unique_ptr<TargetProjectSystem> system;
    ProjectElement *solution = nullptr;
    ProjectElement *project = nullptr;
    const QString debug = QStringLiteral("Debug");
};

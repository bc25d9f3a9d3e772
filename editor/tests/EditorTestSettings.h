#pragma once
// Environment settings over fresh user directories with the shipped descriptions, made once for a
// test program before any test runs, so that every built-in key has its default.
#include <settings/tests/EnvironmentFixture.h>

class EditorTestSettings : public ::testing::Environment
{
public:
    void SetUp() override
    {
        loadDescriptions(table);
        StringProvider::setGlobal(&table);
        settings.reset(new EnvironmentSettings(false, root.path(), release.path(), {"Default~~Common"}));
    }
    void TearDown() override
    {
        settings.reset();
        StringProvider::setGlobal(nullptr);
    }

private:
    StringTableProvider table;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
};

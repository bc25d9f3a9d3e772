#pragma once
// A provider plug-in over scripted helpers, started as the host starts it (the helpers, then the
// executable setting), and the status record it gives a file.
#include "ProviderPlugin.h"
#include "ScriptedHelpers.h"

#include <gtest/gtest.h>

class ScriptedProviderTest : public ::testing::Test
{
protected:
    explicit ScriptedProviderTest(const char *plugin) : provider(plugin) {}

    void start(const char *executableKey, const char *executable)
    {
        ASSERT_NE(provider.get(), nullptr);
        provider->init(&helpers);
        provider->setOption(executableKey, executable);
    }
    SourceControlFileStatus statusOf(const char *path)
    {
        SourceControlFileStatus record{};
        EXPECT_TRUE(provider->status(path, &record));
        return record;
    }

    ProviderPlugin provider;
    ScriptedHelpers helpers;
};

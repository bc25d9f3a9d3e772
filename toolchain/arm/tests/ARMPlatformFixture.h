#pragma once
// An ARM platform part over a plain project system with one solution and an executable project,
// the toolchain half's options standing in by name as the GCC project system registers them.
#include "QtPrinters.h"
#include "ARMPlatformProjectSystem.h"
#include "Builder.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

// Writes what the platform reports as lines: "step: title", "error: text" and so on.
class RecordingBuilder : public Builder
{
public:
    void beginStep(ProjectElement *, const QString &title, const QString &, int) override { lines << "step: " + title; }
    void endStep(ProjectElement *, const QString &) override { lines << QStringLiteral("end"); }
    void error(const QString &text) override { lines << "error: " + text; }
    void warning(const QString &text) override { lines << "warning: " + text; }
    void message(const QString &text) override { lines << "message: " + text; }
    void runCommand(const QString &, const QStringList &arguments, const QString &) override
    {
        lines << "run: " + arguments.join(QLatin1Char(' '));
    }
    QStringList lines;
};

// The owner's macro table holds the platform's build macros, and its linker variant chooses the
// alternative linker, as the ARM project system's do.
class PlatformOwner : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    void toolName(ProjectElement *element, const QString &configuration, MacroMap &macros) override
    {
        StandardProjectSystem::toolName(element, configuration, macros);
        if (platform)
            platform->addBuildMacros(element, configuration, macros);
    }
    bool usesBrannocLinker(ProjectElement *element, const QString &configuration) override
    {
        return namedPropertyValue(element, "arm_linker_variant", configuration) == QLatin1String("BRANNOC");
    }
    ARMPlatformProjectSystem *platform = nullptr;
};

class ARMPlatformFixture : public ::testing::Test
{
protected:
    using Settings = std::initializer_list<std::pair<const char *, const char *>>;

    void SetUp() override { build(false); }
    void TearDown() override;
    // A fresh owner and platform of the edition; the solution and project are made anew.
    void build(bool cortexMOnly);

    // Stores the values on the project in "Common".
    void set(Settings settings, ProjectElement *element = nullptr);
    PropertyClass *propertyClass(const char *name) const;
    // The options of a builder, called on the project in "Debug".
    using OptionBuilder = void (ARMPlatformProjectSystem::*)(ProjectElement *, const QString &, QStringList &);
    QStringList optionsOf(OptionBuilder builder)
    {
        QStringList options;
        (platform.get()->*builder)(project, debug, options);
        return options;
    }

    QTemporaryDir directory;
    SystemMacros macros;
    std::unique_ptr<PlatformOwner> owner;
    std::unique_ptr<ARMPlatformProjectSystem> platform;
    ProjectElement *solution = nullptr;
    ProjectElement *project = nullptr;
    const QString debug = QStringLiteral("Debug");
};

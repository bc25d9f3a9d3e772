#pragma once
// An ARM platform part over a plain project system with one solution and an executable project,
// the toolchain half's options standing in by name as the GCC project system registers them.
#include "ARMPlatformProjectSystem.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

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
    template <class Operation> QStringList optionsOf(Operation operation)
    {
        QStringList options;
        operation(project, QStringLiteral("Debug"), options);
        return options;
    }

    QTemporaryDir directory;
    SystemMacros macros;
    std::unique_ptr<StandardProjectSystem> owner;
    std::unique_ptr<ARMPlatformProjectSystem> platform;
    ProjectElement *solution = nullptr;
    ProjectElement *project = nullptr;
    const QString debug = QStringLiteral("Debug");
};

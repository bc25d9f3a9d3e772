/*
 * Builds and tears down the object graph the platform tests run on: an owning project system, an
 * ARM platform part that refers back to it, and a solution with one executable project. build()
 * creates them in dependency order and doubles as a reset in the middle of a test; TearDown()
 * takes them apart again. Tests then feed option texts through set(), which finds each class by
 * name, so platform and toolchain options are addressed alike.
 */
#include "ARMPlatformFixture.h"
#include "PropertyClass.h"
#include "PropertyType.h"

namespace {
// The toolchain half's options the platform reads, with the GCC project system's defaults.
const std::pair<const char *, const char *> kToolchainOptions[] = {
    {"use_external_gcc", "No"},        {"use_compiler_driver", "No"},
    {"use_clang_not_gcc", "No"},       {"gcc_target", ""},
    {"gcc_version", ""},               {"gcc_prefix", "$(GCCTarget)-"},
    {"gcc_wchar_size", "None"},        {"gcc_short_enum", "None"},
    {"gcc_entry_point", ""},           {"arm_linker_variant", "GNU"},
    {"arm_unwind_tables", "No"},       {"arm_linker_no_enum_size_warning", "No"},
    {"arm_linker_no_wchar_size_warning", "No"},
};
}

void ARMPlatformFixture::build(bool cortexMOnly)
{
    // SetUp has already built once, so a test calling build(true) replaces a live graph, and its
    // earlier settings go with it.
    if (owner)
        TearDown();
    ASSERT_TRUE(directory.isValid());
    owner = std::make_unique<PlatformOwner>(&macros, QString(), QStringList(), false, QString(), nullptr,
                                                    QStringLiteral("/opt/quenmark"));
    for (const auto &option : kToolchainOptions)
        owner->addOwnedClass(new PropertyClass(QLatin1String(option.first), PropertyType::String, QString(),
                                               QString(), QString(), QString(), QLatin1String(option.second), 0));
    platform = std::make_unique<ARMPlatformProjectSystem>(owner.get(), cortexMOnly);
    platform->applyDefaultValues();
    owner->platform = platform.get();
    solution = owner->newSolution(directory.path(), QStringLiteral("Demo"), 8);
    project = owner->createProject(solution, QStringLiteral("App"), QStringLiteral("app"),
                                   QStringLiteral("Executable"));
}

void ARMPlatformFixture::TearDown()
{
    owner->closeSolution();
    owner->platform = nullptr;
    // The platform was constructed with the owner's pointer, so it is destroyed while the owner
    // still exists.
    platform.reset();
    owner.reset();
}

void ARMPlatformFixture::set(Settings settings, ProjectElement *element)
{
    for (const auto &setting : settings) {
        PropertyClass *target = propertyClass(setting.first);
        // A misspelt name ends this call with the rest of the list unapplied; the message shows
        // which one.
        ASSERT_TRUE(target) << setting.first;
        owner->setElementPropertyValue(element ? element : project, target, QStringLiteral("Common"),
                                       QLatin1String(setting.second));
    }
}

PropertyClass *ARMPlatformFixture::propertyClass(const char *name) const
{
    return owner->findPropertyClass(QLatin1String(name));
}

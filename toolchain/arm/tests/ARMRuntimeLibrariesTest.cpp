/*
 * Checks how platform names the runtime archives for a project, swaps installed memory libraries
 * for their small build and moves old zrt paths to a new place. The first test changes the
 * properties of one project step by step, so settings carry over between its expectations. The
 * second replaces the install directories used by the process and has to put them back.
 */
#include "ARMPlatformFixture.h"
#include "InstallDirectories.h"
#include "ProjectElement.h"

#include <QCoreApplication>

using ARMRuntimeLibrariesTest = ARMPlatformFixture;

TEST_F(ARMRuntimeLibrariesTest, DebugIOLibraryFirstThenTheArchitectureLibrary)
{
    // Each call starts with an empty list, so files from an earlier call can't mix with the next
    // result.
    const auto libraries = [this] {
        QStringList files;
        platform->addRuntimeLibraries(project, debug, QStringLiteral("/q/lib"), files, nullptr);
        return files;
    };
    // The suffix joins architecture, instruction set, byte order and ABI; with the ARM instruction
    // set below, the t becomes an a.
    const QString m4 = QStringLiteral("_v7em_t_le_eabi");
    set({{"arm_core_type", "Cortex-M4"}, {"arm_fp_abi", "Soft"}});
    EXPECT_EQ(libraries(), (QStringList{"/q/lib/libdebugio" + m4 + ".a", "/q/lib/libcm" + m4 + ".a"}));
    set({{"arm_link_debugio_type", "None"}});
    EXPECT_EQ(libraries(), (QStringList{"/q/lib/libcm" + m4 + ".a"}));
    set({{"arm_core_type", "ARM926EJ-S"}, {"arm_instruction_set", "ARM"}});
    // The debug I/O library is still switched off from the step above, and this core takes libarm
    // in place of libcm.
    EXPECT_EQ(libraries(), (QStringList{"/q/lib/libarm_v5te_a_le_eabi.a"}));
    // The baseline cores take the start-up of their own architecture.
    const std::pair<const char *, const char *> baseline[] = {
        {"Cortex-M0", "_v6m_t_le_eabi"}, {"Cortex-M0+", "_v6m_t_le_eabi"}, {"Cortex-M23", "_v8mbl_t_le_eabi"}};
    // Thumb is set again because the ARM926EJ-S step left the instruction set at ARM.
    for (const auto &[core, variant] : baseline) {
        set({{"arm_core_type", core}, {"arm_instruction_set", "Thumb"}});
        EXPECT_EQ(libraries(), QStringList{"/q/lib/libcm" + QString(variant) + ".a"}) << core;
    }
    set({{"arm_core_type", "None"}, {"arm_architecture", "v6T2"}, {"arm_link_debugio_type", "Default"}});
    EXPECT_EQ(libraries().size(), 1);
}

TEST_F(ARMRuntimeLibrariesTest, OnlyInstalledMemoryLibrariesMoveToTheirSmallBuild)
{
    QTx::setInstallDirectories(directory.path() + "/quenmark/bin/tool", 1);
    const QString installed = directory.path() + "/quenmark/lib/";
    // Only the first entry may change. The others are already small, outside the installation, in
    // another letter case, in a sibling directory that shares the quenmark prefix, or a different
    // library.
    QStringList files{installed + "memkit_light_v7em_t_le_eabi.a", installed + "memkit_light_v7em_t_le_eabi_small.a",
                      "/home/user/lib/memkit_light_v7em_t_le_eabi.a", installed + "MEMKIT_LIGHT_v7em.a",
                      directory.path() + "/quenmark-old/lib/memkit_light_v7em.a", installed + "libc.a"};
    QStringList expected = files;
    expected[0] = installed + "memkit_light_v7em_t_le_eabi_small.a";
    platform->adjustLinkerInputFiles(project, debug, files);
    EXPECT_EQ(files, expected);
    // Later tests in this process would otherwise keep the temporary directory as their
    // installation.
    QTx::setInstallDirectories(QCoreApplication::applicationFilePath(), 1);
}

TEST_F(ARMRuntimeLibrariesTest, OldZRTLocationsMoveToThePackagesLibrary)
{
    EXPECT_EQ(platform->upgradeLibraryPathText("$(CorvelDir)/zrt/include;$(PackagesDir)/zrt/lib"),
              "$(PackagesDir)/libraries/libzrt/include;$(PackagesDir)/libraries/libzrt/lib");
    // The new path also contains zrt/lib, so matching that part alone would rewrite it a second
    // time.
    EXPECT_EQ(platform->upgradeLibraryPathText("$(PackagesDir)/libraries/libzrt/lib"),
              "$(PackagesDir)/libraries/libzrt/lib");

    ProjectElement *file = owner->addFile(project, QStringLiteral("main.c"));
    StandardProjectSystem::setAttribute(project, QStringLiteral("c_user_include_directories"),
                                        QStringLiteral("$(CorvelDir)/zrt/include"));
    StandardProjectSystem::setAttribute(file, QStringLiteral("note"), QStringLiteral("$(PackagesDir)/zrt"));
    StandardProjectSystem::setAttribute(file, QStringLiteral("other"), QStringLiteral("$(PackagesDir)/libraries/libzrt"));
    // Starting at the solution has to reach the project and the file below it, whatever the
    // attribute is called.
    platform->upgradeLibraryPaths(solution);
    EXPECT_EQ(StandardProjectSystem::getAttribute(project, "c_user_include_directories"),
              "$(PackagesDir)/libraries/libzrt/include");
    EXPECT_EQ(StandardProjectSystem::getAttribute(file, "note"), "$(PackagesDir)/libraries/libzrt");
    EXPECT_EQ(StandardProjectSystem::getAttribute(file, "other"), "$(PackagesDir)/libraries/libzrt");
}

/*
 * Checks what the ARM platform hands to the linker: symbol definitions, target options, whether
 * link properties have changed since a given time, and the path of the CMSE import library. Each
 * test changes properties with set and compares the platform's answer with what it expects.
 * Properties pile up within a test, so a later expectation also rests on the earlier set calls,
 * and moving or removing one shifts those after it.
 */
#include "ARMPlatformFixture.h"
#include "ProjectElement.h"

#include <QThread>

using ARMLinkDefinitionsTest = ARMPlatformFixture;

TEST_F(ARMLinkDefinitionsTest, StackHeapAndDebugIOSymbols)
{
    set({{"arm_core_type", "Cortex-M4"}, {"arm_linker_stack_size", "2048"}, {"arm_linker_process_stack_size", ""},
         {"arm_linker_heap_size", "1024"}});
    // The list is compared in order. The empty process stack size comes out as 0, not as a missing
    // symbol.
    EXPECT_EQ(platform->linkerSymbolDefinitions(project, debug),
              (QStringList{"__STACKSIZE__=2048", "__STACKSIZE_PROCESS__=0", "__STACKSIZE_IRQ__=0", "__STACKSIZE_FIQ__=0",
                           "__STACKSIZE_SVC__=0", "__STACKSIZE_ABT__=0", "__STACKSIZE_UND__=0", "__HEAPSIZE__=1024",
                           "__dbgio_operation=__dbgio_operation_mempoll"}));

    set({{"arm_core_type", "Cortex-A9"}, {"arm_linker_irq_stack_size", "64"}});
    // 2048 and 1024 carry over from the first set. The switch to Cortex-A9 drops
    // __STACKSIZE_PROCESS__, and the FIQ size, which this test does not set, goes from 0 to 256.
    EXPECT_EQ(platform->linkerSymbolDefinitions(project, debug),
              (QStringList{"__STACKSIZE__=2048", "__STACKSIZE_IRQ__=64", "__STACKSIZE_FIQ__=256", "__STACKSIZE_SVC__=0",
                           "__STACKSIZE_ABT__=0", "__STACKSIZE_UND__=0", "__HEAPSIZE__=1024",
                           "__dbgio_operation=__dbgio_operation_dcc"}));
    set({{"arm_instruction_set", "ARM64"}});
    EXPECT_EQ(platform->linkerSymbolDefinitions(project, debug).mid(0, 2),
              (QStringList{"__STACKSIZE__=2048", "__HEAPSIZE__=1024"}));
}

TEST_F(ARMLinkDefinitionsTest, DebugIOOperationByTypeAndCore)
{
    const struct
    {
        // A null operation means that no debug I/O symbol is expected.
        const char *core, *type, *operation;
    } cases[] = {{"Cortex-M7", "Default", "bkpt"},  {"Cortex-M4", "Default", "mempoll"},
                 {"ARM926EJ-S", "Default", "dcc"},  {"Cortex-M0", "Default", "mempoll"},
                 {"None", "Default", nullptr},      {"Cortex-M3", "Breakpoint", "bkpt"},
                 {"Cortex-M3", "DCC", "dcc"},       {"ARM7TDMI", "Memory Poll", "mempoll"},
                 {"Cortex-M3", "None", nullptr}};
    set({{"arm_architecture", "None"}});
    for (const auto &c : cases) {
        set({{"arm_core_type", c.core}, {"arm_link_debugio_type", c.type}});
        // The debug I/O symbol stands last, so without it the heap size takes that place:
        // Cortex-M7 with Default ends in bkpt, core None in __HEAPSIZE__=1024.
        const QString last = platform->linkerSymbolDefinitions(project, debug).last();
        EXPECT_EQ(last, c.operation ? "__dbgio_operation=__dbgio_operation_" + QLatin1String(c.operation)
                                    : QStringLiteral("__HEAPSIZE__=1024"))
            << c.core << " " << c.type;
    }
    set({{"arm_core_type", "Cortex-M3"}, {"arm_link_debugio_type", "DCC"}, {"use_external_gcc", "Yes"}});
    EXPECT_EQ(platform->linkerSymbolDefinitions(project, debug).last(), "__HEAPSIZE__=1024");
    set({{"use_external_gcc", "No"}, {"link_include_standard_libraries", "No"}});
    // External GCC is off again here, so the missing symbol is due to the standard libraries
    // alone.
    EXPECT_EQ(platform->linkerSymbolDefinitions(project, debug).last(), "__HEAPSIZE__=1024");
}

TEST_F(ARMLinkDefinitionsTest, LinkPropertiesChangeAfterTheScriptWasWritten)
{
    set({{"arm_linker_heap_size", "512"}, {"arm_fpu_type", "VFP"}});
    // The pauses on both sides keep the time stamp strictly between the property changes; within
    // one millisecond they could compare equal.
    QThread::msleep(5);
    const QDateTime written = QDateTime::currentDateTime();
    QThread::msleep(5);
    QString reason;
    set({{"arm_fpu_type", "FPv4-SP-D16"}});
    EXPECT_TRUE(platform->linkPropertiesUpToDate(project, debug, written, reason));
    set({{"arm_linker_heap_size", "2048"}});
    EXPECT_FALSE(platform->linkPropertiesUpToDate(project, debug, written, reason));
    // The reason stays empty even though the answer was false.
    EXPECT_TRUE(reason.isEmpty());
}

TEST_F(ARMLinkDefinitionsTest, LinkerTargetOptions)
{
    set({{"arm_endian", "BE-8"}});
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::linkerTargetOptions),
              (QStringList{"-EB", "--be8"}));
    set({{"arm_endian", "Little"}, {"arm_linker_no_enum_size_warning", "Yes"},
         {"arm_linker_cmse_import_library_file_name", "$(ProjectDir)/veneers.o"},
         {"arm_linker_check_cmse_import_library_file_name", "old.o"}});
    const QString projectDir = owner->projectDirectory(project);
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::linkerTargetOptions),
              (QStringList{"--no-enum-size-warning", "-EL", "--out-implib=" + projectDir + "/veneers.o",
                           "--cmse-implib", "--in-implib=old.o"}));
    set({{"arm_linker_cmse_import_library_file_name", ""}});
    // With no output library name, --in-implib goes too, although old.o is still set.
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::linkerTargetOptions),
              (QStringList{"--no-enum-size-warning", "-EL"}));

    const struct
    {
        const char *core, *architecture, *word;
    } brannoc[] = {{"ARM1136J-S", "None", "v5TE"}, {"Cortex-A53", "None", "7-A"}, {"None", "v6T2", "unknown"},
                   {"Cortex-M33", "None", "8-M.main"}};
    set({{"arm_linker_variant", "BRANNOC"}, {"arm_linker_no_enum_size_warning", "No"}, {"arm_endian", "None"},
         {"arm_instruction_set", "ARM64"}, {"arm_unwind_tables", "Yes"}});
    for (const auto &c : brannoc) {
        set({{"arm_core_type", c.core}, {"arm_architecture", c.architecture}});
        // The whole list is compared, so ARM64 and the unwind tables must add nothing for this
        // variant. v6T2 without a core gives the word unknown.
        EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::linkerTargetOptions),
                  QStringList{"-mcpu=" + QLatin1String(c.word)});
    }
    set({{"arm_linker_variant", "GNU"}, {"arm_unwind_tables", "Asynchronous"}, {"cpp_enable_exceptions", "No"}});
    // Unwind tables alone add no option; once exceptions are on, the same setting yields
    // --eh-frame-hdr.
    EXPECT_TRUE(optionsOf(&ARMPlatformProjectSystem::linkerTargetOptions).isEmpty());
    set({{"cpp_enable_exceptions", "Yes"}});
    EXPECT_EQ(optionsOf(&ARMPlatformProjectSystem::linkerTargetOptions), QStringList{"--eh-frame-hdr"});
}

TEST_F(ARMLinkDefinitionsTest, CMSEImportLibraryFile)
{
    set({{"arm_linker_cmse_import_library_file_name", "out/../veneers.o"}});
    EXPECT_EQ(platform->cmseImportLibraryFile(project, debug, false), "out/../veneers.o");
    // The absolute form also folds dot segments: out/../veneers.o becomes veneers.o in the project
    // directory.
    EXPECT_EQ(platform->cmseImportLibraryFile(project, debug, true), owner->projectDirectory(project) + "/veneers.o");
    set({{"arm_linker_cmse_import_library_file_name", "/abs/v.o"}});
    EXPECT_EQ(platform->cmseImportLibraryFile(project, debug, true), "/abs/v.o");
}

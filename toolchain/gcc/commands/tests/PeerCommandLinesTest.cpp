// Command lines of a small C, C++ and assembly project run with the real cross compilers: they
// must produce the objects, dependency files, listings and link outputs they name.
#include "Builder.h"
#include "DependencyRules.h"
#include "ExternalPrograms.h"
#include "ToolchainFixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// Runs each command at once, as the build's process builder does, redirections included.
class RunningBuilder : public Builder
{
public:
    void runCommand(const QString &directory, const QStringList &arguments, const QString &outputFile) override
    {
        runRedirectedCommand(directory, arguments, QStringList(), outputFile);
    }
    // Waits for the process and stores a failure as text instead of asserting, so the steps after
    // it still run and the test can report the failures together. The command is recorded whether
    // or not it succeeded.
    void runRedirectedCommand(const QString &directory, const QStringList &arguments, const QStringList &redirections,
                              const QString &) override
    {
        QStringList output, errors;
        const int status = QTx::runProcess(arguments, true, directory, &output, &errors, nullptr, redirections);
        if (status != 0)
            failures.append(arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + errors.join(QLatin1Char('\n')));
        commands.append(arguments);
    }
    void error(const QString &text) override { failures.append(text); }
    // Really deletes the file, which the check at the end of the link test for a leftover indirect
    // file depends on.
    void removeFile(const QString &fileName, bool) override { QFile::remove(fileName); }

    QStringList failures;
    QList<QStringList> commands;
};

// A failed ASSERT leaves just this helper; the caller goes on, and the test is marked as failed.
// The file is closed when the QFile goes out of scope.
void writeFile(const QString &path, const char *text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

// Builds the same project twice: the parameter is false for GCC and true for Clang.
class PeerCommandLinesTest : public ToolchainFixture<GCCProjectSystem>, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // All four programs are looked up for both parameter values, so a missing clang skips the
        // GCC run too. A skip in SetUp also keeps the test body from running.
        for (const char *peer : {"arm-none-eabi-gcc", "clang-14", "clang++-14", "arm-none-eabi-objdump"})
            if (QStandardPaths::findExecutable(QLatin1String(peer)).isEmpty())
                GTEST_SKIP() << peer << " is not installed";
        open(std::make_unique<GCCProjectSystem>(&macros, QString(), QStringLiteral(".elf"), QStringList(), QString(),
                                                true, true, false, true, true, false, &helpers, QString(),
                                                QStringLiteral("/opt/quenmark")));
        set(app, "gcc_prefix", QStringLiteral("arm-none-eabi-"));
        // Clang selects the processor family by target instead of by program prefix, so the prefix
        // is emptied. The macros then name the versioned clang programs, while objdump and objcopy
        // still come from the ARM GNU tools.
        if (GetParam()) {
            set(app, "use_clang_not_gcc", QStringLiteral("Yes"));
            set(app, "gcc_prefix", QString());
            set(app, "gcc_target", QStringLiteral("arm-none-eabi"));
            macros.setValue(QStringLiteral("CLANG_NAME"), QStringLiteral("clang-14"));
            macros.setValue(QStringLiteral("CLANGPP_NAME"), QStringLiteral("clang++-14"));
            macros.setValue(QStringLiteral("OBJDUMP"), QStringLiteral("arm-none-eabi-objdump"));
            macros.setValue(QStringLiteral("OBJCOPY"), QStringLiteral("arm-none-eabi-objcopy"));
        }
        // Several values hold spaces or quotes, such as "obj dir", "lib dir" and GREETING. If one
        // were split or lost its quotes on the way to the tool, the run would fail or its files
        // would not be found.
        const std::pair<const char *, const char *> settings[] = {
            {"build_intermediate_directory", "obj dir"},
            {"build_output_directory", "out"},
            {"build_generate_dependency_file", "Yes"},
            {"asm_generate_listing_file", "Yes"},
            {"build_debug_information", "Yes"},
            {"gcc_debugging_level", "Level 2"},
            {"gcc_optimization_level", "Optimize For More Size"},
            {"c_preprocessor_definitions", "GREETING=\"hi there\""},
            {"c_user_include_directories", "inc"},
            {"cpp_enable_exceptions", "No"},
            {"cpp_enable_rtti", "No"},
            {"arm_linker_no_start_files", "Yes"},
            {"link_include_standard_libraries", "No"},
            {"arm_generate_linker_script", "No"},
            {"gcc_entry_point", "reset"},
            {"linker_use_indirect_files", "Yes"},
            {"linker_map_file", "Yes"},
            {"linker_output_format", "bin"},
            {"build_quietly", "Yes"},
            {"linker_keep_indirect_files", "No"},
            {"gcc_dwarf_version", "dwarf-4"},
            {"gcc_dwarf_generate_pubnames", "Yes"},
            {"gcc_dwarf_generate_debug_types", "Yes"},
            {"gcc_wchar_size", "32-Bit"},
            {"gcc_short_enum", "Int Size"},
            {"gcc_signed_char", "Yes"},
            {"gcc_has_Oz_optimization_level", "Yes"},
            {"gcc_disable_function_inlining", "Yes"},
            {"compiler_set_message_length_to_zero", "Yes"},
            {"link_symbol_definitions", "EXTRA=1"},
            {"linker_keep_symbols", "twice"},
            {"build_remove_unused_symbols", "Yes"},
            {"arm_linker_search_path", "lib dir"},
            {"linker_requires_start_group", "Yes"}};
        for (const auto &[name, value] : settings)
            set(app, name, QString::fromLatin1(value));
        // The directory has to exist before the header is written, as QFile does not create
        // directories.
        QDir().mkpath(directory.filePath(QStringLiteral("inc")));
        writeFile(directory.filePath(QStringLiteral("inc/my header.h")), "#define ANSWER 42\n");
        // Needs the include directory for ANSWER and the definition for GREETING, which compiles
        // as a string only if its quotes survive. The function twice comes from util.cpp.
        writeFile(directory.filePath(QStringLiteral("main.c")),
                  "#include \"my header.h\"\nconst char *greeting = GREETING;\nint twice(int);\n"
                  "int main(void) { return twice(ANSWER); }\n");
        // extern "C" gives twice an unmangled name, so the call from main.c links.
        writeFile(directory.filePath(QStringLiteral("util.cpp")),
                  "namespace q { int twice(int v) { return 2 * v; } }\n"
                  "extern \"C\" int twice(int v) { return q::twice(v); }\n");
        // Supplies the entry point reset that the settings name; with start files and standard
        // libraries turned off, nothing else would call main.
        writeFile(directory.filePath(QStringLiteral("start.s")), "\t.global reset\nreset:\n\tb main\n");
    }
    // Asks the system itself for the object path, relative to the project directory, so the test
    // does not hard-code the naming scheme.
    QString object(ProjectElement *file)
    {
        return system->outputPathFor(system->buildActionFor(file, kDebug, 0), file, kDebug, false);
    }
    RunningBuilder builder;
};

TEST_P(PeerCommandLinesTest, CompileAndLinkProduceTheFilesTheyName)
{
    QStringList objects;
    for (ProjectElement *file : {cFile, cppFile, asmFile}) {
        const int action = system->buildActionFor(file, kDebug, 0);
        const QString relative = object(file);
        const QString absolute = directory.filePath(relative);
        // The compiler does not create missing directories, so the object's directory is made
        // first.
        QDir().mkpath(QFileInfo(absolute).absolutePath());
        // Runs the compile and, as listings are on, the objdump step; both files are looked for
        // right after.
        system->buildStepCommands(file, kDebug, action, relative, absolute, {system->getFileName(file, kDebug)},
                                  &builder, 0, false, false);
        EXPECT_TRUE(QFile::exists(absolute)) << relative.toStdString();
        EXPECT_TRUE(QFile::exists(system->intermediateFileName(file, kDebug, relative, QStringLiteral(".lst"), false)));
        // The dependency file reads back through the make-rule reader as make reads it.
        QFile dependencies(system->dependencyFileName(file, kDebug, relative, true, false));
        ASSERT_TRUE(dependencies.open(QIODevice::ReadOnly)) << dependencies.fileName().toStdString();
        // Fresh lists for each source, so names from the previous dependency file cannot satisfy
        // the checks.
        QStringList targets, prerequisites;
        for (const QString &rule : dependencyRules(QString::fromUtf8(dependencies.readAll())))
            parseDependencyRule(rule, targets, prerequisites);
        // The target must match the object path as passed to the compiler, with spaces restored
        // from make's escaping.
        EXPECT_EQ(targets.value(0), relative);
        EXPECT_TRUE(prerequisites.contains(system->getFileName(file, kDebug)));
        if (file == cFile) {
            // main.c is the one source that includes this header. Its name holds a space and must
            // come back as a single prerequisite.
            EXPECT_TRUE(prerequisites.contains(QStringLiteral("inc/my header.h")))
                << prerequisites.join(QLatin1Char('|')).toStdString();
        }
        objects.append(relative);
    }
    const QString output = QStringLiteral("out/app.elf");
    QDir().mkpath(directory.filePath(QStringLiteral("out")));
    // Links the objects gathered in the loop, here through an indirect file because
    // linker_use_indirect_files is "Yes".
    system->buildStepCommands(app, kDebug, 7, output, directory.filePath(output), objects, &builder, 0, false, false);
    // Covers the compile and listing steps as well, since the same builder collected their
    // failures.
    EXPECT_TRUE(builder.failures.isEmpty()) << builder.failures.join(QLatin1Char('\n')).toStdString();
    // QFileInfo reports size 0 for a file that does not exist, so this fails for a missing output
    // as well as an empty one.
    EXPECT_TRUE(QFileInfo(directory.filePath(output)).size() > 0);
    EXPECT_TRUE(QFile::exists(directory.filePath(QStringLiteral("out/app.map"))));
    EXPECT_TRUE(QFileInfo(directory.filePath(QStringLiteral("out/app.bin"))).size() > 0);
    // The indirect file belongs to the intermediate directory and must be gone after the link, as
    // the settings do not keep it.
    EXPECT_FALSE(QFile::exists(directory.filePath(QStringLiteral("obj dir/app.ind"))));
}

INSTANTIATE_TEST_SUITE_P(Compilers, PeerCommandLinesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The returned text becomes the end of the test name, giving .../GCC
                             // and .../Clang instead of index numbers.
                             return std::string(info.param ? "Clang" : "GCC");
                         });

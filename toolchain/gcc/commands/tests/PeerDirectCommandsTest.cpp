// The direct-form command starts and code generation options, run with GCC's compiler proper and
// assembler and with Clang's -cc1 and -cc1as front ends: every option they write must be accepted.
#include "ExternalPrograms.h"
#include "ToolchainFixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Asks the GCC driver where it keeps one of its own programs. The answer ends in a newline, which
// the trimming removes. The result is an empty string when the driver cannot be started.
QString gccProgram(const char *name)
{
    QProcess query;
    // The option and the program name must form one argument, such as "-print-prog-name=cc1".
    query.start(QStringLiteral("arm-none-eabi-gcc"), {QStringLiteral("-print-prog-name=") + QLatin1String(name)});
    query.waitForFinished(10000);
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}
} // namespace

// Each test builds a command from a generated start, a target selection and file names, then runs
// it as a real process. An option that a tool does not know shows up as a failing exit status with
// the tool's own message.
class PeerDirectCommandsTest : public ToolchainFixture<FixedTaviskSystem>
{
protected:
    // Prepares the project in a fixed order: check that the tools exist, open the system, tell it
    // the program paths, apply the settings, then write the sources that the tests compile.
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body does not run. The check stands first
        // because gccProgram below needs a driver that can be started.
        for (const char *peer : {"arm-none-eabi-gcc", "arm-none-eabi-as", "clang-14"})
            if (QStandardPaths::findExecutable(QLatin1String(peer)).isEmpty())
                GTEST_SKIP() << peer << " is not installed";
        open(std::make_unique<FixedTaviskSystem>(&macros, &helpers, QStringLiteral("/opt/q")));
        // cc1 and cc1plus are internal programs of GCC that normally lie outside the search path,
        // so the driver is asked for them. The assembler and Clang are looked up on the path
        // instead.
        macros.setValue(QStringLiteral("CC1"), gccProgram("cc1"));
        macros.setValue(QStringLiteral("CC1PLUS"), gccProgram("cc1plus"));
        macros.setValue(QStringLiteral("AS"), QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-as")));
        macros.setValue(QStringLiteral("CLANG"), QStandardPaths::findExecutable(QStringLiteral("clang-14")));
        // Pairs of setting name and value text. An option reaches the real tools only if a value
        // in effect makes the generators write it, so a new option is covered only once its
        // setting has such a value.
        const std::pair<const char *, const char *> settings[] = {{"build_debug_information", "Yes"},
                                                                  {"gcc_debugging_level", "Level 3"},
                                                                  {"gcc_dwarf_version", "dwarf-4"},
                                                                  {"gcc_dwarf_generate_aranges", "Yes"},
                                                                  {"gcc_dwarf_generate_pubnames", "Yes"},
                                                                  {"gcc_dwarf_generate_debug_types", "Yes"},
                                                                  {"gcc_optimization_level", "Level 2 for size"},
                                                                  {"gcc_omit_frame_pointer", "No"},
                                                                  {"arm_use_builtins", "No"},
                                                                  {"arm_math_errno", "Yes"},
                                                                  {"gcc_function_sections", "Yes"},
                                                                  {"gcc_data_sections", "Yes"},
                                                                  {"gcc_strict_aliasing", "No"},
                                                                  {"gcc_tls_model", "Local-Exec"},
                                                                  {"gcc_fast_math", "No"},
                                                                  {"clang_machine_outliner", "Yes"},
                                                                  {"gcc_wchar_size", "16-Bit"},
                                                                  {"gcc_short_enum", "Minimal Container Size"},
                                                                  {"gcc_signed_char", "No"},
                                                                  {"gcc_no_common", "Yes"},
                                                                  {"arm_instrument_functions", "Yes"},
                                                                  {"arm_unwind_tables", "Yes"},
                                                                  {"clang_relocation_model", "static"},
                                                                  {"clang_gnu_version", "Auto"},
                                                                  {"gcc_c_language_standard", "gnu11"},
                                                                  {"gcc_cplusplus_language_standard", "c++17"},
                                                                  {"cpp_enable_exceptions", "No"},
                                                                  {"cpp_enable_rtti", "No"},
                                                                  {"compiler_color_diagnostics", "No"},
                                                                  {"compiler_diagnostics_show_caret", "No"},
                                                                  {"compiler_set_message_length_to_zero", "Yes"}};
        for (const auto &[name, value] : settings)
            set(app, name, QString::fromLatin1(value));
        // One source for each route through the tools: C, C++ and assembly. The assembly source
        // uses a #define, so it has to be preprocessed before an assembler can read it.
        for (const auto &[name, text] :
             {std::pair<const char *, const char *>{"main.c", "int v(int a) { return a * 5; }\n"},
              {"util.cpp", "namespace n { int w(int a) { return a + 1; } }\n"},
              {"start.S", "#define ANSWER 42\n\t.text\n\tmovs r0, #ANSWER\n"}}) {
            // The file object is local to the loop body, so its destructor flushes and closes each
            // source before a tool reads it.
            QFile file(directory.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
    }
    // Runs the command in the project directory; the error output when it fails.
    QString run(const QStringList &command)
    {
        QStringList output, errors;
        // The project directory is the working directory, so the tests can use bare file names,
        // and an output of one command is found as the input of the next.
        const int status = QTx::runProcess(command, true, directory.path(), &output, &errors, nullptr);
        // Success gives a null string, which compares equal to the QString() the tests expect. A
        // failure text starts with the whole command, so it is not empty even when the tool
        // printed nothing.
        return status == 0 ? QString()
                           : command.join(QLatin1Char(' ')) + QStringLiteral("\n") + errors.join(QLatin1Char('\n'));
    }
    // Builds the generated part of a command. Kind 0 compiles C, 1 compiles C++, 2 preprocesses
    // assembly through the C front end and 3 assembles; `gcc` chooses between the GCC and the
    // Clang form.
    QStringList start(bool gcc, int kind)
    {
        QStringList arguments;
        if (kind == 0)
            system->cc1CommandStart(gcc, cFile, kDebug, arguments, true);
        else if (kind == 1)
            system->cc1plusCommandStart(gcc, cppFile, kDebug, arguments);
        else if (kind == 2)
            system->cc1CommandStart(gcc, asmFile, kDebug, arguments, false);
        else
            system->assemblerCommandStart(gcc, asmFile, kDebug, arguments);
        // Only the two compiling kinds take code generation options. They are appended to the same
        // list, after the start and before whatever the test adds.
        if (kind < 2)
            system->codeGenerationOptions(gcc, kind == 0 ? cFile : cppFile, kDebug, arguments);
        return arguments;
    }
};

// The steps depend on each other: the first three write main.s, util.s and start.s, and the loop
// then assembles these. EXPECT lets the test go on after a failure, so one rejected option can
// also make a later step fail.
TEST_F(PeerDirectCommandsTest, GCCCompilerProperAndAssemblerAcceptEveryOption)
{
    // These are added by hand because the compiler proper runs without its driver. -quiet keeps it
    // from printing function names and statistics.
    const QStringList target = {QStringLiteral("-mcpu=cortex-m3"), QStringLiteral("-mthumb"), QStringLiteral("-quiet")};
    EXPECT_EQ(run(start(true, 0) + target +
                  QStringList{QStringLiteral("main.c"), QStringLiteral("-o"), QStringLiteral("main.s")}),
              QString());
    EXPECT_EQ(run(start(true, 1) + target +
                  QStringList{QStringLiteral("util.cpp"), QStringLiteral("-o"), QStringLiteral("util.s")}),
              QString());
    // Preprocessing turns #ANSWER into #42 for the assembler. start.S and start.s differ only in
    // case, so input and output are two files only on a case-sensitive file system.
    EXPECT_EQ(run(start(true, 2) + QStringList{QStringLiteral("-E"), QStringLiteral("start.S"), QStringLiteral("-o"),
                                               QStringLiteral("start.s")}),
              QString());
    // Each name stands for a pair of files, so "main" reads main.s and writes main.o. Cortex-M3
    // executes only Thumb code, hence -mthumb beside the processor.
    for (const char *assembly : {"main", "util", "start"})
        EXPECT_EQ(run(start(true, 3) + QStringList{QStringLiteral("-mcpu=cortex-m3"), QStringLiteral("-mthumb"),
                                                   QLatin1String(assembly) + QStringLiteral(".s"), QStringLiteral("-o"),
                                                   QLatin1String(assembly) + QStringLiteral(".o")}),
                  QString());
    // Shows that the last command really wrote its object, which a zero exit status alone would
    // not.
    EXPECT_TRUE(QFile::exists(directory.filePath(QStringLiteral("start.o"))));
}

// Clang's front end writes objects itself with -emit-obj, so C and C++ need one step each. Only
// the assembly source takes two, preprocessing and then -cc1as.
TEST_F(PeerDirectCommandsTest, ClangFrontEndsAcceptEveryOption)
{
    // The front ends take -triple, where the driver would take --target.
    const QStringList triple = {QStringLiteral("-triple"), QStringLiteral("thumbv7m-none-unknown-eabi")};
    EXPECT_EQ(run(start(false, 0) + triple +
                  QStringList{QStringLiteral("-emit-obj"), QStringLiteral("main.c"), QStringLiteral("-o"),
                              QStringLiteral("main.o")}),
              QString());
    EXPECT_EQ(run(start(false, 1) + triple +
                  QStringList{QStringLiteral("-emit-obj"), QStringLiteral("util.cpp"), QStringLiteral("-o"),
                              QStringLiteral("util.o")}),
              QString());
    EXPECT_EQ(run(start(false, 2) + triple +
                  QStringList{QStringLiteral("-E"), QStringLiteral("start.S"), QStringLiteral("-o"),
                              QStringLiteral("start.s")}),
              QString());
    // Reads the start.s that the command before it wrote, so the two must keep this order.
    EXPECT_EQ(run(start(false, 3) + triple +
                  QStringList{QStringLiteral("start.s"), QStringLiteral("-o"), QStringLiteral("start.o")}),
              QString());
    EXPECT_TRUE(QFile::exists(directory.filePath(QStringLiteral("start.o"))));
}

// The compiler option run, the front-end include and dependency options and their selection.
#include "ARMSystemFixture.h"
#include "Builder.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Keeps the errors a step reports.
class ErrorBuilder : public Builder
{
public:
    void error(const QString &text) override { errors << text; }
    // Grows during a whole test, as nothing here clears it, so a test that compares the exact list
    // also counts the errors of its earlier calls.
    QStringList errors;
};

class ARMCompilerOptionsTest : public ARMSystemFixture
{
protected:
    // Collects the option run of one file in the debug configuration. The kind is 2 for the C
    // file, 3 for the C++ file and 4 for the assembly file, and errors end up in the shared
    // builder.
    QStringList compilerOptions(ProjectElement *file, int kind)
    {
        QStringList options;
        system->appendCompilerOptions(file, debug, options, &builder, kind);
        return options;
    }
    // useGCC picks the dialect, GCC's or that of Clang's front end. An empty target asks for no
    // dependency options.
    QStringList frontEndOptions(bool useGCC, ProjectElement *file, int kind, const QString &target = QString())
    {
        QStringList options;
        system->appendPreprocessorOptions(useGCC, file, debug, kind, target, options, false, true);
        return options;
    }
    ErrorBuilder builder;
};

TEST_F(ARMCompilerOptionsTest, ACppFileWithNothingSetGetsTheARMDefaults)
{
    // The complete list in its exact order: a new default option or a changed order fails here,
    // even if the compiler would not care.
    const QStringList gccRun{"-fno-exceptions",         "-fno-rtti",           "-fomit-frame-pointer",
                             "-fno-common",             "-fmath-errno",        "-fdiagnostics-show-caret",
                             "-ffunction-sections",     "-fdata-sections"};
    EXPECT_EQ(compilerOptions(cppFile, 3), gccRun);
    set({{"use_clang_not_gcc", "Yes"}});
    QStringList clangRun = gccRun;
    // Index 5, counted from 0, is -fdiagnostics-show-caret, the one option of this run that Clang
    // gets in another spelling. Adding an option in front of it means changing the index.
    clangRun.replace(5, QStringLiteral("-fcaret-diagnostics"));
    EXPECT_EQ(compilerOptions(cppFile, 3), clangRun);
}

TEST_F(ARMCompilerOptionsTest, ListsStandardsAndLanguageSwitchesFollowTheKind)
{
    set({{"gcc_enable_all_warnings", "Yes"},
         {"gcc_cplusplus_language_standard", "gnu++1z"},
         {"gcc_c_language_standard", "None"},
         {"arm_unwind_tables", "Asynchronous"},
         {"gcc_cpp_only_all_warnings_command_line_options", "-Wold-style-cast"},
         {"gcc_tls_model", "Local-Exec"},
         {"build_quietly", "No"}});
    const QStringList cpp = compilerOptions(cppFile, 3);
    // Skips the exception and RTTI switches at 0 and 1. The C++-only warnings follow the general
    // ones, and the draft name gnu++1z comes out as gnu++17.
    EXPECT_EQ(cpp.mid(2, 4), QStringList({"-Wall", "-Wextra", "-Wold-style-cast", "-std=gnu++17"}));
    EXPECT_FALSE(cpp.contains(QStringLiteral("-fasynchronous-unwind-tables")));
    EXPECT_EQ(cpp.mid(cpp.size() - 2), QStringList({"-ftls-model=local-exec", "-v"}));
    const QStringList c = compilerOptions(cFile, 2);
    // A C file gets no exception or RTTI switches, so its warnings start at index 0.
    EXPECT_EQ(c.mid(0, 2), QStringList({"-Wall", "-Wextra"})) << "no empty entry from the joining ';'";
    EXPECT_FALSE(c.contains(QStringLiteral("-Wold-style-cast")));
    EXPECT_TRUE(c.contains(QStringLiteral("-fasynchronous-unwind-tables")));
    // "None" leaves the option out altogether; an empty "-std=" would be an error for the
    // compiler.
    EXPECT_FALSE(c.join(QLatin1Char(' ')).contains(QLatin1String("-std=")));
    EXPECT_TRUE(compilerOptions(asmFile, 4).contains(QStringLiteral("-Wold-style-cast")))
        << "assembly takes the C++-only list";
}

TEST_F(ARMCompilerOptionsTest, AdditionalOptionsKeepEscapedSeparatorsAndStopAtAMissingFile)
{
    set({{"c_additional_options", "-DA=1;-DB=x\\;y"}, {"c_only_additional_options", "-DC_ONLY"}});
    QStringList c = compilerOptions(cFile, 2);
    // A plain semicolon separates options and an escaped one belongs to its option, so the text
    // gives "-DA=1" and "-DB=x;y". The C-only options come after the common ones.
    EXPECT_EQ(c.mid(c.size() - 3), QStringList({"-DA=1", "-DB=x;y", "-DC_ONLY"}));
    EXPECT_TRUE(builder.errors.isEmpty());

    const QString missing = directory.path() + QStringLiteral("/missing.txt");
    set({{"c_additional_options_from_file", missing.toUtf8().constData()}});
    c = compilerOptions(cFile, 2);
    // The C-only option is still set but no longer appears: a missing file ends the run at that
    // point, after the options that were already added.
    EXPECT_EQ(c.last(), QStringLiteral("-DB=x;y"));
    EXPECT_EQ(builder.errors, QStringList{"Additional options file '" + missing + "' does not exist."});

    QFile file(directory.path() + QStringLiteral("/link.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("--gc-sections\n");
    // Closing flushes the text to disk, which has to happen before the options are read back from
    // the file.
    file.close();
    set({{"linker_additional_options", "-Map=x"},
         {"linker_additional_options_from_file", file.fileName().toUtf8().constData()}});
    QStringList link;
    system->appendAdditionalOptions(true, app, debug, 7, link, &builder);
    // The C options set earlier in this test don't appear, so kind 7 reads the linker properties
    // alone. The line end in the file adds no empty option.
    EXPECT_EQ(link, QStringList({"-Map=x", "--gc-sections"})) << "a link gets no generic options";
}

TEST_F(ARMCompilerOptionsTest, FrontEndOptionsSpellOutWhatADriverWouldAdd)
{
    set({{"c_user_include_directories", "inc"}, {"c_preprocessor_definitions", "USER=1"}});
    const QStringList clang = frontEndOptions(false, cFile, 2);
    // at(2) below would abort the whole test program on a shorter list, so the test stops here
    // first.
    ASSERT_GE(clang.size(), 4);
    // These two switch off the default include directories, which is why the system directories
    // have to follow as explicit -isystem entries.
    EXPECT_EQ(clang.mid(0, 2), QStringList({"-nostdsysteminc", "-nobuiltininc"}));
    EXPECT_TRUE(clang.at(2).startsWith(QLatin1String("-isystem"))) << clang.at(2).toStdString();
    EXPECT_TRUE(clang.contains(QStringLiteral("-Iinc")));
    // Searching a string list by regular expression matches whole entries, hence the ".*" at the
    // end of both patterns.
    const int version = clang.indexOf(QRegularExpression(QStringLiteral("-D__QUENMARK_MAJOR_VERSION=.*")));
    const int arm = clang.indexOf(QRegularExpression(QStringLiteral("-D__ARM_ARCH.*")));
    ASSERT_GE(version, 0);
    EXPECT_LT(arm, version) << "the ARM macros come first";
    // Also catches a missing ARM macro: indexOf would then give -1, which is not greater than any
    // position.
    EXPECT_GT(arm, clang.indexOf(QStringLiteral("-Iinc")));
    EXPECT_EQ(clang.last(), QStringLiteral("-DUSER=1"));
    EXPECT_FALSE(clang.contains(QStringLiteral("-MT")));

    set({{"c_ignore_includes", "Yes"}, {"c_undefine_all_preprocessor_definitions", "Yes"}, {"gcc_wchar_size", "16-Bit"}});
    // The include directory "inc" is still set but ignored, and the ARM and version macros are
    // gone. What remains is the 16-bit wchar_t, as a flag and as a size of 2 bytes, and the user's
    // own definition after -undef.
    EXPECT_EQ(frontEndOptions(true, cFile, 2),
              QStringList({"-nostdinc", "-D__SHORT_WCHAR", "-D__SIZEOF_WCHAR_T=2", "-undef", "-DUSER=1"}));
}

TEST_F(ARMCompilerOptionsTest, DependencyOptionsInEachDialect)
{
    // The space shows who does the quoting. -MT takes its target literally, so the space is
    // escaped beforehand; -MQ quotes for make by itself and gets the plain name.
    const QString target = QStringLiteral("out dir/main.o");
    QStringList clang = frontEndOptions(false, cFile, 2, target);
    // Counted from the end, the five entries are the option, its file, -sys-header-deps, -MT and
    // the target.
    EXPECT_EQ(clang.mid(clang.size() - 5, 1), QStringList{"-dependency-file"});
    EXPECT_EQ(clang.mid(clang.size() - 3), QStringList({"-sys-header-deps", "-MT", "out\\ dir/main.o"}));
    QStringList gcc = frontEndOptions(true, cFile, 2, target);
    EXPECT_EQ(gcc.at(gcc.size() - 4), QStringLiteral("-MD"));
    EXPECT_TRUE(gcc.at(gcc.size() - 3).endsWith(QLatin1String("main.d")));
    EXPECT_EQ(gcc.mid(gcc.size() - 2), QStringList({"-MQ", target}));
    set({{"build_generate_dependency_file", "User Header Files Only"}});
    clang = frontEndOptions(false, cFile, 2, target);
    // Without system headers -sys-header-deps is gone, so the option now stands fourth from the
    // end, not fifth.
    EXPECT_EQ(clang.at(clang.size() - 4), QStringLiteral("-dependency-file"));
    // The size of the earlier list still fits, because -MMD takes the place of -MD and the number
    // of entries doesn't change.
    EXPECT_EQ(frontEndOptions(true, cFile, 2, target).at(gcc.size() - 4), QStringLiteral("-MMD"));
    set({{"build_generate_dependency_file", "No"}});
    // The setting wins over the argument: a target is passed, yet no dependency option appears.
    EXPECT_FALSE(frontEndOptions(true, cFile, 2, target).contains(QStringLiteral("-MQ")));
}

TEST_F(ARMCompilerOptionsTest, TheSelectionTakesTheDriverFormOnlyForCommandsOfExternalBuilds)
{
    set({{"use_external_gcc", "Yes"}, {"arm_compiler_variant", "clang"}});
    QStringList driver;
    system->addPreprocessorOptions(cFile, debug, 2, QStringLiteral("main.o"), driver, true);
    EXPECT_FALSE(driver.contains(QStringLiteral("-nostdinc")));
    EXPECT_EQ(driver.mid(driver.size() - 2), QStringList({"-MQ", "main.o"}));
    // This overload asks for no command, so it stays with the front-end form even while an
    // external GCC is set.
    const QStringList own = system->preprocessorOptions(cFile, debug);
    EXPECT_EQ(own.first(), QStringLiteral("-nostdinc")) << "GCC's dialect for a Clang project too";
    EXPECT_FALSE(own.contains(QStringLiteral("-MQ")));
    set({{"use_external_gcc", "No"}});
    QStringList frontEnd;
    system->addPreprocessorOptions(cFile, debug, 2, QString(), frontEnd, true);
    // The last argument is still true, but without an external GCC it makes no difference, and the
    // list equals the one from above.
    EXPECT_EQ(frontEnd, own);
}

TEST_F(ARMCompilerOptionsTest, OnlyDefinitionsKeepAnEscapedSemicolonInTheirItem)
{
    set({{"c_preprocessor_definitions", "A=1\\;2"}, {"c_preprocessor_undefinitions", "B\\;C"}});
    for (const char *external : {"No", "Yes"}) {
        set({{"use_external_gcc", external}});
        // A fresh list for each round, as the call adds to what it is given and the first round's
        // options could satisfy the second.
        QStringList options;
        system->addPreprocessorOptions(cFile, debug, 2, QString(), options, true);
        // The C++ literal holds one backslash, so the property is "A=1\;2" and becomes a single
        // macro with the value "1;2".
        EXPECT_TRUE(options.contains(QStringLiteral("-DA=1;2"))) << external;
        // The undefinition list is split at the semicolon regardless, and the backslash stays with
        // the first part: "B\;C" gives "-UB\" and then "-UC".
        const int undefine = options.indexOf(QStringLiteral("-UB\\"));
        EXPECT_TRUE(undefine > 0 && options.value(undefine + 1) == QLatin1String("-UC")) << external << ": "
                                                                                          << options.join(' ').toStdString();
    }
}

TEST_F(ARMCompilerOptionsTest, TheDriverFormGivesTheCompilesSystemIncludesAndUndefine)
{
    set({{"use_external_gcc", "Yes"},
         {"c_system_include_directories", "sys one;sys/two"},
         {"c_undefine_all_preprocessor_definitions", "Yes"}});
    QStringList driver;
    system->addPreprocessorOptions(cFile, debug, 2, QString(), driver, true);
    // "sys one" remains a single entry with its space, as the options form an argument list and
    // not a shell line.
    EXPECT_EQ(driver.mid(0, 4), QStringList({"-isystem", "sys one", "-isystem", "sys/two"}))
        << "the driver takes the option and its directory apart";
    EXPECT_TRUE(driver.contains(QStringLiteral("-undef")));
    QStringList compile;
    system->preprocessorOptions(cFile, debug, 2, QString(), compile, true);
    // Both ways of asking have to agree, or a command shown for the file would differ from the one
    // the build uses.
    EXPECT_EQ(driver, compile);
}

TEST_F(ARMCompilerOptionsTest, GenericOptionsOfAnotherCompilerVariantAreLeftOut)
{
    set({{"build_generic_options_file_name", QUENMARK_INSTALL_DIR "/bin/gcc_warning_options.xml"}});
    system->selectGenericOptions(cFile, debug);
    set({{"gcc_warn_logical_op", "Yes"}, {"gcc_warn_documentation", "Yes"}, {"gcc_warn_null_dereference", "Yes"}});
    // The compile's own run takes neither variant's special warning, just the one that both
    // compilers know.
    const QStringList driver = compilerOptions(cFile, 2);
    EXPECT_TRUE(driver.contains(QStringLiteral("-Wnull-dereference")));
    EXPECT_FALSE(driver.contains(QStringLiteral("-Wlogical-op")));
    EXPECT_FALSE(driver.contains(QStringLiteral("-Wdocumentation")));
    QStringList gcc, clang;
    // The properties are the same for both calls and only the first argument differs, so the
    // differences below come from the variant filter alone.
    system->appendAdditionalOptions(true, cFile, debug, 2, gcc, &builder);
    system->appendAdditionalOptions(false, cFile, debug, 2, clang, &builder);
    EXPECT_TRUE(gcc.contains(QStringLiteral("-Wlogical-op")));
    EXPECT_FALSE(gcc.contains(QStringLiteral("-Wdocumentation")));
    EXPECT_TRUE(clang.contains(QStringLiteral("-Wdocumentation")));
    EXPECT_FALSE(clang.contains(QStringLiteral("-Wlogical-op")));
}

} // namespace

namespace {
// An external GCC's compile step passes the section switches and the additional options on, as
// the suite's own compile does.
TEST_F(ARMCompilerOptionsTest, AnExternalCompileTakesSectionsAndAdditionalOptions)
{
    set({{"use_external_gcc", "Yes"}, {"gcc_function_sections", "Yes"}, {"gcc_data_sections", "No"},
         {"c_additional_options", "-fno-strict-aliasing;-Wshadow"}});
    const QStringList command = system->compileCommand(cFile, debug);
    ASSERT_FALSE(command.isEmpty());
    EXPECT_TRUE(command.contains("-ffunction-sections")) << command.join(' ').toStdString();
    EXPECT_FALSE(command.contains("-fdata-sections"));
    const int additional = command.indexOf("-fno-strict-aliasing");
    ASSERT_GE(additional, 0) << command.join(' ').toStdString();
    // value() gives an empty string past the end where at() would abort. The two options of the
    // list have to stand next to each other, in order.
    EXPECT_EQ(command.value(additional + 1), "-Wshadow");
    // A command without "-o" fails here as well, since indexOf then gives -1 and the position
    // found above is at least 0.
    EXPECT_LT(additional, command.indexOf("-o")) << "before the input and output";
}
} // namespace

// The driver's language, preprocessor, diagnostic and debug options as a user types them: what
// reaches the compiler and assembler, the errors and listings, and the cross compiler's own
// predefined macros, dependency files and DWARF versions for the same flags.
#include "CcfrontFixture.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
using CcfrontLanguageOptionsTest = CcfrontFixture;

// The options the ARM project system gives every compile, which the peer is told explicitly.
const QStringList kProjectDefaults{"-mfp16-format=ieee", "-fomit-frame-pointer", "-ffunction-sections",
                                   "-fdata-sections",    "-fshort-enums",        "-fno-common"};

// With "-n" the commands are only shown, so each row checks the command text and nothing is
// compiled.
TEST_F(CcfrontLanguageOptionsTest, OptionsReachTheCompileCommands)
{
    write("h.h", "int h;\n");
    // Several rows pin an order. Of repeated "-std" or "-gdwarf" options the last wins. System
    // include folders come out last typed first: a, b, c are shown as c, b, a, then the built-in
    // "/" one. "-nostdinc" drops that built-in folder when it stands before "-isystem a", but not
    // when it stands after it.
    const struct {
        QStringList arguments;
        // Plain substrings of the output, so spaces count: " -w " cannot match inside "-Wall", and
        // "-O2 -g" also checks that the two are neighbours.
        QStringList present;
        // Texts that must not appear anywhere in the shown commands, and therefore may be as short
        // as "pic".
        QStringList absent;
    } cases[] = {
        {{"-x", "c++", "a.c"}, {"/cc1plus ", "-fno-exceptions -fno-rtti"}, {}},
        {{"-xc++", "a.c", "-fexceptions", "-frtti"}, {"/cc1plus "}, {"-fno-exceptions", "-fno-rtti"}},
        {{"-fexceptions", "-fno-exceptions", "-xc++", "a.c"}, {"-fno-exceptions"}, {}},
        {{"-std=GNU++17", "-xc++", "a.c"}, {"-std=gnu++17"}, {}},
        {{"-std=c99", "-std=c11", "a.c"}, {"-std=c11"}, {"-std=c99"}},
        {{"--std", "c99", "a.c"}, {"-std=c99"}, {}},
        {{"--std=c99", "--sysroot=/x", "--param=inline-unit-growth=9", "a.c"}, {"--std=c99"}, {"sysroot", "param"}},
        {{"-fdiagnostics-color=always", "-fno-diagnostics-show-caret", "a.c"},
         {"-fdiagnostics-color=always", "-fno-diagnostics-show-caret"},
         {"-fdiagnostics-color=never"}},
        {{"-fno-diagnostics-color", "-fwhatever", "-fno-lto", "a.c"},
         {"-fno-diagnostics-color", "-fwhatever", "-fno-lto"},
         {}},
        {{"-fstrict-aliasing", "-fpic", "-fno-pie", "a.c"}, {}, {"aliasing", "pic", "pie"}},
        {{"-fsigned-char", "-fno-builtin", "-fcommon", "a.c"}, {"-fsigned-char", "-fno-builtin", "-fcommon"},
         {"-fno-common"}},
        {{"-shortwchar", "-noshortenums", "a.c"}, {"-fshort-wchar", "-fno-short-enums"}, {}},
        {{"-Wall", "-Wextra", "a.c"}, {"-Wall -Wextra"}, {}},
        {{"-Werror=switch", "-Werror", "-w", "a.c"}, {"-Werror=switch", " -Werror ", " -w "}, {}},
        {{"-Wc,-O2,,-g", "-pedantic", "-pedantic-errors", "a.c"}, {"-O2 -g", "-pedantic -pedantic-errors"}, {}},
        {{"-ansi", "a.c"}, {" -pedantic "}, {}},
        // The assembler step of a C compile takes them too.
        {{"-Wa,--fatal-warnings,-mwarn-deprecated", "a.c"}, {"-o a.o --fatal-warnings -mwarn-deprecated"}, {}},
        {{"-DX=1", "-UY", "-include", "h.h", "-imacros", "m.h", "a.c"}, {"-DX=1 -UY -include h.h -imacros m.h"}, {}},
        {{"-I", "inc", "-Ip\\q", "a.c"}, {"-Iinc -Ip/q"}, {}},
        // A ";" or backslash in a value stays in its one argument.
        {{"-DX=c;d", "-I", "x\\y", "-Wa,-I\\z", "-fa;b", "a.c"}, {"-DX=c;d ", "-Ix\\y ", " -I\\z", " -fa;b "}, {"-Dd"}},
        {{"-isystem", "a", "-isystemb", "-J", "c", "a.c"}, {"-isystemc -isystemb -isystema -isystem/"}, {}},
        {{"-nostdinc", "-isystem", "a", "a.c"}, {"-nostdinc -isystema -I."}, {"-isystem/"}},
        {{"-isystem", "a", "-nostdinc", "a.c"}, {"-isystema -isystem/"}, {}},
        {{"-nostdinc", "a.c"}, {}, {"-isystem"}},
        {{"-I-", "a.c"}, {"-nostdinc -D"}, {}},
        {{"-g3", "-gdwarf-5", "-gdwarf-3", "a.c"}, {"-gdwarf-3 -g3"}, {"-gdwarf-5"}},
        {{"-codec=iso-8859-1", "a.c"}, {"-finput-charset=ISO-8859-1"}, {}},
        {{"-include-pch", "h.h", "a.c"}, {"-include h.h -Winvalid-pch"}, {}},
    };
    for (const auto &c : cases) {
        const std::string shown = c.arguments.join(' ').toStdString();
        // The fixed options come first, so a row's own options are parsed after them.
        const ToolResult result = ccfront(QStringList{"-n", "-c", "-mcpu=cortex-m3"} + c.arguments);
        // A wrong status ends the whole test, while a missing or unwanted text below is only
        // recorded and the remaining rows still run.
        ASSERT_EQ(result.status, 0) << shown << result.err.toStdString();
        for (const QString &text : c.present)
            EXPECT_TRUE(result.out.contains(text.toUtf8())) << shown << " lacks " << text.toStdString() << "\n"
                                                            << result.out.toStdString();
        // Only the search for unwanted texts needs the folders removed: a random folder name that
        // happened to contain "pic" would fail the row for no reason.
        const QByteArray commands = withoutFolders(result.out);
        for (const QString &text : c.absent)
            EXPECT_FALSE(commands.contains(text.toUtf8())) << shown << " has " << text.toStdString() << "\n"
                                                           << result.out.toStdString();
    }
}

// Two ways in which an option keeps the driver from building: a bad value is reported and gives
// status 1 in the end, while a "list" value prints its choices and ends at once with status 0.
TEST_F(CcfrontLanguageOptionsTest, BadValuesAreCountedErrorsAndListsEndTheDriver)
{
    // Each text starts at ": error: ", leaving out what the driver prints before it, and stops
    // after the first few choices, so a list may grow at its end without breaking the test. The
    // "c++2a" row shows that a C++ name is answered with the C++ standards and not the C ones.
    const struct {
        QStringList arguments;
        const char *stderrText;
    } errors[] = {
        {{"-x", "foo", "a.c"}, ": error: foo unsupported file type\n"},
        {{"-std=c++2a", "a.c"}, ": error: c++2a unsupported - choose from:\nNone\nc++98\nc++11\n"},
        {{"-g0", "a.c"}, ": error: Level 0 unsupported - choose from:\nNone\nLevel 1\n"},
        {{"-gdwarf-9", "a.c"}, ": error: dwarf-9 unsupported - choose from:\ndwarf-2\n"},
        {{"-codec=klingon", "a.c"}, ": error: klingon unsupported - choose from:\nDefault\nUTF-8\n"},
    };
    for (const auto &c : errors) {
        const ToolResult result = ccfront(QStringList{"-c"} + c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.stderrText)) << result.err.toStdString();
    }
    // Parsing goes on after a handler's error, and nothing is built.
    const ToolResult both = ccfront({"-c", "-x", "foo", "-std=c77", "a.c"});
    EXPECT_EQ(both.status, 1);
    // One error for "foo" and one for "c77": the second can only be there if parsing went on after
    // the first.
    EXPECT_EQ(both.err.count(": error: "), 2) << both.err.toStdString();
    // No a.o, although "-c a.c" was given as well.
    EXPECT_EQ(files(), QStringList{"a.c"});

    // The listing comes before a complete compile request, which must be ignored: the status is 0
    // and the folder still holds a.c alone.
    const ToolResult standards = ccfront({"-std=list", "-c", "a.c"});
    EXPECT_EQ(standards.status, 0);
    // Trimmed because the list may be printed with line breaks around it; the names and their
    // order must match exactly.
    EXPECT_EQ(standards.out.trimmed(), "None, c89, c90, c99, c11, c17, c23, gnu89, gnu90, gnu99, gnu11, gnu17, gnu23");
    EXPECT_TRUE(ccfront({"-codec=list"}).out.contains("UTF-8, ISO-8859-1"));
    EXPECT_EQ(files(), QStringList{"a.c"});

    // The same request under both program names, as the version line shows the name the driver was
    // called by.
    for (const char *program : {"ccfront", "ccfront++"}) {
        const ToolResult version = runTool(QString::fromLatin1(program), {"-version"}, work.path());
        EXPECT_EQ(version.status, 0);
        // The text on both sides of the name makes the match exact: " ccfront - Release " is not
        // found in the line of "ccfront++".
        EXPECT_TRUE(version.out.contains(QByteArray(" ") + program + " - Release ")) << version.out.toStdString();
        EXPECT_TRUE(version.out.contains("\nGCC/BINUTILS: ")) << version.out.toStdString();
        EXPECT_FALSE(version.out.contains("\n\n")) << "empty toolchain lines are left out";
    }
    const ToolResult usage = ccfront({"-help"});
    // The two spaces before and the one after tie each text to a whole entry of the option column,
    // not to a mention inside a description.
    for (const char *entry : {"  -fno-signed-char ", "  -gpubnames ", "  -xc++ ", "  -Wa,x ", "  -isystem dir "})
        EXPECT_TRUE(usage.out.contains(entry)) << entry;
}

// An object's disassembly, relocations and section contents, without its file name.
QByteArray contentsOf(const QString &object)
{
    // Code, relocations and raw section bytes together, so that a difference in data or in a
    // symbol reference shows as well as one in the instructions.
    const QByteArray text = runTool("/usr/bin/arm-none-eabi-objdump", {"-d", "-r", "-s", object}).out;
    // The line with "file format" begins with the object's name, which differs between ours.o and
    // peer.o; everything up to its end is cut.
    return text.mid(text.indexOf('\n', text.indexOf("file format")) + 1);
}

TEST_F(CcfrontLanguageOptionsTest, ACppObjectEqualsTheCrossCompilersForTheSameLanguageOptions)
{
    // Each part depends on something the options or the language decide: a static object with a
    // constructor needs start-up code, g has C linkage, twice is a template instance, and h widens
    // a plain char, which is unsigned on ARM unless "-fsigned-char" is given.
    write("u.cpp", "struct S { int v; S() : v(2) {} } s;\nextern \"C\" int g() { return s.v; }\n"
                   "template <class T> T twice(T x) { return x + x; }\nint h(char y) { return twice(y); }\n");
    // The peer gets these after kProjectDefaults, so "-fno-short-enums" overrides the
    // "-fshort-enums" there, as the last of two opposite options counts in gcc.
    const QStringList flags{"-mcpu=cortex-m3", "-mthumb", "-O2", "-std=c++17", "-fsigned-char", "-fno-short-enums"};
    const ToolResult ours = runTool("ccfront++", QStringList{"-c", "u.cpp", "-o", "ours.o"} + flags, work.path());
    ASSERT_EQ(ours.status, 0) << ours.err.toStdString();
    // Exceptions and RTTI are off unless asked for.
    const ToolResult peer = runTool("/usr/bin/arm-none-eabi-g++",
                                    QStringList{"-c", "u.cpp", "-o", "peer.o"} + kProjectDefaults + flags +
                                        QStringList{"-fno-exceptions", "-fno-rtti"},
                                    work.path());
    ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
    EXPECT_EQ(contentsOf(path("ours.o")), contentsOf(path("peer.o")));
}

// The chosen entry of the library group is not printed by the driver, so the test makes it
// visible: every entry adds a macro of its own, and the shown compile command tells which one was
// taken.
TEST_F(CcfrontLanguageOptionsTest, TheCppLibraryGroupFollowsTheDriversNameAndExceptions)
{
    ASSERT_TRUE(QDir(work.path()).mkpath("packages/libraries/cxx"));
    // The default is "No", so the other two entries can only come from the driver's own choice.
    write("packages/libraries/cxx/propertyGroups.xml", R"x(<property_groups><group name="libcxx" default="No">
<groupEntry name="No"><cdefine name="LIBCXX_NONE"/></groupEntry>
<groupEntry name="Yes"><cdefine name="LIBCXX_EXC"/></groupEntry>
<groupEntry name="Yes (No Exceptions)"><cdefine name="LIBCXX_NOEXC"/></groupEntry>
</group></property_groups>)x");
    write("u.cpp", "int u;\n");
    // The first three rows show that a name beginning with "ccfront++" selects the library, also
    // with a suffix, and that "-exceptions" works like "-fexceptions". The last row compiles the
    // same C++ file under the plain name and must stay at "No" in spite of its exceptions option.
    const struct {
        const char *program;
        QStringList options;
        const char *define;
    } cases[] = {
        {"ccfront++", {}, "-DLIBCXX_NOEXC"},
        {"ccfront++", {"-fexceptions"}, "-DLIBCXX_EXC"},
        {"ccfront++-brannoc", {"-exceptions"}, "-DLIBCXX_EXC"},
        {"ccfront", {"-fexceptions"}, "-DLIBCXX_NONE"},
    };
    for (const auto &c : cases) {
        const ToolResult shown =
            runTool(QString::fromLatin1(c.program),
                    QStringList{"-n", "-c", "-mcpu=cortex-m3", "-packagesdir", "packages", "u.cpp"} + c.options,
                    work.path());
        ASSERT_EQ(shown.status, 0) << shown.err.toStdString();
        // None of the three defines is a substring of another, so a match identifies one entry.
        EXPECT_TRUE(shown.out.contains(c.define)) << c.program << " " << shown.out.toStdString();
    }
}

TEST_F(CcfrontLanguageOptionsTest, AHeaderTypeBuildsAPrecompiledHeaderThatLaterCompilesUse)
{
    // The macro lives only in this header, so b.c compiles only when the header or its precompiled
    // form is read.
    write("h.h", "#define FROM_PCH 5\n");
    write("b.c", "int v = FROM_PCH;\n");
    // Two spellings of the same request; the second run writes the same h.h.gch again.
    for (const QStringList &arguments : {QStringList{"-x", "c-header", "h.h"}, QStringList{"-pch", "h.h"}}) {
        const ToolResult header = ccfront(QStringList{"-c", "-mcpu=cortex-m3"} + arguments);
        ASSERT_EQ(header.status, 0) << header.err.toStdString();
        // The whole folder is compared, so an object file made beside the precompiled header would
        // fail the test too.
        EXPECT_EQ(files(), (QStringList{"a.c", "b.c", "h.h", "h.h.gch"})) << arguments.join(' ').toStdString();
    }
    // Only the precompiled form still defines the macro.
    write("h.h", "");
    // The processor option must be the same as for the header, because gcc refuses a precompiled
    // header made for another target setting.
    const ToolResult user = ccfront({"-c", "-mcpu=cortex-m3", "-include-pch", "h.h", "b.c"});
    EXPECT_EQ(user.status, 0) << user.err.toStdString();
    // "-include-pch" also adds "-Winvalid-pch", so a header that was found but not usable would
    // leave a warning here.
    EXPECT_TRUE(user.err.isEmpty()) << user.err.toStdString();
    EXPECT_TRUE(leftovers().isEmpty());
}

// The sorted "#define" lines, without the suite's own macros and those that the cross
// compiler's driver adds from its specs.
QStringList definitions(const QByteArray &text)
{
    // Empty parts are skipped, so the line break at the end of the output does not count as a
    // definition.
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &line) {
                                   return line.contains(QLatin1String("__QUENMARK_")) ||
                                          line.contains(QLatin1String("__USES_INITFINI__"));
                               }),
                lines.end());
    // Sorted so that only the set of macros is compared and not the order in which they were
    // printed.
    lines.sort();
    return lines;
}

TEST_F(CcfrontLanguageOptionsTest, PredefinedMacrosEqualTheCrossCompilersForTheSameFlags)
{
    // The flags go to both compilers. Those for the peer alone spell out what ccfront decides by
    // itself: the language, which "/dev/null" has no suffix to tell, and exceptions and RTTI being
    // off. The row with "-fexceptions" therefore adds only "-fno-rtti".
    const struct {
        const char *program;
        QStringList flags;
        const char *peer;
        QStringList peerOnly;
    } cases[] = {
        {"ccfront",
         {"-mcpu=cortex-m4", "-mthumb", "-std=c99", "-fsigned-char", "-O2", "-DX=3"},
         "arm-none-eabi-gcc",
         {"-x", "c"}},
        {"ccfront",
         {"-mcpu=cortex-m3", "-mthumb", "-std=gnu11", "-Os", "-UNDEBUG"},
         "arm-none-eabi-gcc",
         {"-x", "c"}},
        {"ccfront++",
         {"-mcpu=cortex-m4", "-mthumb", "-std=c++17", "-fexceptions"},
         "arm-none-eabi-g++",
         {"-x", "c++", "-fno-rtti"}},
        {"ccfront++", {"-mcpu=cortex-m3", "-mthumb", "-std=gnu++20"}, "arm-none-eabi-g++",
         {"-x", "c++", "-fno-exceptions", "-fno-rtti"}},
    };
    for (const auto &c : cases) {
        const std::string shown = c.flags.join(' ').toStdString();
        // "-E -dM" prints the macros instead of the preprocessed text, and with an empty input
        // these are just the predefined ones and those from the command line.
        const ToolResult ours =
            runTool(QString::fromLatin1(c.program), QStringList{"-E", "-dM"} + c.flags + QStringList{"/dev/null"},
                    work.path());
        ASSERT_EQ(ours.status, 0) << shown << ours.err.toStdString();
        const ToolResult peer =
            runTool(QStringLiteral("/usr/bin/") + c.peer,
                    QStringList{"-E", "-dM"} + c.flags + kProjectDefaults + c.peerOnly + QStringList{"/dev/null"});
        ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
        EXPECT_EQ(definitions(ours.out), definitions(peer.out)) << c.program << " " << shown;
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

// The source includes one system header and one of its own, which is what separates "-MMD" from
// "-MD".
TEST_F(CcfrontLanguageOptionsTest, DependencyFilesEqualTheCrossCompilers)
{
    write("u.h", "#define U 1\n");
    write("d.c", "#include <stdint.h>\n#include \"u.h\"\nint v = U;\n");
    // No file name is given, so the dependency file takes its name from the output: d.o gives d.d.
    ASSERT_EQ(ccfront({"-c", "-mcpu=cortex-m3", "d.c", "-MMD", "-o", "d.o"}).status, 0);
    // Writes to the same d.o on purpose, since the object's name is the target in the dependency
    // rule and the two files are compared byte for byte.
    ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-c", "-mcpu=cortex-m3", "d.c", "-MMD", "-MF", "peer.d", "-o", "d.o"},
                      work.path())
                  .status,
              0);
    EXPECT_EQ(readWholeFile(path("d.d")), readWholeFile(path("peer.d")));

    // "-dependu" with a file name must give the same content as "-MMD", so the peer's file from
    // above serves again.
    ASSERT_EQ(ccfront({"-c", "-mcpu=cortex-m3", "d.c", "-dependu", "user.dep", "-o", "d.o"}).status, 0);
    EXPECT_EQ(readWholeFile(path("user.dep")), readWholeFile(path("peer.d")));
    ASSERT_EQ(ccfront({"-c", "-mcpu=cortex-m3", "d.c", "-MD", "-MF", "all.dep", "-MP", "-MT", "x", "-o", "d.o"}).status,
              0);
    const QByteArray all = readWholeFile(path("all.dep"));
    // Unlike the files above, this one must name stdint.h as well. The rule is expected to start
    // with d.o although the options include "-MT x".
    EXPECT_TRUE(all.startsWith("d.o: d.c ") && all.contains("/stdint.h") && all.contains("u.h")) << all.toStdString();
}

// The DWARF version of the first unit that readelf shows.
QByteArray dwarfVersion(const QString &object)
{
    const QByteArray dump = runTool("/usr/bin/readelf", {"--debug-dump=info", object}).out;
    // Takes the first match only, which is the first unit's header. Without a match the captured
    // text is empty and equals no version, so the comparison in the test fails.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Version:\\s+(\\d+)")).match(QString::fromLatin1(dump));
    return match.captured(1).toLatin1();
}

TEST_F(CcfrontLanguageOptionsTest, DebugInformationHasTheCrossCompilersVersionsAndLevels)
{
    // This is the host's readelf and not part of the cross toolchain that the fixture checks for,
    // so it needs a check of its own.
    if (!QFileInfo::exists("/usr/bin/readelf"))
        GTEST_SKIP() << "readelf missing";
    for (const char *version : {"2", "3", "4", "5"}) {
        const QString option = QStringLiteral("-gdwarf-") + QLatin1String(version);
        ASSERT_EQ(ccfront({"-c", "-mcpu=cortex-m3", option, "a.c", "-o", "ours.o"}).status, 0);
        ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-c", "-mcpu=cortex-m3", option, "a.c", "-o", "peer.o"},
                          work.path())
                      .status,
                  0);
        // Both objects are compared with the number asked for and not just with each other, so a
        // version that both compilers ignored would be noticed.
        EXPECT_EQ(dwarfVersion(path("ours.o")), version);
        EXPECT_EQ(dwarfVersion(path("peer.o")), version);
    }
    // Macro information only at level 3, as the cross compiler gives it.
    for (const char *level : {"-g1", "-g3"}) {
        ASSERT_EQ(ccfront({"-c", "-mcpu=cortex-m3", level, "a.c", "-o", "ours.o"}).status, 0);
        ASSERT_EQ(runTool("/usr/bin/arm-none-eabi-gcc", {"-c", "-mcpu=cortex-m3", level, "a.c", "-o", "peer.o"},
                          work.path())
                      .status,
                  0);
        // Looks for the name of the section that holds macro information in the table of sections.
        const auto hasMacros = [](const QString &object) {
            return runTool("/usr/bin/readelf", {"-S", object}).out.contains(".debug_macro");
        };
        // The peer decides what is right for each level, so the test states no expectation of its
        // own about the section.
        EXPECT_EQ(hasMacros(path("ours.o")), hasMacros(path("peer.o"))) << level;
    }
}
} // namespace

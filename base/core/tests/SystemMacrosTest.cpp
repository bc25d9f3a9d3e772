/*
 * Checks how $(Name) references are expanded and where their values come from. A reference can be
 * answered by a map passed to the call, by the table's global macros, by its system macros or by
 * values computed from the clock, and two switches admit the global and the system macros. The
 * tests fill a fresh SystemMacros table and compare the expanded text. Settings and the root user
 * directory are set outside the table, so the test that changes them also puts them back.
 */
#include "MacroMaps.h"
#include "Path.h"
#include "SystemMacros.h"
#include "UserDirectories.h"

#include "HException.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct ExpansionCase
{
    const char *text;
    const char *expanded;
};

class MacroExpansion : public ::testing::TestWithParam<ExpansionCase>
{
};

TEST_P(MacroExpansion, LocalMapWithSystemMacros)
{
    SystemMacros table;
    // R reaches z through C. S names itself, P and Q name each other, L1 to L3 form a ring of
    // three, and G grows by one letter with each expansion, so the expansion has to stop by itself
    // on these.
    MacroMap local{{"A", "x"}, {"C", "z"}, {"R", "$(C)"}, {"S", "$(S)"}, {"P", "$(Q)"}, {"Q", "$(P)"},
                   {"L1", "$(L2)"}, {"L2", "$(L3)"}, {"L3", "$(L1)"}, {"G", "g$(G)"}};
    EXPECT_EQ(table.replaceMacros(local, GetParam().text, false, true), QString(GetParam().expanded))
        << GetParam().text;
}

// Text after the first colon is a default for an undefined name: $(B:y) gives y. The default is
// expanded too, but a second colon keeps it as written, so $(B::$(A)) gives $(A). An unclosed
// reference runs to the end of the text: "$(B:a" gives a, and "pre$(A" keeps the bare name.
// $(CorvelDir) stays as written because a fresh table has no value for it until addCorvelMacros is
// called.
const ExpansionCase expansionCases[] = {
    {"a$(A)b", "axb"},
    {"$(B)", "$(B)"},
    {"$(B:y)", "y"},
    {"$(B:)", ""},
    {"$()", ""},
    {"$(:y)", ""},
    {"$$(A)", "$(A)"},
    {"a$b", "a$b"},
    {"end$", "end$"},
    {"$(B:$(A))", "x"},
    {"$(B::$(A))", "$(A)"},
    {"$(B:f(g))", "f(g)"},
    {"$(B:a:b)", "a:b"},
    {"$(B:a", "a"},
    {"pre$(A", "preA"},
    {"pre$(", "pre"},
    {"$(R)", "z"},
    {"$(S)", "$(S)"},
    {"$(HostDLL)", ".so_x64"},
    {"$(CorvelDir)", "$(CorvelDir)"},
    // Reference cycles of any length end with the reference left as written.
    {"$(P)", "$(P)"},
    {"$(L1)", "$(L1)"},
    {"[$(G)]", "[gg$(G)]"},
};
// Without this line the TEST_P body has no parameters and does not run.
INSTANTIATE_TEST_SUITE_P(Cases, MacroExpansion, ::testing::ValuesIn(expansionCases));

TEST(SystemMacros, SelfReferencesAreNamed)
{
    SystemMacros table;
    const MacroMap local{{"P", "$(Q)"}, {"Q", "x$(P)"}, {"S", "$(S)"}, {"A", "$(C)"}, {"C", "c"}};
    // P leads to $(Q), then to x$(P), and so back to itself. The last argument receives a name
    // when such a cycle is met, and stays null otherwise.
    for (const char *text : {"$(P)", "[$(P)]"}) {
        QString name;
        table.replaceMacros(local, text, false, false, &name);
        EXPECT_FALSE(name.isNull()) << text;
    }
    // A value equal to the text it expands stands for itself: no cycle.
    const char *const plain[][2] = {{"$(A)$(A)", "cc"}, {"$(S)", "$(S)"}, {"[$(S)]", "[$(S)]"}};
    // Using A twice side by side is no cycle either: both references go through $(C) to c, which
    // gives cc.
    for (const auto &c : plain) {
        QString name;
        EXPECT_EQ(table.replaceMacros(local, c[0], false, false, &name), c[1]);
        EXPECT_TRUE(name.isNull()) << c[0];
    }
}

TEST(SystemMacros, SwitchesAndDateNames)
{
    SystemMacros table;
    table.setValue("X", "global");
    table.setMacro("X", "system", "");
    // With both switches on the global value hides the system macro of the same name.
    EXPECT_EQ(table.replaceMacros(MacroMap(), "$(X)", true, true), "global");
    EXPECT_EQ(table.replaceMacros(MacroMap(), "$(X)", false, true), "system");
    EXPECT_EQ(table.replaceMacros(MacroMap(), "$(X)$(Date)", false, false), "$(X)$(Date)");
    EXPECT_EQ(table.replaceSystemMacros("$(X)"), "system");
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(table.replaceMacros("$(DateYear)"), year);
    // The map does hold DateYear, but its stored text gives way to the year from the clock.
    EXPECT_EQ(table.replaceMacros(MacroMap{{"DateYear", "stored"}}, "$(DateYear)", false, false), year);
    QString value = "unchanged";
    // Names are case sensitive, and a name that is not known leaves the output argument untouched.
    EXPECT_FALSE(builtinMacroValue("date", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(builtinMacroValue("UnixTime", value));
    EXPECT_GT(value.toLongLong(), 1700000000);
    EXPECT_TRUE(builtinMacroValue("Time", value));
    EXPECT_EQ(value.size(), 8);
}

TEST(SystemMacros, TableValues)
{
    SystemMacros table;
    EXPECT_EQ(table.value("HostDLL"), ".so_x64");
    // Date is computed during expansion and is not a value of the table.
    EXPECT_TRUE(table.value("Date").isEmpty());
    EXPECT_TRUE(table.value("Nothing").isNull());
    table.setMacro("X", "sys", "");
    table.setValue("X", "1");
    EXPECT_EQ(table.value("X"), "1");
    EXPECT_EQ(table.systemMacro("X"), "sys");
    // An empty global value uncovers the system macro again.
    table.setValue("X", "");
    EXPECT_EQ(table.value("X"), "sys");

    table.setMacro("A", "2", "first");
    table.setMacro("A", "3", "second");
    EXPECT_EQ(table.systemMacro("A"), "3");

    // Path macros are stored cleaned: "./" goes and "b/.." cancels out, which leaves a/c.
    table.setPathMacro("P", Path("a/./b/../c"), "");
    EXPECT_EQ(table.systemMacro("P"), "a/c");

    table.addCorvelMacros("/opt/suite/bin/..");
    EXPECT_EQ(table.systemMacro("CorvelDir"), "/opt/suite");
    EXPECT_EQ(table.systemMacro("ProductName"), "Quenmark for ARM");
    EXPECT_EQ(table.systemMacro("Platform"), "arm");
    EXPECT_EQ(table.systemMacro("CorvelMajorVersion"), "5");

    qputenv("QUENMARK_TEST_VARIABLE", "from env");
    qunsetenv("QUENMARK_UNSET_VARIABLE");
    table.importEnvironmentVariables({"QUENMARK_TEST_VARIABLE", "QUENMARK_UNSET_VARIABLE"});
    EXPECT_EQ(table.systemMacro("QUENMARK_TEST_VARIABLE"), "from env");
    // An unset variable is a defined macro with the empty text, not an undefined name.
    ASSERT_TRUE(table.systemMacroMap.contains("QUENMARK_UNSET_VARIABLE"));
    EXPECT_FALSE(table.systemMacro("QUENMARK_UNSET_VARIABLE").isNull());
    EXPECT_FALSE(table.value("QUENMARK_UNSET_VARIABLE").isNull());
}

TEST(SystemMacros, GlobalMacrosComeFromTheSettings)
{
    struct FakeSettings : SystemMacros::Settings
    {
        QStringList globalMacroEntries() const override { return {"N", "M=1", "M=2", "E=a=b"}; }
    } settings;
    SystemMacros table;
    table.setValue("Old", "1");
    table.addCorvelMacros("/opt");
    EXPECT_EQ(table.value("Old"), "1");  // no settings yet: global macros stay
    SystemMacros::installSettings(&settings);
    // With settings installed the global macros are replaced as a whole, so Old is gone
    // afterwards.
    table.addCorvelMacros("/opt");
    // The settings object is local to this test, so it must be taken out before it goes out of
    // scope.
    SystemMacros::removeSettings(&settings);
    // An entry without "=" gets the empty text, a repeated name keeps its last value, and the
    // split is at the first "=", so E=a=b gives a=b.
    EXPECT_EQ(table.globalMacroMap, (MacroMap{{"N", ""}, {"M", "2"}, {"E", "a=b"}}));
    QTemporaryDir root;
    setRootUserDirectory(root.path());
    table.addCorvelMacros("/opt");
    EXPECT_EQ(table.systemMacro("CorvelUserDir"), corvelUserDirectory());
    // The argument may hold macros. CorvelUserDir must be defined by the call above before it can
    // be expanded here; "packages/.." then cancels out.
    table.addPackageMacros("$(CorvelUserDir)/packages/../pk");
    EXPECT_EQ(table.systemMacro("TargetsDir"), corvelUserDirectory() + "/pk/targets");
    // The root directory belongs to this test's temporary folder, which is removed at the end, so
    // later tests must not inherit it.
    setRootUserDirectory(QString());
}

TEST(SystemMacros, PackageMacrosPrepareTheTargetsFolder)
{
    QTemporaryDir dir;
    SystemMacros table;
    table.setMacro("Home", dir.path(), "");
    table.addPackageMacros("$(Home)/packages");
    EXPECT_EQ(table.systemMacro("PackagesDir"), dir.path() + "/packages");
    EXPECT_EQ(table.systemMacro("SamplesDir"), dir.path() + "/packages/samples");
    // A null QString also compares equal to "", so this holds for a name that is not defined.
    EXPECT_EQ(table.systemMacro("packagesdir"), "");
    QFile frequencies(dir.path() + "/packages/targets/frequencies.xml");
    ASSERT_TRUE(frequencies.open(QIODevice::ReadOnly));
    // The reference to CorvelDir is written to the file unexpanded.
    EXPECT_EQ(frequencies.readAll().toStdString(),
              "<envelope>\n  <include filename=\"$(CorvelDir)/targets/frequencies.xml\" />\n</envelope>\n");
    frequencies.close();
    // Needs xmllint on the search path: execute returns a negative value when the program cannot
    // be started, and the check fails.
    EXPECT_EQ(QProcess::execute("xmllint", {"--noout", frequencies.fileName()}), 0);
    // An existing file is the user's: a second call leaves it alone.
    ASSERT_TRUE(frequencies.open(QIODevice::WriteOnly | QIODevice::Truncate));
    frequencies.write("<envelope/>\n");
    frequencies.close();
    table.addPackageMacros(dir.path() + "/packages");
    ASSERT_TRUE(frequencies.open(QIODevice::ReadOnly));
    EXPECT_EQ(frequencies.readAll().toStdString(), "<envelope/>\n");

    // A file in the way of the targets folder: the macros are set, then the failure is thrown.
    QFile blocker(dir.path() + "/other");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "other" is a plain file, so no folder can be made below it.
    EXPECT_THROW(table.addPackageMacros(dir.path() + "/other/packages"), HException);
    EXPECT_EQ(table.systemMacro("PackagesDir"), dir.path() + "/other/packages");
}

TEST(MacroMaps, SplitMakeAndMerge)
{
    // A backslash keeps the next semicolon in the item, a doubled one stands for a single
    // backslash, and one at the very end stays. The flag decides whether empty items are kept.
    EXPECT_EQ(splitStringList("a;;b\\;c;d\\\\;e\\", false), QStringList({"a", "b;c", "d\\", "e\\"}));
    EXPECT_EQ(splitStringList("a;;b", true), QStringList({"a", "", "b"}));
    EXPECT_TRUE(splitStringList("", false).isEmpty());
    EXPECT_EQ(makeMacroMap({"A=1", "B", "C=x=y", "A=2"}), (MacroMap{{"A", "2"}, {"B", ""}, {"C", "x=y"}}));
    // The second map wins for a name in both, so B is 2.
    EXPECT_EQ(SystemMacros::mergeMacroMaps({{"A", "1"}, {"B", "1"}}, {{"B", "2"}, {"C", "2"}}),
              (MacroMap{{"A", "1"}, {"B", "2"}, {"C", "2"}}));
}
}

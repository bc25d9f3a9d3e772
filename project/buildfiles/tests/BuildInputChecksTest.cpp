/*
 * Checks how a project system decides whether a step's inputs exist, are newer than its target or
 * depend on a changed property. File times are set to exact nanoseconds and compared through the
 * static checks, while the element tests open a solution first and ask the fixture's system. A
 * shared recorder collects the messages, so the tests assert both the answer and what was
 * reported, and clear the log where earlier lines would get in the way. The last tests cover
 * option maps, the properties tied to each step kind and the records of kept dependencies.
 */
#include "ConfigurationFixture.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "PropertyType.h"
#include "ToolListOptionsFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {
const QString kCommon = QStringLiteral("Common");
constexpr qint64 kSecond = 1000000000;

// The file's modification time, to the nanosecond.
void setTime(const QString &path, qint64 nanoseconds)
{
    // utimensat takes access time first and modification time second; both get the same value. The
    // count is split into whole seconds and the rest: 1500000000 becomes 1 second and 500000000
    // nanoseconds.
    const timespec times[2] = {{time_t(nanoseconds / kSecond), long(nanoseconds % kSecond)},
                               {time_t(nanoseconds / kSecond), long(nanoseconds % kSecond)}};
    // A failed assertion leaves just this helper, not the calling test, which is marked as failed
    // but runs on.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

qint64 nowNanoseconds()
{
    // The clock is read in milliseconds, so the last six digits are zero and the result can lie up
    // to a millisecond behind the real time.
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

QString secondText(qint64 nanoseconds)
{
    // Local time cut to the whole second, in the form the messages use; the caller appends the
    // nanoseconds.
    return QDateTime::fromSecsSinceEpoch(nanoseconds / kSecond).toString("dd.MM.yyyy hh:mm:ss");
}
}

class BuildInputChecksTest : public SolutionFixture
{
protected:
    // Messages pile up over a whole test, so a test either clears the lines between steps or
    // compares the full sequence at its end.
    RecordingBuilder builder;
};

TEST_F(BuildInputChecksTest, BuildInputMustExistAndMayHaveToHoldSomething)
{
    writeFile(QStringLiteral("out/app.elf"), "ELF");
    writeFile(QStringLiteral("out/empty.o"), "");
    QString file;
    qint64 time = 0;
    EXPECT_TRUE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("app.elf"), file, time, &builder,
                                                       false, true));
    EXPECT_EQ(file, path("out/app.elf"));
    // The time comes back in nanoseconds, whereas QFileInfo offers milliseconds, hence the
    // division.
    EXPECT_EQ(time / 1000000, QFileInfo(file).lastModified().toMSecsSinceEpoch());
    // The last argument decides whether an empty file is refused: empty.o passes with false here
    // and fails with true in the next call.
    EXPECT_TRUE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("empty.o"), file, time, &builder,
                                                       false, false));
    EXPECT_FALSE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("empty.o"), file, time, &builder,
                                                        false, true));
    EXPECT_FALSE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("gone.o"), file, time, &builder,
                                                        false, true));
    // The resolved path is filled in even though the file is missing.
    EXPECT_EQ(file, path("out/gone.o"));
    EXPECT_FALSE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("gone.o"), file, time, &builder,
                                                        true, true));
    // Three calls failed but the one for gone.o with the quiet flag added no line. The messages
    // use the name as it was given, not the resolved path.
    EXPECT_EQ(builder.lines, (QStringList{"information empty.o is empty.", "information gone.o does not exist."}));
}

// Equal times are up to date; a dependency changed later, even within the target's second, is not.
TEST_F(BuildInputChecksTest, DependenciesCompareToTheNanosecond)
{
    // A whole second, 100 seconds back, plus 500 nanoseconds. That leaves room for the offsets
    // -400 and 1 within the same second, and keeps even the dependency one second later in the
    // past, so no clock skew message joins the log.
    const qint64 target = (nowNanoseconds() / kSecond - 100) * kSecond + 500;
    const QString dependency = writeFile(QStringLiteral("src/a.h"), "");
    const struct {
        // Nanoseconds from the target's time to the dependency's; negative means the dependency is
        // older.
        qint64 offset;
        bool upToDate;
    } cases[] = {{0, true}, {-5 * kSecond, true}, {-400, true}, {kSecond, false}, {1, false}};
    for (const auto &c : cases) {
        setTime(dependency, target + c.offset);
        builder.lines.clear();
        EXPECT_EQ(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), target,
                                                              {QStringLiteral("a.h")}, &builder, false, QString()),
                  c.upToDate)
            << c.offset;
        EXPECT_EQ(builder.lines.size(), c.upToDate ? 0 : 1);
    }
    // The times as they were compared.
    const QString at = secondText(target);
    // The log was cleared before each case, so this line stems from the last one, offset 1: 500
    // plus 1 gives the 501. Reordering the cases would break this check.
    EXPECT_EQ(builder.lines.value(0),
              "information a.h (" + at + ".000000501) is later than a.o (" + at + ".000000500).");
    // A target without dependencies has nothing that could be later, so it is up to date.
    EXPECT_TRUE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), target, {}, &builder,
                                                            false, QString()));
}

TEST_F(BuildInputChecksTest, MissingDependenciesAndClockSkew)
{
    const qint64 now = nowNanoseconds();
    // Absolute, present only below the alternative root: out of date, without a word.
    writeFile(QStringLiteral("sysroot/usr/include/x.h"), "");
    EXPECT_FALSE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now,
                                                             {QStringLiteral("/usr/include/x.h")}, &builder, false,
                                                             path("sysroot")));
    EXPECT_TRUE(builder.lines.isEmpty());
    EXPECT_FALSE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now,
                                                             {QStringLiteral("missing.h")}, &builder, false,
                                                             path("sysroot")));
    // A missing relative dependency is looked up below the given folder and reported by its full
    // path, unlike the absolute one above, which gets no message.
    EXPECT_EQ(builder.lines, QStringList{"information " + path("src/missing.h") + " does not exist."});

    // A future time is reported and still compared.
    builder.lines.clear();
    // One hour ahead of now but one hour before the target used below, so the file is both in the
    // future and old enough for the target to be up to date.
    setTime(writeFile(QStringLiteral("src/future.h"), ""), now + 3600 * kSecond);
    EXPECT_TRUE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now + 7200 * kSecond,
                                                            {QStringLiteral("future.h")}, &builder, false, QString()));
    EXPECT_EQ(builder.lines, QStringList{"information clock skew detected on future.h."});
    builder.lines.clear();
    // Measured against now, the same file is later than the target, so the answer turns to false;
    // the quiet flag holds back the skew message too.
    EXPECT_FALSE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now,
                                                             {QStringLiteral("future.h")}, &builder, true, QString()));
    EXPECT_TRUE(builder.lines.isEmpty()) << "quiet";

    // A file written a moment ago, within the current millisecond, is no file of the future.
    for (int attempt = 0; attempt < 200 && builder.lines.isEmpty(); ++attempt) {
        // The file is new in each pass because it is removed at the end, so its time is as close
        // to the check as possible. Many passes are needed to hit the case where file and clock
        // share a millisecond, and the loop stops at the first message so that the failure can
        // show it.
        const QString written = writeFile(QStringLiteral("src/just_written.h"), QByteArray::number(attempt));
        StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now + 7200 * kSecond,
                                                    {QStringLiteral("just_written.h")}, &builder, false, QString());
        QFile::remove(written);
    }
    EXPECT_TRUE(builder.lines.isEmpty()) << builder.lines.join('\n').toStdString();
}

// A file element's input is its resolved path: found below its project, never in the process's
// own folder, and named by that path when it is missing.
TEST_F(BuildInputChecksTest, AFileElementsInputIsItsResolvedPath)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    auto *file = new ProjectElement(system.get(), &macros, QStringLiteral("file"));
    file->setAttribute(QStringLiteral("file_name"), QStringLiteral("only_here.c"));
    system->findFolder(app, QStringLiteral("Source Files"))->addChild(file);
    const QString resolved = system->getAbsoluteFilePath(file, kCommon);
    ASSERT_TRUE(QFileInfo(resolved).isAbsolute());
    const QString previous = QDir::currentPath();
    const QString elsewhere = path("cwd");
    QDir().mkpath(elsewhere);
    // A decoy: the same name exists in the process's folder, which is also the folder of base.ld,
    // so a lookup by bare name in either place would wrongly succeed.
    writeFile(QStringLiteral("cwd/only_here.c"), "");
    QDir::setCurrent(elsewhere);
    EXPECT_FALSE(system->checkInputExists(file, kCommon, path("cwd/base.ld"), &builder, false));
    // With the last argument true the missing file is let through and nothing is reported.
    EXPECT_TRUE(system->checkInputExists(file, kCommon, path("cwd/base.ld"), &builder, true));
    // The working directory belongs to the whole process. It is restored before the assertion
    // below, which could otherwise leave the test early and affect later ones.
    QDir::setCurrent(previous);
    EXPECT_EQ(builder.lines, QStringList{"error " + resolved + " does not exist."});
    // Creating the file at the resolved path is all it takes for the same question to succeed,
    // even with an empty base path.
    QFile created(resolved);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    builder.lines.clear();
    EXPECT_TRUE(system->checkInputExists(file, kCommon, QString(), &builder, false));
    EXPECT_TRUE(system->checkInputExists(app, kCommon, QString(), &builder, false)) << "a project names no input file";
    EXPECT_TRUE(builder.lines.isEmpty());
}

namespace {
// A project system that names an input of its own for any element.
class LinkerScriptInputs : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    // Gives the same relative name whatever is asked and touches none of its arguments, which is
    // why the test can pass a null element.
    bool resolveInputFile(ProjectElement *, const QString &, const QString &, QString &file) override
    {
        file = QStringLiteral("beside_base_only.ld");
        return true;
    }
};
}

TEST_F(BuildInputChecksTest, TheInputIsTheOneTheProjectSystemNames)
{
    LinkerScriptInputs inputs(&macros, QString(), QStringList(), false, QString(), &helpers,
                              QStringLiteral("/opt/quenmark"));
    writeFile(QStringLiteral("scripts/beside_base_only.ld"), "");
    // The relative name is resolved against the folder of the base path, so scripts/base.ld leads
    // to scripts/beside_base_only.ld. The base file itself is not created and need not exist.
    EXPECT_TRUE(inputs.checkInputExists(nullptr, kCommon, path("scripts/base.ld"), &builder, false));
    EXPECT_FALSE(inputs.checkInputExists(nullptr, kCommon, path("elsewhere/base.ld"), &builder, false));
    EXPECT_EQ(builder.lines, QStringList{"error " + path("elsewhere") + "/beside_base_only.ld does not exist."});
}

TEST_F(BuildInputChecksTest, StepPropertiesOptionMapsAndKnownProperties)
{
    auto *warnings = new ProjectPropertyClass(QStringLiteral("warnings"), PropertyType::String, QString(), QString(),
                                              QString(), QString(), QString(), 0);
    warnings->addOption(QStringLiteral("-Wall"), QStringLiteral("All"));
    // This option is known but carries an empty value, the case in which applyOptionMap must leave
    // it in the list.
    warnings->addOption(QStringLiteral("-Wnone"), QString());
    system->addOwnedClass(warnings);
    auto *other = new ProjectPropertyClass(QStringLiteral("other"), PropertyType::String, QString(), QString(),
                                           QString(), QString(), QString(), 0);
    // Shares -Wall with the first class, to show which of the two gets it when both are applied to
    // one list.
    other->addOption(QStringLiteral("-Wall"), QStringLiteral("Taken"));
    system->addOwnedClass(other);
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    QStringList options{"-O2", "-Wall", "-Wnone"};
    EXPECT_TRUE(system->applyOptionMap(app, kCommon, warnings, options));
    EXPECT_EQ(system->getElementPropertyValue(app, warnings, kCommon), QStringLiteral("All"));
    // A used option is blanked in place rather than removed, so the positions of the others stay
    // valid and the next class no longer finds it.
    EXPECT_EQ(options.at(1), QString());
    EXPECT_EQ(options.at(2), QStringLiteral("-Wnone")) << "an option mapped to nothing stays";
    EXPECT_FALSE(system->applyOptionMap(app, kCommon, other, options)) << "a taken option is seen once";

    system->addToPropertySet(warnings, StandardProjectSystem::CompileC);
    EXPECT_TRUE(system->affectsStepKind(StandardProjectSystem::CompileC, warnings));
    EXPECT_FALSE(system->affectsStepKind(StandardProjectSystem::LinkExecutable, warnings));
    // A step kind outside the known range is answered with false.
    EXPECT_FALSE(system->affectsStepKind(99, warnings));

    EXPECT_FALSE(system->isKnownProperty(QStringLiteral("target_extra")));
    // The flag after the class decides whether the name counts as known: true for target_extra,
    // false for target_unlisted below.
    system->addPropertyClass(new PropertyClass(QStringLiteral("target_extra"), PropertyType::String, QString(),
                                               QString(), QString(), QString(), QString(), 0),
                             true, 0);
    system->addPropertyClass(new PropertyClass(QStringLiteral("target_unlisted"), PropertyType::String, QString(),
                                               QString(), QString(), QString(), QString(), 0),
                             false, 0);
    EXPECT_TRUE(system->isKnownProperty(QStringLiteral("target_extra")));
    EXPECT_FALSE(system->isKnownProperty(QStringLiteral("target_unlisted")));
    ProjectElement configuration(system.get(), &macros, QStringLiteral("configuration"));
    configuration.setAttribute(QStringLiteral("Name"), QStringLiteral("Loader"));
    configuration.setAttribute(QStringLiteral("hidden"), QStringLiteral("Yes"));
    EXPECT_TRUE(system->isLoaderConfiguration(&configuration)) << "only Name and hidden";
    // One attribute beyond Name and hidden is enough to end the loader status, even one whose
    // property is not listed as known.
    configuration.setAttribute(QStringLiteral("target_unlisted"), QStringLiteral("1"));
    EXPECT_FALSE(system->isLoaderConfiguration(&configuration));
}

// The five lists are the tool lists of the active generic options file: each list's classes make
// the steps of its kinds out of date, and nothing is listed while no file is active.
TEST_F(BuildInputChecksTest, RegisteredStepPropertiesAreTheOptionsFilesToolLists)
{
    const QString options = writeFile(QStringLiteral("options.xml"), toolListOptionsFile());
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    // The file is named on the solution, yet it is selected through the project, which has no
    // value of its own set here.
    system->setElementPropertyValue(system->solution, propertyClass("build_generic_options_file_name"), kCommon,
                                    options);
    system->selectGenericOptions(app, kCommon);
    const struct {
        const char *name;
        // The step kinds that a class from this list must affect; the other kinds tested are
        // expected not to react.
        std::vector<int> kinds;
    } lists[] = {{"o_asm", {StandardProjectSystem::Assemble}},
                 {"o_cc", {StandardProjectSystem::CompileC, StandardProjectSystem::CompileCpp}},
                 {"o_c", {StandardProjectSystem::CompileC}},
                 {"o_cpp", {StandardProjectSystem::CompileCpp}},
                 {"o_link", {StandardProjectSystem::LinkExecutable}}};
    // The loop index is the list number handed to the system, so the order of the table above is
    // part of the check.
    for (int list = 0; list < 5; ++list) {
        StandardProjectSystem::ClassSet set;
        system->addRegisteredStepProperties(list, set);
        // The second call must add nothing: the set still holds a single class afterwards.
        system->addRegisteredStepProperties(list, set);
        ASSERT_EQ(set.size(), 1u) << list;
        PropertyClass *added = *set.begin();
        EXPECT_EQ(added->name(), lists[list].name);
        for (int kind : {StandardProjectSystem::CompileC, StandardProjectSystem::CompileCpp,
                         StandardProjectSystem::Assemble, StandardProjectSystem::LinkExecutable})
            EXPECT_EQ(system->affectsStepKind(kind, added),
                      std::count(lists[list].kinds.begin(), lists[list].kinds.end(), kind) == 1)
                << lists[list].name << " " << kind;
    }
    StandardProjectSystem::ClassSet set;
    // List numbers run from 0 to 4, so 5 adds nothing even while a file is active.
    system->addRegisteredStepProperties(5, set);
    // Deselecting the options file empties the lists; number 0, which gave a class above, now
    // gives none.
    system->selectOptionSet(nullptr);
    system->addRegisteredStepProperties(0, set);
    EXPECT_TRUE(set.empty());
}

TEST_F(BuildInputChecksTest, DependencyRecordsGoStale)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    EXPECT_EQ(system->dependencyRecord(app, kCommon), nullptr);
    // Puts a record straight into the cache, not yet stale, so the lookup is tested without
    // reading a dependency file.
    system->elementListCache.push_back({app, QStringLiteral("Debug"), {QStringLiteral("a.h")}, false});
    // A record belongs to an element and a configuration together: the one for Debug does not
    // answer for Common.
    EXPECT_EQ(system->dependencyRecord(app, kCommon), nullptr);
    ASSERT_NE(system->dependencyRecord(app, QStringLiteral("Debug")), nullptr);
    system->invalidateDependencies(app, QStringLiteral("Debug"));
    // Invalidation keeps the record but marks it stale and empties its list, so a caller has to
    // look at the flag: an empty list alone could also mean no dependencies.
    EXPECT_TRUE(system->dependencyRecord(app, QStringLiteral("Debug"))->stale);
    EXPECT_TRUE(system->dependencyRecord(app, QStringLiteral("Debug"))->list.isEmpty());
}

#include "ConfigurationFixture.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "PropertyType.h"

#include <QFile>

namespace {
const QString kCommon = QStringLiteral("Common");

void setTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}
}

class BuildInputChecksTest : public SolutionFixture
{
protected:
    RecordingBuilder builder;
};

TEST_F(BuildInputChecksTest, BuildInputMustExistAndMayHaveToHoldSomething)
{
    writeFile(QStringLiteral("out/app.elf"), "ELF");
    writeFile(QStringLiteral("out/empty.o"), "");
    QString file;
    QDateTime time;
    EXPECT_TRUE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("app.elf"), file, time, &builder,
                                                       false, true));
    EXPECT_EQ(file, path("out/app.elf"));
    EXPECT_EQ(time, QFileInfo(file).lastModified());
    EXPECT_TRUE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("empty.o"), file, time, &builder,
                                                       false, false));
    EXPECT_FALSE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("empty.o"), file, time, &builder,
                                                        false, true));
    EXPECT_FALSE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("gone.o"), file, time, &builder,
                                                        false, true));
    EXPECT_EQ(file, path("out/gone.o"));
    EXPECT_FALSE(StandardProjectSystem::checkBuildInput(path("out"), QStringLiteral("gone.o"), file, time, &builder,
                                                        true, true));
    EXPECT_EQ(builder.lines, (QStringList{"message empty.o is empty.", "message gone.o does not exist."}));
}

TEST_F(BuildInputChecksTest, DependenciesCompareToTheSecond)
{
    const QDateTime target = QDateTime::currentDateTime().addSecs(-100);
    const QString dependency = writeFile(QStringLiteral("src/a.h"), "");
    const struct {
        int offset;
        bool upToDate;
    } cases[] = {{0, true}, {-5, true}, {1, false}};
    for (const auto &c : cases) {
        setTime(dependency, target.addSecs(c.offset));
        builder.lines.clear();
        EXPECT_EQ(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), target,
                                                              {QStringLiteral("a.h")}, &builder, false, QString()),
                  c.upToDate)
            << c.offset;
        EXPECT_EQ(builder.lines.size(), c.upToDate ? 0 : 1);
    }
    EXPECT_TRUE(builder.lines.value(0).startsWith("message a.h (")) << builder.lines.value(0).toStdString();
    EXPECT_TRUE(builder.lines.value(0).contains(") is later than a.o (" + target.toString("dd.MM.yyyy hh:mm:ss") +
                                                ")."));
    EXPECT_TRUE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), target, {}, &builder,
                                                            false, QString()));
}

TEST_F(BuildInputChecksTest, MissingDependenciesAndClockSkew)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Absolute, present only below the alternative root: out of date, without a word.
    writeFile(QStringLiteral("sysroot/usr/include/x.h"), "");
    EXPECT_FALSE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now,
                                                             {QStringLiteral("/usr/include/x.h")}, &builder, false,
                                                             path("sysroot")));
    EXPECT_TRUE(builder.lines.isEmpty());
    EXPECT_FALSE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now,
                                                             {QStringLiteral("missing.h")}, &builder, false,
                                                             path("sysroot")));
    EXPECT_EQ(builder.lines, QStringList{"message " + path("src/missing.h") + " does not exist."});

    // A future time is reported and still compared.
    builder.lines.clear();
    setTime(writeFile(QStringLiteral("src/future.h"), ""), now.addSecs(3600));
    EXPECT_TRUE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now.addSecs(7200),
                                                            {QStringLiteral("future.h")}, &builder, false, QString()));
    EXPECT_EQ(builder.lines, QStringList{"message clock skew detected on future.h."});
    builder.lines.clear();
    EXPECT_FALSE(StandardProjectSystem::dependenciesUpToDate(path("src"), QStringLiteral("a.o"), now,
                                                             {QStringLiteral("future.h")}, &builder, true, QString()));
    EXPECT_TRUE(builder.lines.isEmpty()) << "quiet";
}

TEST_F(BuildInputChecksTest, InputNextToTheBaseFilePasses)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    auto *file = new ProjectElement(system.get(), &macros, QStringLiteral("file"));
    file->setAttribute(QStringLiteral("file_name"), QStringLiteral("beside_base_only.ld"));
    system->findFolder(app, QStringLiteral("Source Files"))->addChild(file);
    writeFile(QStringLiteral("scripts/beside_base_only.ld"), "");
    const QString base = path("scripts/base.ld");
    ASSERT_TRUE(QFileInfo(system->getFileName(file, kCommon)).isRelative());
    EXPECT_TRUE(system->checkInputExists(file, kCommon, base, &builder, false));
    EXPECT_TRUE(builder.lines.isEmpty());
    EXPECT_TRUE(system->checkInputExists(file, kCommon, path("elsewhere/base.ld"), &builder, true));
    EXPECT_TRUE(builder.lines.isEmpty());
    EXPECT_FALSE(system->checkInputExists(file, kCommon, path("elsewhere/base.ld"), &builder, false));
    EXPECT_EQ(builder.lines, QStringList{"message " + path("elsewhere") + "/beside_base_only.ld does not exist."});
    EXPECT_TRUE(system->checkInputExists(app, kCommon, base, &builder, false)) << "a project names no input file";
}

TEST_F(BuildInputChecksTest, StepPropertiesOptionMapsAndKnownProperties)
{
    auto *warnings = new ProjectPropertyClass(QStringLiteral("warnings"), PropertyType::String, QString(), QString(),
                                              QString(), QString(), QString(), 0);
    warnings->addOption(QStringLiteral("-Wall"), QStringLiteral("All"));
    warnings->addOption(QStringLiteral("-Wnone"), QString());
    system->addOwnedClass(warnings);
    auto *other = new ProjectPropertyClass(QStringLiteral("other"), PropertyType::String, QString(), QString(),
                                           QString(), QString(), QString(), 0);
    other->addOption(QStringLiteral("-Wall"), QStringLiteral("Taken"));
    system->addOwnedClass(other);
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    QStringList options{"-O2", "-Wall", "-Wnone"};
    EXPECT_TRUE(system->applyOptionMap(app, kCommon, warnings, options));
    EXPECT_EQ(system->getElementPropertyValue(app, warnings, kCommon), QStringLiteral("All"));
    EXPECT_EQ(options.at(1), QString());
    EXPECT_EQ(options.at(2), QStringLiteral("-Wnone")) << "an option mapped to nothing stays";
    EXPECT_FALSE(system->applyOptionMap(app, kCommon, other, options)) << "a taken option is seen once";

    system->addToPropertySet(warnings, StandardProjectSystem::CompileC);
    EXPECT_TRUE(system->affectsStepKind(StandardProjectSystem::CompileC, warnings));
    EXPECT_FALSE(system->affectsStepKind(StandardProjectSystem::Link, warnings));
    EXPECT_FALSE(system->affectsStepKind(99, warnings));
    system->registeredStepProperties[3] = {warnings, other, warnings};
    StandardProjectSystem::ClassSet set{warnings};
    system->addRegisteredStepProperties(3, set);
    EXPECT_EQ(set, (StandardProjectSystem::ClassSet{warnings, other}));
    system->addRegisteredStepProperties(0, set);
    EXPECT_EQ(set.size(), 2u);

    EXPECT_FALSE(system->isKnownProperty(QStringLiteral("target_extra")));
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
    configuration.setAttribute(QStringLiteral("target_unlisted"), QStringLiteral("1"));
    EXPECT_FALSE(system->isLoaderConfiguration(&configuration));
}

TEST_F(BuildInputChecksTest, DependencyRecordsGoStale)
{
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    EXPECT_EQ(system->dependencyRecord(app, kCommon), nullptr);
    system->dependencyCache.push_back({app, QStringLiteral("Debug"), {QStringLiteral("a.h")}, false});
    EXPECT_EQ(system->dependencyRecord(app, kCommon), nullptr);
    ASSERT_NE(system->dependencyRecord(app, QStringLiteral("Debug")), nullptr);
    system->invalidateDependencies(app, QStringLiteral("Debug"));
    EXPECT_TRUE(system->dependencyRecord(app, QStringLiteral("Debug"))->stale);
    EXPECT_TRUE(system->dependencyRecord(app, QStringLiteral("Debug"))->dependencies.isEmpty());
}

/*
 * Creates the demo solution on disk and the project system that the model tests run against. SetUp
 * builds the system, adds two property classes and writes the files, but loads nothing, so a test
 * can still change the system or the solution file before it calls openSolution. The lookup
 * helpers work on whatever system and solution are current at the time of the call.
 */
#include "SolutionFixture.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// c_defines has a different value at each level, from the solution's Common and Base down to App's
// Debug and main.c, so a test can tell from the value where it was inherited. One file path is
// plain, one uses $(ProjectDir) and one is absolute, to cover the ways a path is resolved.
const char *const SolutionFixture::kSolutionText = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="8" version="2">
  <configuration Name="Common" c_defines="SOLUTION"/>
  <configuration Name="Base" c_defines="BASE" build_output_directory="base_out"/>
  <configuration Name="Debug" inherited_configurations="Base"/>
  <configuration Name="Release"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable" macros="Greeting=hello"/>
    <configuration Name="Debug" c_defines="APP_DEBUG" c_optimization="None"/>
    <folder Name="Source Files">
      <configuration Name="Common" filter="c;cpp"/>
      <file file_name="src/main.c">
        <configuration Name="Debug" c_defines="MAIN_DEBUG"/>
      </file>
      <file file_name="$(ProjectDir)/src/util.c"/>
    </folder>
    <folder Name="Generated" path="gen" filter="*.c" recurse="Yes" exclude="skip*"/>
  </project>
  <project Name="Lib">
    <configuration Name="Common" project_directory="lib" project_type="Library"/>
    <configuration Name="Base" c_optimization="Size"/>
    <file file_name="lib.c"/>
  </project>
  <project Name="Tools">
    <configuration Name="Common" project_type="Staging"/>
    <file file_name="/usr/include/stdio.h"/>
  </project>
</solution>
)";

void SolutionFixture::SetUp()
{
    // Ends SetUp early if there is no directory, since all the files below go into it.
    ASSERT_TRUE(directory.isValid());
    system = makeSystem();
    // The model reads these option names; the schema's pages come with their own classes.
    system->addOwnedClass(new PropertyClass(QStringLiteral("c_defines"), PropertyType::StringList, QString(),
                                            QString(), QString(), QString(), QString(), 0));
    // The default differs from the None and Size set in the solution, so an unset value can be
    // recognised.
    system->addOwnedClass(new PropertyClass(QStringLiteral("c_optimization"), PropertyType::String, QString(),
                                            QString(), QString(), QString(), QStringLiteral("Level 1"), 0));
    solutionFile = writeFile(QStringLiteral("demo.duz"), kSolutionText);
    writeFile(QStringLiteral("app/src/main.c"), "int main(void) { return 0; }\n");
    // Of these four files, the Generated folder's rules admit a.c and, by recursion, sub/b.c.
    // skipme.c matches the exclude pattern skip*, and notes.txt fails the *.c filter.
    writeFile(QStringLiteral("app/gen/a.c"), "");
    writeFile(QStringLiteral("app/gen/skipme.c"), "");
    writeFile(QStringLiteral("app/gen/notes.txt"), "");
    writeFile(QStringLiteral("app/gen/sub/b.c"), "");
}

std::unique_ptr<StandardProjectSystem> SolutionFixture::makeSystem()
{
    // The system gets the addresses of macros and helpers; both are declared before it in the
    // fixture, so they are destroyed after it.
    return std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"), QStringList(),
                                                   false, QString(), &helpers, QStringLiteral("/opt/quenmark"));
}

void SolutionFixture::TearDown()
{
    system->closeSolution();
}

QString SolutionFixture::writeFile(const QString &relativePath, const QByteArray &content)
{
    const QString file = path(relativePath);
    // Opening a file does not create missing folders, and mkpath also succeeds when they exist
    // already.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    // EXPECT and not ASSERT, because this function returns a value. The file is flushed and closed
    // when out goes out of scope, so it is complete for the caller.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    return file;
}

void SolutionFixture::openSolution()
{
    // Without a handler or a progress object; a load that fails throws out of here and fails the
    // test.
    system->expandTemplatedProjects(solutionFile, nullptr, nullptr, nullptr, true);
}

ProjectElement *SolutionFixture::project(const QString &name) const
{
    // Searches the solution loaded now, so a project has to be asked for again after a reload.
    return system->findProject(system->solution, name);
}

PropertyClass *SolutionFixture::propertyClass(const char *name) const
{
    // Gives null for a name that is not registered.
    return system->findPropertyClass(QString::fromLatin1(name));
}

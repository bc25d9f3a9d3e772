#pragma once
// The host side of an import as the IDE runs it, without windows: an ARM project system over the
// test's templates, the framework's helper object over it, and the installed plug-in loaded for
// one import. The tests then build what it wrote with tembrel and run it on ulbrac.
#include <ImportProjectHelperFunctionsImpl.h>

#include <base/core/SystemMacros.h>

#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <memory>

class ARMProjectSystem;

// Takes the one template that lists the device, else the template named beforehand, and selects
// the device in the project's "Target" group; records what the importer asked for and the
// messages it caused.
class TestImportHelpers : public ImportProjectHelperFunctionsImpl
{
public:
    using ImportProjectHelperFunctionsImpl::ImportProjectHelperFunctionsImpl;

    bool createProjectFromTemplate(QString &device, ProjectElement *parent, ProjectElement *project,
                                   const QStringList &configurations, const QString &kind) override;
    bool setTargetDevice(ProjectElement *project, const QString &configuration, const QString &device) override
    {
        targetRequests << configuration + QLatin1Char('=') + device;
        return ImportProjectHelperFunctionsImpl::setTargetDevice(project, configuration, device);
    }
    void reportMessage(const QString &text) override { messages << text; }
    void chooseTemplate(const QString &name) { templateName = name; }

    struct TemplateRequest
    {
        QString device;
        QStringList configurations;
        QString kind;
    };
    QList<TemplateRequest> templateRequests;
    // "configuration=device", one a target set.
    QStringList targetRequests;
    QStringList messages;
};

class ImportTestHost
{
public:
    explicit ImportTestHost(const QString &templatesFile);
    ~ImportTestHost();

    // The solution file the installed plug-in wrote, or empty with its error text; a solution it
    // left open is dropped, as the IDE drops it.
    QString import(const char *plugin, const QString &variant, const QString &fileName, QString &error);

    SystemMacros macros;
    std::unique_ptr<ARMProjectSystem> system;
    std::unique_ptr<TestImportHelpers> helpers;
};

// A package of templates in the folder: "FIXTURE_CM_EXE" (executable, its "Target" group lists
// ARMCM3 and ARMCM4, a board memory map and debug I/O, an include directory of its own),
// "FIXTURE_EXT_EXE" (an external GCC's), "FIXTURE_GNU_EXE" (Debian's arm-none-eabi-gcc for a Cortex-M4
// with its FPU, a "Debug" and an "Internal" configuration), "FIXTURE_CM_LIB" and "FIXTURE_ZRT_EXE"; the path of its
// templates file.
QString writeTemplatePackage(const QString &folder);

// Copies the folder's files, hidden ones too, at any depth, into a new folder; the new folder's path.
QString copyFolder(const QString &from, const QString &to);

// The compiler lines of a tembrel -echo run, by source file name: the -D and -I words of each.
struct CompileLine
{
    QStringList defines;
    QStringList includes;
};
QMap<QString, CompileLine> compileLines(const QByteArray &echoed);

// An import as a user runs it: over the installation's own templates, its program template
// chosen; what the plug-in returned and the messages it caused.
struct UserImport
{
    QString solution;
    QString error;
    QStringList messages;
};

// Builds the configuration of the imported solution with tembrel and returns the echoed output;
// the test fails when the build does, when the program is not written, or when a file element
// names a file that is not there or a file that another element names too.
QByteArray expectBuilds(const QString &solution, const QString &configuration, const QString &program);
// The same, and the sources compiled are those named, each compile line with the words given.
void expectProgram(const QString &solution, const QString &configuration, const QString &program,
                   const QStringList &sources, const QStringList &words);

// A plug-in's tests: a work folder with the template package, the host, and the plug-in's fixtures.
class ImportPluginTest : public ::testing::Test
{
protected:
    ImportPluginTest(const char *plugin, const char *variant) : plugin(plugin), variant(QLatin1String(variant)) {}

#ifdef QUENMARK_TEST_DATA
    // The fixture's folder copied into the work folder.
    QString copyFixture(const char *name)
    {
        return copyFolder(QStringLiteral(QUENMARK_TEST_DATA "/") + QLatin1String(name), work.filePath(QLatin1String(name)));
    }
#endif
    // Writes the file, and the folders it lies in, under the work folder.
    QString write(const char *name, const QByteArray &text);
    // Imports the workspace of a fixture folder copied by copyFixture: no error, the solution saved
    // beside it as "fixture.duz", and one template asked for, the ARMCM3 program's with "Debug" and
    // "Release" in the plug-in's variant. The solution's path; empty when the import went wrong.
    QString importWorkspace(const QString &folder, const char *workspace);
    // Imports a file the plug-in must refuse: no solution returned, saved or left open, and an
    // error that names the fault.
    void expectRefused(const char *name, const QByteArray &text, const char *fault);
    // The attribute of the saved solution's configuration element below the named project, or
    // "(none)" when the configuration or the attribute is not there.
    static QString saved(const QString &solution, const QString &project, const QString &configuration,
                         const char *name);
    QString import(const QString &file, QString &error) { return host.import(plugin, variant, file, error); }
    // The import of the file, which must give the solution named and no error.
    UserImport importAsUser(const QString &file, const QString &solution);
    // The saved values of the project's configuration, name by name.
    static void expectSaved(const QString &solution, const QString &project, const QString &configuration,
                            const QList<QPair<const char *, QString>> &values);

    QTemporaryDir work;
    ImportTestHost host{writeTemplatePackage(work.path())};

private:
    const char *plugin;
    QString variant;
};

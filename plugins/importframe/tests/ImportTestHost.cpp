/*
 * Runs project importers against a real project system and checks what they save and build.
 * ImportTestHost sets up the system and loads a plug-in for each import; the importer calls back
 * into TestImportHelpers, which records its template requests and answers them. The
 * ImportPluginTest methods write input files, import them and read attributes back from the saved
 * solution. The free functions prepare template packages and folders, run the builder and extract
 * the compile commands from its output. Most checks are non-fatal expectations, so code that
 * relies on a result tests it again.
 */
#include "ImportTestHost.h"

#include <ImportPluginLibrary.h>
#include <ImportProject.h>
#include <ImportTemplates.h>

#include <base/core/InstallDirectories.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyValueGroupClass.h>
#include <toolchain/arm/ARMProjectSystem.h>

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <ToolRun.h>

bool TestImportHelpers::createProjectFromTemplate(QString &device, ProjectElement *parent, ProjectElement *project,
                                                  const QStringList &configurations, const QString &kind)
{
    // Recorded before a template is looked for, so a request that is refused is still seen by the
    // tests.
    templateRequests.append({device, configurations, kind});
    ImportTemplates templates(system);
    XMLElement *chosen = nullptr;
    for (XMLElement *candidate : templates.executables(true))
        if (!device.isEmpty() && templates.deviceEntry(candidate, device))
            chosen = chosen ? nullptr : candidate;
    if (!chosen && !templateName.isEmpty())
        chosen = templates.templates().findTemplate(templateName, 0);
    // Without a template the importer gets false and the project is left as it was.
    if (!chosen)
        return false;
    applyImportTemplate(templates, chosen, parent, project, configurations);
    // As the IDE's property review does: the device becomes the project's "Target" entry.
    const QString common = commonConfigurationName();
    PropertyValueGroupClass *group =
        system->findPropertyGroup(project, common, QStringLiteral("Target"), system->usesCPlusPlus(project, common));
    // The property is set only if the group exists and has an entry for the device; an unknown
    // device leaves the template's own value in place.
    if (group && group->findGroupEntry(device))
        system->setPropertyValue(project, common, group, device);
    return true;
}

ImportTestHost::ImportTestHost(const QString &templatesFile)
{
    // Has to come first, because the next line reads the install directory back.
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tembrel"), 1);
    macros.addCorvelMacros(QTx::installDirectory());
    system = std::make_unique<ARMProjectSystem>(macros, templatesFile, QStringList(), true, false, nullptr,
                                                QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                                QStringLiteral("$(CorvelDir)"));
    // The helpers work on this system through a plain pointer, so they are created after it.
    helpers = std::make_unique<TestImportHelpers>(system.get());
}

ImportTestHost::~ImportTestHost() = default;

// Either step before the import can fail with a text in error and an empty result. The library is
// a local object, so whatever the caller keeps must be independent of the plug-in by the time this
// returns.
QString ImportTestHost::import(const char *plugin, const QString &variant, const QString &fileName, QString &error)
{
    ImportPluginLibrary library(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + QLatin1String(plugin) +
                                QStringLiteral(".so_x64"));
    if (!library.isLoaded()) {
        error = library.loadError();
        return QString();
    }
    ImportProject *importer = library.makeImporter(helpers.get(), variant);
    if (!importer) {
        error = QStringLiteral("failed to create importer");
        return QString();
    }
    QString solution = importer->importProject(fileName, error);
    // The importer's code lives in the plug-in, so it is deleted while the library is still there.
    library.deleteImporter(importer);
    // A string made from a literal in the plug-in may point into the plug-in's image. Detaching
    // copies the characters, so they outlast the library.
    error.detach();
    solution.detach();
    // An import can leave its solution open, and closing it lets the same host import again.
    if (system->solution)
        helpers->closeSolution();
    return solution;
}

// Writes a property-group file and a template file that refers to it, and returns the path of the
// latter, the form ImportTestHost's constructor takes. The folder must exist, since opening a file
// creates no directories. Both files are closed, and so written out, when the function returns.
QString writeTemplatePackage(const QString &folder)
{
    const QString board = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/board/");
    const QString groups = folder + QStringLiteral("/groups.xml");
    QFile groupsFile(groups);
    groupsFile.open(QIODevice::WriteOnly);
    groupsFile.write(R"(<property_groups><group name="Target" short="Target Device" default="ARMCM3">
  <groupEntry name="ARMCM3"><property name="arm_core_type" value="Cortex-M3"/></groupEntry>
  <groupEntry name="ARMCM4"><property name="arm_core_type" value="Cortex-M4"/></groupEntry>
</group></property_groups>
)");
    const QString templates = folder + QStringLiteral("/project_templates.xml");
    QFile templatesFile(templates);
    templatesFile.open(QIODevice::WriteOnly);
    // %1 becomes the path of the group file and %2 the board folder with its trailing slash.
    // Passing both to one arg call replaces them in a single pass, so a percent sign in the first
    // path is not taken for a placeholder. $(ProjectDir) is left as it is.
    templatesFile.write(QStringLiteral(R"(<!DOCTYPE Project_Templates_File>
<projects>
  <project template_name="FIXTURE_CM_EXE" type="Executable" template_target="8">
    <configuration name="Debug"/>
    <configuration name="Release"/>
    <property name="property_groups_file_path" value="%1"/>
    <property name="arm_target_device_name" value="MPS2 AN385"/>
    <property name="arm_link_debugio_type" value="Breakpoint"/>
    <property name="debug_startup_completion_point" value="main"/>
    <property name="linker_memory_map_file" value="%2MPS2_AN385_MemoryMap.xml"/>
    <property name="linker_section_placement_file" value="%2flash_placement.xml"/>
    <property name="c_user_include_directories" value="$(ProjectDir)/template_include"/>
    <property name="gcc_optimization_level" value="Level 1" choose="yes"/>
    <propertygroup name="Target" value="ARMCM3" choose="Yes"/>
  </project>
  <project template_name="FIXTURE_CM_LIB" type="Library" template_target="8">
    <configuration name="Debug"/>
    <configuration name="Release"/>
  </project>
  <project template_name="FIXTURE_EXT_EXE" type="Executable" template_target="8">
    <property name="use_external_gcc" value="Yes"/>
  </project>
  <project template_name="FIXTURE_GNU_EXE" type="Executable" template_target="8">
    <configuration name="Debug"/>
    <configuration name="Internal"/>
    <property name="use_external_gcc" value="Yes"/>
    <property name="build_toolchain_directory" value="/usr/bin"/>
    <property name="gcc_prefix" value="arm-none-eabi-"/>
    <property name="gcc_target" value="arm-none-eabi"/>
    <property name="arm_core_type" value="Cortex-M4"/>
    <property name="arm_fpu_type" value="FPv4-SP-D16"/>
  </project>
  <project template_name="FIXTURE_ZRT_EXE" type="Executable" template_target="8">
    <property name="property_groups_file_path" value="%1"/>
  </project>
  <configurations>
    <configuration name="Debug"><property name="gcc_optimization_level" value="None"/></configuration>
    <configuration name="Release"><property name="gcc_optimization_level" value="Level 2 for size"/></configuration>
  </configurations>
</projects>
)")
                            .arg(groups, board)
                            .toUtf8());
    return templates;
}

// The source must be given without a trailing slash: for /a/src, the file /a/src/x/y.c keeps
// "/x/y.c", which is appended to the target. Hidden files are copied too, empty folders are not.
QString copyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = to + file.mid(from.size());
        // QFile::copy creates no folders, so the parent is made first. It does not overwrite
        // either: a file already in the target stays.
        QDir().mkpath(QFileInfo(copy).path());
        QFile::copy(file, copy);
    }
    return to;
}

// Collects defines and include folders for each source from the echoed compiler commands. "/x/cc1
// -DA=1 -I/inc /src/main.c" gives the entry main.c with A=1 and /inc. Keys are bare file names in
// sorted order, so a later source of the same name in another folder replaces the earlier entry.
QMap<QString, CompileLine> compileLines(const QByteArray &echoed)
{
    QMap<QString, CompileLine> lines;
    static const QRegularExpression source(QStringLiteral("^[^ ]+\\.(c|cpp|s)$"));
    for (const QByteArray &line : echoed.split('\n')) {
        const QStringList words = QString::fromLocal8Bit(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only the compiler proper counts; driver, assembler and linker lines are passed over.
        if (words.isEmpty() || !(words.first().endsWith(QLatin1String("/cc1")) ||
                                 words.first().endsWith(QLatin1String("/cc1plus"))))
            continue;
        CompileLine compile;
        QString file;
        for (const QString &word : words) {
            if (word.startsWith(QLatin1String("-D")))
                compile.defines << word.mid(2);
            else if (word.startsWith(QLatin1String("-I")))
                compile.includes << word.mid(2);
            else if (word.startsWith(QLatin1Char('/')) && source.match(word).hasMatch())
                file = word;
        }
        // A compiler line without a source leaves no entry.
        if (!file.isEmpty())
            lines.insert(QFileInfo(file).fileName(), compile);
    }
    return lines;
}

// Creates missing parent folders, so the name may contain a path below the work folder. Existing
// content is replaced, and the file is closed on return, ready for an importer.
QString ImportPluginTest::write(const char *name, const QByteArray &text)
{
    const QString path = work.filePath(QLatin1String(name));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size()) << name;
    return path;
}

// Gives "(none)" for an unreadable file as well as for a missing project, configuration or
// attribute. An attribute saved as an empty text therefore stays distinct from one that was not
// saved.
QString ImportPluginTest::saved(const QString &solution, const QString &project, const QString &configuration,
                                const char *name)
{
    QDomDocument document;
    QFile file(solution);
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("(none)");
    const QDomNodeList projects = document.elementsByTagName(QStringLiteral("project"));
    for (int i = 0; i < projects.size(); ++i) {
        if (projects.at(i).toElement().attribute(QStringLiteral("Name")) != project)
            continue;
        // Only direct children are considered, so a configuration nested deeper in the project is
        // not mistaken for the project's own.
        for (QDomElement child = projects.at(i).firstChildElement(QStringLiteral("configuration")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("configuration")))
            if (child.attribute(QStringLiteral("Name")) == configuration)
                return child.attribute(QLatin1String(name), QStringLiteral("(none)"));
    }
    return QStringLiteral("(none)");
}

// Expects the solution as fixture.duz beside the workspace and exactly one template request.
// Nothing here clears the recorded requests, so a second import on the same host would count two.
QString ImportPluginTest::importWorkspace(const QString &folder, const char *workspace)
{
    QString error;
    const QString solution = import(folder + QLatin1Char('/') + QLatin1String(workspace), error);
    const QString expected = folder + QStringLiteral("/fixture.duz");
    const QList<TestImportHelpers::TemplateRequest> &requests = host.helpers->templateRequests;
    EXPECT_EQ(error, "");
    EXPECT_EQ(solution, expected);
    EXPECT_EQ(requests.size(), 1) << "the library takes no template";
    // The expectations above do not stop the test, and requests[0] must not be touched when the
    // list is empty. An empty result tells the caller to go no further.
    if (!error.isEmpty() || solution != expected || requests.size() != 1)
        return QString();
    EXPECT_EQ(requests[0].device, "ARMCM3");
    EXPECT_EQ(requests[0].configurations, QStringList({"Debug", "Release"}));
    EXPECT_EQ(requests[0].kind, variant);
    return solution;
}

// A refusal means an empty result, an error containing the given text, no solution file and no
// open solution. baseName ends at the first dot, so app.v2.xml is checked against app.duz.
void ImportPluginTest::expectRefused(const char *name, const QByteArray &text, const char *fault)
{
    QString error;
    const QString file = write(name, text);
    EXPECT_EQ(import(file, error), "") << name;
    EXPECT_TRUE(error.contains(QLatin1String(fault))) << name << ": " << error.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath(QFileInfo(file).baseName() + ".duz"))) << name;
    EXPECT_EQ(host.system->solution, nullptr);
}

UserImport ImportPluginTest::importAsUser(const QString &file, const QString &solution)
{
    // A separate host with the installed templates is used, so the fixture's own host and its
    // recorded requests stay untouched.
    ImportTestHost installed(QStringLiteral(QUENMARK_INSTALL_DIR "/targets/project_templates.xml"));
    installed.helpers->chooseTemplate(QStringLiteral("CORTEX_M_EXE"));
    UserImport result;
    result.solution = installed.import(plugin, variant, file, result.error);
    // Copied out because the host and its helpers end with this function.
    result.messages = installed.helpers->messages;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.solution, solution);
    return result;
}

// Each value is read from the saved file through saved, so expecting "(none)" checks that an
// attribute is absent.
void ImportPluginTest::expectSaved(const QString &solution, const QString &project, const QString &configuration,
                                   const QList<QPair<const char *, QString>> &values)
{
    for (const auto &value : values)
        EXPECT_EQ(saved(solution, project, configuration, value.first), value.second) << value.first;
}

// The sources must be listed as bare file names in sorted order, since they are compared with the
// keys of a QMap. The words may appear anywhere in the build output.
void expectProgram(const QString &solution, const QString &configuration, const QString &program,
                   const QStringList &sources, const QStringList &words)
{
    const QByteArray built = expectBuilds(solution, configuration, program);
    EXPECT_EQ(compileLines(built).keys(), sources) << built.toStdString();
    for (const QString &word : words)
        EXPECT_TRUE(built.contains(word.toLatin1())) << word.toStdString();
}

// Checks that the files named in the solution exist before building, so a wrong path is reported
// by name and not just as a failed build. The echoed output is returned for compileLines.
QByteArray expectBuilds(const QString &solution, const QString &configuration, const QString &program)
{
    QDomDocument document;
    QFile file(solution);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file)) << solution.toStdString();
    const QDomNodeList projects = document.elementsByTagName(QStringLiteral("project"));
    for (int i = 0; i < projects.size(); ++i) {
        const QDomElement project = projects.at(i).toElement();
        QString directory = QFileInfo(solution).path();
        const QDomElement common = project.firstChildElement(QStringLiteral("configuration"));
        // File names are relative to the project directory, which is itself relative to the
        // solution's folder. It is read only from a leading Common configuration; otherwise the
        // solution's folder is used.
        if (common.attribute(QStringLiteral("Name")) == QLatin1String("Common"))
            directory = QDir(directory).absoluteFilePath(common.attribute(QStringLiteral("project_directory")));
        // Started anew for each project, so two projects may share a file but one may not list it
        // twice.
        QSet<QString> seen;
        const QDomNodeList files = project.elementsByTagName(QStringLiteral("file"));
        for (int j = 0; j < files.size(); ++j) {
            // Cleaning folds spellings such as a/../b.c and b.c into one path, so that the
            // duplicate check sees them as the same file.
            const QString path = QDir::cleanPath(QDir(directory).absoluteFilePath(
                files.at(j).toElement().attribute(QStringLiteral("file_name"))));
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString() << " is named but not there";
            EXPECT_FALSE(seen.contains(path)) << path.toStdString() << " is named twice";
            seen.insert(path);
        }
    }
    // The -echo option matters: compileLines and the word checks of expectProgram need the
    // commands in the output.
    const ToolResult built = runTool(QStringLiteral("tembrel"), {solution, QStringLiteral("-config"), configuration,
                                                                 QStringLiteral("-echo")});
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    return built.out;
}

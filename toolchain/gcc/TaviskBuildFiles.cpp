// The files the maker system's compile and link steps write besides their outputs: object names
// with link-time optimisation and precompiled headers, module interfaces and the side files a clean
// deletes.
#include "TaviskGCCProjectSystem.h"

#include "DependencyRecord.h"
#include "PropertyClass.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kGcc = QStringLiteral("gcc");
const QString kYes = QStringLiteral("Yes");
}

// Compile steps get special names in two cases, bitcode and precompiled headers; other compile
// steps and all other actions take the base class's name. cleanFiles calls this too, to find the
// folders that hold objects.
QString TaviskGCCProjectSystem::outputPathFor(int action, ProjectElement *element, const QString &configuration,
                                               bool makeAbsolute)
{
    if (action != CompileC && action != CompileCpp)
        return GCCProjectSystem::outputPathFor(action, element, configuration, makeAbsolute);
    // Any variant other than gcc takes the non-gcc side of the tests below.
    const bool gcc = getPropertyValue(element, armCompilerVariant, configuration) == kGcc;
    // Clang writes bitcode for link-time optimisation.
    if (!gcc && isSet(element, linkTimeOptimization, configuration)) {
        // The object name comes from a pattern with macros. Overriding OBJ in this local map makes
        // a pattern that ends in that macro come out with .bc, while the rest of the name follows
        // the configured pattern.
        MacroMap macros = getMacros(element, configuration);
        macros.insert(QStringLiteral("OBJ"), QStringLiteral(".bc"));
        const QString path = distinctObjectPath(
            element, configuration,
            systemMacros->replaceMacros(macros, namedPropertyValue(element, "build_object_file_name", configuration),
                                        true, true));
        return makeAbsolute ? absoluteToProject(element, path) : path;
    }
    // An element without a project stands in for the project in the two tests that follow.
    ProjectElement *project = projectOf(element);
    // The element's own mark first: the walk for the project's first header costs the whole project.
    if (element && isSet(element, gccPrecompiledHeader, configuration) &&
        getPropertyValue(project ? project : element, gccEnablePrecompiledHeader, configuration) != QLatin1String("No") &&
        findPrecompiledHeaderFile(project ? project : element, configuration) == element) {
        // The suffix is added to the header's full name, so config.h gives config.h.gch with gcc
        // and config.h.pch otherwise. The result lies beside the header, where gcc looks for a
        // .gch when the header is included.
        const QString header = getFileName(element, configuration);
        return (makeAbsolute ? absoluteToProject(element, header) : header) +
               (gcc ? QStringLiteral(".gch") : QStringLiteral(".pch"));
    }
    return GCCProjectSystem::outputPathFor(action, element, configuration, makeAbsolute);
}

// An empty path stays empty rather than turning into the project directory, and an absolute one is
// returned as it is. With the base directory /work/app, out/a.o becomes /work/app/out/a.o.
QString TaviskGCCProjectSystem::absoluteToProject(ProjectElement *element, const QString &path)
{
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return baseDirectory(projectOf(element)) + QLatin1Char('/') + path;
}

// Side outputs and files to clean are one list, so a name added to cleanFiles is also reported
// here.
void TaviskGCCProjectSystem::additionalOutputFiles(ProjectElement *element, const QString &configuration, int action,
                                                   const QString &output, QStringList &files)
{
    cleanFiles(element, configuration, action, output, files);
}

// Appends to the list and leaves its earlier entries alone. Past the hand-over to the base class,
// each name goes through addExisting, so the result depends on what is on disk at the time of the
// call. The step's main output is not added here; it serves to derive the other names.
void TaviskGCCProjectSystem::cleanFiles(ProjectElement *element, const QString &configuration, int action,
                                        const QString &output, QStringList &files)
{
    if (usesExternalGcc(element, configuration) || usesCompilerDriver(element, configuration)) {
        GCCProjectSystem::cleanFiles(element, configuration, action, output, files);
        return;
    }
    const auto is = [&](const char *name, const QString &value) {
        return namedPropertyValue(element, name, configuration) == value;
    };
    const auto intermediate = [&](const char *suffix) {
        return intermediateFileName(element, configuration, output, QLatin1String(suffix), false);
    };
    // An empty name, a missing file or a directory is dropped, so the cases below can offer names
    // without checking them first.
    const auto addExisting = [&](const QString &path) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            files.append(path);
    };
    const bool lto = isSet(element, linkTimeOptimization, configuration);
    const bool gcc = getPropertyValue(element, armCompilerVariant, configuration) == kGcc;
    const bool preprocessProject = getProjectType(element, configuration) == QLatin1String("Preprocess");
    const bool keepPreprocessed = isSet(element, armKeepPreprocessorOutput, configuration);
    // The records of the project's dependency files and option digests, beside them: in its
    // intermediate directory and in every folder that holds one of its objects.
    const auto recordsOfDependencies = [&] {
        // Objects in one folder share a record: out/a.o and out/b.o both lead to the record of
        // out, which is listed once. Paths are made absolute before the comparison.
        QStringList records;
        const auto add = [&](const QString &file) {
            const QString record = DependencyRecord::recordPath(QFileInfo(absoluteToProject(element, file)).path());
            if (!records.contains(record))
                records.append(record);
        };
        // The .d name is wanted just for its directory; the file itself need not exist.
        add(intermediate(".d"));
        QList<ProjectElement *> sources;
        // The walk starts at the project, not at the element, because the records cover the
        // objects of all its sources.
        collectFileElements(sources, firstChildElement(projectOf(element)));
        for (ProjectElement *source : sources) {
            const int compile = buildActionFor(source, configuration, 0);
            if (!isCompileAction(compile))
                continue;
            // Going through outputPathFor keeps this in step with the bitcode and precompiled
            // header names, so a header compiled beside its source adds that source folder.
            const QString object = outputPathFor(compile, source, configuration, false);
            // The object and its dependency file may lie in different folders, so both are added.
            add(object);
            add(dependencyFileName(source, configuration, object, true, false));
        }
        return records;
    };
    const auto indirectFile = [&] {
        return linkerIndirectFileName(element, configuration, output, QStringLiteral("_files.ind"), false);
    };
    switch (action) {
    case CompileC:
    case CompileCpp:
        // The suffix follows the whole output name here, not its base name: main.o gives
        // main.o.debug.o.
        if (gcc && lto && is("build_debug_information", kYes) &&
            getPropertyValue(element, gccDebuggingLevel, configuration) != QLatin1String("None"))
            addExisting(output + QStringLiteral(".debug.o"));
        // The stack-usage files are kept with the assembly they were named after.
        if (isSet(element, armKeepAssembly, configuration) && !lto)
            for (const char *suffix : {".asm", ".su", ".ci"})
                addExisting(intermediate(suffix));
        // The suffix follows the language of the step. A project of type Preprocess lists no _PP
        // file, whatever the keep property says.
        if (!preprocessProject && keepPreprocessed)
            addExisting(intermediate(action == CompileC ? "_PP.c" : "_PP.cpp"));
        if (is("asm_generate_listing_file", kYes))
            addExisting(intermediate(".lst"));
        if (action == CompileCpp && isSet(element, gccEnableModules, configuration)) {
            addExisting(moduleInterfaceFileName(element, configuration));
            addExisting(intermediate(".modmap"));
        }
        break;
    case Assemble:
        if (!preprocessProject && isSet(element, armPreprocessAssemblyCode, configuration) && keepPreprocessed)
            addExisting(intermediate("_PP.s"));
        if (is("asm_generate_listing_file", kYes))
            addExisting(intermediate(".lst"));
        break;
    // The records are shared by many objects, so they go with the link or archive step and not
    // with a single compile step.
    case LinkExecutable: {
        for (const QString &record : recordsOfDependencies())
            addExisting(record);
        QString script;
        // The .ld and .ld.cmd names are considered when no linker script is located. A located
        // script's path is not read afterwards, so that script does not enter the list of files to
        // delete.
        if (!locateLinkerScript(element, configuration, script, nullptr)) {
            if (isSet(element, keepLinkerScriptFile, configuration))
                addExisting(intermediate(".ld"));
            // The ldmake command outlives a script the link deleted.
            addExisting(intermediate(".ld.cmd"));
        }
        if (isSet(element, linkerKeepIndirectFiles, configuration))
            addExisting(indirectFile());
        // Three link-time optimisation files are looked for with any compiler, and three more with
        // gcc.
        if (lto && isSet(element, linkKeepLtoFiles, configuration)) {
            for (const char *suffix : {"_link.ind", "_lto.s", "_lto.o"})
                addExisting(intermediate(suffix));
            if (gcc)
                for (const char *suffix : {".res", "_lto.ind", "_lto.txt"})
                    addExisting(intermediate(suffix));
        }
        if (isSet(element, linkerLogFile, configuration)) {
            // Just the last suffix is cut: app.v2.elf gives app.v2.log. This has to remain the
            // name that appendBrannocLinkerOptions passes with --log-file, or a clean would miss
            // the log.
            const QFileInfo info(output);
            addExisting(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".log"));
        }
        break;
    }
    case ArchiveLibrary:
        for (const QString &record : recordsOfDependencies())
            addExisting(record);
        if (isSet(element, linkerKeepIndirectFiles, configuration))
            addExisting(indirectFile());
        break;
    default:
        break;
    }
}

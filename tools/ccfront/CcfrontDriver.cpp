#include "CcfrontDriver.h"

#include "ARMProjectSystem.h"
#include "BuildFlags.h"
#include "CcfrontArgParseARM.h"
#include "CcfrontCopyStream.h"
#include "CcfrontTemporaries.h"
#include "Idler.h"
#include "ProjectSystemBuilder.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "SystemMacros.h"
#include "ccfrontBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

QString yesNo(bool value)
{
    return value ? kYes : kNo;
}

// The first "libcxx" group of the project's property groups follows the program's name and
// the project's exception setting.
void selectCppLibrary(CcfrontArgParseARM &p, bool cpp)
{
    for (PropertyValueGroupClass *group : p.system->propertyGroupProperties(p.project, kCommon))
        if (group->name() == QLatin1String("libcxx")) {
            const QString entry = !cpp ? kNo
                                  : p.value("cpp_enable_exceptions") == kYes ? kYes
                                                                           : QStringLiteral("Yes (No Exceptions)");
            p.system->setPropertyValue(p.project, kCommon, group, entry);
            return;
        }
}

// "-pch" or a header "-x" makes the last file a precompiled header; "-include-pch" names one
// that each compile includes.
void usePrecompiledHeader(CcfrontArgParseARM &p)
{
    if (p.precompileHeader) {
        p.set("gcc_enable_precompiled_header", kYes);
        if (p.currentFile) {
            p.set("gcc_precompiled_header", kYes, p.currentFile);
            // A header typed by its suffix has no compile of its own: it is compiled in the
            // project's language, as the cross compiler does.
            const QString type = p.system->fileType(p.currentFile, kCommon);
            if (type != QLatin1String("C") && type != QLatin1String("C++"))
                p.set("file_type", p.value("is_cpp_project") == kYes ? QStringLiteral("C++") : QStringLiteral("C"),
                      p.currentFile);
        }
    } else if (!p.precompiledHeaderFileName.isEmpty()) {
        p.set("gcc_enable_precompiled_header", kYes);
        ProjectElement *header = p.system->addFile(p.project, p.precompiledHeaderFileName);
        p.set("gcc_precompiled_header", kYes, header);
        p.set("build_exclude_from_build", kYes, header);
    }
}

// Whether the output is a C++ module interface that "-fmodule-file=" names ("module=file").
bool buildsNamedModule(CcfrontArgParseARM &p)
{
    PropertyClass *modules = p.system->findPropertyClass(QStringLiteral("gcc_additional_modules"));
    if (!modules || p.outputFileName.isEmpty())
        return false;
    for (const QString &part : p.system->getExpandedPropertyValue(p.project, modules, kCommon).split(QLatin1Char(';')))
        if (part.mid(part.indexOf(QLatin1Char('=')) + 1) == p.outputFileName)
            return true;
    return false;
}

void setUpProject(CcfrontArgParseARM &p)
{
    p.system->systemMacros->addPackageMacros(p.packagesDirectory);
    const bool cpp = p.invocationName == QLatin1String("ccfront++") ||
                     p.invocationName == QLatin1String("ccfront++-brannoc");
    if (cpp)
        p.set("is_cpp_project", kYes);
    selectCppLibrary(p, cpp);
    // Intermediate files live in the private directory: nothing but the requested output
    // appears in the user's directory, and parallel runs there never meet.
    p.set("build_intermediate_directory", CcfrontTemporaries::instance().directory());
    p.set("build_output_directory", QString());
    p.set("use_compiler_driver", kNo);
    if (p.compileOnly || p.preprocessOnly) {
        p.set("project_type", QStringLiteral("Object file"));
        // As typed, so that the dependency file names the object as the make rule does.
        p.set("build_object_file_name",
              p.outputFileName.isEmpty() ? QStringLiteral("$(InputName)$(OBJ)") : p.outputFileName);
        p.set("arm_linker_variant", QStringLiteral("None"));
        p.set("arm_linker_heap_size", QStringLiteral("None"));
        usePrecompiledHeader(p);
    } else if (p.archive) {
        p.set("project_type", QStringLiteral("Library"));
        if (PropertyClass *output = p.system->findPropertyClass(QStringLiteral("build_output_file_name")))
            output->makeLibraryOutputFileName();
        p.set("build_output_file_name", QDir::current().absoluteFilePath(p.outputFileName));
    } else {
        p.set("project_type", QStringLiteral("Executable"));
        if (PropertyClass *output = p.system->findPropertyClass(QStringLiteral("build_output_file_name")))
            output->makeBuildOutputFileName();
        p.set("build_output_file_name", QDir::current().absoluteFilePath(p.outputFileName));
        p.set("link_include_standard_libraries",
              yesNo(p.linkStandardLibraries || p.linkLibGcc || p.linkLibM || p.linkLibC));
        // Only ever "Yes": the generated linker script needs the stack and heap symbols of every link.
        if (p.supplyLibrarySymbols)
            p.set("link_supply_library_linker_symbols", kYes);
    }
    p.set("build_debug_information", yesNo(p.debugInformation));
    p.set("c_enforce_ansi_checking", yesNo(p.ansi));
    p.set("linker_map_file", yesNo(p.mapFile));
    if (buildsNamedModule(p))
        p.set("is_cpp_module", kYes);
    p.system->refresh();
    if (!p.dependencyFileName.isEmpty()) {
        p.set("build_generate_dependency_file",
              p.userHeaderDependencies ? QStringLiteral("User Header Files Only") : kYes);
        p.set("build_dependency_file_name", p.dependencyFileName);
    } else if (p.dependencies || p.userHeaderDependencies) {
        p.set("build_generate_dependency_file",
              p.userHeaderDependencies ? QStringLiteral("User Header Files Only") : kYes);
        // The default name lies among the intermediate files, which go with the private directory:
        // the file is named after its source in the working directory instead.
        p.set("build_dependency_file_name", QDir::current().absoluteFilePath(QStringLiteral("$(InputName).d")));
    } else {
        p.set("build_generate_dependency_file", kNo);
    }
    if (p.dryRun)
        p.verbose = true;
}

// Copies a file to standard output.
void copyToStandardOutput(const QString &fileName)
{
    FILE *in = fopen(fileName.toLocal8Bit().constData(), "rb");
    if (!in)
        return;
    copyStream(in, stdout);
    fclose(in);
    fflush(stdout);
}

// The file named last (an input or a "-T" script) is preprocessed; "-o" names the result,
// which stays, and without it the text goes to standard output.
void preprocess(CcfrontArgParseARM &p, ccfrontBuilder &builder)
{
    ProjectElement *source = p.currentFile;
    // The predefined macros need no source: a file that is not there gives way to an empty one.
    if (p.dumpDefines && (!source || !p.system->elementFileExists(source, kCommon))) {
        // The C++ driver names give the C++ predefined macros.
        const bool cpp = p.value("is_cpp_project") == kYes;
        const QString empty = CcfrontTemporaries::instance().newFile(QStringLiteral("empty"),
                                                                     cpp ? QStringLiteral(".cpp") : QStringLiteral(".c"));
        source = p.system->addFile(p.project, empty);
        if (!p.fileType.isEmpty())
            p.set("file_type", p.fileType, source);
    }
    const QString requested = p.outputFileName.isEmpty()
                                  ? CcfrontTemporaries::instance().newFile(QStringLiteral("pp"), QStringLiteral(".i"))
                                  : QDir::current().absoluteFilePath(p.outputFileName);
    const QString produced = p.system->preprocessCommand(source, kCommon, p.dumpDefines, requested, &builder);
    if (p.outputFileName.isEmpty() && !produced.isEmpty())
        copyToStandardOutput(produced);
}

// The intermediate files a "-k" option asks for move from the private directory into the
// working directory once the build has made them, as the cross compiler's saved temporaries do.
void keepRequestedFiles(CcfrontArgParseARM &p)
{
    static const struct
    {
        const char *property;
        std::initializer_list<const char *> endings;
    } kept[] = {{"arm_keep_assembly", {".asm"}},
                {"arm_keep_preprocessor_output", {"_PP.c", "_PP.cpp", "_PP.s"}},
                {"keep_linker_script_file", {".ld"}},
                {"linker_keep_indirect_files", {".ind"}},
                {"link_keep_lto_files", {"_lto.s", "_lto.o", "_lto.txt", ".res"}}};
    QStringList endings;
    for (const auto &kind : kept)
        if (p.value(kind.property) == kYes)
            for (const char *ending : kind.endings)
                endings.append(QLatin1String(ending));
    if (endings.isEmpty())
        return;
    // Sources of one name keep theirs in folders below, which they keep here.
    const QDir temporaries(CcfrontTemporaries::instance().directory());
    QDirIterator files(temporaries.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString name = files.fileName();
        if (std::any_of(endings.cbegin(), endings.cend(), [&name](const QString &e) { return name.endsWith(e); })) {
            const QString target = QDir::current().absoluteFilePath(temporaries.relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::remove(target);
            if (!QFile::rename(file, target))
                fprintf(stderr, "cannot keep %s\n", target.toLocal8Bit().constData());
        }
    }
}
} // namespace

void buildProject(CcfrontArgParseARM &p)
{
    setUpProject(p);
    ProjectSystemBuilder runner(p.system);
    ccfrontBuilder builder(&runner, p.verbose, p.dryRun, p.noStderr);
    if (p.preprocessOnly) {
        preprocess(p, builder);
    } else {
        Builder *builders[] = {&builder};
        Idler idler;
        // No clean pass follows: the objects of a link or archive go with the private directory.
        runner.build(p.project, kCommon, 1, builders, &idler,
                     BuildFlag::Rebuild | BuildFlag::Quiet | BuildFlag::NoAnnouncement, false, false);
    }
    if (builder.errorCount() != 0) {
        fprintf(stderr, "There were %d build errors\n", builder.errorCount());
        exitDriver(1);
    }
    if (!p.dryRun)
        keepRequestedFiles(p);
}

// How one source file is parsed without producing an object: the options of the tools that read
// sources as its compiler does, and the syntax-check step.
#include "GCCProjectSystem.h"
#include "Builder.h"
#include "ExportBuilder2.h"
#include "JSONValue.h"

#include <QFileInfo>
#include <QTextStream>

namespace {
const QString kYes = QStringLiteral("Yes");
const QString kNone = QStringLiteral("None");
} // namespace

// Builds on the standard options, then adds what clangArguments finds, and last the precompiled
// header. A null element gives an empty list.
QStringList GCCProjectSystem::languageOptions(ProjectElement *element, const QString &configuration)
{
    if (!element)
        return {};
    QStringList options = StandardProjectSystem::languageOptions(element, configuration);
    options += clangArguments(element, configuration);
    const QString language = fileType(element, configuration);
    // Other languages, such as assembly, get no forced header.
    if (language == QLatin1String("C") || language == QLatin1String("C++")) {
        QString header;
        ProjectElement *headerElement = precompiledHeaderOf(element, configuration, header);
        // The header itself is left out, otherwise parsing it would include it a second time from
        // the command line.
        if (headerElement && headerElement != element)
            options << QStringLiteral("-include") << header;
    }
    return options;
}

// Adds only what the parse needs beyond the standard options: the standard, exceptions, RTTI and
// the module files. Languages other than C and C++ get at most the -U option.
QStringList GCCProjectSystem::clangArguments(ProjectElement *element, const QString &configuration)
{
    QStringList options;
    if (!element)
        return options;
    // Clang then sees the file as GCC compiles it.
    if (compilesWithGCC(element, configuration))
        options.append(QStringLiteral("-U__clang__"));
    const QString language = fileType(element, configuration);
    if (language == QLatin1String("C")) {
        const QString standard = getPropertyValue(element, gccCLanguageStandard, configuration);
        // Empty and "None" both leave the language standard to the parser's default.
        if (!standard.isEmpty() && standard != kNone)
            options.append(QStringLiteral("-std=") + standard);
    } else if (language == QLatin1String("C++")) {
        // The two switches are read from opposite sides: exceptions add options only for "Yes",
        // RTTI only for "No". Any other value leaves the default in force.
        if (valueOf(element, "cpp_enable_exceptions", configuration) == kYes)
            options << QStringLiteral("-fcxx-exceptions") << QStringLiteral("-fexceptions");
        if (valueOf(element, "cpp_enable_rtti", configuration) == QLatin1String("No"))
            options.append(QStringLiteral("-fno-rtti"));
        const QString standard = getPropertyValue(element, gccCplusplusLanguageStandard, configuration);
        if (!standard.isEmpty() && standard != kNone)
            options.append(QStringLiteral("-std=") + standard);
        if (isSet(element, gccEnableModules, configuration) && !dependencyScan) {
            ModuleEntries entries;
            // The file's own object path is passed as well, so a module that this file provides is
            // among the entries too.
            moduleMapperEntries(element, configuration, outputPathFor(CompileCpp, element, configuration, false),
                                entries);
            const QString directory = baseDirectory(element);
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
                // Entry paths are taken relative to the base directory. The map names objects,
                // while Clang reads a .pcm, so obj/a.o becomes obj/a.pcm under that directory; a
                // path with another ending is kept.
                QString file = directory + QLatin1Char('/') + entry.value();
                if (file.endsWith(QLatin1String(".o")))
                    file = file.left(file.size() - 2) + QStringLiteral(".pcm");
                // A module that has not been built yet is left out, because Clang reports an error
                // for a named module file it can't open.
                if (QFileInfo::exists(file))
                    options.append(QStringLiteral("-fmodule-file=") + entry.key() + QLatin1Char('=') + file);
            }
        }
    }
    return options;
}

QStringList GCCProjectSystem::languageServiceOptions(ProjectElement *element, const QString &configuration)
{
    QStringList options;
    // The null target makes preprocessorOptions stop before the dependency-file options, as
    // nothing is built here.
    preprocessorOptions(element, configuration, buildActionFor(element, configuration, 0), QString(), options, false);
    return options;
}

// Assembles a driver command of its own instead of reusing the compile step, and runs it between
// beginStep and endStep so that its messages belong to this step.
void GCCProjectSystem::syntaxCheckCommand(ProjectElement *element, const QString &configuration, Builder *builder)
{
    const QString directory = baseDirectory(element);
    const QString file = getFileName(element, configuration);
    const int action = buildActionFor(element, configuration, 0);
    const bool clang = isSet(element, useClangNotGcc, configuration);
    QStringList arguments;
    // The action chosen for the file selects the driver: CompileCpp takes the C++ one, everything
    // else the C one.
    arguments.append(expandMacros(
        element, action == CompileCpp ? QStringLiteral("$(GPLUSPLUS)") : QStringLiteral("$(GCC)"), configuration));
    // Unlike the compile, the target is named even when it is empty.
    if (clang)
        arguments.append(QStringLiteral("--target=") + getExpandedPropertyValue(element, gccTarget, configuration));
    arguments.append(QStringLiteral("-c"));
    if (action == CompileCpp) {
        // Only an explicit "No" is passed on; for any other value the driver's own default holds.
        if (valueOf(element, "cpp_enable_exceptions", configuration) == QLatin1String("No"))
            arguments.append(QStringLiteral("-fno-exceptions"));
        if (valueOf(element, "cpp_enable_rtti", configuration) == QLatin1String("No"))
            arguments.append(QStringLiteral("-fno-rtti"));
    }
    platformCompileOptions(element, configuration, CompileC, QString(), arguments, builder);
    // A null target again, so that the check does not write a dependency file over the one from
    // the real compile.
    preprocessorOptions(element, configuration, action, QString(), arguments, false);
    // -fsyntax-only stops the driver after parsing. No object appears, which is why runCommand is
    // given an empty output name below.
    arguments << QStringLiteral("-fsyntax-only") << file;
    builder->beginStep(element, QStringLiteral("Checking Syntax ") + elementName(element), configuration, 0);
    builder->runCommand(directory, arguments, QString());
    builder->endStep(element, configuration);
}

// Runs the real step code against an exporting builder and reads the arguments back, so the result
// follows any change to buildStepCommands. A file that is not compiled gives an empty list.
QStringList GCCProjectSystem::compileCommand(ProjectElement *element, const QString &configuration)
{
    const int action = buildActionFor(element, configuration, 0);
    if (!isCompileAction(action))
        return {};
    const QString object = outputPathFor(action, element, configuration, false);
    // There is no stream to write to; the command is taken from the exporter's arguments member.
    // The qualified call below stays with this class's step even when the object is of a derived
    // class.
    ExportBuilder2 exporter(nullptr);
    // Flags 650 carry the export bit: nothing is created on disk for the entry.
    GCCProjectSystem::buildStepCommands(element, configuration, action, object, object,
                                        {getFileName(element, configuration)}, &exporter, 650, true, false);
    return exporter.arguments;
}

QStringList GCCProjectSystem::languageServerCommand(ProjectElement *element, const QString &configuration)
{
    return compileCommand(element, configuration);
}

// Clang's tools (clangd, clang-tidy) take these, so they are the language server's form.
QStringList GCCProjectSystem::compileArguments(ProjectElement *element, const QString &configuration)
{
    QStringList arguments = languageServerCommand(element, configuration);
    // A file without a compile command ends here; removeFirst needs a list that is not empty.
    if (arguments.isEmpty())
        return arguments;
    // The first entry is the compiler itself, which a tool replaces with its own parser.
    arguments.removeFirst();
    // Sought from the end, so that an option value with the same text earlier in the command is
    // not removed instead. From gcc, -c, a.c only -c remains; if the name is not found, nothing is
    // removed.
    const int source = arguments.lastIndexOf(getFileName(element, configuration));
    if (source >= 0)
        arguments.removeAt(source);
    return arguments;
}

// Writes entries only, not the brackets of the array around them. The caller keeps one variable
// for first, true at the start, across all calls that write to the same array.
void GCCProjectSystem::writeCompileCommands(QTextStream &stream, ProjectElement *element,
                                            const QString &configuration, bool &first)
{
    const QList<ProjectElement *> files = isFile(element) ? QList<ProjectElement *>{element} : fileElements(element);
    for (ProjectElement *file : files) {
        const int action = buildActionFor(file, configuration, 0);
        // Skipped before first is touched, so a header at the head of the list does not cause a
        // stray comma.
        if (!isCompileAction(action))
            continue;
        const QString output = outputPathFor(action, file, configuration, true);
        const QString source = getAbsoluteFilePath(file, configuration);
        // The comma goes in front of an entry because JSON allows none after the last.
        if (!first)
            stream << ',';
        first = false;
        // The entry is left open after a comma. What the exporter writes must therefore end in a
        // comma of its own, and when it writes nothing "output" follows directly.
        stream << "{\"file\":\"" << JSON::escapeString(source) << "\",\"directory\":\""
               << JSON::escapeString(baseDirectory(projectOf(file))) << "\",";
        // The builder writes the first command of this system's own compile step as the "arguments"
        // member (a source whose step runs no command has none); flags 650 carry the export bit, so
        // nothing is created on disk.
        ExportBuilder2 exporter(&stream);
        GCCProjectSystem::buildStepCommands(file, configuration, action, output, output, {source}, &exporter, 650, true,
                                            false);
        stream << "\"output\":\"" << JSON::escapeString(output) << "\"}";
    }
}

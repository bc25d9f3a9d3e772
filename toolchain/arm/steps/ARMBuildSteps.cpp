// The ARM build-step generator: which requests go to the driver build, the capability check, and
// the compile step of C and C++ sources run through the compiler proper.
#include "TaviskGCCProjectSystem.h"
#include "ARMStepFiles.h"
#include "ClangUnsupportedMessage.h"
#include "Builder.h"
#include "MacroMaps.h"
#include "PlatformProjectSystem.h"

#include <QFileInfo>
#include <QProcess>

namespace {
const QString kNone = QStringLiteral("None");

// The options of two list properties joined with ";" and split; values are taken as written.
QStringList joinedOptionLists(const ARMStepFiles &files, const char *common, const char *own)
{
    // The own list comes second, so where a later option overrides an earlier one, the language's
    // own setting wins over the common one.
    return splitStringList(files.value(common) + QLatin1Char(';') + files.value(own), false);
}

// Removes the last "-include" pair that names the file.
void dropForcedInclude(QStringList &arguments, const QString &file)
{
    // Starting at size - 2 keeps i + 1 inside the list, and a list of fewer than two items is not
    // searched at all. With {"-include", "a.h", "-O2"} the search begins at index 1 and matches at
    // index 0.
    for (int i = arguments.size() - 2; i >= 0; --i)
        if (arguments.at(i) == QLatin1String("-include") && arguments.at(i + 1) == file) {
            // Both items go together; an option left without its file name would take the next
            // argument as its file.
            arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
            // Stopping here leaves earlier pairs for the same file in place.
            return;
        }
}
}

// Requests for an external GCC or the compiler driver go whole to the base class, before any ARM
// check is made. The rest must pass the target's capability check, and then one ARMStepFiles
// object carries the element, configuration, paths and builder to the chosen step. Archiving has
// nothing specific to ARM, so it returns to the base class with the same arguments.
void TaviskGCCProjectSystem::buildStepCommands(ProjectElement *element, const QString &configuration,
                                               int buildAction, const QString &outputFile, const QString &outputPath,
                                               const QStringList &inputs, Builder *builder, unsigned stepFlags,
                                               bool quiet, bool clean)
{
    if (usesExternalGcc(element, configuration) || usesCompilerDriver(element, configuration)) {
        GCCProjectSystem::buildStepCommands(element, configuration, buildAction, outputFile, outputPath, inputs,
                                            builder, stepFlags, quiet, clean);
        return;
    }
    // The check receives the builder; when it fails, no compile, assemble, link or archive step
    // follows.
    if (!platformProjectSystem(element, configuration)->checkCapability(element, configuration, builder))
        return;
    // The object lives on this stack frame and the steps take it by reference, so they must not
    // keep it after they return.
    const ARMStepFiles files(this, element, configuration, outputFile, outputPath, builder, stepFlags);
    switch (buildAction) {
    case CompileC:
    // C and C++ share one step, which is why it alone is also given the action.
    case CompileCpp:
        compileStep(files, buildAction, inputs);
        break;
    case Assemble:
        assembleStep(files, inputs);
        break;
    case LinkExecutable:
        linkStep(files, inputs, stepFlags);
        break;
    case ArchiveLibrary:
        GCCProjectSystem::buildStepCommands(element, configuration, buildAction, outputFile, outputPath, inputs,
                                            builder, stepFlags, quiet, clean);
        break;
    // Other actions produce no command and no error.
    default:
        break;
    }
}

// One argument list is built up and reused by up to three runs of the front end: preprocessing,
// the module interface and the compilation itself. Several blocks rely on what stands at the end
// of that list, so options cannot be appended just anywhere. GCC writes assembly text that a
// separate assembler run turns into the object; Clang writes its output directly unless the
// assembly is to be kept. A precompiled header ends after the front end, as it has no object to
// assemble.
void TaviskGCCProjectSystem::compileStep(const ARMStepFiles &files, int buildAction, const QStringList &inputs)
{
    ProjectElement *element = files.element;
    const QString &configuration = files.configuration;
    PlatformProjectSystem *target = platformProjectSystem(element, configuration);
    const bool gcc = files.value("arm_compiler_variant") == QLatin1String("gcc");
    // The Clang program is looked for before any command is issued. The error is given a step of
    // its own because the compile step has not begun yet.
    if (!gcc && !QFileInfo(expandMacros(element, QStringLiteral("$(CLANG)"), configuration)).isExecutable()) {
        files.builder->beginStep(element, QStringLiteral("Checking Clang"), configuration, 0);
        files.builder->error(clangUnsupportedMessage());
        files.builder->endStep(element, configuration);
        return;
    }
    const bool cpp = buildAction == CompileCpp;
    const bool lto = files.yes("link_time_optimization");
    QString source = files.source(inputs.value(0));
    QString headerName;
    // Three cases follow from this: header is null when there is no precompiled header, equals
    // element when this very element is the one being precompiled, and otherwise is a header this
    // source uses.
    ProjectElement *header = precompiledHeaderOf(element, configuration, headerName);
    const bool isHeader = header == element;
    QStringList arguments;

    if (cpp)
        cc1plusCommandStart(gcc, element, configuration, arguments);
    else
        cc1CommandStart(gcc, element, configuration, arguments, true);
    target->compilerTargetOptions(gcc, element, configuration, arguments);
    appendPreprocessorOptions(gcc, element, configuration, buildAction, files.outputFile, arguments,
                              files.absoluteMode, !files.createDirectories);
    // The shared options force-include the precompiled header as text; the front end is given it
    // below in the form it reads.
    if (header && !isHeader)
        dropForcedInclude(arguments, getFileName(header, configuration));
    files.warningOptions(arguments);
    // These follow the general warning options, so they can refine them.
    if (files.yes("gcc_enable_all_warnings"))
        arguments += joinedOptionLists(files, "gcc_all_warnings_command_line_options",
                                       cpp ? "gcc_cpp_only_all_warnings_command_line_options"
                                           : "gcc_c_only_all_warnings_command_line_options");
    files.verbosityOption(gcc, arguments);
    const QString codec = getFileCodec(element);
    // Only GCC is told the file's encoding; an empty or "Default" codec leaves the compiler's own
    // choice. Spaces are removed because the name becomes part of one option: "ISO 8859-1" gives
    // "-finput-charset=ISO8859-1". The copy is needed since remove() changes the string in place.
    if (gcc && !codec.isEmpty() && codec != QLatin1String("Default")) {
        const QString charset = QString(codec).remove(QLatin1Char(' '));
        if (files.value("compiler_supply_editor_input_charset") != QLatin1String("No"))
            arguments << QStringLiteral("-finput-charset=") + charset;
        if (files.value("compiler_supply_editor_execute_charset") != QLatin1String("No"))
            arguments << QStringLiteral("-fexec-charset=") + charset;
    }
    // GCC reports stack use in files beside the assembly, which a later program reads. Clang puts
    // the sizes in a section of the object, so nothing further is run for it.
    const bool stackSizes = files.yes("generate_stack_sizes");
    const QString assembly = files.intermediate(QStringLiteral(".asm"));
    if (stackSizes && gcc) {
        arguments << QStringLiteral("-fstack-usage");
        if (cpp)
            arguments << QStringLiteral("-fcallgraph-info");
        // The usage files are named as the assembly file is, beside it.
        const QFileInfo named(assembly);
        // With assembly "Output/main.asm" the directory is "Output/" and the base "main", which
        // gives "Output/main.su". The names must match the ".su" and ".ci" intermediates used
        // after the compilation, or the summing program would not find them.
        arguments << QStringLiteral("-dumpdir") << named.path() + QLatin1Char('/') << QStringLiteral("-dumpbase")
                  << named.completeBaseName();
    } else if (stackSizes) {
        arguments << QStringLiteral("-fstack-size-section");
    }
    // Additional options can override what was added above them, but the language and code
    // generation options below come later in the list.
    appendAdditionalOptions(gcc, element, configuration, buildAction, arguments, files.builder);
    if (cpp) {
        if (gcc && files.yes("gcc_enable_coroutines"))
            arguments << QStringLiteral("-fcoroutines");
        if (files.yes("gcc_enable_modules")) {
            if (gcc) {
                // -Mno-modules keeps module rules out of the dependency output that GCC writes.
                arguments << QStringLiteral("-fmodules-ts") << QStringLiteral("-Mno-modules");
                const QString mapper =
                    writeModuleMapFile(element, configuration, files.outputFile, files.absoluteMode);
                // Without a map file the option is left out, and GCC falls back on its own
                // mapping.
                if (!mapper.isEmpty())
                    arguments << QStringLiteral("-fmodule-mapper=") + mapper;
            } else {
                // Only modules whose interface is built already; the compiler reports the others. Only the
                // object suffix changes, so the name is the one the importers' inputs list.
                QMap<QString, QString> modules;
                moduleFileMap(element, configuration, outputPathFor(CompileCpp, element, configuration, false),
                              modules);
                for (auto module = modules.cbegin(); module != modules.cend(); ++module) {
                    // A module "core" whose object is "Output/core.o" becomes
                    // "-fmodule-file=core=", followed by the base directory and
                    // "/Output/core.pcm".
                    const QString file = files.baseDirectory + QLatin1Char('/') +
                                         withObjectSuffix(module.value(), QStringLiteral(".pcm"));
                    if (QFileInfo::exists(file))
                        arguments << QStringLiteral("-fmodule-file=") + module.key() + QLatin1Char('=') + file;
                }
            }
        }
        // Only the exact text "No" switches these two features off; any other value leaves the
        // compiler's default.
        if (files.value("gcc_use_cxa_at_exit") == QLatin1String("No"))
            arguments << QStringLiteral("-fno-use-cxa-atexit");
        if (files.value("gcc_thread_safe_statics") == QLatin1String("No"))
            arguments << QStringLiteral("-fno-threadsafe-statics");
        const QString threadModel = files.value("clang_thread_model");
        if (!gcc && threadModel != kNone && !threadModel.isEmpty())
            arguments << QStringLiteral("-mthread-model") << threadModel;
    }
    if (files.yes("c_enforce_ansi_checking"))
        arguments += joinedOptionLists(files, "gcc_enforce_ansi_checking_command_line_options",
                                       cpp ? "gcc_cpp_only_enforce_ansi_checking_command_line_options"
                                           : "gcc_c_only_enforce_ansi_checking_command_line_options");
    codeGenerationOptions(gcc, element, configuration, arguments);
    // The Clang driver normally supplies this name, but here the front end is started directly. It
    // is taken before the preprocessing block changes source, so it still names the original file
    // when the preprocessed text is compiled.
    if (!gcc)
        arguments << QStringLiteral("-main-file-name") << QFileInfo(source).fileName();
    // The source must be the last argument at this point, because the block below cuts it off by
    // position.
    arguments << source;

    const bool preprocessOnly = files.value("project_type") == QLatin1String("Preprocess");
    // A Preprocess project stops after this pass. When the text is merely kept, the pass is a step
    // of its own and the compilation then reads its output.
    if (preprocessOnly || files.yes("arm_keep_preprocessor_output")) {
        const QString preprocessed = preprocessOnly
                                         ? files.expanded("build_preprocess_output_file_name")
                                         : files.intermediate(cpp ? QStringLiteral("_PP.cpp") : QStringLiteral("_PP.c"));
        arguments << QStringLiteral("-E") << QStringLiteral("-o") << preprocessed;
        files.builder->beginStep(element, QStringLiteral("Preprocessing ") + elementName(element), configuration, 0);
        files.run(arguments, preprocessed);
        files.builder->endStep(element, configuration);
        if (preprocessOnly)
            return;
        // The preprocessed text needs no include, macro or dependency options any more.
        QStringList compile;
        // The last four items are the source, "-E", "-o" and the output name. Dropping them takes
        // the original source off the line too, so that the preprocessed file can replace it.
        const QStringList before = arguments.mid(0, arguments.size() - 4);
        for (int i = 0; i < before.size(); ++i) {
            const QString &item = before.at(i);
            const auto startsWith = [&](std::initializer_list<const char *> prefixes) {
                return std::any_of(prefixes.begin(), prefixes.end(),
                                   [&](const char *prefix) { return item.startsWith(QLatin1String(prefix)); });
            };
            // These options have their value in the next item, so that is skipped as well. From
            // "-MD main.d -Iinc -O2" only "-O2" is left.
            if (startsWith({"-MD", "-MMD", "-MQ", "-MT", "-dependency-file"}))
                ++i;
            else if (!startsWith({"-sys-header-deps", "-I", "-isystem", "-D", "-U"}))
                compile << item;
        }
        // Tells the front end that macros and includes are already resolved. For Clang the
        // language must stand before the input file it applies to.
        if (gcc)
            compile << QStringLiteral("-fpreprocessed");
        else
            compile << QStringLiteral("-x") << (cpp ? QStringLiteral("c++-cpp-output") : QStringLiteral("cpp-output"));
        compile << preprocessed;
        arguments = compile;
        source = preprocessed;
    }

    // Link-time optimisation overrides the wish to keep assembly: Clang then writes bitcode
    // directly, and GCC's assembly file is removed after use.
    const bool keepAssembly = files.yes("arm_keep_assembly") && !lto;
    QString produced;
    // A precompiled header gets its output options further down, and produced stays empty for it.
    if (!isHeader) {
        if (!gcc)
            arguments << (keepAssembly ? QStringLiteral("-S")
                          : lto        ? QStringLiteral("-emit-llvm-bc")
                                       : QStringLiteral("-emit-obj"));
        else if (lto)
            arguments << QStringLiteral("-flto");
        arguments << QStringLiteral("-o");
        if (gcc || keepAssembly) {
            arguments << files.commandForm(assembly);
            produced = assembly;
        } else {
            // The output name must stay last on the line until the module interface run has
            // replaced it.
            arguments << files.outputFile;
            produced = files.outputPath;
        }
    }
    const QString title = isFolder(element) ? QStringLiteral("Compiling folder '") + elementName(element) +
                                                  QStringLiteral("' in unity mode as ") + QFileInfo(source).fileName()
                                            : QStringLiteral("Compiling '") + elementName(element) + QLatin1Char('\'');
    files.builder->beginStep(element, title, configuration, 0);
    if (!gcc && cpp && files.yes("gcc_enable_modules") && isCppModule(element, configuration)) {
        // The interface run is a copy of the compile line with two changes: "-emit-obj ... -o
        // main.o" becomes "-emit-module-interface ... -o main.pcm". A line that asks for another
        // kind of output has no "-emit-obj", so indexOf gives -1 and the copy is not made.
        const int objectKind = arguments.indexOf(QStringLiteral("-emit-obj"));
        if (objectKind >= 0) {
            QStringList moduleInterface = arguments;
            moduleInterface[objectKind] = QStringLiteral("-emit-module-interface");
            moduleInterface.last() = withObjectSuffix(files.outputFile, QStringLiteral(".pcm"));
            files.run(moduleInterface, produced);
        }
    }
    // Added after the interface run because these options would otherwise take the last place,
    // where the output name is expected. GCC is given the plain header name and finds the ".gch"
    // beside it, with a warning if that file cannot be used; Clang is given the ".pch" file
    // itself. The suffixes must agree with those written when the header is compiled.
    if (header && !isHeader) {
        if (gcc)
            arguments << QStringLiteral("-include") << headerName << QStringLiteral("-Winvalid-pch");
        else
            arguments << QStringLiteral("-include-pch") << headerName + QStringLiteral(".pch");
    } else if (isHeader) {
        // GCC's front end takes the name joined to the option, and writes assembly text besides.
        if (gcc)
            arguments << QStringLiteral("--output-pch=") + headerName + QStringLiteral(".gch") << QStringLiteral("-o")
                      << QProcess::nullDevice();
        else
            arguments << QStringLiteral("-emit-pch") << QStringLiteral("-o") << headerName + QStringLiteral(".pch");
    }
    files.run(arguments, produced);
    if (isHeader) {
        files.builder->endStep(element, configuration);
        return;
    }
    // GCC comes through here each time, Clang only when the assembly is kept; otherwise the object
    // is already in place.
    if (gcc || keepAssembly) {
        if (gcc && stackSizes) {
            const QString usage = files.intermediate(QStringLiteral(".su"));
            const QString callGraph = files.intermediate(QStringLiteral(".ci"));
            QStringList summing{files.suiteProgram("/bin/stacksum$(HostEXE)"), files.commandForm(assembly),
                                files.commandForm(usage)};
            if (cpp)
                summing << files.commandForm(callGraph);
            // The summing reads the assembly file, so it has to come before that file is removed.
            files.run(summing, QString());
            // Keeping the assembly keeps the usage files as well.
            if (!keepAssembly) {
                files.remove(files.commandForm(usage));
                if (cpp)
                    files.remove(files.commandForm(callGraph));
            }
        }
        QStringList assemble;
        assemblerCommandStart(gcc, element, configuration, assemble);
        assemble += getPathList(element, configuration, buildAction, true, false);
        target->assemblerTargetOptions(gcc, element, configuration, assemble);
        assemble << files.commandForm(assembly) << QStringLiteral("-o") << files.outputFile;
        // These options are placed after the output name, which the assembler accepts in any
        // order.
        const QString extra = files.expanded("c_asm_additional_options");
        if (!extra.isEmpty())
            assemble += splitStringList(extra, false);
        if (!gcc && files.yes("build_debug_information"))
            assemble << QStringLiteral("-dwarf-version=4");
        appendGenericOptions(element, configuration, Assemble, gcc ? QStringLiteral("gcc") : QStringLiteral("clang"),
                             assemble);
        files.run(assemble, files.outputPath);
        // Both readers of the assembly file, the summing program and the assembler, have run by
        // now.
        if (!keepAssembly)
            files.remove(files.commandForm(assembly));
        // Reached for GCC with link-time optimisation and debug information. For "main.o" the
        // second name is "main.o.debug.o".
        if (gcc && lto && files.yes("build_debug_information") && files.value("gcc_debugging_level") != kNone)
            files.run({files.suiteProgram("/bin/debugfold$(HostEXE)"), files.outputFile,
                       files.outputFile + QStringLiteral(".debug.o")},
                      QString());
    }
    // The listing is taken from the object, so it works the same whether the object came from the
    // assembler or straight from Clang, and must wait until it is written.
    if (files.yes("asm_generate_listing_file"))
        files.builder->runRedirectedCommand(files.baseDirectory,
                                            {files.expand(QStringLiteral("$(OBJDUMP)")), files.outputFile,
                                             QStringLiteral("-d"), QStringLiteral("-S")},
                                            {QStringLiteral(">"), files.intermediate(QStringLiteral(".lst"))},
                                            QString());
    files.builder->endStep(element, configuration);
}

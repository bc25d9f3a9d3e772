#include "CcfrontArgParseARM.h"

#include "ARMProjectSystem.h"
#include "CcfrontTemporaries.h"
#include "ErrorRecord.h"
#include "ProductInformation.h"
#include "ProjectElement.h"
#include "PropertyClass.h"

#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
const QString kCommon = QStringLiteral("Common");

using Names = std::initializer_list<std::pair<const char *, const char *>>;

// The name that a table gives the typed text, or null.
const char *lookUp(Names table, const QString &typed)
{
    for (const auto &[text, name] : table)
        if (typed == QLatin1String(text))
            return name;
    return nullptr;
}
} // namespace

CcfrontArgParseARM::CcfrontArgParseARM(ARMProjectSystem *system, ProjectElement *project)
    : system(system), project(project)
{
    registerOptions();
    set("linker_keep_indirect_files", QStringLiteral("No"));
    set("arm_supply_absolute_file_path", QStringLiteral("No"));
    set("keep_linker_script_file", QStringLiteral("No"));
    set("gcc_entry_point", QStringLiteral("None"));
    set("build_generic_options_file_name", QStringLiteral("None"));
}

void CcfrontArgParseARM::set(const char *name, const QString &value, ProjectElement *element)
{
    if (PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name)))
        system->setElementPropertyValue(element ? element : project, property, kCommon, value);
}

QString CcfrontArgParseARM::value(const char *name, ProjectElement *element) const
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    return property ? system->getElementPropertyValue(element ? element : project, property, kCommon) : QString();
}

void CcfrontArgParseARM::setPropertyYes(const char *name)
{
    set(name, QStringLiteral("Yes"));
}

void CcfrontArgParseARM::setPropertyNo(const char *name)
{
    set(name, QStringLiteral("No"));
}

void CcfrontArgParseARM::setPropertyYesNo(const char *name, bool yes)
{
    set(name, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
}

bool CcfrontArgParseARM::setPropertyChoice(const char *name, const QString &text)
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    const QStringList choices = property ? property->enumeration() : QStringList();
    const QString typed = text.toLower();
    for (const QString &choice : choices)
        if (choice.toLower() == typed) {
            set(name, choice);
            return true;
        }
    reportOptionError() << text << " unsupported - choose from:\n" << choices.join(QLatin1Char('\n')) << Qt::flush;
    return false;
}

void CcfrontArgParseARM::appendPropertyItem(const char *name, const QString &item)
{
    addPropertyItem(name, item, true, true);
}

void CcfrontArgParseARM::addPropertyItem(const char *name, const QString &item, bool ownValueOnly, bool append)
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    if (!property)
        return;
    const QString old = ownValueOnly ? system->getElementPropertyValue(project, property, kCommon)
                                     : system->getPropertyValue(project, property, kCommon);
    if (old.isEmpty())
        set(name, item);
    else
        set(name, append ? old + QLatin1Char(';') + item : item + QLatin1Char(';') + old);
}

void CcfrontArgParseARM::listPropertyChoices(const char *name)
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    const QStringList choices = property ? property->enumeration() : QStringList();
    printf("\n%s\n", choices.join(QStringLiteral(", ")).toLocal8Bit().constData());
    fflush(stdout);
    exitDriver(0);
}

QTextStream &CcfrontArgParseARM::reportOptionError()
{
    return errorStream();
}

void CcfrontArgParseARM::registerOptions()
{
    const auto flag = [this](const char *name, bool *target, const char *help) {
        addOption(QString::fromLatin1(name), target, QString::fromLatin1(help));
    };
    const auto handler = [this](const char *name, int kind, Handler function, const char *help) {
        addOption(QString::fromLatin1(name), kind, std::move(function), QString::fromLatin1(help));
    };
    const auto clear = [](bool *target) { return [target](const QString &, const QString &) { *target = false; }; };
    const auto into = [](QString *target) { return [target](const QString &, const QString &v) { *target = v; }; };
    const auto property = [this](const char *name) {
        return [this, name](const QString &, const QString &v) { appendPropertyItem(name, v); };
    };

    flag("-ar", &archive, "-ar: create library from input files");
    flag("-c", &compileOnly, "-c: compile the files, no link/library");
    flag("-E", &preprocessOnly, "-E: preprocess file and write to standard output");
    flag("-v", &verbose, "-v: show command lines as they are executed");
    flag("-n", &dryRun, "-n: show commands but don't execute them");
    flag("-###", &dryRun, "-###: show commands but don't execute them");
    flag("-nostderr", &noStderr, "-nostderr: redirect output from stderr to stdout");
    flag("-dM", &dumpDefines, "-dM: show #defines");
    flag("-MD", &dependencies, "");
    flag("-MMD", &userHeaderDependencies, "");
    flag("-M", &mapFile, "-M: generate linkage map file");
    handler("-help", NoArgument, [this](const QString &, const QString &) { printUsage(); },
            "-help: show this text");
    handler("-helpdg", NextWord, [this](const QString &, const QString &v) { writeHelpTable(v); }, "");
    handler("-", NoArgument, [this](const QString &, const QString &) { readStandardInput(); },
            "-: input is taken from standard input");
    handler("-version", Attached, [](const QString &, const QString &) {
        showBanner("ccfront", stdout);
        exitDriver(0);
    }, "-version: show version");
    handler("-o", NextWord, into(&outputFileName), "-o file: leave output in 'file'");
    handler("-MF", NextWord, into(&dependencyFileName), "");
    handler("-depend", NextWord, [this](const QString &, const QString &v) { dependencyFileName = v; },
            "-depend file: generate dependency file in 'file'");
    handler("-dependu", NextWord, [this](const QString &, const QString &v) {
        dependencyFileName = v;
        userHeaderDependencies = true;
    }, "-dependu file: generate dependency file in 'file' with user header files only");
    for (const char *ignored : {"-MT", "-MQ"})
        handler(ignored, NextWord, [](const QString &, const QString &) {}, "");
    for (const char *ignored : {"-MP", "-nostartfiles", "-static"})
        handler(ignored, NoArgument, [](const QString &, const QString &) {}, "");
    handler("-specs=", Attached, [](const QString &, const QString &) {}, "");

    handler("-x", NextWord, member(&CcfrontArgParseARM::fileTypeOption),
            "-x t: subsequent files are considered to be of file type 't'");
    for (const char *type : {"-xa", "-xasm", "-xassembler-with-cpp", "-xc", "-xc++", "-xo"})
        handler(type, Attached, member(&CcfrontArgParseARM::fileTypeOption), "");
    handler("-D", Attached, property("c_preprocessor_definitions"),
            "-Dname: define the preprocessor macro 'name';-Dname=val: define the preprocessor macro 'name' as 'val'");
    handler("-U", Attached, property("c_preprocessor_undefinitions"), "");
    handler("-I", Attached, property("c_user_include_directories"),
            "-Idir: add 'dir' to the end of the user include search list");
    handler("-isystem", Attached, property("c_system_include_directories"),
            "-isystem dir: add 'dir' to the end of the system include search list");
    handler("-J", Attached, property("c_system_include_directories"),
            "-Jdir: add 'dir' to the end of the system include search list");
    handler("-include", NextWord, property("c_include_files"), "-include file: #include 'file' before the source file");
    handler("-Wa,", Attached, [this](const QString &, const QString &v) {
        for (const QString &option : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
            appendPropertyItem("asm_additional_options", option);
    }, "-Wa,x: pass 'x' to the assembler");
    handler("-packagesdir", NextWord, into(&packagesDirectory), "");
    handler("-std=", Attached, [this](const QString &, const QString &v) {
        setPropertyChoice(v.contains(QLatin1String("++")) ? "gcc_cplusplus_language_standard" : "gcc_c_language_standard", v);
    }, "-std=s: set language standard to 's', use list to display supported");
    handler("-O", Attached, member(&CcfrontArgParseARM::optimization),
            "-O0: set optimization level to level 0;-O1: set optimization level to level 1;-O2: set optimization "
            "level to level 2;-O3: set optimization level to level 3;-Os: set optimization level to optimize for "
            "size;-Og: set optimization level to debug");
    handler("-g", Attached, member(&CcfrontArgParseARM::debugging),
            "-g1: generate only backtrace and line number debugging information;-g2: generate level 1 and variable "
            "display debugging information;-g3: generate level 2 and macro display debugging information");
    handler("-gdwarf-", Attached, member(&CcfrontArgParseARM::debugging),
            "-gdwarf-2: generate dwarf-2 debugging information;-gdwarf-3: generate dwarf-3 debugging "
            "information;-gdwarf-4: generate dwarf-4 debugging information;-gdwarf-5: generate dwarf-5 debugging "
            "information");
    handler("-m", Attached, member(&CcfrontArgParseARM::machine),
            "-marm: generate arm code;-mthumb: generate thumb code, default is to generate ARM code for processors "
            "that support it;-mbig-endian: big endian target;-mlittle-endian: little endian target;-mcpu=val: set "
            "cpu core to 'val', use list to display supported;-mfpu=val: set fpu to 'val', use list to display "
            "supported;-mfloat-abi=val: specify the floating-point abi to use, val can be 'soft', 'softfp', 'hard'");
    handler("-cpu=", Attached, [this](const QString &, const QString &v) { machine({}, "cpu=" + v); },
            "-cpu=val: set cpu core to 'val', use list to display supported");
    handler("-fpu=", Attached, [this](const QString &, const QString &v) { machine({}, "fpu=" + v); },
            "-fpu=val: set fpu to 'val', use list to display supported");
    handler("-thumb", NoArgument, [this](const QString &, const QString &) { set("arm_instruction_set", "Thumb"); },
            "-thumb: generate thumb code, default is to generate ARM code for processors that support it");
    handler("-arm", NoArgument, [this](const QString &, const QString &) { set("arm_instruction_set", "ARM"); },
            "-arm: generate ARM code");

    handler("-L", Attached, property("link_library_directories"),
            "-Ldir: search directory 'dir' to find libraries");
    handler("-l", Attached, member(&CcfrontArgParseARM::library), "-lname: search library 'name' to resolve symbols");
    handler("-l-", NoArgument, clear(&linkStandardLibraries), "-l-: disable linking of standard libraries");
    handler("-nostdlib", NoArgument, clear(&linkStandardLibraries), "-nostdlib: disable linking of standard libraries");
    handler("-nodefaultlibs", NoArgument, clear(&linkStandardLibraries),
            "-nodefaultlibs: disable linking of standard libraries");
    const auto replace = [this](const char *name) {
        return [this, name](const QString &, const QString &v) { set(name, v); };
    };
    handler("-memorymap", NextWord, replace("linker_memory_map_file"),
            "-memorymap file: supply memory map file in 'file'");
    handler("-memorymapmacros", NextWord, replace("linker_memory_map_macros"),
            "-memorymapmacros macros: define macros for memory map file in 'macros'");
    handler("-placement", NextWord, replace("linker_section_placement_file"),
            "-placement file: supply placement file in 'file'");
    handler("-placementmacros", NextWord, replace("linker_section_placement_macros"),
            "-placementmacros macros: define macros for placement file in 'macros'");
    handler("-placementsegments", NextWord, replace("linker_section_placements_segments"),
            "-placementsegments segments: memory segments for placement in 'segments'");
    handler("-e", Attached, replace("gcc_entry_point"), "-ename: set program entry symbol to 'name'");
    handler("-T", Attached, member(&CcfrontArgParseARM::linkerScript), "-Tfile: use 'file' as linker script");
    handler("-Wl,-T", NextWord, member(&CcfrontArgParseARM::linkerScript), "");
    handler("-Wl,", Attached, member(&CcfrontArgParseARM::linkerOptions), "-Wl,x: pass 'x' to the linker");
    handler("-Xlinker", NextWord, member(&CcfrontArgParseARM::linkerOptions), "-Xlinker x: pass 'x' to the linker");
}

void CcfrontArgParseARM::fileTypeOption(const QString &name, const QString &argument)
{
    const QString type = name == QLatin1String("-x") ? argument : name.mid(2) + argument;
    if (const char *name = lookUp({{"c", "C"}, {"c++", "C++"}, {"asm", "Assembly"}, {"assembler", "Assembly"},
                                   {"assembler-with-cpp", "Assembly"}, {"o", "Object file"}, {"a", "Library"},
                                   {"c-header", "Header"}, {"c++-header", "Header"}, {"none", ""}},
                                  type))
        fileType = QString::fromLatin1(name);
    else
        errorStream() << "unknown file type " << type << '\n';
}

void CcfrontArgParseARM::optimization(const QString &, const QString &argument)
{
    if (const char *level = lookUp({{"0", "Level 0"}, {"", "Level 1"}, {"1", "Level 1"}, {"2", "Level 2"},
                                    {"3", "Level 3"}, {"s", "Optimize For Size"}, {"z", "Optimize For More Size"},
                                    {"g", "Debug"}},
                                   argument))
        set("gcc_optimization_level", QString::fromLatin1(level));
    else
        errorStream() << "unknown optimization level -O" << argument << '\n';
}

void CcfrontArgParseARM::debugging(const QString &name, const QString &argument)
{
    if (name == QLatin1String("-gdwarf-")) {
        debugInformation = true;
        setPropertyChoice("gcc_dwarf_version", QStringLiteral("dwarf-") + argument);
        return;
    }
    if (const char *level =
            lookUp({{"", "Level 2"}, {"1", "Level 1"}, {"2", "Level 2"}, {"3", "Level 3"}, {"0", "None"}}, argument)) {
        debugInformation = argument != QLatin1String("0");
        set("gcc_debugging_level", QString::fromLatin1(level));
    } else {
        unrecognisedOption(name + argument);
    }
}

void CcfrontArgParseARM::machine(const QString &, const QString &argument)
{
    const QString value = argument.section(QLatin1Char('='), 1);
    if (argument.startsWith(QLatin1String("cpu=")))
        setPropertyChoice("arm_core_type", value);
    else if (argument.startsWith(QLatin1String("fpu=")))
        setPropertyChoice("arm_fpu_type", value);
    else if (argument.startsWith(QLatin1String("float-abi=")))
        setPropertyChoice("arm_fp_abi", value);
    else if (argument == QLatin1String("thumb"))
        set("arm_instruction_set", QStringLiteral("Thumb"));
    else if (argument == QLatin1String("arm"))
        set("arm_instruction_set", QStringLiteral("ARM"));
    else if (argument == QLatin1String("big-endian"))
        set("arm_endian", QStringLiteral("Big"));
    else if (argument == QLatin1String("little-endian"))
        set("arm_endian", QStringLiteral("Little"));
    else
        unrecognisedOption(QStringLiteral("-m") + argument);
}

void CcfrontArgParseARM::library(const QString &, const QString &argument)
{
    if (argument == QLatin1String("gcc"))
        linkLibGcc = true;
    else if (argument == QLatin1String("m"))
        linkLibM = true;
    else if (argument == QLatin1String("c"))
        linkLibC = true;
    else
        appendPropertyItem("linker_additional_options", QStringLiteral("-l") + argument);
}

void CcfrontArgParseARM::linkerScript(const QString &, const QString &argument)
{
    if (argument.isEmpty()) {
        nextIsLinkerScript = true;
        return;
    }
    ProjectElement *script = system->addFile(project, argument);
    set("file_type", QStringLiteral("Linker Script"), script);
    currentFile = script;
}

void CcfrontArgParseARM::linkerOptions(const QString &, const QString &argument)
{
    for (const QString &option : argument.split(QLatin1Char(','), Qt::SkipEmptyParts))
        appendPropertyItem("linker_additional_options", option);
}

void CcfrontArgParseARM::argument(const QString &word)
{
    if (nextIsLinkerScript) {
        nextIsLinkerScript = false;
        linkerScript({}, word);
        return;
    }
    if (word == QLatin1String("/dev/null") || word == QLatin1String("nul"))
        return;
    ProjectElement *file = system->addFile(project, word);
    if (!fileType.isEmpty())
        set("file_type", fileType, file);
    else if (system->fileType(file, kCommon).isEmpty())
        set("file_type", QStringLiteral("Object file"), file);
    currentFile = file;
    inputFiles.append(file);
}

void CcfrontArgParseARM::unrecognisedOption(const QString &word)
{
    appendPropertyItem("c_additional_options", word);
}

void CcfrontArgParseARM::readStandardInput()
{
    standardInputFileName = CcfrontTemporaries::instance().newFile(QStringLiteral("stdin"));
    FILE *out = fopen(standardInputFileName.toLocal8Bit().constData(), "wb");
    if (!out) {
        errorStream() << "cannot write " << standardInputFileName << '\n';
        return;
    }
    char buffer[1024];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, stdin)) > 0)
        fwrite(buffer, 1, count, out);
    fclose(out);
    argument(standardInputFileName);
}

void CcfrontArgParseARM::processArguments(const QStringList &arguments)
{
    invocationName = QFileInfo(arguments.value(0)).baseName();
    if (arguments.size() < 2)
        printUsage();
    parse(arguments.mid(1), 1);
    if (!compileOnly && !preprocessOnly && outputFileName.isEmpty())
        errorStream() << "-o option required" << Qt::flush;
    if (preprocessOnly && !currentFile && !dumpDefines)
        errorStream() << "no input file to preprocess\n";
    if (errorRecord()->errorCount != 0)
        exitDriver(1);
}

std::vector<std::pair<QString, QString>> CcfrontArgParseARM::sortedHelpEntries() const
{
    auto entries = helpEntries();
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

void CcfrontArgParseARM::writeHelpTable(const QString &fileName)
{
    FILE *out = fopen(fileName.toLocal8Bit().constData(), "w");
    if (!out) {
        errorStream() << "cannot write " << fileName << '\n';
        exitDriver(1);
    }
    fputs("\\table{1.5in,*}\n|| Option | Description\n", out);
    for (const auto &[synopsis, description] : sortedHelpEntries())
        fprintf(out, "||\\tt %s | %s \n", synopsis.toUtf8().constData(), description.toUtf8().constData());
    const bool written = fclose(out) == 0;
    if (!written)
        errorStream() << "cannot write " << fileName << '\n';
    exitDriver(written ? 0 : 1);
}

void CcfrontArgParseARM::printUsage()
{
    showBanner(invocationName.toLocal8Bit().constData(), stdout);
    printf("\nUsage: %s [option] file file ...\n\n", invocationName.toLocal8Bit().constData());
    for (const auto &[synopsis, description] : sortedHelpEntries())
        printf("  %-32s %s\n", synopsis.toLocal8Bit().constData(), description.toLocal8Bit().constData());
    fflush(stdout);
    exitDriver(0);
}

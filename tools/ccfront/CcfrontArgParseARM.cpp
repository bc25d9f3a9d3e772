/*
 * Turns the words of the driver's command line into property values and input files on an ARM
 * project, and into plain members for the driver's own switches. The constructor registers the
 * options and stores a few defaults; processArguments() then parses the words, handlers store what
 * the options say, and argument() adds the files. The order of words counts, because a file type
 * applies to the files after it and some options claim the next plain word. The checks on the
 * output and on missing input run after parsing, and the driver exits with 1 if the error record
 * holds any error.
 */
#include "CcfrontArgParseARM.h"

#include "ARMProjectSystem.h"
#include "CcfrontCopyStream.h"
#include "CcfrontTemporaries.h"
#include "ErrorRecord.h"
#include "MacroMaps.h"
#include "ProductInformation.h"
#include "ProjectElement.h"
#include "PropertyClass.h"

#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
// The configuration under which this class stores and reads properties. Using one name throughout
// lets a later option see and extend the value that an earlier one left.
const QString kCommon = QStringLiteral("Common");
} // namespace

// Keeps both pointers as they are for the handlers to use during parsing, so the system and the
// project must outlive this object. They must be usable already, since the defaults below are
// written to the project at once.
CcfrontArgParseARM::CcfrontArgParseARM(ARMProjectSystem *system, ProjectElement *project)
    : system(system), project(project)
{
    // The values set after this are ordinary stored ones, written before any argument is parsed,
    // so an option that sets the same property later replaces them.
    registerOptions();
    set("linker_keep_indirect_files", QStringLiteral("No"));
    set("arm_supply_absolute_file_path", QStringLiteral("No"));
    set("keep_linker_script_file", QStringLiteral("No"));
    set("build_generic_options_file_name", QStringLiteral("None"));
}

// Without an element the value goes on the project; argument() passes a file to set something on
// that file alone. A name that the system does not know is skipped without a message, so check the
// spelling of a new property name.
void CcfrontArgParseARM::set(const char *name, const QString &value, ProjectElement *element)
{
    if (PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name)))
        system->setElementPropertyValue(element ? element : project, property, kCommon, value);
}

// Reads the value stored on the element itself, without what it would inherit. An unknown name
// gives an empty string, the same as a property with no value.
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

// Compares without regard to case but stores the spelling of the enumeration, because readers
// compare with that one: if "Hard" is a choice, a typed "hard" is stored as "Hard". The result
// tells whether the text was accepted.
bool CcfrontArgParseARM::setPropertyChoice(const char *name, const QString &text)
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    // An unknown property gets an empty list, so no text matches and the call ends in the error
    // below.
    const QStringList choices = property ? property->enumeration() : QStringList();
    const QString typed = text.toLower();
    for (const QString &choice : choices)
        if (choice.toLower() == typed) {
            set(name, choice);
            return true;
        }
    // The property keeps the value it had, and the user sees the accepted texts one to a line.
    reportOptionError() << text << " unsupported - choose from:\n" << choices.join(QLatin1Char('\n')) << Qt::flush;
    return false;
}

// Adds one entry to a list property and keeps the earlier ones in order: "-DA" followed by "-DB"
// leaves "A;B" in the definitions.
void CcfrontArgParseARM::appendPropertyItem(const char *name, const QString &item)
{
    // Escaped, so that a ";" or backslash in a value stays in its one item and never adds another.
    addPropertyItem(name, joinStringList({item}), true, true);
}

// Joins an item to a list property with ";" and stores the result on the project. With the old
// value "a;b" and the item "x", append gives "a;b;x" and its opposite "x;a;b". The item is not
// escaped here, so it may hold several entries; appendPropertyItem() escapes before it calls.
void CcfrontArgParseARM::addPropertyItem(const char *name, const QString &item, bool ownValueOnly, bool append)
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    if (!property)
        return;
    // The project's own value leaves inherited entries out. The effective value includes them, so
    // they are copied into the stored text and are not lost when the project's value overrides
    // them.
    const QString old = ownValueOnly ? system->getElementPropertyValue(project, property, kCommon)
                                     : system->getPropertyValue(project, property, kCommon);
    // A first item is stored without a separator, since ";x" would hold an empty entry in front.
    if (old.isEmpty())
        set(name, item);
    else
        set(name, append ? old + QLatin1Char(';') + item : item + QLatin1Char(';') + old);
}

void CcfrontArgParseARM::listPropertyChoices(const char *name)
{
    PropertyClass *property = system->findPropertyClass(QString::fromLatin1(name));
    listChoices(property ? property->enumeration() : QStringList());
}

// Uses the same stream as the checks in processArguments(), so a rejected choice is reported like
// the driver's other errors.
QTextStream &CcfrontArgParseARM::reportOptionError()
{
    return errorStream();
}

// Fills the option table, once, from the constructor. The handlers keep this and the addresses of
// members, so the object must stay where it is and not be copied or moved afterwards. The small
// functions at the top each build one kind of handler. A help text may describe several options,
// separated by ";", as the one for "-f" does.
void CcfrontArgParseARM::registerOptions()
{
    // Registers an option that takes no value and is tied directly to a bool member, with no
    // handler in between.
    const auto flag = [this](const char *name, bool *target, const char *help) {
        addOption(QString::fromLatin1(name), target, QString::fromLatin1(help));
    };
    // The kind says where the value comes from: NoArgument has none, Attached takes the rest of
    // the same word as in "-Idir", and NextWord takes the following word as in "-o file".
    const auto handler = [this](const char *name, int kind, Handler function, const char *help) {
        addOption(QString::fromLatin1(name), kind, std::move(function), QString::fromLatin1(help));
    };
    // The counterpart of flag, for options that switch a member off.
    const auto clear = [](bool *target) { return [target](const QString &, const QString &) { *target = false; }; };
    // Overwrites the member, so when an option is repeated the last one counts.
    const auto into = [](QString *target) { return [target](const QString &, const QString &v) { *target = v; }; };
    // Keeps just the pointer to the name, which works because the callers pass string literals; a
    // name from a temporary string would be gone when the handler runs.
    const auto property = [this](const char *name) {
        return [this, name](const QString &, const QString &v) { appendPropertyItem(name, v); };
    };
    // This function and the two after it refer to handler by reference. That holds because they
    // are called inside registerOptions() alone; a function stored in the table must not refer to
    // locals in this way.
    const auto none = [&handler](const char *name, Handler function, const char *help) {
        handler(name, NoArgument, std::move(function), help);
    };
    const auto attached = [&handler](const char *name, Handler function, const char *help) {
        handler(name, Attached, std::move(function), help);
    };
    const auto next = [&handler](const char *name, Handler function, const char *help) {
        handler(name, NextWord, std::move(function), help);
    };
    // Looks at neither the option word nor its value, so text attached to an option such as
    // "-vectorize" makes no difference.
    const auto yes = [this](const char *property) {
        return [this, property](const QString &, const QString &) { setPropertyYes(property); };
    };
    // Stores the text as typed in place of the earlier value. Unlike item, it neither escapes nor
    // appends, so a ";" in the value stays a separator.
    const auto plain = [this](const char *property) {
        return [this, property](const QString &, const QString &v) { set(property, v); };
    };
    // Sets one or more properties to fixed values. They pass through setPropertyChoice(), so each
    // text here must occur in the enumeration of its property, or using the option reports an
    // error.
    const auto choice = [this](std::vector<std::pair<const char *, const char *>> values) {
        // The pairs are moved into the handler because it runs during parsing, long after this
        // function has returned.
        return [this, values = std::move(values)](const QString &, const QString &) {
            for (const auto &[property, value] : values)
                setPropertyChoice(property, QLatin1String(value));
        };
    };
    const auto listOrChoice = [this](const char *property) {
        return [this, property](const QString &, const QString &v) {
            if (v == QLatin1String("list"))
                listPropertyChoices(property);
            setPropertyChoice(property, v);
        };
    };
    const auto item = [this](const char *property) {
        return [this, property](const QString &, const QString &v) { appendPropertyItem(property, v); };
    };
    // Accepts an option without effect. If it were not registered, its word would reach
    // unrecognisedOption() and be passed to the compiler.
    const auto ignore = [](const QString &, const QString &) {};

    flag("-ar", &archive, "-ar: create library from input files");
    flag("-c", &compileOnly, "-c: compile the files, no link/library");
    flag("-E", &preprocessOnly, "-E: preprocess file and write to standard output");
    flag("-v", &verbose, "-v: show command lines as they are executed");
    flag("-n", &dryRun, "-n: show commands but don't execute them");
    flag("-###", &dryRun, "-###: show commands but don't execute them");
    flag("-nostderr", &noStderr, "-nostderr: redirect output from stderr to stdout");
    flag("-pch", &precompileHeader, "-pch: generate a precompiled header file");
    // Several names here begin alike, such as "-include-pch", "-include" and "-I", or "-xa" and
    // "-xasm". Check a new option against the names that share its beginning.
    handler("-include-pch", NextWord, into(&precompiledHeaderFileName),
            "-include-pch file: #include precompiled header 'file' before the source file");
    handler("-help", NoArgument, [this](const QString &, const QString &) { printUsage(); },
            "-help: show this text");
    handler("-helpdg", NextWord, [this](const QString &, const QString &v) { writeHelpTable(v); }, "");
    // A single dash stands for an input file, so the text is read when the option is met and takes
    // its place among the other inputs.
    handler("-", NoArgument, [this](const QString &, const QString &) { readStandardInput(); },
            "-: input is taken from standard input");

    // Language, preprocessor, diagnostic and debug options.
    const auto fileTypeAs = [this](const char *type) {
        // Calls the same function as "-x" with a fixed type, so "-xc" and "-x c" have the same
        // effect on the files that follow.
        return [this, type](const QString &, const QString &) { fileTypeOption(QStringLiteral("-x"), type); };
    };
    // Forwards the option word itself and not a value, so "-pedantic" reaches the compiler options
    // as it was typed.
    const auto passOn = [this](const QString &option, const QString &) { appendPropertyItem("c_additional_options", option); };
    handler("-x", NextWord, member(&CcfrontArgParseARM::fileTypeOption),
            "-x t: subsequent files are considered to be of file type 't'");
    handler("-xa", Attached, fileTypeAs("a"), "-xa: subsequent files are considered to be library files");
    handler("-xasm", Attached, fileTypeAs("asm"), "-xasm: subsequent files are considered to be assembly code");
    handler("-xassembler-with-cpp", Attached, fileTypeAs("asm"),
            "-xassembler-with-cpp: subsequent files are considered to be assembly code");
    handler("-xc", Attached, fileTypeAs("c"), "-xc: subsequent files are considered to be C code");
    handler("-xc++", Attached, fileTypeAs("c++"), "-xc++: subsequent files are considered to be C++ code");
    handler("-xo", Attached, fileTypeAs("o"), "-xo: subsequent files are considered to be object code");
    flag("-ansi", &ansi, "-ansi: enforce ANSI checking");
    handler("-std=", Attached, member(&CcfrontArgParseARM::languageStandardOption),
            "-std=s: set language standard to 's', use list to display supported");
    // Same function as "-std=", with the standard in the next word instead of after the equals
    // sign.
    handler("--std", NextWord, member(&CcfrontArgParseARM::languageStandardOption), "");
    handler("-exceptions", NoArgument, yes("cpp_enable_exceptions"), "-exceptions: enable C++ exceptions");
    handler("-rtti", NoArgument, yes("cpp_enable_rtti"), "-rtti: enable C++ rtti");
    // The property is worded the other way round, so asking for common storage means storing "No".
    handler("-common", NoArgument, [this](const QString &, const QString &) { setPropertyNo("gcc_no_common"); },
            "-common: allocate global variables in the common section");
    handler("-builtins", Attached, yes("arm_use_builtins"), "-builtins: use builtin compiler functions");
    handler("-shortenums", NoArgument, choice({{"gcc_short_enum", "Minimal Container Size"}}),
            "-shortenums: enumerations are minimal container sized");
    handler("-noshortenums", NoArgument, choice({{"gcc_short_enum", "Int Size"}}),
            "-noshortenums: enumerations are int sized");
    handler("-shortwchar", NoArgument, choice({{"gcc_wchar_size", "16-Bit"}}), "-shortwchar: wide characters are 16-bit");
    handler("-noshortwchar", NoArgument, choice({{"gcc_wchar_size", "32-Bit"}}),
            "-noshortwchar: wide characters are 32-bit");
    handler("-pedantic", NoArgument, passOn, "-pedantic: warning on non-standard language usage");
    handler("-pedantic-errors", NoArgument, passOn, "-pedantic-errors: error on non-standard language usage");
    handler("-f", Attached, member(&CcfrontArgParseARM::featureOption),
            "-fbuiltin: enable compiler builtin functions;-fcommon: place global variables in COMMON section;"
            "-fcoroutines: enable C++ coroutine support;-fdebug-types-section: generate .debug_types section;"
            "-fdiagnostics-show-caret: show caret in diagostic output of the compiler;"
            "-fdiagnostics-color=always: color diagnostic output of the compiler;"
            "-fdiagnostics-color=never: do not color diagnostic output of the compiler;"
            "-fexceptions: enable C++ exception support;-frtti: enable C++ RTTI support;"
            "-flto: generate code suitable for link time optimization;"
            "-fmath-errno: set errno after calling math functions;-fmodules-ts: enable c++20 modules;"
            "-fomit-frame-pointer: disable framepointer generation;"
            "-fshort-enums: enumerations are minimal container sized;-fshort-wchar: wide characters are 16-bit;"
            "-ftree-vectorize: perform vectorization on trees;"
            "-fsigned-char: char is considered to be signed char;-funwind-tables: generate unwind tables;");
    handler("-fno-", Attached, member(&CcfrontArgParseARM::negativeFeatureOption),
            "-fno-builtin: disable compiler builtin functions;-fno-common: place global variables in bss section;"
            "-fno-diagnostics-show-caret: do not show caret in diagostic output of the compiler;"
            "-fno-exceptions: disable C++ exception support;-fno-rtti: disable C++ RTTI support;"
            "-fno-math-errno: set errno after calling math functions;"
            "-fno-omit-frame-pointer: disable framepointer generation;"
            "-fno-short-enums: enumerations are int sized;-fno-short-wchar: wide characters are 32-bit;"
            "-fno-signed-char: char is considered to be unsigned char;");
    handler("-fmodule-file=", Attached, property("gcc_additional_modules"),
            "-fmodule-file='name': get module dependencies from the file 'name'");
    // The whole text after "-D" becomes one item, so "-DSIZE=4" adds "SIZE=4", and
    // appendPropertyItem() keeps a ";" in the value from splitting it.
    handler("-D", Attached, property("c_preprocessor_definitions"),
            "-Dname: define the preprocessor macro 'name';-Dname=val: define the preprocessor macro 'name' as 'val'");
    handler("-U", Attached, property("c_preprocessor_undefinitions"), "");
    handler("-I", Attached, member(&CcfrontArgParseARM::userIncludeDirectoryOption),
            "-Idir: add 'dir' to the end of the user include search list");
    handler("-I-", NoArgument, yes("c_ignore_includes"),
            "-I-: do not search any standard directories for include files");
    handler("-J", Attached, member(&CcfrontArgParseARM::systemIncludeDirectoryOption),
            "-Jdir: add 'dir' to the end of the system include search list");
    handler("-isystem", Attached, member(&CcfrontArgParseARM::systemIncludeDirectoryOption),
            "-isystem dir: add 'dir' to the end of the system include search list");
    handler("-include", NextWord, property("c_include_files"), "-include file: #include 'file' before the source file");
    handler("-imacros", NextWord, property("c_macros_files"), "-imacros file: same as -include but only keep #defines");
    handler("-nostdinc", NoArgument, member(&CcfrontArgParseARM::noStandardIncludesOption),
            "-nostdinc: do not search any standard directories for include files");
    flag("-dM", &dumpDefines, "-dM: show #defines");
    flag("-MD", &dependencies, "");
    flag("-MMD", &userHeaderDependencies, "");
    // Writes the same member as "-depend" and "-dependu" below, so the last of them on the command
    // line names the file.
    handler("-MF", NextWord, into(&dependencyFileName), "");
    // These are ignored together with their next word. Without NextWord, the target name after
    // "-MT" would arrive at argument() and be added as an input file.
    for (const char *ignored : {"-MT", "-MQ"})
        handler(ignored, NextWord, ignore, "");
    handler("-MP", NoArgument, ignore, "");
    flag("-M", &mapFile, "-M: generate linkage map file");
    handler("-depend", NextWord, into(&dependencyFileName), "-depend file: generate dependency file in 'file'");
    // Joins two settings in one option: the file name, as with "-depend", and the limit to user
    // headers, as with "-MMD".
    handler("-dependu", NextWord, [this](const QString &, const QString &v) {
        dependencyFileName = v;
        userHeaderDependencies = true;
    }, "-dependu file: generate dependency file in 'file' with user header files only");
    handler("-codec=", Attached, listOrChoice("file_codec"), "-codec=c: set file codec to 'c', use list to display supported");
    handler("--", Attached, member(&CcfrontArgParseARM::doubleDashOption), "");
    // processArguments() insists on this name unless "-c" or "-E" is given, and compares it with
    // the input files.
    handler("-o", NextWord, into(&outputFileName), "-o file: leave output in 'file'");
    handler("-packagesdir", NextWord, into(&packagesDirectory), "");
    handler("-version", Attached, member(&CcfrontArgParseARM::versionOption), "-version: show version");
    handler("-w", Attached, yes("build_suppress_warnings"), "-w: suppress warnings");
    // Tells the general form from the one for a single warning. "-Werror" alone has no value and
    // sets the property, while "-Werror=format" has the value "=format", and name and value are
    // joined again and passed to the compiler.
    const auto warningsAsErrors = [this](const QString &name, const QString &v) {
        if (v.startsWith(QLatin1Char('=')))
            appendPropertyItem("c_additional_options", name + v);
        else
            setPropertyYes("build_treat_warnings_as_errors");
    };
    handler("-we", Attached, warningsAsErrors, "-we: treat warnings as errors");
    handler("-Werror", Attached, warningsAsErrors, "-Werror: treat warnings as errors");
    handler("-W", Attached, member(&CcfrontArgParseARM::warningOption), "-W: supply option to the compiler");
    handler("-Wc,", Attached, member(&CcfrontArgParseARM::passThroughOption), "-Wc,x: pass 'x' to the compiler");
    handler("-Wa,", Attached, member(&CcfrontArgParseARM::passThroughOption), "-Wa,x: pass 'x' to the assembler");
    handler("-g", Attached, member(&CcfrontArgParseARM::debugOption),
            "-g1: generate only backtrace and line number debugging information;"
            "-g2: generate level 1 and variable display debugging information;"
            "-g3: generate level 2 and macro display debugging information;"
            "-gpubnames: generate .debug_pubnames and .debug_pubtypes sections");
    // Shares its function with "-g", so the option word is what tells a DWARF version from a debug
    // level.
    handler("-gdwarf-", Attached, member(&CcfrontArgParseARM::debugOption),
            "-gdwarf-2: generate dwarf-2 debugging information;-gdwarf-3: generate dwarf-3 debugging information;"
            "-gdwarf-4: generate dwarf-4 debugging information;-gdwarf-5: generate dwarf-5 debugging information");

    // Code generation, ARM target and toolchain choice.
    attached("-arch=", listOrChoice("arm_architecture"),
             "-arch=val: set cpu architecture to 'val', use list to display supported");
    attached("-cpu=", listOrChoice("arm_core_type"), "-cpu=val: set cpu core to 'val', use list to display supported");
    attached("-fpu=", listOrChoice("arm_fpu_type"), "-fpu=val: set fpu to 'val', use list to display supported");
    // Unlike the options around it, this one has no "list" request, so its value goes straight to
    // the check against the choices.
    attached("-fpabi=", [this](const QString &, const QString &v) { setPropertyChoice("arm_fp_abi", v); },
             "-fpabi=hard: generate FPU instructions passing fp arguments in FPU registers;-fpabi=soft: do not "
             "generate FPU instructions;-fpabi=softfp: generate FPU instructions passing fp arguments in CPU "
             "registers");
    none("-arm", choice({{"arm_instruction_set", "ARM"}}), "-arm: generate ARM code");
    none("-arm64", choice({{"arm_instruction_set", "ARM64"}}), "-arm64: generate ARM64 code");
    // Sets the instruction set for the code and for the libraries together, while "-arm" and
    // "-arm64" change just the first of the two.
    none("-thumb", choice({{"arm_instruction_set", "Thumb"}, {"arm_library_instruction_set", "Thumb"}}),
         "-thumb: generate thumb code, default is to generate ARM code for processors that support it");
    none("-be", choice({{"arm_endian", "Big"}}), "-be: big endian target");
    none("-be8", choice({{"arm_endian", "BE-8"}}), "-be8: big endian target");
    none("-le", choice({{"arm_endian", "Little"}}), "-le: little endian target");
    attached("-has", member(&CcfrontArgParseARM::hasOption),
             "-hasidiv: v7ar architecture has integer divide instructions;-hassmallmultiplier: cortex-m0/m0+/m1 "
             "architecture has small multiplier;-hascmse: v8m architecture has cmse instructions;-hasdsp: v8m "
             "architecture has dsp instructions;-hascrc: v8a architecuture has crc instructions;-hascrypto: v8a "
             "architecture has crypto instructions");
    attached("-m", member(&CcfrontArgParseARM::machineOption),
             "-marm: generate arm code;-mcmse: v8m architecture has cmse instructions;-mthumb: generate thumb code, "
             "default is to generate ARM code for processors that support it;-march=val: set cpu architecture to "
             "'val', use list to display supported;-mbig-endian: big endian target;-mbe8: big endian "
             "target;-mlittle-endian: little endian target;-mcpu=val: set cpu core to 'val', use list to display "
             "supported;-mfpu=val: set fpu to 'val', use list to display supported;-mfloat-abi=val: specify the "
             "floating-point abi to use, val can be 'soft', 'softfp', 'hard';-munaligned-access: enable unaligned "
             "word and half-word load/store instructions;-mfp16-format=ieee: specify the format of the __fp16 "
             "half-precision floating-point type;-mtp=soft: specify the thread local storage model");
    attached("-mno-", member(&CcfrontArgParseARM::machineNoOption),
             "-mno-unaligned-access: disable unaligned word and half-word load/store instructions;-mno-thumb-"
             "interwork: do not generate interworking code for v4t architecture");
    attached("-simd=", listOrChoice("arm_advanced_SIMD_type"), "-simd=neon: generate simd vector processing code");
    attached("-O", member(&CcfrontArgParseARM::optimizationOption),
             "-O0: set optimization level to level 0;-O1: set optimization level to level 1;-O2: set optimization "
             "level to level 2;-O3: set optimization level to level 3;-Os: set optimization level to optimize for "
             "size;-Og: set optimization level to debug");
    none("-longcalls", yes("arm_long_calls"), "-longcalls: generate long calling instruction sequences");
    // Another property worded the other way round: keeping a frame pointer means storing "No" for
    // its omission.
    none("-framepointer", [this](const QString &, const QString &) { setPropertyNo("gcc_omit_frame_pointer"); },
         "-framepointer: generate code to maintain a frame pointer register");
    attached("-unwindtables", yes("arm_unwind_tables"), "-unwindtables: generate stack unwind tables");
    none("-lunwind", yes("arm_unwind_tables"), "-lunwind: generate stack unwind tables");
    attached("-vectorize", yes("arm_advanced_SIMD_auto_vectorize"),
             "-vectorize: enable auto vectorization code generation");
    none("-stack-sizes", yes("generate_stack_sizes"), "-stack-sizes: generate stack-sizes section");
    none("-instrument", yes("arm_instrument_functions"), "-instrument: instrument functions");
    // This and the next three give one section name each and replace the earlier name, so a
    // repeated option does not build a list.
    attached("-Rc,", plain("default_code_section"), "-Rc,name: name the default code section to 'name'");
    attached("-Rd,", plain("default_data_section"), "-Rd,name: name the default data section to 'name'");
    attached("-Rk,", plain("default_const_section"), "-Rk,name: name the default const section to 'name'");
    attached("-Rz,", plain("default_zeroed_section"), "-Rz,name: name the default bss section to 'name'");
    // Switches assembler and compiler together, as "-clang" does, so the later of the two options
    // decides for both.
    none("-gcc", choice({{"arm_assembler_variant", "gcc"}, {"arm_compiler_variant", "gcc"}}),
         "-gcc: use gcc assembler/compiler/lto");
    none("-clang", choice({{"arm_assembler_variant", "clang"}, {"arm_compiler_variant", "clang"}}),
         "-clang: use clang compiler/assembler/lto");
    attached("-gcc-target=", plain("gcc_target"), "-gcc-target=name: select gcc 'name' tools to use");
    // Acts as a choice of Clang; the text after the equals sign is not used here.
    attached("--target=", choice({{"arm_assembler_variant", "clang"}, {"arm_compiler_variant", "clang"}}), "");

    // Linking, libraries and run-time support.
    attached("-L", item("arm_linker_search_path"), "-Ldir: search directory 'dir' to find libraries");
    attached("-l", member(&CcfrontArgParseARM::libraryOption), "-lname: search library 'name' to resolve symbols");
    // The three spellings clear the same member, so giving more than one of them changes nothing
    // further.
    none("-l-", clear(&linkStandardLibraries), "-l-: disable linking of standard libraries");
    none("-nostdlib", clear(&linkStandardLibraries), "-nostdlib: disable linking of standard libraries");
    none("-nodefaultlibs", clear(&linkStandardLibraries), "-nodefaultlibs: disable linking of standard libraries");
    // The driver links with the linker itself, which adds no start-up file of its own.
    none("-nostartfiles", ignore, "");
    none("-static", ignore, "");
    attached("-specs=", ignore, "");
    next("-libdir", plain("link_standard_libraries_directory"), "-libdir dir: specify system library directory 'dir'");
    attached("-T", member(&CcfrontArgParseARM::linkerScriptOption), "-Tfile: use 'file' as linker script");
    next("-Wl,-T", member(&CcfrontArgParseARM::linkerScriptOption), "");
    // Shares its function with "-Xlinker", which takes the linker's text from the next word
    // instead of the rest of this one.
    attached("-Wl,", member(&CcfrontArgParseARM::linkerItemsOption), "-Wl,x: pass 'x' to the linker");
    next("-Xlinker", member(&CcfrontArgParseARM::linkerItemsOption), "-Xlinker x: pass 'x' to the linker");
    attached("-Wl,--defsym=", member(&CcfrontArgParseARM::linkerSymbolOption), "");
    // Naming a map file also asks for one, so the flag of "-M" is set along with the name. "-M"
    // alone leaves the name property untouched.
    attached("-Wl,-Map,", [this](const QString &, const QString &v) {
        mapFile = true;
        set("linker_map_file_name", v);
    }, "");
    attached("-Wl,--icf=", ignore, "");
    // Same function as "-Wl,--defsym=" above, so "-dname=val" and "-Wl,--defsym=name=val" define
    // the symbol in the same way. The short name is also the beginning of "-dM", "-depend" and
    // "-debugio=".
    attached("-d", member(&CcfrontArgParseARM::linkerSymbolOption), "-dname=val: define the linker symbol 'name' as 'val'");
    attached("-e", plain("gcc_entry_point"), "-ename: set program entry symbol to 'name'");
    attached("-K", item("linker_keep_symbols"), "-Kname: keep symbol 'name' in the linked output");
    next("-memorymap", plain("linker_memory_map_file"), "-memorymap file: supply memory map file in 'file'");
    next("-memorymapmacros", plain("linker_memory_map_macros"),
         "-memorymapmacros macros: define macros for memory map file in 'macros'");
    next("-placement", plain("linker_section_placement_file"), "-placement file: supply placement file in 'file'");
    next("-placementmacros", plain("linker_section_placement_macros"),
         "-placementmacros macros: define macros for placement file in 'macros'");
    next("-placementsegments", plain("linker_section_placements_segments"),
         "-placementsegments segments: memory segments for placement in 'segments'");
    attached("-printf=", member(&CcfrontArgParseARM::printfOption),
             "-printf=i[p][w]: integer, optional width and precision, optional wchar;-printf=ll[p][w]: long long "
             "integer, optional width and precision, optional wchar;-printf=f[ll][w]: float, optional long long, "
             "optional wchar;-printf=d[ll][w]: double, optional long long, optional wchar");
    attached("-scanf=", member(&CcfrontArgParseARM::scanfOption),
             "-scanf=ll[c]: long long integer, optional %[...] and %[^...] character class;-scanf=d[ll][c]: double, "
             "optional long long, optional %[...] and %[^...] character class");
    attached("-debugio=", member(&CcfrontArgParseARM::debugIoOption),
             "-debugio=bkpt: use breakpoint implementation for debugio;-debugio=dcc: use dcc implementation for "
             "debugio;-debugio=mempoll: use memory polling implementation for debugio");
    attached("-F", [this](const QString &, const QString &v) { setPropertyChoice("linker_output_format", v); },
             "-Fbin: create an additional binary output file;-Fhex: create an additional hex output file;-Fsrec: "
             "create an additional srec output file");
    // One value goes to two properties, so the fill pattern of the generated linker script and the
    // gap fill of the additional output file stay the same.
    attached("-fill=", [this](const QString &, const QString &v) {
        set("arm_linker_script_generator_default_fill_pattern", v);
        set("arm_linker_additional_output_file_gap_fill", v);
    }, "-fill=b: fill gaps in the additional output file with byte 'b'");
    next("-patch", plain("linker_patch_build_command"),
         "-patch cmd: run 'cmd' after link but before the creation of the additional output file");
    attached("-strip", member(&CcfrontArgParseARM::stripOption),
             "-stripsymbols: strip symbols from linked executable;-stripdebug: strip debug information from linked "
             "executable");
    // Replaces the stored text as a whole, so several symbol files have to be given in one value
    // and not by repeating the option.
    attached("-symbols=", plain("arm_linker_symbols_files"), "-symbols=s: link symbols file 's' into executable");
    attached("-cmselib=", plain("arm_linker_cmse_import_library_file_name"),
             "-cmselib=l: create cmse output library in 'l'");
    none("-allow-multiple-definition", yes("arm_linker_allow_multiple_definition"),
         "-allow-multiple-definition: allow multiple symbol definition when linking");
    none("-emit-relocs", yes("arm_linker_emit_relocations"), "-emit-relocs: emit relocations into executable");
    attached("-nowarn-", member(&CcfrontArgParseARM::noWarnOption),
             "-nowarn-enumsize: no linker warning on mismatched enum sized input files;-nowarn-wcharsize: no linker "
             "warning on mismatched wchar sized input files;-nowarn-mismatch: no linker warning on mismatched "
             "architecture input files;-nowarn-rwx-segments: no linker warning on load segments with RWX "
             "permissions");
    next("-inputfiles", plain("inputs_file"), "-inputfiles file: list of files in 'file' to link or archive");
    attached("-k", member(&CcfrontArgParseARM::keepOption),
             "-kasm: keep assembly code output;-kind: keep indirect files;-kldscript: keep generated linker "
             "script;-klto: keep lto generated files;-kpp: keep preprocessor output");
}

// Receives the words that are not options. The three flags are looked at first, because a word
// that an option is waiting for is its value and not an input file.
void CcfrontArgParseARM::argument(const QString &word)
{
    if (nextIsLinkerScript) {
        // Cleared before the word is used, so the option claims one word and the next is treated
        // as a file again.
        nextIsLinkerScript = false;
        // The empty first argument stands for the option word, as the script name arrives here by
        // itself.
        linkerScriptOption({}, word);
        return;
    }
    if (nextIsUserIncludeDirectory) {
        nextIsUserIncludeDirectory = false;
        appendPropertyItem("c_user_include_directories", word);
        return;
    }
    if (nextIsSystemIncludeDirectory) {
        nextIsSystemIncludeDirectory = false;
        systemIncludeDirectoryOption({}, word);
        return;
    }
    // The null device stands for no input, so nothing is added and currentFile keeps its value.
    // With "-dM -E /dev/null" it stays null, which processArguments() accepts because of "-dM".
    if (word == QLatin1String("/dev/null") || word == QLatin1String("nul"))
        return;
    // The file becomes part of the project before its type is settled, because the type is stored
    // on the element and derived from it.
    ProjectElement *file = system->addFile(project, word);
    // A type given with "-x" wins over the suffix and is stored on this file alone, so files named
    // before the option keep theirs.
    if (!fileType.isEmpty()) {
        set("file_type", fileType, file);
    } else if (const QString derived = system->fileType(file, kCommon);
               derived.isEmpty() || derived == QLatin1String("Default")) {
        // A name whose suffix says nothing (CMake's ".obj") is an object to link, like the cross
        // compiler's; the type just looked up is cached until the path is resolved again.
        set("file_type", QStringLiteral("Object file"), file);
        // Without this the type looked up in the condition above would stay in use, and the
        // "Object file" just stored would have no effect.
        file->invalidateResolvedPath();
    }
    // processArguments() takes a null here to mean that no input was given.
    currentFile = file;
    // The archive is an ordinary input as well; this adds its name to the list of those to be
    // linked whole, which applies to the files named while the flag is on.
    if (wholeArchive)
        appendPropertyItem("arm_linker_whole_archive", word);
}

// An option that the table does not know is no error here: it joins the additional compiler
// options, in the order of the command line.
void CcfrontArgParseARM::unrecognisedOption(const QString &word)
{
    appendPropertyItem("c_additional_options", word);
}

// Copies standard input to a temporary file, so that the rest of the driver can treat it like any
// other input with a path.
void CcfrontArgParseARM::readStandardInput()
{
    standardInputFileName = CcfrontTemporaries::instance().newFile(QStringLiteral("stdin"));
    // Opened in binary mode so that the copy keeps the bytes as they came, line ends included.
    FILE *out = fopen(standardInputFileName.toLocal8Bit().constData(), "wb");
    if (!out) {
        errorStream() << "cannot write " << standardInputFileName << '\n';
        // No input is added in this case; the message is what remains of the option.
        return;
    }
    copyStream(stdin, out);
    // Closing writes out what is still buffered, so it has to come before the file is used as an
    // input.
    fclose(out);
    // Takes the same way as a named file, so a type from an earlier "-x" applies to it. The name
    // itself was not chosen by the user and tells nothing about the language.
    argument(standardInputFileName);
}

// Expects the program's own path as the first entry. The checks come after the parse because
// options and files may be mixed freely, so "-o" can stand before or after the inputs.
void CcfrontArgParseARM::processArguments(const QStringList &arguments)
{
    // Set first because printUsage() prints it. value(0) gives an empty string for an empty list
    // instead of reading past its end, and baseName() turns "/opt/bin/ccfront" into "ccfront".
    invocationName = QFileInfo(arguments.value(0)).baseName();
    // With nothing but the program name the driver shows its usage, which ends in exitDriver(0),
    // so this counts as a request for help and not as an error.
    if (arguments.size() < 2)
        printUsage();
    parse(arguments.mid(1), 1);
    // Linking and making a library need a name for their result; "-c" and "-E" may go without one.
    if (!compileOnly && !preprocessOnly && outputFileName.isEmpty())
        errorStream() << "-o option required";
    // "-dM" is let through without a file, since predefined macros can be shown with no source.
    if (preprocessOnly && !currentFile && !dumpDefines)
        errorStream() << "no input file to preprocess\n";
    refuseOutputOverInput(project);
    // Looked at once, after the checks above, so the user sees their messages together before the
    // driver stops with 1.
    if (errorRecord()->errorCount != 0)
        exitDriver(1);
}

// The build writes the output before it is done with the inputs: an output named like one of
// them would leave the user with neither.
void CcfrontArgParseARM::refuseOutputOverInput(const ProjectElement *parent)
{
    // Built again at each level of the recursion, since the folders of the project are searched by
    // the same function.
    const QFileInfo output(outputFileName);
    // An output that does not exist yet cannot be one of the inputs, so the first build of a file
    // passes here. Without a name there is nothing to compare.
    if (outputFileName.isEmpty() || !output.exists())
        return;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(parent); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        // Inputs may lie inside folders, so these are searched too. The comparison is between
        // locations and not spellings: "a.o" and "./a.o" count as the same file. The loop goes on
        // after a match, so further ones are reported as well.
        if (StandardProjectSystem::isFolder(child))
            refuseOutputOverInput(child);
        else if (StandardProjectSystem::isFile(child) && QFileInfo(child->fileNameAttribute()) == output)
            errorStream() << "input file '" << child->fileNameAttribute() << "' is the same as output file\n";
    }
}

// Ends the driver in both cases, with 0 after a complete table and 1 after a failure, so options
// after "-helpdg" are not reached.
void CcfrontArgParseARM::writeHelpTable(const QString &fileName)
{
    const bool written = QTx::writeOptionTable(*this, fileName);
    if (!written)
        errorStream() << "cannot write " << fileName << '\n';
    exitDriver(written ? 0 : 1);
}

void CcfrontArgParseARM::printUsage()
{
    // The pointer from toLocal8Bit() is good until the end of this statement, so it is passed on
    // directly and not kept in a variable.
    showBanner(invocationName.toLocal8Bit().constData(), stdout);
    printf("\nUsage: %s [option] file file ...\n\n", invocationName.toLocal8Bit().constData());
    // The synopsis is padded to 32 columns to line up the descriptions; a longer one is printed in
    // full and pushes its description to the right.
    for (const auto &[synopsis, description] : sortedHelpEntries())
        printf("  %-32s %s\n", synopsis.toLocal8Bit().constData(), description.toLocal8Bit().constData());
    // Standard output may be buffered, so it is flushed before exitDriver() and the text does not
    // depend on how the process ends.
    fflush(stdout);
    exitDriver(0);
}

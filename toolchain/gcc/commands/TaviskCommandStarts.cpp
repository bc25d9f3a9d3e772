// The direct-form commands of the maker system: the compiler proper, the assembler and Clang's
// front ends run without a driver, with the code generation options each one takes.
#include "TaviskGCCProjectSystem.h"
#include "PropertyClass.h"

namespace {
// Property values are compared with these words as exact text, case included.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kNone = QStringLiteral("None");

// A value that an option carries: "None" and an empty text, which no compiler takes, give no option.
bool carriesValue(const QString &value)
{
    return !value.isEmpty() && value != kNone;
}
// The GCC version Clang's front end claims when the choice is "Auto".
const QString kAutoGnuVersion = QStringLiteral("15.2.1");

// Appends the whole group or nothing, in the order given, so a pair such as "-mllvm" and the word
// it introduces stays adjacent.
void addIf(bool condition, QStringList &arguments, std::initializer_list<const char *> options)
{
    if (condition)
        for (const char *option : options)
            arguments.append(QLatin1String(option));
}
} // namespace

// Appends at most one option: "Auto" becomes "-fgnuc-version=15.2.1", "None" gives nothing, and
// another text is passed on as it stands.
void TaviskGCCProjectSystem::gnuVersionOptions(ProjectElement *element, const QString &configuration,
                                               QStringList &arguments)
{
    const QString version = getPropertyValue(element, clangGnuVersion, configuration);
    if (!carriesValue(version))
        return;
    arguments.append(QStringLiteral("-fgnuc-version=") +
                     (version == QLatin1String("Auto") ? kAutoGnuVersion : version));
}

// Writes one set of properties in two dialects: GCC's own options when gcc is true, those of
// Clang's front end otherwise. The list is appended to, never cleared, so the caller puts the
// program first. Most switches have a third state, "None", that matches neither test and leaves
// the choice to the compiler.
void TaviskGCCProjectSystem::codeGenerationOptions(bool gcc, ProjectElement *element, const QString &configuration,
                                                   QStringList &arguments)
{
    const auto value = [&](PropertyClass *propertyClass) {
        return getPropertyValue(element, propertyClass, configuration);
    };
    // The level can veto debug information by itself: with "None" nothing is added even when
    // build_debug_information is "Yes".
    const QString level = value(gccDebuggingLevel);
    if (valueOf(element, "build_debug_information", configuration) == kYes && level != kNone) {
        if (gcc) {
            debuggingOptions(element, configuration, arguments);
        } else {
            // Only these four versions are recognised, by exact match: "dwarf-5" gives
            // "-dwarf-version=5". With another text the version option is left out, but the debug
            // options below are still added.
            const QString dwarf = value(gccDwarfVersion);
            for (const char *version : {"2", "3", "4", "5"})
                if (dwarf == QLatin1String("dwarf-") + QLatin1String(version))
                    arguments.append(QStringLiteral("-dwarf-version=") + QLatin1String(version));
            // The three levels exclude each other, so at most one "-debug-info-kind" is written.
            // Level 3 has the same kind as Level 2 and adds macro information.
            addIf(level == QLatin1String("Level 1"), arguments, {"-debug-info-kind=line-tables-only"});
            addIf(level == QLatin1String("Level 2"), arguments, {"-debug-info-kind=standalone"});
            addIf(level == QLatin1String("Level 3"), arguments, {"-debug-info-kind=standalone", "-debug-info-macro"});
            arguments.append(QStringLiteral("-debugger-tuning=gdb"));
            // "-mllvm" hands the next argument to LLVM, so each of these options needs its own
            // "-mllvm" directly before it.
            addIf(value(gccDwarfGenerateAranges) == kYes, arguments, {"-mllvm", "-generate-arange-section"});
            addIf(value(gccDwarfGeneratePubnames) == kYes, arguments, {"-gpubnames"});
            addIf(value(gccDwarfGenerateDebugTypes) == kYes, arguments, {"-mllvm", "-generate-type-units"});
            arguments.append(QStringLiteral("-fno-dwarf-directory-asm"));
        }
    }
    // The last argument is true for Clang whatever the property says, and for GCC only when the
    // property is "Yes". With "No", "Optimize For More Size" therefore ends as "-Os" for GCC but
    // "-Oz" for Clang.
    optimizationOptions(element, configuration, arguments, !gcc || value(gccHasOzOptimizationLevel) == kYes);
    const QString framePointer = value(gccOmitFramePointer);
    addIf(gcc && framePointer == kYes, arguments, {"-fomit-frame-pointer"});
    // The compiler omits the frame pointer whenever it optimises, so keeping it must be asked for.
    addIf(gcc && framePointer == kNo, arguments, {"-fno-omit-frame-pointer"});
    // The front end has its own spelling for keeping the frame pointer. "Yes" adds nothing here.
    addIf(!gcc && framePointer == kNo, arguments, {"-mframe-pointer=all"});
    // Turning builtins off is spelled alike for both compilers; turning them on is written for GCC
    // alone.
    const QString builtins = value(armUseBuiltins);
    addIf(gcc && builtins == kYes, arguments, {"-fbuiltin"});
    addIf(builtins == kNo, arguments, {"-fno-builtin"});
    // The two compilers start from opposite defaults. GCC sets errno in math functions unless told
    // not to, so "No" is written; Clang's front end does not unless asked, so "Yes" is written.
    const QString mathErrno = value(armMathErrno);
    addIf(gcc && mathErrno == kNo, arguments, {"-fno-math-errno"});
    addIf(!gcc && mathErrno == kYes, arguments, {"-fmath-errno"});
    addIf(value(gccFunctionSections) == kYes, arguments, {"-ffunction-sections"});
    addIf(value(gccDataSections) == kYes, arguments, {"-fdata-sections"});
    // Clang's front end names the opposite property: "No" for strict aliasing becomes
    // "-relaxed-aliasing", and "Yes" needs no option.
    const QString aliasing = value(gccStrictAliasing);
    addIf(gcc && aliasing == kYes, arguments, {"-fstrict-aliasing"});
    addIf(gcc && aliasing == kNo, arguments, {"-fno-strict-aliasing"});
    addIf(!gcc && aliasing == kNo, arguments, {"-relaxed-aliasing"});
    // The property holds a capitalised name while the option takes lower case: "Local-Exec" gives
    // "-ftls-model=local-exec".
    const QString tlsModel = value(gccTlsModel);
    if (carriesValue(tlsModel))
        arguments.append(QStringLiteral("-ftls-model=") + tlsModel.toLower());
    const QString fastMath = value(gccFastMath);
    addIf(fastMath == kYes, arguments, {"-ffast-math"});
    // Clang's front end knows no "-fno-fast-math" (it is the driver's word for its default) and
    // would refuse the whole compile.
    addIf(gcc && fastMath == kNo, arguments, {"-fno-fast-math"});
    if (!gcc) {
        // "Yes" passes the bare switch, while "Always" and "Never" pass an explicit mode. Any
        // other text, "None" included, adds nothing, and GCC gets none of these options.
        const QString outliner = value(clangMachineOutliner);
        addIf(outliner == kYes, arguments, {"-mllvm", "-enable-machine-outliner"});
        addIf(outliner == QLatin1String("Always"), arguments, {"-mllvm", "-enable-machine-outliner=always"});
        addIf(outliner == QLatin1String("Never"), arguments, {"-mllvm", "-enable-machine-outliner=never"});
    }
    // Each property name is paired with an option prefix that ends in "=", so the section name is
    // joined on without a blank and stays one argument.
    const std::pair<const char *, const char *> sections[] = {{"default_code_section", "-mtext="},
                                                              {"default_data_section", "-mdata="},
                                                              {"default_zeroed_section", "-mbss="},
                                                              {"default_const_section", "-mrodata="}};
    // A property that is not found is skipped, so the loop also works where one of the four names
    // is not defined.
    for (const auto &[name, option] : sections)
        if (PropertyClass *section = findPropertyClass(QLatin1String(name))) {
            // A section left at its property's default is not written. With default_code_section
            // set to ".fast" the result is "-mtext=.fast".
            const QString text = value(section);
            if (!text.isEmpty() && text != section->defaultValue())
                arguments.append(QLatin1String(option) + text);
        }
    // Both widths are written out for both compilers, since each has a pair of its own; another
    // value adds nothing.
    const QString wchar = value(gccWcharSize);
    addIf(wchar == QLatin1String("16-Bit"), arguments, {gcc ? "-fshort-wchar" : "-fwchar-type=short"});
    addIf(wchar == QLatin1String("32-Bit"), arguments, {gcc ? "-fno-short-wchar" : "-fwchar-type=int"});
    const QString enums = value(gccShortEnum);
    addIf(enums == QLatin1String("Minimal Container Size"), arguments, {"-fshort-enums"});
    // The explicit "Int Size" option goes to GCC alone, so for Clang that value adds nothing.
    addIf(gcc && enums == QLatin1String("Int Size"), arguments, {"-fno-short-enums"});
    const QString signedChar = value(gccSignedChar);
    // "Yes" is written for GCC alone, while "No" is the same word for both compilers.
    addIf(gcc && signedChar == kYes, arguments, {"-fsigned-char"});
    addIf(signedChar == kNo, arguments, {"-fno-signed-char"});
    // The property is phrased negatively, so "Yes" gives "-fno-common" and "No" gives "-fcommon".
    const QString common = value(gccNoCommon);
    addIf(common == kYes, arguments, {"-fno-common"});
    addIf(common == kNo, arguments, {"-fcommon"});
    addIf(value(armInstrumentFunctions) == kYes, arguments, {"-finstrument-functions"});
}

// Begins a Clang command line, so it has to run while the list is still empty. Clang enters its
// front end only when "-cc1" is the first argument after the program; options added earlier would
// break that.
void TaviskGCCProjectSystem::clangFrontEndStart(ProjectElement *element, const QString &configuration,
                                                QStringList &arguments)
{
    arguments << expandMacros(element, QStringLiteral("$(CLANG)"), configuration) << QStringLiteral("-cc1")
              << QStringLiteral("-disable-free") << QStringLiteral("-disable-llvm-verifier");
    gnuVersionOptions(element, configuration, arguments);
}

// Both choices are spelled out for GCC, so the result does not depend on its defaults or on
// whether it writes to a terminal. For Clang's front end only departures are written: colour
// switched on, or the caret switched off.
void TaviskGCCProjectSystem::diagnosticsOptions(bool gcc, ProjectElement *element, const QString &configuration,
                                                QStringList &arguments)
{
    const bool colour = isSet(element, compilerColorDiagnostics, configuration);
    const bool caret = isSet(element, compilerDiagnosticsShowCaret, configuration);
    if (gcc) {
        arguments << (colour ? QStringLiteral("-fdiagnostics-color=always")
                             : QStringLiteral("-fdiagnostics-color=never"))
                  << (caret ? QStringLiteral("-fdiagnostics-show-caret")
                            : QStringLiteral("-fno-diagnostics-show-caret"));
        return;
    }
    addIf(colour, arguments, {"-fcolor-diagnostics", "-fansi-escape-codes"});
    // Fix-it hints are switched off together with the caret.
    addIf(!caret, arguments, {"-fno-caret-diagnostics", "-fno-diagnostics-fixit-info"});
}

// Starts the command for a C source, or for an assembly source when isC is false. Assembly needs
// the preprocessor only, so the relocation model, unwind tables and language standard are left out
// for it.
void TaviskGCCProjectSystem::cc1CommandStart(bool gcc, ProjectElement *element, const QString &configuration,
                                             QStringList &arguments, bool isC)
{
    // Read as text and not as a yes-or-no value, because "Asynchronous" is a third choice handled
    // below.
    const QString unwind = getPropertyValue(element, armUnwindTables, configuration);
    const QString relocation = getPropertyValue(element, clangRelocationModel, configuration);
    if (gcc) {
        arguments.append(expandMacros(element, QStringLiteral("$(CC1)"), configuration));
        addIf(isSet(element, compilerSetMessageLengthToZero, configuration), arguments, {"-fmessage-length=0"});
        // Tells GCC's compiler proper to treat the source as assembly.
        addIf(!isC, arguments, {"-lang-asm"});
        diagnosticsOptions(true, element, configuration, arguments);
        addIf(isC && unwind == kYes, arguments, {"-funwind-tables"});
        addIf(isC && unwind == QLatin1String("Asynchronous"), arguments, {"-fasynchronous-unwind-tables"});
    } else {
        clangFrontEndStart(element, configuration, arguments);
        if (isC) {
            // Option and value are two separate arguments here; joined with a blank they would be
            // one unknown option.
            if (carriesValue(relocation))
                arguments << QStringLiteral("-mrelocation-model") << relocation;
            arguments.append(QStringLiteral("-mconstructor-aliases"));
        }
        // The language is named outright, so the front end does not go by the file's suffix.
        arguments << QStringLiteral("-x") << (isC ? QStringLiteral("c") : QStringLiteral("assembler-with-cpp"));
        diagnosticsOptions(false, element, configuration, arguments);
        // The front end takes a number where GCC has two options: 1 for plain unwind tables, 2 for
        // asynchronous ones.
        addIf(isC && unwind == kYes, arguments, {"-funwind-tables=1"});
        addIf(isC && unwind == QLatin1String("Asynchronous"), arguments, {"-funwind-tables=2"});
    }
    if (isC)
        languageStandardOptions(gcc, element, configuration, false, arguments);
}

// Adds the language choices common to both compilers. C stops after the standard; C++ goes on to
// exceptions and run-time type information.
void TaviskGCCProjectSystem::languageStandardOptions(bool gcc, ProjectElement *element, const QString &configuration,
                                                     bool cpp, QStringList &arguments)
{
    const QString standard =
        getPropertyValue(element, cpp ? gccCplusplusLanguageStandard : gccCLanguageStandard, configuration);
    // With "None" no "-std=" is written and the compiler uses its own default standard.
    if (carriesValue(standard))
        arguments.append(QStringLiteral("-std=") + standard);
    if (!cpp)
        return;
    // GCC's C++ compiler has exceptions on by default, so only "off" is written for it. Clang's
    // front end has them off, so only "on" is written. In the remaining two cases no option is
    // needed.
    const bool exceptions = valueOf(element, "cpp_enable_exceptions", configuration) == kYes;
    addIf(exceptions && !gcc, arguments, {"-fcxx-exceptions", "-fexceptions"});
    addIf(!exceptions && gcc, arguments, {"-fno-exceptions"});
    // A value other than "Yes", an empty one included, switches type information off.
    addIf(valueOf(element, "cpp_enable_rtti", configuration) != kYes, arguments, {"-fno-rtti"});
}

// The C++ counterpart of cc1CommandStart. It ends with the language options, so callers can append
// include paths, definitions and the source after it.
void TaviskGCCProjectSystem::cc1plusCommandStart(bool gcc, ProjectElement *element, const QString &configuration,
                                                 QStringList &arguments)
{
    const bool unwind = isSet(element, armUnwindTables, configuration);
    if (gcc) {
        arguments.append(expandMacros(element, QStringLiteral("$(CC1PLUS)"), configuration));
        addIf(isSet(element, compilerSetMessageLengthToZero, configuration), arguments, {"-fmessage-length=0"});
        diagnosticsOptions(true, element, configuration, arguments);
        addIf(unwind, arguments, {"-funwind-tables"});
    } else {
        clangFrontEndStart(element, configuration, arguments);
        const QString relocation = getPropertyValue(element, clangRelocationModel, configuration);
        if (carriesValue(relocation))
            arguments << QStringLiteral("-mrelocation-model") << relocation;
        arguments << QStringLiteral("-mconstructor-aliases") << QStringLiteral("-x") << QStringLiteral("c++");
        diagnosticsOptions(false, element, configuration, arguments);
        addIf(unwind, arguments, {"-funwind-tables=1"});
    }
    languageStandardOptions(gcc, element, configuration, true, arguments);
}

// Starts the assembler command: GNU as takes one fixed option and is done, while Clang's
// integrated assembler also needs an output type and the relocation model.
void TaviskGCCProjectSystem::assemblerCommandStart(bool gcc, ProjectElement *element, const QString &configuration,
                                                   QStringList &arguments)
{
    if (gcc) {
        arguments << expandMacros(element, QStringLiteral("$(AS)"), configuration)
                  << QStringLiteral("--traditional-format");
        return;
    }
    // Without "-filetype obj" the "-cc1as" mode writes assembly text instead of an object file.
    arguments << expandMacros(element, QStringLiteral("$(CLANG)"), configuration) << QStringLiteral("-cc1as")
              << QStringLiteral("-filetype") << QStringLiteral("obj");
    const QString relocation = getPropertyValue(element, clangRelocationModel, configuration);
    if (carriesValue(relocation))
        arguments << QStringLiteral("-mrelocation-model") << relocation;
}

// Gives the path of the compiled module interface, which sits next to the object file of the C++
// source.
QString TaviskGCCProjectSystem::moduleInterfaceFileName(ProjectElement *element, const QString &configuration)
{
    // Only the exact variant "gcc" uses the base class's naming. Each other variant gets the
    // object path with its suffix replaced, so x.obj/util.o becomes x.obj/util.pcm.
    if (getPropertyValue(element, armCompilerVariant, configuration) == QLatin1String("gcc"))
        return GCCProjectSystem::moduleInterfaceFileName(element, configuration);
    return withObjectSuffix(outputPathFor(CompileCpp, element, configuration, true), QStringLiteral(".pcm"));
}

/*
 * Builds the ARM property classes, with their choices, defaults and help texts, and connects them
 * to the owning project system. The constructor runs the creation steps in a fixed order, because
 * later steps copy or extend classes made by earlier ones. Each new class goes through keep, which
 * takes ownership, and, if projects are to set it, through enter, which registers it and lists the
 * build actions it affects. The helper templates at the top fix the page, group and type, so that
 * the creation steps mostly state what differs. The destructor undoes the registrations before the
 * classes are deleted.
 */
#include "ARMLinkerStackSizePropertyClass.h"
#include "ARMPlatformProjectSystem.h"
#include "MacroPropertyClass.h"
#include "ProjectPropertyClass.h"
#include "PropertyType.h"
#include "StandardProjectSystem.h"

namespace {
// Short names for the owner's build actions. The enumeration is unscoped so that lists such as {C,
// Cpp, Asm} convert to the integers enter expects.
enum BuildAction { C = StandardProjectSystem::CompileC, Cpp = StandardProjectSystem::CompileCpp,
                   Asm = StandardProjectSystem::Assemble, Link = StandardProjectSystem::LinkExecutable };

// These texts are objects with run-time initialisation, like the lists below, so a project system
// must not be constructed during the static initialisation of another source file.
const QString kCodePage = QStringLiteral("C/C++");
const QString kCodeGroup = QStringLiteral("Code Generation Options");
const QString kDebugPage = QStringLiteral("Debugging");
const QString kDebugGroup = QStringLiteral("Debugger Options");
const QString kLinkerPage = QStringLiteral("Linker");
const QString kLibraryGroup = QStringLiteral("Library Options");
const QString kMemoryGroup = QStringLiteral("Runtime Memory Area Options");
const QString kLinkerGroup = QStringLiteral("Linker Options");

// The texts are stored in projects and compared exactly, so renaming an entry changes how existing
// projects are read. "None" is a normal choice that leaves the setting unspecified.
const QStringList kArchitectures{"v4T", "v5TE", "v6", "v6M", "v7M", "v7EM", "v7R", "v7A", "v8A", "v8R",
                                 "v8M_Baseline", "v8M_Mainline", "v8.1M_Mainline", "None"};
// A subset of the full list in the same spelling, so a value picked here has the same meaning in
// the full edition.
const QStringList kCortexMArchitectures{"v6M", "v7M", "v7EM", "v8M_Baseline", "v8M_Mainline", "v8.1M_Mainline",
                                        "None"};
const QStringList kCortexMCores{"Cortex-M0", "Cortex-M0+", "Cortex-M1", "Cortex-M23", "Cortex-M3", "Cortex-M33",
                                "Cortex-M4", "Cortex-M55", "Cortex-M7", "Cortex-M85", "None"};
// fpuDefine looks these names up letter by letter, and the compiler-option pairs for the FPU
// repeat them. A new FPU therefore needs an entry in all three places.
const QStringList kFPUs{"VFP",       "VFP9",        "VFPv3-D32",   "VFPv3-D16", "VFPv4-D32", "VFPv4-D16",
                        "FPv4-SP-D16", "FPv5-SP-D16", "FPv5-D16", "FP-ARMv8", "None"};
const QStringList kCortexMFPUs{"FPv4-SP-D16", "FPv5-SP-D16", "FPv5-D16", "None"};

// Every spelling a stored architecture is read in: each name, and its lower-case form.
QStringList architectureSpellings()
{
    QStringList names;
    // Relies on v4T being the first real architecture and on the enumeration having no gaps up to
    // lastARMArchitecture. Each pass adds two texts, for v7EM "v7EM" and "v7em". An unsigned
    // counter is used because an enumeration value cannot simply be incremented.
    for (unsigned architecture = v4T; architecture <= lastARMArchitecture; ++architecture) {
        const QString name = armArchitectureName(ARMArchitecture(architecture));
        names << name << name.toLower();
    }
    return names;
}

QStringList allCores()
{
    QStringList cores;
    // Starts at ARM7TDMI, so a core added to the enumeration appears in the list by itself
    // provided it lies between that one and lastARMCoreType. "None" names no core and is appended
    // by hand.
    for (unsigned core = ARM7TDMI; core <= lastARMCoreType; ++core)
        cores << armCoreName(ARMCoreType(core));
    return cores << QStringLiteral("None");
}

// Only the property pages show a long text: the table's own is kept unconverted until asked for.
template <class Class> Class *withLongText(Class *propertyClass, const char *longText)
{
    // The text has to outlive the class for this to work. The string literals passed in this
    // source do; a temporary buffer would not.
    propertyClass->setLongDescriptionLatin1(longText);
    return propertyClass;
}

// An enumeration, or with no choices a Boolean defaulting to "No", on the code-generation page.
template <class Class>
Class *codeClass(const char *name, const char *shortText, const QStringList &choices, const QString &defaultValue,
                 const char *longText)
{
    // An empty list selects the Boolean form. It passes false itself and does not read
    // defaultValue, so a Boolean that should start as "Yes" cannot be made here by changing that
    // argument.
    if (choices.isEmpty())
        return withLongText(new Class(QLatin1String(name), kCodePage, kCodeGroup, QLatin1String(shortText),
                                      QString(), false, 0),
                            longText);
    // The default is passed as text and should be one of the choices, spelt in the same way.
    return withLongText(new Class(QLatin1String(name), PropertyType::Enumeration, choices, kCodePage, kCodeGroup,
                                  QLatin1String(shortText), QString(), defaultValue, 0, 0),
                        longText);
}

// The variant for pages other than code generation. It makes plain PropertyClass objects, so
// classes that need compiler-option pairs have to come from codeClass instead.
PropertyClass *enumClass(const char *name, const QString &page, const QString &group, const char *shortText,
                         const QStringList &choices, const char *defaultValue, int order, const char *longText)
{
    return withLongText(new PropertyClass(QLatin1String(name), PropertyType::Enumeration, choices, page, group,
                                          QLatin1String(shortText), QString(), QLatin1String(defaultValue), order,
                                          0),
                        longText);
}

// For types without a list of choices, such as Boolean, file name, string and string list. The
// default is a text for all of them, so a Boolean is given "No" or "Yes" and not a bool.
PropertyClass *plainClass(const char *name, int type, const QString &page, const QString &group,
                          const char *shortText, const QString &defaultValue, int order, const char *longText)
{
    return withLongText(new PropertyClass(QLatin1String(name), type, page, group, QLatin1String(shortText),
                                          QString(), defaultValue, order),
                        longText);
}

// Templated on the class so that the main stack size can have its own type while sharing the
// range, suffix and step with the other sizes.
template <class Class>
Class *sizeClass(const char *name, const char *shortText, int defaultSize, const char *longText)
{
    // The range runs from 0 to the largest 32-bit signed integer. It does not itself demand a
    // multiple of 8, which the help texts ask for.
    auto *size = withLongText(new Class(QLatin1String(name), PropertyType::IntegerRange, 0, 2147483647,
                                        kLinkerPage, kMemoryGroup, QLatin1String(shortText), QString(),
                                        defaultSize, QString(), QString(), 0),
                              longText);
    size->setSuffix(QStringLiteral("bytes"));
    // One step matches the required multiple: from 1024 the next value is 1032.
    size->setSingleStep(8);
    return size;
}

// The compiler option comes first and the property value second. The value has to be spelt as in
// the class's choices, or the option would lead to a value the property does not offer.
void addOptions(ProjectPropertyClass *propertyClass, std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    for (const auto &pair : pairs)
        propertyClass->addOption(QLatin1String(pair.first), QLatin1String(pair.second));
}

QString interruptNames()
{
    QStringList names;
    // Gives 32 names, "External interrupt 0" to "External interrupt 31". They are joined with
    // semicolons and have none at the end, which would otherwise stand for an additional empty
    // name when the text is split.
    for (int n = 0; n < 32; ++n)
        names << QStringLiteral("External interrupt %1").arg(n);
    return names.join(QLatin1Char(';'));
}
}

// The initialisers follow the order in which the members are declared. Both members must be set
// before the body runs, since the creation steps read cortexMOnly and register with the owner.
ARMPlatformProjectSystem::ARMPlatformProjectSystem(StandardProjectSystem *owner, bool cortexMOnly)
    : owner(owner), cortexMOnly(cortexMOnly)
{
    // Must stay first: the debugger step copies seven of these classes and the library step reads
    // the architecture's choices and unoffered spellings.
    createCodeGenerationProperties();
    createDebuggerProperties();
    createLibraryProperties();
    createBuildMacroDescriptions();
    collectDefaultValues();
}

// Runs while ownedClasses is still intact; the classes themselves are deleted only after this body
// has finished.
ARMPlatformProjectSystem::~ARMPlatformProjectSystem()
{
    // The owner outlives this part; it must not keep reaching classes that are about to go.
    for (const auto &propertyClass : ownedClasses) {
        // The loop covers every kept class, including those that were not registered, such as the
        // debugger copies and the macro descriptions. Unregistering therefore has to tolerate a
        // class the owner does not know.
        owner->unregisterPropertyClass(propertyClass.get());
        // All sets are searched and not just the ones a class was entered in, as that list is not
        // remembered. Erasing a pointer that is absent from a set does nothing.
        for (auto &set : owner->propertySet)
            set.erase(propertyClass.get());
    }
    // The macro descriptions sit in a separate container that the loop above does not touch. All
    // nine must be listed here, or the owner would keep a pointer to a deleted object.
    for (MacroPropertyClass *macro : {coreTypeMacro, archMacro, arch2Macro, fpuMacro, fpu2Macro, fpu3Macro,
                                      endianMacro, fpabiMacro, deviceNameMacro})
        owner->buildMacroClasses.erase(macro);
}

// The vector may reallocate as it grows, but that moves only the owning pointers. The objects stay
// where they are, so the raw pointers held in the members remain valid.
template <class Class> Class *ARMPlatformProjectSystem::keep(Class *propertyClass)
{
    ownedClasses.emplace_back(propertyClass);
    return propertyClass;
}

// An empty list registers the class without linking it to a build action. Registration comes first
// and the sets afterwards; the destructor removes both kinds of entry.
void ARMPlatformProjectSystem::enter(PropertyClass *propertyClass, std::initializer_list<int> buildActions)
{
    owner->registerPropertyClass(propertyClass);
    for (int action : buildActions)
        owner->addToPropertySet(propertyClass, action);
}

void ARMPlatformProjectSystem::createCodeGenerationProperties()
{
    // For settings that also correspond to compiler options; the result accepts addOptions. The
    // class is owned from the moment it is made, but it still has to be entered separately.
    const auto option = [this](const char *name, const char *shortText, const QStringList &choices,
                               const QString &defaultValue, const char *longText) {
        return keep(codeClass<ProjectPropertyClass>(name, shortText, choices, defaultValue, longText));
    };
    // Takes the same arguments as the lambda above but makes a plain PropertyClass, for settings
    // that get no option pairs.
    const auto plain = [this](const char *name, const char *shortText, const QStringList &choices,
                              const QString &defaultValue, const char *longText) {
        return keep(codeClass<PropertyClass>(name, shortText, choices, defaultValue, longText));
    };
    // Passed as the choices to request a Boolean.
    const QStringList none;

    // The default follows the edition because Cortex-M cores execute Thumb code only.
    armInstructionSet = option("arm_instruction_set", "Instruction Set", {"ARM", "Thumb", "None"},
                               cortexMOnly ? "Thumb" : "ARM", "Specifies the instruction set to generate code for.");
    enter(armInstructionSet, {C, Cpp, Asm});
    armInstructionSet->setRefreshOnChange(true);
    // "None" has no pair, because it stands for the absence of an option.
    addOptions(armInstructionSet, {{"-marm", "ARM"}, {"-mthumb", "Thumb"}});
    // Never offered, but a stored "ARM64" selects the 64-bit options.
    armInstructionSet->setUnofferedValues({QStringLiteral("ARM64")});

    // The edition decides three things at once: the choices, the default and the help text. The
    // Cortex-M default is "None", where the full edition starts with v4T.
    armArchitecture = plain("arm_architecture", "ARM Architecture", cortexMOnly ? kCortexMArchitectures : kArchitectures,
                            cortexMOnly ? "None" : "v4T", cortexMOnly ? "Specifies the version of the instruction set to generate code for. The options are:<ul><li"
        ">v6M - Cortex-M0 and Cortex-M1 processors</li><li>v7M - Cortex-M3 processors</li><li>v7EM "
        "- Cortex-M4 and Cortex-M7 processors</li><li>v8M_Baseline - Cortex-M23 processors</li><li>"
        "v8M_Mainline - Cortex-M33 processors</li><li>v8.1M_Mainline - Cortex-M55 processors</li></"
        "ul>The corresponding preprocessor definitions:<ul><li>__ARM_ARCH_6M__</li><li>__ARM_ARCH_7"
        "M__</li><li>__ARM_ARCH_7EM__</li><li>__ARM_ARCH_8M_BASELINE__</li><li>__ARM_ARCH_8M_MAINLI"
        "NE__</li><li>__ARM_ARCH_81M_MAINLINE__</li></ul> are defined." : "Specifies the version of the instruction set to generate code for. The options are:<ul><li"
        ">v4T - ARM7TDMI and ARM920T processors</li><li>v5TE - ARM9E, Feroceon and XScale processor"
        "s</li><li>v6 - ARM11 processors</li><li>v6M - Cortex-M0/M1 processors</li><li>v7M - Cortex"
        "-M3 processors</li><li>v7EM - Cortex-M4/M7 processors</li><li>v7R - Cortex-R4/R5/R8 proces"
        "sors</li><li>v7A - Cortex-A5/A7/A8/A9/A17 processors</li><li>v8R - Cortex-R52 processors</"
        "li><li>v8A - Cortex-A32/A35/A53/A55/A57/A72/A73/A75 processors</li><li>v8M_Baseline - Cort"
        "ex M23 processor</li><li>v8M_Mainline - Cortex M33 processor</li><li>v8.1M_Mainline - Cort"
        "ex-M55/M85 processors</li><li>None</li></ul>The corresponding preprocessor definitions:<ul"
        "><li>__ARM_ARCH_4T__</li><li>__ARM_ARCH_5TE__</li><li>__ARM_ARCH_6__</li><li>__ARM_ARCH_6M"
        "__</li><li>__ARM_ARCH_7M__</li><li>__ARM_ARCH_7EM__</li><li>__ARM_ARCH_7R__</li><li>__ARM_"
        "ARCH_7A__</li><li>__ARM_ARCH_8R__</li><li>__ARM_ARCH_8A__</li><li>__ARM_ARCH_8M_BASELINE__"
        "</li><li>__ARM_ARCH_8M_MAINLINE__</li><li>__ARM_ARCH_81M_MAINLINE__</li></ul> are defined.");
    enter(armArchitecture, {C, Cpp, Asm});
    armArchitecture->setRefreshOnChange(true);
    // A stored architecture the list leaves out (v6T2, or "v7em" for v7EM) still builds for what it names.
    armArchitecture->setUnofferedValues(architectureSpellings());

    // Outside "None" the core type takes precedence over the architecture property, so both can be
    // set without being in conflict.
    armCoreType = option("arm_core_type", "ARM Core Type", cortexMOnly ? kCortexMCores : allCores(), "None",
                         cortexMOnly ? "Specifies the core to generate code for. The options are:<ul><li>Cortex-M0, Cortex-M0+, Co"
        "rtex-M1, Cortex-M23, Cortex-M3, Cortex-M33, Cortex-M4, Cortex-M55, Cortex-M7, Cortex-M85</"
        "li><li>None</li></ul>If this property is set to None then the architecture property is use"
        "d" : "Specifies the core to generate code for. The options are:<ul><li>ARM7TDMI, ARM7TDMI-S, ARM"
        "720T</li><li>ARM920T, ARM946E-S, ARM966E-S, ARM968E-S, ARM926EJ-S</li><li>ARM1136J-S, ARM1"
        "136JF-S, ARM1176JZ-S, ARM1176JZF-S</li><li>Cortex-M0, Cortex-M0+, Cortex-M1, Cortex-M23, C"
        "ortex-M3, Cortex-M33, Cortex-M4, Cortex-M55, Cortex-M7, Cortex-M85</li><li>Cortex-R4, Cort"
        "ex-R4F, Cortex-R5, Cortex-R7, Cortex-R8</li><li>Cortex-R52</li><li>Cortex-A5, Cortex-A7, C"
        "ortex-A8, Cortex-A9, Cortex-A15, Cortex-A17</li><li>Cortex-A32, Cortex-A35, Cortex-A53, Co"
        "rtex-A55, Cortex-A57, Cortex-A72, Cortex-A73, Cortex-A75</li><li>XScale</li><li>None</li><"
        "/ul>If this property is set to None then the architecture property is used");
    enter(armCoreType, {C, Cpp, Asm});
    armCoreType->setRefreshOnChange(true);
    // The pairs are derived from the choices, so the Cortex-M edition gets "-mcpu=" pairs for its
    // own cores only. The compiler's spelling differs from the displayed one, GCC writing
    // cortex-m4 for Cortex-M4, and the name is therefore converted through the core enumeration.
    // "None" names no core and is skipped.
    for (const QString &core : armCoreType->storedEnumeration())
        if (core != QLatin1String("None"))
            armCoreType->addOption(QStringLiteral("-mcpu=") + armCoreMcpuName(armCoreFromName(core)), core);

    // "VFP9" is offered in the full edition but has no option pair of its own. It means the same
    // as "VFP", so "-mfpu=vfp" is read as "VFP".
    armFpuType = option("arm_fpu_type", "ARM FPU Type", cortexMOnly ? kCortexMFPUs : kFPUs, "None",
                        cortexMOnly ? "Specifies the FPU type to generate code for. The options are:<ul><li>FPv4-SP-D16 - Cortex-"
        "M4 processors</li><li>FPv5-SP-D16 - Cortex-M7 processors</li><li>FPv5-D16 - Cortex-M7 proc"
        "essors</li></ul>The corresponding preprocessor definitions:<ul><li>__ARM_ARCH_FPV4_SP_D16_"
        "_</li><li>__ARM_ARCH_FPV5_SP_D16__</li><li>__ARM_ARCH_FPV5_D16__</li></ul> are defined." : "Specifies the FPU type to generate code for. The options are:<ul><li>VFP - ARM9/ARM11 base"
        "d processors</li><li>VFP9 - the same as VFP</li><li>VFPv3-D32 - Cortex-A/Cortex-R based pr"
        "ocessors</li><li>VFPv3-D16 - Cortex-A/Cortex-R based processors</li><li>VFPv4-D32 - Cortex"
        "-A/Cortex-R based processors</li><li>VFPv4-D16 - Cortex-A/Cortex-R based processors</li><l"
        "i>FPv4-SP-D16 - Cortex-M4 processors</li><li>FPv5-SP-D16 - Cortex-M7/M33/R52 processors</l"
        "i><li>FPv5-D16 - Cortex-M7/M55/M85 processors</li><li>FP-ARMv8 - Cortex-A/Cortex-R process"
        "ors</li></ul>The corresponding preprocessor definitions:<ul><li>__ARM_ARCH_VFP__</li><li>_"
        "_ARM_ARCH_VFP3_D32__</li><li>__ARM_ARCH_VFP3_D16__</li><li>__ARM_ARCH_VFP4_D32__</li><li>_"
        "_ARM_ARCH_VFP4_D16__</li><li>__ARM_ARCH_FPV4_SP_D16__</li><li>__ARM_ARCH_FPV5_SP_D16__</li"
        "><li>__ARM_ARCH_FPV5_D16__</li><li>__ARM_ARCH_FP_ARMv8__</li></ul> are defined.");
    enter(armFpuType, {C, Cpp, Asm});
    // The same pairs in both editions, so an import still recognises options a Cortex-M list lacks.
    addOptions(armFpuType, {{"-mfpu=vfp", "VFP"},
                            {"-mfpu=vfpv3", "VFPv3-D32"},
                            {"-mfpu=vfpv3-d16", "VFPv3-D16"},
                            {"-mfpu=vfpv4", "VFPv4-D32"},
                            {"-mfpu=vfpv4-d16", "VFPv4-D16"},
                            {"-mfpu=fpv4-sp-d16", "FPv4-SP-D16"},
                            {"-mfpu=fpv5-sp-d16", "FPv5-SP-D16"},
                            {"-mfpu=fpv5-d16", "FPv5-D16"},
                            {"-mfpu=fp-armv8", "FP-ARMv8"}});

    // Created in both editions, so the queries that read it have a class to pass and need no test
    // for null.
    armAdvancedSIMDType = plain("arm_advanced_SIMD_type", "ARM Advanced SIMD Type", {"NEON", "None"}, "None", "Specifies the Advanced SIMD type to generate code for. The options are:<ul><li>NEON - Cort"
        "ex-A based processors</li></ul>");
    armAdvancedSIMDAutoVectorize = plain("arm_advanced_SIMD_auto_vectorize", "ARM Advanced SIMD Auto Vectorize", none,
                                         "No", "Enable automatic code generation for Advanced SIMD.");
    // The Cortex-M edition leaves both classes unregistered, since Advanced SIMD is not part of
    // that architecture profile. Auto-vectorisation is a decision of the C and C++ compilers,
    // which is why its set lacks the assembler.
    if (!cortexMOnly) {
        enter(armAdvancedSIMDType, {C, Cpp, Asm});
        enter(armAdvancedSIMDAutoVectorize, {C, Cpp});
    }

    // "None" differs from "Soft" on the command line, where it names no ABI at all. For the macros
    // and the library name the two come out the same, because effectiveFPABI answers "Soft" for
    // both.
    armFpAbi = option("arm_fp_abi", "ARM FP ABI Type", {"Soft", "SoftFP", "Hard", "None"}, "Soft", "Specifies the FP ABI type to generate code for. The options are:<ul><li><b>Soft</b> genera"
        "te calls to the C library to implement floating point operations.</li><li><b>SoftFP</b> ge"
        "nerate VFP code to implement floating point operations.</li><li><b>Hard</b> generate VFP c"
        "ode to implement floating point operations and use VFP registers to pass floating point pa"
        "rameters on function calls.</li><li><b>None</b> will not specify the FP ABI or the FPU.</l"
        "i></ul>");
    enter(armFpAbi, {C, Cpp, Asm});
    // Three of the four choices have a pair. "None" has none, as it means that no ABI option is
    // given.
    addOptions(armFpAbi, {{"-mfloat-abi=soft", "Soft"}, {"-mfloat-abi=softfp", "SoftFP"}, {"-mfloat-abi=hard", "Hard"}});

    armAbi = option("arm_abi", "ARM ABI Type", {"AAPCS", "None"}, "AAPCS", "Specifies the ABI type to generate code for. The options are:<ul><li><b>AAPCS</b> generate"
        " calls to the C library to implement floating point operations.</li><li><b>None</b> will n"
        "ot specify the ABI.</li></ul>");
    enter(armAbi, {C, Cpp, Asm});
    addOptions(armAbi, {{"-mabi=aapcs", "AAPCS"}});

    // Only "Big" and "BE-8" count as big-endian. "Little" and "None" both lead to "LE" in the
    // library name, although "None" names no byte order to the compiler.
    armEndian = option("arm_endian", "Byte Order", {"Little", "Big", "BE-8", "None"}, "Little", "Specify the byte order of the target processor. The options are:<ul><li><b>Little</b> litt"
        "le endian code and data.</li><li><b>Big</b> big endian code and data.</li><li><b>BE-8</b> "
        "little endian code and big endian data.</li><li><b>None</b> do not specify the endian.</li"
        "></ul>");
    enter(armEndian, {C, Cpp, Asm});
    addOptions(armEndian, {{"-mlittle-endian", "Little"}, {"-mbig-endian", "Big"}, {"-mbe8", "BE-8"}});

    // Concerns how the compiler chooses multiplication code; hand-written assembly is not changed
    // by it, so the assembler is not in its set.
    armCm0HasSmallMultiplier = plain("arm_cm0_has_small_multiplier", "CM0/CM0+/CM1 Has Small Multiplier", none, "No",
                                     "The CM0/CM0+/CM1 core has the small multiplier.");
    enter(armCm0HasSmallMultiplier, {C, Cpp});
    armV7HasDivideInstructions = plain("arm_v7_has_divide_instructions", "v7A/v7R Has Integer Divide Instructions",
                                       none, "No", "The v7A architecture has integer divide instructions in both ARM and Thumb instruction set"
        "s. The v7R architecture has integer divide instructions in the ARM instruction set. The v7"
        "R architecture always has integer divide instructions in the Thumb instruction set.");
    // The assembler is included because it has to know whether divide instructions may be
    // accepted, not just whether the compiler may generate them.
    enter(armV7HasDivideInstructions, {C, Cpp, Asm});
    // A Boolean made as a ProjectPropertyClass, so that "-mcmse" can be paired with "Yes". There
    // is no pair for "No", which is simply the option's absence.
    armV8MHasCmse = option("arm_v8M_has_cmse", "v8M Has CMSE Instructions", none, "No", "The v8M architecture has CMSE instructions.");
    enter(armV8MHasCmse, {C, Cpp, Asm});
    addOptions(armV8MHasCmse, {{"-mcmse", "Yes"}});
    // Matters to the linker as well, through the library name, but only for v8M_Mainline; the
    // other v8M architectures have no separate DSP word there.
    armV8MHasDsp = plain("arm_v8M_has_dsp", "v8M Has DSP Instructions", none, "No", "The v8M architecture has DSP instructions.");
    enter(armV8MHasDsp, {C, Cpp, Asm});
    armV8AHasCrc = plain("arm_v8A_has_crc", "v8A Has CRC Instructions", none, "No", "The v8A architecture has CRC instructions.");
    enter(armV8AHasCrc, {C, Cpp, Asm});
    // An enumeration and not a Boolean, because the vector extension exists with and without
    // floating point. "MVE.FP" includes the integer instructions.
    armV81MMveType = plain("arm_v81M_mve_type", "Vector Extension", {"MVE", "MVE.FP", "None"}, "None", "Specifies the vector extension type to generate code for. The options are:<ul><li>MVE - in"
        "teger instructions</li><li>MVE.FP - integer and single precision floating-point instructio"
        "ns</li></ul>");
    enter(armV81MMveType, {C, Cpp, Asm});
    armV81MHasPacbti = plain("arm_v81M_has_pacbti", "v8.1M Has PACBTI Instructions", none, "No", "The v8.1M architecture has PACBTI instructions.");
    enter(armV81MHasPacbti, {C, Cpp, Asm});
    // "None" stands for the base v8A architecture. The extension is a refinement of that
    // architecture and does not replace the architecture property.
    armV8AArchitectureExtension =
        plain("arm_v8A_architecture_extension", "v8A Architecture Extension",
              {"Armv8.1", "Armv8.2", "Armv8.3", "Armv8.4", "Armv8.5", "None"}, "None", "The v8A architecture extension.");
    enter(armV8AArchitectureExtension, {C, Cpp, Asm});
    armV8AHasCrypto = plain("arm_v8A_has_crypto", "v8A Has Crypto Instructions", none, "No", "The v8A architecture has crypto instructions.");
    enter(armV8AHasCrypto, {C, Cpp, Asm});
    armV8AHasFp16 = plain("arm_v8A_has_fp16", "v8A Has FP16 Instructions", none, "No", "The v8A architecture has half-precision floating point instructions.");
    enter(armV8AHasFp16, {C, Cpp, Asm});
    armV8AHasFp16fml = plain("arm_v8A_has_fp16fml", "v8A Has FP16FML Instructions", none, "No", "The v8A architecture has half-precision floating point fmla instructions.");
    enter(armV8AHasFp16fml, {C, Cpp, Asm});
    armV8AHasBf16 = plain("arm_v8A_has_bf16", "v8A Has BF16 Instructions", none, "No", "The v8A architecture has brain half-precision floating point instructions.");
    enter(armV8AHasBf16, {C, Cpp, Asm});
    armV8AHasI8mm = plain("arm_v8A_has_i8mm", "v8A Has I8MM Instructions", none, "No", "The v8A architecture has 8-bit integer maxtrix multiply instructions.");
    enter(armV8AHasI8mm, {C, Cpp, Asm});

    // "Auto" and "None" have no option pair for different reasons: "Auto" is worked out from the
    // architecture, as for v6M where it means disabled, while "None" leaves the matter to the
    // compiler.
    armUnalignedAccess = option("arm_unaligned_access", "Unaligned Access Support", {"Yes", "No", "Auto", "None"},
                                "Auto", "Unaligned word and half-words can be accessed. The options are:<ul><li><b>Yes</b> enable u"
        "naligned word and half-words.</li><li><b>No</b> disable unaligned word and half-words.</li"
        "><li><b>Auto</b> disable unaligned word and half-word access for v4T/v5TE/v6M/v8M_Baseline"
        " architectures, enable for others.</li></ul>");
    enter(armUnalignedAccess, {C, Cpp});
    addOptions(armUnalignedAccess, {{"-munaligned-access", "Yes"}, {"-mno-unaligned-access", "No"}});
    armTlsModel = option("arm_tls_model", "Thread-Local Storage Pointer", {"Soft", "CP15", "None"}, "Soft", "Thread-local storage pointer access model.");
    enter(armTlsModel, {C, Cpp});
    // Only "Soft" is paired with an option here, so an option list can be mapped back to that
    // value but not to "CP15".
    addOptions(armTlsModel, {{"-mtp=soft", "Soft"}});
    armFp16Format = option("arm_fp16_format", "FP16 Format.", {"IEEE", "None"}, "IEEE", "The format of 16-bit floating point numbers.");
    enter(armFp16Format, {C, Cpp});
    addOptions(armFp16Format, {{"-mfp16-format=ieee", "IEEE"}});

    // The two data models differ in the width of long and of pointers: 32 bits for ilp32 and 64
    // for lp64. Objects built with different models cannot be mixed, so all three kinds of source
    // depend on it.
    arm64Abi = plain("arm64_abi", "Data Model (ARM64)", {"ilp32", "lp64", "None"}, "None", "Specify the data model to generate code for.");
    enter(arm64Abi, {C, Cpp, Asm});
    arm64CodeModel = plain("arm64_code_model", "Code Model (ARM64)", {"tiny", "small", "large", "None"}, "None",
                           "Specify the code model to generate code for.");
    enter(arm64CodeModel, {C, Cpp, Asm});
    // Three choices and not a Boolean, because "None" has to be told apart from "No": one gives no
    // instruction to the compiler, the other switches the helpers off.
    arm64OutlineAtomics = plain("arm64_outline_atomics", "Outline Atomics (ARM64)", {"Yes", "No", "None"}, "No",
                                "Enable or disable calls to out-of-line helpers to implement atomic operations");
    enter(arm64OutlineAtomics, {C, Cpp});
    // Unlike the outline atomics it starts as "None", so nothing is requested unless a project
    // sets it.
    arm64StrictAlign = plain("arm64_strict_align", "Strict Align (ARM64)", {"Yes", "No", "None"}, "None", "Enable or disable generation of unaligned memory accesses");
    enter(arm64StrictAlign, {C, Cpp});
}

void ARMPlatformProjectSystem::createDebuggerProperties()
{
    // The copy keeps the choices, default and unoffered values the source has at this moment and
    // changes only the page, the group and the help text. It is built as a plain PropertyClass,
    // even from a ProjectPropertyClass. It also keeps the source's name, and is not passed to
    // enter, where it would compete with the original.
    const auto copy = [this](PropertyClass *source, const QString &longText) {
        PropertyClass *target = keep(new PropertyClass(*source));
        target->setPage(kDebugPage);
        target->setGroup(kDebugGroup);
        target->setLongDescription(longText);
        return target;
    };
    targetInstructionSet = copy(armInstructionSet, QStringLiteral("The target instruction set."));
    targetArchitecture = copy(armArchitecture, QStringLiteral("The target CPU architecture."));
    targetCoreType = copy(armCoreType, QStringLiteral("The target core type."));
    targetEndian = copy(armEndian, QStringLiteral("The target endian type."));
    targetFpuType = copy(armFpuType, QStringLiteral("The target FPU architecture."));
    // The last two copies reuse the original's help text, since it reads equally well for the
    // target. The others get a shorter text about the target.
    targetV8MHasCmse = copy(armV8MHasCmse, armV8MHasCmse->longDescription());
    targetV81MMveType = copy(armV81MMveType, armV81MMveType->longDescription());

    // Enumerations made here default to "None", so each list of choices passed in has to contain
    // that value.
    const auto debugEnum = [this](const char *name, const char *shortText, const QStringList &choices,
                                  const char *longText) {
        PropertyClass *propertyClass =
            keep(enumClass(name, kDebugPage, kDebugGroup, shortText, choices, "None", 0, longText));
        enter(propertyClass, {});
        return propertyClass;
    };
    // The default is an argument here, as some of the flags start as "Yes".
    const auto debugFlag = [this](const char *name, const char *shortText, const char *defaultValue,
                                  const char *longText) {
        PropertyClass *propertyClass = keep(plainClass(name, PropertyType::Boolean, kDebugPage, kDebugGroup,
                                                       shortText, QLatin1String(defaultValue), 0, longText));
        enter(propertyClass, {});
        return propertyClass;
    };
    armDebugIOImplementation = debugEnum("arm_debugIO_Implementation", "Default Debug I/O implementation",
                                         {"None", "Breakpoint", "DCC"}, "The default Debug I/O implementation used by the debugger if symbols are unavailable.");
    armDisplayDCC = debugFlag("arm_display_DCC", "Display DCC data", "No", "The debugger will display data that is written to the DCC when debugIO is not used.");
    debugAlternativeLdrDis = debugFlag("debug_alternative_ldr_dis", "Alternative LDR Disassembly", "No", "Show alternative disassembly of ldr*/vldr instructions");
    debugCustomCpDis = debugEnum("debug_custom_cp_dis", "Coprocessor Disassembly", {"None", "RP2350", "XScale"},
                                 "Show disassembly coprocessor instructions");
    // This and the next two flags start as "Yes", so a project has to switch them off for a core
    // that lacks the feature.
    armHasMonitorMode = debugFlag("arm_has_monitor_mode", "Has Monitor Mode", "Yes", "Show monitor mode registers");
    armHasHypervisorMode = debugFlag("arm_has_hypervisor_mode", "Has Hypervisor Mode", "Yes", "Show hypervisor mode registers");
    armHasVectorCatch = debugFlag("arm_has_vector_catch", "Has Vector Catch", "Yes", "Vector catching is supported");
    // Built directly because none of the helpers above can set bounds for the debugger page. The
    // bounds are 2 and 8 bits.
    armNumInterruptPriorityBits =
        keep(new PropertyClass(QStringLiteral("arm_num_interrupt_priority_bits"), PropertyType::Integer, 2, 8,
                               kDebugPage, kDebugGroup, QStringLiteral("NVIC Num Priority Bits"), "The number of interrupt priority bits in the NVIC registers for the debugger to display", 0,
                               QString(), QString(), 0));
    enter(armNumInterruptPriorityBits, {});
    // The default is one text with semicolons between the names, matching the string-list type. A
    // name's position in the list is its interrupt number, counted from 0, so a removed entry
    // shifts all later names.
    armInterruptNames = keep(plainClass("arm_interrupt_names", PropertyType::StringList, kDebugPage, kDebugGroup,
                                        "NVIC Interrupt Sources", interruptNames(), 0, "The interrupt names in the NVIC registers for the debugger to display."));
    enter(armInterruptNames, {});
}

void ARMPlatformProjectSystem::createLibraryProperties()
{
    // Affects only the calls the compilers generate, so neither the assembler nor the linker set
    // contains it.
    armLongCalls = keep(plainClass("arm_long_calls", PropertyType::Boolean, kCodePage, kCodeGroup, "Long Calls",
                                   QStringLiteral("No"), 0, "Specifies whether function calls are made using absolute addresses."));
    enter(armLongCalls, {C, Cpp});
    // Lets a project link with a Thumb library while compiling ARM code, or the reverse. With
    // "Default" the two stay in step when the instruction set changes.
    armLibraryInstructionSet = keep(enumClass("arm_library_instruction_set", kLinkerPage, kLibraryGroup,
                                              "Library Instruction Set", {"ARM", "Thumb", "Default"}, "Default", -120,
                                              "Specifies the instruction set variant of the libraries to link with, <b>Default</b> will u"
        "se the <b>Instruction Set</b> value."));
    enter(armLibraryInstructionSet, {Link});
    // The value goes into the library name as it stands, so the choices have to match the words
    // used there.
    armLibraryOptimization = keep(enumClass("arm_library_optimization", kLinkerPage, kLibraryGroup,
                                            "Library Optimization", {"Fast", "Small"}, "Fast", -130, "Specifies whether to link with libraries optimized for speed or size."));
    enter(armLibraryOptimization, {Link});
    // The choices are read from the finished architecture class, so the edition's own list is
    // followed without naming it here. "Default" comes after that list's "None": the first follows
    // the architecture property, the second is a value in its own right.
    armLibraryArchitecture =
        keep(enumClass("arm_library_architecture", kLinkerPage, kLibraryGroup, "Library ARM Architecture",
                       armArchitecture->storedEnumeration() + QStringList{"Default"}, "Default", -121, "Specifies the architecture variant of the library to link with. The default uses the ARM A"
        "rchitecture value"));
    // The library is chosen by the names the architecture is read in.
    armLibraryArchitecture->setUnofferedValues(armArchitecture->unofferedValues());
    enter(armLibraryArchitecture, {Link});

    // Made outside the size lambda below, because that creates plain PropertyClass objects and the
    // texts are matched to this class by its type. Both texts are empty here and are filled in for
    // the architecture of an element.
    armLinkerStackSize = keep(sizeClass<ARMLinkerStackSizePropertyClass>("arm_linker_stack_size", "", 1024, ""));
    enter(armLinkerStackSize, {Link});
    // Makes, keeps and enters a size that affects the link step alone. A size that the sources can
    // see must not be made with it.
    const auto size = [this](const char *name, const char *shortText, int defaultSize, const char *longText) {
        PropertyClass *propertyClass = keep(sizeClass<PropertyClass>(name, shortText, defaultSize, longText));
        enter(propertyClass, {Link});
        return propertyClass;
    };
    // IRQ and FIQ stacks start with 256 bytes each, while the Supervisor, Abort and Undefined
    // modes below start with 0.
    armLinkerIrqStackSize = size("arm_linker_irq_stack_size", "Stack Size (IRQ Mode)", 256, "The size of the IRQ mode stack in bytes. The size must be a multiple of 8.");
    armLinkerFiqStackSize = size("arm_linker_fiq_stack_size", "Stack Size (FIQ Mode)", 256, "The size of the FIQ mode stack in bytes. The size must be a multiple of 8.");
    armLinkerSvcStackSize = size("arm_linker_svc_stack_size", "Stack Size (Supervisor Mode)", 0, "The size of the Supervisor mode stack in bytes. The size must be a multiple of 8.");
    armLinkerAbtStackSize = size("arm_linker_abt_stack_size", "Stack Size (Abort Mode)", 0, "The size of the Abort mode stack in bytes. The size must be a multiple of 8.");
    armLinkerUndStackSize = size("arm_linker_und_stack_size", "Stack Size (Undefined Mode)", 0, "The size of the Undefined mode stack in bytes. The size must be a multiple of 8.");
    // Not made with the size lambda, which would enter it for linking only and leave compiled
    // objects with an outdated heap size.
    armLinkerHeapSize = keep(sizeClass<PropertyClass>("arm_linker_heap_size", "Heap Size", 1024, "The size of the heap in bytes. The size must be a multiple of 8. The preprocessor define _"
        "_HEAP_SIZE__ is set to this value."));
    // Sources see the heap size as __HEAP_SIZE__, so its change rebuilds them too.
    enter(armLinkerHeapSize, {Link, C, Cpp, Asm});
    // "Default" and "None" are separate choices: the first leaves the mechanism to be decided
    // elsewhere, the second is an explicit setting.
    armLinkDebugioType = keep(enumClass("arm_link_debugio_type", kLinkerPage, kLibraryGroup,
                                        "Debug I/O Implementation",
                                        {"Default", "Breakpoint", "DCC", "Memory Poll", "None"}, "Default", 2,
                                        "Specifies which Debug I/O mechanism to use for I/O operations.<br/>Options are:<ul><li><b>"
        "Breakpoint:</b> Hardware breakpoint instruction and memory locations are used</li><li><b>D"
        "CC:</b> ARM debug communication channel is used</li><li><b>Memory Poll:</b> Memory locatio"
        "ns are polled</li></ul>"));
    enter(armLinkDebugioType, {Link});
    // Separate from the main stack size: M-profile cores have a main and a process stack pointer,
    // and this is the memory for the second.
    armLinkerProcessStackSize = size("arm_linker_process_stack_size", "Process Stack Size", 0, "The size of the process stack in bytes. The size must be a multiple of 8.");
    // The default is an empty text, meaning that no file has been named. The same holds for the
    // file used for checking below.
    armLinkerCmseImportLibraryFileName =
        keep(plainClass("arm_linker_cmse_import_library_file_name", PropertyType::FileName, kLinkerPage, kLinkerGroup,
                        "CMSE Import Library File", QString(), 0, "Specifies the name of the CMSE import library to generate."));
    enter(armLinkerCmseImportLibraryFileName, {Link});
    armLinkerCheckCmseImportLibraryFileName =
        keep(plainClass("arm_linker_check_cmse_import_library_file_name", PropertyType::FileName, kLinkerPage,
                        kLinkerGroup, "Check CMSE Import Library File", QString(), 0, "Specifies the name of the file to check the generated CMSE import library with."));
    enter(armLinkerCheckCmseImportLibraryFileName, {Link});
    // Read by the compilers only; its effect on the size of the program shows after linking, but
    // the linker is given nothing different.
    clangMergeGlobals = keep(plainClass("clang_merge_globals", PropertyType::Boolean, kCodePage, kCodeGroup,
                                        "Merge Globals [clang]", QStringLiteral("No"), 0, "Select whether global declarations are merged.  This may reduce code size and increase exe"
        "cution speed for some applications.  However, if functions are not used in an application "
        "and are eliminated by the linker, merged globals may increase the data size requirement of"
        " an application."));
    enter(clangMergeGlobals, {C, Cpp});
    stackOverflowPrevention =
        keep(plainClass("stack_overflow_prevention", PropertyType::Boolean, kCodePage, kCodeGroup,
                        "Enable Stack Overflow Prevention", QStringLiteral("No"), 0,
                        "Enable Stack Overflow Prevention.<br/>For more information read: "
                        "<a href='https://www.tavisk.com/kb/stack-overflow-prevention'>"
                        "https://www.tavisk.com/kb/stack-overflow-prevention</a>"));
    // The linker is included because the setting also picks the library variant: "Yes" adds "STOP"
    // to the library name. Without that entry, objects and library could disagree after a change.
    enter(stackOverflowPrevention, {C, Cpp, Link});
    // The default is a macro and not a device name, so a reader of this property has to expand it
    // before use.
    armTargetDeviceName = keep(plainClass("arm_target_device_name", PropertyType::String, kDebugPage, kDebugGroup,
                                          "Target Device", QStringLiteral("$(Target:)"), -100, "The name of the device to connect to. This property will have macro expansion applied to i"
        "t. The macro $(DeviceName) is set to the value of this property."));
    enter(armTargetDeviceName, {});
}

// Each description is owned like the other classes but goes into the owner's buildMacroClasses
// instead of being registered as a property. The macros' values are not set here.
void ARMPlatformProjectSystem::createBuildMacroDescriptions()
{
    const auto macro = [this](const char *name, const char *description) {
        auto *macroClass = keep(new MacroPropertyClass(QLatin1String(name), false, QString()));
        macroClass->setLongDescriptionLatin1(description);
        owner->buildMacroClasses.insert(macroClass);
        return macroClass;
    };
    // The names given here have to agree with the ones addBuildMacros defines, or a macro would be
    // shown without its description.
    coreTypeMacro = macro("CoreType", "The lower case value of the <b>ARM Core Type</b> project property.");
    archMacro = macro("Arch", "The lower case value of the <b>ARM Architecture</b> project property.");
    arch2Macro = macro("Arch2", "Alternative value of the <b>ARM Architecture</b> project property.");
    endianMacro = macro("Endian", "The lower case value of the <b>Byte Order</b> project property.");
    fpuMacro = macro("FPU", "The lower case value of the <b>ARM FPU Type</b> project property.");
    fpu2Macro = macro("FPU2", "Alternative value of the <b>ARM FPU Type</b> project property.");
    fpu3Macro = macro("FPU3", "Alternative value of the <b>ARM FPU Type</b> project property.");
    fpabiMacro = macro("FPABI", "The value of the <b>ARM FP ABI Type</b> project property.");
    deviceNameMacro = macro("DeviceName", "The value of the <b>Target Device</b> project property.");
}

// The defaults are attached to classes of the toolchain half, so they apply to a project that has
// not set the property itself. A misspelt name would not be noticed by the compiler, since the
// classes are found by text.
void ARMPlatformProjectSystem::collectDefaultValues()
{
    // Values are given in the form the property stores. "Minimal Container Size" for
    // gcc_short_enum, for instance, is not "Int Size", so libraryConfigurationName adds
    // "EnumMinSize" for a project that leaves it alone.
    const std::pair<const char *, const char *> defaults[] = {
        {"property_groups_file_path", "None"},
        {"linker_keep_symbols", "_vectors"},
        {"gcc_entry_point", "reset_handler"},
        {"gcc_omit_frame_pointer", "Yes"},
        {"gcc_short_enum", "Minimal Container Size"},
        {"debug_cpu_registers_file", "$(CorvelDir)/targets/cpu_registers.xml"},
        {"gcc_target", "arm-none-eabi"},
        {"cpp_enable_exceptions", "No"},
        {"cpp_enable_rtti", "No"},
        {"gcc_no_common", "Yes"},
        {"arm_math_errno", "Yes"},
        {"compiler_diagnostics_show_caret", "Yes"},
    };
    // The toolchain half registers its classes before this part is built.
    for (const auto &entry : defaults)
        addDefaultValue(owner->findPropertyClass(QLatin1String(entry.first)), QLatin1String(entry.second));
}

/*
 * Builds the GCC arguments that select core or architecture, floating-point unit and code
 * generation for a project element. gccTargetOptions is the entry and treats ARM64 apart from the
 * 32-bit targets. For the latter, gccArchitectureOptions first appends a plain -mcpu or -march
 * entry; architectureExtensions and cortexMVariant then rewrite that entry inside the same list.
 * Both find it by comparing the whole text, so they must run after it is written and before
 * anything else is appended to it.
 */
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

// With compilerMode false the architecture is named even when the core is known, so no -mcpu entry
// is written and cortexMVariant finds nothing to change.
void ARMPlatformProjectSystem::gccArchitectureOptions(ProjectElement *element, const QString &configuration,
                                                      QStringList &options, bool compilerMode)
{
    const ARMCoreType core = coreType(element, configuration);
    if (compilerMode && core != unknownCoreType) {
        options << QStringLiteral("-mcpu=") + armCoreMcpuName(core);
    } else {
        const ARMArchitecture arch = architecture(element, configuration);
        const bool divide = isYes(element, armV7HasDivideInstructions, configuration);
        // The divide suffix is written here only for ARM state. A v7-R build in Thumb takes the
        // next branch and gets the plain architecture name.
        if (arch == v7R && instructionSet(element, configuration) == QLatin1String("ARM"))
            options << (divide ? QStringLiteral("-march=armv7-r+idiv") : QStringLiteral("-march=armv7-r+noidiv"));
        else if (arch != unknownArchitecture && arch <= lastARMArchitecture)
            // v6T2 only comes from a stored value; its own name keeps the compiler on that architecture.
            options << QStringLiteral("-march=") + armArchitectureMarchName(arch, arch == v7A && divide);
    }

    const QString endian = value(element, armEndian, configuration);
    if (endian == QLatin1String("Little"))
        options << QStringLiteral("-mlittle-endian");
    else if (endian == QLatin1String("Big") || endian == QLatin1String("BE-8"))
        options << QStringLiteral("-mbig-endian");

    // An ABI outside these three adds no option and leaves the choice to GCC.
    const QString fpABI = value(element, armFpAbi, configuration);
    if (fpABI == QLatin1String("Soft"))
        options << QStringLiteral("-mfloat-abi=soft");
    else if (fpABI == QLatin1String("SoftFP"))
        options << QStringLiteral("-mfloat-abi=softfp");
    else if (fpABI == QLatin1String("Hard"))
        options << QStringLiteral("-mfloat-abi=hard");

    if (compilerMode && value(element, armAbi, configuration) == QLatin1String("AAPCS"))
        options << QStringLiteral("-mabi=aapcs");

    // Soft code uses no unit, so -mfpu is left out. Options that soft builds need as well must
    // stay above this return.
    if (fpABI != QLatin1String("SoftFP") && fpABI != QLatin1String("Hard"))
        return;
    const QString fpu = value(element, armFpuType, configuration);
    // NEON is looked up only for units with 32 double registers, as it needs all of them; the D16
    // names have no NEON form.
    const auto neon = [&] { return value(element, armAdvancedSIMDType, configuration) == QLatin1String("NEON"); };
    QString option;
    if (fpu == QLatin1String("VFP") || fpu == QLatin1String("VFP9"))
        option = QStringLiteral("vfp");
    else if (fpu == QLatin1String("VFPv3-D32"))
        option = neon() ? QStringLiteral("neon") : QStringLiteral("vfpv3");
    else if (fpu == QLatin1String("VFPv3-D16"))
        option = QStringLiteral("vfpv3-d16");
    else if (fpu == QLatin1String("VFPv4-D32"))
        option = neon() ? QStringLiteral("neon-vfpv4") : QStringLiteral("vfpv4");
    else if (fpu == QLatin1String("VFPv4-D16"))
        option = QStringLiteral("vfpv4-d16");
    else if (fpu == QLatin1String("FPv4-SP-D16"))
        option = QStringLiteral("fpv4-sp-d16");
    else if (fpu == QLatin1String("FPv5-SP-D16"))
        option = QStringLiteral("fpv5-sp-d16");
    else if (fpu == QLatin1String("FPv5-D16"))
        option = QStringLiteral("fpv5-d16");
    else if (fpu == QLatin1String("FP-ARMv8"))
        option = !neon() ? QStringLiteral("fp-armv8")
                 : isYes(element, armV8AHasCrypto, configuration) ? QStringLiteral("crypto-neon-fp-armv8")
                                                                  : QStringLiteral("neon-fp-armv8");
    // A unit name that is not listed writes no -mfpu, and GCC falls back on its own default.
    if (!option.isEmpty())
        options << QStringLiteral("-mfpu=") + option;
}

// Extends one -march entry in place. The entry must still be the bare architecture: with a suffix
// already attached it matches no branch and stays as it is.
void ARMPlatformProjectSystem::architectureExtensions(ProjectElement *element, const QString &configuration,
                                                      QString &entry)
{
    const auto add = [&](PropertyClass *propertyClass, const char *extension) {
        if (isYes(element, propertyClass, configuration))
            entry += QLatin1String(extension);
    };
    const QString mve = value(element, armV81MMveType, configuration);
    if (entry == QLatin1String("-march=armv8-a")) {
        const QString version = value(element, armV8AArchitectureExtension, configuration);
        // The version replaces "armv8" inside the entry: Armv8.5 with CRC turns -march=armv8-a
        // into -march=armv8.5-a and then -march=armv8.5-a+crc. Extensions have to come after this,
        // as they are appended to the end.
        if (!version.isEmpty() && version != QLatin1String("None"))
            entry.replace(QLatin1String("armv8"), version.toLower());
        add(armV8AHasCrc, "+crc");
        add(armV8AHasCrypto, "+crypto");
        add(armV8AHasFp16, "+fp16");
        add(armV8AHasFp16fml, "+fp16fml");
        add(armV8AHasBf16, "+bf16");
        add(armV8AHasI8mm, "+i8mm");
    } else if (entry == QLatin1String("-march=armv8-m.main")) {
        // DSP is stated either way for v8-M mainline, while the v8.1-M branch below only ever adds
        // it.
        entry += isYes(element, armV8MHasDsp, configuration) ? QLatin1String("+dsp") : QLatin1String("+nodsp");
    } else if (entry == QLatin1String("-march=armv8.1-m.main")) {
        if (mve == QLatin1String("MVE"))
            entry += QLatin1String("+mve");
        else if (mve == QLatin1String("MVE.FP"))
            entry += QLatin1String("+mve.fp");
        add(armV8MHasDsp, "+dsp");
        add(armV81MHasPacbti, "+pacbti");
    }
}

// Adjusts the -mcpu entry of the Cortex-M cores that have optional parts. It walks the whole list,
// because other options may stand before and after that entry.
void ARMPlatformProjectSystem::cortexMVariant(ProjectElement *element, const QString &configuration,
                                              QStringList &options)
{
    // Also reports whether testPropertyValue found a value, which value() does not tell.
    const auto stored = [&](PropertyClass *propertyClass, QString &text) {
        return owner->testPropertyValue(element, propertyClass, configuration, text);
    };
    for (QString &entry : options) {
        if (entry == QLatin1String("-mcpu=cortex-m0") || entry == QLatin1String("-mcpu=cortex-m0plus") ||
            entry == QLatin1String("-mcpu=cortex-m1")) {
            // The multiplier is part of the CPU name, as in -mcpu=cortex-m0.small-multiply, and
            // not a plus extension.
            if (isYes(element, armCm0HasSmallMultiplier, configuration))
                entry += QLatin1String(".small-multiply");
            return;
        }
        if (entry == QLatin1String("-mcpu=cortex-m33")) {
            if (!isYes(element, armV8MHasDsp, configuration))
                entry += QLatin1String("+nodsp");
            return;
        }
        if (entry == QLatin1String("-mcpu=cortex-m55")) {
            QString text;
            // GCC's cortex-m55 includes DSP and MVE with floating point, so the suffixes only take
            // parts away, and only when a value was found: no DSP and MVE set to None give
            // -mcpu=cortex-m55+nodsp+nomve.
            if (stored(armV8MHasDsp, text) && text == QLatin1String("No"))
                entry += QLatin1String("+nodsp");
            if (stored(armV81MMveType, text)) {
                if (text == QLatin1String("None"))
                    entry += QLatin1String("+nomve");
                else if (text == QLatin1String("MVE"))
                    entry += QLatin1String("+nomve.fp");
            }
            continue;
        }
        if (entry == QLatin1String("-mcpu=cortex-m85")) {
            // The core is replaced by its architecture. architectureExtensions has already run by
            // now and would not match this text with +dsp in it, so MVE and PACBTI are added here:
            // with MVE.FP and PACBTI the entry ends as -march=armv8.1-m.main+dsp+mve.fp+pacbti.
            entry = QStringLiteral("-march=armv8.1-m.main+dsp");
            const QString mve = value(element, armV81MMveType, configuration);
            if (mve == QLatin1String("MVE"))
                entry += QLatin1String("+mve");
            else if (mve == QLatin1String("MVE.FP"))
                entry += QLatin1String("+mve.fp");
            if (isYes(element, armV81MHasPacbti, configuration))
                entry += QLatin1String("+pacbti");
            return;
        }
    }
}

// With compilerMode false only the options for architecture, ABI, instruction set and alignment
// are written; the returns on compilerMode mark where the purely compiling ones start.
void ARMPlatformProjectSystem::gccTargetOptions(ProjectElement *element, const QString &configuration,
                                                QStringList &options, bool compilerMode)
{
    if (instructionSet(element, configuration) == QLatin1String("ARM64")) {
        const QString abi = value(element, arm64Abi, configuration);
        if (!abi.isEmpty() && abi != QLatin1String("None"))
            options << QStringLiteral("-mabi=") + abi;
        if (!compilerMode)
            return;
        const ARMCoreType core = coreType(element, configuration);
        if (core != unknownCoreType)
            options << QStringLiteral("-mcpu=") + armCoreMcpuName(core);
        const QString model = value(element, arm64CodeModel, configuration);
        if (!model.isEmpty() && model != QLatin1String("None"))
            options << QStringLiteral("-mcmodel=") + model;
        // A third state is possible: text other than Yes or No writes neither switch and keeps
        // GCC's default.
        const auto yesNo = [&](PropertyClass *propertyClass, const char *yes, const char *no) {
            const QString setting = value(element, propertyClass, configuration);
            if (setting == QLatin1String("Yes"))
                options << QLatin1String(yes);
            else if (setting == QLatin1String("No"))
                options << QLatin1String(no);
        };
        yesNo(arm64OutlineAtomics, "-moutline-atomics", "-mno-outline-atomics");
        yesNo(arm64StrictAlign, "-mstrict-align", "-mno-strict-align");
        return;
    }

    gccArchitectureOptions(element, configuration, options, compilerMode);
    const ARMCoreType core = coreType(element, configuration);
    const QString isa = instructionSet(element, configuration);
    // The range test relies on all M-profile cores standing together in the enum from Cortex_M0 to
    // Cortex_M85; a core of another profile placed between them would be compiled as Thumb. The
    // other two conditions cover builds without a named core.
    if ((core >= Cortex_M0 && core <= Cortex_M85) ||
        armArchitectureIsMProfile(armArchitectureFromName(value(element, armArchitecture, configuration))) ||
        (isa != QLatin1String("None") && isa.toUpper() == QLatin1String("THUMB")))
        options << QStringLiteral("-mthumb");

    // Only these three architectures have extensions to add, and the list holds one architecture
    // entry, so the search stops at the first match.
    for (QString &entry : options)
        if (entry == QLatin1String("-march=armv8-a") || entry == QLatin1String("-march=armv8-m.main") ||
            entry == QLatin1String("-march=armv8.1-m.main")) {
            architectureExtensions(element, configuration, entry);
            break;
        }
    cortexMVariant(element, configuration, options);

    bool unaligned = false;
    // When unalignedAccess returns false there is no setting to pass on, and GCC decides by
    // architecture.
    if (unalignedAccess(element, configuration, unaligned))
        options << (unaligned ? QStringLiteral("-munaligned-access") : QStringLiteral("-mno-unaligned-access"));

    if (!compilerMode)
        return;
    const QString tls = value(element, armTlsModel, configuration);
    // Unlike the Clang path, Soft is passed on here, as -mtp=soft.
    if (!tls.isEmpty() && tls != QLatin1String("None"))
        options << QStringLiteral("-mtp=") + tls.toLower();
    if (value(element, armFp16Format, configuration) == QLatin1String("IEEE"))
        options << QStringLiteral("-mfp16-format=ieee");
    const ARMArchitecture arch = architecture(element, configuration);
    // GCC accepts -mcmse only for v8-M architectures, so the setting is ignored elsewhere.
    if (hasCMSE(element, configuration) && (arch == v8M_Baseline || arch == v8M_Mainline || arch == v8_1M_Mainline))
        options << QStringLiteral("-mcmse");
    if (isYes(element, armLongCalls, configuration))
        options << QStringLiteral("-mlong-calls");
    if (value(element, armAdvancedSIMDType, configuration) == QLatin1String("NEON") &&
        isYes(element, armAdvancedSIMDAutoVectorize, configuration))
        options << QStringLiteral("-ftree-vectorize");
}

/*
 * Turns the target settings of a project element into arguments for the C/C++ compiler.
 * compilerTargetOptions is the entry for a compile: it hands GCC builds to gccTargetOptions and
 * sends the others through clangTargetOptions before adding its own code generation switches.
 * clangTargetOptions writes triple and CPU first, then the architecture features from
 * clangFeatures and, last, the floating-point features from clangFPUFeatures. That order matters,
 * because Clang lets a later setting of a feature replace an earlier one. An ARM64 target gets
 * only triple, CPU and strict alignment there and reaches neither feature function.
 */
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "StandardProjectSystem.h"

namespace {
// Made when a clang build first asks, not at every start of a program.
const QStringList &fullDisable()
{
    // One list is shared by all callers, so code that wants a variation must change a copy, as the
    // v8-M soft case in clangFPUFeatures does.
    static const QStringList features{
        "-d32",   "-fp-armv8", "-fp-armv8d16", "-fp-armv8d16sp", "-fp-armv8sp", "-fp16",      "-fp64",
        "-neon",  "-vfp2",     "-vfp2sp",      "-vfp3",          "-vfp3d16",    "-vfp3d16sp", "-vfp3sp",
        "-vfp4",  "-vfp4d16",  "-vfp4d16sp",   "-vfp4sp"};
    return features;
}

// Covers single and double precision alike; the Cortex-M55 soft case reuses it and adds -mve.fp.
const QStringList &cortexM7Soft()
{
    static const QStringList features{"-fp-armv8d16", "-fp-armv8d16sp", "-fp16",      "-fp64",    "-vfp2",
                                      "-vfp2sp",      "-vfp3d16",       "-vfp3d16sp", "-vfp4d16", "-vfp4d16sp"};
    return features;
}

// Gives the part of the triple that follows "arm" or "thumb". An empty result is allowed: the
// triple then reads arm-none-eabi and names no architecture version.
QString tripleSuffix(ARMArchitecture architecture, const QString &v8AExtension)
{
    switch (architecture) {
    case unknownArchitecture:
    case v6T2: return QString();
    case v8A:
        // No extension named is the plain architecture, whichever way it is written.
        if (v8AExtension.isEmpty() || v8AExtension == QLatin1String("None"))
            return QStringLiteral("v8a");
        return v8AExtension == QLatin1String("Armv8.5") ? QStringLiteral("v8.5a") : QString();
    case v8M_Baseline: return QStringLiteral("v8m.base");
    case v8M_Mainline: return QStringLiteral("v8m.main");
    case v8_1M_Mainline: return QStringLiteral("v8.1m.main");
    // The bound relies on the order of the enum: a value past lastARMArchitecture gives an empty
    // suffix instead of being looked up by name.
    default: return architecture <= lastARMArchitecture ? armArchitectureName(architecture).toLower() : QString();
    }
}

// Cortex-M85 is newer than the installed Clang, which rejects it as a CPU: it is built as a generic
// v8.1-M core, whose features then come from the architecture.
ARMCoreType clangCore(ARMCoreType core)
{
    return core == Cortex_M85 ? unknownCoreType : core;
}

void addFeature(QStringList &options, const QString &feature)
{
    // Flag and feature are two separate arguments. The feature must carry its sign: plus turns it
    // on, minus turns it off.
    options << QStringLiteral("-target-feature") << feature;
}
}

void ARMPlatformProjectSystem::compilerTargetOptions(bool useGCC, ProjectElement *element,
                                                     const QString &configuration, QStringList &options)
{
    if (useGCC) {
        // The GCC path adds its own long-call, vectorising and TLS switches, so nothing below
        // applies to it.
        gccTargetOptions(element, configuration, options, true);
        return;
    }
    clangTargetOptions(element, configuration, options, true);
    if (isYes(element, armLongCalls, configuration))
        addFeature(options, QStringLiteral("+long-calls"));
    // Loop vectorising needs both settings; choosing NEON alone leaves it off.
    if (value(element, armAdvancedSIMDType, configuration) == QLatin1String("NEON") &&
        isYes(element, armAdvancedSIMDAutoVectorize, configuration))
        options << QStringLiteral("-vectorize-loops");
    // These arguments go to Clang's internal front end, which does not work out target defaults as
    // the driver does, so unsigned plain char has to be requested. The two half options keep
    // __fp16 values in half precision, also as arguments and results, instead of promoting them to
    // float.
    options << QStringLiteral("-fno-signed-char") << QStringLiteral("-fnative-half-type")
            << QStringLiteral("-fnative-half-arguments-and-returns");
    // Only an explicit No turns merging off; otherwise Clang's default stands. -mllvm passes just
    // the one argument after it on to LLVM, so the pair must stay together.
    if (value(element, clangMergeGlobals, configuration) == QLatin1String("No"))
        options << QStringLiteral("-mllvm") << QStringLiteral("-arm-global-merge=false");
}

// With compilerMode false the CPU and the features are still written, but the float ABI switches,
// the soft-float features, -target-abi and -mcmse are left out.
void ARMPlatformProjectSystem::clangTargetOptions(ProjectElement *element, const QString &configuration,
                                                  QStringList &options, bool compilerMode)
{
    const ARMCoreType core = coreType(element, configuration);
    // An unknown core and Cortex_M85 both become "generic", so the architecture in the triple
    // decides what such a build can use.
    const QString cpu =
        clangCore(core) != unknownCoreType ? armCoreMcpuName(core) : QStringLiteral("generic");
    options << QStringLiteral("-triple");
    if (instructionSet(element, configuration) == QLatin1String("ARM64")) {
        options << QStringLiteral("aarch64-none-eabi") << QStringLiteral("-target-cpu") << cpu;
        // Any text other than Yes or No adds nothing and leaves alignment to Clang's default.
        const QString strict = value(element, arm64StrictAlign, configuration);
        if (strict == QLatin1String("No"))
            addFeature(options, QStringLiteral("-strict-align"));
        else if (strict == QLatin1String("Yes"))
            addFeature(options, QStringLiteral("+strict-align"));
        return;
    }

    const ARMArchitecture arch = architecture(element, configuration);
    // M-profile cores execute Thumb code only, so the instruction set property cannot turn them to
    // ARM.
    const bool thumb = armArchitectureIsMProfile(arch) || instructionSet(element, configuration) == QLatin1String("Thumb");
    // Big-endian v8-A in ARM state gives "arm" + "eb" + "v8a" + "-none-eabi", that is
    // armebv8a-none-eabi; a little-endian v8-M baseline core gives thumbv8m.base-none-eabi.
    options << (thumb ? QStringLiteral("thumb") : QStringLiteral("arm")) +
                   (endianness(element, configuration) ? QStringLiteral("eb") : QString()) +
                   tripleSuffix(arch, value(element, armV8AArchitectureExtension, configuration)) +
                   QStringLiteral("-none-eabi");
    options << QStringLiteral("-target-cpu") << cpu;
    // The core is passed unmapped here, because clangFeatures must still recognise Cortex_M85 to
    // give it DSP and MVE.
    clangFeatures(element, configuration, options, compilerMode, arch, core);

    const QString fpABI = effectiveFPABI(element, configuration, arch);
    if (compilerMode) {
        // Soft forbids floating-point instructions and passes values in integer registers. SoftFP
        // keeps that calling convention but lets the code use the unit, so it gets +soft-float-abi
        // without +soft-float.
        if (fpABI == QLatin1String("Soft")) {
            addFeature(options, QStringLiteral("+soft-float"));
            addFeature(options, QStringLiteral("+soft-float-abi"));
            options << QStringLiteral("-msoft-float");
        } else if (fpABI == QLatin1String("SoftFP")) {
            addFeature(options, QStringLiteral("+soft-float-abi"));
        }
        if (value(element, armAbi, configuration) == QLatin1String("AAPCS"))
            options << QStringLiteral("-target-abi") << QStringLiteral("aapcs");
        // SoftFP is reported as "soft" too: this argument names the calling convention, which both
        // share.
        options << QStringLiteral("-mfloat-abi")
                << (fpABI == QLatin1String("Hard") ? QStringLiteral("hard") : QStringLiteral("soft"));
    }
    // Here the core does go through clangCore, so Cortex_M85 arrives as unknownCoreType and its
    // features are chosen by architecture, in line with the generic CPU named above.
    for (const QString &feature : clangFPUFeatures(element, configuration, arch, clangCore(core), fpABI))
        addFeature(options, feature);
}

// Appends what the architecture switch selects, then the alignment and thread pointer features
// that apply to every 32-bit architecture.
void ARMPlatformProjectSystem::clangFeatures(ProjectElement *element, const QString &configuration,
                                             QStringList &options, bool compilerMode, ARMArchitecture arch,
                                             ARMCoreType core)
{
    // A null "no" text means that an unset option adds nothing, so the feature stays as CPU and
    // triple define it.
    const auto feature = [&](bool on, const char *yes, const char *no) {
        if (on)
            addFeature(options, QLatin1String(yes));
        else if (no)
            addFeature(options, QLatin1String(no));
    };
    const bool divide = isYes(element, armV7HasDivideInstructions, configuration);
    const QString mve = value(element, armV81MMveType, configuration);
    const bool cortexM55Or85 = core == Cortex_M55 || core == Cortex_M85;
    // The minus form is written as well, so that a CPU that has the security extension by default
    // loses it when the project does not ask for it.
    const auto cmse = [&] {
        if (hasCMSE(element, configuration)) {
            addFeature(options, QStringLiteral("+8msecext"));
            if (compilerMode)
                options << QStringLiteral("-mcmse");
        } else {
            addFeature(options, QStringLiteral("-8msecext"));
        }
    };
    const auto dsp = [&] {
        // MVE builds on the DSP extension, so selecting it, or a Cortex-M55 or M85, gives +dsp
        // even where the DSP property says No.
        feature(isYes(element, armV8MHasDsp, configuration) || mve != QLatin1String("None") || cortexM55Or85, "+dsp",
                "-dsp");
    };
    switch (arch) {
    case v7R:
        addFeature(options, QStringLiteral("+hwdiv"));
        // +hwdiv covers Thumb state and is unconditional for v7-R; the property decides only about
        // division in ARM state.
        feature(divide, "+hwdiv-arm", "-hwdiv-arm");
        break;
    case v7A:
        // Turning the property on brings virtualization and multiprocessing features along;
        // turning it off removes only the two divide features.
        if (divide)
            for (const char *name : {"+hwdiv", "+hwdiv-arm", "+virtualization", "+mp"})
                addFeature(options, QLatin1String(name));
        else
            for (const char *name : {"-hwdiv", "-hwdiv-arm"})
                addFeature(options, QLatin1String(name));
        break;
    case v8A:
        feature(isYes(element, armV8AHasCrc, configuration), "+crc", "-crc");
        feature(isYes(element, armV8AHasCrypto, configuration), "+crypto", "-crypto");
        // CRC and crypto are stated either way, whereas these four can only be added: No leaves
        // the CPU's own choice in place.
        feature(isYes(element, armV8AHasFp16, configuration), "+fullfp16", nullptr);
        feature(isYes(element, armV8AHasFp16fml, configuration), "+fp16fml", nullptr);
        feature(isYes(element, armV8AHasBf16, configuration), "+bf16", nullptr);
        feature(isYes(element, armV8AHasI8mm, configuration), "+i8mm", nullptr);
        break;
    case v8M_Baseline:
        cmse();
        break;
    case v8M_Mainline:
        cmse();
        dsp();
        break;
    case v8_1M_Mainline:
        cmse();
        dsp();
        // The integer-only choice is tested before the core, so a Cortex-M55 set to MVE gets +mve
        // and -mve.fp instead of the floating-point form.
        if (mve == QLatin1String("MVE")) {
            addFeature(options, QStringLiteral("+mve"));
            addFeature(options, QStringLiteral("-mve.fp"));
        } else if (mve == QLatin1String("MVE.FP") || cortexM55Or85) {
            addFeature(options, QStringLiteral("+mve.fp"));
        } else if (mve == QLatin1String("None")) {
            addFeature(options, QStringLiteral("-mve"));
            addFeature(options, QStringLiteral("-mve.fp"));
        }
        feature(isYes(element, armV81MHasPacbti, configuration), "+pacbti", nullptr);
        break;
    default:
        break;
    }

    bool unaligned = false;
    // The feature has the opposite sense of the setting: allowing unaligned access means removing
    // strict-align. When unalignedAccess returns false, neither form is written.
    if (unalignedAccess(element, configuration, unaligned))
        addFeature(options, unaligned ? QStringLiteral("-strict-align") : QStringLiteral("+strict-align"));
    const QString tls = value(element, armTlsModel, configuration);
    // Soft needs no feature, since the thread pointer then comes from a library call instead of a
    // coprocessor register.
    if (!tls.isEmpty() && tls != QLatin1String("None") && tls != QLatin1String("Soft"))
        addFeature(options, QStringLiteral("+read-tp-") + tls.toLower());
}

// Corrects the floating-point features that Clang derives from CPU or triple until they match the
// chosen unit and ABI. A known core is settled in the first switch and never reaches the second,
// which serves unknownCoreType by architecture.
QStringList ARMPlatformProjectSystem::clangFPUFeatures(ProjectElement *element, const QString &configuration,
                                                       ARMArchitecture arch, ARMCoreType core, const QString &fpABI)
{
    // Anything but SoftFP and Hard counts as soft, an empty ABI included.
    const bool soft = fpABI != QLatin1String("SoftFP") && fpABI != QLatin1String("Hard");
    const QString fpu = value(element, armFpuType, configuration);
    // Taking the list by value leaves the shared static lists unchanged. The soft lists passed in
    // already hold -neon, and naming it twice has the same effect as once.
    const auto simd = [&](QStringList features) {
        if (value(element, armAdvancedSIMDType, configuration) == QLatin1String("None"))
            features << QStringLiteral("-neon");
        return features;
    };
    const auto fp16 = [&](QStringList features) {
        if (value(element, armFp16Format, configuration) != QLatin1String("None"))
            features << QStringLiteral("+fp16");
        return features;
    };
    const QStringList nothing;

    switch (core) {
    case unknownCoreType:
        break;
    case ARM926EJ_S:
        // This CPU name brings no floating-point unit in Clang, so using one means adding it; for
        // the cores below the unit comes with the name, and soft has to remove it.
        return soft ? nothing : QStringList{"+fp64", "+vfp2"};
    case ARM1136JF_S:
    case ARM1176JZF_S:
        return soft ? QStringList{"-fp64", "-vfp2", "-vfp2sp"} : nothing;
    case Cortex_M33:
        return soft ? QStringList{"-fp-armv8d16sp", "-fp16", "-vfp2sp", "-vfp3d16sp", "-vfp4d16sp"} : nothing;
    case Cortex_M4:
        return soft ? QStringList{"-fp16", "-vfp2sp", "-vfp3d16sp", "-vfp4d16sp"} : nothing;
    case Cortex_M7:
        if (soft)
            return cortexM7Soft();
        // Only the double-precision names are removed. The "sp" features stay on, which leaves the
        // single-precision unit.
        return fpu == QLatin1String("FPv5-SP-D16") ? QStringList{"-fp-armv8d16", "-fp64", "-vfp2", "-vfp3d16", "-vfp4d16"}
                                                   : nothing;
    case Cortex_M55:
    case Cortex_M85:
        // This -mve.fp follows the +mve.fp that clangFeatures may have added, and as the later one
        // it wins.
        return soft ? cortexM7Soft() + QStringList{"-mve.fp"} : nothing;
    case Cortex_R4F:
    case Cortex_R5:
    case Cortex_R7:
    case Cortex_R8:
        return soft ? QStringList{"-fp16", "-fp64", "-vfp2", "-vfp2sp", "-vfp3d16", "-vfp3d16sp"} : nothing;
    case Cortex_R52:
    case Cortex_A32:
    case Cortex_A35:
    case Cortex_A53:
    case Cortex_A57:
    case Cortex_A72:
    case Cortex_A73:
    case Cortex_A75:
        if (soft)
            return simd(fullDisable());
        return simd(fpu == QLatin1String("FPv5-SP-D16")
                        ? QStringList{"-d32", "-fp-armv8", "-fp-armv8d16", "-vfp2", "-vfp3", "-vfp3d16", "-vfp4",
                                      "-vfp4d16"}
                        : nothing);
    case Cortex_A5:
    case Cortex_A7:
    case Cortex_A15:
    case Cortex_A17:
        if (soft)
            return simd({"-d32", "-fp16", "-fp64", "-neon", "-vfp2", "-vfp2sp", "-vfp3", "-vfp3d16", "-vfp3d16sp",
                         "-vfp3sp", "-vfp4", "-vfp4d16", "-vfp4d16sp", "-vfp4sp"});
        // These CPU names imply 32 double registers; -d32 cuts them to the 16 of the D16 unit.
        return simd(fpu == QLatin1String("VFPv4-D16") ? QStringList{"-d32"} : nothing);
    case Cortex_A8:
    case Cortex_A9:
        if (soft)
            return simd({"-d32", "-fp16", "-fp64", "-neon", "-vfp2", "-vfp2sp", "-vfp3", "-vfp3d16", "-vfp3d16sp",
                         "-vfp3sp"});
        return simd(fpu == QLatin1String("VFPv3-D16") ? QStringList{"-d32"} : nothing);
    default:
        // A known core without a case gets no adjustment, whatever unit or ABI is set.
        return nothing;
    }

    switch (arch) {
    case v5TE:
        return soft ? nothing : QStringList{"+fp64", "+vfp2"};
    case v6:
        return soft ? QStringList{"-fp64", "-vfp2", "-vfp2sp"} : QStringList{"+fp64", "+vfp2"};
    case v7EM:
        if (soft)
            return nothing;
        // The generic v7E-M target starts without a unit, so each one is built up by plus
        // features, and soft has nothing to remove.
        if (fpu == QLatin1String("FPv4-SP-D16"))
            return {"+fp16", "+vfp2sp", "+vfp3d16sp", "+vfp4d16sp"};
        if (fpu == QLatin1String("FPv5-SP-D16"))
            return {"+fp-armv8d16sp", "+fp16", "+vfp2sp", "+vfp3d16sp", "+vfp4d16sp"};
        if (fpu == QLatin1String("FPv5-D16"))
            return {"+fp-armv8d16", "+fp-armv8d16sp", "+fp16", "+fp64", "+vfp2",
                    "+vfp2sp",      "+vfp3d16",       "+vfp3d16sp", "+vfp4d16", "+vfp4d16sp"};
        return nothing;
    case v7R: {
        if (soft)
            return nothing;
        QStringList features;
        // VFPv3-D32 passes through both tests: it takes the D16 list first and +d32 widens it to
        // 32 registers.
        if (fpu == QLatin1String("VFPv3-D16") || fpu == QLatin1String("VFPv3-D32"))
            features = QStringList{"+fp64", "+vfp2", "+vfp2sp", "+vfp3d16", "+vfp3d16sp"};
        if (fpu == QLatin1String("VFPv3-D32"))
            features << QStringLiteral("+d32");
        return fp16(features);
    }
    case v7A: {
        if (soft)
            return {"-d32", "-fp64", "-neon", "-vfp2", "-vfp2sp", "-vfp3", "-vfp3d16", "-vfp3d16sp", "-vfp3sp"};
        QStringList features;
        // VFPv4-D16 meets both conditions and gives -d32 followed by the four +vfp4 features;
        // VFPv3-D32 meets neither, as the v7-A default already fits it.
        if (fpu == QLatin1String("VFPv3-D16") || fpu == QLatin1String("VFPv4-D16"))
            features << QStringLiteral("-d32");
        if (fpu == QLatin1String("VFPv4-D16") || fpu == QLatin1String("VFPv4-D32"))
            features << QStringList{"+vfp4", "+vfp4d16", "+vfp4d16sp", "+vfp4sp"};
        return fp16(simd(features));
    }
    case v8A:
        return soft ? fullDisable() + QStringList{"-fpregs"} : simd(nothing);
    case v8R:
        if (soft)
            return fullDisable() + QStringList{"-fpregs"};
        return simd(fpu == QLatin1String("FPv5-SP-D16") ? QStringList{"-d32", "-fp-armv8", "-fp-armv8d16", "-fp64",
                                                                       "-vfp2", "-vfp3", "-vfp3d16", "-vfp4", "-vfp4d16"}
                                                        : nothing);
    case v8M_Mainline:
    case v8_1M_Mainline: {
        if (soft) {
            // The copy is needed because removeAll would otherwise alter the list that the other
            // soft cases return. M-profile has no Neon, so that entry is dropped.
            QStringList features = fullDisable();
            features.removeAll(QStringLiteral("-neon"));
            return features << QStringLiteral("-fpregs");
        }
        // Both signs are spelled out, so the result does not depend on the precision that the
        // generic v8-M target assumes by itself.
        if (fpu == QLatin1String("FPv5-SP-D16"))
            return {"-fp-armv8d16", "+fp-armv8d16sp", "+fp16", "-fp64", "-vfp2",
                    "+vfp2sp",      "-vfp3d16",       "+vfp3d16sp", "-vfp4d16", "+vfp4d16sp"};
        if (fpu == QLatin1String("FPv5-D16"))
            return {"+fp-armv8d16", "+fp-armv8d16sp", "+fp16", "+fp64", "+vfp2",
                    "+vfp2sp",      "+vfp3d16",       "+vfp3d16sp", "+vfp4d16", "+vfp4d16sp"};
        return nothing;
    }
    default:
        return nothing;
    }
}

// The driver's code-generation and ARM target options: gcc's architecture, core and FPU names
// with their extensions, "-m" options and optimisation levels mapped onto the ARM properties.
#include "CcfrontArgParseARM.h"

#include "ARMProjectSystem.h"
#include "CcfrontNameTable.h"
#include "CcfrontTemporaries.h"
#include "PropertyClass.h"

#include <QTextStream>
#include <cstdio>

namespace {
// Only a value that is exactly this word asks for a listing; architectureOption, coreOption and
// fpuOption test for it before they split or look up anything.
const QString kList = QStringLiteral("list");
const QString kYes = QStringLiteral("Yes");

// A name as typed, the text it stands for and a second one that goes with it (or null).
struct Row
{
    // Tables end up in one of two shapes: in kFpus the two texts are values for two fixed
    // properties, while in featureExtensions the first is the property and the second its value.
    const char *name;
    const char *first;
    // Null is allowed in kFpus only, where fpuOption tests for it; featureExtensions passes it on
    // without a test, so every row there needs a text.
    const char *second;
};

// Compares exactly, case included, and the first match wins. The result points into the caller's
// table, so the table must outlive its use: the ones passed here are a namespace constant and a
// function-local static.
const Row *find(std::initializer_list<Row> table, const QString &name)
{
    for (const Row &row : table)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// Keys are base names without extensions, as splitExtensions leaves them. "armv7-a" and "armv7ve"
// share v7A; architectureOption makes the difference between them by setting the divide property
// for the second.
const CcfrontNames kArchitectures = {
    {"armv4t", "v4T"},
    {"armv5te", "v5TE"},
    {"armv6", "v6"},
    {"armv6t2", "v6T2"},
    {"armv6-m", "v6M"},
    {"armv7-m", "v7M"},
    {"armv7e-m", "v7EM"},
    {"armv7-r", "v7R"},
    {"armv7-a", "v7A"},
    {"armv7ve", "v7A"},
    {"armv8-r", "v8R"},
    {"armv8-a", "v8A"},
    {"armv8-m.base", "v8M_Baseline"},
    {"armv8-m.main", "v8M_Mainline"},
    {"armv8.1-m.main", "v8.1M_Mainline"},
};

// What "-march=list" offers: the base names gcc users type most, then common extensions.
const char *const kListedArchitectures[] = {
    "armv4t",           "armv5te",        "armv6",           "armv6-m",          "armv7-m",
    "armv7e-m",         "armv7-r",        "armv7-a",         "armv7ve",          "armv8-r",
    "armv8-a",          "armv8-m.base",   "armv8-m.main",    "armv8.1-m.main",   "armv7-a+idiv",
    "armv7-a+nodiv",    "armv8-a+crc",    "armv8-a+crypto",  "armv8-m.main+dsp", "armv8.1-m.main+mve",
    "armv8.1-m.main+mve.fp",
};

// gcc's FPU names, the FPU and the SIMD unit they select.
const std::initializer_list<Row> kFpus = {
    {"vfp", "VFP", nullptr},
    {"vfpv3", "VFPv3-D32", nullptr},
    {"vfpv3-d16", "VFPv3-D16", nullptr},
    {"neon", "VFPv3-D32", "NEON"},
    {"vfpv4", "VFPv4-D32", nullptr},
    {"neon-vfpv4", "VFPv4-D32", "NEON"},
    {"vfpv4-d16", "VFPv4-D16", nullptr},
    {"fpv4-sp-d16", "FPv4-SP-D16", nullptr},
    {"fpv5-sp-d16", "FPv5-SP-D16", nullptr},
    {"fpv5-d16", "FPv5-D16", nullptr},
    {"fp-armv8", "FP-ARMv8", nullptr},
    {"neon-fp-armv8", "FP-ARMv8", "NEON"},
};

// The core names that select the small multiplier, and the cores they stand for.
const CcfrontNames kSmallMultiplierCores = {
    {"cortex-m0.small-multiply", "cortex-m0"},
    {"cortex-m0plus.small-multiply", "cortex-m0+"},
    {"cortex-m1.small-multiply", "cortex-m1"},
};

// The name before the first "+" and the extensions from it on, split at every "+" with empty
// parts kept, so the first extension is always empty.
QString splitExtensions(const QString &text, QStringList &extensions)
{
    // "armv7-a+idiv" has its plus at 7, so the extensions become {"", "idiv"} and "armv7-a" is
    // returned.
    const int plus = text.indexOf(QLatin1Char('+'));
    // Without a plus the list is left as the caller passed it, so callers start with an empty one
    // and read "still empty" as "no extensions typed".
    if (plus < 0)
        return text;
    extensions = text.mid(plus).split(QLatin1Char('+'));
    return text.left(plus);
}
} // namespace

// Does not come back, because exitDriver ends the process with status 0. The option handlers rely
// on this: after a listing they have no return of their own, and nothing later on the command line
// is parsed or built.
void CcfrontArgParseARM::listChoices(const QStringList &names)
{
    printf("\n%s\n", names.join(QStringLiteral(", ")).toLocal8Bit().constData());
    fflush(stdout);
    exitDriver(0);
}

void CcfrontArgParseARM::optimizationOption(const QString &, const QString &value)
{
    // Only the first character decides. An empty value gives a null character, which falls into
    // the default branch like any other unknown level.
    const QChar first = value.isEmpty() ? QChar() : value.at(0);
    const char *level = nullptr;
    // Stays null for levels that say nothing about the library; arm_library_optimization is then
    // not touched at all.
    const char *library = nullptr;
    switch (first.toLatin1()) {
    case '0': level = "Level 0"; break;
    case '1': level = "Level 1"; break;
    case '2': level = "Level 2"; break;
    case '3': level = "Level 3"; library = "Fast"; break;
    case 'g': case 'G': level = "Debug"; break;
    case 's': case 'S': case 'z': case 'Z': level = "Optimize For Size"; library = "Small"; break;
    default:
        // Reporting does not stop the parse: a level is still set below, and the following options
        // are still handled.
        reportOptionError() << value << " unsupported optimization level\n" << Qt::flush;
        level = "None";
    }
    setPropertyChoice("gcc_optimization_level", QString::fromLatin1(level));
    if (library)
        setPropertyChoice("arm_library_optimization", QString::fromLatin1(library));
}

void CcfrontArgParseARM::hasOption(const QString &, const QString &value)
{
    // The table is a temporary that lives only for the call, but the returned pointer is one of
    // its string literals and stays valid.
    if (const char *property = lookUp({{"cmse", "arm_v8M_has_cmse"},
                                       {"idiv", "arm_v7_has_divide_instructions"},
                                       {"smallmultiplier", "arm_cm0_has_small_multiplier"},
                                       {"dsp", "arm_v8M_has_dsp"},
                                       {"crc", "arm_v8A_has_crc"},
                                       {"crypto", "arm_v8A_has_crypto"}},
                                      value))
        setPropertyYes(property);
    else
        reportOptionError() << value << " unsupported option -has" << value << '\n' << Qt::flush;
}

// The value is the option without its "-m". Options with a property of their own set it, those
// with a longer value go to a handler, and whatever is left is put together again and handed to
// the compiler, so an unknown name is no error here.
void CcfrontArgParseARM::machineOption(const QString &, const QString &value)
{
    // Writes the rest only when the prefix matches, so one variable can serve the whole chain of
    // tests below.
    const auto after = [&value](const char *prefix, QString &rest) {
        if (!value.startsWith(QLatin1String(prefix)))
            return false;
        // For "arch=armv7-m" the prefix is 5 long and the rest is "armv7-m".
        rest = value.mid(int(qstrlen(prefix)));
        return true;
    };
    QString rest;
    // Accepted and dropped: it sets no property and does not reach the compiler through the last
    // branch either. "float-abi=" does not start with this text and is handled below.
    if (value.startsWith(QLatin1String("abi=")))
        return;
    if (value == QLatin1String("arm"))
        setPropertyChoice("arm_instruction_set", QStringLiteral("ARM"));
    else if (value == QLatin1String("cmse"))
        setPropertyYes("arm_v8M_has_cmse");
    else if (value == QLatin1String("thumb"))
        setPropertyChoice("arm_instruction_set", QStringLiteral("Thumb"));
    else if (after("arch=", rest))
        architectureOption(rest);
    else if (value == QLatin1String("big-endian"))
        setPropertyChoice("arm_endian", QStringLiteral("Big"));
    else if (value == QLatin1String("be8"))
        setPropertyChoice("arm_endian", QStringLiteral("BE-8"));
    else if (value == QLatin1String("little-endian"))
        setPropertyChoice("arm_endian", QStringLiteral("Little"));
    else if (after("cpu=", rest))
        coreOption(rest);
    else if (after("fpu=", rest))
        fpuOption(rest);
    else if (after("float-abi=", rest))
        setPropertyChoice("arm_fp_abi", rest);
    else if (value == QLatin1String("unaligned-access"))
        setPropertyChoice("arm_unaligned_access", kYes);
    else if (value == QLatin1String("fp16-format=ieee"))
        setPropertyChoice("arm_fp16_format", QStringLiteral("IEEE"));
    else if (value == QLatin1String("tp=soft"))
        setPropertyChoice("arm_tls_model", QStringLiteral("Soft"));
    else if (value == QLatin1String("long-calls"))
        setPropertyYes("arm_long_calls");
    else
        appendPropertyItem("c_additional_options", QStringLiteral("-m") + value);
}

// The value comes without "-mno-", which the last branch puts back. Only unaligned access has a
// property to switch off here; even "cmse", which machineOption turns into a property, goes to the
// compiler as "-mno-cmse".
void CcfrontArgParseARM::machineNoOption(const QString &, const QString &value)
{
    if (value == QLatin1String("unaligned-access"))
        setPropertyChoice("arm_unaligned_access", QStringLiteral("No"));
    else
        appendPropertyItem("c_additional_options", QStringLiteral("-mno-") + value);
}

void CcfrontArgParseARM::architectureOption(const QString &text)
{
    if (text == kList) {
        QStringList names;
        for (const char *name : kListedArchitectures)
            names << QLatin1String(name);
        listChoices(names);
    }
    QStringList extensions;
    const QString base = splitExtensions(text, extensions);
    if (const char *architecture = lookUp(kArchitectures, base)) {
        setPropertyChoice("arm_architecture", QLatin1String(architecture));
        // Looked at by the typed name, since the table's text no longer tells it from "armv7-a".
        if (base == QLatin1String("armv7ve"))
            setPropertyYes("arm_v7_has_divide_instructions");
    } else {
        // Names the base only, without its extensions; those are still applied below.
        reportOptionError() << base << " unsupported architecture\n" << Qt::flush;
    }
    // Must follow the base name's settings, so that an extension has the last word:
    // "armv7ve+nodiv" first sets the divide property to Yes, then to No.
    if (!extensions.isEmpty())
        featureExtensions(extensions);
}

void CcfrontArgParseARM::coreOption(const QString &text)
{
    if (text == kList) {
        // The cores come from the property's own enumeration rather than a table here; a property
        // that is not found gives an empty list, and only the small multiplier names are shown.
        PropertyClass *property = system->findPropertyClass(QStringLiteral("arm_core_type"));
        QStringList names;
        for (const QString &core : property ? property->enumeration() : QStringList())
            names << core.toLower();
        for (const auto &[name, core] : kSmallMultiplierCores)
            names << QLatin1String(name);
        listChoices(names);
    }
    QStringList extensions;
    QString core = splitExtensions(text, extensions);
    // "cortex-m0plus.small-multiply" becomes the core "cortex-m0+" and sets the multiplier
    // property, as the core type alone cannot express it.
    if (const char *renamed = lookUp(kSmallMultiplierCores, core)) {
        core = QLatin1String(renamed);
        setPropertyYes("arm_cm0_has_small_multiplier");
    } else if (core == QLatin1String("cortex-m0plus")) {
        // The name with a real plus is put in only after the split, which would otherwise take
        // that plus for the start of an extension.
        core = QStringLiteral("cortex-m0+");
    } else if ((core == QLatin1String("cortex-m33") || core == QLatin1String("cortex-m55")) && extensions.isEmpty()) {
        // These cores have the DSP extension unless "+nodsp" says otherwise.
        setPropertyYes("arm_v8M_has_dsp");
    }
    // No check against a table here: a name that matched none of the cases above is passed on as
    // typed.
    setPropertyChoice("arm_core_type", core);
    if (!extensions.isEmpty())
        featureExtensions(extensions);
}

void CcfrontArgParseARM::fpuOption(const QString &text)
{
    if (text == kList) {
        QStringList names;
        for (const Row &fpu : kFpus)
            names << QLatin1String(fpu.name);
        listChoices(names);
    }
    // Names not in the table ("auto" among them) leave the choice to the core.
    if (const Row *fpu = find(kFpus, text)) {
        // "neon" sets VFPv3-D32 and NEON, while "vfpv3" sets the same FPU and leaves the SIMD
        // property as it was.
        setPropertyChoice("arm_fpu_type", QLatin1String(fpu->first));
        if (fpu->second)
            setPropertyChoice("arm_advanced_SIMD_type", QLatin1String(fpu->second));
    }
}

// Applies the extensions in the order typed, so of two that set the same property the later one is
// set last.
void CcfrontArgParseARM::featureExtensions(const QStringList &extensions)
{
    // Names are matched whole, and the split is at "+" only, so "mve.fp" arrives in one piece and
    // is not mistaken for "mve". "nomve.fp" takes away just the floating-point part and therefore
    // selects MVE, not None.
    static const std::initializer_list<Row> table = {
        {"idiv", "arm_v7_has_divide_instructions", "Yes"},
        {"nodiv", "arm_v7_has_divide_instructions", "No"},
        {"crc", "arm_v8A_has_crc", "Yes"},
        {"crypto", "arm_v8A_has_crypto", "Yes"},
        {"dsp", "arm_v8M_has_dsp", "Yes"},
        {"nodsp", "arm_v8M_has_dsp", "No"},
        {"mve", "arm_v81M_mve_type", "MVE"},
        {"nomve", "arm_v81M_mve_type", "None"},
        {"mve.fp", "arm_v81M_mve_type", "MVE.FP"},
        {"nomve.fp", "arm_v81M_mve_type", "MVE"},
        {"pacbti", "arm_v81M_has_pacbti", "Yes"},
    };
    for (const QString &extension : extensions) {
        // An extension without a row is passed over silently, which also disposes of the empty
        // first part that splitExtensions leaves.
        if (const Row *row = find(table, extension))
            setPropertyChoice(row->first, QLatin1String(row->second));
    }
}

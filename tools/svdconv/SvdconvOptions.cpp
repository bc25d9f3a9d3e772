/*
 * Drives both the parsing and the usage text from one table, so a new option needs a row there and
 * a member to hold its value. Parsing walks the words once and lets the matching row's function
 * store the result. A word that matches no row, a misspelt option included, is taken as a file
 * name, and it is left to the caller to judge how many of those there are.
 */
#include "SvdconvOptions.h"
#include "SVDFile.h"

#include <cstdlib>
#include <functional>

namespace {
// One row of the table: how an option is spelt, how the usage shows it, and what it changes.
struct Option
{
    const char *name;
    // The complete usage line with its indent and column spacing, printed as it stands.
    const char *help;
    // Null for an option without a value.
    const char *missingValue;
    // Receives an empty string when the option takes no value.
    std::function<void(SvdconvOptions &, const QString &)> apply;
};

// The table is built on the first call and shared by later ones. Its order is the order of the
// usage text.
const std::vector<Option> &options()
{
    using O = SvdconvOptions;
    // Options with a text value also set a flag of their own, so that a value given as empty can
    // be told from an option that was not given. Numeric options have no such flag: there, giving
    // the default has the same effect as leaving the option out.
    static const std::vector<Option> table = {
        {"-reg-size-bytes", "  -reg-size-bytes          SVD register size definitions are in bytes", nullptr,
         [](O &o, const QString &) { o.readerFlags |= SVDFile::RegisterSizesInBytes; }},
        {"-ignore-description", "  -ignore-description      Ignore description fields in SVD file", nullptr,
         [](O &o, const QString &) { o.readerFlags |= SVDFile::IgnoreDescriptions; }},
        {"-irq-table", "  -irq-table name          Create an assembly code vector table in 'name'.vec",
         "Filename required for -irq-table option",
         [](O &o, const QString &v) { o.vectorTable = v, o.hasVectorTable = true; }},
        {"-irq-start", "  -irq-start number        The vector entry number to start from default is 16",
         "Size required for -irq-start option",
         [](O &o, const QString &v) { o.firstVectorSlot = int32_t(O::number(v)); }},
        {"-irqs", "  -irqs irq0;irq1;..       Specify the list of interrupt names", "Argument required for -irqs option",
         [](O &o, const QString &v) { o.interruptList = v, o.hasInterruptList = true; }},
        {"-irqs2", "  -irqs2 filename          Get the interrupt names and CPU info from a CMSIS header 'filename'",
         "Argument required for -irqs2 option",
         [](O &o, const QString &v) { o.cmsisHeader = v, o.hasCmsisHeader = true; }},
        {"-ignore-name", "  -ignore-name name        Ignore all entries with 'name'", "Name required for -ignore-name option",
         [](O &o, const QString &v) { o.ignoreName = v.toUtf8(), o.hasIgnoreName = true; }},
        {"-tcf", "  -tcf                     Input file is a tcf file not an SVD file", nullptr,
         [](O &o, const QString &) { o.tcf = true; }},
        {"-ddf", "  -ddf                     Input file is a ddf file not an SVD file", nullptr,
         [](O &o, const QString &) { o.ddf = true; }},
        {"-rdt", "  -rdt cpu                 Input file is a rdt file not an SVD file", "CPU required for -rdt option",
         [](O &o, const QString &v) { o.rdtCpu = v, o.rdt = true; }},
        {"-nvic", "  -nvic p                  Create an NVIC register group with 'p' priority bits",
         "Num priority bits required for -nvic option", [](O &o, const QString &v) { o.nvicPrioBits = O::number(v); }},
        {"-pp", "  -pp                      Create PPB register groups e.g. nvic, scb, systick, mpu", nullptr,
         [](O &o, const QString &) { o.corePeripherals = true; }},
        {"-nb", "  -nb                      Create a Debug register group", nullptr,
         [](O &o, const QString &) { o.debugRegisters = true; }},
        {"-remove", "  -remove name;name;..     Remove the list of register groups", "Argument required for -remove option",
         [](O &o, const QString &v) { o.removeList = v, o.hasRemoveList = true; }},
        {"-include", "  -include f               Add an <include file_name='f'", "Argument required for -include option",
         [](O &o, const QString &v) { o.includeFile = v, o.hasInclude = true; }},
        {"-include-macros", "  -include-macros m        Add an <include file_name='f' macros='m'",
         "Argument required for -include-macros option",
         [](O &o, const QString &v) { o.includeMacros = v, o.hasIncludeMacros = true; }},
        {"-core", "  -core n                  Core type is Cortex-M'n'", "Core number required for -core option",
         [](O &o, const QString &v) { o.coreNumber = O::number(v); }},
        {"-mpu", "  -mpu                     Core has an mpu", nullptr, [](O &o, const QString &) { o.mpu = true; }},
        {"-fpu", "  -fpu                     Core has an fpu", nullptr, [](O &o, const QString &) { o.fpu = true; }},
        {"-nocmse", "  -nocmse                  Core does not have cmse", nullptr,
         [](O &o, const QString &) { o.noCmse = true; }},
    };
    return table;
}
}

bool SvdconvOptions::parse(const QStringList &arguments, QByteArray *error)
{
    // The index also moves inside the loop, when an option takes the next word as its value.
    for (int i = 0; i < arguments.size(); ++i) {
        const auto &table = options();
        // Names are compared whole, so "-include" does not catch "-include-macros", nor "-irqs"
        // catch "-irqs2".
        const auto option = std::find_if(table.begin(), table.end(), [&](const Option &o) { return arguments[i] == o.name; });
        if (option == table.end()) {
            positional.append(arguments[i]);
            continue;
        }
        QString value;
        // The message doubles as the mark that a value is needed. Options handled before the
        // failing one have already been stored, so the object is partly filled when this returns
        // false.
        if (option->missingValue) {
            if (i + 1 == arguments.size()) {
                *error = QByteArray(option->missingValue) + "\n";
                return false;
            }
            // With "-core 4 in.svd out.xml" the 4 is consumed here, and the two names are left as
            // positional words.
            value = arguments[++i];
        }
        // Options apply in the order given, so a repeated one with a value replaces the earlier
        // value, while the reader flags add up.
        option->apply(*this, value);
    }
    return true;
}

QByteArray SvdconvOptions::usage()
{
    QByteArray text = "Usage:\n  svdconv [options] svd_file memory_map_file\n\nOptions:\n";
    for (const Option &option : options())
        text += QByteArray(option.help) + "\n";
    return text;
}

uint32_t SvdconvOptions::number(const QString &text)
{
    // "0x10" gives 16 and "12abc" gives 12. A minus sign wraps: "-1" becomes 0xFFFFFFFF, which is
    // -1 again once the vector slot is stored as a signed number.
    return uint32_t(std::strtoul(text.toLatin1().constData(), nullptr, 0));
}

QStringList SvdconvOptions::list(const QString &text)
{
    // Splitting an empty text would give a list with one empty name, so that case is taken out
    // first.
    return text.isEmpty() ? QStringList() : text.split(';');
}

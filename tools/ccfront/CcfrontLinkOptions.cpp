// The driver's link, library and run-time options: linker scripts, libraries, options passed
// through to the linker, the C library's printf and scanf variants, debug I/O and linker symbols.
#include "CcfrontArgParseARM.h"

#include "ARMProjectSystem.h"
#include "CcfrontNameTable.h"

#include <QTextStream>
#include <utility>

namespace {
// The printf and scanf variants that a linker symbol definition names, with their codes.
const CcfrontNames kPrintfVariants = {
    {"int", "ip"},
    {"int_wchar", "ipw"},
    {"int_nwp", "i"},
    {"int_nwp_wchar", "iw"},
    {"long", "lp"},
    {"long_wchar", "lpw"},
    {"long_nwp", "l"},
    {"long_nwp_wchar", "lw"},
    {"long_long", "llp"},
    {"long_long_wchar", "llpw"},
    {"long_long_nwp", "ll"},
    {"long_long_nwp_wchar", "llw"},
    {"float_long", "d"},
    {"float_long_wchar", "dw"},
    {"float_long_long", "dll"},
    {"float_long_long_wchar", "dllw"},
    {"short_float_long", "f"},
    {"short_float_long_wchar", "fw"},
    {"short_float_long_long", "fll"},
    {"short_float_long_long_wchar", "fllw"},
};
// The "_cc" names add a "c" to the code, which scanfOption() reads as character group matching:
// "long_cc" gives "lc", so level long with matching on.
const CcfrontNames kScanfVariants = {
    {"int", "i"},       {"int_cc", "ic"},       {"long", "l"},         {"long_cc", "lc"},
    {"long_long", "ll"}, {"long_long_cc", "llc"}, {"float_long", "d"},   {"float_long_cc", "dc"},
    {"float_long_long", "dll"}, {"float_long_long_cc", "dllc"},
};

// The integer level a printf or scanf code selects from its letters after the first.
QString integerLevel(const QString &code)
{
    // Looks for "ll" anywhere in the code, so "dllw" gives long long, while "d" and "fw" give
    // long. There is no int result, so a floating-point variant has at least long.
    return code.contains(QLatin1String("ll")) ? QStringLiteral("long long") : QStringLiteral("long");
}
} // namespace

// Serves a script given directly and one found by linkerItemsOption(). With an empty value nothing
// is added yet; the flag says that the script's name is still to come.
void CcfrontArgParseARM::linkerScriptOption(const QString &, const QString &value)
{
    if (value.isEmpty()) {
        nextIsLinkerScript = true;
        return;
    }
    ProjectElement *script = system->addFile(project, value);
    set("file_type", QStringLiteral("Linker Script"), script);
    // preprocess() works on the current file, so a script named last is the one it reads.
    currentFile = script;
}

// The three names in the chain are not stored as libraries. Each raises a flag, and setUpProject()
// sets link_include_standard_libraries to Yes if at least one is up, so "-lm" alone is enough.
void CcfrontArgParseARM::libraryOption(const QString &, const QString &value)
{
    if (value == QLatin1String("gcc"))
        linkLibGcc = true;
    else if (value == QLatin1String("c"))
        linkLibC = true;
    else if (value == QLatin1String("m"))
        linkLibM = true;
    else
        appendPropertyItem("linker_additional_system_libraries", value);
}

// Items that have a counterpart in the project become properties or go to the driver's own option
// handlers; the rest reach the linker as typed. `pendingLinkerItem`, `nextIsLinkerScript` and
// `wholeArchive` carry state from one call to later ones.
void CcfrontArgParseARM::linkerItemsOption(const QString &, const QString &value)
{
    // split() keeps empty parts, so there is at least one item and first() below is valid even for
    // an empty value.
    QStringList items = value.split(QLatin1Char(','));
    // "-Xlinker -Map -Xlinker out.map": the word after a lone item that takes a value is that value.
    const QString pending = std::exchange(pendingLinkerItem, QString());
    // The pending item has just been taken and cleared, so it can pair only with the call right
    // after its own. For "-T" the flag must still be up as well: once it is down the script is no
    // longer awaited, and this word stands for itself.
    const bool script = pending == QLatin1String("-T");
    if (!pending.isEmpty() && !items.first().isEmpty() && !items.first().startsWith(QLatin1Char('-')) &&
        (!script || nextIsLinkerScript)) {
        // In the example the first call finds "-Map" with nothing behind it and remembers it. The
        // second call has the single item "out.map", which becomes "-Map", "out.map" and is read
        // as if both had been typed together.
        items.prepend(pending);
        // linkerScriptOption() raised the flag when "-T" came without a value. The value is here
        // now, and a flag left up would claim a later word as a script too.
        if (script)
            nextIsLinkerScript = false;
    }
    // An index rather than a range loop, because valueAfter() moves `i` past the item it uses as a
    // value; otherwise that item would be handled again as an option.
    for (int i = 0; i < items.size(); ++i) {
        const QString &item = items[i];
        // "-T,script.ld", "-e,start", "-Map,out.map" and "--defsym,x=1" give the value in the next
        // item, as the linker reads them; the last item keeps its empty value until a later one.
        const auto valueAfter = [&](int length) {
            // A size equal to `length` means the bare option. Otherwise the value is attached: for
            // "-Tflash.ld" and length 2, mid(2) gives "flash.ld".
            if (item.size() == length) {
                if (i + 1 < items.size())
                    return items[++i];
                pendingLinkerItem = item;
            }
            return item.mid(length);
        };
        if (item.startsWith(QLatin1String("-T"))) {
            linkerScriptOption({}, valueAfter(2));
        } else if (item == QLatin1String("--whole-archive")) {
            wholeArchive = true;
            // The link marks whole archives only in its indirect file of inputs.
            set("linker_use_indirect_files", QStringLiteral("Yes"));
        } else if (item == QLatin1String("--no-whole-archive")) {
            // Only the flag is lowered. The indirect file stays on, since the archives already
            // marked can be expressed only there.
            wholeArchive = false;
        } else if (item.startsWith(QLatin1String("-e"))) {
            set("gcc_entry_point", valueAfter(2));
        } else if (item == QLatin1String("--emit-relocs") || item == QLatin1String("--no-emit-relocs")) {
            setPropertyYesNo("arm_linker_emit_relocations", item == QLatin1String("--emit-relocs"));
        } else if (item == QLatin1String("--gc-sections") || item == QLatin1String("--no-gc-sections")) {
            setPropertyYesNo("build_remove_unused_symbols", item == QLatin1String("--gc-sections"));
        } else if (item == QLatin1String("-Map")) {
            // setUpProject() writes linker_map_file from this flag, so a name without the flag
            // would give no map file.
            mapFile = true;
            set("linker_map_file_name", valueAfter(4));
        } else if (item.startsWith(QLatin1String("-Map="))) {
            mapFile = true;
            set("linker_map_file_name", item.mid(5));
        } else if (item == QLatin1String("--defsym") || item.startsWith(QLatin1String("--defsym="))) {
            // As "-Wl,--defsym=": the project's own symbol definitions come later on the
            // linker's command line and would win over one passed through.
            linkerSymbolOption({}, item.startsWith(QLatin1String("--defsym=")) ? item.mid(9) : valueAfter(8));
        } else if (item.startsWith(QLatin1String("-m"))) {
            // Cuts off the two-character prefix and reuses the driver's own handler, so the option
            // acts as it would outside the linker's list.
            machineOption(QStringLiteral("-m"), item.mid(2));
        } else if (item == QLatin1String("-Wall")) {
            // Whatever "-Wall" does on the driver's own command line.
            parse(QStringList{item}, 1);
        } else if (item.startsWith(QLatin1String("-l"))) {
            // By way of libraryOption(), "-lc" raises the standard library flag here too instead
            // of reaching the linker as text.
            libraryOption(QStringLiteral("-l"), item.mid(2));
        } else if (item != QLatin1String("-Xlinker")) {
            // Items that no branch above claims are stored one by one; a bare "-Xlinker" inside
            // the list is dropped.
            appendPropertyItem("linker_additional_options", item);
        }
    }
}

void CcfrontArgParseARM::stripOption(const QString &, const QString &value)
{
    if (value == QLatin1String("symbols"))
        setPropertyYes("gcc_strip_symbols");
    else if (value == QLatin1String("debug"))
        setPropertyYes("linker_strip_debug_information");
    else
        reportOptionError() << value << " unsupported strip option\n" << Qt::flush;
}

void CcfrontArgParseARM::noWarnOption(const QString &, const QString &value)
{
    // lookUp() gives the property for the word, or null if the list has no such word, which leads
    // to the error.
    if (const char *property = lookUp({{"mismatch", "arm_linker_no_warn_on_mismatch"},
                                         {"rwx-segments", "arm_linker_no_warn_on_rwx_segments"},
                                         {"warn-execstack", "arm_linker_no_warn_on_executable_stack"},
                                         {"enumsize", "arm_linker_no_enum_size_warning"},
                                         {"wcharsize", "arm_linker_no_wchar_size_warning"}},
                                        value))
        setPropertyYes(property);
    else
        reportOptionError() << value << " unsupported warning\n" << Qt::flush;
}

// Sets the Yes that keepRequestedFiles() looks for after the build. These properties must match
// the table there, or the files would go with the private directory. For example, "pp" sets
// arm_keep_preprocessor_output, which moves files ending in "_PP.c", "_PP.cpp" or "_PP.s".
void CcfrontArgParseARM::keepOption(const QString &, const QString &value)
{
    if (const char *property = lookUp({{"asm", "arm_keep_assembly"},
                                         {"ldscript", "keep_linker_script_file"},
                                         {"lto", "link_keep_lto_files"},
                                         {"ind", "linker_keep_indirect_files"},
                                         {"pp", "arm_keep_preprocessor_output"}},
                                        value))
        setPropertyYes(property);
    else
        reportOptionError() << value << " unsupported option -k" << value << '\n' << Qt::flush;
}

// The code is read by its letters: the start picks the number type, "p" stands for width and
// precision, and "w" for wide characters. "llpw" gives long long without floating point, and Yes
// for the other two.
void CcfrontArgParseARM::printfOption(const QString &, const QString &value)
{
    const auto integer = [&](const char *level) {
        setPropertyChoice("linker_printf_fmt_level", QLatin1String(level));
        setPropertyChoice("linker_printf_fp_enabled", QStringLiteral("No"));
        setPropertyChoice("linker_printf_width_precision_supported",
                          value.contains(QLatin1Char('p')) ? QStringLiteral("Yes") : QStringLiteral("No"));
    };
    // Width and precision are not set here, so a floating-point code leaves that property as it
    // was.
    const auto floating = [&](const char *fp) {
        setPropertyChoice("linker_printf_fp_enabled", QLatin1String(fp));
        setPropertyChoice("linker_printf_fmt_level", integerLevel(value));
    };
    // "ll" has to be tested before "l", or "llp" would be taken for long.
    if (value.startsWith(QLatin1Char('i')))
        integer("int");
    else if (value.startsWith(QLatin1String("ll")))
        integer("long long");
    else if (value.startsWith(QLatin1Char('l')))
        integer("long");
    else if (value.startsWith(QLatin1Char('f')))
        floating("Float");
    else if (value.startsWith(QLatin1Char('d')))
        floating("Double");
    else
        reportOptionError() << value << " unsupported printf option\n" << Qt::flush;
    setPropertyChoice("linker_printf_wchar_enabled",
                      value.contains(QLatin1Char('w')) ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// Read by letters like the printf codes: "dllc" turns floating point on, sets the level to long
// long and turns character group matching on. Here too "ll" must be tested before "l".
void CcfrontArgParseARM::scanfOption(const QString &, const QString &value)
{
    if (value.startsWith(QLatin1Char('i'))) {
        setPropertyChoice("linker_scanf_fmt_level", QStringLiteral("int"));
    } else if (value.startsWith(QLatin1String("ll"))) {
        setPropertyChoice("linker_scanf_fmt_level", QStringLiteral("long long"));
    } else if (value.startsWith(QLatin1Char('l'))) {
        setPropertyChoice("linker_scanf_fmt_level", QStringLiteral("long"));
    } else if (value.startsWith(QLatin1Char('d'))) {
        setPropertyChoice("linker_scanf_fp_enabled", QStringLiteral("Yes"));
        setPropertyChoice("linker_scanf_fmt_level", integerLevel(value));
    } else {
        reportOptionError() << value << " unsupported scanf option\n" << Qt::flush;
    }
    setPropertyChoice("linker_scanf_character_group_matching_enabled",
                      value.contains(QLatin1Char('c')) ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void CcfrontArgParseARM::debugIoOption(const QString &, const QString &value)
{
    if (const char *type = lookUp({{"bkpt", "Breakpoint"}, {"dcc", "DCC"}, {"mempoll", "Memory Poll"}}, value))
        setPropertyChoice("arm_link_debugio_type", QLatin1String(type));
    else
        reportOptionError() << value << " unsupported debugio option - bkpt, dcc, mempoll are supported\n"
                            << Qt::flush;
    // For an executable, setUpProject() turns this flag into link_supply_library_linker_symbols.
    supplyLibrarySymbols = true;
}

// Tries the symbols that have a project property first, then the formatted-I/O aliases, and stores
// what is left as a plain definition. The first match ends the search.
void CcfrontArgParseARM::linkerSymbolOption(const QString &, const QString &value)
{
    static const CcfrontNames sizes = {
        {"__STACKSIZE__=", "arm_linker_stack_size"},
        {"__STACKSIZE_PROCESS__=", "arm_linker_process_stack_size"},
        {"__STACKSIZE_IRQ__=", "arm_linker_irq_stack_size"},
        {"__STACKSIZE_FIQ__=", "arm_linker_fiq_stack_size"},
        {"__STACKSIZE_SVC__=", "arm_linker_svc_stack_size"},
        {"__STACKSIZE_ABT__=", "arm_linker_abt_stack_size"},
        {"__STACKSIZE_UND__=", "arm_linker_und_stack_size"},
        {"__HEAPSIZE__=", "arm_linker_heap_size"},
        {"__dso_handle=", "link_dso_handle_value"},
    };
    for (const auto &[text, property] : sizes) {
        // For "__STACKSIZE__=2048" the text is found at 0 and is 14 characters long, so mid(14)
        // gives "2048". The search covers the whole value, so anything in front of the symbol is
        // dropped.
        const int at = value.indexOf(QLatin1String(text));
        if (at >= 0) {
            set(property, value.mid(at + int(qstrlen(text))));
            return;
        }
    }
    // A variant of the C library's formatted-I/O cores, chosen by a symbol alias.
    const struct
    {
        const char *prefix;
        CcfrontNames variants;
        // The option handler that takes the code, so an alias and the matching driver option set
        // the same properties.
        void (CcfrontArgParseARM::*apply)(const QString &, const QString &);
        const char *rejected;
    } families[] = {
        {"__BRANNOC_RTL_vfprintf=__BRANNOC_RTL_vfprintf_", kPrintfVariants, &CcfrontArgParseARM::printfOption,
         " unsupported printf option\n"},
        {"__BRANNOC_RTL_vfscanf=__BRANNOC_RTL_vfscanf_", kScanfVariants, &CcfrontArgParseARM::scanfOption,
         " unsupported scanf option\n"},
    };
    for (const auto &family : families) {
        const int at = value.indexOf(QLatin1String(family.prefix));
        if (at < 0)
            continue;
        // After the printf prefix, "int_nwp" is left; its code is "i", and printfOption() then
        // selects int without floating point, width and precision, or wide characters.
        const QString variant = value.mid(at + int(qstrlen(family.prefix)));
        if (const char *code = lookUp(family.variants, variant)) {
            (this->*family.apply)(QString(), QLatin1String(code));
            supplyLibrarySymbols = true;
        } else {
            reportOptionError() << variant << family.rejected << Qt::flush;
        }
        // A known prefix ends here even if its variant is unknown: that is reported and not stored
        // as a definition.
        return;
    }
    // Other symbols, such as "start_delay=5", are kept whole, name and value together.
    appendPropertyItem("link_symbol_definitions", value);
}

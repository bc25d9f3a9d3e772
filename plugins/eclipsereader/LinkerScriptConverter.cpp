/*
 * Reads a linker script as a flat list of tokens and writes a region, symbol and placement file
 * from it. tokenise fills the file-level list, and convert walks it twice: first for the MEMORY
 * blocks alone, so that region addresses are known, then statement by statement. Regions and
 * symbols go straight to the output, while section placements are collected and written last by
 * writeTrailer. The same walk gathers the stack and heap sizes and the memory strings that
 * setProperties hands to the project, so the order is tokenise, convert, setProperties. Because
 * the token list is shared, only one script can be in work at a time.
 */
#include "LinkerScriptConverter.h"

#include <ImportProjectHelperFunctions.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdlib>

// The token list of the script being converted and its read position.
static QStringList qls;
static int qlsIndex = 0;

// placementContents refers to the heap, stack, tls, exidx, ctors and dtors blocks by name, so a
// block renamed here has to be renamed there too.
const char *icfpre = "define block ctors { section .ctors, section .ctors.*, block with alphabetical order { init_array } };\n"
                     "define block dtors { section .dtors, section .dtors.*, block with reverse alphabetical order { fini_array } };\n"
                     "define block exidx { section .ARM.exidx, section .ARM.exidx.* };\n"
                     "define block tbss  { section .tbss,  section .tbss.*  };\n"
                     "define block tdata { section .tdata, section .tdata.* };\n"
                     "define block tls   { block tbss, block tdata };\n"
                     "define block heap  with size = __HEAPSIZE__, alignment = 8, readwrite access { };\n"
                     "define block stack with size = __STACKSIZE__, alignment = 8, readwrite access { };\n"
                     "do not initialize  { section .non_init };\n"
                     "initialize by copy { section .fast };\n"
                     "\n";
// Written only when stm32Style is off. It takes __stack_end__ as given, whereas the other style
// defines that symbol itself at the end of writeTrailer.
const char *icfkds = "define symbol __StackTop=__stack_end__;\n"
                     "define symbol __data_end__=0;\n"
                     "define symbol __data_start__=0;\n"
                     "define symbol __etext=0;\n"
                     "\n";

namespace {
// The next token, or "" past the end without moving.
QString nextTok()
{
    if (qlsIndex >= qls.size())
        return QString();
    return qls.at(qlsIndex++);
}

// Operators and wildcards count as word characters, so ".text.*" stays whole. It also means that
// "a = 1" gives three tokens but "a=1" a single one. Brackets, commas, semicolons and ">" are not
// in the set and stand alone.
bool wordCharacter(QChar c)
{
    static const QString punctuation = QLatin1String("_.$/\\~=+[]*?-!^:");
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || punctuation.contains(c);
}

// C notation, the digits up to the first that does not fit; 0 for no number.
quint32 number(const QString &text)
{
    // Base 0 lets the prefix choose hex, octal or decimal, and parsing stops at a suffix: "128K"
    // gives 128. The cast keeps the low 32 bits.
    return quint32(std::strtoull(text.toLatin1().constData(), nullptr, 0));
}

// Digits without a prefix, 131072 giving "20000"; callers write the "0x" themselves.
QString hex(quint32 value)
{
    return QString::number(value, 16);
}
} // namespace

// The callbacks pointer is kept, not owned, and has to stay valid until setProperties has run.
LinkerScriptConverter::LinkerScriptConverter(ImportProjectHelperFunctions *callbacks, bool stm32Style)
    : callbacks(callbacks), stm32Style(stm32Style)
{
}

// Drops block comments and everything from "#" to the line end. An unclosed comment or quote ends
// the scan, and the tokens found before it remain. "KEEP(*(.x))" becomes KEEP ( * ( .x ) ).
void LinkerScriptConverter::tokenise(const QString &text)
{
    qls.clear();
    int i = 0;
    const int size = text.size();
    while (i < size) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/') && i + 1 < size && text.at(i + 1) == QLatin1Char('*')) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                break;
            i = end + 2;
        } else if (c == QLatin1Char('#')) {
            const int end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                break;
            i = end + 1;
        } else if (c == QLatin1Char('"')) {
            const int end = text.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            // The quotes are removed and the text between them stays one token, spaces included.
            qls << text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c.isSpace()) {
            ++i;
        } else {
            int end = i;
            while (end < size && wordCharacter(text.at(end)))
                ++end;
            // A character outside the word set becomes a token of its own; without this step the
            // loop would never move past it.
            if (end == i)
                ++end;
            qls << text.mid(i, end - i);
            i = end;
        }
    }
    qlsIndex = 0;
}

// On failure the previous token list is left in place, so a caller must not go on to convert.
bool LinkerScriptConverter::tokeniseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Latin-1 maps each byte to one character and the output is written with toLatin1, so bytes
    // beyond ASCII come through unchanged.
    tokenise(QString::fromLatin1(bytes));
    return true;
}

// Moves the member token forward. nextTok alone consumes a token without touching the member,
// which the readers use for parts they skip or take at once.
void LinkerScriptConverter::advance()
{
    token = nextTok();
}

// Finds each "MEMORY {" by its own index and lets readMemory parse from there. It stops at
// INCLUDE, as convert does, so both passes see the same blocks.
void LinkerScriptConverter::readMemoryBlocks()
{
    for (int i = 0; i + 1 < qls.size() && qls.at(i) != QLatin1String("INCLUDE"); ++i) {
        if (qls.at(i) != QLatin1String("MEMORY") || qls.at(i + 1) != QLatin1String("{"))
            continue;
        // The first token behind the brace, which readMemory fetches with its opening advance().
        qlsIndex = i + 2;
        readMemory();
    }
    qlsIndex = 0;
}

// Needs only a tokenised script, not a convert() before it, and leaves the read position at the
// start.
QString LinkerScriptConverter::memorySegments()
{
    readMemoryBlocks();
    return segments;
}

void LinkerScriptConverter::collectRegions()
{
    // As ld does, ORIGIN and LENGTH see the regions of the whole script, also those defined after
    // them (the stack end of many projects' scripts stands before their MEMORY block).
    readMemoryBlocks();
    // Only origins and lengths are wanted from this pass. The second pass appends the names and
    // strings again, so keeping them would list each region twice.
    regionNames.clear();
    segments.clear();
    simulatorMemory.clear();
    qlsIndex = 0;
}

// Takes a name and the token behind it and picks the reader from the pair. A pair that fits none
// is dropped, so "ENTRY(Reset_Handler)" passes as two pairs.
QByteArray LinkerScriptConverter::convert()
{
    collectRegions();
    // An assignment, not an append: it also discards the region lines that readMemory wrote to the
    // output during collectRegions.
    out = "define memory with size = 4G;\n\n";
    for (;;) {
        advance();
        // INCLUDE ends the reading just as the end of the list does; the trailer is still written
        // for what was found so far.
        if (token.isEmpty() || token == QLatin1String("INCLUDE"))
            break;
        const QString name = token;
        advance();
        if (name == QLatin1String("MEMORY") && token == QLatin1String("{"))
            readMemory();
        else if (name == QLatin1String("SECTIONS") && token == QLatin1String("{"))
            readSections();
        else if (name != QLatin1String("MEMORY") && name != QLatin1String("SECTIONS") && token == QLatin1String("="))
            readAssignment(name);
    }
    writeTrailer();
    return out;
}

// Reads entries by position, expecting NAME (attributes) : ORIGIN = value, LENGTH = value with the
// attributes optional. "RAM (xrw) : ORIGIN = 0x20000000, LENGTH = 128K" gives "define region RAM =
// [0x20000000 size 0x20000];".
void LinkerScriptConverter::readMemory()
{
    advance();
    while (!token.isEmpty() && token != QLatin1String("}")) {
        const QString name = token;
        QString attributes;
        // With attributes, the bracketed part and the colon are consumed here. Without them, the
        // token just tested was the colon itself, so both forms continue at ORIGIN.
        if (nextTok() == QLatin1String("(")) {
            attributes = nextTok().toLower();
            nextTok();
            nextTok();
        }
        nextTok();
        nextTok();
        const quint32 origin = number(nextTok());
        // Passes the comma, LENGTH and its equals sign.
        nextTok();
        nextTok();
        nextTok();
        const QString lengthText = nextTok();
        quint32 length = number(lengthText);
        // number() stopped at the suffix, so the unit is applied here: 128K is 128 * 1024 =
        // 0x20000, and 1M is 0x100000.
        if (lengthText.contains(QLatin1Char('K'), Qt::CaseInsensitive))
            length *= 1024;
        else if (lengthText.contains(QLatin1Char('M'), Qt::CaseInsensitive))
            length <<= 20;
        // Caps a region at 256 MB; 512M, for example, is written as 0x10000000.
        length = qMin(length, quint32(0x10000000));
        advance();

        regionNames << name;
        // The first definition of a name wins. In the second pass the values from collectRegions
        // are already there and stay as they are.
        if (!origins.contains(name))
            origins.insert(name, origin);
        if (!lengths.contains(name))
            lengths.insert(name, length);
        out += "define region " + name.toLatin1() + " = [0x" + hex(origin).toLatin1() + " size 0x" +
               hex(length).toLatin1() + "];\n";
        // Only a "w" among the attributes makes a region writable; one without attributes counts
        // as read-only.
        const bool writable = attributes.contains(QLatin1Char('w'));
        if (!segments.isEmpty())
            segments += QLatin1Char(';');
        segments += name + (writable ? QLatin1String(" RWX") : QLatin1String(" RX")) + QLatin1String(" 0x") +
                    hex(origin) + QLatin1String(" 0x") + hex(length);
        if (!simulatorMemory.isEmpty())
            simulatorMemory += QLatin1Char(';');
        // For the RAM example this adds "RWX 0x20000000,0x20000,CDCDCDCD", while segments gets
        // "RAM RWX 0x20000000 0x20000".
        simulatorMemory += (writable ? QLatin1String("RWX") : QLatin1String("RX")) + QLatin1String(" 0x") +
                           hex(origin) + QLatin1String(",0x") + hex(length) +
                           (writable ? QLatin1String(",CDCDCDCD") : QLatin1String(",FFFFFFFF"));
    }
}

// Joins the tokens up to the semicolon without spaces and replaces region functions by their
// numbers. With the RAM region above, "_estack = ORIGIN(RAM) + LENGTH(RAM);" becomes "define
// symbol _estack = 0x20000000+0x20000;".
void LinkerScriptConverter::readAssignment(const QString &name)
{
    QString line = QLatin1String("define symbol ") + name + QLatin1String(" = ");
    QString lastPlain;
    for (QString each = nextTok(); !each.isEmpty() && each != QLatin1String(";"); each = nextTok()) {
        if (each == QLatin1String("ORIGIN") || each == QLatin1String("LENGTH")) {
            QMap<QString, quint32> &map = each == QLatin1String("ORIGIN") ? origins : lengths;
            nextTok();
            const QString region = nextTok();
            nextTok();
            // operator[] yields 0 for a region that is not in the map, which is then written as
            // 0x0.
            line += QLatin1String("0x") + hex(map[region]);
        } else {
            line += each;
            // The last token outside ORIGIN and LENGTH is the one used as a size. In "DEFINED(X) ?
            // X : 0x0400" that is the fallback, giving 1024.
            lastPlain = each;
        }
    }
    const QString stackSymbol = stm32Style ? QLatin1String("_Min_Stack_Size") : QLatin1String("STACK_SIZE");
    const QString heapSymbol = stm32Style ? QLatin1String("_Min_Heap_Size") : QLatin1String("HEAP_SIZE");
    // The stack and heap sizes are not written as symbols; they are kept for the project
    // properties.
    if (name == stackSymbol)
        stackSize = number(lastPlain);
    else if (name == heapSymbol)
        heapSize = number(lastPlain);
    else
        out += line.toLatin1() + ";\n";
}

// Walks the entries of the block. ASSERT, PROVIDE and assignments are skipped, and only "name ...
// : {" reaches readSection. Each branch leaves token on the first token of the next entry.
void LinkerScriptConverter::readSections()
{
    advance();
    while (!token.isEmpty() && token != QLatin1String("}")) {
        const QString name = token;
        if (name == QLatin1String("ASSERT") || name == QLatin1String("PROVIDE")) {
            advance();
            // The advance above took the opening bracket, so the depth starts at 1 and nested
            // calls inside the argument are passed over whole.
            for (int depth = 1; depth > 0;) {
                advance();
                if (token.isEmpty())
                    break;
                if (token == QLatin1String("("))
                    ++depth;
                else if (token == QLatin1String(")"))
                    --depth;
            }
            advance();
            if (token == QLatin1String(";"))
                advance();
            continue;
        }
        // Skips what may stand between the name and its colon, such as "(NOLOAD)".
        do
            advance();
        while (!token.isEmpty() && token != QLatin1String(":") && token != QLatin1String("="));
        if (token == QLatin1String("=")) {
            while (!token.isEmpty() && token != QLatin1String(";"))
                advance();
            advance();
        } else if (token == QLatin1String(":")) {
            readSection(name);
        }
    }
}

// Entered with token on the colon. It records where the section goes and whether it holds a KEEP,
// then leaves token behind the region clauses.
void LinkerScriptConverter::readSection(const QString &name)
{
    while (!token.isEmpty() && token != QLatin1String("{"))
        advance();
    keepMark = false;
    if (token == QLatin1String("{")) {
        advance();
        while (!token.isEmpty() && token != QLatin1String("}")) {
            if (token == QLatin1String("KEEP")) {
                // One KEEP anywhere in the body marks the whole output section.
                keepMark = true;
                advance();
                continue;
            }
            if (token != QLatin1String(".")) {
                advance();
                continue;
            }
            // ". = ABSOLUTE(X); *(SECTION" places SECTION at X; any other shape is read past.
            advance();
            // A mismatch continues without advancing, here and below, because the token at hand
            // may itself be a ".", a KEEP or the closing brace.
            if (token != QLatin1String("="))
                continue;
            advance();
            if (token != QLatin1String("ABSOLUTE"))
                continue;
            advance();
            if (token != QLatin1String("("))
                continue;
            const QString address = nextTok();
            advance();
            if (token != QLatin1String(")"))
                continue;
            advance();
            if (token != QLatin1String(";"))
                continue;
            advance();
            if (token != QLatin1String("*"))
                continue;
            advance();
            if (token != QLatin1String("("))
                continue;
            advance();
            // ". = ABSOLUTE(0x08010000); *(.cfg)" records .cfg with target 0x08010000.
            placements.append({token, address});
        }
    }
    advance();
    // Without a ">" clause the section gets no placement, and its KEEP is not recorded either.
    if (token == QLatin1String(">")) {
        placements.append({name, nextTok()});
        if (keepMark)
            keeps << name;
        advance();
    }
    // The load region of "> RAM AT> FLASH" is passed over; only the run region was recorded.
    if (token == QLatin1String("AT")) {
        nextTok();
        nextTok();
        advance();
    }
}

// Gives the contents for a placement: the mapped text for a known name, an empty string for a
// section that gets no line of its own, and otherwise the section under its own name, so ".ccmram"
// gives "section .ccmram".
QString LinkerScriptConverter::placementContents(const QString &section) const
{
    // Several empty entries are covered elsewhere: .rodata is listed under .text, .init_array and
    // .fini_array sit in the ctors and dtors blocks, and the heap block comes with the stack
    // entries.
    static const QMap<QString, QString> contents{
        {QLatin1String(".data"), QLatin1String("section .data, section .data.*, section .RamFunc*")},
        {QLatin1String(".bss"), QLatin1String("section .bss, section .bss.*")},
        {QLatin1String("._user_heap_stack"), QLatin1String("block heap, block tls, section .non_init, section .fast")},
        {QLatin1String(".stack"),
         QLatin1String("block stack, block heap, block tls, section .non_init, section .fast")},
        {QLatin1String(".text"),
         QLatin1String("section .init, section .init.*, section .text, section .text.*, section .rodata, "
                        "section .rodata.*, section .brannoc.*, block exidx, block ctors, block dtors")},
        {QLatin1String(".heap"), QString()},
        {QLatin1String(".rodata"), QString()},
        {QLatin1String(".preinit_array"), QString()},
        {QLatin1String(".init_array"), QString()},
        {QLatin1String(".fini_array"), QString()},
        {QLatin1String(".ctors"), QString()},
        {QLatin1String(".dtors"), QString()},
        {QLatin1String(".interrupts"), QLatin1String("section .isr_vector")},
        {QLatin1String(".flash_config"), QLatin1String("section .FlashConfig")},
        {QLatin1String(".privileged_functions"), QLatin1String("section privileged_functions")},
        {QLatin1String(".pbss"), QLatin1String("section privileged_data")},
        {QLatin1String(".pdata"), QLatin1String("section privileged_initialized_data")},
        {QLatin1String("ROarraySection"), QLatin1String("section .ROarraySection")},
        {QLatin1String(".ROM_While1_region"), QLatin1String("section .ROM_While1_section")},
        {QLatin1String(".memory_vdata_protected_code"), QLatin1String("section .vdata_protected_code")},
        {QLatin1String(".memory_vdata_protected_data"), QLatin1String("section .vdata_protected_data")},
        {QLatin1String(".memory_nvdata_protected_code"), QLatin1String("section .nvdata_protected_code")},
        {QLatin1String(".memory_nvdata_protected_data"), QLatin1String("section .nvdata_protected_data")},
    };
    if (section.startsWith(QLatin1String(".ARM")))
        return QString();
    const auto found = contents.constFind(section);
    // Tests for presence rather than for empty text, since an empty entry means "write nothing"
    // and must not fall back to the section name.
    return found != contents.constEnd() ? *found : QLatin1String("section ") + section;
}

// Runs last because it needs the complete region list to tell a region target from an address.
void LinkerScriptConverter::writeTrailer()
{
    out += icfpre;
    if (!stm32Style)
        out += icfkds;
    for (const Placement &placement : qAsConst(placements)) {
        const QString &name = placement.section;
        const QString &target = placement.target;
        // A target that is no known region is used only when it is a literal starting with "0x"; a
        // symbol or an unknown region name drops the placement.
        if (!regionNames.contains(target)) {
            if (target.startsWith(QLatin1String("0x")))
                out += "place at address " + target.toLatin1() + " { section " + name.toLatin1() + " };\n";
            continue;
        }
        const QString contents = placementContents(name);
        if (contents.isEmpty())
            continue;
        out += "place in " + target.toLatin1() + " { " + contents.toLatin1() + " };\n";
        // A kept .isr_vector placed in FLASH gives "place in FLASH { section .isr_vector };"
        // followed by "keep { section .isr_vector };".
        if (keeps.contains(name) && name != QLatin1String(".text") && name != QLatin1String(".data"))
            out += "keep { section " + name.toLatin1() + " };\n";
    }
    if (stm32Style)
        out += "define symbol __stack_end__ = _estack;\n";
}

// Call after convert, which fills the sizes and memory strings used here.
void LinkerScriptConverter::setProperties(ProjectElement *project, const QString &configuration,
                                          const QString &icfFile)
{
    // In this style the ._user_heap_stack contents include a heap block but no stack block, so the
    // heap takes both sizes: 0x200 and 0x400 give a heap of 1536 and a stack of 0.
    if (stm32Style) {
        heapSize += stackSize;
        stackSize = 0;
    }
    auto set = [&](const char *name, const QString &value) {
        callbacks->setProperty(project, QLatin1String(name), configuration, value);
    };
    set("arm_linker_stack_size", QString::number(stackSize));
    set("arm_linker_heap_size", QString::number(heapSize));
    set("link_linker_script_file", icfFile);
    set("linker_keep_symbols", stm32Style ? QLatin1String("g_pfnVectors") : QLatin1String("__isr_vector"));
    set("linker_supply_memory_segments", QLatin1String("No"));
    set("linker_printf_width_precision_supported", QLatin1String("Yes"));
    set("linker_output_format", QLatin1String("hex"));
    // The two memory strings are set without a configuration, unlike the properties set through
    // the lambda.
    callbacks->setProperty(project, QLatin1String("linker_section_placements_segments"), segments);
    callbacks->setProperty(project, QLatin1String("arm_simulator_memory_simulation_parameter"), simulatorMemory);
    set("linker_additional_options", QLatin1String("--no-auto-vq-region-symbols"));
}

QString generateICF(ImportProjectHelperFunctions *callbacks, bool stm32Style, ProjectElement *project,
                    const QString &configuration, const QString &projectDirectory, const QString &script,
                    const QString &)
{
    // The prefix has 13 characters and 14 are cut, to take the separator as well:
    // "$(ProjectDir)/x.ld" gives "x.ld".
    const QString input = projectDirectory + QLatin1Char('/') +
                          (script.startsWith(QLatin1String("$(ProjectDir)")) ? script.mid(14) : script);
    if (!LinkerScriptConverter::tokeniseFile(input))
        return QLatin1String("Cannot open ") + input + QLatin1String(" for reading");

    // baseName ends at the first dot, so "app.flash.ld" gives "app.icf". The result goes into the
    // project directory itself even when the script lies in a subdirectory.
    const QString icfFile = QFileInfo(script).baseName() + QLatin1String(".icf");
    const QString output = projectDirectory + QLatin1Char('/') + icfFile;
    LinkerScriptConverter converter(callbacks, stm32Style);
    const QByteArray text = converter.convert();
    QSaveFile saved(output);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was. The same message covers a failed open, write and commit.
    if (!saved.open(QIODevice::WriteOnly) || saved.write(text) != text.size() || !saved.commit())
        return QLatin1String("Cannot open ") + output + QLatin1String(" for writing");
    // Set only once the file is in place, so on either error the project keeps its properties.
    converter.setProperties(project, configuration, icfFile);
    return QString();
}

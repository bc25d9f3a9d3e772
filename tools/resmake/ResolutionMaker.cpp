/*
 * Decides for each LTO symbol which definition the link uses, and writes the resolution file and
 * the two lists of files for the later steps. run reads all inputs first: LTO objects go to
 * objects and the three IR lists, native objects and archives to native. It then pulls members for
 * the kept names and repeats resolveOnce until no further archive member is taken, and only then
 * calls writeOutputs. The IR lists point into the symbols held by objects, so a resolution set
 * through a list is what gets written.
 */
#include "ResolutionMaker.h"
#include "LibraryScript.h"

#include "base/core/HException.h"
#include "elf/ElfArchive.h"
#include "elf/ElfFile.h"
#include "elf/LtoSymbolTable.h"

#include <algorithm>

namespace {

QByteArray local(const QString &text)
{
    return text.toLocal8Bit();
}

} // namespace

const char *resolutionName(int resolution)
{
    static const char *const names[] = {"UNKNOWN",        "UNDEF",        "PREVAILING_DEF", "PREVAILING_DEF_IRONLY",
                                        "PREEMPTED_REG",  "PREEMPTED_IR", "RESOLVED_IR",    "RESOLVED_EXEC",
                                        "RESOLVED_DYN",   "PREVAILING_DEF_IRONLY_EXP"};
    return resolution >= 0 && resolution <= PrevailingDefIronlyExp ? names[resolution] : "???";
}

ResolutionMaker::~ResolutionMaker()
{
    if (log)
        std::fclose(log);
}

// Logs real changes only, so repeated passes do not repeat lines. The text in front is the
// description left by the latest lookup, so call this before looking up anything else; after a
// failed lookup it is empty.
void ResolutionMaker::setResolution(LtoSymbol &symbol, int resolution)
{
    if (symbol.resolution != resolution && log)
        std::fprintf(log, "%s change resolution from %s to %s\n", local(native.description()).constData(),
                     resolutionName(symbol.resolution), resolutionName(resolution));
    symbol.resolution = resolution;
}

void ResolutionMaker::addLtoObject(const QString &name, const ElfFile &elf, const ElfSection &table)
{
    auto object = std::make_unique<LtoObject>();
    object->fileName = name;
    // Drops the first 17 characters of the section name; writeOutputs repeats the remainder on
    // each symbol line of this object.
    object->tableId = table.name().mid(17);
    std::vector<LtoSymbolEntry> entries;
    if (!readLtoSymbolTable(table, entries))
        throw HException("truncated LTO symbol table " + table.name().toStdString());
    for (const LtoSymbolEntry &entry : entries) {
        LtoSymbol symbol;
        symbol.name = entry.name;
        symbol.comdat = entry.comdat;
        symbol.fileName = name;
        symbol.kind = entry.kind;
        symbol.visibility = entry.visibility;
        symbol.size = entry.size;
        symbol.slot = entry.slot;
        // Definitions start as used by IR alone and resolveOnce changes them when it finds
        // otherwise. Other kinds start as unknown.
        symbol.resolution = entry.kind == LtoDef || entry.kind == LtoCommon || entry.kind == LtoWeakDef
                                ? PrevailingDefIronly
                                : ResolutionUnknown;
        object->symbols.push_back(symbol);
    }
    // Pointers are taken in a second loop, once the symbol list is complete, because appending
    // could move the records. Moving the unique_ptr into objects leaves them where they are. A
    // symbol of any other kind joins no list and keeps its unknown resolution.
    for (LtoSymbol &symbol : object->symbols) {
        if (symbol.kind == LtoDef || symbol.kind == LtoCommon)
            irStrong.push_back(&symbol);
        else if (symbol.kind == LtoWeakDef)
            irWeak.push_back(&symbol);
        else if (symbol.kind == LtoUndef)
            irUndefined.push_back(&symbol);
    }
    if (elf.findSection(QStringLiteral(".gnu.debuglto_.debug_info")))
        debugObjects << name;
    objects.push_back(std::move(object));
}

bool ResolutionMaker::readInput(const QString &name, int scriptDepth)
{
    QByteArray bytes;
    if (!readLinkInput(name, bytes))
        return false;
    // What a library script names reaches the final link through the script, which keeps its group.
    const bool linked = scriptDepth == 0;
    try {
        const auto *head = reinterpret_cast<const uint8_t *>(bytes.constData());
        // The size is tested before the bytes are looked at, so a very short file is not read past
        // its end; it falls through to the script branch.
        if (bytes.size() >= 8 && isArchiveImage(head)) {
            native.addArchive(bytes, name);
            if (linked)
                finalLink << name;
        } else if (bytes.size() >= 4 && isElfImage(head)) {
            ElfFile elf(false, 0, 0);
            parseElfCopy(elf, name, bytes);
            if (const ElfSection *table = findLtoSymbolTable(elf)) {
                // An LTO object is left out of finalLink; writeOutputs names it in the LTO list
                // instead.
                addLtoObject(name, elf, *table);
            } else {
                native.collectNativeSymbols(name, elf, native.undefined);
                if (linked)
                    finalLink << name;
            }
        } else {
            const LibraryScript script(bytes, name, scriptDepth);
            if (linked && !script.inputs().isEmpty())
                finalLink << name;
            // Inputs of a script are read one level deeper, so their symbols count but their names
            // stay out of finalLink. A failure inside has already printed its message and just
            // ends the run.
            for (const QString &input : script.inputs())
                if (!readInput(input, scriptDepth + 1))
                    return false;
        }
    } catch (const HException &e) {
        std::fprintf(stderr, "Error %s processing %s\n", e.message.c_str(), local(name).constData());
        return false;
    }
    return true;
}

// Lets the first weak IR definition of a name win over those after it. The symbol must be an
// element of irWeak, as it is when resolveOnce calls this; otherwise find would return end() and
// the step past it would be invalid.
void ResolutionMaker::preemptLaterWeak(LtoSymbol &first)
{
    setResolution(first, PrevailingDefIronly);
    const auto later = std::find(irWeak.begin(), irWeak.end(), &first) + 1;
    for (auto it = later; it != irWeak.end(); ++it)
        if ((*it)->name == first.name)
            setResolution(**it, PreemptedIr);
}

bool ResolutionMaker::hasIrStrongDefinition(const QString &name)
{
    return native.findIrSymbol(irStrong, name, "strong") != nullptr;
}

// Goes over the three IR lists once and returns whether an archive member was pulled. Such a
// member adds definitions and references to the native tables, which can change an answer given
// earlier in the same pass, so run calls this again. The repetition ends because pullMember takes
// each member only once.
bool ResolutionMaker::resolveOnce()
{
    for (LtoSymbol *symbol : irStrong) {
        // Native code that names the symbol needs the definition too: a main defined in IR and
        // undefined in a native object goes from PrevailingDefIronly to PrevailingDef. This is
        // tested before keep, so a kept name that native code also uses gets PrevailingDef.
        if (native.findNativeSymbol(native.weak, symbol->name, "weak") ||
            native.findNativeSymbol(native.undefined, symbol->name, "undefined"))
            setResolution(*symbol, PrevailingDef);
        else if (keep.contains(symbol->name))
            setResolution(*symbol, PrevailingDefIronlyExp);
    }
    // The order of the tests is the ranking: a strong IR definition beats a strong native one, and
    // only without either can a weak IR definition prevail.
    for (LtoSymbol *symbol : irWeak) {
        if (native.findIrSymbol(irStrong, symbol->name, "strong"))
            setResolution(*symbol, PreemptedIr);
        else if (native.findNativeSymbol(native.definitions, symbol->name, "strong"))
            setResolution(*symbol, PreemptedReg);
        else if (native.findNativeSymbol(native.weak, symbol->name, "weak") ||
                 native.findNativeSymbol(native.undefined, symbol->name, "undefined"))
            setResolution(*symbol, PrevailingDef);
        else if (native.findIrSymbol(irWeak, symbol->name, "weak") == symbol)
            preemptLaterWeak(*symbol);
        // A later weak definition of a name was preempted when the first one of it was reached.
    }
    bool taken = false;
    const auto hasIrStrongDefinition = [this](const QString &name) { return this->hasIrStrongDefinition(name); };
    // Archives are tried last, when neither IR nor the native tables define the name. The symbol
    // whose member was just pulled is not resolved here; the next pass finds the new definition
    // and sets ResolvedExec. A name found nowhere stays unknown.
    for (LtoSymbol *symbol : irUndefined) {
        if (native.findIrSymbol(irStrong, symbol->name, "strong") || native.findIrSymbol(irWeak, symbol->name, "weak"))
            setResolution(*symbol, ResolvedIr);
        else if (native.findNativeSymbol(native.definitions, symbol->name, "strong") ||
                 native.findNativeSymbol(native.weak, symbol->name, "weak"))
            setResolution(*symbol, ResolvedExec);
        else if (native.pullArchiveMembers(symbol->name, hasIrStrongDefinition))
            taken = true;
    }
    return taken;
}

bool ResolutionMaker::writeOutputs(const QString &resolutionFile, const QString &linkList,
                                   const QString &ltoList) const
{
    const auto create = [](const QString &name) {
        FILE *file = std::fopen(local(name).constData(), "w");
        if (!file)
            std::fprintf(stderr, "cannot access %s\n", local(name).constData());
        return file;
    };
    // ferror is read before fclose, which ends the stream, and fclose is checked too because
    // buffered output may fail only when it is flushed there.
    const auto finish = [](FILE *file, const QString &name) {
        const bool failed = std::ferror(file) != 0;
        if (std::fclose(file) != 0 || failed) {
            std::fprintf(stderr, "cannot access %s\n", local(name).constData());
            return false;
        }
        return true;
    };
    FILE *file = create(resolutionFile);
    if (!file)
        return false;
    // The file starts with the number of objects; each object then gives its name and symbol
    // count, followed by one line per symbol with slot, table id, resolution and name.
    std::fprintf(file, "%d\n", int(objects.size()));
    for (const auto &object : objects) {
        std::fprintf(file, "%s %ld\n", local(object->fileName).constData(), long(object->symbols.size()));
        for (const LtoSymbol &symbol : object->symbols)
            std::fprintf(file, "%d %s %s %s\n", int(symbol.slot), local(object->tableId).constData(),
                         resolutionName(symbol.resolution), local(symbol.name).constData());
    }
    // The outputs are written one after another, and the first failure stops the rest; files
    // finished before it stay on disk.
    if (!finish(file, resolutionFile) || !(file = create(linkList)))
        return false;
    for (const QString &name : finalLink)
        std::fprintf(file, "\"%s\"\n", local(name).constData());
    for (const QString &name : debugObjects)
        std::fprintf(file, "\"%s.debug.o\"\n", local(name).constData());
    if (!finish(file, linkList) || !(file = create(ltoList)))
        return false;
    for (const auto &object : objects)
        std::fprintf(file, "\"%s\"\n", local(object->fileName).constData());
    return finish(file, ltoList);
}

int ResolutionMaker::run(int argc, char *argv[])
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: resmake 'fileslistfile' 'resfilename' 'ldfileslistfile' 'ltofileslistsfile' "
                             "'logfile' 'keep1' .. 'keepN'");
        return 1;
    }
    const QString listFile = QString::fromLocal8Bit(argv[1]);
    for (int i = 6; i < argc; ++i)
        keep << QString::fromLocal8Bit(argv[i]);
    QStringList inputs;
    if (!readInputList(listFile, inputs)) {
        std::fprintf(stderr, "cannot access %s\n", argv[1]);
        return 1;
    }
    for (const QString &name : inputs)
        if (!readInput(name, 0))
            return 1;
    // Runs after all inputs are read, so that hasIrStrongDefinition knows the symbols of every
    // object and no member is pulled for a name that a later input defines in IR.
    native.pullUndefinedRoots(keep, [this](const QString &name) { return hasIrStrongDefinition(name); });
    log = std::fopen(argv[5], "w");
    // Descriptions are only needed for the log; if it cannot be opened, the run goes on without
    // one.
    if (log)
        native.keepDescriptions();
    while (resolveOnce()) {
    }
    if (log) {
        std::fclose(log);
        // Cleared so that the destructor does not close the log a second time.
        log = nullptr;
    }
    return writeOutputs(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]))
               ? 0
               : 1;
}

int runResolutionMaker(int argc, char *argv[])
{
    ResolutionMaker maker;
    return maker.run(argc, argv);
}

/*
 * Compiles the bitcode inputs of a link into one object file through an LTO library loaded at run
 * time, and writes the list of inputs that the final link still needs. Each input is sorted by its
 * content into native object, archive, bitcode module or library script. Native and bitcode
 * symbols go into separate tables, and comparing these decides which bitcode symbols the optimiser
 * must keep. The order of calls matters: the generator gets its options before any module, the
 * symbols to keep are worked out once all inputs are read, and compilation comes last.
 */
#include "LtoBridge.h"

#include "base/core/HException.h"
#include "LibraryScript.h"
#include "elf/ElfArchive.h"
#include "elf/ElfFile.h"

#include <QFile>
#include <cstdio>
#include <cstring>

namespace {

// Returns a temporary, so a pointer from constData() on the result holds only until the end of the
// full expression that makes the call.
QByteArray local(const QString &text)
{
    return text.toLocal8Bit();
}

const char usage[] = "usage: ltobridge [options] 'LTO.dll' 'fileslistfile' 'ldfileslistfile' 'ltobjectfile' "
                     "'keep1' .. 'keepN'\n"
                     " -fdata-sections      put data symbols in their own section\n"
                     " -ffunction-sections  put function symbols in their own section\n"
                     " -float-abi=hard      use hardware floating point registers\n"
                     " -fnoexceptions       do not generate exception table\n"
                     " -g                   include debugging information\n"
                     " -mcpu=val            set cpu name to 'val'\n"
                     " -O0|-O1|-O2|-O3      set optimization level\n"
                     " -disable-inlining    disable inlining\n";

// Values of the definition field in a symbol's attributes. They are numbers, not separate flags:
// weak, 0x300, contains the bits of regular and tentative, so compare the masked value for
// equality.
enum : unsigned {
    DefinitionMask = 0x700, DefinitionRegular = 0x100, DefinitionTentative = 0x200, DefinitionWeak = 0x300,
    DefinitionUndefined = 0x400, DefinitionWeakUndefined = 0x500
};

} // namespace

// Returns the index of the first word that it does not know as an option, or 0 when there is none
// or -opts lacks its value. The scan starts at 1, so 0 is never a real index, and run answers it
// with the usage text.
int LtoBridge::parseOptions(int argc, char *argv[])
{
    const std::pair<const char *, bool *> flags[] = {
        {"-fdata-sections", &dataSections},     {"-ffunction-sections", &functionSections},
        {"-float-abi=hard", &hardFloat},         {"-g", &debug},
        {"-disable-inlining", &disableInlining}, {"-S", &assembly},
        {"-mstack-overflow-check", &stackOverflowCheck}};
    for (int i = 1; i < argc; ++i) {
        const char *word = argv[i];
        bool matched = false;
        for (const auto &flag : flags)
            if (std::strcmp(word, flag.first) == 0)
                matched = *flag.second = true;
        if (matched)
            continue;
        if (std::strcmp(word, "-fnoexceptions") == 0) {
            // Taken, and given to the LTO library as nothing: the compiler has already marked the
            // modules' functions as not unwinding, and the library ends the process on an option
            // it does not know, as "-no-exceptions" is.
        } else if (std::strncmp(word, "-mcpu=", 6) == 0) {
            cpu = QString::fromLocal8Bit(word + 6);
        } else if (std::strlen(word) == 3 && word[0] == '-' && word[1] == 'O' && word[2] >= '0' && word[2] <= '3') {
            optimisation = QString::fromLatin1(word);
        } else if (std::strcmp(word, "-opts") == 0) {
            if (++i == argc)
                return 0;
            extraOptions = QString::fromLocal8Bit(argv[i]);
            hasExtraOptions = true;
        } else {
            return i;
        }
    }
    return 0;
}

// Builds one string in which each addition brings its own leading space. The debug flag and the
// cpu are not in it, because run passes them through calls of their own.
QString LtoBridge::codeGeneratorOptions() const
{
    QString text = QStringLiteral("-lto-freestanding --disable-llvm-verifier");
    const std::pair<bool, const char *> additions[] = {{dataSections, " --data-sections"},
                                                       {functionSections, " --function-sections"},
                                                       {hardFloat, " --float-abi=hard"}};
    for (const auto &addition : additions)
        if (addition.first)
            text += QLatin1String(addition.second);
    text += QLatin1Char(' ') + optimisation;
    if (disableInlining)
        text += QLatin1String(" -disable-inlining");
    if (assembly)
        text += QLatin1String(" --filetype=asm");
    if (hasExtraOptions)
        text += QLatin1Char(' ') + extraOptions;
    if (stackOverflowCheck)
        text += QLatin1String(" -mstack-overflow-check");
    return text;
}

// Creates a module from the bytes, files its symbols as strong, weak or undefined, and hands it to
// the generator. Throws HException when the library refuses a step; readInput turns that into a
// message.
void LtoBridge::addModule(const QString &name, const QByteArray &bytes, LtoLibrary::CodeGenerator generator)
{
    LtoLibrary::Module module = lto.moduleCreateFromMemory(bytes.constData(), size_t(bytes.size()));
    if (!module)
        throw HException(std::string("cannot read the bitcode module: ") +
                         (lto.getErrorMessage ? lto.getErrorMessage() : "the LTO library refused it"));
    // Given an owner before the throw further down can happen. The list belongs to the bridge, so
    // the modules outlast the generator, whose owner is local to run.
    modules.push_back(std::make_unique<LtoOwned<LtoLibrary::Module>>(module, lto.moduleDispose));
    const unsigned count = lto.moduleGetNumSymbols(module);
    for (unsigned i = 0; i < count; ++i) {
        const char *symbolName = lto.moduleGetSymbolName(module, i);
        const LinkSymbol symbol{QString::fromLocal8Bit(symbolName ? symbolName : ""), name};
        switch (lto.moduleGetSymbolAttribute(module, i) & DefinitionMask) {
        case DefinitionRegular:
            irStrong.push_back(symbol);
            break;
        case DefinitionWeak:
            irWeak.push_back(symbol);
            break;
        // A weak reference is filed like a strong one, so it can pull in archive members too.
        case DefinitionUndefined:
        case DefinitionWeakUndefined:
            irUndefined.push_back(symbol);
            break;
        case DefinitionTentative:
            std::printf("TENTATIVE\n");
            break;
        default:
            break;
        }
    }
    // A true result from this call means failure.
    if (lto.codegenAddModule(generator, module))
        throw HException(std::string("the LTO library did not take the module: ") +
                         (lto.getErrorMessage ? lto.getErrorMessage() : ""));
}

// Reads one input and, for a library script, calls itself one level deeper for each input the
// script names. The first failure stops the whole walk with false.
bool LtoBridge::readInput(const QString &name, LtoLibrary::CodeGenerator generator, int scriptDepth)
{
    QByteArray bytes;
    if (!readLinkInput(name, bytes))
        return false;
    // What a library script names reaches the final link through the script, which keeps its group.
    const bool linked = scriptDepth == 0;
    try {
        const auto *head = reinterpret_cast<const uint8_t *>(bytes.constData());
        // The size is tested first, so that the signature check has at least 4 bytes to look at,
        // and 8 for an archive below.
        if (bytes.size() >= 4 && isElfImage(head)) {
            ElfFile elf(false, 0, 0);
            parseElfCopy(elf, name, bytes);
            native.collectNativeSymbols(name, elf, native.undefined);
            if (linked)
                finalLink << name;
        } else if (bytes.size() >= 8 && isArchiveImage(head)) {
            native.addArchive(bytes, name);
            if (linked)
                finalLink << name;
        } else if (lto.moduleIsObjectFileInMemory(bytes.constData(), size_t(bytes.size()))) {
            // Not added to finalLink, since the module's code reaches the final link through the
            // compiled object.
            addModule(name, bytes, generator);
        } else {
            // Whatever was not recognised above is read as a library script; one that names no
            // inputs stays off the final link.
            const LibraryScript script(bytes, name, scriptDepth);
            if (linked && !script.inputs().isEmpty())
                finalLink << name;
            for (const QString &input : script.inputs())
                if (!readInput(input, generator, scriptDepth + 1))
                    return false;
        }
    } catch (const HException &e) {
        std::fprintf(stderr, "Error %s processing %s\n", e.message.c_str(), local(name).constData());
        return false;
    }
    return true;
}

// Works out which symbols the optimiser must keep because native code takes part in them. A pulled
// archive member can change the native tables, so the list is built afresh after each pass that
// pulled something, until a pass pulls nothing.
QStringList LtoBridge::symbolsToPreserve()
{
    const auto inIr = [this](LinkSymbolTable &table, const QString &name) {
        return native.findIrSymbol(table, name, "") != nullptr;
    };
    QStringList preserve;
    for (;;) {
        preserve.clear();
        // A strong bitcode definition is kept for a native reference in any case, a weak one only
        // if no native definition exists.
        for (const LinkSymbol &symbol : native.undefined)
            if (inIr(irStrong, symbol.name) ||
                (inIr(irWeak, symbol.name) && !native.findNativeSymbol(native.definitions, symbol.name, "")))
                preserve << symbol.name;
        // For a name in native.weak, either kind of bitcode definition is enough.
        for (const LinkSymbol &symbol : native.weak)
            if (inIr(irStrong, symbol.name) || inIr(irWeak, symbol.name))
                preserve << symbol.name;
        // With no undefined bitcode symbols nothing can be pulled below, so one pass is enough.
        if (irUndefined.empty())
            return preserve;
        bool pulled = false;
        // Lets pullArchiveMembers ask about the bitcode definitions, which are held here and not
        // in native.
        const auto hasIrStrongDefinition = [this](const QString &name) { return this->hasIrStrongDefinition(name); };
        // A name that the native tables already hold is kept; any other is looked for in the
        // archives. A name pulled in one pass is thus kept in the next, once its member has put it
        // into the tables.
        for (const LinkSymbol &symbol : irUndefined) {
            if (native.findNativeSymbol(native.definitions, symbol.name, "") ||
                native.findNativeSymbol(native.weak, symbol.name, ""))
                preserve << symbol.name;
            else if (native.pullArchiveMembers(symbol.name, hasIrStrongDefinition))
                pulled = true;
        }
        if (!pulled)
            return preserve;
    }
}

bool LtoBridge::hasIrStrongDefinition(const QString &name)
{
    return native.findIrSymbol(irStrong, name, "") != nullptr;
}

// Takes the words after the options as the LTO library, the file listing the inputs, the list to
// write, the object to write and then the names to keep. Returns 0 on success and 1 otherwise.
int LtoBridge::run(int argc, char *argv[])
{
    const int first = parseOptions(argc, argv);
    // The first four words are required, names to keep are not: with argc 6 and first 2 the count
    // is just enough.
    if (first == 0 || argc - first < 4) {
        std::fputs(usage, stderr);
        return 1;
    }
    QString error;
    if (!lto.bind(QString::fromLocal8Bit(argv[first]), error)) {
        std::fprintf(stderr, "%s\n", local(error).constData());
        return 1;
    }
    lto.getVersion();
    const QString listFile = QString::fromLocal8Bit(argv[first + 1]);
    const QString linkList = QString::fromLocal8Bit(argv[first + 2]);
    const QString objectFile = QString::fromLocal8Bit(argv[first + 3]);
    QStringList inputs;
    if (!readInputList(listFile, inputs)) {
        std::fprintf(stderr, "cannot access %s\n", local(listFile).constData());
        return 1;
    }
    QStringList keep;
    for (int i = first + 4; i < argc; ++i)
        keep << QString::fromLocal8Bit(argv[i]);

    // Disposes of the generator on every return below.
    const LtoOwned<LtoLibrary::CodeGenerator> owner(lto.codegenCreate(), lto.codegenDispose);
    LtoLibrary::CodeGenerator generator = owner.get();
    if (debug)
        lto.codegenSetDebugModel(generator, 1);
    if (!cpu.isEmpty())
        lto.codegenSetCpu(generator, local(cpu).constData());
    lto.codegenDebugOptions(generator, local(codeGeneratorOptions()).constData());
    for (const QString &name : inputs)
        if (!readInput(name, generator, 0))
            return 1;
    // Comes before symbolsToPreserve, so that the symbols of members pulled for the kept names are
    // already in the tables it compares.
    native.pullUndefinedRoots(keep, [this](const QString &name) { return hasIrStrongDefinition(name); });
    // Bitcode definitions not named here may be made internal or removed by the optimiser.
    for (const QString &name : symbolsToPreserve() + keep)
        lto.codegenAddMustPreserveSymbol(generator, local(name).constData());

    size_t length = 0;
    // The returned buffer belongs to the generator, so it must be written out while owner still
    // exists.
    const void *code = lto.codegenCompile(generator, &length);
    if (!code) {
        std::fprintf(stderr, "code generation failed: %s\n", lto.getErrorMessage ? lto.getErrorMessage() : "");
        return 1;
    }
    QFile object(objectFile);
    // A short write counts as a failure, and the flush brings out errors on buffered data before
    // success is reported.
    if (!object.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        object.write(static_cast<const char *>(code), qint64(length)) != qint64(length) || !object.flush()) {
        std::fprintf(stderr, "cannot access %s\n", local(objectFile).constData());
        return 1;
    }
    object.close();
    // Written only after the object is complete, so a failed compilation leaves this list
    // untouched.
    QFile list(linkList);
    QByteArray text;
    // One name to a line, in quotes, which keep a path with spaces together.
    for (const QString &name : finalLink)
        text += '"' + local(name) + "\"\n";
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) || list.write(text) != text.size() ||
        !list.flush()) {
        std::fprintf(stderr, "cannot access %s\n", local(linkList).constData());
        return 1;
    }
    return 0;
}

// Uses a new bridge for each call, so options and symbol tables do not carry over.
int runLtoBridge(int argc, char *argv[])
{
    LtoBridge bridge;
    return bridge.run(argc, argv);
}

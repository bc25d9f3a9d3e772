/*
 * Reads link inputs and keeps the native symbol tables that LTO symbols are looked up in. Objects
 * feed the tables through collectNativeSymbols; archives are only stored by addArchive, and
 * pullMember later feeds in a member once some name needs it. Each lookup replaces the shared
 * description, so it has to be read before the next lookup.
 */
#include "NativeSymbolTables.h"

#include "elf/ElfArchive.h"
#include "elf/ElfFile.h"

#include <QFile>
#include <cstdio>
#include <cstring>

bool readInputList(const QString &fileName, QStringList &names)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // readAll has no failure result of its own, so a list cut short by a read error shows only
    // here.
    if (file.error() != QFileDevice::NoError)
        return false;
    QList<QByteArray> lines = text.split('\n');
    // The last line feed ends a line rather than starting one; an empty line inside the list is an
    // empty name, which no file has, so the run stops at it instead of linking without an input.
    if (text.isEmpty() || text.endsWith('\n'))
        lines.removeLast();
    for (QByteArray line : lines) {
        // The split is at line feeds, so a list with CR LF ends leaves a carriage return on each
        // line; "a b.o" in quotes then comes out as a b.o.
        if (line.endsWith('\r'))
            line.chop(1);
        line.replace('"', QByteArray());
        names << QString::fromLocal8Bit(line);
    }
    return true;
}

bool readLinkInput(const QString &fileName, QByteArray &bytes)
{
    QFile file(fileName);
    // An empty name is no file (and Qt would warn of it before our own message).
    if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    std::fprintf(stderr, "cannot open %s\n", fileName.toLocal8Bit().constData());
    return false;
}

void parseElfCopy(ElfFile &elf, const QString &fileName, const QByteArray &bytes)
{
    uint8_t *image = new uint8_t[size_t(bytes.size()) + 1];
    std::memcpy(image, bytes.constData(), size_t(bytes.size()));
    elf.path = Path(fileName);
    elf.parse(image, uint64_t(bytes.size()));
}

// The reader is given a pointer into bytes, so the two live together. Members are destroyed in
// reverse order, which lets bytes outlast the reader.
struct NativeSymbolTables::Archive {
    QByteArray bytes;
    ElfArchive reader{false};
};

// Both are defined here because deleting the unique_ptr's Archive needs the complete type, which
// the header only declares.
NativeSymbolTables::NativeSymbolTables() = default;
NativeSymbolTables::~NativeSymbolTables() = default;

void NativeSymbolTables::clearDescription()
{
    lookupDescription.clear();
}

// Builds text such as: Found EXEC weak 'foo' in 'a.o'. Without describing, the many lookups are
// spared the string work.
void NativeSymbolTables::describe(const char *side, const char *word, const QString &name, const QString &fileName)
{
    if (describing)
        lookupDescription = QLatin1String(side) + QLatin1String(word) + QLatin1String(" '") + name +
                            QLatin1String("' in '") + fileName + QLatin1Char('\'');
}

bool NativeSymbolTables::findNativeSymbol(const LinkSymbolTable &table, const QString &name, const char *word)
{
    clearDescription();
    for (const LinkSymbol &record : table) {
        if (record.name == name) {
            describe("Found EXEC ", word, name, record.fileName);
            return true;
        }
    }
    return false;
}

// Binding 1 is global and 2 is weak in ELF; local symbols are passed over, and section index 0
// marks an undefined symbol. For a pulled member undefinedOut is a separate list, since
// pullArchiveMembers loops over it while its recursion appends to undefined.
void NativeSymbolTables::collectNativeSymbols(const QString &fileName, const ElfFile &elf,
                                              LinkSymbolTable &undefinedOut)
{
    for (const auto &symbol : elf.symbols) {
        if (symbol->binding() == 1)
            (symbol->st_shndx != 0 ? definitions : undefinedOut).push_back({symbol->name, fileName});
        else if (symbol->binding() == 2)
            weak.push_back({symbol->name, fileName});
    }
}

void NativeSymbolTables::addArchive(QByteArray bytes, const QString &fileName)
{
    auto archive = std::make_unique<Archive>();
    archive->bytes = bytes;
    // QByteArray copies share one buffer; detaching gives this entry its own, which stays in place
    // when the unique_ptr moves into archives. An exception from read leaves archives as it was.
    archive->bytes.detach();
    archive->reader.read(reinterpret_cast<uint8_t *>(archive->bytes.data()), uint64_t(archive->bytes.size()),
                         fileName);
    archives.push_back(std::move(archive));
}

bool NativeSymbolTables::pullMember(Archive &archive, const QString &name, LinkSymbolTable &needed)
{
    QString memberName;
    const ElfFile *member = archive.reader.findMemberBySymbol(name, memberName);
    // A member is taken once, known by its address. This also ends the recursion when two members
    // need each other: the second request for the first one returns false.
    if (!member || !pulled.insert(member).second)
        return false;
    collectNativeSymbols(memberName, *member, needed);
    return true;
}

#pragma once
// What resmake and ltobridge know of the native side of a link: the global, weak and undefined
// symbols of its ELF objects, its archives and the members already pulled from them, with the
// lookups that both programs resolve LTO symbols against.
#include <QString>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

class ElfArchive;
class ElfFile;

// One symbol of a table: its name and the file (or archive member) it came from.
struct LinkSymbol {
    QString name;
    QString fileName;
};
using LinkSymbolTable = std::vector<LinkSymbol>;

template <class Record> Record &recordOf(Record &record) { return record; }
template <class Record> Record &recordOf(Record *record) { return *record; }

// The input list of a link: one name a line, double quotes removed; an empty line is an empty name
// and lines of any length are read whole. False when the file cannot be read.
bool readInputList(const QString &fileName, QStringList &names);
// The whole input file in `bytes`; false after "cannot open" on standard error when it cannot be read.
bool readLinkInput(const QString &fileName, QByteArray &bytes);

// Parses a copy of an ELF image into `elf` (which owns the copy); throws HException when damaged.
void parseElfCopy(ElfFile &elf, const QString &fileName, const QByteArray &bytes);

class NativeSymbolTables
{
public:
    NativeSymbolTables();
    ~NativeSymbolTables();
    NativeSymbolTables(const NativeSymbolTables &) = delete;
    NativeSymbolTables &operator=(const NativeSymbolTables &) = delete;

    // Whether a record of that name is in the table; `word` names the table in the lookup description.
    bool findNativeSymbol(const LinkSymbolTable &table, const QString &name, const char *word);
    // The first record of the name in an IR table (of records or of pointers to them), or null.
    template <class Table> auto findIrSymbol(Table &table, const QString &name, const char *word)
    {
        clearDescription();
        for (auto &entry : table) {
            auto &record = recordOf(entry);
            if (record.name == name) {
                describe("Found IR ", word, name, record.fileName);
                return &record;
            }
        }
        return decltype(&recordOf(table.front()))(nullptr);
    }
    // Global definitions and weak symbols of the file's ".symtab" go to this object's tables, its
    // global undefined symbols to `undefinedOut`.
    void collectNativeSymbols(const QString &fileName, const ElfFile &elf, LinkSymbolTable &undefinedOut);
    // Reads an archive (the bytes stay with this object) for later pulls; throws HException when damaged.
    void addArchive(QByteArray bytes, const QString &fileName);
    // Takes the archive members that define `name`, and depth first those that define what they
    // need and `hasIrStrongDefinition` does not provide; true when a member was taken.
    template <class Predicate> bool pullArchiveMembers(const QString &name, Predicate hasIrStrongDefinition)
    {
        bool taken = false;
        for (const auto &archive : archives) {
            LinkSymbolTable needed;
            if (!pullMember(*archive, name, needed))
                continue;
            taken = true;
            for (const LinkSymbol &symbol : needed) {
                undefined.push_back(symbol);
                if (!hasIrStrongDefinition(symbol.name))
                    pullArchiveMembers(symbol.name, hasIrStrongDefinition);
            }
        }
        return taken;
    }

    // Takes the members that define the link's own undefined symbols (its "-u" names) unless the IR
    // defines them, as the final link takes them before anything refers to them.
    template <class Predicate> void pullUndefinedRoots(const QStringList &names, Predicate hasIrStrongDefinition)
    {
        for (const QString &name : names)
            if (!hasIrStrongDefinition(name))
                pullArchiveMembers(name, hasIrStrongDefinition);
    }

    // Turns the lookup description on; without it the lookups leave none.
    void keepDescriptions() { describing = true; }
    const QString &description() const { return lookupDescription; }

    LinkSymbolTable definitions;
    LinkSymbolTable weak;
    LinkSymbolTable undefined;

private:
    struct Archive;
    bool pullMember(Archive &archive, const QString &name, LinkSymbolTable &needed);
    void clearDescription();
    void describe(const char *side, const char *word, const QString &name, const QString &fileName);

    std::vector<std::unique_ptr<Archive>> archives;
    std::set<const ElfFile *> pulled;
    QString lookupDescription;
    bool describing = false;
};

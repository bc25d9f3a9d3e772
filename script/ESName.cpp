/*
 * Keeps one record per distinct text in a process-wide table, so equal texts give the same
 * pointer. Interning looks the text up in a map and creates a record on a miss; index names go
 * through two caches first, a fixed one below 1024 and a growing one up to 1048575. Code numbers
 * form a second, separate sequence. Releasing deletes the records, so pointers obtained earlier
 * must not be used afterwards.
 */
#include "ESName.h"

#include <QMap>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct NameTable
{
    QMap<QString, ESName *> byText;
    std::vector<ESName *> byIndex;
    std::vector<ESName *> byCodeIndex;
    ESName *indexCache[1024] = {};
    // Records of larger index texts once they exist, so element loops over big arrays do not
    // format and hash the text of every index.
    std::vector<ESName *> largeIndexCache;
    bool primed = false;
};

NameTable &table()
{
    // The table itself is heap-allocated and not deleted, so it outlives static destructors; the
    // exit handler, registered once here, empties it.
    static NameTable *t = [] {
        std::atexit(esReleaseNames);
        return new NameTable;
    }();
    return *t;
}

} // namespace

ESName *esInternName(const QString &text)
{
    NameTable &t = table();
    auto it = t.byText.constFind(text);
    if (it != t.byText.constEnd())
        return it.value();
    // The size before the push becomes the index, so byIndex[name->index] is name; -1 marks a name
    // without a code number.
    ESName *name = new ESName{uint32_t(t.byIndex.size()), text, -1};
    t.byIndex.push_back(name);
    t.byText.insert(text, name);
    return name;
}

ESName *esFindName(const QString &text)
{
    const NameTable &t = table();
    auto it = t.byText.constFind(text);
    return it != t.byText.constEnd() ? it.value() : nullptr;
}

ESName *esNameAt(uint32_t index)
{
    return table().byIndex[index];
}

uint32_t esNameCount()
{
    return uint32_t(table().byIndex.size());
}

uint32_t esCodeIndex(ESName *name)
{
    if (name->codeIndex < 0) {
        NameTable &t = table();
        name->codeIndex = int32_t(t.byCodeIndex.size());
        t.byCodeIndex.push_back(name);
    }
    return uint32_t(name->codeIndex);
}

ESName *esNameAtCodeIndex(uint32_t codeIndex)
{
    return table().byCodeIndex[codeIndex];
}

uint32_t esCodeNameCount()
{
    return uint32_t(table().byCodeIndex.size());
}

void esPrimeIndexNames()
{
    NameTable &t = table();
    if (t.primed)
        return;
    for (unsigned i = 0; i < 1024; ++i)
        t.indexCache[i] = esInternName(QString::number(i));
    t.primed = true;
}

namespace {

const unsigned largeIndexLimit = 1u << 20;

// The remembered record of a large index, or null.
ESName **largeIndexSlot(NameTable &t, unsigned i)
{
    if (i >= largeIndexLimit)
        return nullptr;
    // Growth is to twice the index, at least 4096 and at most the limit: 1024 gives 4096 slots,
    // 5000 gives 10000, 600000 gives 1048576. Resizing can move the slots, so a returned pointer
    // holds only until the next growth.
    if (t.largeIndexCache.size() <= i)
        t.largeIndexCache.resize(std::min<size_t>(std::max<size_t>(size_t(i) * 2, 4096), largeIndexLimit), nullptr);
    return &t.largeIndexCache[i];
}

} // namespace

ESName *esIndexName(unsigned i)
{
    NameTable &t = table();
    if (i < 1024) {
        if (!t.primed)
            esPrimeIndexNames();
        return t.indexCache[i];
    }
    ESName **slot = largeIndexSlot(t, i);
    if (slot && *slot)
        return *slot;
    ESName *name = esInternName(QString::number(i));
    if (slot)
        *slot = name;
    return name;
}

ESName *esExistingIndexName(unsigned i)
{
    NameTable &t = table();
    if (i < 1024)
        return esIndexName(i);
    ESName **slot = largeIndexSlot(t, i);
    if (slot && *slot)
        return *slot;
    // A miss stores null, which reads as an empty slot, so the text is searched again next time
    // and a name interned later is still found.
    ESName *name = esFindName(QString::number(i));
    if (slot)
        *slot = name;
    return name;
}

void esReleaseNames()
{
    NameTable &t = table();
    for (ESName *name : t.byIndex)
        delete name;
    t.byIndex.clear();
    t.byCodeIndex.clear();
    t.byText.clear();
    // The caches point to the deleted records too; resetting primed makes the next small index
    // intern all 1024 again.
    for (ESName *&cached : t.indexCache)
        cached = nullptr;
    t.largeIndexCache.clear();
    t.primed = false;
}

const ESWellKnownNames &esNames()
{
    static const ESWellKnownNames names = {
        esInternName("length"), esInternName("prototype"), esInternName("null"),
        esInternName("true"), esInternName("false"), esInternName("eval"),
        esInternName("arguments"), esInternName("callee"), esInternName("constructor"),
        esInternName("index"), esInternName("valueOf"), esInternName("toString"),
        esInternName("message"), esInternName("fileName"), esInternName("lineNumber"),
        esInternName("sourceLine"), esInternName("name"), esInternName("anonymous"),
        esInternName("[object global]"), esInternName("undefined"), esInternName("NaN"),
        esInternName("Infinity")};
    return names;
}

#include "ESName.h"

#include <QHash>
#include <cstdlib>
#include <vector>

namespace {

struct NameTable
{
    QHash<QString, ESName *> byText;
    std::vector<ESName *> byIndex;
    std::vector<ESName *> byCodeIndex;
    ESName *indexCache[1024] = {};
    bool primed = false;
};

NameTable &table()
{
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

ESName *esIndexName(unsigned i)
{
    NameTable &t = table();
    if (i < 1024) {
        if (!t.primed)
            esPrimeIndexNames();
        return t.indexCache[i];
    }
    return esInternName(QString::number(i));
}

void esReleaseNames()
{
    NameTable &t = table();
    for (ESName *name : t.byIndex)
        delete name;
    t.byIndex.clear();
    t.byCodeIndex.clear();
    t.byText.clear();
    for (ESName *&cached : t.indexCache)
        cached = nullptr;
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

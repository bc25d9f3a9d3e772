#include "ElfStackData.h"

#include "ElfFile.h"
#include "StackComputer.h"

#include "base/link/Endian.h"
#include "base/link/Leb128.h"

#include <algorithm>

CallSiteFinder::~CallSiteFinder() = default;

StackComputer::~StackComputer() = default;

ElfStackData::~ElfStackData() = default;

void ElfStackData::loadStackSizes()
{
    if (stackSizesLoaded)
        return;
    stackSizesLoaded = true;
    const ElfSection *section = elf->findSection(QStringLiteral(".stack_sizes"));
    if (!section || !section->data)
        return;
    const unsigned addressBytes = elf->is64() ? 8 : 4;
    const uint8_t *cursor = section->data, *end = section->data + section->sh_size;
    while (uint64_t(end - cursor) > addressBytes) {
        const uint32_t address = uint32_t(Endian::unpackNumber(cursor, 0, int(addressBytes), Endian::LittleEndian));
        cursor += addressBytes;
        const uint8_t *start = cursor;
        const uint64_t size = decodeULEB128(&cursor, int(std::min<ptrdiff_t>(end - cursor, 0x7FFFFFFF)));
        // A number still open at the section's end is cut short: the entries before it stand.
        if (cursor > start && (cursor[-1] & 0x80))
            break;
        stackSizes.emplace_back(address, uint32_t(size));
    }
    std::sort(stackSizes.begin(), stackSizes.end(),
              [](const std::pair<uint32_t, uint32_t> &a, const std::pair<uint32_t, uint32_t> &b) { return a.first < b.first; });
}

const uint32_t *ElfStackData::stackSizeAt(uint32_t address)
{
    loadStackSizes();
    auto p = std::lower_bound(stackSizes.begin(), stackSizes.end(), address,
                              [](const std::pair<uint32_t, uint32_t> &e, uint32_t a) { return e.first < a; });
    return p != stackSizes.end() && p->first == address ? &p->second : nullptr;
}

void ElfStackData::stackSizeLines(QStringList &lines)
{
    loadStackSizes();
    if (stackSizes.empty())
        return;
    lines << QStringLiteral("Stack Sizes:") << QStringLiteral("    Size Function");
    for (const auto &entry : stackSizes) {
        const ElfSymbol *symbol = elf->findSymbolByAddress(entry.first, false, false);
        lines << QString::number(entry.second).rightJustified(8, QLatin1Char(' ')) + QLatin1Char(' ') +
                     (symbol ? symbol->name : QStringLiteral("Unknown Index ") + QString::number(entry.first));
    }
    lines << QString();
}

static bool isFunction(const ElfSymbol *s)
{
    return s->address() != 0 && s->type() == STT_FUNC;
}

void ElfStackData::buildCallSiteList(const QStringList &excluded)
{
    callSites.clear();
    if (callSiteFinder) {
        for (const auto &s : elf->symbols) {
            if (!isFunction(s.get()) || excluded.contains(s->name))
                continue;
            uint32_t size = uint32_t(s->st_size);
            if (size == 0)
                size = uint32_t(elf->distanceToNextSymbol(s.get()));
            callSiteFinder->findCallSites(s.get(), size, callSites);
        }
    }
    std::sort(callSites.begin(), callSites.end(),
              [](const CallSite &a, const CallSite &b) { return a.address < b.address; });
}

void ElfStackData::findUncalledFunctions(std::vector<ElfSymbol *> &result, const QStringList &excluded)
{
    buildCallSiteList(excluded);
    std::vector<uint64_t> calledAddresses;
    for (const CallSite &c : callSites)
        if (c.callee)
            calledAddresses.push_back(c.callee->address());
    std::sort(calledAddresses.begin(), calledAddresses.end());
    result.clear();
    std::vector<uint64_t> listed;
    for (const auto &s : elf->symbols) {
        if (!isFunction(s.get()))
            continue;
        const uint64_t a = s->address();
        if (std::binary_search(calledAddresses.begin(), calledAddresses.end(), a))
            continue;
        auto at = std::lower_bound(listed.begin(), listed.end(), a);
        if (at != listed.end() && *at == a)
            continue;
        listed.insert(at, a);
        result.push_back(s.get());
    }
}

// Reading ".debug_names": the units it covers and the entries it lists.
#include "DwarfFile.h"
#include "DwarfLeb128.h"

#include <map>

namespace {

// The layout of an index entry: the tag it stands for and the (attribute, form) pairs whose values
// follow its code in the entry pool, in this order.
struct IndexAbbreviation
{
    uint64_t tag = 0;
    std::vector<std::pair<uint64_t, uint64_t>> attributes;
};

// The size of a fixed form, 0 for LEB128 forms, -1 for forms an index does not use.
int formSize(uint64_t form, unsigned offsetSize)
{
    // 0x19 is a flag that is true by being listed: -2 makes the reader take no bytes and keep its
    // preset value of 1.
    switch (form) {
    case 0x0b: case 0x11: return 1;
    case 0x05: case 0x12: return 2;
    case 0x06: case 0x13: return 4;
    case 0x07: case 0x14: case 0x20: return 8;
    case 0x0f: case 0x15: case 0x0d: return 0;
    case 0x17: return int(offsetSize);
    case 0x19: return -2;
    default: return -1;
    }
}

// Entries of one name beyond this number are dropped without a message.
const int maximumEntriesPerName = 4096;

} // namespace

// The section can hold several indexes back to back, each bounded by its own length. A damaged
// header ends the whole read, but what earlier indexes added to nameIndexEntries and indexedUnits
// is kept.
void DwarfFile::readNameIndex(const uint8_t *data, int32_t size)
{
    if (!data || size <= 0)
        return;
    const uint8_t *sectionEnd = data + size;
    for (const uint8_t *set = data; set < sectionEnd;) {
        const uint8_t *p = set;
        uint64_t length = readUInt32(&p, sectionEnd);
        unsigned offsetSize = 4;
        // This value marks the 64-bit format: the real length follows in 8 bytes, and offsets are
        // 8 bytes wide, while the counts stay at 4.
        if (length == 0xffffffff) {
            length = readUInt64(&p, sectionEnd);
            offsetSize = 8;
        }
        // Comparing the length with the bytes left, before adding it to p, keeps a huge value from
        // overflowing the pointer.
        if (length == 0 || length > uint64_t(sectionEnd - p))
            return;
        const uint8_t *setEnd = p + length;
        readUInt16(&p, setEnd);
        readUInt16(&p, setEnd);
        const uint64_t unitCount = readUInt32(&p, setEnd);
        const uint64_t localTypeCount = readUInt32(&p, setEnd);
        const uint64_t foreignTypeCount = readUInt32(&p, setEnd);
        const uint64_t bucketCount = readUInt32(&p, setEnd);
        const uint64_t nameCount = readUInt32(&p, setEnd);
        const uint64_t abbrevSize = readUInt32(&p, setEnd);
        const uint64_t augmentationSize = readUInt32(&p, setEnd);
        const uint64_t available = uint64_t(setEnd - p);
        // The hash array exists only when there are buckets. In the 32-bit format, an augmentation
        // of 5 bytes, 1 unit, 2 buckets, 3 names and 20 bytes of abbreviations need 8 + 4 + 8 + 12
        // + 24 + 20 = 76 bytes.
        const uint64_t fixed = (augmentationSize + 3) / 4 * 4 + (unitCount + localTypeCount) * offsetSize
                               + foreignTypeCount * 8 + bucketCount * 4 + (bucketCount ? nameCount * 4 : 0)
                               + nameCount * 2 * offsetSize + abbrevSize;
        // The pointer steps below are not checked again; they rely on this test for the tables to
        // end by setEnd.
        if (unitCount > available || nameCount > available || bucketCount > available || abbrevSize > available
            || augmentationSize > available || localTypeCount > available || foreignTypeCount > available
            || fixed > available) {
            message(".debug_names at 0x%x: header counts run past the index\n", unsigned(set - data));
            return;
        }
        p += (augmentationSize + 3) / 4 * 4;
        std::vector<uint64_t> units;
        for (uint64_t i = 0; i < unitCount; ++i)
            units.push_back(readNumber(&p, setEnd, offsetSize));
        // Type unit lists, buckets and hashes are stepped over, since the names are walked in
        // order and not looked up by hash.
        p += localTypeCount * offsetSize + foreignTypeCount * 8 + bucketCount * 4 + (bucketCount ? nameCount * 4 : 0);
        // These are the string offsets; an entry is recorded by its offset, unit and tag, without
        // its name.
        p += nameCount * offsetSize;
        const uint8_t *entryOffsets = p;
        p += nameCount * offsetSize;
        const uint8_t *abbrevEnd = p + abbrevSize;
        std::map<uint64_t, IndexAbbreviation> abbreviations;
        while (p < abbrevEnd) {
            const uint64_t code = readULEB128(&p, abbrevEnd);
            if (code == 0)
                break;
            IndexAbbreviation &abbreviation = abbreviations[code];
            abbreviation.tag = readULEB128(&p, abbrevEnd);
            while (p < abbrevEnd) {
                const uint64_t index = readULEB128(&p, abbrevEnd);
                const uint64_t form = readULEB128(&p, abbrevEnd);
                if (index == 0 && form == 0)
                    break;
                abbreviation.attributes.emplace_back(index, form);
            }
        }
        const uint8_t *pool = abbrevEnd;
        for (uint64_t n = 0; n < nameCount; ++n) {
            const uint8_t *q = entryOffsets + n * offsetSize;
            const uint64_t entryOffset = readNumber(&q, setEnd, offsetSize);
            // Entry offsets count from the start of the pool; a bad one costs only its own name.
            if (entryOffset >= uint64_t(setEnd - pool))
                continue;
            // A name's entries end with a 0 code; a damaged pool is not walked again and again.
            int entries = 0;
            for (const uint8_t *e = pool + entryOffset; e < setEnd && entries < maximumEntriesPerName; ++entries) {
                const uint64_t code = readULEB128(&e, setEnd);
                auto found = abbreviations.find(code);
                if (code == 0 || found == abbreviations.end())
                    break;
                // Without a unit attribute the entry belongs to unit 0, as an index of a single
                // unit may leave it out. All ones means that no entry offset was given, and
                // nothing is recorded.
                uint64_t unitIndex = 0, dieOffset = ~uint64_t(0);
                bool readable = true;
                for (const auto &[index, form] : found->second.attributes) {
                    const int width = formSize(form, offsetSize);
                    uint64_t value = 1;
                    // The width of such a value is unknown, so the entries after it cannot be
                    // located either and the rest of this name is given up.
                    if (width == -1) {
                        readable = false;
                        break;
                    }
                    if (width == 0)
                        value = readULEB128(&e, setEnd);
                    else if (width > 0)
                        value = readNumber(&e, setEnd, unsigned(width));
                    // Values of other attributes are read only to move the cursor past them.
                    if (index == 1)
                        unitIndex = value;
                    else if (index == 3)
                        dieOffset = value;
                }
                if (!readable)
                    break;
                if (dieOffset != ~uint64_t(0) && unitIndex < units.size())
                    nameIndexEntries.push_back({uint32_t(dieOffset), uint32_t(units[unitIndex]),
                                                uint32_t(found->second.tag)});
            }
        }
        // A unit counts as indexed even when no entry refers to it.
        for (uint64_t unit : units)
            indexedUnits.insert(uint32_t(unit));
        set = setEnd;
    }
}

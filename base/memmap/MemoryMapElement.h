#pragma once
// An element of a memory-map tree: its kind from the tag, the start and size cached at loading, and
// accessors of its attributes, which stay text in the element's map.
#include "XMLElement.h"

#include <QDateTime>
#include <cstdint>

class MemoryMapElement : public XMLElement
{
public:
    enum Kind {
        MemorySegment = 0,
        Register = 1,
        ProgramSection = 2,
        Root = 3,
        RegisterGroup = 4,
        BitField = 5,
        Enum = 6,
        Processor = 7,
        Vector = 8,
        Other = 9,
    };

    MemoryMapElement(const char *tag, bool readOnly);
    // Also frees the "Import" element that an imported root stands for.
    ~MemoryMapElement() override;

    static Kind kindOfTag(const char *tag);

    // Null when absent; otherwise the attribute's value.
    const char *name() const { return attribute("name"); }
    const char *description() const { return attribute("description"); }
    bool hasStart() const { return isSet("start"); }
    const char *startText() const { return attribute("start"); }
    uint64_t start() const { return cachedStart; }
    void setStart(uint64_t value) { cachedStart = value; }
    bool hasSize() const { return isSet("size"); }
    const char *sizeText() const { return attribute("size"); }
    uint64_t size() const { return cachedSize; }
    void setSize(uint64_t value) { cachedSize = value; }
    bool hasAddressSymbol() const { return hasAttribute("address_symbol"); }
    const char *addressSymbol() const { return attribute("address_symbol"); }
    bool hasEndSymbol() const { return hasAttribute("end_symbol"); }
    const char *endSymbol() const { return attribute("end_symbol"); }
    bool hasSizeSymbol() const { return hasAttribute("size_symbol"); }
    const char *sizeSymbol() const { return attribute("size_symbol"); }
    bool hasSizeAlignment() const { return isSet("size_alignment"); }
    uint64_t sizeAlignment() const;
    bool hasAlignment() const { return isSet("alignment"); }
    uint64_t alignment() const;
    const char *alignmentText() const { return attribute("alignment"); }
    bool hasRunin() const { return hasAttribute("runin"); }
    const char *runin() const { return attribute("runin"); }
    bool hasRunoffset() const { return hasAttribute("runoffset"); }
    const char *runoffset() const { return attribute("runoffset"); }
    bool hasAccess() const { return hasAttribute("access"); }
    const char *access() const { return attribute("access"); }
    bool isReadOnly() const { return hasValue("access", "ReadOnly"); }
    bool isWriteOnly() const { return hasValue("access", "WriteOnly"); }
    bool isNoAccess() const { return hasValue("access", "None"); }
    bool hasEndian() const { return hasAttribute("endian"); }
    const char *endian() const { return attribute("endian"); }
    bool hasInputSections() const { return isSet("inputsections"); }
    const char *inputSections() const { return attribute("inputsections"); }
    bool hasLoad() const { return isSet("load"); }
    bool isLoad() const { return isYes("load"); }
    const char *load() const { return attribute("load"); }
    bool hasAddressSpace() const { return hasAttribute("addressSpace"); }
    const char *addressSpace() const { return attribute("addressSpace"); }
    bool hasFill() const { return hasAttribute("fill"); }
    const char *fill() const { return attribute("fill"); }
    bool hasKeep() const { return hasAttribute("keep"); }
    bool isKeep() const { return isYes("keep"); }
    bool hasMemoryMapped() const { return hasAttribute("memory_mapped"); }
    bool isMemoryMapped() const { return isYes("memory_mapped"); }

    // -1 when the other's start is below this one's, 0 when equal, 1 when above.
    int compareStart(const MemoryMapElement *other) const;

    // Pairs an imported root with the "Import" element it stands for; `other` is out of the
    // tree and is owned by this element from now on.
    void linkImport(MemoryMapElement *other);

    Kind kind;
    // For an imported root, its "Import" element; for an "Import" element folded back in for
    // saving, the imported root.
    MemoryMapElement *importLink = nullptr;
    QDateTime lastModified;
    int readOnly;

private:
    bool isSet(const char *attributeName) const;
    bool isYes(const char *attributeName) const;
    bool hasValue(const char *attributeName, const char *value) const;

    uint64_t cachedStart = 0;
    uint64_t cachedSize = 0;
    bool ownsImportLink = false;
};

/*
 * Derives an element's kind from its tag, answers questions about its attributes and manages the
 * link between an imported root and its Import element. Of such a pair one side sits in the tree
 * and owns the other, so deleting the tree frees both.
 */
#include "MemoryMapElement.h"
#include "AttributeNumbers.h"

#include <cstring>
#include <strings.h>

MemoryMapElement::MemoryMapElement(const char *tag, bool readOnly)
    : XMLElement(tag), kind(kindOfTag(tag)), readOnly(readOnly ? 1 : 0)
{
}

MemoryMapElement::~MemoryMapElement()
{
    if (ownsImportLink)
        delete importLink;
}

// The match is case-sensitive; a null or unlisted tag, "Import" among them, gives Other.
MemoryMapElement::Kind MemoryMapElement::kindOfTag(const char *tag)
{
    static const struct {
        const char *tag;
        Kind kind;
    } kinds[] = {
        {"MemorySegment", MemorySegment}, {"Register", Register}, {"ProgramSection", ProgramSection},
        {"Root", Root},                   {"RegisterGroup", RegisterGroup}, {"BitField", BitField},
        {"Enum", Enum},                   {"Processor", Processor},         {"Vector", Vector},
    };
    if (tag) {
        for (const auto &entry : kinds) {
            if (std::strcmp(tag, entry.tag) == 0)
                return entry.kind;
        }
    }
    return Other;
}

uint64_t MemoryMapElement::sizeAlignment() const
{
    return attributeNumber(this, "size_alignment");
}

uint64_t MemoryMapElement::alignment() const
{
    return attributeNumber(this, "alignment");
}

// The sign is the reverse of strcmp's: this element at 0x2000 against another at 0x1000 gives -1.
int MemoryMapElement::compareStart(const MemoryMapElement *other) const
{
    if (other->cachedStart < cachedStart)
        return -1;
    return other->cachedStart == cachedStart ? 0 : 1;
}

// Both sides are updated together so that exactly one of them is the owner; calling it from the
// other side turns the ownership around.
void MemoryMapElement::linkImport(MemoryMapElement *other)
{
    importLink = other;
    ownsImportLink = true;
    other->importLink = this;
    other->ownsImportLink = false;
}

bool MemoryMapElement::isSet(const char *attributeName) const
{
    const char *value = attribute(attributeName);
    return value && *value;
}

bool MemoryMapElement::isYes(const char *attributeName) const
{
    const char *value = attribute(attributeName);
    return value && strcasecmp(value, "Yes") == 0;
}

bool MemoryMapElement::hasValue(const char *attributeName, const char *value) const
{
    const char *text = attribute(attributeName);
    return text && std::strcmp(text, value) == 0;
}

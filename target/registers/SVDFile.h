#pragma once
// A register description read from a CMSIS-SVD file: a memory map with one "Processor" root, a
// "RegisterGroup" per peripheral and "Register", "BitField" and "Enum" elements below it.
#include "MemoryMap.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <functional>

class XMLDocument;
class XMLElement;
class XMLNode;

class SVDFile : public MemoryMap
{
public:
    enum LoadFlag : unsigned {
        RegisterSizesInBytes = 1,
        IgnoreDescriptions = 2,
        IgnoreCpu = 4,
        IgnoreInterrupts = 8,
    };
    // Registers, fields and enumerated values one load may create: dim arrays multiply, and a file
    // must not make the reader build more than any device has.
    static constexpr unsigned kMaxElements = 1u << 21;

    explicit SVDFile(SystemMacros *context);
    ~SVDFile() override;

    // Hooks: every non-empty description passes the first before it is stored; the cpu element and
    // the interrupts go to the others.
    virtual void formatDescription(QByteArray &text);
    virtual void readCpu(XMLElement *cpu);
    virtual int interruptLimit();
    virtual void setInterruptName(int number, const QByteArray &name);

    // False when the file cannot be read or parsed, has no "device", or holds a malformed number,
    // a derivedFrom cycle or an array past the address space; errorText then says where.
    bool load(const QString &path, unsigned flags, const char *fieldPrefix);
    bool loadDocument(XMLDocument &document, unsigned flags, const char *fieldPrefix);
    // Drops (and frees) every top-level element whose "name" is one of the names.
    void removeRegisterGroups(const QStringList &names);

    // The text of the first child element `tag`; with the fix, a leading "0X" becomes "0x".
    static QByteArray childText(const XMLElement *element, const char *tag, bool hexPrefixFix = false);
    // The element's own text of `tag`, else the derived element's.
    static QByteArray inheritedText(const XMLElement *element, const XMLElement *derived, const char *tag);
    // The first element `tag` of the sibling chain from `start` on; its text goes to `text`.
    static XMLElement *findChildText(XMLNode *start, const char *tag, QByteArray *text);
    // The first element `tag` of the chain (when recursive, descendants before each element) whose
    // child `childTag` has the text `value` (any text when empty).
    static XMLElement *findElementByChild(XMLNode *start, const char *tag, bool recursive, const char *childTag,
                                          const QByteArray &value);
    // "3-6" gives 3 to 6, anything else the comma-separated entries as written.
    static QList<QByteArray> dimIndexList(const XMLElement *element);

protected:
    // Register properties that pass down from the device through peripherals and clusters.
    struct RegisterDefaults
    {
        QByteArray size;
        QByteArray access;
        QByteArray resetValue;
        QByteArray resetMask;
        QByteArray width;
        // Overlaid with the element's own (else its derived element's) properties.
        RegisterDefaults below(const XMLElement *element, const XMLElement *derived) const;
    };

    // The end of the element's derivedFrom chain, null without one; a cycle is an error.
    XMLElement *resolveDerivedFrom(XMLNode *start, const char *tag, bool recursive, XMLElement *element);
    bool readFile(const QString &path, XMLElement *processor, unsigned flags, const char *fieldPrefix);
    bool readDevice(XMLDocument &svd, XMLElement *processor, unsigned flags, const char *fieldPrefix);
    void readCluster(XMLElement *cluster, XMLElement *group, const QByteArray &prefix, const QByteArray &suffix,
                     uint64_t offsetBase, const RegisterDefaults &defaults);
    void readRegister(XMLElement *scope, XMLElement *group, XMLElement *reg, const QByteArray &prefix,
                      const QByteArray &suffix, uint64_t offsetBase, const RegisterDefaults &defaults);

    // The number `tag` of the element, else of the derived one; `fallback` when neither has it.
    uint64_t numberOf(const XMLElement *element, const XMLElement *derived, const char *tag, uint64_t fallback);
    [[noreturn]] void fail(const XMLNode *where, const QByteArray &message);

private:
    // What one load keeps while it reads.
    struct Reading
    {
        XMLDocument *svd = nullptr;
        unsigned flags = 0;
        QByteArray fieldPrefix;
        QString fileName;
        unsigned elements = 0;
        // The base address of the peripheral being read, which every register's address adds to.
        uint64_t peripheralBase = 0;
        // The document-wide lookups of fields and enumerated-value sets by name, built on first use.
        QHash<QByteArray, QHash<QByteArray, XMLElement *>> byName;
    };

    // Runs one read from a fresh "Processor" root, its failure text kept in errorText.
    bool guardedRead(const QString &shownName, const std::function<bool()> &read);
    void readPeripheral(XMLElement *peripherals, XMLElement *peripheral, XMLElement *processor,
                        const RegisterDefaults &device);
    void readFields(XMLElement *fields, XMLElement *reg);
    void readEnumeratedValues(XMLElement *values, XMLElement *bitField);
    void readInterrupts(XMLElement *peripheral);
    // The field's least significant bit and width; `named` says which register and field a failure is of.
    void fieldPosition(XMLElement *field, XMLElement *derived, const QByteArray &named, uint64_t *lsb, uint64_t *width);
    XMLElement *findByName(const char *tag, const QByteArray &name);
    MemoryMapElement *newElement(XMLElement *parent, const char *tag);
    void setDescription(XMLElement *element, QByteArray text);
    void claimElements(const XMLNode *where, uint64_t count);
    // The array's first offset, base plus offset; an array past the 32-bit address space, counted
    // from the peripheral's base address, is an error.
    uint64_t checkArray(const XMLNode *where, uint64_t base, uint64_t offset, uint64_t count, uint64_t increment);
    // A number in a form every reader of memory maps takes: plain texts stay, "#" binary, scaled
    // and leading-zero texts become hexadecimal; an empty text stays empty.
    QByteArray plainNumber(const XMLNode *where, const QByteArray &text, const char *tag);
    // The registers and clusters of one <registers> block or cluster, in document order.
    void readRegisterList(XMLElement *scope, XMLElement *group, const QByteArray &prefix, const QByteArray &suffix,
                          uint64_t offsetBase, const RegisterDefaults &defaults);

    Reading *reading = nullptr;

public:
    // Elements one load may create (tests lower it).
    unsigned elementLimit = kMaxElements;
};

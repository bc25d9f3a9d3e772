/*
 * Declares a symbol record with virtual accessors, so a subclass can compute its values instead of
 * storing them. The text methods build on the plain accessors, and lessThan and equals give an
 * order by address.
 */
#pragma once
// One entry of a program's symbol list as the symbol windows show it: a function, data object or
// section with its address range, source position, type text and stack usage.
#include <QString>
#include <cstdint>

class SymbolInformation
{
public:
    // rangeText treats Indirect and Section specially; the other kinds are handled alike.
    enum Kind { DataObject = 4097, Section = 4098, Other = 4099, Indirect = 4100, Function = 4101 };

    SymbolInformation(int32_t kind, const QString &name, uint64_t address, uint32_t size, const QString &typeText,
                      const QString &sectionName, const QString &fileName, int32_t line, bool isLocal,
                      int32_t stackUsage);
    virtual ~SymbolInformation();
    virtual uint64_t address() const;
    virtual uint64_t endAddress() const;
    virtual uint32_t size() const;
    virtual int32_t line();
    virtual int32_t kind() const;
    virtual bool isLocal() const;
    virtual QString addressText() const;
    virtual QString sizeText() const;
    virtual QString startText() const;
    virtual QString endText() const;
    virtual QString rangeText() const;
    virtual QString fileName();
    virtual QString name() const;
    virtual QString typeText();
    virtual QString sectionName() const;
    virtual int32_t stackUsage();
    virtual QString stackUsageText();
    // The base answers false to this and the two attributes below.
    virtual bool isSectionEntry() const;
    virtual bool attributeA() const;
    virtual bool attributeB() const;
    virtual bool lessThan(const SymbolInformation &other) const;
    virtual bool equals(const SymbolInformation &other) const;
    virtual QString formatAddress(uint64_t address) const;

protected:
    uint64_t startAddress;
    // Address of the last byte, not one past it.
    uint64_t lastAddress;
    uint32_t byteSize;
    // Stack bytes used; -1 is shown as blank.
    int32_t stackBytes;
    int32_t sourceLine;
    int32_t symbolKind;
    bool local;
    QString sourceFile;
    QString symbolName;
    QString cType;
    QString section;
};

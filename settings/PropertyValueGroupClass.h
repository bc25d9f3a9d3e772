#pragma once
// A project option whose value selects one entry of a property group (a processor family, a library
// variant); entries may set other options' defaults and define preprocessor symbols.
#include "PropertyClass.h"

class PropertyClassRegistry;

class PropertyValueGroupClass : public PropertyClass
{
public:
    // From a group element, which must outlive the class: its entries are looked up in it later.
    PropertyValueGroupClass(const XMLElement *definition, bool fromLibrary);

    // The entry whose name is exactly the text.
    const XMLElement *findGroupEntry(const QString &text) const;
    // The exact entry, else the first whose name or "aka" starts the text, without regard to case.
    const XMLElement *matchGroupEntry(const QString &text) const;
    // The entry's "property" children become the defaults of the classes they name.
    void applyGroupEntryDefaults(PropertyClassRegistry *registry, const QString &text) const;
    bool isCppLibraryGroup() const;
    bool hasDefines() const;
    bool appliesToTarget(unsigned target) const { return targetNumber == 0 || targetNumber == target; }

    const XMLElement *definition() const { return definitionElement; }
    bool isFromLibrary() const { return fromLibrary; }
    unsigned target() const { return targetNumber; }

private:
    const XMLElement *definitionElement;
    bool fromLibrary;
    unsigned targetNumber = 0;
};

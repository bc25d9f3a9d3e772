#pragma once
// A file that holds an image for target memory: sections read on first use, with the merging
// and sorting that every consumer may ask for. Readers derive from it.
#include "LoadFileSections.h"

class LoadFileInterface
{
public:
    LoadFileInterface() = default;
    LoadFileInterface(const LoadFileInterface &) = delete;
    LoadFileInterface &operator=(const LoadFileInterface &) = delete;
    virtual ~LoadFileInterface();

    virtual bool hasEntryPoint() const = 0;
    virtual void setEntryPoint(uint64_t address) = 0;
    virtual uint64_t entryPoint() const = 0;
    // False for a raw image, which needs a load address from its user.
    virtual bool hasAddresses() const = 0;
    virtual void setLoadAddress(uint64_t address) = 0;
    // Replaces all sections with one, gaps filled with `fill`; later sections win where they
    // overlap. Throws HException when the span passes 4 GiB.
    virtual void makeContiguous(unsigned char fill);
    virtual void sortSections();
    virtual bool hasDebugInformation() const;
    virtual uint64_t debugLoadAddress() const;

    // Builds the sections when they have not been built yet; throws HException when the file
    // cannot give any. A file that is not loadable shows none.
    LoadFileSections &sections();
    void releaseSectionCopies();
    bool isLoadable() const { return loadable; }

protected:
    // False when the file cannot give its sections.
    virtual bool readSections() = 0;

    LoadFileSections sectionList;
    bool sectionsRead = false;
    bool loadable = true;
};

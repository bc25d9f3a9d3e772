#pragma once
// The register list of a GDB server's target description, with the general-register ("g") data
// and the access mode that says which packets reach the registers.
#include "GdbServerRegister.h"

#include <QByteArray>
#include <vector>

class GdbServerClientLink;
class QDomDocument;

class GdbServerRegisters : public std::vector<GdbServerRegister>
{
public:
    enum AccessMode { GeneralAndIndividual = 0, GeneralOnly = 1, IndividualOnly = 2 };

    explicit GdbServerRegisters(int accessMode);
    virtual ~GdbServerRegisters();

    // "General Only" is 1, "Individual Only" 2, anything else 0.
    static int accessModeFromText(const QString &text);

    void parseTargetDescription(const QDomDocument &description, int defaultBits);
    iterator find(const QString &name);
    // The first read of the general registers after connecting: registers the reply does not
    // hold are reached on their own from then on.
    void readGeneral(GdbServerClientLink &link);
    void refresh(GdbServerClientLink &link);
    // Sends the general data with "G" in general-only mode when it changed or when forced.
    void flush(GdbServerClientLink &link, bool force);

    void setDirty(bool on) { dirty = on; }
    bool isDirty() const { return dirty; }
    unsigned char *generalBuffer() { return general.isEmpty() ? nullptr : reinterpret_cast<unsigned char *>(general.data()); }
    int generalSize() const { return generalBytes; }
    int accessMode() const { return mode; }

private:
    QByteArray general;
    int generalBytes = 0;
    bool dirty = false;
    int mode;
};

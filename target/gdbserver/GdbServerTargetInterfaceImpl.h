#pragma once
// Everything of a GDB-server target that concerns the server itself: its project settings, the
// server program it may start, the connection, flash routing while loading and the breakpoint
// records that go to the server while the target runs.
#include "GdbServerBreakpointRecord.h"
#include "GdbServerClientLinkHelper.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class GdbServerClientLink;
class GdbServerProcess;
class ProjectElement;
class PropertyClass;
class PropertyValue;
class StandardProjectSystem;
class TargetInterface;
class TargetInterfaceHelperFunctions;
class TargetInterfacePropertyValue;

class GdbServerTargetInterfaceImpl : public QObject, public GdbServerClientLinkHelper
{
    Q_OBJECT
public:
    GdbServerTargetInterfaceImpl(TargetInterface *owner, TargetInterfaceHelperFunctions *messages);
    ~GdbServerTargetInterfaceImpl() override;

    // Starts the server program when configured, then connects; failures carry the settings advice.
    void connect(int byteOrder, int defaultRegisterBits);
    // Ends the link (interrupting a running target), then the server program.
    void disconnect();
    bool isConnected() const { return bool(clientLink); }
    bool connectionLost() const;
    GdbServerClientLink &link();

    void resume();
    void step();
    void stop(bool wait);
    bool pollStopped(bool &justStopped);

    bool readMemory(unsigned long address, int length, unsigned char *bytes);
    // Goes to the server's flash commands while loading when the start address is in flash.
    bool writeMemory(unsigned long address, int length, const unsigned char *bytes);
    void eraseRange(unsigned address, int length, unsigned *erasedStart, int *erasedLength);
    void eraseAll();
    void beginLoad();
    void endLoad();
    bool isLoading() const { return loading; }

    GdbServerBreakpointRecord *addBreakpoint(int type, unsigned long address, unsigned long length);
    void releaseBreakpoint(GdbServerBreakpointRecord *record);
    void clearBreakpoints();
    void removeBreakpointsFromServer();
    static QString breakpointPacket(const GdbServerBreakpointRecord &record, bool insert);
    const std::vector<std::unique_ptr<GdbServerBreakpointRecord>> &breakpointRecords() const { return breakpoints; }

    // The project's reset command as a monitor command; a refusal is an error.
    void sendResetCommand();
    // "host:port" as the settings hold them; connecting is what checks the port.
    QString serverAddress();
    // The project's value of a GDB-server property where it sets one, else the target's own.
    QString setting(const char *name);

    // Appends the target's fifteen property values.
    void properties(std::vector<PropertyValue *> &list);
    void setProjectSystem(StandardProjectSystem *system) { projectSystem = system; }
    // A change of gdb_server_type writes the type's defaults into the element; "Custom" keeps all.
    void serverTypeDefaults(ProjectElement *element, const QString &configuration, const PropertyClass *propertyClass);
    // The type-controlled values are read-only unless the type is "Custom": the element's type where
    // it sets one, else the target's own.
    void updateReadOnly(ProjectElement *element, const QString &configuration, std::vector<PropertyValue *> &values);
    static bool isTypeControlled(const QString &name);
    // While set, a change of the target's own type keeps the other values: definitions being read
    // bring the values the user chose.
    bool keepValuesOnTypeChange = false;

    void output(const char *text) override;

private:
    int validPort(const QString &text);
    QString serverType(ProjectElement *element, const QString &configuration);
    TargetInterfacePropertyValue *ownValue(const QString &name) const;
    // The target's own values of the type's defaults; "Custom" has none.
    void applyTypeDefaults(const QString &type);

    TargetInterface *owner;
    TargetInterfaceHelperFunctions *messages;
    std::unique_ptr<GdbServerClientLink> clientLink;
    bool loading = false;
    bool flashWritten = false;
    std::vector<std::unique_ptr<GdbServerBreakpointRecord>> breakpoints;
    std::unique_ptr<GdbServerProcess> process;
    StandardProjectSystem *projectSystem = nullptr;
    std::vector<std::unique_ptr<TargetInterfacePropertyValue>> values;
};

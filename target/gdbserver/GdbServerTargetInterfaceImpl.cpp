/*
 * Connects a debug target to a GDB server and carries out its run control, memory, flash and
 * breakpoint work through one GdbServerClientLink. connect() reads the settings, starts the server
 * program if asked to, and creates the link; later operations reach it through link(), which
 * throws when there is none. Settings come from the bound project first and then from the target's
 * own values, and the chosen server type fills in defaults for some of them. Between beginLoad()
 * and endLoad(), writes and erases in flash regions use the flash packets, and endLoad() completes
 * them.
 */
#include "GdbServerTargetInterfaceImpl.h"

#include "GdbServerClientLink.h"
#include "GdbServerProcess.h"

#include "base/core/FileNameClasses.h"
#include "base/core/HException.h"
#include "target/core/TargetInterface.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/options/GdbServerPropertyClasses.h"

#include <algorithm>
#include <map>

namespace {

// The target's own values, in the order the target lists them. The type is one of them, so that
// the target's properties can choose the server whose defaults and read-only rules apply.
const char *const valueNames[] = {
    "gdb_server_hostname",        "gdb_server_type",            "gdb_server_autostart_server",
    "gdb_server_command_line",    "gdb_server_port",
    "gdb_server_reset_command",   "gdb_server_ignore_checksum_errors",
    "gdb_server_allow_memory_access_during_execution", "gdb_server_register_access",
    "gdb_breakpoint_types",       "gdb_server_log_file",
    "gdb_server_target_xml_file", "gdb_server_connect_timeout",
    "gdb_server_read_timeout",    "gdb_server_write_timeout",
};

PropertyClass *propertyClassNamed(const QString &name)
{
    for (PropertyClass *propertyClass : GdbServerPropertyClasses::classes())
        if (propertyClass->name() == name)
            return propertyClass;
    return nullptr;
}

// C-style base; text that is no number gives 0.
unsigned number(const QString &text)
{
    // Base 0 lets the prefix decide: "0x1F90" gives 8080 and "010" gives 8. The 0 for bad text is
    // what validPort() relies on to refuse it.
    bool ok = false;
    const unsigned value = text.trimmed().toUInt(&ok, 0);
    return ok ? value : 0;
}

// The project's value where the element sets one.
bool projectValue(StandardProjectSystem *system, ProjectElement *element, const QString &configuration,
                  const char *name, QString &value)
{
    // Without a project system, an element or a property class of that name there is no project
    // value, and the caller falls back to its own.
    PropertyClass *projectClass = system && element ? system->findPropertyClass(name) : nullptr;
    return projectClass && system->testPropertyValue(element, projectClass, configuration, value);
}

// The mask works only for a block size that is a power of two: 0x08000410 with block 0x400 becomes
// 0x08000400. A block size of 0 means no alignment.
uint64_t alignDown(uint64_t value, uint32_t block)
{
    return block ? value & ~uint64_t(block - 1) : value;
}

} // namespace

GdbServerTargetInterfaceImpl::GdbServerTargetInterfaceImpl(TargetInterface *owner,
                                                           TargetInterfaceHelperFunctions *messages)
    : owner(owner), messages(messages)
{
    for (const char *name : valueNames)
        values.push_back(std::make_unique<TargetInterfacePropertyValue>(propertyClassNamed(name)));
    // The pointer is used at once, here and in serverType(), so this name has to stay both in
    // valueNames and among the property classes.
    TargetInterfacePropertyValue *type = ownValue("gdb_server_type");
    // The window shows the type's defaults and which values it leaves editable.
    type->refreshTargetsWindow = true;
    type->changed = [this](const QString &chosen) {
        // With the flag set, the type can change without overwriting the values that stand beside
        // it.
        if (!keepValuesOnTypeChange)
            applyTypeDefaults(chosen);
    };
}

GdbServerTargetInterfaceImpl::~GdbServerTargetInterfaceImpl() = default;

TargetInterfacePropertyValue *GdbServerTargetInterfaceImpl::ownValue(const QString &name) const
{
    for (const auto &value : values)
        if (value->propertyClass() && value->propertyClass()->name() == name)
            return value.get();
    return nullptr;
}

QString GdbServerTargetInterfaceImpl::setting(const char *name)
{
    // A value the project sets holds over the target's own (which starts at the default).
    QString value;
    if (projectValue(owner->boundProjectSystem(), owner->boundProject(), owner->boundConfiguration(), name, value))
        return value;
    // A name outside valueNames has no own value and gets its property class's default; a name
    // without a class gives an empty string.
    if (const TargetInterfacePropertyValue *own = ownValue(QLatin1String(name)))
        return own->propertyValue();
    const PropertyClass *propertyClass = propertyClassNamed(name);
    return propertyClass ? propertyClass->defaultValue() : QString();
}

void GdbServerTargetInterfaceImpl::applyTypeDefaults(const QString &type)
{
    for (const auto &[name, value] : GdbServerPropertyClasses::typeDefaults(type))
        if (TargetInterfacePropertyValue *own = ownValue(name))
            own->setPropertyValue(value);
}

void GdbServerTargetInterfaceImpl::properties(std::vector<PropertyValue *> &list)
{
    for (const auto &value : values)
        list.push_back(value.get());
}

bool GdbServerTargetInterfaceImpl::isTypeControlled(const QString &name)
{
    return name == "gdb_server_reset_command" || name == "gdb_server_allow_memory_access_during_execution" ||
           name == "gdb_server_register_access";
}

// Element and configuration come from the caller here, whereas setting() uses the ones bound to
// the owner. This lets the property editing below work on an element that is not the bound one.
QString GdbServerTargetInterfaceImpl::serverType(ProjectElement *element, const QString &configuration)
{
    QString type;
    if (projectValue(projectSystem, element, configuration, "gdb_server_type", type))
        return type;
    return ownValue(QStringLiteral("gdb_server_type"))->propertyValue();
}

void GdbServerTargetInterfaceImpl::serverTypeDefaults(ProjectElement *element, const QString &configuration,
                                                      const PropertyClass *propertyClass)
{
    // Only a change of the type itself writes the defaults into the project; editing another
    // property, such as the port, must leave its neighbours alone.
    if (!projectSystem || !propertyClass || propertyClass->name() != "gdb_server_type")
        return;
    for (const auto &[name, value] : GdbServerPropertyClasses::typeDefaults(serverType(element, configuration)))
        projectSystem->setElementPropertyValue(element, propertyClassNamed(name), configuration, value);
}

void GdbServerTargetInterfaceImpl::updateReadOnly(ProjectElement *element, const QString &configuration,
                                                  std::vector<PropertyValue *> &list)
{
    const bool custom = serverType(element, configuration) == "Custom";
    // The flag is set in both directions, so switching to Custom makes the type-controlled values
    // editable again. Other values keep the state they had.
    for (PropertyValue *value : list)
        if (value->propertyClass() && isTypeControlled(value->propertyClass()->name()))
            value->setReadOnly(!custom);
}

int GdbServerTargetInterfaceImpl::validPort(const QString &text)
{
    const unsigned port = number(text);
    // Text that is no number arrives as 0 and is caught by the lower bound, so "abc" and "70000"
    // end in the same message.
    if (port < 1 || port > 65535)
        throw HException("GDB server port '" + text.toStdString() + "' is not valid: ports are 1 to 65535");
    return int(port);
}

QString GdbServerTargetInterfaceImpl::serverAddress()
{
    return setting("gdb_server_hostname") + ":" + setting("gdb_server_port");
}

void GdbServerTargetInterfaceImpl::connect(int byteOrder, int defaultRegisterBits)
{
    const QString commandLine = setting("gdb_server_command_line");
    // Checked before the server program is started, so a bad port leaves no process behind.
    const int port = validPort(setting("gdb_server_port"));
    if (!commandLine.trimmed().isEmpty() && setting("gdb_server_autostart_server") == "Yes") {
        // Words first, then macros: a macro's value never becomes a second argument.
        QStringList words = splitCommandLine(commandLine);
        for (QString &word : words)
            word = owner->expandMacros(word);
        process = std::make_unique<GdbServerProcess>(messages);
        if (!process->startServer(words)) {
            process->forwardOutput();
            process.reset();
            throw HException("Failed to start " + commandLine.toStdString());
        }
    }
    // The link's constructor does the connecting and the handshake, so a failure of either arrives
    // here as an exception and clientLink is not assigned.
    try {
        clientLink = std::make_unique<GdbServerClientLink>(
            this, defaultRegisterBits, port, setting("gdb_server_hostname").toLatin1().constData(),
            number(setting("gdb_server_connect_timeout")), number(setting("gdb_server_write_timeout")),
            number(setting("gdb_server_read_timeout")), setting("gdb_server_ignore_checksum_errors") == "Yes",
            GdbServerRegisters::accessModeFromText(setting("gdb_server_register_access")),
            setting("gdb_server_log_file"), setting("gdb_server_target_xml_file"));
    } catch (const HException &failure) {
        std::string text = failure.message + ".\nCheck GDB Server settings and target connection.";
        text[0] = char(toupper((unsigned char)text[0]));
        // A server started for this session must not outlive the failed connect. Its output is
        // forwarded first because it may hold the reason, and the message points there only when
        // there was such a process.
        if (process) {
            process->forwardOutput();
            process.reset();
            text += "\nSee Output Window for GDB Server messages.";
        }
        throw HException(text);
    }
    // These two are not constructor arguments, so they apply only once the handshake is over.
    clientLink->setByteOrder(byteOrder);
    clientLink->setAllowMemoryAccessWhileRunning(setting("gdb_server_allow_memory_access_during_execution") == "Yes");
    if (process)
        process->forwardOutput();
}

void GdbServerTargetInterfaceImpl::disconnect()
{
    // The link goes first, while the server program still runs to see its client leave. Resetting
    // the process then waits for the program to end.
    clientLink.reset();
    process.reset();
}

bool GdbServerTargetInterfaceImpl::connectionLost() const
{
    // Never having connected, or having disconnected on purpose, does not count as lost.
    return clientLink && !clientLink->checkAlive();
}

// Gives callers a link they need not test for null. Code that must also work without a connection,
// such as endLoad() and removeBreakpointsFromServer(), looks at clientLink itself.
GdbServerClientLink &GdbServerTargetInterfaceImpl::link()
{
    if (!clientLink)
        throw HException("not connected to the GDB server");
    return *clientLink;
}

void GdbServerTargetInterfaceImpl::resume()
{
    link().resume();
}

void GdbServerTargetInterfaceImpl::step()
{
    // Does not wait for the step to finish; the stop is picked up later by pollStopped().
    link().step(false);
}

void GdbServerTargetInterfaceImpl::stop(bool wait)
{
    link().interrupt(wait);
}

bool GdbServerTargetInterfaceImpl::pollStopped(bool &justStopped)
{
    // Polling is a regular chance to empty the server's pipes in a session that runs no event
    // loop.
    if (process)
        process->forwardOutput();
    return link().pollStopped(justStopped);
}

bool GdbServerTargetInterfaceImpl::readMemory(unsigned long address, int length, unsigned char *bytes)
{
    return link().readMemory(address, length, bytes);
}

bool GdbServerTargetInterfaceImpl::writeMemory(unsigned long address, int length, const unsigned char *bytes)
{
    GdbServerClientLink &server = link();
    // Flash packets are for downloads only: loading must be on and the link must have a memory
    // map. The region of the first byte picks the route; a write outside a load goes out as plain
    // memory even at a flash address.
    if (loading && server.hasMemoryMap() &&
        server.memoryRegions().regionTypeAt(address) == GdbMemoryRegion::Flash) {
        // Set before the write, so endLoad() closes the flash sequence even when this write is
        // refused.
        flashWritten = true;
        return server.flashWrite(address, length, bytes);
    }
    return server.writeMemory(address, length, bytes);
}

void GdbServerTargetInterfaceImpl::eraseRange(unsigned address, int length, unsigned *erasedStart, int *erasedLength)
{
    // Unless flash gets erased below, the caller is told its own range back and no erase packet is
    // sent.
    unsigned start = address;
    int erased = length;
    GdbServerClientLink &server = link();
    const GdbMemoryMap &regions = server.memoryRegions();
    const auto first = regions.regionAt(address);
    if (loading && server.hasMemoryMap() && length > 0 && first != regions.end() &&
        first->type == GdbMemoryRegion::Flash) {
        // The last byte is looked up, not the end address, because a range that fills its region
        // exactly ends where another region, or none, begins. The sum is 64 bits wide so that it
        // cannot wrap at the top of a 32-bit address space.
        const uint64_t lastByte = uint64_t(address) + unsigned(length) - 1;
        const auto last = regions.regionAt(lastByte);
        if (last == regions.end() || last->type != GdbMemoryRegion::Flash)
            throw HException("invalid FLASH erase range");
        // Widens the range to whole blocks. Address 0x08000410 with length 0x800 and blocks of
        // 0x400 ends at byte 0x08000C0F, so 0x08000400 up to 0x08001000 is erased, 0xC00 bytes.
        // With block size 0 the minimum of 1 makes the end just past the last byte.
        const uint64_t from = alignDown(address, first->blockSize);
        const uint64_t to = alignDown(lastByte, last->blockSize) + std::max<uint32_t>(last->blockSize, 1);
        if (!server.flashErase(from, int(to - from)))
            throw HException(QString::asprintf("GDB server refused to erase flash at 0x%08llx",
                                               (unsigned long long)from).toStdString());
        flashWritten = true;
        start = unsigned(from);
        erased = int(to - from);
    }
    // Both results are optional. They report the widened range, which can include bytes outside
    // the request that are now erased too.
    if (erasedStart)
        *erasedStart = start;
    if (erasedLength)
        *erasedLength = erased;
}

void GdbServerTargetInterfaceImpl::eraseAll()
{
    // Outside a load this does nothing and does not even need a connection.
    if (!loading)
        return;
    GdbServerClientLink &server = link();
    for (const GdbMemoryRegion &region : server.memoryRegions()) {
        if (region.type != GdbMemoryRegion::Flash)
            continue;
        // Regions are erased one by one, so a refusal part of the way through leaves the earlier
        // ones erased; flashWritten then already makes endLoad() finish the sequence.
        if (!server.flashErase(region.start, int(region.length)))
            throw HException(QString::asprintf("GDB server refused to erase flash at 0x%08x", region.start)
                                 .toStdString());
        flashWritten = true;
    }
}

void GdbServerTargetInterfaceImpl::beginLoad()
{
    loading = true;
    flashWritten = false;
}

void GdbServerTargetInterfaceImpl::endLoad()
{
    // The protocol lets a server put off the real programming until the flash-done packet, so a
    // load that touched flash has to end with it. The link is tested because it may have gone
    // during the load.
    if (flashWritten && clientLink)
        clientLink->flashDone();
    flashWritten = false;
    loading = false;
}

// Finds or creates the shared record for a breakpoint without sending anything. Types are the
// protocol's digits, 0 for software and 1 for hardware; the setting can turn one into the other,
// while watchpoint types (2 to 4) pass unchanged. The vector holds pointers to the records, so a
// returned record stays in place when the vector grows.
GdbServerBreakpointRecord *GdbServerTargetInterfaceImpl::addBreakpoint(int type, unsigned long address,
                                                                       unsigned long length)
{
    const QString kinds = setting("gdb_breakpoint_types");
    if (type == 0 && kinds == "Hardware Only")
        type = 1;
    else if (type == 1 && kinds == "Software Only")
        type = 0;
    // The comparison comes after the type was adjusted: under "Hardware Only", requests of type 0
    // and type 1 for the same address and length share one record with two uses.
    for (const auto &record : breakpoints)
        if (record->type == type && record->address == address && record->length == length) {
            ++record->uses;
            return record.get();
        }
    breakpoints.push_back(std::make_unique<GdbServerBreakpointRecord>(GdbServerBreakpointRecord{type, address, length, 1}));
    return breakpoints.back().get();
}

void GdbServerTargetInterfaceImpl::releaseBreakpoint(GdbServerBreakpointRecord *record)
{
    const auto found = std::find_if(breakpoints.begin(), breakpoints.end(),
                                    [record](const auto &r) { return r.get() == record; });
    // A pointer that is not in the list is ignored without being followed, because the search
    // compares addresses only. With two uses the first release leaves the record and the second
    // erases it.
    if (found != breakpoints.end() && --record->uses == 0)
        breakpoints.erase(found);
}

void GdbServerTargetInterfaceImpl::clearBreakpoints()
{
    // Drops the records whatever their use counts, so pointers from addBreakpoint() must not be
    // used afterwards. The server is not told; removeBreakpointsFromServer() needs the records and
    // has to run before this.
    breakpoints.clear();
}

void GdbServerTargetInterfaceImpl::removeBreakpointsFromServer()
{
    // With the connection gone there is nobody to ask, and the records stay as they are in either
    // case.
    if (!clientLink || !clientLink->isAlive())
        return;
    for (const auto &record : breakpoints)
        clientLink->request(breakpointPacket(*record, false).toLatin1());
}

// Builds the insert or remove packet, with the address in hex and no prefix: type 1 at 0x8000 with
// length 2 gives "Z1,8000,2", and "z1,8000,2" takes it out again.
QString GdbServerTargetInterfaceImpl::breakpointPacket(const GdbServerBreakpointRecord &record, bool insert)
{
    return QString(insert ? "Z" : "z") + QString::number(record.type) + "," +
           QString::number(qulonglong(record.address), 16) + "," + QString::number(qulonglong(record.length));
}

void GdbServerTargetInterfaceImpl::sendResetCommand()
{
    const QByteArray command = setting("gdb_server_reset_command").toLatin1();
    GdbServerClientLink &server = link();
    server.monitorCommand(command.constData());
    // In this protocol an empty reply means the request is not supported, so it counts as a
    // refusal just like an error reply. Only an error has text to add to the message.
    if (server.replyLength() == 0 || server.replyIsError())
        throw HException("GDB server refused the reset command '" + command.toStdString() + "'" +
                         (server.replyLength() ? ": " + std::string(server.reply()) : std::string()));
}

void GdbServerTargetInterfaceImpl::output(const char *text)
{
    // Logged with flag 0, so console text that came through the protocol can be told from what the
    // server program printed itself, which GdbServerProcess marks with its own flag.
    if (messages)
        messages->message(QString::fromLatin1(text), 0);
}

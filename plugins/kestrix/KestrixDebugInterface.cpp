#include "KestrixDebugInterface.h"

#include "ProbePluginExports.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <thread>

extern "C" __attribute__((visibility("default"))) ARMGenericDebugInterface *AllocateARMGenericDebugInterface()
{
    return allocatePlugin<KestrixDebugInterface>();
}

extern "C" __attribute__((visibility("default"))) void ReleaseARMGenericDebugInterface(ARMGenericDebugInterface *object)
{
    releasePlugin<KestrixDebugInterface>(object);
}

namespace {

// The library's callbacks carry no context: they reach the one object of this library.
KestrixDebugInterface *current = nullptr;

void logfn(const char *text)
{
    if (current)
        current->libraryLog(text);
}

void errorfn(const char *text)
{
    if (current)
        current->libraryError(text);
}

const char defaultLibraryName[] = "libkestrixarm.so";
const char defaultLibraryPath[] = "/opt/kestrix/libkestrixarm.so";
const char dllFileText[] = "\"Kestrix DLL File\"";

const char excludeHelp[] =
    "Define a memory range that should not be cached by Kestrix.<br/>Per default, all areas that Kestrix knows to be "
    "Flash memory, are cached. This means that it is assumed that the contents of this areas do not change during "
    "program execution.<br/>If this assumption does not hold true, typically because the target program modifies the "
    "flash content for data storage, then the affected area should be excluded from the cache.<br/>This may slightly "
    "reduce the debugging speed.<br/>Syntax: either 'start_address-end_address' or 'address,size'. For example: "
    "0x08000000,0x1000.";
const char optionsHelp[] =
    "Specify additional Kestrix options to allow enabling or disabling advanced features and fine tuning.<br/> For "
    "more information see <a href=\"https://kestrix.example/command-strings\">Kestrix Command Strings</a>.";
const char connectionHelp[] =
    "Defines how to connect the host to the Kestrix:<ul>"
    "<li>\"USB\" Connect to Kestrix via USB</li>"
    "<li>\"USB S/N\" Connect to Kestrix with specified serial number via USB e.g. USB 174300001</li>"
    "<li>\"IP S/N\" Connect to Kestrix with specified serial number via IP e.g. IP 174300001</li>"
    "<li>\"IP n.n.n.n port\" Connect to Kestrix with specified IP address and optional port number e.g. IP "
    "192.168.0.10 19020</li></ul>";

struct Alias {
    const char *name;
    const char *libraryName;
};

// The names the suite uses for devices the library knows under another name; the XMC package
// variants are derived by rule below.
const Alias deviceAliases[] = {
    {"CC1310", "CC1310F128"}, {"CC2620", "CC2620F128"}, {"CC2630", "CC2630F128"}, {"CC2640", "CC2640F128"},
    {"CC2650", "CC2650F128"}, {"LPC11A02", "LPC11A02UK"}, {"LPC11A04", "LPC11A04UK"},
    {"LPC11U12/201", "LPC11U12"}, {"LPC11U13/201", "LPC11U13"}, {"LPC11U14/201", "LPC11U14"},
    {"LPC11U23/301", "LPC11U23"}, {"LPC1104", "LPC1102"}, {"LPC1111", "LPC1111/201"}, {"LPC1112", "LPC1112/201"},
    {"LPC1113", "LPC1114/301"}, {"LPC1114", "LPC1114/301"}, {"LPC11C12", "LPC11C12/301"},
    {"LPC11C14", "LPC11C14/301"}, {"LPC11C22", "LPC11C22/301"}, {"LPC11C24", "LPC11C24/301"},
    {"LPC810", "LPC810M021"}, {"LPC811", "LPC811M001"}, {"LPC812", "LPC812M101"},
    {"SAMD21E15A", "ATSAMD21E15"}, {"SAMD21E16A", "ATSAMD21E16"}, {"SAMD21E17A", "ATSAMD21E17"},
    {"SAMD21E18A", "ATSAMD21E18"}, {"SAMD21G15A", "ATSAMD21G15"}, {"SAMD21G16A", "ATSAMD21G16"},
    {"SAMD21G17A", "ATSAMD21G17"}, {"SAMD21G18A", "ATSAMD21G18"}, {"SAMD21J16A", "ATSAMD21J16"},
    {"SAMD21J17A", "ATSAMD21J17"}, {"SAMD21J18A", "ATSAMD21J18"}, {"SAMR21E16A", "ATSAMR21E16"},
    {"SAMR21E17A", "ATSAMR21E17"}, {"SAMR21E18A", "ATSAMR21E18"}, {"SAMR21G16A", "ATSAMR21G16"},
    {"SAMR21G17A", "ATSAMR21G17"}, {"SAMR21G18A", "ATSAMR21G18"}, {"SAMD21J15A", "ATSAMD21G15"},
    {"XC7Z010", "ZYNQ 7010"},
};

// The XMC package variants the library knows by part and size: part-package-size is part-size
// on XMC1000, part-package-flash is part-flash on XMC4000 (the digits the package ends with).
struct PackageRow {
    const char *part;
    const char *packages;
};
const PackageRow xmcPackages[] = {
    {"XMC1100", "Q024F-0008 Q024F-0016 Q024F-0032 Q024F-0064 Q040F-0016 Q040F-0032 Q040F-0064 T016F-0008 "
                "T016F-0016 T016F-0032 T016F-0064 T016X-0064 T038F-0016 T038F-0032 T038F-0064 T038X-0064"},
    {"XMC1201", "Q040F-0016 Q040F-0032 Q040F-0064 Q040F-0128 Q040F-0200 T038F-0016 T038F-0032 T038F-0064 "
                "T038F-0128 T038F-0200"},
    {"XMC1202", "Q024X-0016 Q024X-0032 Q040X-0016 Q040X-0032 T016X-0016 T016X-0032 T028X-0016 T028X-0032"},
    {"XMC1301", "Q024F-0008 Q024F-0016 Q040F-0008 Q040F-0016 Q040F-0032 T016F-0008 T016F-0016 T016X-0008 "
                "T016X-0016 T038F-0008 T038F-0016 T038F-0032"},
    {"XMC1302", "Q024F-0016 Q024F-0032 Q024F-0064 Q024X-0016 Q024X-0032 Q024X-0064 Q040X-0016 Q040X-0032 "
                "Q040X-0064 Q040X-0128 T016X-0008 T016X-0016 T016X-0032 T038X-0016 T038X-0032 T038X-0064 "
                "T038X-0128 T038X-0200"},
    {"XMC4100", "F64F128 F64K128 Q48F128 Q48K128"},
    {"XMC4104", "F64F64 F64K64 Q48F64 Q48K64 F64F128 F64K128 Q48F128 Q48K128"},
    {"XMC4108", "Q48K64"},
    {"XMC4200", "F64F256 F64K256 Q48F256 Q48K256"},
    {"XMC4400", "F100F512 F100K512 F64F512 F64K512 F100F256 F100K256 F64F256 F64K256"},
    {"XMC4402", "F100F256 F100K256 F64F256 F64K256"},
    {"XMC4500", "E144F1024 E144X1024 F100F1024 F100K1024 F144F1024 F144K1024 F100F768 F100K768 F144F768 F144K768"},
    {"XMC4502", "F100F768 F100K768"},
    {"XMC4504", "F100F512 F100K512 F144F512 F144K512"},
};

std::string xmcAlias(const std::string &name)
{
    for (const PackageRow &row : xmcPackages) {
        const size_t partLength = std::strlen(row.part);
        if (name.size() <= partLength + 1 || name.compare(0, partLength, row.part) != 0 || name[partLength] != '-')
            continue;
        const std::string package = name.substr(partLength + 1);
        std::istringstream listed(row.packages);
        for (std::string known; listed >> known;)
            if (known == package)
                return std::string(row.part) + "-" + package.substr(package.find_last_not_of("0123456789") + 1);
    }
    return std::string();
}

// Every function the connection's operations call, bound when the connection opens, in this
// order, so that a library that lacks one is refused at once and by that name.
const char *const connectionFunctions[] = {
    "KESTRIXARM_Connect", "KESTRIXARM_SetSpeed", "KESTRIXARM_GetSpeed", "KESTRIXARM_Reset",
    "KESTRIXARM_SetResetDelay", "KESTRIXARM_SetResetType", "KESTRIXARM_ResetTRST", "KESTRIXARM_IsHalted",
    "KESTRIXARM_Halt", "KESTRIXARM_Go", "KESTRIXARM_GoEx", "KESTRIXARM_Step", "KESTRIXARM_ReadReg",
    "KESTRIXARM_ReadRegs", "KESTRIX_ReadRegs_64", "KESTRIXARM_WriteReg", "KESTRIXARM_WriteRegs",
    "KESTRIX_WriteRegs_64", "KESTRIXARM_ReadMem", "KESTRIXARM_ReadMemEx", "KESTRIXARM_ReadMemU8",
    "KESTRIXARM_ReadMemU16", "KESTRIXARM_ReadMemU32", "KESTRIXARM_WriteMem", "KESTRIXARM_WriteMemEx",
    "KESTRIXARM_WriteU8", "KESTRIXARM_WriteU16", "KESTRIXARM_WriteU32", "KESTRIXARM_ReadICEReg",
    "KESTRIXARM_WriteICEReg", "KESTRIXARM_ReadDebugReg", "KESTRIXARM_WriteDebugReg", "KESTRIXARM_SetRESET",
    "KESTRIXARM_ClrRESET", "KESTRIXARM_SetTMS", "KESTRIXARM_ClrTMS", "KESTRIXARM_JTAG_GetData",
    "KESTRIXARM_JTAG_StoreData", "KESTRIXARM_JTAG_StoreInst", "KESTRIXARM_JTAG_StoreRaw",
    "KESTRIXARM_JTAG_StoreGetData", "KESTRIXARM_JTAG_StoreGetRaw", "KESTRIXARM_JTAG_SyncBits",
    "KESTRIXARM_ReadDCC", "KESTRIXARM_WriteDCC", "KESTRIXARM_CORE_GetFound", "KESTRIXARM_Core2CoreName",
    "KESTRIXARM_ETM_IsPresent", "KESTRIXARM_ETM_ReadReg", "KESTRIXARM_ETM_WriteReg", "KESTRIXARM_ETB_IsPresent",
    "KESTRIXARM_ETB_ReadReg", "KESTRIXARM_ETB_WriteReg", "KESTRIXARM_CP15_IsPresent", "KESTRIXARM_CP15_ReadEx",
    "KESTRIXARM_CP15_WriteEx", "KESTRIXARM_SelectTraceSource", "KESTRIXARM_TRACE_Control", "KESTRIXARM_TRACE_Read",
    "KESTRIXARM_RAWTRACE_Control", "KESTRIXARM_RAWTRACE_Read", "KESTRIXARM_SWO_GetCompatibleSpeeds",
    "KESTRIXARM_SWO_Control", "KESTRIXARM_SWO_DisableTarget", "KESTRIXARM_SWO_EnableTarget", "KESTRIXARM_SWO_Read",
    "KESTRIXARM_CORESIGHT_ReadAPDPReg", "KESTRIXARM_CORESIGHT_WriteAPDPReg", "KESTRIXARM_GetId",
    "KESTRIXARM_ConfigJTAG", "KESTRIXARM_SetEndian", "KESTRIXARM_BeginDownload", "KESTRIXARM_EndDownload",
    "KESTRIXARM_DEVICE_GetIndex", "KESTRIXARM_DEVICE_GetInfo", "KESTRIXARM_GetDebugInfo",
    "KESTRIXARM_EnableSoftBPs", "KESTRIXARM_ClrBPEx", "KESTRIXARM_FindBP", "KESTRIXARM_SetBPEx",
    "KESTRIXARM_SetDataEvent", "KESTRIXARM_ClrDataEvent", "KESTRIXARM_WriteVectorCatch", "KESTRIXARM_GetMOEs",
    "KESTRIX_RTTERMINAL_Control", "KESTRIX_RTTERMINAL_Read", "KESTRIX_RTTERMINAL_Write", "KESTRIX_HSS_Start",
    "KESTRIX_HSS_Stop", "KESTRIX_HSS_Read", "KESTRIX_SetFlashProgProgressCallback", "KESTRIXARM_IsConnected",
    "KESTRIX_STRACE_Config", "KESTRIX_STRACE_Control", "KESTRIX_STRACE_Read", "KESTRIX_STRACE_GetInstStats",
    "KESTRIX_STRACE_Start", "KESTRIX_STRACE_Stop", "KESTRIX_EraseChip", "KESTRIX_Lock", "KESTRIX_Unlock",
};

const char *const icePickPrefixes[] = {"AM335", "AM37",   "CC1310", "CC2538",  "CC2620", "CC2630", "CC2640",
                                       "CC2650", "OMAP", "RM42",   "RM46",    "RM48",   "TMS470M", "TMS570L"};

bool hasICEPick(const std::string &name)
{
    for (const char *prefix : icePickPrefixes)
        if (name.compare(0, std::strlen(prefix), prefix) == 0)
            return true;
    return false;
}

// The core names the library knows; empty for codes it has none for.
std::string libraryCoreName(int core)
{
    if (core >= 0 && core <= 2)
        return "ARM7";
    if (core >= 3 && core <= 7)
        return "ARM9";
    if (core >= 8 && core <= 11)
        return "ARM11";
    if (core == 12 || core == 13)
        return "Cortex-R4";
    if (core == 100 || core == 101)
        return "Cortex-M0";
    static const std::pair<int, const char *> names[] = {
        {14, "Cortex-R5"}, {15, "Cortex-R7"}, {16, "Cortex-R8"}, {18, "Cortex-A5"}, {19, "Cortex-A7"},
        {20, "Cortex-A8"}, {21, "Cortex-A9"}, {22, "Cortex-A15"}, {23, "Cortex-A17"}, {24, "Cortex-A32"},
        {25, "Cortex-A35"}, {26, "Cortex-A53"}, {28, "Cortex-A57"}, {29, "Cortex-A72"}, {30, "Cortex-A73"},
        {31, "Cortex-A75"}, {102, "Cortex-M1"}, {103, "Cortex-M3"}, {104, "Cortex-M4"}, {105, "Cortex-M7"},
        {106, "Cortex-M23"}, {107, "Cortex-M33"}, {108, "Cortex-M55"},
    };
    for (const auto &[code, name] : names)
        if (code == core)
            return name;
    return std::string();
}

bool digitsAndSpaces(const char *text)
{
    for (; *text; ++text)
        if (!std::isdigit((unsigned char)*text) && *text != ' ')
            return false;
    return true;
}

} // namespace

KestrixDebugInterface::KestrixDebugInterface()
{
    current = this;
}

KestrixDebugInterface::~KestrixDebugInterface()
{
    if (current == this)
        current = nullptr;
}

void KestrixDebugInterface::init(ARMGenericDebugInterfaceHelpers *helpers)
{
    callbacks = helpers;
    const char group[] = "Kestrix Options";
    auto &h = *helpers;
    properties[DLLFile] = h.createFileProperty("KestrixARMDLLFileName", group, "Kestrix DLL File",
                                               "The file path of the libkestrixarm.so to use.", defaultLibraryName, 0);
    properties[ScriptFile] = h.createFileProperty("KestrixScriptFileName", group, "Script File",
                                                  "The file path of the optional Kestrix script file to use.", nullptr,
                                                  -50);
    properties[SettingsFile] = h.createFileProperty(
        "KestrixProjectFileName", group, "Settings File",
        "The file path of the automatically generated Kestrix settings file to use.", nullptr, 0);
    properties[Speed] = h.createIntegerProperty(
        "speed", 0, 50000, "kHz", "Best Possible", group, "Speed",
        "The required JTAG/SWD clock frequency in kHz (0 to auto-detect best possible).", 4000, -85);
    properties[Adaptive] = h.createChoiceProperty("adaptive", "Yes;No", group, "Enable Adaptive Clocking",
                                                  "Adaptive clocking is enabled.", "No", -90);
    properties[ResetType] = h.createIntegerProperty("resetType", 0, 256, nullptr, "Default", group, "Reset Type",
                                                    "The reset strategy to use.", 0, 0);
    properties[CheckModeAfterRead] = h.createChoiceProperty("checkModeAfterRead", "Yes;No", group,
                                                            "Verify Read Operations",
                                                            "The CPU mode is checked after each read operation.", "No", 0);
    properties[SupplyPower] = h.createChoiceProperty("supplyPower", "Yes;No", group, "Supply Power",
                                                     "The Kestrix supplies power to the target.", "No", -80);
    properties[DLLVersion] = h.createInfoProperty(group, "DLL Version", "The Kestrix DLL version.");
    properties[FirmwareVersion] = h.createInfoProperty(group, "Firmware Version", "The Kestrix firmware version.");
    properties[HardwareVersion] = h.createInfoProperty(group, "Hardware Version", "The Kestrix hardware version.");
    properties[TargetVoltage] = h.createInfoProperty(group, "Target Voltage", "The target reference voltage.");
    properties[CurrentSpeed] = h.createInfoIntegerProperty(
        "kHz", "Adaptive", group, "Current Speed", "The JTAG/SWD clock frequency the Kestrix is currently using.");
    properties[MaxSWOSpeed] = h.createInfoIntegerProperty("Hz", nullptr, group, "Max SWO Speed",
                                                          "The maximum supported SWO speed.");
    properties[ShowLog] = h.createChoiceProperty("showLog", "Yes;No", group, "Show Log Messages In Output Window",
                                                 "Display the Kestrix log messages to the output window.", "Yes", -70);
    properties[TraceBufferSize] = h.createIntegerProperty("traceBufferSize", 0, 67108864, "Bytes", nullptr, group,
                                                          "Trace Buffer Size", "The size of the trace buffer", 65536, 0);
    properties[LogFile] = h.createFileProperty("KestrixLogFileName", group, "Log File",
                                               "The file to output the Kestrix log to.", nullptr, -60);
    properties[ExcludeFlashCacheRange] = h.createStringProperty("KestrixExcludeFlashCacheRange", group,
                                                                "Exclude Flash Cache Range", excludeHelp, nullptr,
                                                                false, -40);
    properties[UseFlashLoader] = h.createChoiceProperty(
        "KestrixUseFlashLoader", "Yes;No;Auto", group, "Use Built-in Flash Loader",
        "The built-in debug component identify, flash loader and breakpoint support is used.", "Auto", 0);
    properties[UseRTT] = h.createChoiceProperty("KestrixUseRTT", "Yes;No;Auto", group, "Use Built-in RTT support",
                                                "The built-in RTT handling is used", "Auto", 0);
    properties[UseSTRACE] = h.createChoiceProperty("KestrixUseSTRACE", "Yes;No", group, "Use Built-in TRACE support",
                                                   "The built-in trace handling is used", "Yes", 0);
    properties[ExecuteCommand] = h.createStringProperty("KestrixExecuteCommand", group, "Additional Kestrix Options",
                                                        optionsHelp, nullptr, true, -30);
    properties[SerialNumber] = h.createInfoProperty(group, "Serial Number", "The serial number of the connected Kestrix");
    interfaceType = JTAG;
    knownDevice = false;
}

std::string KestrixDebugInterface::text(Property property)
{
    const char *value = callbacks ? callbacks->propertyValue(properties[property]) : nullptr;
    return value ? value : "";
}

void KestrixDebugInterface::setInfo(Property property, const std::string &value)
{
    if (callbacks)
        callbacks->setPropertyValue(properties[property], value.c_str());
}

void KestrixDebugInterface::libraryLog(const char *text)
{
    if (callbacks && text && this->text(ShowLog) == "Yes")
        callbacks->message(text, false);
}

void KestrixDebugInterface::libraryError(const char *text)
{
    if (!text)
        return;
    error.fail("%s", text);
    if (callbacks)
        callbacks->message(text, true);
}

void KestrixDebugInterface::logfn2(const char *format, ...)
{
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    libraryLog(line);
}

std::string KestrixDebugInterface::getDllPath()
{
    const std::string path = text(DLLFile);
    return path.empty() || path == defaultLibraryName ? defaultLibraryPath : path;
}

const char *KestrixDebugInterface::connectionHelpDescription()
{
    return connectionHelp;
}

bool KestrixDebugInterface::canSpecifyTargetInterfaceType(TargetInterfaceType &type)
{
    type = SWD;
    return true;
}

bool KestrixDebugInterface::canListConnections()
{
    return error.guard([&] {
        if (library.loaded() || !library.load(getDllPath()))
            return false;
        auto list = reinterpret_cast<KESTRIXARM_EMU_GetList_t>(library.find("KESTRIXARM_EMU_GetList"));
        probes.assign(32, KestrixProbeRecord{});
        const int count = list ? list(1, probes.data(), 32) : -1;
        probes.resize(count > 0 ? size_t(std::min(count, 32)) : 0);
        library.unload();
        return list != nullptr;
    });
}

bool KestrixDebugInterface::isPresent()
{
    return !library.loaded() && canListConnections() && !probes.empty();
}

const char *KestrixDebugInterface::getConnection(int index)
{
    if (index < 0 || size_t(index) >= probes.size())
        return nullptr;
    const KestrixProbeRecord &probe = probes[size_t(index)];
    char line[256];
    if (probe.connection == 1)
        std::snprintf(line, sizeof line, "USB %d", int(probe.serialNumber));
    else
        std::snprintf(line, sizeof line, "IP %d.%d.%d.%d", probe.address[0], probe.address[1], probe.address[2],
                      probe.address[3]);
    connectionText = line;
    return connectionText.c_str();
}

std::string KestrixDebugInterface::command(const std::string &text, int errorSize)
{
    std::vector<char> reply(size_t(errorSize), 0);
    KESTRIX_CALL(library, KESTRIXARM_ExecCommand)(text.c_str(), reply.data(), errorSize);
    reply.back() = 0;
    return reply.data();
}

bool KestrixDebugInterface::selectProbe(const char *connection)
{
    if (!connection || std::strcmp(connection, "USB") == 0)
        return true;
    if (std::strncmp(connection, "USB", 3) == 0) {
        const char *serial = std::strlen(connection) > 4 ? connection + 4 : "";
        if (KESTRIX_CALL(library, KESTRIXARM_EMU_SelectByUSBSN)(unsigned(std::strtoul(serial, nullptr, 10))) < 0)
            return error.fail("Failed to select Kestrix with USB serial number %s.", serial);
        return true;
    }
    const char *part = std::strlen(connection) > 3 ? connection + 3 : "";
    if (!*part || digitsAndSpaces(part)) {
        if (KESTRIX_CALL(library, KESTRIXARM_EMU_SelectIPBySN)(unsigned(std::strtoul(part, nullptr, 10))) < 0)
            return error.fail("Failed to select to Kestrix with serial number %s.", part);
        return true;
    }
    std::string address = part;
    int port = 19020;
    const size_t space = address.find(' ');
    if (space != std::string::npos) {
        port = int(std::strtol(address.c_str() + space + 1, nullptr, 10));
        address.resize(space);
        if (address.size() > 127)
            return error.fail("IP address %s too long.", address.c_str());
    }
    if (KESTRIX_CALL(library, KESTRIXARM_SelectIP)(address.c_str(), port) < 0)
        return error.fail("Failed to select to Kestrix with IP address %s.", part);
    return true;
}

void KestrixDebugInterface::sendPropertyCommands()
{
    std::vector<std::string> commands;
    if (!text(ScriptFile).empty())
        commands.push_back("scriptfile = \"" + text(ScriptFile) + "\"");
    if (!text(SettingsFile).empty())
        commands.push_back("ProjectFile = \"" + text(SettingsFile) + "\"");
    if (!text(ExcludeFlashCacheRange).empty())
        commands.push_back("ExcludeFlashCacheRange " + text(ExcludeFlashCacheRange));
    commands.push_back(std::string("SetCheckModeAfterRead = ") + (yes(CheckModeAfterRead) ? "1" : "0"));
    if (text(UseFlashLoader) == "Yes")
        commands.push_back("EnableFlashDL");
    else if (text(UseFlashLoader) == "No")
        commands.push_back("DisableFlashDL");
    for (const std::string &line : commands) {
        const std::string reply = command(line);
        if (!reply.empty() && callbacks)
            callbacks->message(reply.c_str(), true);
    }
}

void KestrixDebugInterface::runAdditionalOptions()
{
    const std::string options = text(ExecuteCommand);
    size_t start = 0;
    while (start <= options.size() && !options.empty()) {
        size_t end = options.find(';', start);
        if (end == std::string::npos)
            end = options.size();
        const std::string piece = options.substr(start, end - start);
        if (piece.size() <= 1024) {
            const std::string reply = command(piece);
            if (!reply.empty() && callbacks) {
                callbacks->message(piece.c_str(), false);
                callbacks->message(reply.c_str(), false);
            }
        }
        start = end + 1;
    }
}

bool KestrixDebugInterface::connect(const char *connection, TargetInterfaceType type)
{
    return error.guard([&] {
        interfaceType = type;
        const std::string path = getDllPath();
        if (path.empty())
            return error.fail("The location of the libkestrixarm.so has not been specified, set the %s target "
                              "property to point to the libkestrixarm.so file.",
                              dllFileText);
        struct stat status;
        if (::stat(path.c_str(), &status) != 0)
            return error.fail("The file \"%s\" does not exist, set the %s target property to point to the "
                              "libkestrixarm.so file.",
                              path.c_str(), dllFileText);
        if (!library.load(path))
            return error.fail("Cannot load %s", path.c_str());
        logfn2("Loaded %s", path.c_str());
        try {
            if (!text(LogFile).empty())
                KESTRIX_CALL(library, KESTRIXARM_SetLogFile)(text(LogFile).c_str());
            if (!selectProbe(connection))
                return false;
            command("EnableAutoUpdateFW");
            auto open = KESTRIX_CALL(library, KESTRIXARM_OpenEx);
            auto close = KESTRIX_CALL(library, KESTRIXARM_Close);
            if (const char *failure = open(logfn, errorfn)) {
                close();
                error.fail("%s", failure);
                library.unload();
                return false;
            }
            capabilities = KESTRIX_CALL(library, KESTRIXARM_GetEmuCaps)();
            char firmware[512] = {};
            KESTRIX_CALL(library, KESTRIXARM_GetFirmwareString)(firmware, sizeof firmware);
            firmware[sizeof firmware - 1] = 0;
            setInfo(FirmwareVersion, firmware);
            logfn2("Firmware Version: %s", firmware);
            char version[64];
            int v = KESTRIX_CALL(library, KESTRIXARM_GetDLLVersion)();
            std::snprintf(version, sizeof version, "%d.%.2d%c", v / 10000, (v / 100) % 100, char(96 + v % 100));
            setInfo(DLLVersion, version);
            logfn2("DLL Version: %s", version);
            v = KESTRIX_CALL(library, KESTRIXARM_GetHardwareVersion)();
            std::snprintf(version, sizeof version, "V%d.%.2d", (v / 10000) % 100, (v / 100) % 100);
            setInfo(HardwareVersion, version);
            logfn2("Hardware Version: %s", version);
            if ((capabilities & TargetPower) && yes(SupplyPower)) {
                command("SupplyPower = 1", 1024);
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            KestrixHardwareStatus hardware{};
            KESTRIX_CALL(library, KESTRIXARM_GetHWStatus)(&hardware);
            std::snprintf(version, sizeof version, "%d.%03d", hardware.targetVoltage / 1000, hardware.targetVoltage % 1000);
            setInfo(TargetVoltage, version);
            logfn2("Target Voltage: %s", version);
            std::snprintf(version, sizeof version, "%d", KESTRIX_CALL(library, KESTRIXARM_GetSN)());
            setInfo(SerialNumber, version);
            sendPropertyCommands();
            runAdditionalOptions();
            for (const char *name : connectionFunctions)
                if (!library.find(name))
                    throw HException(std::string("Cannot find ") + name);
        } catch (const HException &missing) {
            // A function the connection needs is missing: the library goes again.
            error.fail("%s", missing.message.c_str());
            library.unload();
            return false;
        }
        webPort = 19080;
        if (auto portFunction = reinterpret_cast<KESTRIX_GetpFunc_t>(library.find("KESTRIX_GetpFunc")))
            if (KestrixPortFunction port = portFunction(33)) {
                unsigned char record[64] = {};
                port(record);
                const unsigned found = record[4] | record[5] << 8;
                if (found)
                    webPort = found;
            }
        cycleCounting = false;
        lastCycleCount = 0;
        identificationCode = 0;
        return true;
    });
}

void KestrixDebugInterface::disconnect()
{
    error.guard([&] {
        if (library.loaded()) {
            auto isOpen = reinterpret_cast<KESTRIXARM_IsOpen_t>(library.find("KESTRIXARM_IsOpen"));
            if (isOpen && isOpen())
                KESTRIX_CALL(library, KESTRIXARM_Close)();
        }
        return true;
    });
    library.unload();
    identificationCode = 0;
}

void KestrixDebugInterface::setSpeed(unsigned kHz)
{
    KESTRIX_CALL(library, KESTRIXARM_SetSpeed)(kHz);
    const unsigned speed = KESTRIX_CALL(library, KESTRIXARM_GetSpeed)() & 0xFFFF;
    if (callbacks)
        callbacks->setPropertyIntValue(properties[CurrentSpeed], int(speed));
}

bool KestrixDebugInterface::setMaximumJTAGFrequency(unsigned hz)
{
    error.guard([&] {
        if ((KESTRIX_CALL(library, KESTRIXARM_GetSpeed)() & 0xFFFF) != 0xFFFF)
            setSpeed(hz ? std::max(1u, hz / 1000) : 0);
        return true;
    });
    return true;
}

std::string KestrixDebugInterface::libraryDeviceName(const char *deviceName, CoreType core)
{
    const std::string coreName = libraryCoreName(core);
    if (!deviceName || !*deviceName)
        return coreName;
    const std::string name = deviceName;
    if (library.loaded() && KESTRIX_CALL(library, KESTRIXARM_DEVICE_GetIndex)(name.c_str()) >= 1)
        return name;
    for (const Alias &alias : deviceAliases)
        if (name == alias.name)
            return alias.libraryName;
    const std::string xmc = xmcAlias(name);
    if (!xmc.empty())
        return xmc;
    if (name.find("LPC43") != std::string::npos)
        return name + "_" + (core == CortexM4 ? "M4" : "M0");
    for (const char *family : {"RM48L5", "RM48L7", "RM48L9"})
        if (name.find(family) != std::string::npos)
            return std::string(family) + "x";
    if (name.find("SAM") != std::string::npos)
        return "AT" + name;
    if (name.find("TMS570") != std::string::npos) {
        for (const char *suffix : {"_ZWT", "_PGE"}) {
            const size_t at = name.find(suffix);
            if (at != std::string::npos)
                return name.substr(0, at);
        }
        return coreName;
    }
    if (name.find("VF6") != std::string::npos)
        return std::string("VF6xx_") + (core == CortexA5 ? "A5" : "M4");
    return coreName;
}

unsigned KestrixDebugInterface::selectDevice(const char *deviceName, CoreType core, bool littleEndian,
                                             unsigned irBitsAfter, unsigned irBitsBefore, unsigned drBitsAfter,
                                             unsigned drBitsBefore)
{
    if (identificationCode)
        return identificationCode;
    const bool ok = error.guard([&] {
        const std::string name = libraryDeviceName(deviceName, core);
        if (!name.empty()) {
            if (hasICEPick(name) && callbacks)
                callbacks->setDebugInterfaceProperty("reset_debug_interface_enabled", 0);
            const std::string reply = command("device = " + name);
            if (!reply.empty() && callbacks)
                callbacks->message(reply.c_str(), false);
            const int index = KESTRIX_CALL(library, KESTRIXARM_DEVICE_GetIndex)(name.c_str());
            if (index >= 1) {
                std::vector<unsigned char> record(2424, 0);
                const uint32_t size = uint32_t(record.size());
                std::memcpy(record.data(), &size, 4);
                KESTRIX_CALL(library, KESTRIXARM_DEVICE_GetInfo)(index, record.data());
                uint32_t flash = 0;
                std::memcpy(&flash, record.data() + 32, 4);
                knownDevice = flash != 0;
            }
        }
        const unsigned irPre = irBitsBefore, drPre = drBitsBefore;
        // The wire functions are the only ones the connection did not bind: without them the
        // library goes, as for any function the connection lacks.
        auto wireFunction = [&](const char *name) {
            void *address = library.find(name);
            if (!address) {
                library.unload();
                throw HException(std::string("Cannot find ") + name);
            }
            return address;
        };
        if (interfaceType == SWD) {
            unsigned mask = 0;
            if (!(capabilities & SerialWire) ||
                (reinterpret_cast<KESTRIXARM_TIF_GetAvailable_t>(wireFunction("KESTRIXARM_TIF_GetAvailable"))(&mask),
                 !(mask & 2))) {
                if (callbacks)
                    callbacks->message("SWD not supported", true);
                return error.fail("SWD not supported");
            }
            reinterpret_cast<KESTRIXARM_TIF_Select_t>(wireFunction("KESTRIXARM_TIF_Select"))(1);
            if (capabilities & SerialWireOutput) {
                uint32_t info[7] = {28};
                KESTRIX_CALL(library, KESTRIXARM_SWO_Control)(3, info);
                if (info[3] && callbacks)
                    callbacks->setPropertyIntValue(properties[MaxSWOSpeed], int(info[2] / info[3]));
            }
        } else {
            if (interfaceType == cJTAG) {
                unsigned mask = 0;
                reinterpret_cast<KESTRIXARM_TIF_GetAvailable_t>(wireFunction("KESTRIXARM_TIF_GetAvailable"))(&mask);
                if (!(mask & 0x80)) {
                    if (callbacks)
                        callbacks->message("cJTAG not supported", true);
                    return error.fail("cJTAG not supported");
                }
                reinterpret_cast<KESTRIXARM_TIF_Select_t>(wireFunction("KESTRIXARM_TIF_Select"))(7);
            }
            if (irPre && drPre)
                KESTRIX_CALL(library, KESTRIXARM_ConfigJTAG)(int(irPre), int(drPre));
        }
        KESTRIX_CALL(library, KESTRIXARM_SetEndian)(littleEndian ? 0 : 1);
        if ((capabilities & AdaptiveClocking) && yes(Adaptive)) {
            KESTRIX_CALL(library, KESTRIXARM_SetSpeed)(65535);
            if (callbacks)
                callbacks->setPropertyIntValue(properties[CurrentSpeed], 0);
        } else {
            setSpeed(unsigned(callbacks ? callbacks->propertyIntValue(properties[Speed]) : 4000));
        }
        if (KESTRIX_CALL(library, KESTRIXARM_Connect)() < 0) {
            if (callbacks)
                callbacks->message("connect failed", true);
            return error.fail("connect failed");
        }
        identificationCode = KESTRIX_CALL(library, KESTRIXARM_GetId)();
        coreType = core;
        if (canLoad() && callbacks) {
            auto info = KESTRIX_CALL(library, KESTRIXARM_GetDebugInfo);
            unsigned value = 0;
            if (core > 99) {
                if (info(270, &value) == 0)
                    callbacks->setDebugInterfaceProperty("set_adiv5_AHB_ap_num", value);
                if (info(268, &value) == 0)
                    callbacks->setDebugInterfaceProperty("component_base", 0xE000E000);
                for (unsigned index : {261u, 262u, 260u})
                    if (info(index, &value) == 0)
                        callbacks->setDebugInterfaceProperty("component_base", value);
            } else if (core >= 12 && core <= 23) {
                if (info(270, &value) == 0)
                    callbacks->setDebugInterfaceProperty("set_adiv5_AHB_ap_num", value);
                if (info(269, &value) == 0)
                    callbacks->setDebugInterfaceProperty("set_adiv5_APB_ap_num", value);
                if (info(268, &value) == 0)
                    callbacks->setDebugInterfaceProperty("component_base", value);
            }
        }
        chain[0] = irBitsBefore;
        chain[1] = irBitsAfter;
        chain[2] = drBitsBefore;
        chain[3] = drBitsAfter;
        downloading = rttStarted = pcSampling = traceRunning = false;
        traceKind = TraceETB;
        traceBytes = 0;
        traceStart = traceEnd = 0;
        codeBreakpoints.clear();
        dataBreakpoints.clear();
        return identificationCode != 0 || error.fail("No identification code was read from the target");
    });
    return ok ? identificationCode : 0;
}

ARMGenericDebugInterface::CoreType KestrixDebugInterface::getCoreType()
{
    unsigned found = 0;
    if (!error.guard([&] {
            found = KESTRIX_CALL(library, KESTRIXARM_CORE_GetFound)();
            return true;
        }))
        return CoreTypeUnknown;
    static const std::pair<unsigned, int> table[] = {
        {0x07FFFFFF, 0}, {0x070000FF, 0}, {0x0700003F, 0}, {0x0700004F, 0}, {0x0700013F, 1}, {0x0700014F, 1},
        {0x070001FF, 1}, {0x09FFFFFF, 3}, {0x090001FF, 3}, {0x092000FF, 3}, {0x092200FF, 3}, {0x094601FF, 4},
        {0x096601FF, 5}, {0x096801FF, 6}, {0x092601FF, 7}, {0x0BFFFFFF, 8}, {0x0B3602FF, 8}, {0x0B3603FF, 8},
        {0x0B36FFFF, 8}, {0x0B3606FF, 9}, {0x0B3607FF, 9}, {0x0B7602FF, 10}, {0x0B7603FF, 10}, {0x0B56FFFF, 10},
        {0x0B76FFFF, 10}, {0x0B7606FF, 11}, {0x0B7607FF, 11}, {0x0C0000FF, 12}, {0x0C0100FF, 14}, {0x0C0200FF, 16},
        {0x1404FFFF, 17}, {0x0F0000FF, 18}, {0x080800FF, 19}, {0x080000FF, 20}, {0x080900FF, 21}, {0x080A00FF, 21},
        {0x080B00FF, 22}, {0x080C00FF, 23}, {0x1406FFFF, 24}, {0x1403FFFF, 25}, {0x1400FFFF, 26}, {0x1405FFFF, 27},
        {0x1401FFFF, 28}, {0x1402FFFF, 29}, {0x060000FF, 100}, {0x010000FF, 102}, {0x03000010, 103},
        {0x03000011, 103}, {0x030000FF, 103}, {0x03000020, 103}, {0x0E0000FF, 104}, {0x0E0100FF, 105},
        {0x060100FF, 106}, {0x0E0200FF, 107}, {0x0E0300FF, 108}, {0x0E0500FF, 109},
    };
    for (const auto &[identifier, type] : table)
        if (identifier == found)
            return CoreType(type);
    return CoreTypeUnknown;
}

bool KestrixDebugInterface::isConnected()
{
    return library.loaded() && error.guard([&] { return KESTRIX_CALL(library, KESTRIXARM_IsConnected)() == 1; });
}

unsigned KestrixDebugInterface::getGenericDebugInterfaceProperty(const char *name)
{
    return name && std::strcmp(name, "kestrix-web-port") == 0 ? webPort : 0;
}

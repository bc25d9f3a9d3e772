#include "GdbServerPropertyClasses.h"
#include "PropertyClassTable.h"

#include "target/options/TargetPropertyRun.h"
#include "settings/PropertyClass.h"

namespace {
const char kPage[] = "Debugging";
const char kGroup[] = "GDB Server Options";
const char kDefaultCommandLine[] = "\"$(KestrixDir)/KestrixGDBServerCLExe\" -device \"$(DeviceName)\" -silent";

PropertyClass *text(const char *key, int type, const char *name, const char *help, const char *value, int order)
{
    return plainPropertyRow(key, type, kPage, kGroup, name, help, value, order);
}

PropertyClass *timeout(const char *key, const char *name, const char *help, int value, int order)
{
    return new PropertyClass(key, PropertyType::Integer, 1, 999, kPage, kGroup, name, help, value, "seconds",
                             QString(), order);
}

PropertyClass *port()
{
    auto *row = new PropertyClass("gdb_server_port", PropertyType::Integer, 0, 65536, kPage, kGroup, "Port",
                                  "The port number to use to connect to the GDB server.", 2331, QString(), QString(), 5);
    row->setPlainDigits(true);
    return row;
}

std::vector<PropertyClass *> makeClasses()
{
    return {
        text("gdb_server_hostname", PropertyType::String, "Host", "The hostname of the GDB server to connect to.",
             "localhost", 1),
        new PropertyClass("gdb_server_type", PropertyType::Enumeration,
                          QStringList{"Kestrix", "OpenOCD", "ST-LINK", "pyOCD", "Custom"}, kPage, kGroup, "Type",
                          "Specifies the type of GDB server being connected to. Kestrix, OpenOCD, ST-LINK and pyOCD "
                          "gdb server implementations are currently supported.",
                          "Kestrix", 2, 1),
        text("gdb_server_command_line", PropertyType::CommandLine, "GDB Server Command Line",
             "The command line to start the gdb server", kDefaultCommandLine, 3),
        new PropertyClass("gdb_server_autostart_server", kPage, kGroup, "Auto Start GDB Server",
                          "Specifies whether a GDB server should be started on connect.", true, 4),
        port(),
        text("gdb_server_reset_command", PropertyType::String, "Reset and Stop Command",
             "The remote GDB server command to use to reset and stop the target.", "reset", 6),
        new PropertyClass("gdb_server_ignore_checksum_errors", kPage, kGroup, "Ignore Checksum Errors",
                          "Specifies whether an incorrect GDB server checksum causes and error.", false, 7),
        new PropertyClass("gdb_server_allow_memory_access_during_execution", kPage, kGroup,
                          "Allow Memory Access During Execution",
                          "Specifies whether memory can be access while target is running. If set to <i>No</i>, "
                          "target will be stopped each time memory is accessed.",
                          true, 8),
        new PropertyClass("gdb_server_register_access", PropertyType::Enumeration,
                          QStringList{"General and Individual", "General Only", "Individual Only"}, kPage, kGroup,
                          "Register Access", "Specifies how registers are accessed", "Individual Only", 9, 0),
        new PropertyClass("gdb_breakpoint_types", PropertyType::Enumeration,
                          QStringList{"Hardware and Software", "Hardware Only", "Software Only"}, kPage, kGroup,
                          "Breakpoint Types", "Specifies the type of breakpoints to use.", "Hardware and Software", 10,
                          0),
        text("gdb_server_log_file", GdbServerPropertyClasses::FileLocation, "Log File",
             "Specifies a file to output a log of GDB server transactions to.", "", 11),
        text("gdb_server_target_xml_file", PropertyType::FileName, "Target XML File",
             "If specified, points to a target.xml file to use in place of file returned by the GDB server.", "", 12),
        timeout("gdb_server_connect_timeout", "Connect Timeout",
                "The length of time in seconds to attempt to connect to server before failing.", 5, 13),
        timeout("gdb_server_read_timeout", "Read Timeout",
                "The length of time in seconds to attempt to read from server before failing.", 60, 14),
        timeout("gdb_server_write_timeout", "Write Timeout",
                "The length of time in seconds to attempt to write to server before failing.", 60, 15),
    };
}
}

const std::vector<PropertyClass *> &GdbServerPropertyClasses::classes()
{
    static const PropertyClassTable table(makeClasses());
    return table.rows();
}

std::vector<std::pair<QString, QString>> GdbServerPropertyClasses::typeDefaults(const QString &type)
{
    struct Defaults
    {
        const char *type, *port, *reset, *memoryAccess, *registerAccess, *commandLine;
    };
    static const Defaults table[] = {
        {"Kestrix", "2331", "reset", "Yes", "Individual Only", kDefaultCommandLine},
        {"OpenOCD", "3333", "reset halt", "Yes", "General and Individual", ""},
        {"ST-LINK", "61234", "reset", "Yes", "General and Individual", ""},
        {"pyOCD", "3333", "reset", "No", "General and Individual", ""},
    };
    for (const Defaults &row : table) {
        if (type != QLatin1String(row.type))
            continue;
        const QString commandLine = QString::fromLatin1(row.commandLine);
        return {{"gdb_server_command_line", commandLine},
                {"gdb_server_autostart_server", commandLine.isEmpty() ? "No" : "Yes"},
                {"gdb_server_port", row.port},
                {"gdb_server_reset_command", row.reset},
                {"gdb_server_allow_memory_access_during_execution", row.memoryAccess},
                {"gdb_server_register_access", row.registerAccess}};
    }
    return {};
}

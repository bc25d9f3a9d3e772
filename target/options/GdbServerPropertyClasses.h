#pragma once
// The GDB server options of the GDB-server target, and the values a change of server type writes.
#include <QString>
#include <utility>
#include <vector>

class PropertyClass;

class GdbServerPropertyClasses
{
public:
    // "file location" rows: a path edited like a file name.
    static constexpr int FileLocation = 18;

    static const std::vector<PropertyClass *> &classes();
    // The project values a change of gdb_server_type to `type` writes, in writing order; none for "Custom".
    static std::vector<std::pair<QString, QString>> typeDefaults(const QString &type);
};

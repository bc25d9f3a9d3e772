#pragma once
// What the call graph window reads from a program's symbol reader: the root functions (called by
// no other function) and the calls each function makes, with where it makes them.
#include <base/core/Path.h>

#include <QStringList>
#include <vector>

class ObjectFileInterface;
class SymbolInformation;

struct CallGraphCall
{
    SymbolInformation *callee = nullptr;
    int32_t line = -1;
    Path file;
    uint64_t address = 0;
};

class CallGraphSource
{
public:
    virtual ~CallGraphSource() = default;
    // The calls of the named functions are left out; false when there are no roots.
    virtual bool beginCallGraph(const QStringList &ignored) = 0;
    // Null after the last root.
    virtual SymbolInformation *nextCallGraphRoot() = 0;
    virtual std::vector<CallGraphCall> callees(SymbolInformation *function, int depth) = 0;
    // Why beginCallGraph found nothing.
    virtual QString callGraphError() = 0;
};

// The call graph of an ELF program's reader; a reader of another kind has none ("Not Implemented").
class CallGraphObjectFile : public CallGraphSource
{
public:
    explicit CallGraphObjectFile(ObjectFileInterface *reader) : reader(reader) {}

    bool beginCallGraph(const QStringList &ignored) override;
    SymbolInformation *nextCallGraphRoot() override;
    std::vector<CallGraphCall> callees(SymbolInformation *function, int depth) override;
    QString callGraphError() override;

private:
    ObjectFileInterface *reader;
};

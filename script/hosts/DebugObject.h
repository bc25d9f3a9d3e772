#pragma once
// The script object "Debug" of the debugger's script interface. installDebugScriptObject defines the object
// with the whole member table (names, indices, argument counts, help keys and help texts), bound to
// a handler class whose call answers each member by its index; debugObjectMethodNames gives the
// names in index order.
#include <QStringList>

class ESClass;
class ESContext;
struct ESObjectRecord;

// Binds "Debug" in the context's global object; returns the object.
ESObjectRecord *installDebugScriptObject(ESContext *context, ESClass *handler);
QStringList debugObjectMethodNames();

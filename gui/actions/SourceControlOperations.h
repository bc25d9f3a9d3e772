#pragma once
// The names and images of the source-control operations, shared by the main window's actions, the
// pending-changes window and the explorer's batches. A code is an operation (0 to 8) with the
// Recursive bit 0x10 and the Immediate bit 0x20.
#include <QIcon>
#include <QString>

// An operation code: the operation in the low bits, Recursive 0x10 and Immediate 0x20 above it.
using SourceControlOperation = int;

// "Commit", "Update", ... "Get" for the code's operation; empty when the code names none.
QString operationName(SourceControlOperation code);
// The operation's own image; a null icon for Lock, Unlock and Get, which have none.
QIcon sourceControlOperationIcon(SourceControlOperation code);
// "SourceControl", the operation's word, then "Immediate" and "Recursive" for the bits set, as one
// word; empty when the code names no operation. The text lives in one buffer that the next call
// overwrites, so callers copy it at once.
const char *sourceControlActionName(SourceControlOperation code);

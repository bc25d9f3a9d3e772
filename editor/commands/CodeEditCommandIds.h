#pragma once
// The number of every editor command, shared by the command enabling, the macro recorder and
// macro playback; the names are the command slots playback runs.
#include <QByteArray>

namespace CodeEditCommand {
enum Id {
    None = 0,
    Cut = 11,
    CutAppend = 12,
    CutLines = 13,
    CutLinesAppend = 14,
    Copy = 17,
    CopyAppend = 18,
    CopyLines = 19,
    CopyLinesAppend = 20,
    CopyMarked = 21,
    CopyMarkedAppend = 22,
    CopyLink = 23,
    Undo = 42,
    Redo = 43,
    UndoAll = 44,
    RedoAll = 45,
    Uppercase = 94,
    Lowercase = 95,
    UppercaseHex = 96,
    Switchcase = 97,
    BookmarkClearAll = 108,
    CheckSyntax = 132,
    SaveState = 131,
    TidyDocument = 133,
    TypedText = 134,
    TypedOverwrite = 135,
};

// The slot name of a command id; empty for ids without a command (and for the typed-text ids).
QByteArray slotName(int id);
} // namespace CodeEditCommand

#pragma once
// The flag bits of an edit group: what the outermost begin prepares and what the end of the group
// does once for everything the commands inside it changed.
enum EditFlag {
    RepaintAll = 0x2,
    ExtendSelection = 0x8,
    ClearSelection = 0x10,
    KeepView = 0x20,
    NoFinished = 0x40,
    ViewMoved = 0x80,
    CentreOnJump = 0x200,
    CloseSuggestions = 0x400,
    ClearBlockSelection = 0x800,
    RowsChanged = 0x1000,
    HoldLineTracking = 0x2000,
    RequestCompletion = 0x4000,
    TypedCharacter = 0x8000,
    ClearSuggestions = 0x10000,
    RequestSignature = 0x20000,
    SignatureWhileTyping = 0x40000,
    RefreshPopup = 0x80000,
    RequestHighlights = 0x100000,
};

#pragma once
// The caret keys that the text editor and the binary editor bind to the same slots: the arrows
// by character, word and line, the line end, the document's ends and the pages, each with Shift
// to extend the selection, and Backspace. Each editor adds its own keys to these.
#include <vector>

struct KeyBinding {
    int key;
    // The slot's signature, as QMetaObject names it.
    const char *slot;
};

const std::vector<KeyBinding> &caretKeyBindings();

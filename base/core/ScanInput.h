#pragma once
// Source of the target scanf engine: a NUL-terminated text, or get/unget callbacks.
// Callers using callbacks derive from it to carry their context.

struct ScanInput
{
    bool fromText = true;
    const char *text = nullptr;
    int (*getCallback)(ScanInput *input) = nullptr;
    void (*ungetCallback)(int character, ScanInput *input) = nullptr;

    // The next byte sign-extended, or -1 at the end (the text position stays on its NUL).
    int get();
    void unget(int character);
};

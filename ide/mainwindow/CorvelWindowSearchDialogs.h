#pragma once
// The main window's search dialogs, made by their first use and then kept with their choices, and
// which editors the C-only navigation commands serve.
class CodeEdit;
class FindFilesDialog;
class FindSymbolDialog;

struct CorvelWindowSearchDialogs {
    // Whether the editor's parser is the C one (the C-only commands).
    static bool usesCParser(const CodeEdit *edit);

    // Made by the first symbol search, then kept.
    FindSymbolDialog *findSymbolDialog = nullptr;
    // Made by the first find in files, then kept with its choices.
    FindFilesDialog *findFilesDialog = nullptr;
};

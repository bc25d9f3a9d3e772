#pragma once
// The catalogue of built-in environment settings: key, type, limits and store of every setting the
// environment settings create, in creation order. Texts, choices and most defaults come from the
// description file; this table holds what the code itself fixes.
#include <QString>
#include <QStringList>

struct BuiltinEnvironmentKey {
    enum Flag {
        Internal = 1,    // never shown: texts "(Internal)", default from this table
        SharedStore = 2, // kept in the store that all releases share
        KeepLines = 4,   // string-list items are kept as typed, blanks and all
        PlainDigits = 8, // a number that names something (a port): its digits stay ungrouped
    };
    const char *key;
    int type;
    int minimum;
    int maximum;
    // An internal key's default; a shown key's when the description file gives none.
    const char *builtinDefault;
    // Set by the code rather than by the description.
    const char *specialValueText;
    const char *suffix;
    int flags;
};

// The single keys, in creation order.
const BuiltinEnvironmentKey *builtinEnvironmentKeys(int &count);

// The per-language, per-variable-window and per-register-window settings: their key is the pattern
// with "%1" replaced by the language or window name.
enum EditorLanguageSetting {
    LanguageTabSize,
    LanguageIndentSize,
    LanguageUseTabs,
    LanguageIndentMode,
    LanguageKeywords,
    LanguageColumnGuides,
    LanguageOnTypeFormatting,
    EditorLanguageSettingCount
};
enum VariableWindowSetting {
    VariableShowAddressColumn,
    VariableShowSizeColumn,
    VariableShowTypeColumn,
    VariableShowMemberFunctions,
    VariableShowDigitSeparator,
    VariableShowStructOffsets,
    VariableWindowSettingCount
};
enum RegisterWindowSetting { RegisterShowAddressColumn, RegisterShowDigitSeparator, RegisterWindowSettingCount };
enum { EditorLanguageCount = 7, VariableWindowCount = 7, RegisterWindowCount = 4 };

const BuiltinEnvironmentKey &editorLanguageKey(EditorLanguageSetting setting);
const BuiltinEnvironmentKey &variableWindowKey(VariableWindowSetting setting);
const BuiltinEnvironmentKey &registerWindowKey(RegisterWindowSetting setting);

// "Default", "Java", "C and C++", "Assembly Language", "XML", "JavaScript", "JSON"; empty outside.
QString editorLanguageName(int language);
// "LocalsWindow" to "Watch4Window"; "Registers1Window" to "Registers4Window".
QString variableWindowName(int window);
QString registerWindowName(int window);


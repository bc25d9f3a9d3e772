#include "ColorScheme.h"

const QStringList &colorSchemeColorNames()
{
    static const QStringList names = {
        "editor-text", "literal", "comment", "keyword", "disassembly", "xml-markup", "control", "operator",
        "register", "function", "fixme", "attention", "lint", "doc-keyword", "doc-argument", "doc-code",
        "xml-attribute", "editor-background", "editor-selection", "find-highlight", "execution-focused-highlight",
        "execution-non-focused-highlight", "brace-match-fill", "brace-match-aligned-connector",
        "brace-match-misaligned-connector", "highlight-cursor-line", "insert-cursor", "overwrite", "guide", "string",
        "string-delimiter", "string-escape", "xml-delimiter", "spelling-error", "line-number",
        "line-number-highlight", "warning", "error", "breakpoint", "bookmark", "fold-rule", "fold-rule-highlight",
        "terminal-black", "terminal-red", "terminal-green", "terminal-yellow", "terminal-blue", "terminal-magenta",
        "terminal-cyan", "terminal-white", "terminal-bright-black", "terminal-bright-red", "terminal-bright-green",
        "terminal-bright-yellow", "terminal-bright-blue", "terminal-bright-magenta", "terminal-bright-cyan",
        "terminal-bright-white", "progress-bar", "value", "value-changed", "address", "warning-highlight",
        "suggestion-highlight", "snippet-highlight", "reference-highlight", "class", "enum", "enum-member", "macro",
        "type", "variable", "text-highlight", "link"};
    return names;
}

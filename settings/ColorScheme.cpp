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

const QStringList &colorSchemeDisplayNames()
{
    static const QStringList names = {
        "Editor Text", "Literal", "Comment", "Keyword", "Disassembly", "XML Markup", "Preprocessor Control",
        "Operator", "Register", "Function", "FIXME", "ATTENTION", "Lint", "DocGen Keyword", "DocGen Argument",
        "DocGen Code/Verbatim", "XML Attribute", "Editor Background", "Editor Selection", "Find Highlight",
        "Focused Execution Line", "Non-focused Execution Line", "Brace-Match Fill", "Brace-Match Connector",
        "Brace-Match Misaligned Connector", "Cursor Line Highlight", "Insert Cursor", "Overwrite Cursor", "Guide",
        "String", "String Delimiter", "String Escape", "XML Delimiter", "Spelling Error", "Line Number",
        "Line Number Highlight", "Warning", "Error", "Breakpoint", "Bookmark", "Fold Rule", "Fold Rule Highlight",
        "Terminal Black", "Terminal Red", "Terminal Green", "Terminal Yellow", "Terminal Blue", "Terminal Magenta",
        "Terminal Cyan", "Terminal White", "Terminal Bright Black", "Terminal Bright Red", "Terminal Bright Green",
        "Terminal Bright Yellow", "Terminal Bright Blue", "Terminal Bright Magenta", "Terminal Bright Cyan",
        "Terminal Bright White", "Progress Bar", "Value", "Value Changed", "Address", "Warning Highlight",
        "Suggestion Highlight", "Snippet Highlight", "Reference Highlight", "Class", "Enum", "Enum Member",
        "Macro", "Type", "Variable", "Text Highlight", "Link"};
    return names;
}

bool isColorSchemeTextEntry(int index)
{
    return (index >= ColorScheme::EditorText && index <= ColorScheme::XmlAttribute) ||
           (index >= ColorScheme::String && index <= ColorScheme::XmlDelimiter) ||
           (index >= ColorScheme::Class && index <= ColorScheme::Variable) || index == ColorScheme::Link;
}

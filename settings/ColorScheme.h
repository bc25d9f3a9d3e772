#pragma once
// A named colour scheme: 74 colour slots, each with foreground, background and bold, italic and
// underline marks, addressed by the slot's index in the fixed table of slot names. The indices are
// also the style numbers of coloured text.
#include <QColor>
#include <QString>
#include <QStringList>

struct ColorSchemeEntry {
    enum Style { Bold = 1, Italic = 2, Underline = 4 };
    int style = 0;
    // Unset (invalid) colours leave the choice to the user of the slot.
    QColor color;
    QColor background;
};

class ColorScheme
{
public:
    enum Flag { Hidden = 1, Fallback = 2 };
    enum Entry {
        EditorText, Literal, Comment, Keyword, Disassembly, XmlMarkup, PreprocessorControl, Operator, Register,
        Function, Fixme, Attention, Lint, DocGenKeyword, DocGenArgument, DocGenCodeVerbatim, XmlAttribute,
        EditorBackground, EditorSelection, FindHighlight, FocusedExecutionLine, NonFocusedExecutionLine,
        BraceMatchFill, BraceMatchConnector, BraceMatchMisalignedConnector, CursorLineHighlight, InsertCursor,
        OverwriteCursor, Guide, String, StringDelimiter, StringEscape, XmlDelimiter, SpellingError, LineNumber,
        LineNumberHighlight, Warning, Error, Breakpoint, Bookmark, FoldRule, FoldRuleHighlight, TerminalBlack,
        TerminalRed, TerminalGreen, TerminalYellow, TerminalBlue, TerminalMagenta, TerminalCyan, TerminalWhite,
        TerminalBrightBlack, TerminalBrightRed, TerminalBrightGreen, TerminalBrightYellow, TerminalBrightBlue,
        TerminalBrightMagenta, TerminalBrightCyan, TerminalBrightWhite, ProgressBar, Value, ValueChanged, Address,
        WarningHighlight, SuggestionHighlight, SnippetHighlight, ReferenceHighlight, Class, Enum, EnumMember,
        Macro, Type, Variable, TextHighlight, Link, EntryCount
    };

    QString name;
    QString inherits;
    int flags = 0;
    ColorSchemeEntry entries[EntryCount];
};

// The slot names in index order, "editor-text" to "link".
const QStringList &colorSchemeColorNames();
// The slot names shown to the user, "Editor Text" to "Link".
const QStringList &colorSchemeDisplayNames();
// Whether a slot styles text runs (foreground, background and marks) rather than giving one colour.
bool isColorSchemeTextEntry(int index);

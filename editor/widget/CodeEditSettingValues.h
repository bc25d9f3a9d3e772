#pragma once
// The values the editor reads from its environment settings, the fonts and metrics derived from
// them, and the kinds those values come in: what painting and the commands consult.
#include <buffer/CodeEditBufferPosition.h>
#include <text/CodeEditTextQueries.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QRawFont>
#include <QStringList>

class CodeEditSettingValues
{
public:
    // Colour-scheme entries the editor paints with.
    enum SchemeEntry {
        EditorTextEntry = 0,
        DisassemblyEntry = 4,
        EditorBackgroundEntry = 17,
        EditorSelectionEntry = 18,
        FindHighlightEntry = 19,
        FocusedExecutionEntry = 20,
        NonFocusedExecutionEntry = 21,
        BraceFillEntry = 22,
        BraceConnectorEntry = 23,
        BraceMisalignedEntry = 24,
        CursorLineEntry = 25,
        InsertCursorEntry = 26,
        OverwriteCursorEntry = 27,
        GuideEntry = 28,
        SpellingErrorEntry = 33,
        LineNumberEntry = 34,
        LineNumberHighlightEntry = 35,
        WarningEntry = 36,
        ErrorEntry = 37,
        BreakpointEntry = 38,
        BookmarkEntry = 39,
        FoldRuleEntry = 40,
        FoldRuleHighlightEntry = 41,
        AddressEntry = 61,
        WarningHighlightEntry = 62,
        SuggestionHighlightEntry = 63,
        SnippetHighlightEntry = 64,
        ReferenceHighlightEntry = 65,
        LinkStyle = 73,
    };
    // The switches of the vertical scroll bar's markers.
    enum ScrollBarMarker { CaretMarker = 1, BreakpointMarker = 2, BookmarkMarker = 4, ErrorMarker = 8, WarningMarker = 16 };
    enum CaretShape { UnderlineCaret = 0, BlockCaret = 1, BarCaret = 2, BlinkingCaret = 4 };
    // Lines longer than this are coloured once per text version and painted from that copy.
    static constexpr int LongLineLength = 4096;
    enum LineNumberMode { NoNumbers = 0, CurrentLineNumber, AllNumbers, Every5Numbers, Every10Numbers, AddressNumbers };
    // The index of setSyntaxHighlight that stands for no highlighting.
    static constexpr int NoHighlighting = 0x9999;
    enum MateMatchingMode { NeverMatch = 0, MatchWhenTyping = 1, AlwaysMatch = 2 };

    // Settings every editor reads alike.
    static int parseCaretStyle(const QString &text);
    static int leftScrollMargin();
    static int rightScrollMargin();
    static int topScrollMargin();
    static int bottomScrollMargin();
    static bool scrollMarginsEnabled();
    // The fill named by "Environment/Bookmark Default Fill".
    static int defaultBookmarkFill();

    // Fonts.
    QFont editorFont;
    QFont styleFonts[8];
    QFont smallFont;
    // The style fonts and the line-number font as raw fonts: monospaced text is drawn from their
    // glyphs at fixed cells, without shaping.
    QRawFont rawStyleFonts[8];
    QRawFont rawSmallFont;
    bool fontSetExplicitly = false;
    int iconGutterWidth = 0;
    int inactiveCodeAlpha = 40;
    double selectionOpacity = 1.0;

    // Metrics and painting settings.
    int lineHeight = 1;
    int ascent = 0;
    double averageCharWidth = 1.0;
    int numberCharWidth = 1;
    int foldGutterWidth = 0;
    int lineNumberMode = AllNumbers;
    bool showWhitespace = false;
    int parseMode = 3;
    int fontRendering = 0;
    bool highlightCursorLine = false;
    bool inactiveShading = true;
    QList<int> columnGuides;
    bool diagnosticIcons = true;
    bool bookmarkedLineOption = false;
    bool breakpointLineOption = false;
    bool showInlineDiagnostics = true;
    // The first and last line of the fold under the mouse, and its view; -1 for none.
    int highlightedFold[2] = {-1, -1};
    int highlightedFoldView = -1;

    // Brace tie.
    struct BraceTie {
        bool active = false;
        QColor colour;
        int firstLine = -1;
        int firstColumn = -1;
        CodeEditBufferPosition buffer[4];
        CodeEditViewPosition view[4];
    } braceTie;

    // Other settings.
    bool ibeamCursor = true;
    bool hideCursorWhenTyping = false;
    int minimumScrollWidth = 0;
    bool showHorizontalBar = true;
    bool showVerticalBar = true;
    bool virtualSpace = false;
    bool tabIndentsDirectives = true;
    int mateMatchingMode = 2;
    bool mateMatchOffScreen = true;
    int defaultLineEndings = 0;
    int scrollBarMarkers = 31;
    int foldPreviewLimit = 30;
    int indentSize = 2;
    int indentMode = 1;
    QStringList languageKeywords;
    bool miniToolbar = false;

    // Caret shapes in insert and overwrite mode.
    int insertCaretStyle = BarCaret | BlinkingCaret;
    int overwriteCaretStyle = BlockCaret | BlinkingCaret;
};

#pragma once
// The editor's small pictures (breakpoints, execution arrow, diagnostics, suggestion kinds) drawn
// at one size, the line height of the editors that use the set, each on first use and then kept.
#include <QPixmap>

#include <memory>

class QPainter;

class CodeEditPixmaps
{
public:
    enum Kind {
        Breakpoint, BreakpointDisabled, BreakpointUnknown, Tracepoint, TracepointDisabled, TracepointUnknown,
        AddressMark, ExecutionArrow, Error, Warning, Note, SuggestionDot, SuggestionFunction, SuggestionField,
        SuggestionModule, SuggestionText, SuggestionTemplate, Hammer, Command, KindCount
    };

    explicit CodeEditPixmaps(int size);
    virtual ~CodeEditPixmaps();
    CodeEditPixmaps(const CodeEditPixmaps &) = delete;
    CodeEditPixmaps &operator=(const CodeEditPixmaps &) = delete;

    int size() const { return side; }
    // Owned by the set; null for a kind outside the table.
    QPixmap *pixmap(int kind);
    // Draws one picture into the square 0..size; an unknown kind draws nothing.
    void draw(QPainter *painter, int kind);

    // The set of the application's monospace font, made at start-up and kept for the run.
    static void createDefaultSet(int size);
    static CodeEditPixmaps *defaultSet();
    // The set an editor of the line height uses: the default set when the size fits, else the
    // editor's own (zoomed font) or the one secondary set, each made on first use.
    static CodeEditPixmaps *pixmapsFor(int lineHeight, bool ownFont, std::unique_ptr<CodeEditPixmaps> &own);
    // After an editor's font changed: sets of another size are dropped and made again when asked.
    static void fontChanged(int lineHeight, bool ownFont, std::unique_ptr<CodeEditPixmaps> &own);

private:
    void drawBreakpoint(QPainter *painter, int kind);
    void drawBox(QPainter *painter, int kind);
    void drawTextKind(QPainter *painter);

    int side;
    QPixmap *pixmaps[KindCount] = {};
};

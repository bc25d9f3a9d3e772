#pragma once
// The source-text editor widget: one or two views of a line buffer, painted with the language
// parser's colours, with the caret, folds, tool tips and the editor's environment settings. Every
// change runs in an edit group, whose outermost end scrolls, repaints and signals once.
#include <commands/CodeEditEditing.h>
#include <commands/CodeEditSelection.h>
#include <find/FindParameters.h>

#include <base/core/Path.h>
#include <project/diagnostics/Bookmark.h>

#include <gui/print/PrintInterface.h>
#include <settings/ColorScheme.h>
#include <settings/SessionObject.h>

#include <QAbstractSlider>
#include <QFile>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRawFont>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class BuildLog;
class BuildLogItem;
class CodeEditFindIncrementalDialog;
class LanguageServerDocument;
namespace LanguageServer {
class Server;
}
class CodeEditParser;
class CodeEditPixmaps;
class CodeSyntaxChecker;
class CodeEditSpellChecker;
class CodeEditView;
class CodeEditViewSplitter;
class ColorSchemes;
class QAction;
class QHelpEvent;
class QMenu;
class QPainter;

class CodeEdit : public QWidget, public CodeEditEditing, public SessionObject, public PrintInterface
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly)
    Q_PROPERTY(bool modified READ isModified)
    Q_PROPERTY(bool canUndo READ canUndo)
    Q_PROPERTY(bool canRedo READ canRedo)
    Q_PROPERTY(bool canEdit READ canEdit)
    Q_PROPERTY(bool canCheckSyntax READ canCheckSyntax)
    Q_PROPERTY(bool canTidyDocument READ canTidyDocument)
    Q_PROPERTY(bool isSaved READ isSaved)
    Q_PROPERTY(int topLine READ topLine WRITE setTopLine)
    Q_PROPERTY(int leftColumn READ leftColumn WRITE setLeftColumn)
    Q_PROPERTY(bool selecting READ selecting)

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

    CodeEdit(QWidget *parent, Qt::WindowFlags flags, int editorKind, bool splittable);
    ~CodeEdit() override;

    // Settings.
    void readSettings();
    void updateFromSetting();
    void applyLanguageSettings();
    virtual void showMiniToolbar(const QPoint &globalPosition);
    static int parseCaretStyle(const QString &text);
    // Language selection: the parser that colours and folds the document (null for plain text),
    // chosen with the syntax checker from the document's path.
    void setParser(CodeEditParser *parser);
    CodeEditParser *parser() const { return buffer.parser; }
    virtual void setPath(const Path &path, bool saved);
    const Path &path() const { return documentPath; }
    CodeSyntaxChecker *syntaxChecker() const { return checker; }
    void setSyntaxChecker(CodeSyntaxChecker *syntaxChecker);
    bool canCheckSyntax() const { return checker != nullptr; }
    // The index of setSyntaxHighlight that stands for no highlighting.
    static constexpr int NoHighlighting = 0x9999;
    // Tells the editor its document's file; the indentation settings follow its suffix.
    void setFileName(const QString &name);

    // The document.
    using CodeEditEditing::setLines;
    virtual void setLines(const QStringList &lines);
    // Disassembly listings: a refresh runs at once while the editor is shown, else when it is
    // shown again during a debug session.
    void requestListingRefresh();
    void refreshListing();
    bool isListingRefreshPending() const { return listingRefreshPending; }
    virtual void clearBreakpointMarkers();

    // Views.
    CodeEditView *view(int index) const { return index == 0 || index == 1 ? views[index] : nullptr; }
    CodeEditViewSplitter *viewSplitter() const { return splitter; }
    CodeEditView *setCurrentView(CodeEditView *view);
    void selectView(int index);
    CodeEditView *currentView() const { return activeView; }
    int currentViewIndex() const;
    int visibleViewCount() const;
    int topLine() const;
    int visibleLineCount() const;
    int leftColumn() const;
    bool isAtTop() const { return topLine() == 0; }
    bool isRowShown(int row) const { return topLine() <= row && row < topLine() + visibleLineCount(); }
    int textAreaWidth() const;
    int textAreaHeight() const;
    int rowOffset(int row, int top) const { return (row - top) * lineHeight; }
    int rowY(int row) const;
    const QVector<qint32> &collapsedList(int viewIndex) const { return buffer.collapsed[viewIndex]; }
    bool showsLastPage();
    QPair<int, int> rowLineRange(int line, int viewIndex);
    bool testCaretVisible(const CodeEditBufferPosition &position, bool center = false, bool noScroll = false);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Painting.
    int lineNumberWidth() const;
    // Where the text area starts: the icon gutter, the line numbers and the fold gutter.
    int leftMargin() const;
    void paintLines(QPainter &painter, const QRect &update, const QRect &geometry, int viewIndex, bool viewHasFocus,
                    int left, int firstRow, int rowCount);
    void paintLine(QPainter &painter, const QRect &update, const QRect &geometry, int lineIndex, int y,
                   CodeEditLine *line, const CodeEditViewPosition &caretView, bool selectionExists, bool debuggerMarkers,
                   int viewIndex, bool viewHasFocus, int caretY, int left, int firstRow);
    void paintStyledText(QPainter &painter, const QRect &geometry, int lineIndex, CodeEditLine *line,
                         const ushort *styled, int y, bool dimmed, bool drawText, bool drawBackgrounds, int left);
    bool isMonospacedLine(int lineIndex, CodeEditLine *line);
    double columnX(CodeEditLine *line, int column, double *width, int left);
    double viewColumnX(CodeEditLine *line, int column, double *width);
    double viewPositionX(const CodeEditViewPosition &position, double *width);
    CodeEditBufferPosition positionAtPoint(const QPoint &point, int firstRow, int left, bool virtualSpace);
    CodeEditBufferPosition positionAt(const QPoint &point, bool virtualSpace);
    QRect wordRect(const CodeEditBufferPosition &position);
    void fillSelection(QPainter &painter, int lineIndex, CodeEditLine *line, const QColor &colour, int y);
    void paintBraceBoxes(QPainter &painter, int lineIndex, CodeEditLine *line, bool outline, bool fill, int y);
    void drawGutterPixmap(QPainter &painter, int y, const QPixmap &pixmap);
    void drawCaret(QPainter &painter, int shape, const QBrush &brush, int y, int x, int width);
    void prepareStyles();
    bool lineHasCode(int lineIndex, CodeEditLine *line);
    // The active scheme's entry; an empty entry without schemes.
    const ColorSchemeEntry &schemeEntry(int index) const;
    QColor schemeColor(int index, const QColor &fallback = QColor()) const;
    bool anyScrollBarMarkers() const { return scrollBarMarkers != 0; }
    // The marker of a line in the vertical scroll bar; invalid for none.
    QColor scrollBarMarkerColor(int lineIndex, CodeEditLine *line) const;

    // Edit groups and scroll margins.
    void requestRepaint();
    static int leftScrollMargin();
    static int rightScrollMargin();
    static int topScrollMargin();
    static int bottomScrollMargin();
    static bool scrollMarginsEnabled();

    // Caret, overwrite mode and focus.
    int currentCaretStyle() const { return isOverwrite() ? overwriteCaretStyle : insertCaretStyle; }
    static QColor caretColor(const CodeEdit *widget, bool notBlock);
    bool isCaretEnabled() const { return caretEnabled; }
    bool setCaretEnabled(bool on, const CodeEditBufferPosition &position);
    static bool isOverwrite();
    void repaintCaretLines();
    void repaintLineInViews(int line);
    void repaintViewScrollBars();
    void refreshViews();
    void setPointerShape(const QCursor &cursor);
    void setPointerMode(int mode);
    void stopPointerSelection();
    static CodeEdit *currentEditor();
    static const QList<CodeEdit *> &focusList();
    static const QList<CodeEdit *> &editors() { return allEditors; }
    static void setEditorPopup(QWidget *popup);
    static void setCompletionPopup(QWidget *popup);
    static void dismissEditorPopup();
    static void dismissEditorCompletionPopup();
    static bool isEditorPopupVisible();
    static bool isCompletionPopupVisible();

    // Session state.
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    // Tool tips, fonts and highlights.
    void viewToolTip(QHelpEvent *event, CodeEditView *view);
    void appendToolTipLine(const QString &text);
    virtual void setEditorFont(const QFont &font);
    void setupFonts();
    void setHighlightSelectedText(bool on);
    void refreshReferenceHighlights();
    void updateMouseCursor(Qt::KeyboardModifiers modifiers);
    void viewWheelEvent(QWheelEvent *event);
    void viewMouseMoveEvent(QMouseEvent *event, CodeEditView *view);

    // Folding.
    bool isFoldingAvailable() const;
    bool isFoldingEnabled() const { return foldGutterWidth != 0; }
    void expandFoldAt(int lineIndex, CodeEditLine *line, int viewIndex);
    void clearCollapsed(int viewIndex);
    void clearAllCollapsed();
    void setFoldGutterWidth(int width);
    void updateFoldGutter();

    // Annotations, diagnostics and build marks.
    void setSnippetAnnotations(CodeEditLine *line, const QList<CodeEditLineAnnotation *> &annotations);
    void clearSnippetAnnotations();
    void updateDiagnosticsVisibility();
    void showAnnotationToolTip(const CodeEditBufferPosition &position, const QPoint &mousePoint, QWidget *widget,
                               const QVariantMap *hover = nullptr);
    virtual void updateBuildMarks();
    // Shows the pop-up for a build-log message at the caret; without one only closes the shown one.
    void showDiagnosticPopup(const BuildLogItem *message = nullptr);
    QWidget *diagnosticPopup() const { return shownDiagnosticPopup; }
    // The build log whose messages mark the editors' lines.
    static void setBuildLog(const BuildLog *log);

    // The action registry the mini toolbar takes its actions from, by identifier.
    static std::function<QAction *(const QString &)> actionRegistry;
    // The shortcut of the quick-fix command, offered in diagnostic tool tips.
    static QString quickFixShortcutText;

    // Members of the widget.
    QFile file;
    QString fileName;
    QString openedFromFile;
    QString codecName;
    const int editorKind;
    const bool splittable;
    QMap<int, QByteArray> keyMap;
    QFont editorFont;
    QFont styleFonts[8];
    QFont printFont;
    QFont smallFont;
    // The style fonts and the line-number font as raw fonts: monospaced text is drawn from their
    // glyphs at fixed cells, without shaping.
    QRawFont rawStyleFonts[8];
    QRawFont rawSmallFont;
    QTimer autoRecoveryTimer;
    QTimer blinkTimer;
    QTimer mouseTimer;
    QTimer semanticTokenTimer;
    QMenu *includeFilesMenu;
    QMenu *gotoFunctionMenu;
    QMenu *gotoBookmarkMenu;
    QMenu *gotoBreakpointMenu;
    bool fontSetExplicitly = false;
    QPointer<QAbstractSlider> zoomControl;
    int iconGutterWidth = 0;
    int inactiveCodeAlpha = 40;
    double selectionOpacity = 1.0;
    bool ready = false;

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
    static bool inactiveDimmingAllowed;
    // The fills of bookmarked and breakpoint lines, shared by all editors.
    static QColor markedLineColour;
    static QColor breakpointLineColour;
    QList<int> columnGuides;
    bool diagnosticIcons = true;
    bool bookmarkedLineOption = true;
    bool breakpointLineOption = true;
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
    bool editReadOnly = true;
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

    // Caret.
    int insertCaretStyle = BarCaret | BlinkingCaret;
    int overwriteCaretStyle = BlockCaret | BlinkingCaret;
    bool caretPhase = false;
    bool dragCaretShown = false;
    CodeEditBufferPosition dropPosition;
    QTimer dragTimer;
    int pointerMode = 0;
    bool movedSincePress = false;
    QPoint lastMousePosition{-1, -1};

    // Tool tips.
    QString tipText;
    // Counts changes of the line marks the vertical scroll bars show.
    int marksGeneration = 0;
    static int bookmarkPaletteLine;

public:
    // The line the margin's bookmark palette was opened for, shared by all editors.
    static void setBookmarkPaletteLine(int line) { bookmarkPaletteLine = line; }
    // Adds a bookmark of the colour (a fill style id) at the line, or removes it with id 0.
    virtual void setBookmarkAt(int line, int id);
    virtual void clearBookmarkAt(int line);

    // Document properties and command enabling.
    enum LineEndingMode { CrLfEndings = 0, LfEndings = 1, CrEndings = 2, UndecidedEndings = 3 };
    bool isReadOnly() const { return readOnly != Writable; }
    bool isModified() const { return modified; }
    // Whether editing commands may run: never when read-only for good, by the setting for a
    // read-only file.
    virtual bool canEdit() const;
    // XML and the solution and project files written in it can be tidied.
    bool canTidyDocument() const;
    // The document has a file of its own and the file exists now.
    bool isSaved() const;
    // Whether the editor command of the id can run now.
    virtual bool isActionEnabled(int id) const;
    void refreshReadOnlyState();
    // A state of 2 (read-only for good) is kept unless forced.
    void setReadOnlyState(int state, bool force);
    int lineEndingMode() const { return lineEnding; }
    // The pending repeat count, or 1; cleared by the call.
    int takeArgument();
    int argument() const { return numericArgument; }
    int tabSize() const { return columns.tabSize; }
    void bumpEditCount() { ++editCount; }
    int editCounter() const { return editCount; }
    int locatedLine() const { return locatedLineIndex; }
    void setLocatedLine(int line) { locatedLineIndex = line; }
    bool isEditorKind(int kind) const { return editorKind == kind; }
    bool isClosing() const { return closing; }
    virtual int lineCount() const { return buffer.lineCount(); }
    // Drops the icon sets drawn for the old line height or colours.
    void releasePixmaps();
    // The program-wide switches of the "Text Editor" settings.
    static int cutAction;
    static int copyAction;
    static int undoMode;
    static bool dragDropEditing;
    static void readProgramSwitches();

    // Language-server requests and diagnostics.
    LanguageServerDocument *languageServerDocument() const { return serverDocument.get(); }
    // Binds the document to a server (null for none); requests go out only while its process runs.
    void setLanguageServer(LanguageServer::Server *server);
    // Announces the document open with its whole text: 1 and 3 as "c", 2 as "cpp".
    void sendDidOpen(int language);
    void requestCompletion(bool explicitly);
    void requestSignatureHelp();
    // One semantic-token request 250 ms after the last of a burst of calls.
    void scheduleSemanticTokenRequest();
    // The one-line label of a declaration's text, appended with its line; the text is emptied.
    static void addFunctionLabel(QString &text, int line, QVector<QPair<int, QString>> &list);
    QString bufferText() const { return text(); }
    QPointer<CodeEditView> hoverView;
    QPoint hoverPoint;

    // Commands that hand the caret's word or selection to other parts of the IDE.
    void setHighlightPattern(const QRegExp &pattern, bool wholeWord);
    void setHighlightPatternFlags(const QRegExp &pattern, int findFlags) { setHighlightPattern(pattern, findFlags & FindParameters::WholeWord); }
    void setHighlightText(const QString &text, bool wholeWord);
    void clearHighlightPattern() { setHighlightPattern(QRegExp(), false); }
    bool hasHighlightPattern() const { return !highlightPattern.isEmpty() && highlightPattern.isValid(); }
    // The functions of the document by line, as the go-to-function menu found them.
    QVector<QPair<int, QString>> functionList;
    // 0x7FFFFFFF when there is no next function; -1 when there is no previous one.
    int nextFunctionLine() const;
    int previousFunctionLine() const;
    // The breakpoint state of a line (0 none, 1 enabled, 2 disabled) and its extra flag, cached in its flags.
    int breakpointState(int line, CodeEditLine *lineObject, bool &flag);
    static void clearAllBreakpointMarkers();
    // Adds the "Folding" submenu of the fold commands when folding is on.
    void addFoldingMenu(QMenu *menu);

    // Go-to menus, bookmarks and occurrence marks.
    // The breakpoint state a line caches: 0 none, 1 to 3 a breakpoint.
    static int lineBreakpointState(const CodeEditLine *line) { return int((line->flags & CodeEditLine::BreakpointKindMask) >> 15); }
    // The fill named by "Environment/Bookmark Default Fill".
    static int defaultBookmarkFill();
    // The bookmarks (line from 0, fill) of the document kept outside the editor; none without a bookmarks window.
    virtual QList<QPair<int, int>> bookmarksInFile() const { return {}; }
    void reloadBookmarks();

    // Delimiter matching.
    enum MateMatchingMode { NeverMatch = 0, MatchWhenTyping = 1, AlwaysMatch = 2 };
    // The next (or previous) match of the expression from the column of the line, going on through
    // the following (or preceding) lines while the budget of lines lasts; -1 budget is no limit.
    bool searchLines(QRegExp &expression, bool forward, int &column, int &line, CodeEditLine *&lineCursor, int &budget);
    // The delimiter nearest the caret and its partner; the positions are those after a closing
    // delimiter and before an opening one.
    void findMatchingDelimiter(CodeEditBufferPosition &delimiter, CodeEditBufferPosition &partner, bool limitToView,
                               bool &found);
    // Recomputes the connector between the delimiter at the caret and its partner after c was typed or reached.
    void updateMateHighlight(QChar c);

    // Find.
    // The search options of the settings with the newest texts of the find and replace histories.
    static FindParameters currentFindParameters();
    // The matches of the highlight pattern in the document, and which of them the selection is (from 1; 0 for none).
    int highlightMatchCount();
    int highlightMatchIndex();
    bool isFindOpen() const { return isFindShown(); }
    // Where the caret is, for the navigation history: the document, the caret line from 1 and its text.
    Bookmark currentLocation() const;
    CodeEditFindIncrementalDialog *findIncrementalDialog() const;

    // Printing and closing.
    void prepare(const PrintContext &context) override;
    void setPageLayout(const PrintContext &context) override;
    int pageCount() override;
    // The page count, and the remainder of the line count plus a page less one line by the page's lines.
    int pageCount(int &remainder);
    void printPage(int page) override;
    void finish() override;
    int linesPerPage() const { return pageLines; }
    // Asks whether to save a modified document: 1 saved or unmodified, 0 discard, -1 cancel.
    virtual int maybeSave();

    // Backups and auto-recovery.
    // Whether the document differs from its file: its undo position is not the saved one.
    virtual bool isDocumentModified() const { return undoPosition() != savedPosition; }
    // Starts the backup cycle when the document became modified, ends it when it no longer is.
    void updateBackupState();
    void startBackupTimer();
    bool isBackupActive() const { return backupActive; }
    QFile backupFile;

    // Undo and redo, clipboard and case commands.
    // Marks the document as saved: nothing differs from the file any more.
    virtual void markSaved();

public slots:
    // Closes the editor once the save query agreed; tells the language server the document closed.
    bool close(bool force = false);

public slots:
    // Writes the backup of the modified document.
    void autoRecoveryTimeout();
    // Deletes the backups older than "Text Editor/Auto Recovery Keep Time" days.
    static void removeExpiredAutoRecoveryFiles();

public slots:
    void help();
    virtual void markAllSelected();
    // Opens the template with its "%1" replaced by the selection or the word at the caret.
    void executeQuery(const QString &urlTemplate);
    QString makeString(const QString &text);
    QString makeComment(const QString &text);
    QString makeHTML(const QString &text);
    virtual void camelcase();
    virtual void splitcase();
    virtual void toggleBreakpoint();
    virtual void toggleBreakpointEnable();
    virtual void deleteBreakpoint();

public slots:
    void gotoBreakpointMenuAboutToShow();
    void gotoBookmarkMenuAboutToShow();
    void bookmarkToggle();
    virtual void bookmarkToggle(int fill);
    void markAll();
    // Bookmarks every line with a match of the parameters, at most once a line.
    virtual void markAll(FindParameters parameters);

public slots:
    void showSuggestions();
    void controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers);
    // The server's id of the request; 0 when no server runs.
    int sendLanguageServerSemanticTokenRequest();

public slots:
    void viewWhitespace();
    void setLineNumberingMode(int mode);
    // An entry of the encoding list without its "Default" entry; used when the document is next written.
    void setTextCodecByIndex(int index);

public slots:
    void toggleReadOnly();
    void setLineEndingCR() { lineEnding = CrEndings; }
    void setLineEndingLF() { lineEnding = LfEndings; }
    void setLineEndingCRLF() { lineEnding = CrLfEndings; }
    void setArgument0() { setArgument(0); }
    void setArgument1() { setArgument(1); }
    void setArgument2() { setArgument(2); }
    void setArgument3() { setArgument(3); }
    void setArgument4() { setArgument(4); }
    void setArgument5() { setArgument(5); }
    void setArgument6() { setArgument(6); }
    void setArgument7() { setArgument(7); }
    void setArgument8() { setArgument(8); }
    void setArgument9() { setArgument(9); }
    virtual void setTabSize(int size);
    void decreaseTabSize();
    void increaseTabSize();
    void setFontSize(int points);

public slots:
    // A language by its place among the registered names, or NoHighlighting.
    void setSyntaxHighlight(int index);

public slots:
    // Selects the next match from the position and returns whether there was one.
    virtual bool find(const CodeEditBufferPosition &position, const QString &text, FindParameters parameters);
    virtual void findNext();
    virtual void findPrev();
    virtual void findNextSelected();
    virtual void findPrevSelected();
    virtual void findIncremental();
    void findIncrementalDialogClosed();
    // The full find dialog belongs to the find-and-replace commands; the editor itself has none.
    virtual void findDialog() {}

public slots:
    bool confirmEditable() override { return CodeEditEditing::confirmEditable(); }
    void undo() { CodeEditEditing::undo(); }
    void redo() { CodeEditEditing::redo(); }
    void undoAll() { CodeEditEditing::undoAll(); }
    void redoAll() { CodeEditEditing::redoAll(); }
    void uppercase() { CodeEditEditing::uppercase(); }
    void lowercase() { CodeEditEditing::lowercase(); }
    void uppercaseHex() { CodeEditEditing::uppercaseHex(); }
    void switchcase() { CodeEditEditing::switchcase(); }
    void selectWord() override { CodeEditEditing::selectWord(); }
    void copyLink();
    void bookmarkClearAll();
    virtual void clear();
    // Runs the recorded macro on this editor, unless a recording is under way.
    void playRecording();

public slots:
    // A name chosen in the bookmark palette: "Clear" or a palette colour.
    void setBookmark(const QString &name);
    void settingChanged(const QString &key);
    void splitWindow();
    void setTopLine(int row);
    void setLeftColumn(int column);
    virtual void setMarginsEnabled(bool on);
    virtual void setTopMargin(int lines);
    virtual void setBottomMargin(int lines);
    virtual void setLeftMargin(int columns);
    virtual void setRightMargin(int columns);
    void visibleLinesChanged(CodeEditView *view);
    void visibleLinesChanged();
    // After lines were added or removed, and after the widest line changed: the scroll ranges follow.
    void linesChanged();
    void columnsChanged();
    void scrollTop();
    void scrollMiddle();
    void scrollBottom();
    void preview(int row);
    void scrollWindow(int lines);
    void tieBraces(const QList<CodeEditSelection> &braces);
    void toggleColumnGuide();
    void caretOff();
    void caretOn();
    void blinkSlot();
    virtual void setOverwrite(bool on);
    virtual void overwriteToggle();
    void expandFold();
    void expandFoldRecursively();
    void expandAllFolds();

signals:
    void help(const QString &text);
    // Asks the main window to open the address in the external browser.
    void openUrlRequested(const QString &url);
    void message(const QString &text);
    void note(const QString &text);
    void error(const QString &text);
    // Asks the main window for find in files.
    void findInFilesRequested();
    void readOnlyFileEdit();
    void textCopied(const QString &text);
    void numberOfLinesChanged(int line, int delta);
    void numberOfColumnsChanged(int columns, int delta);
    void finished();
    void editorFocused();
    void marginTipRequested(CodeEdit *edit, int line);
    void dataTipRequested(CodeEdit *edit, int line, const QString &expression);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Hooks of the neighbouring subsystems; the defaults stand for none of them being there.
    // 0 no debug session, 2 or 3 a session that is running or stopped.
    virtual int debugState() const { return 0; }
    virtual bool debuggerMarkersOn() const { return false; }
    virtual int executionLine() const { return -1; }
    // The file name the debugger knows the document by; empty when it knows none.
    virtual QString debuggerFileName() const { return QString(); }
    virtual bool debuggerHasAddress(int) const { return false; }
    // The address shown on a line in address numbering, and the digits it takes; -1 for none.
    virtual qint64 lineAddress(int) const { return -1; }
    virtual int addressDigits() const { return 8; }
    // The breakpoints window's side: the state of a line from 1 and its flag, and setting it.
    // Without a breakpoints window the editor keeps the state in its own marks.
    virtual int readBreakpointState(int lineNumber, bool &flag);
    virtual void setBreakpointState(int line, int state);
    // The debugger's listing for the current location; none without a debugger.
    virtual QStringList listingLines() { return QStringList(); }
    void showEvent(QShowEvent *event) override;
    // Called by painting when the view shows rows past the document.
    virtual void visibleLinesHook() {}
    // Sends a hover request for the position; false when no language server takes it.
    virtual bool requestHover(const CodeEditBufferPosition &position, CodeEditView *view, const QPoint &point);
    virtual void requestReferenceHighlights();
    bool isFindShown() const override;
    // Whether the editor's document has a language server in use.
    virtual bool hasLanguageServer() const;
    // The pixmap of a gutter icon by its number; a null pixmap draws nothing.
    virtual QPixmap gutterPixmap(int number) const;
    virtual void focusLost() {}

    // CodeEditTextQueries and CodeEditEditing
    void selectionChanged() override { requestRepaint(); }
    CodeEditViewGeometry viewGeometry() const override;
    void editGroupOpened(int flags) override;
    void editGroupClosing(int &flags) override;
    void editGroupClosed(int flags) override;
    void editEnded(int passed, bool outermost) override;

private:
    // The styled-text walk shared by measuring and hit-testing: calls back with each run's text,
    // its buffer start column, its font and its width, until the callback answers false.
    template <typename RunVisitor> void forEachRun(CodeEditLine *line, RunVisitor visit);
    int runVariant(int style, int attributes) const;
    QFont runFont(int style, int attributes) const { return styleFonts[runVariant(style, attributes)]; }
    // Draws text of one character per cell from the raw font's glyphs; only the characters
    // between the two x limits are drawn. False, drawing nothing, when the font lacks a character.
    bool drawCells(QPainter &painter, const QPointF &baseline, const QString &text, const QRawFont &font, double cell,
                   double fromX, double toX) const;
    void paintFoldMarker(QPainter &painter, int lineIndex, CodeEditLine *line, int y, int viewIndex);
    void paintLineNumber(QPainter &painter, int lineIndex, CodeEditLine *line, int y, bool viewHasFocus,
                         bool selectionExists);
    void paintSquiggles(QPainter &painter, CodeEditLine *line, int y);
    void paintInlineDiagnostic(QPainter &painter, CodeEditLine *line, int y);
    void findLinks(CodeEditLine *line, const ushort *styled);
    QString foldPreview(int line, bool &truncated);
    QString expressionAt(const CodeEditBufferPosition &position, int &start, int &end) const;
    void applyScrollBarSwitch(const char *key, int marker);
    void shiftOnScroll(int &flags);
    CodeEditView *createView(int index);
    // Writes the column guides of the document's language.
    void setGuidesSetting(const QString &text);

    static QList<CodeEdit *> allEditors;
    static CodeEditSpellChecker *spellChecker;

    CodeEditView *views[2] = {nullptr, nullptr};
    CodeEditView *activeView = nullptr;
    CodeEditViewSplitter *splitter = nullptr;
    bool caretEnabled = false;
    CodeEditLine *snippetLine = nullptr;
    bool diagnosticsKept = false;
    QPointer<QWidget> shownDiagnosticPopup;

    // Edit group state.
    CodeEditBufferPosition startCaret;
    int startColumnCount = 0;
    bool caretNearTop = false;
    bool caretNearBottom = false;
    bool pendingTieRepaint = false;
    bool inactiveShadingChanged = false;
    struct LongLineColours {
        struct Switch {
            int column;
            int style;
            int attributes;
        };
        const CodeEditLine *line = nullptr;
        qint32 changes = -1;
        int tabWidth = 0;
        bool whitespace = false;
        int lineCount = -1;
        QVector<ushort> styled;
        QVector<Switch> switches;
    } longLineColours;
    // The styled text of a long line from a display column on, for the given number of columns.
    QVector<ushort> longLineWindow(CodeEditLine *line, int first, int count);
    // The icon set of a font of the editor's own (a zoomed one); the shared sets serve the others.
    mutable std::unique_ptr<CodeEditPixmaps> ownPixmaps;
    QPointer<CodeEditFindIncrementalDialog> incrementalFind;
    void setArgument(int digit);
    int lineEnding = UndecidedEndings;
    int numericArgument = 0;
    int editCount = 0;
    int locatedLineIndex = -1;
    bool closing = false;
    std::unique_ptr<LanguageServerDocument> serverDocument;
    bool listingRefreshPending = false;
    QPainter *printPainter = nullptr;
    QFont printFonts[8];
    int printLineSpacing = 1;
    int printAscent = 0;
    int pageTop = 0;
    int pageBottom = -1;
    int pageLines = 0;
    bool backupActive = false;
    int backedUpPosition = 0;
    int savedPosition = 0;
    void discardBackup();
    Path documentPath;
    // Given with the path: the document has a file of its own.
    bool hasFile = false;
    CodeSyntaxChecker *checker = nullptr;
    // A find command: the parameters from the settings with the given bits set and cleared.
    void repeatFind(int set, int clear);
    void findSelected(bool backwards);
    // A font read from the settings is not written back to them.
    bool readingSettings = false;
};

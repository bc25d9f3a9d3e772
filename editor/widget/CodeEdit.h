#pragma once
// The source-text editor widget: one or two views of a line buffer, painted with the language
// parser's colours, with the caret, folds, tool tips and the editor's environment settings. Every
// change runs in an edit group, whose outermost end scrolls, repaints and signals once.
// The widget holds the Qt slots and signals and what needs the widget; the command steps, the
// views and the painting stand in the layers below it (CodeEditPainting and the ones it builds
// on), and its state in the parts beside them.
#include "CodeEditInputState.h"
#include "CodeEditPainting.h"
#include "CodeEditPrintState.h"
#include "CodeEditProgramWide.h"
#include "CodeEditRepaintState.h"
#include "CodeEditWidgetParts.h"

#include <documents/Edit.h>
#include <lsp/ClientInterface.h>
#include <lsp/LanguageServerRange.h>

#include <base/core/FindParameters.h>
#include <base/core/Path.h>
#include <project/diagnostics/Bookmark.h>

#include <gui/print/PrintContext.h>
#include <gui/print/PrintInterface.h>
#include <gui/shell/SpotlightInterface.h>
#include <gui/shell/URLInterface.h>

#include <QFont>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

class BuildLogItem;
class CodeEditDocument;
class CodeEditDocumentPrompt;
class CodeEditFormatting;
class CodeEditFindDialog;
class CodeEditFindIncrementalDialog;
class CodeEditParser;
class CodeEditPixmaps;
class CodeEditSuggestion;
class CodeEditLanguageServerSuggestion;
class CodeEditWidgetPrompt;
class CodeSyntaxChecker;
class LanguageServerDocument;
namespace LanguageServer {
class Server;
}
class CodeEditView;
class QAction;
class QContextMenuEvent;
class QHelpEvent;
class QIODevice;
class QTextCodec;

class CodeEdit : public QWidget,
                 public Edit,
                 public PrintInterface,
                 public SpotlightInterface,
                 public URLInterface,
                 public LanguageServer::TextDocumentInterface,
                 public CodeEditPainting,
                 public CodeEditProgramWide,
                 public CodeEditWidgetParts,
                 public CodeEditInputState,
                 public CodeEditRepaintState,
                 public CodeEditPrintState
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
    // Painting reads the views and the neighbouring subsystems' hooks.
    friend class CodeEditPainting;

public:
    CodeEdit(QWidget *parent, Qt::WindowFlags flags, int editorKind, bool splittable);
    ~CodeEdit() override;

    // Settings.
    void readSettings();
    void updateFromSetting();
    void applyLanguageSettings();
    // The indentation mode from the language's "Indent Mode" text, or the server's on-type formatting.
    void updateIndentMode();
    // The language's own keywords go to the parser, which colours them as keywords.
    void handKeywordsToParser();
    // Language selection: the parser that colours and folds the document (null for plain text),
    // chosen with the syntax checker from the document's path.
    void setParser(CodeEditParser *parser);
    CodeEditParser *parser() const { return lines.parser; }
    virtual void setPath(const Path &path, bool saved);
    Path path() const;
    CodeSyntaxChecker *syntaxChecker() const { return checker; }
    void setSyntaxChecker(CodeSyntaxChecker *syntaxChecker);
    // A checker for the file's type, or a project that can compile the file.
    virtual bool canCheckSyntax() const;
    // Tells the editor its document's file; the indentation settings follow its suffix.
    void setFileName(const QString &name);
    // The document's path; without a file on disk (the flag clear) it is an untitled editor's title.
    void setFilePath(const Path &path, bool exists);
    // True once the document was loaded from or saved under a file; an untitled editor's title is no file.
    bool hasFile() const;

    // The document.
    using CodeEditEditing::setLines;
    virtual void setLines(const QStringList &lines);
    // The text's lines, split at line feeds with empty parts kept, replace the document's.
    void showText(const QString &text);
    // Disassembly listings: a refresh runs at once while the editor is shown, else when it is
    // shown again during a debug session.
    void requestListingRefresh();
    void refreshListing();
    bool isListingStale() const { return listingStale; }
    // A listing that has never been fetched waits for the editor to be shown during a debug session.
    void markListingStale() { listingStale = true; }
    virtual void clearBreakpointMarkers();

    // The margin's line numbers; the addresses of a disassembly (mode 5) stay once set.
    void setLineNumberMode(int mode);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Edit groups.
    void requestRepaint();

    // Caret, overwrite mode and focus.
    int currentCaretStyle() const { return isOverwrite() ? overwriteCaretStyle : insertCaretStyle; }
    static QColor caretColor(const CodeEdit *widget, bool notBlock);
    bool isCaretEnabled() const { return caretEnabled; }
    bool setCaretEnabled(bool on, const CodeEditBufferPosition &position);
    void repaintCaretLines();
    void repaintLineInViews(int line);
    void repaintViewScrollBars();
    void refreshViews();
    void setPointerShape(const QCursor &cursor);
    void setPointerMode(int mode);
    void stopPointerSelection();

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

    // Annotations, diagnostics and build marks.
    void setSnippetAnnotations(CodeEditLine *line, const QList<CodeEditLineAnnotation *> &annotations);
    void clearSnippetAnnotations();
    // Clears the snippet fields and forgets their line; nothing without one.
    void dropAnnotationLine() override;
    void updateDiagnosticsVisibility();
    void showAnnotationToolTip(const CodeEditBufferPosition &position, const QPoint &mousePoint, QWidget *widget,
                               const QVariantMap *hover = nullptr);
    // Marks the lines of the build log's error, warning and note messages for this file, clearing
    // the other lines' marks; the window calls it, a variant refines the marks in updateBuildMarks.
    void updateBuildAnnotations();
    virtual void updateBuildMarks();
    // Shows the pop-up for a build-log message at the caret; without one only closes the shown one.
    void showDiagnosticPopup(const BuildLogItem *message = nullptr);
    QWidget *diagnosticPopup() const { return shownDiagnosticPopup; }


    // Tool tips.
    QString tipText;
    // Counts changes of the line marks the vertical scroll bars show.
    int marksGeneration = 0;

public:
    // A bookmark of the fill (a fill style id) for the file at the line and the caret column,
    // through the bookmarks list; fill 0 removes the line's bookmark.
    virtual void setLineBookmark(int line, int fill);
    virtual void clearLineBookmark(int line);
    // Only the line's mark: its bookmark flag with the fill, both cleared by fill 0.
    void setLineBookmarkMark(int line, int fill);


    // Lifecycle, accessors and the editor interfaces ------------------------------------------------
    qint64 fileSize() const override;
    int lineCount() const override { return lines.lineCount(); }
    Path filePath() const override;
    // A state of 2 (read-only for good) is kept unless forced.
    void setReadOnly(int state, bool force) override;
    bool isModified() const override;
    bool isReadOnly() const override { return readOnly != Writable; }
    // Marks the document as saved: nothing differs from the file any more.
    void markSaved() override;
    // Whether editing commands may run: never when read-only for good, by the setting for a
    // read-only file.
    bool canEdit() const override;
    QString caretPositionText() const override;
    using QWidget::close;
    // After the save question; drops the backup on a discard, tells the language server the
    // document closed, and deletes the editor later when asked to and the close went through.
    bool close(bool alsoDelete) override;
    void setTitle(const QString &title) override { setWindowTitle(title); }
    bool isCommandEnabled(int command) const override { return isActionEnabled(command); }
    // Printing: the page layout, the page count (with the remainder of the line count plus a page
    // less one line by the page's lines) and one page in the scheme's colours.
    void prepare(const PrintContext &context) override;
    void setPageLayout(const PrintContext &context) override;
    int pageCount() override;
    int pageCount(int &remainder);
    void printPage(int page) override;
    void finish() override;
    void search(const QString &text, HistoryManager *results) override { spotlightFind(text, results); }
    // Where the caret is, for the navigation history: the document, the caret line from 1 and its text.
    Bookmark historyBookmark() override;
    void flushPendingRepaints();

    // The document road ---------------------------------------------------------------------------
    bool load(const Path &path) override;
    virtual bool loadWithEncoding(const QString &path, const QString &encodingName);
    virtual bool readFile(const QString &path);
    virtual bool writeAs(const QString &path);
    virtual bool writeCopy(const QString &path);
    // The save-time clean-ups, then the text.
    virtual void writeDocument(QIODevice *device);
    // Trailing-space deletion, tabs to spaces or spaces to tabs and formatting, as the settings ask,
    // in one undo step.
    void cleanUpForSave();
    // Formats the document (or the selected lines) with clang-format, applying its output when it
    // ends unless the text was edited meanwhile.
    void runClangFormat(bool selectedLines);
    virtual void writeText(QIODevice *device);
    virtual bool checkEncodingLoss(bool ask);
    // The codec the document's encoding names, else the one "Text Editor/Default Codec" names.
    QTextCodec *textCodec() const;
    // Reports on the status line and in a message box.
    virtual void reportFileError(const QString &heading, const QString &text);
    // Answers the document's questions in place of message boxes and file dialogs; null restores them.
    void setDocumentPrompt(CodeEditDocumentPrompt *answers);
    CodeEditDocument &textDocument() const { return *document; }

    // Auto-recovery and compare to disk -------------------------------------------------------------
    // After the modified state may have changed: arms the backup timer, or discards the copy.
    void discardBackup();
    // The next backup after the set minutes; none while the setting is 0.
    void startAutoRecoveryTimer();
    // The first backup of a cycle follows the first change within seconds, so a crash soon after
    // it loses nothing; the ones after it come at the setting's interval.
    static constexpr int kFirstBackupDelay = 5000;
    bool isBackupArmed() const { return backupArmed; }
    unsigned long long backupPosition() const { return backupUndoPosition; }

    // Document properties and command enabling ------------------------------------------------------
    // XML and the solution and project files written in it can be tidied.
    bool canTidyDocument() const;
    // The document has a file of its own and the file exists now.
    bool isSaved() const;
    // Whether the editor command of the id can run now.
    virtual bool isActionEnabled(int id) const;
    int lineEndingMode() const;
    int tabSize() const { return columns.tabSize; }
    void bumpEditCount() { ++editCount; }
    int editCounter() const { return editCount; }
    // The located (execution-point) line, from 0; -1 for none.
    int locatedLine() const { return locatedLineIndex; }
    // 0 a text editor, 2 a disassembly view.
    int editorKind() const { return kindOfEditor; }
    void setEditorKind(int kind) { kindOfEditor = kind; }
    bool isEditorKind(int kind) const { return kindOfEditor == kind; }
    bool isClosing() const { return closing; }
    // Drops the icon sets drawn for the old line height or colours.
    void releasePixmaps();

    // Language-server requests and diagnostics.
    LanguageServerDocument *languageServerDocument() const { return serverDocument.get(); }
    // Binds the document to a server (null for none); requests go out only while its process runs.
    void setLanguageServer(LanguageServer::Server *server);
    // Announces the document open with its whole text: 1 and 3 as "c", 2 as "cpp".
    void sendDidOpen(int language);
    // After the file name changed: the document leaves its server and opens on the one the main
    // window assigns to the file now, if any.
    void rebindLanguageServer();
    void requestCompletion(bool explicitly);
    void requestSignatureHelp();
    // The editor is its document's client: the server's answers and notifications come here, in
    // read batches that open with beginUpdate and close with endUpdate, which repaints once.
    void handleResult(const QString &method, const JSON::Value &result, int id) override;
    void handleLanguageServerResult(const QString &method, const JSON::Value &result, int id);
    void handleNotification(const QString &method, const JSON::Value &params) override;
    void handleLanguageServerNotification(const QString &method, const JSON::Value &params);
    // The text as the parser colours it: each run is the mark U+FDD0, its colour class as one
    // character, then its text; null without a parser.
    QString colourText(const QString &text) const;
    void beginUpdate() override;
    void endUpdate() override;
    // One semantic-token request 250 ms after the last of a burst of calls.
    void scheduleSemanticTokenRequest();
    void refreshSemanticTokens() override;
    // The one-line label of a declaration's text, appended with its line; the text is emptied.
    static void addFunctionLabel(QString &text, int line, QVector<QPair<int, QString>> &list);
    QString bufferText() const { return text(); }
    QPointer<CodeEditView> hoverView;
    QPoint hoverPoint;

    // Commands that hand the caret's word or selection to other parts of the IDE.
    void setHighlightPattern(const QRegExp &pattern, bool wholeWord);
    void setHighlightPatternFlags(const QRegExp &pattern, int findFlags) { setHighlightPattern(pattern, findFlags & SearchWholeWord); }
    void clearHighlightPattern() { setHighlightPattern(QRegExp(), false); }
    bool hasHighlightPattern() const { return !highlightPattern.isEmpty() && highlightPattern.isValid(); }
    // The breakpoint state of a line (0 none, 1 enabled, 2 disabled) and its extra flag, cached in its flags.
    int breakpointState(int line, CodeEditLine *lineObject, bool &flag);
    // Sets the 0-based line's state in the breakpoints window (the editor keeps none itself).
    virtual void setLineBreakpointState(int line, int state);
    // Adds the "Folding" submenu of the fold commands when folding is on.
    void addFoldingMenu(QMenu *menu);

    // Go-to menus, bookmarks and occurrence marks.
    // The breakpoint state a line caches: 0 none, 1 to 3 a breakpoint.
    static int cachedBreakpointState(const CodeEditLine *line) { return int((line->flags & CodeEditLine::BreakpointKindMask) >> 15); }
    // The bookmarks (line from 0, fill) of the document kept outside the editor; none without a bookmarks window.
    virtual QList<QPair<int, int>> bookmarksInFile() const;
    void reloadBookmarks();

    // Delimiter matching.
    // Recomputes the connector between the delimiter at the caret and its partner after c was typed or reached.
    void updateMateHighlight(QChar c);

    // The incremental find bar.
    bool isFindOpen() const { return isFindShown(); }
    CodeEditFindIncrementalDialog *findIncrementalDialog() const;

public slots:
    // Formatting, tidying and syntax checking.
    void sourceFormat();
    void tidyDocument();
    void checkSyntax();

public slots:
    // The document road.
    void setText(const QString &text);
    bool save() override;
    bool saveAs();
    bool saveCopyAs();
    bool saveAndClose();
    void insertFile();
    // Auto-recovery and compare to disk.
    void autoRecoveryTimeout();
    // Deletes the copies older than "Text Editor/Auto Recovery Keep Time" days.
    static void removeExpiredAutoRecoveryFiles();
    void compareToDisk();

public slots:
    void help();
    virtual void markAllSelected();
    // Opens the template with its "%1" replaced by the selection or the word at the caret.
    void executeQuery(const QString &urlTemplate);
    QString makeString(const QString &text);
    QString makeComment(const QString &text);
    QString makeHTML(const QString &text);
    virtual void toggleBreakpoint();
    virtual void toggleBreakpointEnable();
    virtual void deleteBreakpoint();
    // The language-server requests go out through the main window; without a position they are
    // for the selection's top-left corner, or the caret.
    virtual void goToDefinition(const CodeEditBufferPosition &position);
    void goToDefinition();
    virtual void goToDeclaration(const CodeEditBufferPosition &position);
    void goToDeclaration();
    void findReferences();
    void renameSymbol();
    void switchSourceHeader();
    // Hands the whole text and the file to the main window's script runner.
    void runScript();
    // The debugger's Run To and Set Next Statement for the caret line; false without a debugger
    // file or when the debugger refuses.
    virtual bool setRunToBreakpoint();
    virtual bool setNextStatement();

public slots:
    void gotoBreakpointMenuAboutToShow();
    void gotoBookmarkMenuAboutToShow();
    void bookmarkToggle();
    virtual void bookmarkToggle(int fill);
    // Bookmarks every line with a match of the parameters, at most once a line; only within the
    // selection while the find dialog's "Replace in selection" box is on.
    virtual void markAll(FindParameters parameters);
    // The expression at the caret to the watch and breakpoint windows.
    void addToWatch();
    void removeFromWatch();
    // The shared "Delete Watch" command, which names the word at the caret while an editor has the focus.
    void deleteWatch();
    // The memory of the expression at the caret in the current memory window.
    void locateMemory();
    void quickWatch();
    void setExpressionBreakpoint();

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
    void setLineEndingCR();
    void setLineEndingLF();
    void setLineEndingCRLF();
    virtual void setTabSize(int size);
    void decreaseTabSize();
    void increaseTabSize();
    void setFontSize(int points);

public slots:
    // A language by its place among the registered names, or NoHighlighting.
    void setSyntaxHighlight(int index);

public slots:
    virtual void findNextSelected();
    virtual void findPrevSelected();
    virtual void findIncremental();
    void findIncrementalDialogClosed();

public:
    // Selects the length characters from the column on the caret's line as a find does.
    void selectMatch(int column, int length);

public slots:
    bool confirmEditable() override { return CodeEditEditing::confirmEditable(); }
    void undo() { CodeEditEditing::undo(); }
    void redo() { CodeEditEditing::redo(); }
    void undoAll() { CodeEditEditing::undoAll(); }
    void redoAll() { CodeEditEditing::redoAll(); }
    void copyLink();
    void bookmarkClearAll();
    virtual void clear();
    // Runs the recorded macro on this editor, unless a recording is under way.
    virtual void playRecording();

public slots:
    // A name chosen in the bookmark palette: "Clear" or a palette colour.
    void setBookmark(const QString &name);
    virtual void settingChanged(const QString &key);
    void splitWindow();
    virtual void setTopLine(int row);
    virtual void setLeftColumn(int column);
    virtual void setMarginsEnabled(bool on);
    virtual void setTopMargin(int lines);
    virtual void setBottomMargin(int lines);
    virtual void setLeftMargin(int columns);
    virtual void setRightMargin(int columns);
    virtual void showMiniToolbar(const QPoint &globalPosition);
    void visibleLinesChanged(CodeEditView *view);
    void visibleLinesChanged();
    // After lines were added or removed, and after the widest line changed: the scroll ranges follow.
    virtual void linesChanged();
    void columnsChanged();
    void scrollTop();
    void scrollMiddle();
    void scrollBottom();
    void preview(int row);
    virtual void scrollWindow(int lines);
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

    // Lifecycle.
    virtual void spotlightFind(const QString &text, HistoryManager *results);

signals:
    // The document road.
    void loaded(Edit *editor);
    void saved(Edit *editor);
    void renamed(Edit *editor);

    // Suggestion, signature and code-action pop-ups -------------------------------------------------
public:
    // The code templates that the text before the caret starts, appended to the list.
    void collectTemplateSuggestions(QList<CodeEditSuggestion *> &list);
    // Inserts the suggestion as one undo step; signature help follows a callable one.
    void applySuggestion(CodeEditSuggestion *suggestion);
    // Where a pop-up below a position goes: the left end of its character one line down, global.
    QPoint globalPointBelow(const CodeEditBufferPosition &position);
    // The start of the identifier (letters, digits, "_") that ends at the caret.
    int identifierStartAtCaret() const;
    // The icon set of this editor's line height: the default set, its own once zoomed, else the shared one.
    CodeEditPixmaps *pixmaps() const;
    // The pixmap of a gutter icon by its number; a null pixmap draws nothing.
    virtual QPixmap gutterPixmap(int number) const;

public slots:
    // The quick fixes of the (line, annotation) pairs, listed below the position.
    void quickFix(const QList<QPair<int, const CodeEditLineAnnotation *>> &annotations,
                  const CodeEditBufferPosition &position, bool withPositions);
    void quickFix(const CodeEditBufferPosition &position);
    // The selection's fixes, else the caret's, else the whole document's.
    void quickFix();
    void goTo(const LanguageServer::Position &position);

private:
    void showServerSuggestions(const QVector<CodeEditLanguageServerSuggestion> &items);
    void showLocalSuggestions(bool explicitly);
    // What the end of an outermost edit group asks of the pop-up and the language server.
    void popupFollowUps(int flags);

    // Caret movement and selection ---------------------------------------------------------------
public:
    void setCaretPosition(const CodeEditBufferPosition &position, bool noClamp = false) override;

public slots:
    virtual void charLeft();
    virtual void charLeftNoWrap();
    virtual void charLeftExtend();
    virtual void charLeftBlockExtend();
    virtual void charRight();
    virtual void charRightNoWrap();
    virtual void charRightExtend();
    virtual void charRightBlockExtend();
    virtual void wordLeft();
    virtual void wordLeftExtend();
    virtual void wordLeftEnd();
    virtual void wordLeftEndExtend();
    virtual void wordRight();
    virtual void wordRightEnd();
    virtual void wordRightExtend();
    virtual void wordRightEndExtend();
    virtual void lineUp();
    virtual void lineUpExtend();
    virtual void lineUpBlockExtend();
    virtual void lineUpChunk();
    virtual void lineDown();
    virtual void lineDownExtend();
    virtual void lineDownBlockExtend();
    virtual void lineDownChunk();
    virtual void downLine();
    virtual void pageUp();
    virtual void pageUpExtend();
    virtual void pageDown();
    virtual void pageDownExtend();
    virtual void topOfWindow();
    virtual void topOfWindowExtend();
    virtual void bottomOfWindow();
    virtual void bottomOfWindowExtend();
    virtual void scrollUp();
    virtual void scrollDown();
    virtual void lineScrollUp();
    virtual void lineScrollDown();
    virtual void moveCaretYToVisibleArea();
    virtual void lineStart();
    virtual void lineStartFirstNonSpace();
    virtual void lineStartToggle();
    virtual void lineStartToggleExtend();
    virtual void textStart();
    virtual void lineEnd();
    virtual void lineEndExtend();
    virtual void lineNextEnd();
    virtual void insertLineBelow();
    virtual void limitCursor();
    virtual void documentStart();
    virtual void documentStartExtend();
    virtual void documentEnd();
    virtual void documentEndExtend();
    virtual void matchDelimiter();
    virtual void matchDelimiterExtend();
    virtual void selectAll();
    virtual void selectLine();
    virtual void selectWord();
    virtual void selectBlock();
    virtual void swapAnchors();
    virtual void ensureCaretVisible(bool centre);
    virtual void ensureCaretVisible() { ensureCaretVisible(false); }
    // The Return key: splits the line and indents the new one like the line above.
    virtual void enter();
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


    // Line editing -------------------------------------------------------------------------------
public slots:
    virtual void deleteBack();
    virtual void deleteForward();
    virtual void del();
    virtual void deleteWordLeft();
    virtual void deleteWordRight();
    virtual void deleteWord();
    virtual void deleteLine();
    virtual void deleteStartOfLine();
    virtual void deleteEndOfLine();
    virtual void deleteSentence();
    void joinLines();
    void joinLinesWithoutSpace();
    virtual void transposeLines();
    virtual void transposeWords();
    virtual void duplicateLine();
    virtual void insertLineAbove();
    virtual void breakLine();
    virtual void moveSelectedLineUp();
    virtual void moveSelectedLineDown();


    // Find and replace ---------------------------------------------------------------------------
public:
    // The open find dialog; null when it is closed.
    CodeEditFindDialog *findDialogWindow() const;

public slots:
    virtual bool find(const CodeEditBufferPosition &position, const QString &text, const FindParameters &parameters);
    virtual void replaceNext();
    virtual void replaceAll(const FindParameters &parameters);
    void replaceAll();
    virtual void findNext();
    virtual void findPrev();
    virtual void find();
    virtual void findDialog();
    virtual void replace();
    void markAll();

protected:
    bool isFindShown() const override { return !openFindDialog.isNull() || !incrementalFind.isNull(); }

private:
    void runFindDialog(bool replaceMode);
    QPointer<QObject> openFindDialog;


    // Indentation, tabs and comments -------------------------------------------------------------
public slots:
    virtual void tab();
    virtual void backtab();
    virtual void lineIndent();
    virtual void lineOutdent();
    void insertHardTab();
    virtual void tabify();
    virtual void tabify(int first, int last);
    virtual void untabify();
    virtual void untabify(int first, int last);
    virtual void commentSelection();
    virtual void uncommentSelection();
    virtual void toggleCommentSelection();


    // Keyboard, mouse, context menus and macro playback -----------------------------------------
public:
    // The key combination of an event: the key code with Shift, Control and Alt added.
    static int keyCombination(const QKeyEvent *event);
    // Overwrites the typed text at the caret: on every row of a multi-line block, else over as
    // many of the caret line's characters.
    void overwriteText(const QString &text);
    // Smart mode: re-indents the caret line from the nesting depths, after a newline or after typing.
    void smartIndentCaretLine(bool afterNewline);
    virtual void mouseMoved(QMouseEvent *event, QWidget *view);
    // A press or double-click left of the text area.
    virtual void marginClicked(QMouseEvent *event);
    // The action a modified click runs (kinds 1 and 4 to 11); null for none.
    virtual QAction *mouseActionFor(int kind);
    virtual void showTextSizePopup(const QPoint &globalPosition);
    virtual void showContextMenu(QContextMenuEvent *event);
    virtual void showMarginMenu(QContextMenuEvent *event);
    virtual void showFindChoicePopup(bool functions);
    // The text-area menu, built and kept as the open menu but not run.
    QMenu *createContextMenu();
    virtual void uppercaseWord();
    virtual void lowercaseWord();
    virtual void switchCaseWord();
    void setSplitBoxState(QWidget *box, int state);
    // The print font in its eight weights and slants, and the largest line spacing and ascent of them.
    void preparePrintFonts(const PrintContext &context);

public slots:
    void mouseTick();
    void decreaseTextSize();
    void increaseTextSize();
    void restoreTextSize();
    void saveTextSize();
    void includeFilesMenuAboutToShow();
    void gotoFunctionMenuAboutToShow();
    virtual void findMethod();
    virtual void findInclude();
    void joinWindow();
    void toggleSplitWindow();
    void setFormatterStyle(int index);

signals:
    // The context menu's requests to the debugger and the project explorer.
    void editBreakpoint();
    void locateDisassembly();
    void addFileToProject(const QString &project);

protected:
    bool event(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The suggestion list's side of its keys; the pop-up answers them.
    virtual bool hasCurrentSuggestionRow() const;
    // Inserts the list's current suggestion (or the first one) in an edit group; false when none was taken.
    virtual bool insertCurrentSuggestion(bool orFirst);
    // Runs a drag of the text out of the editor to its end; the action it ended with.
    virtual Qt::DropAction execTextDrag(const QString &text);

private:
    bool moveToSnippetPlaceholder(int key);
    bool handleSuggestionKey(QKeyEvent *event, int key);
    void typeText(const QString &text);
    // Whether a keystroke's step joins the typing step before it, by the undo mode.
    bool typingMerges(const QString &text, const CodeEditTransaction *previous) const;
    void mergeTypingStep(CodeEditTransaction *previous);
    // A recorded keystroke played back: inserted or overwritten as recorded, merged as typing is.
    void replayTyping(const QString &text, bool overwrite);
    void runClickAction(QAction *action, const QPoint &globalPosition);
    int clickKind(const QMouseEvent *event) const;
    // The identifier run around a column, or the one character there.
    CodeEditSelection wordAround(const CodeEditBufferPosition &position) const;
    // One point larger up to 36 points, or smaller down to 6; nothing at the limit.
    void zoomIn();
    void zoomOut();
    // The first and last line of the fold region a line belongs to; -1 for none.
    std::pair<int, int> foldRegionAt(int line);
    // The text size slider with the button that makes the size permanent; the slider is the zoom control.
    QWidget *createTextSizeStrip(QWidget *parent, const char *name, Qt::WindowFlags flags);


    // Case conversion ----------------------------------------------------------------------------
public slots:
    void uppercase();
    void lowercase();
    void uppercaseHex();
    void switchcase();
    virtual void camelcase();
    virtual void splitcase();

private:
    // A case slot: the word at the caret when nothing is selected, then the operation.
    void caseCommand(int number, int kind, void (CodeEdit::*operation)(), void (CodeEdit::*wordOperation)() = nullptr);


    // Clipboard commands and the clipboard ring --------------------------------------------------
public:
    virtual void cutSelection(bool append);
    virtual void cutLine(bool append);
    void cutMarkedLines(bool append);
    virtual void copy(bool append);
    virtual void copyLines(bool append);
    void copyMarked(bool append);
    void pasteText(int number, const QString &text);
    // The status message, unless an edit group is open.
    void emitMessage(const QString &text);

private:
    // The end every copy shares: the clipboard, the ring's signal and the status message.
    void finishCopy(const QString &text, bool append, bool block, const QString &message);

public slots:
    void cut();
    void cutAppend();
    void cutLines();
    void cutLinesAppend();
    virtual void cutMarked();
    virtual void cutMarkedAppend();
    void copy();
    void copyAppend();
    void copyLines();
    void copyLinesAppend();
    void copyMarked();
    void copyMarkedAppend();
    virtual void paste();
    virtual void pasteAsString();
    virtual void pasteAsComment();
    virtual void pasteAsHTML();
    virtual void convertToString();
    virtual void convertToHTML();
    virtual void pasteAll();
    virtual void cycleClipboardRing();

signals:
    void textCut(const QString &text);

protected:
    bool clipboardHoldsBlock() const override;


    // Go to line, functions and bookmarks --------------------------------------------------------
public:
    // The line of the next function after the caret line (INT_MAX for none) or of the last one
    // before it (-1 for none).
    int functionLineNear(bool next) const;

public slots:
    virtual void gotoLine();
    virtual void gotoLine(int line);
    virtual void gotoLine(int line, int column);
    virtual void gotoLine(int line, const QString &text);
    virtual void gotoLine(int line, int column, const QString &text);
    virtual void gotoLineAndSelect(int line, const QString &text);
    virtual void putCursorOn(const QString &text);
    virtual void putCursorOn(int column, int length);
    virtual void findNextFunction();
    virtual void findPrevFunction();
    virtual void bookmarkNext();
    virtual void bookmarkPrev();
    virtual void bookmarkFirst();
    virtual void bookmarkLast();

protected:
    // The document's functions as (line, name), sorted by line; the language server's analysis fills it.
    virtual QVector<QPair<int, QString>> functionList() const;
    // The document's include directives as (line, included name), in line order.
    virtual QVector<QPair<int, QString>> includeList() const;


    // Folding commands ---------------------------------------------------------------------------
public slots:
    void collapseFold();
    void collapseFoldRecursively();
    void collapseAllFolds();
    void collapseFolds(int level);
    void collapseLevel1Folds() { collapseFolds(1); }
    void collapseLevel2Folds() { collapseFolds(2); }
    void collapseLevel3Folds() { collapseFolds(3); }
    void collapseLevel4Folds() { collapseFolds(4); }
    void collapseLevel5Folds() { collapseFolds(5); }
    void collapseLevel6Folds() { collapseFolds(6); }
    void collapseLevel7Folds() { collapseFolds(7); }
    void collapseLevel8Folds() { collapseFolds(8); }
    void collapseLevel9Folds() { collapseFolds(9); }
    void toggleFold();
    void toggleAllFolds();


    // Markup and wrapping ------------------------------------------------------------------------
public:
    void wrapInTag(const QString &tag);

public slots:
    void surround(const QString &opening, const QString &closing);
    virtual void cast(const QString &type);
    void horizontalLine();
    void bold() { wrapInTag(QStringLiteral("b")); }
    void italic() { wrapInTag(QStringLiteral("i")); }
    void underline() { wrapInTag(QStringLiteral("u")); }
    void superscript() { wrapInTag(QStringLiteral("sup")); }
    void subscript() { wrapInTag(QStringLiteral("sub")); }
    void bulletList() { wrapInTag(QStringLiteral("ul")); }
    void numberedList() { wrapInTag(QStringLiteral("ol")); }
    void listItem() { wrapInTag(QStringLiteral("li")); }
    void heading1() { wrapInTag(QStringLiteral("h1")); }
    void heading2() { wrapInTag(QStringLiteral("h2")); }
    void heading3() { wrapInTag(QStringLiteral("h3")); }
    void heading4() { wrapInTag(QStringLiteral("h4")); }
    void heading5() { wrapInTag(QStringLiteral("h5")); }
    void heading6() { wrapInTag(QStringLiteral("h6")); }

private:
    // The opening text before the selection and the closing text after it; the caret after both.
    void insertAroundSelection(const QString &opening, const QString &closing);


    // Text layout --------------------------------------------------------------------------------
public slots:
    virtual void sortAscending();
    virtual void sortDescending();
    virtual void alignLeft();
    virtual void alignRight();
    virtual void center();
    virtual void columnize();
    virtual void columnTidy();
    virtual void deleteTrailingWhitespace();

signals:
    void help(const QString &text);
    // Asks the main window to open the address in the external browser.
    void openUrlRequested(const QString &url);
    void readOnlyFileEdit();
    void textCopied(const QString &text);
    void numberOfLinesChanged(int line, int delta);
    void numberOfColumnsChanged(int columns, int delta);
    void message(const QString &text);
    void note(const QString &text);
    void error(const QString &text);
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
    virtual int debugState() const;
    // On while a session knows the document and it is not modified, so the marks match the program.
    virtual bool debuggerMarkersOn() const;
    // The file name the debugger knows the document by; empty when it knows none.
    virtual QString debuggerFileName() const;
    // Whether the 1-based line has code.
    virtual bool debuggerHasAddress(int line) const;
    // The address shown on a line in address numbering, and the digits it takes; -1 for none.
    virtual qint64 lineAddress(int line) const;
    // The program's digits of a target address.
    virtual int addressDigits() const;
    // The breakpoints window's side: the state of the 0-based line (0 none, 1 and 2 a breakpoint)
    // and its trace flag. A source editor asks for its file's line + 1.
    virtual int lineBreakpointState(int line, bool &trace);
    // A listing's line has the breakpoint of its address, and sets it; none for a line without one.
    int lineAddressBreakpointState(int line, bool &trace);
    void setLineAddressBreakpointState(int line, int state);
    // The breakpoints window keeps the state: the next paint asks it again.
    void forgetBreakpointState(int line);
    // The debugger's listing for the current location; none without a debugger.
    virtual QStringList listingLines() { return QStringList(); }
    void showEvent(QShowEvent *event) override;
    // Called by painting when the view shows rows past the document.
    virtual void visibleLinesHook() {}
    // Sends a hover request for the position; false when no language server takes it.
    virtual bool requestHover(const CodeEditBufferPosition &position, CodeEditView *view, const QPoint &point);
    virtual void requestReferenceHighlights();
    // Whether the editor's document has a language server in use.
    virtual bool hasLanguageServer() const;
    virtual void focusLost() {}

    // CodeEditTextQueries and CodeEditEditing
    void selectionChanged() override { requestRepaint(); }
    CodeEditViewGeometry viewGeometry() const override;
    void editGroupOpened(int flags) override;
    void editGroupClosing(int &flags) override;
    void editGroupClosed(int flags) override;
    void editEnded(int passed, bool outermost) override;
    // The first change since the editor was last marked saved: the backup cycle starts and the IDE is told.
    void noteModified() override;

private:
    QString foldPreview(int line, bool &truncated);
    QString expressionAt(const CodeEditBufferPosition &position, int &start, int &end) const;
    void applyScrollBarSwitch(const char *key, int marker);
    // Keeps the caret in view; returns the flags of a scroll, if one was made.
    int shiftOnScroll(int flags);
    // The group's repaint when only text changes asked for one: the rows of the lines touched.
    // False when the change may have moved rows, so that everything is repainted instead.
    bool repaintTouchedLines();
    // Every view's text and gutter, and the scroll bars whose picture changed.
    void repaintTextAreas();
    void dropSelection();
    CodeEditView *createView(int index);
    // Writes the column guides of the document's language.
    void setGuidesSetting(const QString &text);


    bool caretEnabled = false;
    CodeEditLine *snippetLine = nullptr;
    bool diagnosticsKept = false;
    QPointer<QWidget> shownDiagnosticPopup;

    // The icon set of a font of the editor's own (a zoomed one); the shared sets serve the others.
    mutable std::unique_ptr<CodeEditPixmaps> ownPixmaps;
    QPointer<CodeEditFindIncrementalDialog> incrementalFind;
    int editCount = 0;
    bool closing = false;
    std::unique_ptr<LanguageServerDocument> serverDocument;
    std::unique_ptr<CodeEditFormatting> formatting;
    bool listingStale = false;
    // The editor's formatter, with the settings, the file and the window's answers of this moment.
    CodeEditFormatting &formatter();
    CodeSyntaxChecker *checker = nullptr;
    void findSelected(bool backwards);
    // A font read from the settings is not written back to them.
    bool readingSettings = false;


protected:
    // The document road.
    void connectDocument();
    // What every save ends with; a copy (not adopted) leaves the document's own state alone. Write
    // as and write copy rename, whatever name they wrote.
    bool finishSave(bool written, bool adopt, bool renames);
    std::unique_ptr<CodeEditWidgetPrompt> documentPrompt;
    std::unique_ptr<CodeEditDocument> document;
    unsigned long long savedUndoPosition = 0;
    // Auto-recovery.
    bool backupArmed = false;
    unsigned long long backupUndoPosition = 0;
};

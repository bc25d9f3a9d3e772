#pragma once
// What every editor of the program shares: the list of live editors and their focus order, the
// one tip and suggestion pop-up, the program-wide switches of the "Text Editor" settings and the
// hooks through which the IDE's other windows answer the editors.
#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class BuildLog;
class CodeEdit;
class CodeEditSpellChecker;
class QAction;
class QWidget;
class SourceLineDebugger;

class CodeEditProgramWide
{
public:
    static CodeEdit *currentEditor();
    static const QList<CodeEdit *> &focusList();
    static const QList<CodeEdit *> &editors() { return allEditors; }
    // Insert or overwrite mode, one for all editors.
    static bool isOverwrite();

    // The one tip pop-up and the one suggestion pop-up of all editors.
    static void setEditorPopup(QWidget *popup);
    static void setCompletionPopup(QWidget *popup);
    static void dismissEditorPopup();
    // Hides the suggestion pop-up and keeps it, hidden, as the spare; the guarded pointer clears.
    static void dismissEditorCompletionPopup();
    // The pop-up last dismissed, handed over once (null when none is left).
    static QWidget *takeSpareCompletionPopup();
    static bool isEditorPopupVisible();
    static bool isCompletionPopupVisible();
    // The shown tip and suggestion pop-ups; null when none is.
    static QWidget *tipPopup();
    static QWidget *suggestionPopup();

    // The build log whose messages mark the editors' lines.
    static void setBuildLog(const BuildLog *log);
    static void clearAllBreakpointMarkers();
    // The line the margin's bookmark palette was opened for.
    static void setBookmarkPaletteLine(int line) { bookmarkPaletteLine = line; }

    // The action registry the mini toolbar takes its actions from, by identifier.
    static std::function<QAction *(const QString &)> actionRegistry;
    // The shortcut of the quick-fix command, offered in diagnostic tool tips.
    static QString quickFixShortcutText;
    // How deep the main window's counted event processing is inside a running operation; unset for none.
    static std::function<int()> operationDepth;
    // The debug session as the source editors see it; unset or null while the IDE has none.
    static std::function<SourceLineDebugger *()> sourceDebugger;

    static bool inactiveDimmingAllowed;
    // The fills of bookmarked and breakpoint lines.
    static QColor markedLineColour;
    static QColor breakpointLineColour;
    // The program-wide switches of the "Text Editor" settings.
    static int cutAction;
    static int copyAction;
    static int undoMode;
    static bool dragDropEditing;
    static void readProgramSwitches();

protected:
    static QList<CodeEdit *> allEditors;
    static CodeEditSpellChecker *spellChecker;
    static int bookmarkPaletteLine;
};

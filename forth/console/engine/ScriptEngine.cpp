/*
 * Defines the console's IDE words on the engine it is called for, handing each a newly made
 * wrapper through addWord. Editor commands are bound as member pointers and find their editor when
 * run, whereas actions are looked up by name here, so the window must have registered its actions
 * before this runs. Words that need stack cells or print something have wrappers of their own.
 */
#include "ScriptEngine.h"

#include <editor/widget/CodeEdit.h>
#include <forth/console/ide/DebuggingQuery.h>
#include <forth/console/ide/EditorInsert.h>
#include <forth/console/ide/EditorMethodWrapper.h>
#include <forth/console/ide/LaunchBrowserWrapper.h>
#include <forth/console/ide/PrintLocalsWrapper.h>
#include <gui/actions/ActionWrapper.h>
#include <ide/mainwindow/WindowLookups.h>

namespace {

// An editor word and the argument-free CodeEdit command it runs; one wrapper class serves them
// all.
struct EditorWord {
    const char *name;
    EditorMethodWrapper::Command command;
};

// The second name is the one the action is registered under and cannot be derived from the word:
// DEBUG-SHOW-NEXT runs Debug.ShowNextStatement, HELP-HELP runs HelpF1Help.
struct ActionWord {
    const char *name;
    const char *action;
};

} // namespace

void ScriptEngine::registerIdeWords()
{
    // One wrapper per word, since addWord takes ownership of what it is given.
    const auto editorWords = [this](std::initializer_list<EditorWord> words) {
        for (const EditorWord &word : words)
            addWord(QLatin1String(word.name), new EditorMethodWrapper(word.command));
    };
    editorWords({
        {"EDIT-SCROLL-UP", &CodeEdit::scrollUp},
        {"EDIT-SCROLL-DOWN", &CodeEdit::scrollDown},
        {"EDIT-CHAR-LEFT", &CodeEdit::charLeft},
        {"EDIT-CHAR-LEFT-EXTEND", &CodeEdit::charLeftExtend},
        {"EDIT-CHAR-RIGHT", &CodeEdit::charRight},
        {"EDIT-CHAR-RIGHT-EXTEND", &CodeEdit::charRightExtend},
        {"EDIT-WORD-LEFT", &CodeEdit::wordLeft},
        {"EDIT-WORD-LEFT-EXTEND", &CodeEdit::wordLeftExtend},
        {"EDIT-WORD-RIGHT", &CodeEdit::wordRight},
        {"EDIT-WORD-RIGHT-EXTEND", &CodeEdit::wordRightExtend},
        {"EDIT-LINE-START-TOGGLE", &CodeEdit::lineStartToggle},
        {"EDIT-LINE-START-TOGGLE-EXTEND", &CodeEdit::lineStartToggleExtend},
        {"EDIT-LINE-END", &CodeEdit::lineEnd},
        {"EDIT-LINE-END-EXTEND", &CodeEdit::lineEndExtend},
        {"EDIT-PAGE-UP", &CodeEdit::pageUp},
        {"EDIT-PAGE-UP-EXTEND", &CodeEdit::pageUpExtend},
        {"EDIT-PAGE-DOWN", &CodeEdit::pageDown},
        {"EDIT-PAGE-DOWN-EXTEND", &CodeEdit::pageDownExtend},
        {"EDIT-UNDO", &CodeEdit::undo},
        {"EDIT-REDO", &CodeEdit::redo},
        {"EDIT-UNDO-ALL", &CodeEdit::undoAll},
        {"EDIT-REDO-ALL", &CodeEdit::redoAll},
        {"EDIT-CUT", &CodeEdit::cut},
        {"EDIT-COPY", &CodeEdit::copy},
        {"EDIT-PASTE", &CodeEdit::paste},
    });
    // Pops its text from the stack, which a bound command taking no arguments cannot do, hence a
    // wrapper of its own.
    addWord(QStringLiteral("EDIT-INSERT"), new EditorInsert);
    addWord(QStringLiteral("DEBUGGING?"), new DebuggingQuery);
    editorWords({
        {"EDIT-FIND-INCREMENTAL", &CodeEdit::findIncremental},
        {"EDIT-FIND-DIALOG", &CodeEdit::findDialog},
    });
    // The actions as they are now; a word whose action does not exist does nothing.
    for (const ActionWord &word : {
             // The cast below gives null for an unregistered name as well as for an action of
             // another class; the word is defined in either case.
             ActionWord{"DEBUG-GO", "Debug.Go"},
             ActionWord{"DEBUG-BREAK", "Debug.Break"},
             ActionWord{"DEBUG-STOP", "Debug.Stop"},
             ActionWord{"DEBUG-STEP-OVER", "Debug.StepOver"},
             ActionWord{"DEBUG-STEP-INTO", "Debug.StepInto"},
             ActionWord{"DEBUG-STEP-OUT", "Debug.StepOut"},
             ActionWord{"DEBUG-FRAME-UP", "Debug.FrameUp"},
             ActionWord{"DEBUG-FRAME-DOWN", "Debug.FrameDown"},
             ActionWord{"DEBUG-SHOW-NEXT", "Debug.ShowNextStatement"},
             ActionWord{"HELP-ABOUT", "HelpAbout"},
             ActionWord{"HELP-HELP", "HelpF1Help"},
             ActionWord{"HELP-FAQ", "HelpFAQ"},
         })
        addWord(QLatin1String(word.name), new ActionWrapper(qobject_cast<CorvelAction *>(registeredAction(word.action))));
    addWord(QStringLiteral(".LOCALS"), new PrintLocalsWrapper);
    addWord(QStringLiteral("LAUNCH-BROWSER"), new LaunchBrowserWrapper);
}

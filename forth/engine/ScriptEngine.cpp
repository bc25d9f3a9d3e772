/*
 * Creates the IDE's native words and hands them to the engine through addWord().
 */
#include "ScriptEngine.h"

#include <forth/ide/EditorInsert.h>
#include <forth/ide/PrintLocalsWrapper.h>

void ScriptEngine::registerIdeWords()
{
    addWord(QStringLiteral("EDIT-INSERT"), new EditorInsert);
    addWord(QStringLiteral(".LOCALS"), new PrintLocalsWrapper);
}

#include "ScriptEngine.h"

#include <forth/console/ide/EditorInsert.h>
#include <forth/console/ide/PrintLocalsWrapper.h>

void ScriptEngine::registerIdeWords()
{
    addWord(QStringLiteral("EDIT-INSERT"), new EditorInsert);
    addWord(QStringLiteral(".LOCALS"), new PrintLocalsWrapper);
}

#include "ScriptEngine.h"

#include <forth/ide/EditorInsert.h>

void ScriptEngine::registerIdeWords()
{
    addWord(QStringLiteral("EDIT-INSERT"), new EditorInsert);
}

#pragma once
// The case conversion commands on the selection and on the character at the caret.
#include "CodeEditLayoutCommands.h"

class CodeEditCaseCommands : public CodeEditLayoutCommands
{
public:
    virtual void uppercaseSelection();
    virtual void lowercaseSelection();
    virtual void uppercaseHexSelection();
    virtual void switchCaseSelection();
    virtual void camelCaseSelection();
    virtual void splitCaseSelection();
    virtual void uppercaseCharacter();
    virtual void lowercaseCharacter();
    virtual void switchCaseCharacter();

private:
    friend class CodeEdit;
    // The selection converted in place; selected again afterwards, or dropped.
    void convertSelection(QString (*convert)(const QString &), bool reselect);
    void convertCharacter(QChar (*convert)(QChar));
};

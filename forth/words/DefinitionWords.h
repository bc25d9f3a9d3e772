/*
 * Declares words that act on the interpreter's open definition, its state or its data stack when
 * executed; PColon and PColonNoName open what PSemicolon closes.
 */
#pragma once
// Opening, feeding and closing colon definitions, and running execution tokens.
#include "ForthWord.h"

class PColon : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PSemicolon : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PColonNoName : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRecurse : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PExit : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Marks whatever forth.definition holds, so it has to run before another definition takes that
// place.
class PImmediate : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PLeftBracket : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRightBracket : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PPostpone : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Takes the word to call from the data stack, where PPostpone reads a name from the input.
class PCompileComma : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PExecute : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PLiteral : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Works in both states: interpreting pushes the string, compiling makes it a literal.
class PSQuote : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDotQuote : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Leaves a one-character string, where PBracketChar compiles a number.
class PChar : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketChar : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};


#pragma once
// The words that work on the input itself: comments, parsing, refilling, name lookup at parse time
// and conditional interpretation.
#include "ForthWord.h"

class PParen : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// A comment to the end of the line, at the console as in a file.
class PBackslash : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PWord : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PParse : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PRefill : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PQuery : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PSaveInput : public UnimplementedWord
{
};

class PRestoreInput : public UnimplementedWord
{
};

class PSourceId : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PState : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PTick : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketTick : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Compiles a call of the named word whether or not it is immediate.
class PBracketCompile : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketDefined : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketUndefined : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketIf : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketElse : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PBracketThen : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

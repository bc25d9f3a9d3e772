/*
 * The classes here hold no data of their own: each overrides execute alone and works on the
 * interpreter it is given.
 */
#pragma once
// Writing cells through the interpreter's message interface, and building texts on string cells.
#include "ForthWord.h"

class PDot : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDotR : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDotS : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PEmit : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PSpace : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Leaves the spaces as a string cell for a later word to write, unlike PSpace, which writes at
// once.
class PSpaces : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PCR : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PDotParen : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PCount : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Leaves the number with the unconverted rest of the text above it.
class PToNumber : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PCommaComma : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Repeated use fills markers in rising order: the first argument goes to %1, the next to %2.
class PStringArg : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

// Produces percent codes, not HTML entities.
class PHTMLEscape : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

class PConvert : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};


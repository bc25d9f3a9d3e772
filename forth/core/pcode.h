#pragma once
// The base of every Forth word: dictionary entries, primitives, compiled items and data regions are
// all objects of this family, linked into code lists through `next`.
#include "ForthCell.h"
#include "ForthLocation.h"

#include <QString>

class ForthInterpreter;
class PMemory;

class pcode
{
public:
    pcode() = default;
    explicit pcode(const QString &name) : name(name) {}
    virtual ~pcode() = default;
    pcode(const pcode &) = delete;
    pcode &operator=(const pcode &) = delete;

    // Performs the word; the base throws -265 naming it.
    virtual void execute(ForthInterpreter &forth);
    // The word's parameter field; throws -1 "<name> does not have a PFA" when it has none.
    virtual PMemory *pfa();
    // The word's execution token; only dictionary entries have one, the base throws -1 "no CFA".
    virtual ForthCell cfa();
    // The word that TO runs to store into this one; the base throws -268 naming it.
    virtual pcode *storeTarget();
    // The one item that running this word runs, for callers that run it directly; null when running
    // the word does anything else.
    virtual pcode *soleItem() { return nullptr; }

    ForthLocation location() const { return {position, line, file}; }

    PMemory *parameterField = nullptr;
    QString name;
    pcode *next = nullptr;
    // What a code list runs for this item: the item itself, or what it would only pass the run on
    // to, which saves the code list's inner loop a dispatch.
    pcode *performer = this;
    qint32 position = 0;
    qint32 line = 0;
    QString file;
};

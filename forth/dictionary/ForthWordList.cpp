/*
 * Registers a wordlist in its interpreter's table on construction, then files entries in a map by
 * exact name. The map holds plain pointers and deletes nothing, which is what lets code keep using
 * a replaced entry.
 */
#include "ForthWordList.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/core/GrellanMessageInterface.h>
#include <forth/core/PCFA.h>

ForthWordList::ForthWordList(ForthInterpreter &forth, PCFA *vocabulary)
    : vocabulary(vocabulary), number(forth.wordListCount)
{
    forth.wordLists[size_t(number)] = this;
    ++forth.wordListCount;
}

QString ForthWordList::name() const
{
    return vocabulary ? vocabulary->name : QStringLiteral("ANON-WORDLIST");
}

void ForthWordList::add(ForthInterpreter &forth, PCFA *entry)
{
    // An empty but non-null name passes this check and is entered.
    if (entry->name.isNull())
        return;
    // Asked before the insert, after which the answer would be true for a new name too.
    const bool replacing = words.contains(entry->name);
    entry->vocabulary = vocabulary;
    // No word carries a source file, so every earlier word counts as built-in here.
    if (replacing && forth.messages)
        forth.messages->warning(entry->location(),
                                QStringLiteral("redefining built-in %1 in vocabulary %2").arg(entry->name, name()));
    words.insert(entry->name, entry);
}

void ForthWordList::restore(const QString &name, PCFA *entry)
{
    // Removing the name, rather than storing null, keeps contains() false, so a later add() does
    // not report a replacement.
    if (entry)
        words.insert(name, entry);
    else
        words.remove(name);
}

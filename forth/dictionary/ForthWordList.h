#pragma once
// One wordlist: the dictionary entries by name, its number among the interpreter's wordlists, and
// the word that names it.
#include <QMap>
#include <QString>

class ForthInterpreter;
class PCFA;

class ForthWordList
{
public:
    // Takes the interpreter's next wordlist number and slot; the caller checks that one is free.
    ForthWordList(ForthInterpreter &forth, PCFA *vocabulary);

    // The entry stored under exactly that name, or null.
    PCFA *find(const QString &name) const { return words.value(name); }
    // The name of the naming word, or "ANON-WORDLIST" when there is none.
    QString name() const;
    // Adds or replaces the entry (an unnamed one is not entered), warning about a replacement; the
    // replaced entry lives on for the code compiled against it.
    void add(ForthInterpreter &forth, PCFA *entry);
    // Makes the name find the entry again, or nothing when it is null; no warning.
    void restore(const QString &name, PCFA *entry);

    PCFA *vocabulary;
    qint64 number;
    QMap<QString, PCFA *> words;
};

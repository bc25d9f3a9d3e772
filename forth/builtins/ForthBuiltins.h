#pragma once
// Fills a new interpreter with the built-in words: creates the FORTH wordlist, makes it current and
// the whole search order, and registers every word with its immediacy.
class ForthInterpreter;

class ForthBuiltins
{
public:
    static void install(ForthInterpreter &forth);
};

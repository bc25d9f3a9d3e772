#pragma once
// Declares a built-in word: a class of the word family whose execute does the word's work.
#include <forth/core/pcode.h>

#define FORTH_WORD(Class)                                                                                              \
    class Class : public pcode                                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        void execute(ForthInterpreter &forth) override;                                                                \
    };

// A word the dialect names but does not provide: it throws -267 without touching the stack.
class UnimplementedWord : public pcode
{
public:
    void execute(ForthInterpreter &forth) override;
};

#define FORTH_UNIMPLEMENTED_WORD(Class)                                                                                \
    class Class : public UnimplementedWord                                                                             \
    {                                                                                                                  \
    };

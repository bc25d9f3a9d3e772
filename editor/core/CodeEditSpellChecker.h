#pragma once
// The spelling checker that all editors share: words of comments and documentation prose are
// checked with it while one is installed.
#include <QByteArray>
#include <QString>

#include <memory>

struct Hunhandle;

class CodeEditSpellChecker
{
public:
    // Missing dictionary files give a checker that knows no words.
    CodeEditSpellChecker(const QString &affixFile, const QString &dictionaryFile);
    virtual ~CodeEditSpellChecker();

    // The word in the local 8-bit encoding.
    virtual bool check(const QByteArray &word) const;

    // The process-wide checker, null while none is installed (the line model takes it away while
    // it re-parses for state only).
    static CodeEditSpellChecker *installed();
    static void install(CodeEditSpellChecker *checker);

protected:
    CodeEditSpellChecker() = default;

private:
    Hunhandle *handle = nullptr;
};

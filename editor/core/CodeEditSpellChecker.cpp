/*
 * Each checker owns at most one Hunspell handle, and a file-wide pointer names the installed
 * checker. Installing stores only that pointer: the checker it replaces is not deleted.
 */
#include "CodeEditSpellChecker.h"

#include <QFile>

#include <hunspell/hunspell.h>

namespace {
CodeEditSpellChecker *installedChecker = nullptr;
}

CodeEditSpellChecker::CodeEditSpellChecker(const QString &affixFile, const QString &dictionaryFile)
{
    if (QFile::exists(affixFile) && QFile::exists(dictionaryFile))
        handle = Hunspell_create(QFile::encodeName(affixFile).constData(), QFile::encodeName(dictionaryFile).constData());
}

CodeEditSpellChecker::~CodeEditSpellChecker()
{
    if (handle)
        Hunspell_destroy(handle);
    // Keeps installed() from returning a destroyed checker; if another one is installed, it stays.
    if (installedChecker == this)
        installedChecker = nullptr;
}

bool CodeEditSpellChecker::check(const QByteArray &word) const
{
    return handle && Hunspell_spell(handle, word.constData()) != 0;
}

CodeEditSpellChecker *CodeEditSpellChecker::installed()
{
    return installedChecker;
}

void CodeEditSpellChecker::install(CodeEditSpellChecker *checker)
{
    installedChecker = checker;
}

/*
 * Runs over the word first and copies it afterwards, because the switch that turns the attribute
 * on has to stand before the letters it covers. A word is marked only if it has a letter from a to
 * z, so "HTML" is not sent to the checker.
 */
#include "SpellCheckedWord.h"

#include "CodeEditParser.h"

#include <core/CodeEditSpellChecker.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

namespace {
bool spellCheckingOn()
{
    static EnvironmentSettings *cachedSettings = nullptr;
    static EnvironmentPropertyValue *cachedValue = nullptr;
    EnvironmentSettings *settings = EnvironmentSettings::current();
    if (!settings)
        return false;
    // The property is looked up again only when the settings object changes; its value is read at
    // each call, so a changed setting takes effect with the next word.
    if (settings != cachedSettings) {
        cachedSettings = settings;
        cachedValue = settings->builtinValue(QStringLiteral("Text Editor/Spell Checking"));
    }
    return cachedValue && cachedValue->boolValue();
}
} // namespace

void copySpellCheckedWord(const ushort *&in, ushort *&out)
{
    const ushort *start = in;
    bool hasLower = false;
    while (ParserChar::isAlpha(*in) || *in == '\'') {
        hasLower |= *in >= 'a' && *in <= 'z';
        ++in;
    }
    const int length = int(in - start);
    CodeEditSpellChecker *checker = CodeEditSpellChecker::installed();
    const bool rejected = hasLower && checker && spellCheckingOn() &&
        !checker->check(QString::fromUtf16(start, length).toLocal8Bit());
    if (rejected) {
        *out++ = CodeEditParser::Switch;
        *out++ = CodeEditParser::attributesOn(CodeEditParser::Misspelt);
    }
    for (const ushort *p = start; p != in; ++p)
        *out++ = *p;
    if (rejected) {
        *out++ = CodeEditParser::Switch;
        *out++ = CodeEditParser::attributesOff(CodeEditParser::Misspelt);
    }
}

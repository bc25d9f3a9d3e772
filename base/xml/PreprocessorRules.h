#pragma once
// Rules that both XML preprocessor generations share word for word: how conditions and switch
// cases match the macro map, where an include file lies, and the diagnostics they print.
#include "MacroMaps.h"

namespace PreprocessorRules {
// Includes read for one document, all levels together: a file that includes others a few times
// over a few levels would otherwise multiply into thousands of reads.
constexpr int kMaxIncludes = 1000;

// "if"/"ifnot": the macro named like the attribute has one of the ","-separated items as value.
bool conditionHolds(const MacroMap &macros, const QString &macroName, const QString &items);
// A "case" matches when the switch value (null when the macro is undefined) is among its items.
bool caseMatches(const QString *switchValue, const QString &items);
// A relative include name is taken from the including file's folder ("." when it names none).
QString includePath(const QString &fileName, const QString &currentFile);
// The "macros" attribute of an include or paste, merged over the current map.
MacroMap mergedMacros(const QString &macroText, const MacroMap &current);

QString conditionCountMessage();
QString missingFilenameMessage();
QString emptyIncludeMessage(const QString &fileName);
QString includeErrorMessage(const QString &errorText, const QString &fileName, unsigned line);
QString includeCycleMessage(const QString &fileName);
QString includeCountMessage(const QString &fileName);
}

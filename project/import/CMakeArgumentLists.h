#pragma once
// Picking the PRIVATE argument list of a target command ("target_sources",
// "target_compile_definitions", ...) out of the tokens of a CMake file.
#include <QString>
#include <QStringList>

// `position` stands on the target-name token. True when "PRIVATE" follows: the tokens after it up
// to ")" are appended and `position` ends after the ")" (at the end when the tokens run out first).
bool collectPrivateArguments(const QStringList &tokens, QStringList::const_iterator &position,
                             QStringList &arguments);

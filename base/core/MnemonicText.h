#pragma once
// Menu and caption texts mark their keyboard mnemonic with "&"; keys and labels go without.
#include <QString>

// A copy of the text with every "&" removed.
QString stripAmpersands(const QString &text);

// The text as a menu shows it: a single "&" marks the mnemonic and goes, a doubled "&&" stands for one "&".
QString removeMnemonicMarkers(const QString &text);

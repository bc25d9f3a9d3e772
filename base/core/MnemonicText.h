#pragma once
// Menu and caption texts mark their keyboard mnemonic with "&"; keys and labels go without.
#include <QString>

// A copy of the text with every "&" removed.
QString stripAmpersands(const QString &text);

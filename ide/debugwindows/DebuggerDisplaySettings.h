#pragma once
// How the debugger windows print values, as the environment settings ask: the default radix and
// the value text in a radix, shared by the data tips, the call stack and the parameter texts.
#include <QString>

#include <memory>

class ExpressionValue;
class TextVariableView;

// "Environment/Debugger/Default Variable Display Mode": 16, 10, 2, 11 (unsigned decimal),
// 1 (characters), and 8 for any other text.
int defaultDisplayRadix();
// The text of "Environment/Debugger/Floating Point Format Display" when it is a format of one
// floating conversion (FloatFormatValidator), otherwise the setting's default "%g".
QString displayFloatFormat();
// With the floating-point format above.
QString displayValueText(const ExpressionValue &value, int radix);
// The rows of the extended tool tip of a value, one per format that
// "Environment/Debugger/Extended Tooltip Display Mode/..." switches on; empty when none is on.
QString extendedTipRows(const ExpressionValue &value);
bool anyExtendedTipFormat();
// A text view of values as these settings show them: radix, array elements, text pointers, floats.
std::unique_ptr<TextVariableView> displaySettingsTextView();

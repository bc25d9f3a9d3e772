#pragma once
// Checks a printf format that is to print one floating-point value, such as a display format from
// the settings: a text that asks for another argument, or writes through one, never reaches printf.

class FloatFormatValidator
{
public:
    // The type of the one value printed with the format.
    enum class Argument { Double, LongDouble };

    // Exactly one conversion "f", "F", "e", "E", "g", "G", "a" or "A", with any of the flags
    // "-+ #0", a width and a precision of at most three digits each and the length "L" exactly when
    // the argument is a long double; "%%" is the only other "%". A null format is not valid.
    static bool isValid(const char *format, Argument argument = Argument::Double);
};

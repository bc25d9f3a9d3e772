/*
 * Runs a stack calculator fed by typed lines and by buttons. Each word goes through process(),
 * which tries the table of commands first and reads the word as a number if none fits, then hands
 * the state to the display. Stack cells are plain 64-bit patterns; mode and width decide whether
 * an operation reads them as integers, floats or doubles. Errors travel as HException up to the
 * two input slots, which print the message in the console.
 */
#include "CalcpadWindow.h"

#include "CalcpadDisplay.h"

#include <base/core/HException.h>
#include <base/link/NumberText.h>
#include <console/ConsoleWidget.h>
#include <gui/actions/GuiSettings.h>

#include <QBoxLayout>
#include <QVariant>

#include <cmath>

namespace {

const char notEnoughInputs[] = "Not enough inputs";
const char badMode[] = "Bad mode";
const char badFloatingOperation[] = "Bad width for floating operation";
const char badFloatingConstant[] = "Bad width for floating constant";

// Being marked as not returning lets popReal() end in a call to this without a return value.
[[noreturn]] void fail(const QString &message)
{
    throw HException(message.toStdString());
}

[[noreturn]] void failWith(const char *format, const QString &word)
{
    fail(QString::fromLatin1(format).arg(word));
}

// The rest after a prefix of at least one more character, read in the base.
bool readPrefixed(const QString &word, const QString &prefix, int base, quint64 *value)
{
    // The conversion also fails when the digits do not fit 64 bits. For "$ff" the prefix is cut
    // off and "ff" in base 16 gives 255.
    bool ok = false;
    *value = word.mid(prefix.size()).toULongLong(&ok, base);
    return ok;
}

using RealFunction = double (*)(double);
struct FunctionWord {
    const char *word;
    RealFunction function;
};
// The lambdas capture nothing and so convert to plain function pointers, which also picks the
// double overload of each function. Angles are in radians; "log" is the logarithm to base 10 and
// "ln" the natural one.
const FunctionWord functionWords[] = {
    {"sin", [](double x) { return std::sin(x); }},   {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},   {"asin", [](double x) { return std::asin(x); }},
    {"acos", [](double x) { return std::acos(x); }}, {"atan", [](double x) { return std::atan(x); }},
    {"sinh", [](double x) { return std::sinh(x); }}, {"cosh", [](double x) { return std::cosh(x); }},
    {"tanh", [](double x) { return std::tanh(x); }}, {"exp", [](double x) { return std::exp(x); }},
    {"log", [](double x) { return std::log10(x); }}, {"ln", [](double x) { return std::log(x); }},
};

} // namespace

CalcpadWindow::CalcpadWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                             QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
    display = new CalcpadDisplay(this);
    display->setFixedHeight(100);
    contentLayout()->addWidget(display, 0);
    console = new ConsoleWidget(this, environmentSetting(QStringLiteral("Environment/Calcpad/Console History")),
                                nullptr);
    contentLayout()->addWidget(console, 100);
    setFocusProxy(console);
    connect(console, &ConsoleWidget::inputReady, this, &CalcpadWindow::inputReady);
    console->startInput(QStringLiteral("> "));
}

CalcpadWindow::~CalcpadWindow() = default;

void CalcpadWindow::inputReady(const QString &line)
{
    // A line counts as a whole: if one word fails, the state from before the line comes back and
    // the remaining words are skipped. After "1 2 + foo" the stack is as it was before the 1. The
    // display is refreshed as well, because the earlier words have already been shown.
    const CalcpadState saved = calc;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        try {
            process(word);
        } catch (const HException &failure) {
            console->appendText(QString::fromStdString(failure.message) + QLatin1Char('\n'));
            calc = saved;
            showState();
            break;
        }
    }
    console->startInput(QStringLiteral("> "));
}

void CalcpadWindow::buttonClicked()
{
    if (!sender())
        return;
    try {
        // The button carries its word in the "command" property, so one slot serves any number of
        // buttons.
        process(sender()->property("command").toString());
    } catch (const HException &failure) {
        console->appendText(QString::fromStdString(failure.message) + QLatin1Char('\n'));
    }
}

void CalcpadWindow::process(const QString &text)
{
    const QString word = text.toLower();
    // Commands win over numbers: in hexadecimal mode "ac" clears the stack, and the number has to
    // be typed as "$ac", which pushes 172.
    if (!processTableWord(word))
        processNumber(word);
    showState();
}

void CalcpadWindow::showState()
{
    display->setState(calc);
    display->update();
}

// False means that the word is no command and may still be a number. A known command that cannot
// be carried out throws instead.
bool CalcpadWindow::processTableWord(const QString &word)
{
    static const QList<QPair<QString, int>> modes = {
        {":flt", 1}, {":hex", 16}, {":dec", 10}, {":bin", 2}};
    static const QList<QPair<QString, int>> widths = {{":64", 64}, {":32", 32}, {":16", 16}, {":8", 8}};
    auto is = [&word](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (word == QLatin1String(name))
                return true;
        return false;
    };

    if (is({":nodisp"})) {
        display->hide();
        return true;
    }
    if (is({":disp"})) {
        display->show();
        return true;
    }
    for (const auto &mode : modes)
        if (word == mode.first) {
            calc.mode = mode.second;
            return true;
        }
    for (const auto &width : widths)
        if (word == width.first) {
            calc.width = width.second;
            return true;
        }
    if (is({"ac"})) {
        calc.stack.clear();
    } else if (is({"drop"})) {
        // Dropping from an empty stack does nothing, whereas the other commands that pop report
        // missing inputs.
        if (!calc.stack.isEmpty())
            pop();
    } else if (is({"new"})) {
        console->clear();
        calc.stack.clear();
    } else if (is({"cls"})) {
        console->clear();
    } else if (is({"neg", "chs"})) {
        push(0 - pop());
    } else if (is({"not"})) {
        push(~pop());
    } else if (is({"pi"})) {
        pushReal(M_PI, badFloatingConstant);
    } else if (is({"+inf", "inf"})) {
        pushReal(INFINITY, badFloatingConstant);
    } else if (is({"-inf"})) {
        pushReal(-INFINITY, badFloatingConstant);
    } else if (is({"dup", "enter"})) {
        const quint64 x = pop();
        push(x);
        push(x);
    } else if (is({"x", "swap"})) {
        // The top cell is popped first and is therefore the right-hand operand b. With 5 below 3,
        // b is 3 and a is 5, and pushing b before a leaves 5 on top.
        const quint64 b = pop(), a = pop();
        push(b);
        push(a);
    } else if (is({"+"})) {
        binaryOperation([](double a, double b) { return a + b; }, [](quint64 a, quint64 b) { return a + b; });
    } else if (is({"-"})) {
        binaryOperation([](double a, double b) { return a - b; }, [](quint64 a, quint64 b) { return a - b; });
    } else if (is({"*"})) {
        binaryOperation([](double a, double b) { return a * b; }, [](quint64 a, quint64 b) { return a * b; });
    } else if (is({"/"})) {
        // An integer division by zero must not be reached, so the divisor is checked while it is
        // still on the stack. Floating mode skips the check, as its division yields an infinity or
        // NaN.
        if (calc.mode != 1 && !calc.stack.isEmpty() && calc.stack.first() == 0)
            fail(QStringLiteral("Division by zero"));
        binaryOperation([](double a, double b) { return a / b; }, [](quint64 a, quint64 b) { return a / b; });
    } else if (is({"mod"})) {
        const quint64 b = pop(), a = pop();
        if (b == 0)
            fail(QStringLiteral("Division by zero"));
        push(a % b);
    } else if (is({"and", "&"})) {
        const quint64 b = pop(), a = pop();
        push(a & b);
    } else if (is({"or", "|"})) {
        const quint64 b = pop(), a = pop();
        push(a | b);
    } else if (is({"xor", "^"})) {
        const quint64 b = pop(), a = pop();
        push(a ^ b);
    } else if (is({"^2"})) {
        unaryOperation([](double x) { return x * x; }, [](quint64 x) { return x * x; });
    } else if (is({"^3"})) {
        unaryOperation([](double x) { return x * x * x; }, [](quint64 x) { return x * x * x; });
    } else if (is({"=tax"})) {
        requireFloatingMode();
        calc.taxRate = popReal(badMode);
    } else if (is({"tax", "+tax", "-tax"})) {
        requireFloatingMode();
        const double x = popReal(badMode);
        // With the rate at 0.175, "tax" turns 200 into 35, "+tax" turns 200 into 235, and "-tax"
        // divides 235 by 1.175 to get back to 200, up to rounding.
        const double rate = word == QLatin1String("tax") ? calc.taxRate : 1 + calc.taxRate;
        // The rate enters the sum as a cell of the width, as if it had been pushed.
        const double operand = calc.width == 32 ? double(float(rate)) : rate;
        pushReal(word == QLatin1String("-tax") ? x / operand : x * operand, badMode);
    } else {
        for (const FunctionWord &function : functionWords)
            if (word == QLatin1String(function.word)) {
                // These functions depend on the width and not on the mode: the cell's bits are
                // read as a float or double even while the stack shows as integers.
                pushReal(function.function(popReal(badFloatingOperation)), badFloatingOperation);
                return true;
            }
        return false;
    }
    return true;
}

void CalcpadWindow::processNumber(const QString &word)
{
    quint64 value = 0;
    struct Prefix {
        const char *text;
        int base;
        const char *failure;
    };
    static const Prefix prefixes[] = {
        {"$", 16, "Bad hex '%1'"}, {"0x", 16, "Bad hex '%1'"}, {"%", 2, "Bad binary '%1'"}, {"#", 10, "Bad decimal '%1'"}};
    for (const Prefix &prefix : prefixes) {
        const QString text = QLatin1String(prefix.text);
        // A prefix standing alone is not a number; it falls through to the "Bad command" message.
        if (word.size() > text.size() && word.startsWith(text)) {
            if (!readPrefixed(word, text, prefix.base, &value))
                failWith(prefix.failure, word);
            // Prefixed numbers are pushed as bits even in floating mode, so "$3f800000" at width
            // 32 shows as 1.
            push(value);
            return;
        }
    }
    const bool real = calc.width == 32 || calc.width == 64;
    bool ok = false;
    // A decimal point after a leading digit makes a floating constant in any mode. In hexadecimal
    // mode at width 32, "1.5" is pushed as the bits 3fc00000.
    if (real && word.at(0).isDigit() && word.contains(QLatin1Char('.'))) {
        const double number = word.toDouble(&ok);
        if (!ok)
            failWith("Bad decimal '%1'", word);
        pushReal(number, badFloatingConstant);
        return;
    }
    if (calc.mode == 1 && real) {
        const double number = word.toDouble(&ok);
        if (ok) {
            pushReal(number, badFloatingConstant);
            return;
        }
    } else if (calc.mode != 1) {
        // The mode serves as the base, so "12" is 18 in hexadecimal and 12 in decimal. Floating
        // mode is kept out because 1 is no valid base.
        value = word.toULongLong(&ok, calc.mode);
        if (ok && !word.startsWith(QLatin1Char('+'))) {
            push(value);
            return;
        }
    }
    failWith("Bad command '%1'", word);
}

void CalcpadWindow::pushFloat(float value)
{
    push(singleBits(value));
}

void CalcpadWindow::pushDouble(double value)
{
    push(doubleBits(value));
}

// Widths of 8 and 16 have no floating format and fail; the caller chooses the message to suit its
// operation.
void CalcpadWindow::pushReal(double value, const char *badWidth)
{
    if (calc.width == 32)
        pushFloat(float(value));
    else if (calc.width == 64)
        pushDouble(value);
    else
        fail(QLatin1String(badWidth));
}

quint64 CalcpadWindow::pop()
{
    if (calc.stack.isEmpty())
        fail(QLatin1String(notEnoughInputs));
    // The front of the list is the top of the stack.
    return calc.stack.takeFirst();
}

float CalcpadWindow::popFloat()
{
    return singleFromBits(quint32(pop()));
}

double CalcpadWindow::popDouble()
{
    return doubleFromBits(pop());
}

double CalcpadWindow::popReal(const char *badWidth)
{
    if (calc.width == 32)
        return popFloat();
    if (calc.width == 64)
        return popDouble();
    fail(QLatin1String(badWidth));
}

void CalcpadWindow::requireFloatingMode()
{
    if (calc.mode != 1)
        fail(QLatin1String(badMode));
}

void CalcpadWindow::binaryOperation(double (*real)(double, double), quint64 (*integer)(quint64, quint64))
{
    if (calc.mode == 1) {
        // The declarations run from left to right, so b gets the top cell and a the one below: "5
        // 3 -" gives 2.
        const double b = popReal(badMode), a = popReal(badMode);
        pushReal(real(a, b), badMode);
    } else {
        const quint64 b = pop(), a = pop();
        push(integer(a, b));
    }
}

void CalcpadWindow::unaryOperation(double (*real)(double), quint64 (*integer)(quint64))
{
    if (calc.mode == 1)
        pushReal(real(popReal(badMode)), badMode);
    else
        push(integer(pop()));
}

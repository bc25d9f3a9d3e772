/*
 * Writes a function as text in the layout the flags ask for, and compares two functions. With
 * flags of 0 the text has no return type and serves containers as the signature key, so a change
 * of format changes those keys.
 */
#include "SourceBrowserMethod.h"

SourceBrowserMethod::SourceBrowserMethod() : SourceBrowserVariable(Function) {}

void SourceBrowserMethod::addArgument(SourceBrowserArgument *argument)
{
    m_arguments.emplace_back(argument);
}

QString SourceBrowserMethod::declaration(int flags) const
{
    QString text;
    if (flags & WithType) {
        text = type();
        if (flags & TypeOnOwnLine)
            text += QLatin1Char('\n');
        else if (!text.endsWith(QLatin1Char('*')))
            text += QLatin1Char(' ');
    }
    text += name();
    // A no-break space survives the blank removals below.
    if (!(flags & NoSpaceBeforeParenthesis))
        text += QChar(0x00A0);
    text += QLatin1Char('(');
    int column = 0;
    for (size_t i = 0; i < m_arguments.size(); ++i) {
        // Later arguments line up under the first: "int f (" is 7 characters long, so they get 7
        // blanks.
        if (i == 0)
            column = text.length();
        else if (flags & ArgumentPerLine)
            text += QLatin1String(",\n") + QString(column, QLatin1Char(' '));
        else
            text += QLatin1String(", ");
        text += m_arguments[i]->text(flags);
    }
    text += QLatin1Char(')');
    // The no-break space turns back only after the removals, so operator* keeps its blank before
    // the parenthesis. The empty list is handled last, once stray blanks inside it are gone.
    text.replace(QLatin1String("* "), QLatin1String("*"))
        .replace(QLatin1String("& "), QLatin1String("&"))
        .replace(QLatin1String(" )"), QLatin1String(")"))
        .replace(QLatin1String("( "), QLatin1String("("))
        .replace(QLatin1String(" ,"), QLatin1String(","))
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QLatin1String("()"), QLatin1String("(void)"));
    return text;
}

// Return type and argument names play no part. Null or a non-function gives false.
bool SourceBrowserMethod::isSameDeclaration(const SourceBrowserObject *other) const
{
    const auto *method = dynamic_cast<const SourceBrowserMethod *>(other);
    if (!method || method->name() != name() || method->m_arguments.size() != m_arguments.size())
        return false;
    for (size_t i = 0; i < m_arguments.size(); ++i)
        if (method->m_arguments[i]->type() != m_arguments[i]->type())
            return false;
    return true;
}

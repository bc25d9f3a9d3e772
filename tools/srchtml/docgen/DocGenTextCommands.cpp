// Character escapes, named symbols, inline styles and line breaks of running text.
#include "DocGen.h"

#include "TextTransforms.h"

#include <QPair>

namespace {

const QHash<QString, QString> &escapes()
{
    // Keys are names as readCommand forms them, without the backslash; "--" is one key because
    // that method joins the second dash. Values are finished HTML and are not escaped again.
    static const QHash<QString, QString> table = {
        {"@", "@"}, {"$", "$"}, {"&", "&amp;"}, {"|", "|"}, {"<", "&lt;"}, {"lt", "&lt;"}, {">", "&gt;"},
        {"gt", "&gt;"}, {"\\", "&#x5c;"}, {",", "&#x202f;"}, {"-", "&ndash;"}, {"--", "&mdash;"}};
    return table;
}

const QHash<QString, QString> &symbols()
{
    // "hdots" is also what readCommand makes of a backslash followed by three dots.
    static const QHash<QString, QString> table = {
        {"or", "&mdash;or&mdash;"}, {"plusminus", "&plusmn;"}, {"inf", "&#x221e;"}, {"pi", "&#x3c0;"},
        {"theta", "&#x3B8;"}, {"psi", "&#x3C8;"}, {"phi", "&#x3C6;"}, {"half", "&#xbd;"},
        {"quarter", "&#xbc;"}, {"threequarter", "&#xbe;"}, {"divslash", "&#x2215;"}, {"bullet", "&#x2219;"},
        {"minus", "&#x2212;"}, {"times", "&#xd7;"}, {"divide", "&#xf7;"}, {"ge", "&#x2265;"},
        {"le", "&#x2264;"}, {"ne", "&#x2260;"}, {"up", "&#x2191;"}, {"down", "&#x2193;"},
        {"updown", "&#x2195;"}, {"hdots", "&hellip;"}, {"vdots", "&#x205e;"}, {":", "&#x205e;"}};
    return table;
}

using Wrapper = QPair<QString, QString>;

const QHash<QString, Wrapper> &styles()
{
    // The shared wrappers must be initialised before the table, which copies them.
    static const Wrapper bold{"<b>", "</b>"}, italic{"<i>", "</i>"}, typewriter{"<tt>", "</tt>"};
    static const QHash<QString, Wrapper> table = {
        {"a", bold}, {"f", bold}, {"m", bold}, {"b", bold}, {"input", bold}, {"bi", {"<b><i>", "</i></b>"}},
        {"i", italic}, {"em", italic}, {"e", italic}, {"u", {"<u>", "</u>"}}, {"big", {"<big>", "</big>"}},
        {"p", typewriter}, {"file", typewriter}, {"c", typewriter}, {"tt", typewriter},
        {"sub", {"<sub>", "</sub>"}}, {"sup", {"<sup>", "</sup>"}}, {"dq", {"&ldquo;", "&rdquo;"}},
        {"q", {"&lsquo;", "&rsquo;"}}, {"sq", {"&lsquo;", "&rsquo;"}}};
    return table;
}

} // namespace

void DocGen::addTextCommands(CommandTable &table)
{
    // Registration walks the same tables that the handlers consult, so a new row becomes a command
    // by itself and the lookup in its handler finds it.
    for (const QString &name : escapes().keys())
        table.insert(name, &DocGen::writeEscape);
    for (const QString &name : symbols().keys())
        table.insert(name, &DocGen::writeSymbol);
    for (const QString &name : styles().keys())
        table.insert(name, &DocGen::writeStyled);
    table.insert(QStringLiteral("n"), &DocGen::writeBreak);
    table.insert(QStringLiteral("br"), &DocGen::writeBreak);
}

void DocGen::writeEscape(DocGenCall &call)
{
    // Paragraph mode is requested before the text is appended, as an escape may be the first thing
    // after a heading or blank line.
    setBlockMode(Paragraph);
    body += escapes().value(call.command);
}

void DocGen::writeSymbol(DocGenCall &call)
{
    setBlockMode(Paragraph);
    body += symbols().value(call.command);
    // A "~" ends the name and is swallowed: "\pi~r" writes the symbol followed by "r", whereas
    // "\pir" would be looked up as "pir".
    if (*call.cursor == '~')
        ++call.cursor;
}

void DocGen::writeStyled(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const Wrapper wrapper = styles().value(call.command);
    // Reading the argument also advances the cursor. "\b{one two}" makes both words bold, "\b one
    // two" only the first. Commands inside the argument are not carried out; a backslash there
    // remains literal text.
    body += wrapper.first + QTx::escapeXML(readWordArgument(call.cursor)) + wrapper.second;
}

void DocGen::writeBreak(DocGenCall &)
{
    // A break belongs to a paragraph, so it does not end the current one as an empty line does.
    setBlockMode(Paragraph);
    body += QLatin1String("<br/>");
}

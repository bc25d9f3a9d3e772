// Headings, page titles and splits, the contents list of the input, text pulled in from files,
// the paragraph style and the author's comments.
#include "DocGen.h"

#include "DocGenPathGuard.h"
#include "TextTransforms.h"

// Several names share one handler, so a handler that must tell them apart looks at call.command,
// as writeHeading does.
void DocGen::addPageCommands(CommandTable &table)
{
    for (const char *name : {"section", "overview", "subsection", "h1", "h2", "h3", "task", "side", "document", "subtitle"})
        table.insert(QLatin1String(name), &DocGen::writeHeading);
    table.insert(QStringLiteral("title"), &DocGen::writeTitle);
    table.insert(QStringLiteral("split"), &DocGen::splitPage);
    table.insert(QStringLiteral("contents"), &DocGen::changeContents);
    table.insert(QStringLiteral("begin"), &DocGen::beginContents);
    table.insert(QStringLiteral("end"), &DocGen::endContents);
    table.insert(QStringLiteral("include"), &DocGen::includeContents);
    table.insert(QStringLiteral("rawcontent"), &DocGen::rawContents);
    table.insert(QStringLiteral("copyin"), &DocGen::copyFileIn);
    table.insert(QStringLiteral("copy"), &DocGen::copyText);
    table.insert(QStringLiteral("style"), &DocGen::changeStyle);
    for (const char *name : {"rem", "fixme", "review"})
        table.insert(QLatin1String(name), &DocGen::dropText);
    table.insert(QStringLiteral("line"), &DocGen::dropWord);
    table.insert(QStringLiteral("here"), &DocGen::doNothing);
}

void DocGen::writeHeading(DocGenCall &call)
{
    // The current block is left before anything is appended, so the heading's markup follows the
    // paragraph and does not land inside it.
    setBlockMode(None);
    const QString &name = call.command;
    // This command takes no argument: whatever follows it stays at the cursor for the reading
    // loop.
    if (name == QLatin1String("overview")) {
        body += headingHtml(2, QStringLiteral("Overview"));
        return;
    }
    // In the last branch below the command name is itself the tag, so \h1{Intro} gives
    // <h1>Intro</h1>. The two-value arg() fills both places in one pass, so a "%1" within the text
    // is not replaced again.
    const QString text = readTextArgument(call.cursor);
    if (name == QLatin1String("section"))
        body += headingHtml(2, text);
    else if (name == QLatin1String("subsection"))
        body += headingHtml(3, text);
    else if (name == QLatin1String("task"))
        body += QStringLiteral("<h5>%1</h5>").arg(text);
    else if (name == QLatin1String("side"))
        body += QStringLiteral("<h6>%1</h6>").arg(text);
    else
        body += QStringLiteral("<%1>%2</%1>").arg(name, QTx::escapeXML(text));
}

void DocGen::writeTitle(DocGenCall &call)
{
    const QString text = readTextArgument(call.cursor);
    // While pageName is empty, the title also names the whole document and opens a content element
    // that is left open here.
    if (pageName.isEmpty()) {
        contents.append(QStringLiteral("<content title=\"%1\">").arg(text));
        title = text;
    }
    setTitle(text);
}

void DocGen::splitPage(DocGenCall &call)
{
    const QString name = readWordArgument(call.cursor);
    setBlockMode(None);
    startPage(name, false);
}

void DocGen::changeContents(DocGenCall &call)
{
    const QString text = readTextArgument(call.cursor);
    if (text == QLatin1String("down")) {
        // Going down only changes the level; no page is finished.
        ++contentsLevel;
        return;
    }
    // The level is changed before closeContents() runs, so that call sees the new depth. "up" at
    // level 0 stays at 0, and "sync" closes and finishes at the unchanged level.
    if (text == QLatin1String("up") || text == QLatin1String("top") || text == QLatin1String("sync")) {
        if (text == QLatin1String("up") && contentsLevel > 0)
            --contentsLevel;
        else if (text == QLatin1String("top"))
            contentsLevel = 0;
        closeContents();
        finishPage();
    } else if (text.startsWith(QLatin1Char('<'))) {
        // Text starting with "<" is taken as ready-made contents markup; other unknown words are
        // ignored.
        contents.append(text);
    }
}

void DocGen::beginContents(DocGenCall &call)
{
    // The element stays open until \end appends its closing tag, so the two commands must be
    // paired in the input.
    contents.append(QStringLiteral("<content title=\"%1\">").arg(QTx::escapeXML(readTextArgument(call.cursor))));
}

void DocGen::endContents(DocGenCall &)
{
    contents.append(QStringLiteral("</content>"));
}

void DocGen::includeContents(DocGenCall &call)
{
    const QString name = readTextArgument(call.cursor);
    // The suffix picks the entry, case-sensitively: "api.xml" becomes an include with no_root="1",
    // "gnu_api.xml" one without it, and "api.htm" a content link. Other suffixes add nothing.
    if (name.endsWith(QLatin1String(".xml")))
        contents.append(name.startsWith(QLatin1String("gnu_")) ? QStringLiteral("<include filename=\"%1\" />").arg(name)
                                                              : QStringLiteral("<include filename=\"%1\" no_root=\"1\" />").arg(name));
    else if (name.endsWith(QLatin1String(".htm")) || name.endsWith(QLatin1String(".md")))
        contents.append(QStringLiteral("<content url=\"%1\" />").arg(name));
}

void DocGen::rawContents(DocGenCall &call)
{
    contents.append(readTextArgument(call.cursor));
}

void DocGen::copyFileIn(DocGenCall &call)
{
    const QString name = readTextArgument(call.cursor);
    setBlockMode(None);
    // The file's text enters the page unescaped. A refused or unreadable file yields a null
    // string, which adds nothing.
    body += DocGenPathGuard::readLatin1(name);
}

void DocGen::copyText(DocGenCall &call)
{
    const QString text = readTextArgument(call.cursor);
    setBlockMode(None);
    body += text;
}

void DocGen::changeStyle(DocGenCall &call)
{
    // paragraphTag is static, so the choice is shared by all DocGen objects and not kept per
    // document.
    paragraphTag = readWordArgument(call.cursor);
    setBlockMode(Paragraph);
}

void DocGen::dropText(DocGenCall &call)
{
    // Reading moves the cursor past the argument, which is the whole effect: \rem{old} new keeps "
    // new". Without braces the dropped text ends at the line feed or before the next backslash,
    // whose command still runs.
    readTextArgument(call.cursor);
}

void DocGen::dropWord(DocGenCall &call)
{
    readWordArgument(call.cursor);
}

void DocGen::doNothing(DocGenCall &)
{
}

// Documentation comments of header declarations: their preparation, the commands that describe
// functions and types, and the groups of the API summary.
#include "DocGen.h"

#include "SourceBrowserContainer.h"
#include "SourceBrowserMacro.h"
#include "SourceBrowserMethod.h"
#include "SourceBrowserVariable.h"
#include "TextTransforms.h"

namespace {

// Declarations as the reference shows them: with types, one argument a line, without the
// reserved underscores.
const int referenceDeclarationFlags = SourceBrowserObject::WithType | SourceBrowserObject::NoSpaceBeforeParenthesis
                                      | SourceBrowserObject::ArgumentPerLine | SourceBrowserObject::StripUnderscores;

// Serves both to register the heading commands in addApiCommands and to give writeReferenceHeading
// its text, so a new row is enough to add a heading. The text goes into the page as HTML, without
// escaping.
const QHash<QString, QString> &referenceHeadings()
{
    static const QHash<QString, QString> table = {
        {"description", "Description"}, {"desc", "Description"}, {"ts", "Thread Safety"}, {"note", "Note"},
        {"errors", "Errors"}, {"sa", "See Also"}, {"seealso", "See Also"}, {"rv", "Return Value"},
        {"returns", "Return Value"}, {"stds", "Standards"}, {"standards", "Standards"}, {"port", "Portability"},
        {"portability", "Portability"}};
    return table;
}

// Examples are C unless they name a language, and lose the indentation of their first line.
QString prepareExamples(const QString &comment)
{
    // FirstLinePending lasts from \code to the next line break; the line after that break sets the
    // indentation which Inside then removes from the lines up to \endcode.
    enum { Outside, FirstLinePending, Inside } state = Outside;
    int indentation = 0;
    QString copy;
    for (int i = 0; i < comment.size();) {
        if (comment.midRef(i, 8) == QLatin1String("\\endcode")) {
            copy += comment.midRef(i, 8);
            i += 8;
            state = Outside;
        } else if (comment.midRef(i, 5) == QLatin1String("\\code")) {
            copy += comment.midRef(i, 5);
            i += 5;
            // A brace right after the command names a language and is copied by the last branch:
            // \code{xml} stays as it is, while a bare \code becomes \code{c}. openCode needs the
            // brace to choose its highlighting branch.
            if (i >= comment.size() || comment.at(i) != QLatin1Char('{'))
                copy += QLatin1String("{c}");
            state = FirstLinePending;
        } else if (comment.at(i) == QLatin1Char('\n')) {
            copy += comment.at(i++);
            int spaces = 0;
            while (i + spaces < comment.size() && comment.at(i + spaces) == QLatin1Char(' '))
                ++spaces;
            if (state == FirstLinePending) {
                indentation = spaces;
                i += spaces;
                state = Inside;
            } else if (state == Inside && indentation > 0) {
                // Removes at most the indentation of the first line: if that was 4 spaces, a line
                // with 6 keeps 2 and a line with 2 keeps none.
                i += qMin(spaces, indentation);
            }
        } else {
            copy += comment.at(i++);
        }
    }
    return copy;
}

} // namespace

void DocGen::addApiCommands(CommandTable &table)
{
    table.insert(QStringLiteral("brief"), &DocGen::setBrief);
    table.insert(QStringLiteral("ingroup"), &DocGen::setGroup);
    table.insert(QStringLiteral("grouporder"), &DocGen::orderGroups);
    table.insert(QStringLiteral("param"), &DocGen::writeParameter);
    table.insert(QStringLiteral("return"), &DocGen::writeReturn);
    table.insert(QStringLiteral("synopsis"), &DocGen::writeSynopsis);
    for (const QString &name : referenceHeadings().keys())
        table.insert(name, &DocGen::writeReferenceHeading);
    table.insert(QStringLiteral("show"), &DocGen::showDeclaration);
}

// The object must not be null. Comment stars go first, because the indentation of examples is
// measured from the start of the line. \this becomes the object's name before the markup is read,
// so it is replaced inside examples too.
QString DocGen::processApiComment(const SourceBrowserObject *object)
{
    QString copy = prepareExamples(stripCommentStars(object->comment()));
    copy.replace(QLatin1String("\\this"), object->name());
    if (copy.isEmpty())
        return QString();
    return processMarkup(copy, object);
}

// Assigns blockMode directly instead of calling setBlockMode, so the command itself adds nothing
// to body.
void DocGen::setBrief(DocGenCall &call)
{
    call.brief = readTextArgument(call.cursor).simplified();
    blockMode = None;
}

void DocGen::setGroup(DocGenCall &call)
{
    call.group = readTextArgument(call.cursor).simplified();
    addApiGroup(call.group);
    blockMode = None;
}

// Extends the order kept so far, so the command may be repeated; a name already listed keeps its
// first place. "Files, Strings,Files" gives Files, then Strings.
void DocGen::orderGroups(DocGenCall &call)
{
    for (const QString &part : readTextArgument(call.cursor).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString group = part.simplified();
        if (!apiGroupOrder.contains(group))
            apiGroupOrder.append(group);
    }
    blockMode = None;
}

// Passing through None ends the block before it, so two parameters in a row get a paragraph each.
void DocGen::writeParameter(DocGenCall &call)
{
    const QString name = readWordArgument(call.cursor);
    setBlockMode(None);
    setBlockMode(Paragraph);
    body += QStringLiteral("<b>%1</b> &mdash;").arg(QTx::escapeXML(name));
}

void DocGen::writeReturn(DocGenCall &call)
{
    setBlockMode(None);
    setBlockMode(Paragraph);
    // Markup files are processed with a null object; then only the paragraph is opened.
    if (call.object)
        body += QStringLiteral("<b>%1</b> returns &mdash;").arg(QTx::escapeXML(call.object->name()));
}

void DocGen::writeSynopsis(DocGenCall &call)
{
    setBlockMode(None);
    body += QLatin1String("<h5>Synopsis</h5>");
    if (!call.object)
        return;
    QString declaration = call.object->declaration(referenceDeclarationFlags);
    if (!dynamic_cast<const SourceBrowserMacro *>(call.object))
        declaration += QLatin1Char(';');
    body += QLatin1String("<pre>") + highlightCode(declaration, QStringLiteral("c")) + QLatin1String("</pre>");
}

void DocGen::writeReferenceHeading(DocGenCall &call)
{
    setBlockMode(None);
    body += QStringLiteral("<h5>%1</h5>").arg(referenceHeadings().value(call.command));
}

// The model exists only while processHeaderFile runs. At other times the name is still read, so
// that it does not stay in the text, and nothing is written. The first kind that matches wins, so
// a class hides a macro of the same name.
void DocGen::showDeclaration(DocGenCall &call)
{
    const QString name = readWordArgument(call.cursor);
    if (!apiModel)
        return;
    const SourceBrowserObject *found = apiModel->findClass(name);
    if (!found)
        found = apiModel->findMacro(name);
    if (!found)
        found = apiModel->findVariable(name);
    if (!found)
        found = apiModel->findType(name);
    if (!found) {
        const QList<SourceBrowserMethod *> functions = apiModel->methodsNamed(name);
        // A function is shown only when its name is unique; two overloads give no output.
        if (functions.size() == 1)
            found = functions.first();
    }
    if (found)
        body += QLatin1String("<pre>") + QTx::escapeXML(found->declaration(referenceDeclarationFlags)) + QLatin1String(";</pre>");
}

/*
 * Runs one of two copies, picked by the first argument: the XML form loads, trims and saves a
 * preprocessor document, the XHTML form sets macros on a page, loads it and saves it. Load and
 * save failures of the XML form come back as status 1, while exceptions from either form unwind to
 * runXmlCopy, which prints them and returns 1.
 */
#include "XmlCopy.h"

#include "HException.h"
#include "InstallDirectories.h"
#include "Path.h"
#include "SystemMacros.h"
#include "XMLElement.h"
#include "XMLTextNode.h"
#include "XhtmlDocument.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

MyXMLPP2::MyXMLPP2(SystemMacros *macroTable) : XMLPP2(macroTable)
{
    keepText = true;
}

void MyXMLPP2::reportError(const QString &message)
{
    // Throwing unwinds out of loadWithMacros, so copyXml never reaches save.
    throw DirectiveError(message.toLocal8Bit().toStdString());
}

namespace {
// True only for whitespace with a line break: "\n  " is layout, while " ", empty and null text are
// not.
bool isLayout(const char *text)
{
    bool lineBreak = false;
    for (const char *c = text; c && *c; ++c) {
        if (!std::isspace(static_cast<unsigned char>(*c)))
            return false;
        lineBreak = lineBreak || *c == '\n';
    }
    return lineBreak;
}

// Comments go, as they always did, and the line breaks and indentation between elements are the
// input's layout, which the copy writes anew; any other text is content and stays as it is.
void dropCommentsAndLayout(XMLNode *node)
{
    // Decided before anything is removed: "\n" beside an element goes, but "\n" as an element's
    // sole child stays.
    bool hasElements = false;
    for (XMLNode *child = node->firstChild; child && !hasElements; child = child->nextSibling)
        hasElements = dynamic_cast<XMLElement *>(child) != nullptr;
    XMLNode *next = nullptr;
    for (XMLNode *child = node->firstChild; child; child = next) {
        // Read before child may be deleted.
        next = child->nextSibling;
        auto *data = dynamic_cast<XMLData *>(child);
        if (dynamic_cast<XMLComment *>(child) || (data && (!data->text || !*data->text || (hasElements && isLayout(data->text))))) {
            node->removeChild(child);
            delete child;
        } else {
            dropCommentsAndLayout(child);
        }
    }
}

int copyXml(SystemMacros &macros, const QStringList &words)
{
    MyXMLPP2 document(&macros);
    // A file that is not well-formed is not copied at all.
    if (!document.loadWithMacros(words[0], words.value(2), true)) {
        fprintf(stderr, "load error %s at %d\n", document.errorText, document.errorLine);
        return 1;
    }
    if (document.root)
        dropCommentsAndLayout(document.root);
    // The doctype is the fourth word, so giving one without macros takes an empty third word. The
    // old string is released with free and replaced by strdup, keeping docType on the malloc heap.
    if (words.size() > 3) {
        std::free(document.docType);
        document.docType = strdup(words[3].toLocal8Bit().constData());
    }
    if (!document.save(words[1], 2, 0)) {
        fprintf(stderr, "error: %s\n", document.errorText);
        return 1;
    }
    return 0;
}

void copyXhtml(const QStringList &words)
{
    XhtmlDocument page;
    for (const QString &entry : words.value(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Splits at the first '=': "A=b=c" sets A to "b=c", and an entry without '=' is skipped.
        const int equals = entry.indexOf(QLatin1Char('='));
        if (equals >= 0)
            page.setMacro(entry.left(equals), entry.mid(equals + 1));
    }
    page.load(words[0]);
    page.save(words[1], 2);
}
}

int runXmlCopy(const QStringList &arguments)
{
    if (arguments.size() < 3) {
        fprintf(stderr, "%s: <infile> <outfile> [macro1=value;macro2=value;..]\n", qPrintable(arguments.value(0)));
        return 1;
    }
    SystemMacros macros;
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    macros.setPathMacro("CorvelDir", Path(QTx::installDirectory()), QString());
    try {
        if (arguments[1] != "-xhtml")
            return copyXml(macros, arguments.mid(1));
        // The flag takes one place, so two file names need four arguments here.
        if (arguments.size() < 4) {
            fprintf(stderr, "%s: <infile> <outfile> [macro1=value;macro2=value;..]\n", qPrintable(arguments.value(0)));
            return 1;
        }
        copyXhtml(arguments.mid(2));
    } catch (const DirectiveError &error) {
        fprintf(stderr, "%s\n", error.message.c_str());
        return 1;
    } catch (const HException &error) {
        fprintf(stderr, "error: %s\n", error.message.c_str());
        return 1;
    }
    return 0;
}

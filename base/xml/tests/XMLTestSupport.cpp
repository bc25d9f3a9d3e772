/*
 * Supplies the XML tests with text forms of trees, captured writer output, input files and an
 * outside check by xmllint. Two trees are compared through their descriptions, so a difference
 * shows up as readable text in the failure message.
 */
#include "XMLTestSupport.h"
#include "HException.h"
#include "XMLElement.h"
#include "XMLTextNode.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

// Recurses through the children and joins them with commas. With text kept, an r holding an a with
// n='1' and text x, then an empty b, gives r{a n=1{[x]},b}. A null node or a node of another type
// gives an empty string.
std::string describe(const XMLNode *node)
{
    std::string out;
    if (auto *element = dynamic_cast<const XMLElement *>(node)) {
        out += element->tagName ? element->tagName : "(null)";
        for (const auto &entry : element->attributeMap)
            out += std::string(" ") + entry.first + "=" + (entry.second ? entry.second : "(null)");
        if (node->firstChild) {
            out += "{";
            for (const XMLNode *child = node->firstChild; child; child = child->nextSibling)
                out += (child == node->firstChild ? "" : ",") + describe(child);
            out += "}";
        }
    } else if (auto *data = dynamic_cast<const XMLData *>(node)) {
        out += std::string("[") + data->text + "]";
    } else if (auto *comment = dynamic_cast<const XMLComment *>(node)) {
        out += std::string("<!") + comment->text + ">";
    } else if (auto *section = dynamic_cast<const XMLCDATASection *>(node)) {
        out += std::string("<C") + section->text + ">";
    }
    return out;
}

std::string describeDocument(const XMLDocument &document)
{
    return document.root ? describe(document.root) : "(none)";
}

std::string writeToString(XMLDocument &document, int indent, int width)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *file = open_memstream(&buffer, &size);
    document.write(file, indent, width);
    // Closing flushes the stream and brings buffer and size up to date, so it must come before
    // they are read. The buffer is then the caller's to free.
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

QString writeTestFile(const QString &directory, const QString &name, const std::string &text)
{
    QString path = directory + "/" + name;
    // Creates missing folders, so name may contain subfolders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), qint64(text.size()));
    return path;
}

bool xmllintAccepts(const QString &path)
{
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    lint.waitForFinished(60000);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

std::string loadError(const std::function<void()> &load)
{
    try {
        // Exceptions of other types pass through to the test.
        load();
    } catch (const HException &e) {
        return e.message;
    }
    return "loaded";
}

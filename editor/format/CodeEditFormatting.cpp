#include "CodeEditFormatting.h"

#include <base/core/FileFunctions.h>
#include <base/core/InstallDirectories.h>
#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ExternalPrograms.h>
#include <base/xml/XMLDocument.h>
#include <base/xml/XMLElement.h>
#include <base/xml/XMLTextNode.h>
#include <commands/CodeEditEditing.h>
#include <gui/actions/GUIBuilder.h>
#include <lsp/LanguageServerDocument.h>
#include <syntax/CodeSyntaxChecker.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cctype>
#include <cstdio>

namespace {
bool onlyBlanks(const char *text)
{
    for (; text && *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

// The blanks between the children of an element that holds elements are the old layout: the
// writer lays such elements out anew, while text of a pure-text element stays as it is.
void dropLayoutText(XMLNode *node)
{
    bool holdsElements = false;
    for (XMLNode *child = node->firstChild; child; child = child->nextSibling)
        holdsElements |= dynamic_cast<XMLElement *>(child) != nullptr;
    for (XMLNode *child = node->firstChild; child;) {
        XMLNode *next = child->nextSibling;
        auto *data = dynamic_cast<XMLData *>(child);
        if (holdsElements && data && onlyBlanks(data->value())) {
            node->removeChild(child);
            delete child;
        } else {
            dropLayoutText(child);
        }
        child = next;
    }
}
} // namespace

namespace {
// The installation's clang-format, through the IDE's macros where it has them, so a moved
// "CorvelDir" is followed; an editor of its own has the installation directory.
QString clangFormatProgram()
{
    const QString program = QStringLiteral("$(CorvelDir)/llvm/bin/clang-format");
    if (SystemMacros *macros = GUIBuilder::macros())
        return macros->replaceMacros(program);
    return QTx::installDirectory() + QStringLiteral("/llvm/bin/clang-format");
}
} // namespace

CodeEditFormatting::CodeEditFormatting(CodeEditEditing &editor, LanguageServerDocument *document)
    : program(clangFormatProgram()), document(document), editor(editor)
{
    readSettings();
}

void CodeEditFormatting::readSettings()
{
    if (EnvironmentSettings *environment = EnvironmentSettings::current()) {
        if (EnvironmentPropertyValue *value = environment->builtinValue(QStringLiteral("Text Editor/Use .clang-format File")))
            useClangFormatFile = value->boolValue();
        if (EnvironmentPropertyValue *value =
                environment->builtinValue(QStringLiteral("Text Editor/Extra Formatting/LinesAtEOF")))
            linesAtEndOfFile = qBound(0, value->intValue(), 100);
    }
}

// A run still going ends within its time limits and then deletes its thread.
CodeEditFormatting::~CodeEditFormatting() = default;

void CodeEditFormatting::sourceFormat(int tabSize, bool insertSpaces)
{
    const bool selected = !editor.selection().isEmpty();
    // The user waits for this answer: a server still starting could drop it unseen, clang-format cannot.
    if (document && document->serverStarted())
        document->requestFormatting(tabSize, insertSpaces);
    else
        runClangFormat(selected);
}

QStringList CodeEditFormatting::clangFormatArguments(bool selectedLines) const
{
    QStringList arguments;
    arguments << (useClangFormatFile || styleFilePath.isEmpty() ? QStringLiteral("--style=file")
                                                                 : QStringLiteral("--style=file:") + styleFilePath);
    arguments << QStringLiteral("--assume-filename=") + QFileInfo(fileName).absoluteFilePath();
    if (selectedLines) {
        const CodeEditSelection selection = editor.selection();
        // The end line counts from 0, so a selection that ends at a line's start leaves that line out.
        arguments << QStringLiteral("--lines=%1:%2").arg(selection.earlier().line + 1).arg(selection.later().line);
    }
    return arguments;
}

void CodeEditFormatting::runClangFormat(bool selectedLines)
{
    // A newer request replaces the one still running.
    if (worker)
        worker->disconnect(this);
    wholeDocument = !selectedLines;
    input = editor.text().toUtf8();
    changeCountAtStart = editor.lines.changeCount;
    // The run blocks the thread it runs on, so it gets one of its own beside the event loop.
    const auto result = std::make_shared<Outcome>();
    const QString command = program;
    const QStringList arguments = clangFormatArguments(selectedLines);
    const QString directory = QFileInfo(fileName).absolutePath();
    const QByteArray text = input;
    const int limit = timeLimit;
    QThread *thread = QThread::create([=] {
        result->status = QTx::runQProcess(command, arguments, directory, text, result->output, result->errors, limit);
    });
    connect(thread, &QThread::finished, this, [this, thread] {
        if (thread == worker)
            finished(*outcome);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker = thread;
    outcome = result;
    thread->start();
}

void CodeEditFormatting::waitForClangFormat()
{
    if (!worker)
        return;
    worker->disconnect(this);
    worker->wait();
    finished(*outcome);
}

void CodeEditFormatting::finished(const Outcome &result)
{
    QByteArray output = result.output;
    QByteArray errors = result.errors;
    const int status = result.status;
    worker = nullptr;
    outcome.reset();
    bool applied = false;
    if (status == 0) {
        if (wholeDocument && linesAtEndOfFile > 0) {
            const int n = output.endsWith('\n') ? linesAtEndOfFile - 1 : linesAtEndOfFile;
            output.append(QByteArray(n, '\n'));
        }
        // The output belongs to the text it was given; after an edit it would undo that edit.
        if (editor.lines.changeCount == changeCountAtStart && output != input && editor.checkEditable()) {
            const CodeEditBufferPosition caret = editor.caretPosition();
            const int top = topLine ? topLine() : 0;
            editor.beginEdit();
            editor.setLines(QString::fromUtf8(output).split(QLatin1Char('\n')), true);
            editor.endEdit();
            editor.setCaretPosition(caret);
            if (setTopLine)
                setTopLine(top);
            applied = true;
        }
    } else if (logMask & 1) {
        logMessage("error", 1, "code format failed (%d)", status);
    }
    const int zero = errors.indexOf('\0');
    if (zero >= 0)
        errors.truncate(zero);
    if (!errors.isEmpty()) {
        const QString text = QString::fromUtf8(errors);
        if (buildLogError)
            buildLogError(text);
        if (logMask & 1)
            logMessage("error", 1, "code format error: %s", errors.constData());
    }
    emit clangFormatFinished(applied);
}

bool CodeEditFormatting::canTidyDocument(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix == QLatin1String("xml") || suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0;
}

void CodeEditFormatting::tidyDocument()
{
    if (!canTidyDocument())
        return;
    // Element text must survive tidying.
    XMLDocument xml(true);
    if (!xml.parse(editor.text().toUtf8().constData()) || !xml.root)
        return;
    dropLayoutText(xml.root);
    // The writer writes to a file: a new one of the user's own, removed once read back.
    const QString name = QTx::makeTemporaryFile(QTx::homeDirectory());
    if (name.isEmpty())
        return;
    QByteArray tidy;
    if (FILE *file = std::fopen(QFile::encodeName(name).constData(), "w+")) {
        if (xml.write(file, 2, 75)) {
            std::rewind(file);
            char chunk[8192];
            size_t got;
            while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
                tidy.append(chunk, int(got));
        }
        std::fclose(file);
    }
    QFile::remove(name);
    if (tidy.isEmpty())
        return;
    editor.beginEdit(23);
    editor.setSelection({{0, 0}, {editor.lines.lineCount() - 1, editor.lines.lineText(editor.lines.lineCount() - 1).size()},
                         CodeEditSelection::Stream});
    editor.deleteSelection();
    editor.insertTextAtCaret(QString::fromUtf8(tidy));
    editor.endEdit();
}

bool CodeEditFormatting::canCheckSyntax() const
{
    return syntaxChecker || (canCompileInProject && canCompileInProject());
}

void CodeEditFormatting::checkSyntax()
{
    if (syntaxChecker) {
        QString text;
        int line = 0, column = 0;
        if (syntaxChecker->check(editor.text(), &text, &line, &column, 0)) {
            if (message)
                message(QStringLiteral("No syntax errors detected"));
            return;
        }
        if (error)
            error(QStringLiteral("Syntax error: %1").arg(text));
        if (showError)
            showError(line, column);
        else
            editor.setCaretPosition({line - 1, qMax(0, column - 1)});
        return;
    }
    if (canCompileInProject && canCompileInProject() && compileInProject)
        compileInProject();
}

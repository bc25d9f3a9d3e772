#pragma once
// The editor's whole-document services: formatting C and C++ through the language server or the
// clang-format program (run without blocking the event loop; an answer for a text edited since is
// dropped), tidying XML documents and checking the syntax. What the window shows goes through the
// callbacks.
#include <buffer/CodeEditBufferPosition.h>

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class CodeEditEditing;
class CodeSyntaxChecker;
class LanguageServerDocument;
class QThread;

class CodeEditFormatting : public QObject
{
    Q_OBJECT
public:
    explicit CodeEditFormatting(CodeEditEditing &editor, LanguageServerDocument *document = nullptr);
    ~CodeEditFormatting() override;

    // "Text Editor/Use .clang-format File" and "Text Editor/Extra Formatting/LinesAtEOF".
    void readSettings();

    // The source-format command: the language server when it runs, else clang-format; the
    // selection's lines when there is a selection, else the document.
    void sourceFormat(int tabSize, bool insertSpaces);
    void runClangFormat(bool selectedLines);
    // Blocks until the running clang-format ends and applies its output; for a save, whose text
    // must be formatted before it is written.
    void waitForClangFormat();
    bool isFormatting() const { return worker != nullptr; }
    // The arguments of a clang-format run, from the settings and the selection.
    QStringList clangFormatArguments(bool selectedLines) const;

    // XML and the solution and project files written in it can be tidied.
    static bool canTidyDocument(const QString &fileName);
    bool canTidyDocument() const { return canTidyDocument(fileName); }
    void tidyDocument();
    bool canCheckSyntax() const;
    void checkSyntax();

    // Absolute path of the editor's file.
    QString fileName;
    // "$(CorvelDir)/llvm/bin/clang-format".
    QString program;
    // The generated style file, used unless "Text Editor/Use .clang-format File" is on.
    QString styleFilePath;
    bool useClangFormatFile = true;
    int linesAtEndOfFile = 0;
    int timeLimit = 10000;
    CodeSyntaxChecker *syntaxChecker = nullptr;
    // The document's server half; formatting goes to the server while it runs.
    LanguageServerDocument *document;

    std::function<void(const QString &)> message;
    std::function<void(const QString &)> error;
    std::function<void(const QString &)> buildLogError;
    // The view's top line, to keep it where it was across a reformat.
    std::function<int()> topLine;
    std::function<void(int)> setTopLine;
    // Shows a syntax error's 1-based line and column; without it the caret goes there.
    std::function<void(int, int)> showError;
    // The project half of the syntax check: whether the file can be compiled in its project, and
    // saving and compiling it.
    std::function<bool()> canCompileInProject;
    std::function<void()> compileInProject;

signals:
    // A clang-format run ended; applied tells whether the document took its output.
    void clangFormatFinished(bool applied);

private:
    // What one clang-format run gave back.
    struct Outcome
    {
        int status = -1;
        QByteArray output;
        QByteArray errors;
    };

    void finished(const Outcome &outcome);

    CodeEditEditing &editor;
    // The thread of the run whose answer the editor waits for; a run replaced by a newer request
    // ends on its own and its answer is dropped.
    QThread *worker = nullptr;
    std::shared_ptr<Outcome> outcome;
    QByteArray input;
    qint32 changeCountAtStart = 0;
    bool wholeDocument = true;
};

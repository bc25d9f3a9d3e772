// The editor's document road: reading a file into the editor, saving it back, inserting a file,
// over the document layer that does the file work.
#include "CodeEdit.h"
#include "CodeEditWidgetPrompt.h"

#include <documents/CodeEditDocument.h>
#include <lsp/LanguageServerDocument.h>
#include <view/CodeEditView.h>

#include <QFileInfo>

void CodeEdit::connectDocument()
{
    documentPrompt = std::make_unique<CodeEditWidgetPrompt>(*this);
    document = std::make_unique<CodeEditDocument>(lines, *documentPrompt);
    document->linesRead = [this] {
        setFileName(document->fileName());
        codecName = document->encodingName();
        modificationTime = document->modificationTime();
        readOnly = document->readOnlyState();
        clearSelection();
        setCaret({0, 0});
        clearUndoHistory();
        savedUndoPosition = undoPosition();
        discardBackup();
        ++marksGeneration;
        clearBreakpointMarkers();
        for (CodeEditView *v : views)
            visibleLinesChanged(v);
        refreshViews();
        linesChanged();
    };
    // A recovered copy comes in as edits, so the document is modified against its file and undo gets the file back.
    document->recoveredLines = [this](const QStringList &lines) {
        beginEdit();
        CodeEditEditing::setLines(lines, true);
        endEdit();
        backupUndoPosition = undoPosition();
    };
    document->saveAsInstead = [this] { return saveAs(); };
    document->writeBody = [this](QIODevice *device) { writeDocument(device); };
}

void CodeEdit::setDocumentPrompt(CodeEditDocumentPrompt *answers)
{
    documentPrompt->answers = answers;
}

bool CodeEdit::load(const Path &path)
{
    if (!readFile(path.toString()))
        return false;
    // Bookmarks outlive the editor in the bookmarks window; a file opened again shows them.
    reloadBookmarks();
    return true;
}

bool CodeEdit::loadWithEncoding(const QString &path, const QString &encodingName)
{
    document->setEncodingName(encodingName);
    return load(Path(path));
}

bool CodeEdit::readFile(const QString &path)
{
    document->setSettings(CodeEditDocumentSettings::fromEnvironment());
    if (!document->readFile(path))
        return false;
    // The file's name chooses its language: its parser, colours and syntax checker.
    setPath(Path(path), true);
    rebindLanguageServer();
    // The file's text replaced the one the last semantic tokens described: a delta would not apply.
    serverDocument->semanticTokenBuffer.resultId.clear();
    requestRepaint();
    emit loaded(this);
    emit finished();
    return true;
}

void CodeEdit::setText(const QString &text)
{
    setLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

bool CodeEdit::finishSave(bool written, bool adopt, bool renames)
{
    if (!written)
        return false;
    // The server hears of every write, a copy's too.
    if (serverDocument)
        serverDocument->documentSaved();
    if (adopt) {
        // Written under a new name, the document takes that file with its parser and server.
        if (renames)
            setPath(Path(document->fileName()), true);
        modificationTime = document->modificationTime();
        markSaved();
        setReadOnly(Writable, true);
        if (renames)
            rebindLanguageServer();
    }
    requestRepaint();
    emit saved(this);
    if (renames)
        emit renamed(this);
    emit finished();
    return true;
}

bool CodeEdit::save()
{
    if (!document->isNamed())
        return saveAs();
    bool elsewhere = false;
    const bool written = document->save(&elsewhere);
    // A save that turned into Save As was finished there.
    return elsewhere ? written : finishSave(written, true, false);
}

bool CodeEdit::saveAs()
{
    if (!checkEncodingLoss(true))
        return false;
    const QString chosen = document->chooseSaveAsName();
    return !chosen.isEmpty() && writeAs(chosen);
}

bool CodeEdit::saveCopyAs()
{
    if (!checkEncodingLoss(true))
        return false;
    const QString chosen = document->chooseCopyName();
    return !chosen.isEmpty() && writeCopy(chosen);
}

bool CodeEdit::saveAndClose()
{
    return save() && close(true);
}

bool CodeEdit::writeAs(const QString &path)
{
    return finishSave(document->writeAs(path), true, true);
}

// The document keeps its file, its time and its saved state; only the copy is written.
bool CodeEdit::writeCopy(const QString &path)
{
    return finishSave(document->writeCopy(path), false, true);
}

void CodeEdit::writeDocument(QIODevice *device)
{
    cleanUpForSave();
    writeText(device);
}

void CodeEdit::writeText(QIODevice *device)
{
    document->writeText(device, textCodec());
}

QTextCodec *CodeEdit::textCodec() const
{
    return document->codec();
}

bool CodeEdit::checkEncodingLoss(bool ask)
{
    return document->checkEncodingLoss(ask);
}

void CodeEdit::reportFileError(const QString &heading, const QString &text)
{
    emit message(text);
    documentPrompt->showFileError(heading, text);
}

void CodeEdit::insertFile()
{
    if (!checkEditable())
        return;
    const QString name = documentPrompt->openFileName(QStringLiteral("Insert File"));
    QString text;
    if (name.isEmpty() || !document->readInsertedFile(name, text))
        return;
    beginEdit(int(RepaintAll));
    if (hasSelection())
        deleteSelection();
    if (!text.isEmpty())
        insertTextAtCaret(text);
    endEdit();
    if (!text.isEmpty())
        emitMessage(QStringLiteral("Inserted from file '") + name + QLatin1Char('\''));
}

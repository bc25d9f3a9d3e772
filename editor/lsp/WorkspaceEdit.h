#pragma once
// A workspace edit (a rename's result, a code action's edit) read in either of its two forms:
// "changes" (URI to text edits) or "documentChanges" (text-document edits in order).
#include <base/json/JSONValue.h>

#include <QString>
#include <QVector>

#include <functional>

class CodeEditEditing;
class Path;

namespace LanguageServer {

struct DocumentEdits {
    QString uri;
    const JSON::ArrayVector *edits = nullptr;
};

// "documentChanges" when present (the protocol prefers it), else "changes"; operations that create,
// rename or delete files are not text edits and are left out.
QVector<DocumentEdits> workspaceEditDocuments(const JSON::Value &edit);

// Applies every document's edits in the editor that openEditor gives for its file (null when the file
// cannot be opened: logged and skipped). Returns the number of text edits applied.
int applyWorkspaceEdit(const JSON::Value &edit, const std::function<CodeEditEditing *(const Path &)> &openEditor);

} // namespace LanguageServer

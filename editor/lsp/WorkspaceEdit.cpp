/*
 * Flattens either form of the edit into a list of URIs with their text edits, then walks that
 * list, opening an editor for each file and handing it the edits.
 */
#include "WorkspaceEdit.h"

#include "LanguageServerUri.h"

#include <base/core/Logging.h>
#include <commands/CodeEditEditing.h>

namespace LanguageServer {

// The entries point into the arrays of edit, which must outlive the list.
QVector<DocumentEdits> workspaceEditDocuments(const JSON::Value &edit)
{
    QVector<DocumentEdits> out;
    if (const JSON::Value *documentChanges = edit.find(QStringLiteral("documentChanges"))) {
        for (const JSON::Value *change : documentChanges->toArray()) {
            const JSON::Value *edits = change->find(QStringLiteral("edits"));
            if (edits && edits->isArray())
                out.append({change->findString(QStringLiteral("textDocument.uri")), &edits->toArray()});
        }
        // Even an empty "documentChanges" ends the search; "changes" is then not consulted.
        return out;
    }
    const JSON::ObjectMap &changes = edit.findObject(QStringLiteral("changes"));
    for (auto it = changes.begin(); it != changes.end(); ++it)
        out.append({it.key(), &it.value()->toArray()});
    // An empty "changes" is an edit of nothing and is not logged; only its absence is.
    if (!edit.find(QStringLiteral("changes")) && (logMask & 1))
        logMessage("error", 1, "applyDocumentChanges - documentChanges or changes values not specified");
    return out;
}

int applyWorkspaceEdit(const JSON::Value &edit, const std::function<CodeEditEditing *(const Path &)> &openEditor)
{
    int applied = 0;
    for (const DocumentEdits &document : workspaceEditDocuments(edit)) {
        const Path path = uriToFileName(document.uri);
        // A URI that is no file URI gives an empty path and is skipped like a file that cannot be
        // opened.
        CodeEditEditing *editor = path.isEmpty() ? nullptr : openEditor(path);
        if (!editor) {
            if (logMask & 1)
                logMessage("error", 1, "applyDocumentChanges cannot open %s", path.toString().toUtf8().constData());
            continue;
        }
        editor->applyTextEdits(*document.edits);
        applied += document.edits->size();
    }
    return applied;
}

} // namespace LanguageServer

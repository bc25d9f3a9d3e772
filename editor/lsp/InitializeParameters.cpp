/*
 * Builds the params of the initialize request as JSON text by joining strings, with no JSON tree
 * in between. A fixed capabilities object goes in as it stands, while the values that vary are
 * escaped or written as numbers around it. Include options are made absolute by a separate
 * function that toJson does not call, so the flags have to go through it before they are stored in
 * fallbackFlags.
 */
#include "InitializeParameters.h"

#include <base/json/JSONValue.h>

namespace LanguageServer {

// The text is a whole JSON object that toJson pastes in unescaped, so it has to stay valid JSON by
// itself. What it lists is a promise to the server: a new entry invites messages or result shapes
// that the client then has to handle.
QString InitializeParameters::clientCapabilities()
{
    // The pieces join into one literal and the breaks fall inside words, as in "reg" and
    // "ularExpressions", so an edit near a break has to be checked across both pieces. Positions
    // are offered in utf-16 alone, which matches how QString counts characters. Semantic tokens
    // are asked for in relative form, without tokens that overlap or span lines.
    return QStringLiteral(
    "{\"general\":{\"markdown\":{\"parser\":\"marked\",\"version\":\"1.1.0\"},\"positionEncodings\":[\"utf-16\"],\"reg"
    "ularExpressions\":{\"engine\":\"ECMAScript\",\"version\":\"ES2020\"},\"staleRequestSupport\":{\"cancel\":true"
    ",\"retryOnContentModified\":[\"textDocument/semanticTokens/full\",\"textDocument/semanticTokens/range"
    "\",\"textDocument/semanticTokens/full/delta\"]}},\"notebookDocument\":{\"synchronization\":{\"dynamicReg"
    "istration\":true,\"executionSummarySupport\":true}},\"textDocument\":{\"callHierarchy\":{\"dynamicRegist"
    "ration\":true},\"codeAction\":{\"codeActionLiteralSupport\":{\"codeActionKind\":{\"valueSet\":[\"\",\"quickf"
    "ix\",\"refactor\",\"refactor.extract\",\"refactor.inline\",\"refactor.rewrite\",\"source\",\"source.organize"
    "Imports\"]}},\"dataSupport\":true,\"disabledSupport\":true,\"dynamicRegistration\":true,\"honorsChangeAn"
    "notations\":false,\"isPreferredSupport\":true,\"resolveSupport\":{\"properties\":[\"edit\"]}},\"codeLens\":"
    "{\"dynamicRegistration\":true},\"colorProvider\":{\"dynamicRegistration\":true},\"completion\":{\"complet"
    "ionItem\":{\"commitCharactersSupport\":true,\"deprecatedSupport\":true,\"documentationFormat\":[\"markdo"
    "wn\",\"plaintext\"],\"insertReplaceSupport\":true,\"insertTextModeSupport\":{\"valueSet\":[1,2]},\"labelDe"
    "tailsSupport\":true,\"preselectSupport\":true,\"resolveSupport\":{\"properties\":[\"documentation\",\"deta"
    "il\",\"additionalTextEdits\"]},\"snippetSupport\":true,\"tagSupport\":{\"valueSet\":[1]}},\"completionItem"
    "Kind\":{\"valueSet\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]},\"completi"
    "onList\":{\"itemDefaults\":[\"commitCharacters\",\"editRange\",\"insertTextFormat\",\"insertTextMode\"]},\"c"
    "ontextSupport\":true,\"dynamicRegistration\":true,\"editsNearCursor\":true,\"insertTextMode\":2},\"decla"
    "ration\":{\"dynamicRegistration\":true,\"linkSupport\":true},\"definition\":{\"dynamicRegistration\":true"
    ",\"linkSupport\":true},\"diagnostic\":{\"dynamicRegistration\":true,\"relatedDocumentSupport\":false},\"d"
    "ocumentHighlight\":{\"dynamicRegistration\":true},\"documentLink\":{\"dynamicRegistration\":true,\"toolt"
    "ipSupport\":true},\"documentSymbol\":{\"dynamicRegistration\":true,\"hierarchicalDocumentSymbolSupport"
    "\":true,\"labelSupport\":true,\"symbolKind\":{\"valueSet\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,1"
    "8,19,20,21,22,23,24,25,26]},\"tagSupport\":{\"valueSet\":[1]}},\"foldingRange\":{\"dynamicRegistration\""
    ":true,\"foldingRange\":{\"collapsedText\":true},\"foldingRangeKind\":{\"valueSet\":[\"comment\",\"imports\","
    "\"region\"]},\"lineFoldingOnly\":true,\"rangeLimit\":5000},\"formatting\":{\"dynamicRegistration\":true},\""
    "hover\":{\"contentFormat\":[\"markdown\",\"plaintext\"],\"dynamicRegistration\":true},\"implementation\":{\""
    "dynamicRegistration\":true,\"linkSupport\":true},\"inlayHint\":{\"dynamicRegistration\":true,\"resolveSu"
    "pport\":{\"properties\":[\"tooltip\",\"textEdits\",\"label.tooltip\",\"label.location\",\"label.command\"]}},"
    "\"inlineValue\":{\"dynamicRegistration\":true},\"linkedEditingRange\":{\"dynamicRegistration\":true},\"on"
    "TypeFormatting\":{\"dynamicRegistration\":true},\"publishDiagnostics\":{\"codeActionsInline\":true,\"cod"
    "eDescriptionSupport\":true,\"dataSupport\":true,\"relatedInformation\":true,\"tagSupport\":{\"valueSet\":"
    "[1,2]},\"versionSupport\":false},\"rangeFormatting\":{\"dynamicRegistration\":true},\"references\":{\"dyn"
    "amicRegistration\":true},\"rename\":{\"dynamicRegistration\":true,\"honorsChangeAnnotations\":true,\"pre"
    "pareSupport\":true,\"prepareSupportDefaultBehavior\":1},\"selectionRange\":{\"dynamicRegistration\":tru"
    "e},\"semanticTokens\":{\"augmentsSyntaxTokens\":true,\"dynamicRegistration\":true,\"formats\":[\"relative"
    "\"],\"multilineTokenSupport\":false,\"overlappingTokenSupport\":false,\"requests\":{\"full\":{\"delta\":tru"
    "e},\"range\":true},\"serverCancelSupport\":true,\"tokenModifiers\":[\"declaration\",\"definition\",\"readon"
    "ly\",\"static\",\"deprecated\",\"abstract\",\"async\",\"modification\",\"documentation\",\"defaultLibrary\"],\"t"
    "okenTypes\":[\"namespace\",\"type\",\"class\",\"enum\",\"interface\",\"struct\",\"typeParameter\",\"parameter\",\""
    "variable\",\"property\",\"enumMember\",\"event\",\"function\",\"method\",\"macro\",\"keyword\",\"modifier\",\"comm"
    "ent\",\"string\",\"number\",\"regexp\",\"operator\",\"decorator\"]},\"signatureHelp\":{\"contextSupport\":true,"
    "\"dynamicRegistration\":true,\"signatureInformation\":{\"activeParameterSupport\":true,\"documentationF"
    "ormat\":[\"markdown\",\"plaintext\"],\"parameterInformation\":{\"labelOffsetSupport\":true}}},\"synchroniz"
    "ation\":{\"didSave\":true,\"dynamicRegistration\":true,\"willSave\":true,\"willSaveWaitUntil\":true},\"typ"
    "eDefinition\":{\"dynamicRegistration\":true,\"linkSupport\":true},\"typeHierarchy\":{\"dynamicRegistrati"
    "on\":true}},\"window\":{\"showDocument\":{\"support\":true},\"showMessage\":{\"messageActionItem\":{\"additi"
    "onalPropertiesSupport\":true}},\"workDoneProgress\":true},\"workspace\":{\"applyEdit\":true,\"codeLens\":"
    "{\"refreshSupport\":true},\"configuration\":true,\"diagnostics\":{\"refreshSupport\":true},\"didChangeCon"
    "figuration\":{\"dynamicRegistration\":true},\"didChangeWatchedFiles\":{\"dynamicRegistration\":true,\"re"
    "lativePatternSupport\":true},\"executeCommand\":{\"dynamicRegistration\":true},\"fileOperations\":{\"did"
    "Create\":true,\"didDelete\":true,\"didRename\":true,\"dynamicRegistration\":true,\"willCreate\":true,\"wil"
    "lDelete\":true,\"willRename\":true},\"inlayHint\":{\"refreshSupport\":true},\"inlineValue\":{\"refreshSupp"
    "ort\":true},\"semanticTokens\":{\"refreshSupport\":true},\"symbol\":{\"dynamicRegistration\":true,\"resolv"
    "eSupport\":{\"properties\":[\"location.range\"]},\"symbolKind\":{\"valueSet\":[1,2,3,4,5,6,7,8,9,10,11,12"
    ",13,14,15,16,17,18,19,20,21,22,23,24,25,26]},\"tagSupport\":{\"valueSet\":[1]}},\"workspaceEdit\":{\"ch"
    "angeAnnotationSupport\":{\"groupsOnLabel\":true},\"documentChanges\":true,\"failureHandling\":\"textOnly"
    "Transactional\",\"normalizesLineEndings\":true,\"resourceOperations\":[\"create\",\"rename\",\"delete\"]},\""
    "workspaceFolders\":true}}");
}

// Flags, product name and version pass through escapeString, so a quote or backslash in them
// cannot end a JSON string early. The braces and brackets are balanced by hand across the pieces.
QString InitializeParameters::toJson() const
{
    // Stays empty without a project, which gives "initializationOptions":{}, while a project with
    // no flags gives an empty "fallbackFlags" array inside it.
    QString options;
    if (hasProject) {
        QStringList flags;
        for (const QString &flag : fallbackFlags)
            flags.append(QLatin1Char('"') + JSON::escapeString(flag) + QLatin1Char('"'));
        // Flags -Wall and -I/p/inc give "fallbackFlags":["-Wall","-I/p/inc"]. The join puts commas
        // between elements, so one flag or none needs no special case.
        options = QStringLiteral("\"fallbackFlags\":[") + flags.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // The process id is a bare number; by the protocol a server may watch that process and exit
    // once it is gone. The root members and workspaceFolders are null, so this request names no
    // folder.
    return QStringLiteral("{\"capabilities\":") + clientCapabilities() + QStringLiteral(",\"clientInfo\":{\"name\":\"") +
           JSON::escapeString(productName) + QStringLiteral("\",\"version\":\"") + JSON::escapeString(version) +
           QStringLiteral("\"},\"initializationOptions\":{") + options +
           QStringLiteral("},\"locale\":\"en-gb\",\"processId\":") + QString::number(processId) +
           QStringLiteral(",\"rootPath\":null,\"rootUri\":null,\"trace\":\"off\",\"workspaceFolders\":null}");
}

// With project directory /p, the list -Iinc, -isystem, sys, -Wall becomes -I/p/inc, -isystem,
// /p/sys, -Wall. The words keep their number and order, which matters because compilers search
// include directories in the order given.
QStringList absoluteIncludeOptions(const QStringList &options, const QString &projectDirectory)
{
    QStringList out;
    for (int i = 0; i < options.size(); ++i) {
        const QString &option = options[i];
        QString prefix;
        // The comparison is case-sensitive, so the two prefixes cannot be confused. Options such
        // as -iquote or -include leave the prefix empty and are copied unchanged.
        if (option.startsWith(QLatin1String("-isystem")))
            prefix = QStringLiteral("-isystem");
        else if (option.startsWith(QLatin1String("-I")))
            prefix = QStringLiteral("-I");
        if (prefix.isEmpty()) {
            out.append(option);
            continue;
        }
        QString directory = option.mid(prefix.size());
        // The directory may follow as the next word.
        const bool separate = directory.isEmpty() && i + 1 < options.size();
        // Moving i on keeps the loop from visiting the directory again as an option of its own. A
        // bare -I at the end of the list has no next word and keeps an empty directory.
        if (separate)
            directory = options[++i];
        // A leading slash is the whole test for an absolute path. The parts are joined and not
        // normalised, so -I../inc becomes -I/p/../inc. An empty directory is left alone, or a
        // trailing -I would come to mean the project directory.
        if (!directory.isEmpty() && !directory.startsWith(QLatin1Char('/')))
            directory = projectDirectory + QLatin1Char('/') + directory;
        if (separate) {
            out.append(prefix);
            out.append(directory);
        } else {
            out.append(prefix + directory);
        }
    }
    return out;
}

} // namespace LanguageServer

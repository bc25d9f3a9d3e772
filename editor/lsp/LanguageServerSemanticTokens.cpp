// Semantic tokens into colour annotations, the include and function lists and inactive-code marks.
#include "LanguageServer.h"
#include "LanguageServerDocument.h"
#include "SemanticTokenLegend.h"

#include <base/json/JSONValue.h>
#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <commands/CodeEditEditing.h>
#include <parsers/IncludeDirectiveTarget.h>
#include <widget/CodeEdit.h>

#include <algorithm>

namespace {
// Used for the legend's index lists, where several token types count as one group.
bool contains(const std::vector<int> &indices, int t)
{
    return std::find(indices.begin(), indices.end(), t) != indices.end();
}

// The colour class of a token, 0 for one that is not coloured.
int colourOf(const CorvelLanguageServer::UserData &legend, int t, unsigned m)
{
    // The order of the tests decides when a type fits more than one. A class token with the
    // constructor or destructor modifier is coloured like a function, 9 instead of 66.
    if (t == legend.classIndex)
        return m & legend.constructorOrDestructorMask ? 9 : 66;
    if (t == legend.enumIndex)
        return 67;
    if (t == legend.enumMember)
        return 68;
    if (t == legend.method || contains(legend.functionIndices, t))
        return 9;
    if (t == legend.macro)
        return 69;
    if (contains(legend.typeIndices, t))
        return 70;
    if (t == legend.property || t == legend.parameter || contains(legend.variableIndices, t))
        return 71;
    return 0;
}

// Writes one number per element without a bounds check, so the target must have room for
// data.size() values; the callers get it from a splice that inserts just that many.
void writeNumbers(qint32 *to, const JSON::ArrayVector &data)
{
    for (const JSON::Value *number : data)
        *to++ = qint32(number->toNumber());
}
} // namespace

void LanguageServerDocument::handleSemanticTokens(const QString &method, const JSON::Value &result)
{
    if (!method.startsWith(QLatin1String("textDocument/semanticTokens/full")) || !client.server)
        return;
    // The cast gives null when the server carries no user data or data of another type; without a
    // legend the type numbers mean nothing, so the result is dropped.
    const auto *legend = dynamic_cast<const CorvelLanguageServer::UserData *>(client.server->userData());
    CodeEditBuffer &buffer = editor.lines;
    if (!legend || buffer.lineCount() == 0)
        return;

    LanguageServer::SemanticTokenBuffer &tokens = semanticTokenBuffer;
    // A server may answer a delta request with whole tokens when it kept no earlier result.
    if (method.endsWith(QLatin1String("/delta")) && result.find(QStringLiteral("edits"))) {
        for (const JSON::Value *edit : result.findArray(QStringLiteral("edits"))) {
            const JSON::ArrayVector &data = edit->findArray(QStringLiteral("data"));
            const double start = edit->findNumber(QStringLiteral("start"));
            const double deleteCount = edit->findNumber(QStringLiteral("deleteCount"));
            // Checked before the casts below, since converting a negative double to unsigned is
            // undefined.
            if (start < 0 || deleteCount < 0)
                continue;
            writeNumbers(tokens.splice(unsigned(start), unsigned(deleteCount), unsigned(data.size())), data);
        }
    } else {
        const JSON::ArrayVector &data = result.findArray(QStringLiteral("data"));
        tokens.reset(unsigned(data.size()));
        writeNumbers(tokens.splice(0, unsigned(data.size()), unsigned(data.size())), data);
    }
    // Names the state the buffer now holds, which a later delta request can pass on as its
    // previous result.
    tokens.resultId = result.findString(QStringLiteral("resultId"));

    includeList.clear();
    functionList.clear();
    bool changed = false;
    auto line = buffer.lines.begin();
    int lineIndex = 0;
    QList<CodeEditLineAnnotation *> collected;
    // Finishes the current line. It has to run once for every line, even one without tokens, so
    // that annotations from an earlier result are replaced and its include is listed. Clearing the
    // list only drops the pointers; it does not delete the annotations.
    const auto endLine = [&] {
        QString target;
        if (includeDirectiveTarget((*line)->text, target))
            includeList.append({lineIndex, target});
        changed |= (*line)->setAnnotations(CodeEditLineAnnotation::SemanticToken, collected);
        collected.clear();
    };
    // Inactive runs: (first line, line count); a run is open while its last line is the current one.
    QVector<QPair<int, int>> runs;
    bool runOpen = false;
    bool collecting = false;
    QString definition;
    int definitionLine = 0;
    CodeEditBufferPosition definitionEnd;
    // Hands over the definition collected so far, if there is one. The label can only be finished
    // when the next function token or the end of the tokens shows that no more parameters follow.
    const auto addDefinition = [&] {
        if (collecting)
            CodeEdit::addFunctionLabel(definition, definitionLine, functionList);
        collecting = false;
    };

    const qint32 *n = tokens.data();
    int character = 0;
    // Each token is five numbers: line distance, start distance, length, type and modifier bits.
    // An incomplete group at the end is ignored.
    for (unsigned i = 0; i + 5 <= tokens.size(); i += 5) {
        const int deltaLine = n[i], deltaStart = n[i + 1], length = n[i + 2], t = n[i + 3];
        const unsigned m = unsigned(n[i + 4]);
        if (deltaLine > 0) {
            if (deltaLine > 1)
                runOpen = false;
            for (int k = 0; k < deltaLine; ++k) {
                endLine();
                ++line;
                ++lineIndex;
                if (line == buffer.lines.end()) {
                    // Tokens for lines the document does not have: the rest cannot be placed.
                    qDeleteAll(collected);
                    repaintFlags |= RepaintText;
                    return;
                }
            }
            // The start counts from the line's beginning on a new line, but from the previous
            // token's start on the same one. Distances (0,4), (0,8), (2,3) give column 4, column
            // 12, then column 3 two lines down.
            character = deltaStart;
        } else {
            character += deltaStart;
        }
        const QString &text = (*line)->text;
        if (t == legend->comment) {
            if (m == 0 && length == text.size()) {
                if (runOpen && runs.last().first + runs.last().second == lineIndex)
                    ++runs.last().second;
                else
                    runs.append({lineIndex, 1});
                runOpen = true;
            } else {
                runOpen = false;
            }
            continue;
        }
        runOpen = false;
        if (t == legend->method || contains(legend->functionIndices, t)) {
            addDefinition();
            if (m & legend->definitionMask) {
                collecting = true;
                definition = text.mid(character, length);
                definitionLine = lineIndex;
                definitionEnd = {lineIndex, character + length};
            }
        } else if (t == legend->parameter && (m & legend->definitionMask) && collecting) {
            // Adds the text up to the parameter's name but not the name itself, which moving
            // definitionEnd past it skips. "add(int a, int b)" is collected as "add(int , int ".
            definition += buffer.textBetween(definitionEnd, {lineIndex, character});
            definitionEnd = {lineIndex, character + length};
        }
        const int colour = colourOf(*legend, t, m);
        // Kind 3 documents get no colour annotations, though their tokens still feed the function
        // list and the inactive runs.
        if (colour && client.languageKind != 3)
            collected.append(new CodeEditLineSemanticTokenAnnotation(character, length, colour));
    }
    // Lines after the last token are finished too, which removes their old annotations and picks
    // up their includes.
    for (; line != buffer.lines.end(); ++line, ++lineIndex)
        endLine();
    addDefinition();

    // Shown anew with every result, unless a line now inactive holds code of the loaded program.
    const bool showInactive = CodeEditProgramWide::inactiveDimmingAllowed;
    bool inactiveShown = true;
    int index = 0;
    int run = 0;
    for (CodeEditLine *each : buffer.lines) {
        while (run < runs.size() && runs[run].first + runs[run].second <= index)
            ++run;
        const bool inactive = run < runs.size() && runs[run].first <= index;
        const quint32 before = each->flags;
        if (inactive)
            each->flags |= InactiveCodeLine;
        else
            each->flags &= ~InactiveCodeLine;
        if (each->flags != before) {
            changed = true;
            // Both bits of LoadedCodeLines must be set. Only lines whose mark changed with this
            // result get here, so one that was already inactive does not turn the display off
            // again.
            if (inactive && (each->flags & LoadedCodeLines) == LoadedCodeLines)
                inactiveShown = false;
        }
        ++index;
    }
    if (showInactive && setInactiveCodeShown)
        setInactiveCodeShown(inactiveShown);
    if (changed)
        repaintFlags |= RepaintText;
}

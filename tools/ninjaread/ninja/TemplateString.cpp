/*
 * Builds a template piece by piece and expands it later. Each token is a range of the shared
 * `text`, so the add methods must record the current end before they append. Expansion walks the
 * tokens in order, copies literals and looks references up in the scope; the two textual forms
 * walk the same tokens without a scope.
 */
#include "TemplateString.h"

#include "Diagnostics.h"
#include "Env.h"

namespace ninja {

void TemplateString::addText(const char *bytes, size_t length)
{
    // Adjacent literals merge into one token; that works because the last token ends where `text`
    // ends.
    if (tokens.empty() || tokens.back().kind == Reference)
        tokens.push_back({text.size(), length, Literal});
    else
        tokens.back().length += length;
    text.append(bytes, length);
}

void TemplateString::addReference(const char *bytes, size_t length)
{
    tokens.push_back({text.size(), length, Reference});
    text.append(bytes, length);
}

bool TemplateString::evaluateWithin(Env &scope, size_t limit, std::string &out) const
{
    out.clear();
    std::string name;
    for (const Token &token : tokens) {
        if (token.kind == Literal) {
            if (out.size() + token.length > limit)
                return false;
            out.append(text, token.start, token.length);
        } else {
            name.assign(text, token.start, token.length);
            const std::string value = scope.lookupVariable(name);
            // Checked before the append, so `out` never exceeds the limit; a length of exactly
            // `limit` passes.
            if (out.size() + value.size() > limit)
                return false;
            out += value;
        }
    }
    return true;
}

std::string TemplateString::evaluate(Env &scope) const
{
    std::string result;
    if (!evaluateWithin(scope, maxEvaluatedLength, result))
        fatal("variable expansion exceeds %zu bytes (does a variable refer to itself?)", maxEvaluatedLength);
    return result;
}

std::string TemplateString::bracketedForm() const
{
    std::string form;
    for (const Token &token : tokens) {
        // Literal "cc " and reference "in" give "[cc ][$in]".
        form += '[';
        if (token.kind == Reference)
            form += '$';
        form.append(text, token.start, token.length);
        form += ']';
    }
    return form;
}

std::string TemplateString::sourceText() const
{
    std::string source;
    for (const Token &token : tokens) {
        if (token.kind == Reference) {
            // The braces keep the name apart from letters that follow, as in "${in}x".
            source += "${";
            source.append(text, token.start, token.length);
            source += '}';
        } else {
            source.append(text, token.start, token.length);
        }
    }
    return source;
}

}  // namespace ninja

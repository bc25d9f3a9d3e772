#include "TemplateString.h"

#include "Diagnostics.h"
#include "Env.h"

namespace ninja {

void TemplateString::addText(const char *bytes, size_t length)
{
    if (tokens.empty() || tokens.back().second == Reference)
        tokens.emplace_back(std::string(bytes, length), Literal);
    else
        tokens.back().first.append(bytes, length);
}

void TemplateString::addReference(const char *bytes, size_t length)
{
    tokens.emplace_back(std::string(bytes, length), Reference);
}

bool TemplateString::evaluateWithin(Env &scope, size_t limit, std::string &out) const
{
    out.clear();
    for (const Token &token : tokens) {
        if (token.second == Literal) {
            if (out.size() + token.first.size() > limit)
                return false;
            out += token.first;
        } else {
            const std::string value = scope.lookupVariable(token.first);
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
        form += '[';
        if (token.second == Reference)
            form += '$';
        form += token.first;
        form += ']';
    }
    return form;
}

std::string TemplateString::sourceText() const
{
    std::string text;
    for (const Token &token : tokens) {
        if (token.second == Reference) {
            text += "${";
            text += token.first;
            text += '}';
        } else {
            text += token.first;
        }
    }
    return text;
}

}  // namespace ninja

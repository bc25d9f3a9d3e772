#pragma once
// A manifest value kept unevaluated: literal pieces and variable references, evaluated later
// against a scope.
#include <cstddef>
#include <string>
#include <vector>

namespace ninja {

class Env;

class TemplateString {
public:
    enum TokenKind { Literal = 0, Reference = 1 };

    // No single expansion grows past this, so a value that doubles itself line by line ends in
    // an error rather than in exhausted memory.
    static constexpr size_t maxEvaluatedLength = size_t(64) << 20;

    void addText(const char *bytes, size_t length);
    void addReference(const char *bytes, size_t length);

    // Ends the program when the text would pass maxEvaluatedLength.
    std::string evaluate(Env &scope) const;
    // False, with `out` cut short, when the text would pass `limit` bytes.
    bool evaluateWithin(Env &scope, size_t limit, std::string &out) const;

    std::string bracketedForm() const;
    std::string sourceText() const;

    bool empty() const { return tokens.empty(); }
    size_t tokenCount() const { return tokens.size(); }
    // Keeps the storage, so a parser can reuse one template from statement to statement.
    void clear()
    {
        text.clear();
        tokens.clear();
    }

private:
    struct Token {
        size_t start;
        size_t length;
        TokenKind kind;
    };

    // The tokens' bytes back to back, so a template costs two allocations however many pieces it has.
    std::string text;
    std::vector<Token> tokens;
};

}  // namespace ninja

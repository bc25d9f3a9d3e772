#pragma once
// What the manifest and dyndep parsers share: the graph they fill, the reader of their files and
// the lexer, with file loading and token expectations.
#include <string>

#include "ManifestLexer.h"

namespace ninja {

class BuildGraph;
class FileReader;

class Parser {
public:
    Parser(BuildGraph &graph, FileReader &reader) : graph(graph), reader(reader) {}

    // Reads and parses the file; a parent lexer (the including file's) adds its position to a
    // failure to read.
    bool load(const std::string &fileName, std::string &err, ManifestLexer *parent = nullptr);
    virtual bool parse(const std::string &fileName, const std::string &text, std::string &err) = 0;

protected:
    ~Parser() = default;
    bool expectToken(ManifestLexer::TokenKind kind, std::string &err);

    BuildGraph &graph;
    FileReader &reader;
    ManifestLexer lexer;
};

}  // namespace ninja

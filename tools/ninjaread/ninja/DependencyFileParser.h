#pragma once
// Reads a Makefile-style dependency file, as compilers write them, into its targets and
// prerequisites. Escapes are removed in place, so the pieces view the (changed) content.
#include <string>
#include <vector>

#include "TextPiece.h"

namespace ninja {

class DependencyFileParser {
public:
    bool parse(std::string &content, std::string &err);

    std::vector<TextPiece> outputs;
    std::vector<TextPiece> inputs;
};

}  // namespace ninja

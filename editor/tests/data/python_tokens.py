# Prints the string, number and comment tokens of Python files as Python's own tokenizer finds
# them: one line per token, "file kind start-row start-column end-row end-column", columns in
# UTF-16 code units; a file the tokenizer rejects prints "file error".
import sys
import tokenize

KINDS = {tokenize.STRING: "string", tokenize.NUMBER: "number", tokenize.COMMENT: "comment"}


def utf16_column(line, column):
    return len(line[:column].encode("utf-16-le")) // 2


for path in sys.argv[1:]:
    try:
        with open(path, "rb") as source:
            lines = source.read().decode("utf-8").split("\n")
        with open(path, "rb") as source:
            tokens = [t for t in tokenize.tokenize(source.readline) if t.type in KINDS]
    except (SyntaxError, UnicodeDecodeError, tokenize.TokenError):
        print(path, "error")
        continue
    for t in tokens:
        (sr, sc), (er, ec) = t.start, t.end
        print(path, KINDS[t.type], sr - 1, utf16_column(lines[sr - 1], sc), er - 1, utf16_column(lines[er - 1], ec))

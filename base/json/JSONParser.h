#pragma once
// One recursive-descent parse of a JSON text, in place over its UTF-16 characters.
#include <QString>

#include <memory>

namespace JSON {

class Value;
class ObjectValueData;
class ArrayValueData;

class Parser
{
public:
    explicit Parser(const QString &text);
    // Reads the first value of the text into the target; what follows the value is
    // not examined. Throws HException with the position of a syntax error.
    void parse(Value &target);

    // Deeper nesting is refused, so hostile input cannot exhaust the stack.
    static const int maxDepth = 1000;

private:
    void parseValue(Value &target, int depth);
    std::unique_ptr<Value> parseChild(int depth);
    bool enterContainer(char close, int depth);
    bool endOfItem(char close);
    bool stepOver(char c);
    void parseObject(ObjectValueData &object, int depth);
    void parseArray(ArrayValueData &array, int depth);
    double parseNumber();
    void expectWord(const char *word, const char *message);
    const QChar *scanPlainStart();
    void readString(QString &out);
    void readEscapedRest(QString &out);
    void skipSpace();
    [[noreturn]] void fail(const char *message) const;

    const QChar *current;
    const QChar *end;
    const QChar *lineStart;
    quint32 line = 0;
    QChar buffer[4096];
    static const int recentStringCount = 251;
    static const int maxSharedLength = 32;
    QString recentStrings[recentStringCount];
};

} // namespace JSON

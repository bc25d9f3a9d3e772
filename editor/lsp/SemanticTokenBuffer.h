#pragma once
// The numbers of a document's semantic tokens (five per token), kept between results so that a
// delta result is spliced in place, and the id of the result they came from.
#include <QString>

#include <memory>

namespace LanguageServer {

class SemanticTokenBuffer
{
public:
    static constexpr unsigned spare = 256;

    // Room for n numbers and some to spare; the count becomes n.
    void reset(unsigned n);
    // Keeps the numbers, growing the room when needed; the count becomes n.
    void resize(unsigned n);
    // Room for insertCount numbers in place of deleteCount at start; the caller writes them there.
    qint32 *splice(unsigned start, unsigned deleteCount, unsigned insertCount);

    const qint32 *data() const { return numbers.get(); }
    unsigned size() const { return count; }
    unsigned room() const { return capacity; }

    QString resultId;

private:
    std::unique_ptr<qint32[]> numbers;
    unsigned count = 0;
    unsigned capacity = 0;
};

} // namespace LanguageServer

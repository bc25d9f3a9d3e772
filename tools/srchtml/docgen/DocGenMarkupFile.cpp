// The line preprocessor of markup files: comments, edition conditionals, includes, definitions
// and the pre-scan of page titles, before the document processor sees the text.
#include "DocGen.h"

#include "DocGenPathGuard.h"
#include "ProductInformation.h"
#include "SourceTextReader.h"

#include <QStack>
#include <memory>
#include <vector>

namespace {

// Reads a markup file line by line, following includes and dropping comments, definitions and the
// branches whose condition fails, and hands the remaining lines to processMarkupFile. That scans
// them for page titles first and only then processes them as one text, so a link can show the
// title of a page that comes later. Conditions work through a skip flag and a stack of its earlier
// values; includes work through a stack of suspended readers.
struct SuspendedInclude {
    int skip;
    // The suspended file is owned here until its include ends. A unique_ptr can only be moved,
    // which std::vector allows and a copying container would not.
    std::unique_ptr<SourceTextReader> reader;
};
// One saved skip state per open conditional block, and one suspended file per include being read.
using ConditionStack = QStack<int>;
using IncludeStack = std::vector<SuspendedInclude>;

// Includes nested deeper than this are taken for a cycle and not opened.
const int maxIncludeDepth = 32;

// Sets known to tell whether the word is a condition at all, since false alone may also mean that
// a condition fails. Platform words are compared in upper case: "@avr" holds when the platform
// name is "AVR".
bool conditionHolds(const QString &word, bool &known)
{
    const QString platform = QString::fromLatin1(platformName());
    known = true;
    static const QStringList platformWords = {"@avr", "@arm", "@linux", "@msp430", "@maxq", "@maxq30", "@riscv", "@elide"};
    if (platformWords.contains(word))
        return word.mid(1).toUpper() == platform;
    if (word == QLatin1String("@arm_riscv"))
        return platform == QLatin1String("ARM") || platform == QLatin1String("RISCV");
    if (word == QLatin1String("@arm_brannoc"))
        return platform == QLatin1String("ARM");
    if (word == QLatin1String("@riscv_brannoc"))
        return platform == QLatin1String("RISCV");
    if (word == QLatin1String("@codespace"))
        return platform == QLatin1String("AVR") || platform == QLatin1String("MAXQ") || platform == QLatin1String("MAXQ30");
    if (word == QLatin1String("@quenmark"))
        return QLatin1String(productName()) == QLatin1String("Quenmark");
    static const QStringList neverWords = {"@brannoc", "@brannoc_corvel", "@native", "@rnoff", "@print", "@html"};
    // These words are conditions that fail on every platform, so their block is skipped and its
    // @else part kept. For any other word known becomes false, and the caller goes on to test for
    // @else and @end.
    known = neverWords.contains(word);
    return false;
}

// The markup file's lines after comments, conditionals, includes and definitions are handled.
class MarkupLineReader
{
public:
    explicit MarkupLineReader(const QString &path) : reader(std::make_unique<SourceTextReader>(path)) {}

    QStringList read()
    {
        QString line;
        for (;;) {
            if (!reader->readLine(line)) {
                if (includes.empty())
                    return lines;
                // The outer reader must be moved out before pop_back destroys its entry. The
                // cleared line then passes through the loop, so an include ends with an empty
                // line.
                reader = std::move(includes.back().reader);
                skip = includes.back().skip;
                includes.pop_back();
                line.clear();
            }
            const QString simple = line.simplified();
            if (simple.startsWith(QLatin1Char('%')))
                continue;
            // Directives are handled even while text is skipped, so that nested blocks stay
            // matched with their @end. A line starting with "@(" is ordinary text.
            if (simple.startsWith(QLatin1Char('@')) && !simple.startsWith(QLatin1String("@(")))
                directive(simple);
            else if (skip == 0)
                textLine(line, simple);
        }
    }

private:
    void directive(const QString &simple)
    {
        if (simple.startsWith(QLatin1String("@def"))) {
            QString value = simple.section(QLatin1Char(' '), 2);
            QString next;
            // Reads on while the line ends in a backslash, so that the continuation lines of a
            // definition do not turn up as text.
            while (value.endsWith(QLatin1Char('\\')) && reader->readLine(next)) {
                value.chop(1);
                value += next;
            }
            return;
        }
        bool known = false;
        const bool holds = conditionHolds(simple, known);
        if (known) {
            // The outer state is saved even when the condition holds. Inside a skipped block skip
            // is already 1 and stays so, whatever the inner condition says.
            conditions.push(skip);
            if (!holds)
                skip = 1;
        } else if (simple == QLatin1String("@else")) {
            // The else part is read only if the surrounding block is: with 0 on top of the stack
            // skip returns to 0, with 1 it stays 1.
            if (skip == 1)
                skip = conditions.isEmpty() || conditions.top() == 0 ? 0 : 1;
            else
                skip = 1;
        } else if (simple == QLatin1String("@end")) {
            skip = conditions.isEmpty() ? 0 : conditions.pop();
        }
    }

    void textLine(const QString &line, const QString &simple)
    {
        const QString name = simple.section(QLatin1Char(' '), 1, 1);
        // Only names ending in ".dg" are included here; other \include lines stay in the text.
        if (!simple.startsWith(QLatin1String("\\include")) || !name.endsWith(QLatin1String(".dg"))) {
            lines.append(line);
            return;
        }
        if (!DocGenPathGuard::admit(name))
            return;
        // Counts the files waiting for an include to end: with 32 of them suspended, a further
        // include is reported and dropped.
        if (includes.size() >= size_t(maxIncludeDepth)) {
            fprintf(stderr, "srchtml: %s is included too deeply (an include cycle?)\n", name.toLocal8Bit().constData());
            return;
        }
        includes.push_back({skip, std::move(reader)});
        reader = std::make_unique<SourceTextReader>(name);
        skip = 0;
    }

    std::unique_ptr<SourceTextReader> reader;
    IncludeStack includes;
    ConditionStack conditions;
    // 0 while text lines are kept, 1 while they are dropped.
    int skip = 0;
    QStringList lines;
};

} // namespace

void DocGen::processMarkupFile(const Path &input)
{
    MarkupLineReader reader(input.toString());
    const QStringList lines = reader.read();

    QString currentPage;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("\\split"))) {
            // Titles are filed under the page named by the last \split; one before the first
            // \split goes under an empty name.
            currentPage = line.section(QLatin1Char(' '), 1, 1);
        } else if (line.startsWith(QLatin1String("\\title{"))) {
            QString text = line.mid(7).simplified();
            if (text.endsWith(QLatin1Char('}')))
                text.chop(1);
            pageTitles.insert(currentPage, text.simplified());
        } else if (line.startsWith(QLatin1String("\\title"))) {
            pageTitles.insert(currentPage, line.simplified().section(QLatin1Char(' '), 1));
        }
    }

    // closeContents and finishPage come after all the markup, and the contents list is joined only
    // once closeContents has run.
    processMarkup(lines.join(QLatin1Char('\n')), nullptr);
    contentsLevel = 0;
    closeContents();
    finishPage();
    if (pages)
        pages->append({QStringLiteral("%1/%2.xml").arg(outputDirectory, input.baseName(false)), QString(), contents.join(QLatin1Char('\n'))});
}

// Random lines of built-in words, numbers and junk for a couple of seconds: every line ends, with
// or without an error, and the interpreter stays usable.
#include "ForthTestLines.h"

#include <forth/dictionary/ForthWordList.h>

#include <QElapsedTimer>
#include <QRandomGenerator>

TEST(RandomLines, NeverCrashOrHangAndLeaveAUsableInterpreter)
{
    ForthTestLines lines;
    ForthInterpreter &forth = lines.forth();
    // A line that would run on is stopped as the console's Stop does.
    lines.stopAfterPolls(25);
    QStringList tokens = forth.forthWordList->words.keys();
    // Named definitions could replace the words the test relies on, and so could locals, which are
    // found first (a local named "[" keeps the definition open); nameless definitions still compile.
    // Random text must not name files to create, delete or include.
    for (const char *left : {":", "CREATE", "VARIABLE", "CONSTANT", "VALUE", "VOCABULARY", "LOCALS|", "TEMPS|", "(LOCAL)",
                             "(TEMP)", "CREATE-FILE", "DELETE-FILE", "OPEN-FILE", "INCLUDE", "INCLUDED", "INCLUDE-FILE"})
        tokens.removeOne(QLatin1String(left));
    tokens << "0" << "1" << "-1" << "2" << "63" << "64" << "255" << "$7FFFFFFFFFFFFFFF" << "-9223372036854775808"
           << "1000000" << "1E" << "-0.5E0" << "E" << ")" << "nope" << "1." << "'" << "[IF]" << "[ELSE]" << "[THEN]"
           << "32" << "41" << "HERE" << "HERE" << "DUP" << "," << "1 ALLOT";
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    QElapsedTimer elapsed;
    elapsed.start();
    int count = 0;
    while (elapsed.elapsed() < 2000) {
        QStringList line;
        const int length = random.bounded(1, 16);
        for (int i = 0; i < length; ++i)
            line << tokens[random.bounded(tokens.size())];
        const QByteArray text = line.join(QLatin1Char(' ')).toLatin1();
        lines.run(text.constData());
        // A line may leave a definition open for the next one, as the console allows; start afresh.
        if (forth.state != 0)
            lines.run("[");
        forth.controlStack.clear();
        // As ONLY DEFINITIONS would, in case the line emptied the search order.
        forth.searchOrder[0] = forth.forthWordList;
        forth.searchOrderCount = 1;
        forth.current = forth.forthWordList;
        ASSERT_EQ(forth.state, 0) << "seed " << seed << ": " << text.constData();
        ASSERT_LE(forth.dataStack.depth(), ForthStack::capacity);
        // A full stack would make every later line fail the same way.
        if (forth.dataStack.depth() > 400)
            forth.dataStack.setDepth(0);
        ++count;
    }
    forth.dataStack.setDepth(0);
    EXPECT_EQ(lines.run("1 2 +"), QString()) << "seed " << seed;
    EXPECT_EQ(lines.stack(), QStringLiteral("<1> 3"));
    EXPECT_GT(count, 1000);
}

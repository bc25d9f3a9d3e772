// The standard words compared with gforth: the same lines through both, comparing the stack that
// ".s" prints. Lines where the dialect differs on purpose are listed apart with our result, and
// gforth is checked to differ on them.
#include "ForthTestLines.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

struct PeerLine {
    const char *line;
    // "NAME body" entries, ';'-separated, compiled first (as colon definitions in gforth).
    const char *definitions = nullptr;
};

struct DialectLine {
    const char *line;
    const char *ours;
    const char *why;
};

// What ".s" shows after the line, or "error" when the line failed.
QString gforthStack(const QString &gforth, const PeerLine &line)
{
    QStringList arguments;
    if (line.definitions)
        for (const QString &definition : QString::fromLatin1(line.definitions).split(QLatin1Char(';')))
            arguments << QStringLiteral("-e") << QStringLiteral(": %1 ;").arg(definition.trimmed());
    // Apart from the line, so a comment in it does not swallow them.
    arguments << QStringLiteral("-e") << QLatin1String(line.line) << QStringLiteral("-e") << QStringLiteral(".s cr bye");
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(gforth, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("error");
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

QString ourStack(const PeerLine &line)
{
    ForthTestLines lines;
    lines.defineAll(line.definitions);
    return lines.run(line.line).isEmpty() ? lines.stack() : QStringLiteral("error");
}

struct PeerProgram {
    const char *name;
    // Lines of Forth; ours runs them one by one, as the console does.
    QByteArray text;
};

// What gforth prints running the program as a file, blanks collapsed (our ." ends with a blank,
// as . does).
QString gforthOutput(const QString &gforth, const PeerProgram &program)
{
    QTemporaryFile file(QStringLiteral("XXXXXX.fs"));
    if (!file.open())
        return QStringLiteral("no temporary file");
    file.write(program.text);
    file.close();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(gforth, {file.fileName(), QStringLiteral("-e"), QStringLiteral("bye")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("error");
    return QString::fromLatin1(process.readAllStandardOutput()).simplified();
}

QString ourOutput(const PeerProgram &program)
{
    ForthTestLines lines;
    // Our cells are addressed one by one.
    lines.run(": CELLS ;");
    for (const QString &line : QString::fromLatin1(program.text).split(QLatin1Char('\n'))) {
        const QString error = lines.run(line.toLatin1().constData());
        if (!error.isEmpty())
            return QStringLiteral("error");
    }
    return lines.output.text.simplified();
}

QString gforthPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("gforth"));
}

} // namespace

TEST(GforthPeer, StandardLinesLeaveTheSameStack)
{
    const QString gforth = gforthPath();
    ASSERT_FALSE(gforth.isEmpty()) << "gforth comes from scripts/debian-packages.txt";
    const PeerLine lines[] = {
        {"1 2 3 -ROT 4 5 6 ROT"},
        {"1 2 3 4 2SWAP 2OVER"},
        {"1 2 TUCK NIP OVER 2DUP 2DROP SWAP DROP"},
        {"7 8 9 2 PICK 0 PICK"},
        {"0 ?DUP 1 ?DUP DEPTH"},
        {"1 >R 2 R@ R> 3 4 2>R 2R@ 2R>"},
        {"5 3 - 3 5 - 7 1- 7 1+ 9223372036854775807 1+"},
        {"6 7 * 21 2* 7 2 / 7 2 MOD 7 2 /MOD"},
        {"1000000 1000000 7 */ 10 3 4 */MOD"},
        {"5 NEGATE -5 ABS 3 4 MIN 3 4 MAX -1 -2 MIN"},
        {"12 10 AND 12 10 OR 12 10 XOR 0 INVERT"},
        {"1 63 LSHIFT -1 1 RSHIFT 256 4 RSHIFT -3 2/ 1 64 LSHIFT"},
        {"2 3 < 3 2 < 3 1 5 WITHIN 5 1 5 WITHIN 0 5 1 WITHIN"},
        {"$ff -$10 %101 #12 $FF"},
        {"4294967296 9223372036854775808 -9223372036854775808"},
        {"1 ( a comment ) 2 \\ 3"},
        {"0 [IF] 1 [ELSE] 2 [THEN] 1 [IF] 3 [ELSE] 4 [THEN]"},
        {"0 [if] 1 [if] 2 [else] 3 [then] 4 [else] 5 [then] 6"},
        {"[DEFINED] dup [UNDEFINED] dup [DEFINED] no-such-word"},
        {"TRUE FALSE"},
        {"5 ' DUP CATCH ' ABORT CATCH 1 0 THROW"},
        {"' X CATCH", "X 1 2 3 THROW"},
        {"7 ' Y CATCH 8", "X DUP 1 ; Y X 2"},
        {"5 0 ' / CATCH NIP NIP -13 ' THROW CATCH NIP"},
        {"no-such-word"},
        {"1 ' no-such-word"},
        {"HERE 5 , 6 , 2@ HERE 2 ALLOT HERE SWAP -"},
        {"VARIABLE V 3 V ! 4 V +! V @"},
        {"10 VALUE X 20 TO X X 5 CONSTANT FIVE FIVE FIVE +"},
        {"5 ' DUP EXECUTE 1 2 3 DEPTH"},
        {"1 T 2 T 3 T", "T CASE 1 OF 10 ENDOF 2 OF 20 ENDOF 99 ENDCASE"},
        {"3 T 0 T", "T 0 ?DO I LOOP"},
        {"T", "T 3 0 DO 2 0 DO I LOOP 100 LOOP"},
    };
    for (const PeerLine &line : lines)
        EXPECT_EQ(ourStack(line), gforthStack(gforth, line)) << line.line;
}

TEST(GforthPeer, ClassicProgramsPrintTheSame)
{
    const QString gforth = gforthPath();
    ASSERT_FALSE(gforth.isEmpty()) << "gforth comes from scripts/debian-packages.txt";
    const PeerProgram programs[] = {
        {"sieve", ": INIT ( a n -- ) 0 DO 1 OVER I CELLS + ! LOOP DROP ;\n"
                  ": MARK ( a n i -- ) DUP DUP * ROT SWAP ?DO 0 2 PICK I CELLS + ! DUP +LOOP 2DROP ;\n"
                  ": SIEVE ( a n -- ) 2DUP INIT DUP 2 DO OVER I CELLS + @ IF I . I DUP * OVER < IF 2DUP I MARK\n"
                  "THEN THEN LOOP 2DROP ;\n"
                  "HERE 100 CELLS ALLOT 100 SIEVE"},
        {"recursion", ": FIB DUP 2 < IF EXIT THEN DUP 1- RECURSE SWAP 2 - RECURSE + ;\n"
                      "20 FIB . : FACT DUP 1 > IF DUP 1- RECURSE * THEN ; 20 FACT ."},
        {"numbers", "-12345 . 9223372036854775807 . -9223372036854775808 . 0 . -1 5 3 .R ."},
        {"nested loops with LEAVE", ": T 3 0 DO 5 0 DO I 2 = IF LEAVE THEN I . LOOP .\" | \" LOOP ; T\n"
                                    ": U 10 0 DO I . 3 +LOOP 0 10 DO I . -4 +LOOP ; U"},
        {"CATCH around THROW", ": RISKY DUP 0= IF 42 THROW THEN 100 SWAP / ;\n"
                               ": TRY ['] RISKY CATCH ; 5 TRY . . 0 TRY . ."},
        {"DOES> arrays", ": ARRAY CREATE CELLS ALLOT DOES> SWAP CELLS + ;\n"
                         "5 ARRAY A 7 2 A ! 3 0 A ! 2 A @ . 0 A @ . : SQUARES 4 0 DO I I * I A ! LOOP ; SQUARES 3 A @ ."},
        {"data words", "VARIABLE V 7 V ! V @ . 5 CONSTANT FIVE FIVE . 10 VALUE X X . 20 TO X X .\n"
                       ": SETX TO X ; 30 SETX X . : CONST CREATE , DOES> @ ; 9 CONST NINE NINE ."},
        {"BEGIN WHILE REPEAT", ": GCD BEGIN DUP WHILE TUCK MOD REPEAT DROP ; 48 18 GCD . 17 5 GCD ."},
        {"CASE", ": NAME CASE 1 OF .\" one \" ENDOF 2 OF .\" two \" ENDOF .\" many \" ENDCASE ;\n"
                 "1 NAME 2 NAME 7 NAME"},
        {"EMIT and POSTPONE", ": STARS 0 ?DO 42 EMIT LOOP ; 5 STARS 0 STARS\n"
                              ": UNLESS POSTPONE 0= POSTPONE IF ; IMMEDIATE : T UNLESS 1 . ELSE 2 . THEN ; 0 T 5 T\n"
                              ":NONAME 7 . ; EXECUTE"},
    };
    for (const PeerProgram &program : programs) {
        const QString ours = ourOutput(program);
        EXPECT_NE(ours, QStringLiteral("error")) << program.name;
        EXPECT_EQ(ours, gforthOutput(gforth, program)) << program.name;
    }
}

TEST(GforthPeer, FileWordsCreateIncludeAndDeleteTheSame)
{
    const QString gforth = gforthPath();
    ASSERT_FALSE(gforth.isEmpty()) << "gforth comes from scripts/debian-packages.txt";
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QFile included(directory.filePath("defs.fs"));
    ASSERT_TRUE(included.open(QIODevice::WriteOnly));
    included.write(": FROM-FILE 42 ;\n\\ a comment\n1 2 + .\n");
    included.close();
    const QByteArray dir = directory.path().toLatin1();
    // Flags differ between the dialects (ours are 1), so the tests print their own 1 or 0.
    const PeerProgram program{
        "file words",
        ": FLAG IF 1 ELSE 0 THEN . ;\n"
        "S\" " + dir + "/new.txt\" W/O CREATE-FILE . CLOSE-FILE .\n"
        "S\" " + dir + "/new.txt\" DELETE-FILE . S\" " + dir + "/new.txt\" DELETE-FILE FLAG\n"
        "S\" " + dir + "/none.txt\" R/O OPEN-FILE FLAG DROP\n"
        "S\" " + dir + "/defs.fs\" INCLUDED FROM-FILE ."};
    EXPECT_EQ(ourOutput(program), gforthOutput(gforth, program));
    EXPECT_EQ(ourOutput(program), QStringLiteral("0 0 0 1 1 3 42"));
}

TEST(GforthPeer, DialectLinesDifferFromGforthAsTheDialectSays)
{
    const QString gforth = gforthPath();
    ASSERT_FALSE(gforth.isEmpty()) << "gforth comes from scripts/debian-packages.txt";
    const DialectLine lines[] = {
        {"2 3 > 2 2 = 0 0= 5 0<> -1 1 U>", "<5> 0 1 1 1 1", "flags other than < and WITHIN are 1"},
        {"-7 2 / -7 2 MOD", "<2> -3 -1", "division truncates toward zero"},
        {"' DROP CATCH", "<1> -3", "-3 is stack underflow"},
        {"12abc $FFZ", "<2> 12 255", "conversion stops at the first non-digit"},
        {"1.5E0 -1E5 2", "<3> 1.5 -100000 2", "floats live on the data stack"},
        {"1 2 U<", "error", "U< is not provided"},
        {"1 2 3 1 ROLL", "error", "ROLL is not provided"},
        {"STATE", "<1> 0", "STATE pushes its value"},
        {"1.", "error", "no double-cell numbers"},
        {"S\" abc\" DEPTH", "<2> abc 1", "a string is one cell"},
    };
    for (const DialectLine &line : lines) {
        const QString ours = ourStack({line.line});
        EXPECT_EQ(ours, QLatin1String(line.ours)) << line.line << ": " << line.why;
        EXPECT_NE(gforthStack(gforth, {line.line}), ours) << line.line << " is no longer dialect-only";
    }
}

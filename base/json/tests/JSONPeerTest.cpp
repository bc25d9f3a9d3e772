// Our reading and writing compared with Python's json module on the same texts.
#include "JSONValue.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeUtf8(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// True when Python reads both files as equal values.
bool pythonReadsEqual(const QString &first, const QString &second)
{
    QProcess python;
    python.start("python3", {"-c",
                             "import json,sys\n"
                             "def load(p): return json.load(open(p,encoding='utf-8'),parse_int=float)\n"
                             "sys.exit(0 if load(sys.argv[1])==load(sys.argv[2]) else 1)",
                             first, second});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

} // namespace

TEST(JSONPeer, PythonReadsOurOutputAsTheSameValue)
{
    QString text = QString::fromUtf8(R"({
      "text": "quote \" backslash \\ slash \/ tab \t nl \n cr \r ff \f bs \b",
      "unicode": "\u00e9\u4e2d\uD83D\uDE00 \u0001\u001f raw é中😀",
      "numbers": [0, -0, 1, -1, 1234567, 9007199254740993, 0.1, 1e-7, 6.02214076e23,
                  -2.2250738585072014e-308, 1.7976931348623157e308, 123.456, 5e-324],
      "nested": {"a": [[], {}, [null, true, false]], "b": {"c": {"d": [1, [2, [3]]]}}},
      "": "empty name", "dup": 1, "dup": 2
    })");
    // Every other control character, too, which Python accepts only escaped.
    QString controls;
    for (int u = 1; u < 0x20; ++u)
        controls += QString::asprintf("\\u%04x", u);
    text.replace("{\n", "{\"controls\": \"" + controls + "\",\n");
    const JSON::Value value(text);

    QTemporaryDir dir;
    const QString original = dir.filePath("original.json");
    writeUtf8(original, text);
    for (bool compact : {true, false}) {
        const QString ours = dir.filePath(compact ? "compact.json" : "indented.json");
        writeUtf8(ours, value.toJson(compact));
        EXPECT_TRUE(pythonReadsEqual(original, ours)) << compact;
    }
}

#pragma once
// Shared pieces of the editor widget tests: an editor shown at a fixed size, environment settings
// changed for one test, a parser that folds at braces, and files the editor loads.
#include <parsers/CodeEditCParser.h>
#include <widget/CodeEdit.h>

#include <base/core/Path.h>
#include <editor/tests/RecordingPrompt.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Sets a setting for the scope and puts its default back afterwards.
class ScopedSetting
{
public:
    ScopedSetting(const char *key, const QString &value)
        : setting(EnvironmentSettings::current()->builtinValue(QLatin1String(key)))
    {
        EXPECT_NE(setting, nullptr) << key;
        if (setting)
            setting->setValue(value);
    }
    ~ScopedSetting()
    {
        if (setting)
            setting->reset();
        // Editors re-read their settings on every change; a reset announces nothing.
        for (CodeEdit *edit : CodeEdit::editors())
            edit->readSettings();
    }

private:
    EnvironmentPropertyValue *setting;
};

class CodeEditWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override { edit = makeEditor(); }

    static std::unique_ptr<CodeEdit> makeEditor(int kind = 0, bool splittable = true)
    {
        auto e = std::make_unique<CodeEdit>(nullptr, Qt::WindowFlags(), kind, splittable);
        e->resize(640, 400);
        e->show();
        QApplication::processEvents();
        return e;
    }

    // Lines "line 0" .. "line n-1".
    void setNumberedLines(int count)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        edit->setLines(lines);
    }

    // A C document whose braces make folds, with the parser in place and the states parsed.
    void setFoldedSource(const QStringList &lines)
    {
        edit->setParser(&parser);
        edit->setLines(lines);
        edit->lines.reparse(edit->parseMode);
    }

    CodeEditCParser parser{false};
    std::unique_ptr<CodeEdit> edit;
};

// An editor whose questions a recording prompt answers, and files it loads from a scratch folder.
class CodeEditFileTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        edit->setDocumentPrompt(&prompt);
    }
    QString load(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        EXPECT_TRUE(edit->load(Path(path)));
        return path;
    }

    QTemporaryDir dir;
    RecordingPrompt prompt;
};

#pragma once
// Test answers to a document's questions: every question gets the button given, every dialog the
// name given, and what was asked and reported is kept. With file helpers of the document tests.
#include <editor/documents/CodeEditDocumentPrompt.h>

#include <QFile>
#include <gtest/gtest.h>

class RecordingPrompt : public CodeEditDocumentPrompt
{
public:
    int ask(const QString &heading, const QString &text, const QStringList &buttons, int defaultButton = 0) override
    {
        asked.append(heading);
        defaults.append(buttons.value(defaultButton));
        lastQuestion = text;
        return buttons.indexOf(answer);
    }
    QString saveFileName(const QString &caption, const QString &, bool) override
    {
        asked.append(caption);
        return chosenNames.isEmpty() ? chosenName : chosenNames.takeFirst();
    }
    QString openFileName(const QString &caption) override
    {
        asked.append(caption);
        return chosenName;
    }
    void reportFileError(const QString &heading, const QString &text) override { reported.append(heading + ": " + text); }

    QString answer = QStringLiteral("&Yes");
    QString chosenName;
    // Names the save dialogs give in turn before chosenName.
    QStringList chosenNames;
    QString lastQuestion;
    QStringList asked;
    // The button Return would take, per question.
    QStringList defaults;
    QStringList reported;
};

inline QByteArray readAll(const QString &name)
{
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline void writeAll(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

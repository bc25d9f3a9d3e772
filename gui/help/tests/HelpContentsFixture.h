#pragma once
// Compiled help contents for the help tests, made from a contents.xml by the installation's own
// compiler script, and a stand-in main window that records what the help asks of it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

class HelpMainWindowStandIn : public QWidget
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void focusWindow(QWidget *w) { calls << "focus " + w->objectName(); }
    void showWindow(QWidget *w) { calls << "show " + w->objectName(); }
};

inline void writeHelpFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
}

// Writes the XML as contents.xml (or the given name) and compiles it beside it.
inline QString compileHelpContents(const QDir &dir, const QByteArray &xml, const QString &name = "contents.xml")
{
    writeHelpFile(dir, name, xml);
    const QString source = dir.filePath(name);
    const QString target = dir.filePath(QFileInfo(name).baseName() + ".bin");
    QProcess compiler;
    compiler.start("python3", {QStringLiteral(QUENMARK_SOURCE_DIR "/scripts/compile-help-contents"), source, target});
    EXPECT_TRUE(compiler.waitForFinished(60000));
    EXPECT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();
    return source;
}

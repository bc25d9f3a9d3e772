#pragma once
// The text of a generated linker script, written to its file once it is complete.
#include <QByteArray>
#include <QTextStream>

class LinkerScriptFile
{
public:
    explicit LinkerScriptFile(const QString &path);
    QTextStream &stream() { return out; }
    // Throws HException "cannot open <path> for writing" when the file cannot be written.
    void commit();

private:
    QString path;
    QByteArray bytes;
    QTextStream out;
};

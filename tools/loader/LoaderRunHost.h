#pragma once
// What the loader's target callbacks need of the run that owns them: its event loop, its script
// engine and debugger, the record of target errors and the terminal of a debug or serve run.
#include <QString>
#include <QStringList>
#include <cstdint>

class TextTargetIOServerTerminal;

class LoaderRunHost
{
public:
    virtual ~LoaderRunHost() = default;
    // One pass of the run's event loop; may end the run by throwing.
    virtual void keepAlive() = 0;
    // The script's results (name, value, name, value...); throws what the script throws.
    virtual QStringList runScript(const QString &text, const QString &filePath) = 0;
    virtual void setLastTargetError(const QString &text) = 0;
    // The expression's value in the global context; 0 when there is no debugger or it fails.
    virtual uint32_t evaluateExpression(const QString &expression) = 0;
    // Null outside a debug or serve run.
    virtual TextTargetIOServerTerminal *terminal() = 0;
};

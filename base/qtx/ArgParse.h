#pragma once
// The command-line parser every program derives from: options in numbered passes,
// indirect files named by "@file", positional words to the subclass.
#include "BasicArgParse.h"

#include <QStringList>

namespace QTx {

class ArgParse : public BasicArgParse<QString>
{
public:
    using BasicArgParse<QString>::addOption;

    void readIndirectFile(const QString &fileName, int pass) override;
    // Splits one line of an indirect file into words; the count, or 0 after an error
    // (the words before the fault are in the list).
    int splitIndirectFile(const QString &fileName, int lineNumber, const QString &line, QStringList &words);
    // The help entries in synopsis order, ignoring case: the usage lists and the option table.
    std::vector<std::pair<QString, QString>> sortedHelpEntries() const;
};

// Writes the options as a table of the suite's documentation markup; false when the file cannot
// be written.
bool writeOptionTable(const ArgParse &parser, const QString &fileName);

} // namespace QTx

#include "HeaderRun.h"

#include "FrameworkTool.h"
#include "HeaderOptions.h"
#include "MyMemoryMap.h"
#include "RegisterDefinitions.h"

#include <QFileInfo>
#include <QTextStream>

int runHeaderMaker(const QStringList &arguments)
{
    FrameworkTool tool(arguments);
    MyArgParse parser;
    MyMemoryMap map(&tool.macros());
    int status = 0;
    if (!tool.prepare(arguments, parser, printHeaderMakerUsage, map, status))
        return status;
    const QStringList &positional = parser.positionalArguments;
    QByteArray bytes;
    {
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec("UTF-8");
        if (positional.size() >= 3)
            out << "// " << positional[2] << " register and bit definitions.\n//\n";
        FrameworkTool::writeFileHeader(out);
        const QString fileName = QFileInfo(positional[1]).fileName();
        const QString guard = fileName.left(fileName.indexOf(QLatin1Char('.')));
        out << "\n#ifndef " << guard << "_h\n#define " << guard << "_h\n\n";
        resetDefinedNames();
        writeDefinitions(out, map.rootElement(), parser.regBaseOffs, parser.noBitFields);
        out << "\n#endif\n";
    }
    return FrameworkTool::writeOutput("hdrmake", positional[1], bytes) ? 0 : 1;
}

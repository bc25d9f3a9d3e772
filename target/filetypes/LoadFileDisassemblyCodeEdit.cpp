#include "LoadFileDisassemblyCodeEdit.h"

#include "HException.h"
#include "LoadFileFactory.h"
#include "LoadFileInterface.h"
#include "LoadFileSectionInterface.h"
#include "LoadFileSections.h"
#include "SectionDisassembler.h"
#include "project/StandardProjectSystem.h"

#include <QFile>
#include <QStringList>
#include <memory>

LoadFileDisassemblyCodeEdit::LoadFileDisassemblyCodeEdit(const QString &path, const QString &loadFileType,
                                                         XMLElement *openArgument, const QString &configuration,
                                                         Sources sources)
    : file(path), loadFileType(loadFileType), argument(openArgument), configuration(configuration),
      sources(std::move(sources))
{
}

bool LoadFileDisassemblyCodeEdit::load(bool reportErrors)
{
    LoadFileFactory *factory = sources.factory;
    const auto release = [factory](LoadFileInterface *reader) { factory->release(reader); };
    try {
        std::unique_ptr<LoadFileInterface, decltype(release)> reader(
            factory->create(QFile::encodeName(file).constData(), loadFileType.toLatin1().constData()), release);
        if (!reader)
            throw HException(("unknown load file type " + loadFileType).toStdString());
        if (loadFileType == QLatin1String("bin") && sources.projectSystem && sources.project) {
            PropertyClass *row = sources.projectSystem->findPropertyClass(QStringLiteral("external_load_address"));
            const QString address =
                row ? sources.projectSystem->getPropertyValue(sources.project, row, configuration) : QString();
            if (!address.isEmpty())
                reader->setLoadAddress(uint32_t(address.trimmed().toULongLong(nullptr, 0)));
        }
        LoadFileSections &sections = reader->sections();
        lines = DisassemblyLineMap();
        QStringList text;
        for (int i = 0; i < sections.count(); ++i) {
            LoadFileSectionInterface *section = sections.at(i);
            if (!section->data(false))
                continue;
            sources.disassembler->appendDisassembly(sources.project, configuration, section->address(),
                                                    uint32_t(section->size()), section->data(false), text, lines);
        }
        shown = text.join(QLatin1Char('\n'));
        return true;
    } catch (const HException &e) {
        if (reportErrors && sources.message)
            sources.message(QStringLiteral("Disassembly failure"),
                            QStringLiteral("Disassembler returned status: ") + QString::fromStdString(e.message));
        shown.clear();
        lines = DisassemblyLineMap();
        return false;
    }
}

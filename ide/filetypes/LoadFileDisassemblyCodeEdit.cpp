/*
 * Turns a load file into a disassembly listing. load asks the factory for a reader of the stored
 * format, places a raw binary at the project's load address, and lets the section disassembler
 * append each section to one shared text and line map. Both reach the view only when all sections
 * are done; an HException on the way empties the view instead.
 */
#include "LoadFileDisassemblyCodeEdit.h"

#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/LoadFileSectionInterface.h>
#include <base/loadfile/LoadFileSections.h>
#include <gui/actions/GuiSettings.h>
#include <project/StandardProjectSystem.h>
#include <target/filetypes/SectionDisassembler.h>

#include <QFile>
#include <memory>

// 0x100000 is the file views' editor option.
LoadFileDisassemblyCodeEdit::LoadFileDisassemblyCodeEdit(const QString &path, const QString &loadFileType,
                                                         XMLElement *openArgument, const QString &configuration,
                                                         Sources sources, QWidget *parent)
    : FileDisassemblyCodeEdit(parent, path, nullptr, Qt::WindowFlags(0x100000)), format(loadFileType),
      argument(openArgument), buildConfiguration(configuration), sources(std::move(sources))
{
}

bool LoadFileDisassemblyCodeEdit::load(bool reportErrors)
{
    const BusyCursor busy;
    LoadFileFactory *factory = sources.factory;
    // The reader goes back to the factory that made it instead of being deleted, also when an
    // exception leaves the block.
    const auto release = [factory](LoadFileInterface *reader) { factory->release(reader); };
    try {
        if (!factory || !sources.disassembler)
            throw HException("no disassembler for load files");
        std::unique_ptr<LoadFileInterface, decltype(release)> reader(
            factory->create(QFile::encodeName(fileName).constData(), format.toLatin1().constData()), release);
        if (!reader)
            throw HException(("unknown load file type " + format).toStdString());
        // Only "bin" takes its address from the project, and only when a project is there to ask.
        if (format == QLatin1String("bin") && sources.projectSystem && sources.project) {
            PropertyClass *row = sources.projectSystem->findPropertyClass(QStringLiteral("external_load_address"));
            const QString address =
                row ? sources.projectSystem->getPropertyValue(sources.project, row, buildConfiguration) : QString();
            // Base 0 lets the prefix choose the radix: "0x8000" gives 32768 and "32768" the same.
            // Text that is no number gives 0.
            if (!address.isEmpty())
                reader->setLoadAddress(uint32_t(address.trimmed().toULongLong(nullptr, 0)));
        }
        LoadFileSections &sections = reader->sections();
        auto map = std::make_unique<DisassemblyLineMap>();
        QStringList text;
        for (int i = 0; i < sections.count(); ++i) {
            LoadFileSectionInterface *section = sections.at(i);
            // A section without data has no bytes to disassemble and adds no lines.
            if (!section->data(false))
                continue;
            sources.disassembler->appendDisassembly(sources.project, buildConfiguration, section->address(),
                                                    uint32_t(section->size()), section->data(false), text, *map);
        }
        // Sections are appended in file order, so the map is sorted once, after the last of them.
        map->sort();
        setLineMap(std::move(map));
        setLines(text);
        return true;
    } catch (const HException &e) {
        if (reportErrors && sources.message)
            sources.message(QStringLiteral("Disassembly failure"),
                            QStringLiteral("Disassembler returned status: ") + QString::fromStdString(e.message));
        setLineMap(nullptr);
        setLines(QStringList());
        return false;
    }
}

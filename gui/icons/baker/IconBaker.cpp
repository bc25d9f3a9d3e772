// Writes the icon artwork as a C++ source: for every row of the icon table, a vector icon's SVG text,
// whose colours follow the theme's icon style sheet, or a bitmap icon's light and dark drawings rendered
// to PNG at 16, 22 and 32 pixels; one accessor per name, and the table the catalogue looks names up in.
//   quenmark_iconbaker <icon-table.txt> <drawings folder> <output.cpp>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

const int sizes[] = {16, 22, 32};
const char *const variants[] = {"light", "dark"};

// Names that cannot stand as a function's name take a trailing underscore.
QString accessorName(const QString &name)
{
    static const QStringList reserved = {"class", "namespace", "enum", "struct", "union", "typename", "template",
                                         "register", "default", "operator", "private", "public", "protected"};
    return reserved.contains(name) ? name + QLatin1Char('_') : name;
}

QByteArray readDrawing(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quenmark_iconbaker: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// The bytes as a C string literal; every byte outside printable ASCII as an octal escape, which
// never runs on into the next character.
QByteArray stringLiteral(const QByteArray &bytes)
{
    QByteArray out = "\"";
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n\"\n    \"";
        else if (u < 0x20 || u >= 0x7f)
            out += QByteArray("\\") + QByteArray::number(u, 8).rightJustified(3, '0');
        else
            out += c;
    }
    return out + '"';
}

QByteArray byteArray(const QByteArray &bytes)
{
    QByteArray out = "{";
    for (int i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0)
            out += "\n    ";
        out += QByteArray::number(static_cast<unsigned char>(bytes[i])) + ',';
    }
    return out + "\n}";
}

// The drawing with an empty "<style/>" first in the document, where the renderer puts the theme's
// icon sheet: being first, the sheet's rules win over the drawing's own (its ".ColorScheme-Text"
// ink, the light theme's text colour), which show where a theme gives none.
QByteArray withStyleElement(QByteArray svg, const QString &path)
{
    const int open = svg.indexOf("<svg");
    const int end = open < 0 ? -1 : svg.indexOf('>', open);
    if (end < 0 || svg[end - 1] == '/') {
        std::fprintf(stderr, "quenmark_iconbaker: %s is not a drawing\n", qPrintable(path));
        std::exit(1);
    }
    return svg.insert(end + 1, "<style/>");
}

QByteArray pngOf(const QByteArray &svg, int size, const QString &path)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "quenmark_iconbaker: %s is not a drawing\n", qPrintable(path));
        std::exit(1);
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: quenmark_iconbaker <icon-table.txt> <drawings folder> <output.cpp>\n");
        return 2;
    }
    const QString drawings = QString::fromLocal8Bit(argv[2]);
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "quenmark_iconbaker: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray art, accessors, rows;
    int index = 0;
    QStringList seen;
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2 || seen.contains(fields[0]))
            continue;
        const QString &name = fields[0];
        seen << name;
        const bool vector = fields[1] == QLatin1String("vector");
        const QByteArray id = "art" + QByteArray::number(index++);
        auto drawingPath = [&](const char *variant, int size) {
            return QStringLiteral("%1/%2/%3/%4.svg").arg(drawings, QLatin1String(variant)).arg(size).arg(name);
        };
        if (vector) {
            const QString path = drawingPath("light", 16);
            const QByteArray svg = withStyleElement(readDrawing(path), path);
            art += "const VectorArtwork " + id + " = {\n    " + stringLiteral(svg) + "};\n";
        } else {
            QByteArray images;
            for (const char *variant : variants)
                for (int size : sizes) {
                    const QString path = drawingPath(variant, size);
                    const QByteArray png = pngOf(readDrawing(path), size, path);
                    const QByteArray part = id + '_' + variant + QByteArray::number(size);
                    art += "const unsigned char " + part + "[] = " + byteArray(png) + ";\n";
                    images += "{" + part + ", " + QByteArray::number(png.size()) + "}, ";
                }
            art += "BitmapArtwork " + id + " = {{" + images + "}, {}};\n";
        }
        const QByteArray function = accessorName(name).toLatin1();
        accessors += "QIcon *" + function + "()\n{\n    static QIcon *const icon = " +
                     (vector ? "vectorIcon(" : "bitmapIcon(") + id + ");\n    return icon;\n}\n\n";
        rows += "    {\"" + name.toLatin1() + "\", " + (vector ? "true" : "false") + ", iconAccessor::" + function +
                ", " + (vector ? "&" + id + ", nullptr" : "nullptr, &" + id) + "},\n";
    }
    QByteArray text = "// Generated by quenmark_iconbaker from the icon drawings; do not edit.\n"
                      "#include <gui/icons/IconArtwork.h>\n\nnamespace {\n\n" +
                      art + "\n} // namespace\n\nnamespace iconAccessor {\n\n" + accessors + "} // namespace iconAccessor\n\n" +
                      "const IconArtworkEntry iconArtwork[] = {\n" + rows + "};\nconst int iconArtworkCount = " +
                      QByteArray::number(index) + ";\n";
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "quenmark_iconbaker: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

#include "TextProgressIndicator.h"

#include <algorithm>

TextProgressIndicator::TextProgressIndicator(const QString &label, FILE *stream, QObject *parent)
    : QObject(parent), out(stream)
{
    std::fprintf(out, "%s ", label.toUtf8().constData());
    std::fflush(out);
}

TextProgressIndicator::~TextProgressIndicator()
{
    erase();
    std::fputc('\n', out);
    std::fflush(out);
}

void TextProgressIndicator::erase()
{
    for (int i = 0; i < shownLength; ++i)
        std::fputs("\b \b", out);
}

void TextProgressIndicator::setProgress(int total, int done)
{
    const int percent = total <= 0 ? 0 : int(std::clamp(double(done) / total * 100, 0.0, 100.0));
    if (percent == lastPercent)
        return;
    erase();
    char text[8];
    shownLength = std::snprintf(text, sizeof text, " (%d%%)", percent);
    std::fputs(text, out);
    lastPercent = percent;
    std::fflush(out);
}

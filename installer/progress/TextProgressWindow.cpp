#include "TextProgressWindow.h"

#include <cstring>

void TextProgressWindow::begin(const char *text, uint32_t phaseTotal)
{
    label = text;
    total = phaseTotal;
    barWidth = 70 - int32_t(std::strlen(text));
    drawBar(0);
    std::fflush(stream);
}

void TextProgressWindow::setProgress(uint32_t value)
{
    if (value < total)
        drawBar(value);
    else
        clearLine();
}

void TextProgressWindow::drawBar(uint32_t value)
{
    const int stars = value == 0 ? 0 : int(double(value) / double(total) * barWidth);
    std::fprintf(stream, "\r%s [", label);
    for (int i = 0; i < stars; ++i)
        std::fputc('*', stream);
    for (int i = stars > 0 ? stars : 0; i < barWidth; ++i)
        std::fputc('.', stream);
    std::fputs("] ", stream);
    const int percent = value == 0 ? 0 : int(double(value) / double(total) * 100.0);
    std::fprintf(stream, "%3d%% ", percent);
    std::fflush(stream);
}

void TextProgressWindow::clearLine()
{
    std::fprintf(stream, "\r%79s\r", "");
    std::fflush(stream);
}

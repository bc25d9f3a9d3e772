/*
 * Prepares text for terminal output by removing escape sequences or cutting out the middle.
 */
#include "TextUtil.h"

namespace ninja {

bool isLatinAlpha(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string stripEscapeSequences(const std::string &text)
{
    std::string stripped;
    stripped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\x1b') {
            stripped += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        // Only the escape byte is dropped; the byte after it is read next as ordinary input.
        if (text[i + 1] != '[')
            continue;
        // Skips to the closing letter, which the loop's own ++i passes over: ESC followed by
        // "[31mred" leaves "red".
        i += 2;
        while (i < text.size() && !isLatinAlpha(static_cast<unsigned char>(text[i])))
            ++i;
    }
    return stripped;
}

std::string shortenMiddle(const std::string &text, size_t width)
{
    if (width <= 3)
        return std::string(width, '.');
    if (text.size() <= width)
        return text;
    // Width 8 keeps (8 - 3) / 2 = 2 bytes per side, 7 in all.
    const size_t kept = (width - 3) / 2;
    return text.substr(0, kept) + "..." + text.substr(text.size() - kept);
}

}  // namespace ninja

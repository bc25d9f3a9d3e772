#pragma once
// The widget toolkit's shared 16x16 pictures, each drawn once on first use and kept for the rest of
// the run; callers never own them.
#include <QPixmap>

class CorvelPixmaps
{
public:
    enum Picture {
        Feed, Person, GreyPerson, LightBulb, Tick, Cross, Box, Monitor, Star, Page, Binoculars, Note, Warning,
        Error, BackArrow, Blank, Folder, OpenFolder, Calendar, WindowFrame, Exclamation, DownArrow,
        // Five star places with none to five filled.
        Rating0, Rating1, Rating2, Rating3, Rating4, Rating5,
        // A green pin, and the same pin pulled out.
        PinSet, PinPulled
    };

    // Blank is fully transparent; Folder is the closed folder.
    static const QPixmap &pixmap(Picture picture);
};

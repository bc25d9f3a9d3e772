#pragma once
// The PNG images of the vendor logos, compiled into the program; never freed or changed.
#include <QtGlobal>

struct VendorLogoImage {
    const char *name;
    const unsigned char *bytes;
    quint32 length;
};

extern const VendorLogoImage vendorLogoImages[];
extern const int vendorLogoImageCount;

#pragma once
// Names and numbers of the product and this build, as every program reports them.

const char *corvelName();
const char *corvelBrandingName();
// Kept by reference: the text must outlive its use.
void setCorvelBrandingName(const char *name);
const char *productName();
int majorVersion();
int minorVersion();
int revisionNumber();
const char *platformName();
int targetId();

#include "BookmarkHelper.h"

BookmarkHelper::~BookmarkHelper() = default;

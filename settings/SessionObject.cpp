/*
 * Supplies the out-of-line destructor and a session reset that does nothing unless overridden.
 */
#include "SessionObject.h"

SessionObject::~SessionObject() = default;

void SessionObject::clearSession() {}

/*
 * Sets ZEPRA_CADLINK_DIR to Link() while the object lives.
 */
#include "testsupport/LinkFolder.h"

#include <stdlib.h>

LinkFolder::LinkFolder() : TempFolder("link") { ::setenv("ZEPRA_CADLINK_DIR", Link().c_str(), 1); }

LinkFolder::~LinkFolder() { ::unsetenv("ZEPRA_CADLINK_DIR"); }

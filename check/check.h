// The data check mode.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void xdebug(int& nreach);

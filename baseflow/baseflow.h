// The baseflow estimation mode.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void virgen();

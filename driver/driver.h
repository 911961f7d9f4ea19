// The simulation driver.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void execut();

// Everything the routines use of the platform layer.
#pragma once

#include "clock.h"
#include "fields.h"
#include "fmt.h"
#include "fstr.h"
#include "interrupt.h"
#include "ioitem.h"
#include "iorecord.h"
#include "listio.h"
#include "numeric.h"
#include "process.h"
#include "runtime.h"
#include "stop.h"
#include "units.h"

/*
 * Creates the shared work buffers and registers them for resets.
 */
#include "state/scratch_blocks.h"

#include "state/registry.h"

Scratch scratch;
const BlockRegistrar scratchBlock("scratch", scratch);

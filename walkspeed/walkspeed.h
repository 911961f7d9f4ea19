// The speed machinery of the priority walk, behind one interface: the allocation routines (the
// walk, the direct, instream, storage and well rights, the solver and the accounting primitives)
// ask it through the calls declared here and know nothing of how it answers.
// Every call has a plain path, the routine's own steps: node-by-node walks, every visit made,
// nothing kept from one call to the next. The two paths give the same bytes in every output; the
// plain one is chosen by the build (WADIMORA_WALK_PLAIN) or, for the test suite's comparisons,
// by the environment (WADIMORA_WALK=plain), and is the reference the fast one is checked against.
#pragma once

#include "platform/fstr.h"
#include "state/farray.h"

// ---- which path ---------------------------------------------------------------------------------
// True on the plain path: every shortcut below is off and the callers walk and visit as their
// steps say.
extern bool walkPlainOn;
inline bool walkPlain() { return walkPlainOn; }
// Chooses the path (the start-up takes it from the build and the environment; tests switch).
void walkChoosePlain(const bool& plain);

// ---- changes of the flow state ------------------------------------------------------------------
// The accounting primitives that change avail (take-out, reservation, returns, depletions, the
// ground-water make-up, the round-off) report here, so that nothing kept from the flows as they
// were is answered again. a is the array the primitive changed: only the flow state's avail
// (sy2b.avail) counts, the trial copies do not.
void walkAvailChanged(const FArray<float, 1>& a);
// avail of the single node was lowered, nothing else changed (an instream reservation).
void walkAvailLowered(const int& node);

// ---- questions ---------------------------------------------------------------------------------
// dnmfso2 on avail: imcd the node of least avail on the walk of ndns nodes from iscd, of equal
// values the most upstream; answered from what is kept where it may be.
void walkLeastBelow(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby);

// The speed machinery of the priority walk, behind one interface: the allocation routines (the
// walk, the direct, instream, storage and well rights, the solver and the accounting primitives)
// ask it through the calls declared here and know nothing of how it answers.
// Every call has a plain path, the routine's own steps: node-by-node walks, every visit made,
// nothing kept from one call to the next. The two paths give the same bytes in every output; the
// plain one is chosen by the build (WADIMORA_WALK_PLAIN) or, for the test suite's comparisons,
// by the environment (WADIMORA_WALK=plain), and is the reference the fast one is checked against.
#pragma once

// ---- which path ---------------------------------------------------------------------------------
// True on the plain path: every shortcut below is off and the callers walk and visit as their
// steps say.
extern bool walkPlainOn;
inline bool walkPlain() { return walkPlainOn; }
// Chooses the path (the start-up takes it from the build and the environment; tests switch).
void walkChoosePlain(const bool& plain);

// Which path the walk's machinery takes (mode.cpp).
#pragma once

// True on the plain path: every shortcut of the machinery is off and the callers walk and visit
// as their steps say.
extern bool walkPlainOn;
inline bool walkPlain() { return walkPlainOn; }
// Chooses the path (the start-up takes it from the build and the environment; tests switch).
void walkChoosePlain(const bool& plain);

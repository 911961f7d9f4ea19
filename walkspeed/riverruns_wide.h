// The wide forms of the run kernels (riverruns_wide.cpp), used by their 128-bit forms when
// riverRunsWideOn: the processor has the 512-bit or the 256-bit vector instructions and they are
// not switched off (riverRunsWide(false), which the tests use to compare the forms).
#pragma once

extern bool riverRunsWideOn;
// Switches the widest forms the processor has on, or the wide forms off; gives whether they are on.
bool riverRunsWide(const bool& on);
// Chooses the forms: 2 the 512-bit, 1 the 256-bit, 0 the 128-bit ones alone, each as far as the
// processor has them; gives the level chosen.
int riverRunsWideLevel(const int& level);

// n values of each of the arrays ps raised (add) or lowered by d.
void riverRunSumsWide(float* const (&ps)[1], const int& n, const float& d, const bool& add);
void riverRunSumsWide(float* const (&ps)[2], const int& n, const float& d, const bool& add);
void riverRunSumsWide(float* const (&ps)[3], const int& n, const float& d, const bool& add);
bool runMinWide(const float* p, const int& len, float& m);
int firstEqualWide(const float* p, const int& len, const float& m);
// The first node of least value on the walk of the nruns runs a[k]..e[k] (node numbers, av0[n - 1]
// the value of node n), as riverRunLeast run by run would leave least and vleast (the walk's
// first node and its value at the start); false, both left as they were, when a value on the
// walk is no number or the processor has not the 256-bit instructions (or they are off).
bool walkLeastWide(const float* av0, const int* a, const int* e, const int& nruns, int& least,
                   float& vleast);
// The first y of a..b with stamp[y] >> shift == gen, b + 1 when there is none.
int firstKeptWide(const unsigned* stamp, const int& a, const int& b, const unsigned& gen,
                  const int& shift);
// to[i] += cnst * rat[i] * now / days[i], i = 0..n-1 (the future buffer's steps).
void addStepsWide(float* to, const float* rat, const float* days, const int& n, const float& cnst,
                  const float& now);
int climbBlocksWide(const float* av0, const int& a, const int& b, int& below, float& vb,
                    int* least, unsigned* stamp, const unsigned& gen);
// The values of now[0..n-1] whose bits differ from copy's are copied into copy; of them, those
// whose change is not passed over (from above 0.001 to above 0.001, or from 0 to 0) give their
// index to look and the value copy held to was, in order. Gives how many (at most n). The
// 256-bit form at either level.
int changesWide(float* copy, const float* now, const int& n, int* look, float* was);

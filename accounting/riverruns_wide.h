// The wide forms of the run kernels (riverruns_wide.cpp), used by their 128-bit forms when
// riverRunsWideOn: the processor has the 512-bit vector instructions and they are not switched
// off (riverRunsWide(false), which the tests use to compare the two forms).
#pragma once

extern bool riverRunsWideOn;
// Switches the wide forms on (where the processor has them) or off; gives whether they are on.
bool riverRunsWide(const bool& on);

// n values of each of the arrays ps raised (add) or lowered by d.
void riverRunSumsWide(float* const (&ps)[1], const int& n, const float& d, const bool& add);
void riverRunSumsWide(float* const (&ps)[2], const int& n, const float& d, const bool& add);
void riverRunSumsWide(float* const (&ps)[3], const int& n, const float& d, const bool& add);
bool runMinWide(const float* p, const int& len, float& m);
int firstEqualWide(const float* p, const int& len, const float& m);
// The first y of a..b with stamp[y] >> shift == gen, b + 1 when there is none.
int firstKeptWide(const unsigned* stamp, const int& a, const int& b, const unsigned& gen,
                  const int& shift);
// to[i] += cnst * rat[i] * now / days[i], i = 0..n-1 (the future buffer's steps).
void addStepsWide(float* to, const float* rat, const float* days, const int& n, const float& cnst,
                  const float& now);
int climbBlocksWide(const float* av0, const int& a, const int& b, int& below, float& vb,
                    int* least, unsigned* stamp, const unsigned& gen);
// The first i of k..n-1 whose value in a and in b differ in their bits, n when none does.
int firstDifferWide(const float* a, const float* b, const int& k, const int& n);

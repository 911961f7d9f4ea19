// Placeholder of the summary tables writer until it is merged into this tree; delete at merge.
#include "check.h"

void outtbl(const int& numhis) { (void)numhis; }

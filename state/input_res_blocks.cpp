#include "common.h"

Rs1 rs1;
Rs2 rs2;
Account account;

void Rs1::dimension() {}
void Rs2::dimension() {}
void Account::dimension() {}

// oprinout: a diagnostic echo of the slots of rule k after its type section, written to unit
// nlog: type, destination and its account, sources 1 and 2 with their accounts, the reuse plan,
// loss and limit percent or volume, the three associated rules, the diversion type, then each
// carrier of slots 1 to 10 that is set.
#include "rules_input/rules_input.h"

void oprinout(const int& nlog, const int& k, const RuleEcho& r, const FArray<int, 2>& intern,
              const FArray<FStr<12>, 1>& cntern) {
    const FStr<12>& cidvri = r.rule.id;
    const int& ityopr1 = r.rule.n;
    const FStr<12>& ciopde = r.destination.id;
    const int& iopdes1 = r.destination.n;
    const int& iopdes2 = r.destination.account;
    const FStr<12>& ciopso1 = r.source1.id;
    const int& iopsou1 = r.source1.n;
    const int& iopsou2 = r.source1.account;
    const FStr<12>& ciopso2 = r.source2.id;
    const int& iopsou3 = r.source2.n;
    const int& iopsou4 = r.source2.account;
    const FStr<12>& creuse = r.reuse.id;
    const int& ireuse1 = r.reuse.n;
    const float& oprloss1 = r.oprloss1;
    const float& oprlimit = r.oprlimit;
    const FStr<12>& cassoc = r.assoc1.id;
    const int& iopsou5 = r.assoc1.n;
    const FStr<12>& cassoc2 = r.assoc2.id;
    const int& iopsou6 = r.assoc2.n;
    const FStr<12>& cassoc3 = r.assoc3.id;
    const int& iopsou7 = r.assoc3.n;
    const FStr<12>& cdivtyp1 = r.cdivtyp1;
    const FStr<12> none;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(60, '_'));
    io::writeFmt(nlog, "(a,i5)", "  OprinOut; Detailed output for operating rule type ", ityopr1);
    const char* f = "(10x,a,a12,i5)";
    io::writeFmt(nlog, f, "ID and Type       = ", cidvri, ityopr1);
    io::writeFmt(nlog, f, "Destination       = ", ciopde, iopdes1);
    io::writeFmt(nlog, f, "Destination Acct  = ", none, iopdes2);
    io::writeFmt(nlog, f, "Source 1          = ", ciopso1, iopsou1);
    io::writeFmt(nlog, f, "Source 1 Acct     = ", none, iopsou2);
    io::writeFmt(nlog, f, "Source 2          = ", ciopso2, iopsou3);
    io::writeFmt(nlog, f, "Source 2 Acct     = ", none, iopsou4);
    io::writeFmt(nlog, f, "cReuse            = ", creuse, ireuse1);
    io::writeFmt(nlog, "(10x,a,a12,f6.0)", "Loss              = ", none, oprloss1);
    io::writeFmt(nlog, "(10x,a,a12,f6.0)", "OprLimit          = ", none, oprlimit);
    io::writeFmt(nlog, f, "Associated Rule 1 = ", cassoc, iopsou5);
    io::writeFmt(nlog, f, "Associated Rule 2 = ", cassoc2, iopsou6);
    io::writeFmt(nlog, f, "Associated Rule 3 = ", cassoc3, iopsou7);
    io::writeFmt(nlog, "(10x,a,a12)", "Diversion type    = ", cdivtyp1);
    for (int i = 1; i <= 10; ++i)
        if (intern(k, i) != 0)
            io::writeFmt(nlog, f, "Carrier           = ", cntern(i), intern(k, i));
}

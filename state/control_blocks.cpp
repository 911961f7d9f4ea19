/*
 * Defines the run-control, naming, network and instream-flow blocks, registers them by name, and
 * sizes their arrays. The sizes come mostly from the limits in ind, with a few from wel and
 * plancom, so the dimension() methods need initLimits() to have run first. Sizing an array again
 * releases its old storage, so a repeated dimension() call loses the values held. The table at the
 * end ties debug switch names to the fields of Logging.
 */
#include "common.h"

Charx charx;
// The registrar stands below its block because objects in one source file are initialised in order
// of definition, so the block exists before it is handed over.
const BlockRegistrar charxBlock("charx", charx);
Filenum filenum;
const BlockRegistrar filenumBlock("filenum", filenum);
// A reset leaves both years at 0, not at the -1 that stands for "not given", so -1 has to be
// stored after resetState().
Cli cli;
const BlockRegistrar cliBlock("cli", cli);
// This block is renewed by resetState() too, so switches set before that call fall back to 0.
Logging logging;
const BlockRegistrar loggingBlock("logging", logging);
Sy1 sy1;
const BlockRegistrar sy1Block("sy1", sy1);
Sy1c sy1c;
const BlockRegistrar sy1cBlock("sy1c", sy1c);
Sjripc sjripc;
const BlockRegistrar sjripcBlock("sjripc", sjripc);
Sy2 sy2;
const BlockRegistrar sy2Block("sy2", sy2);
Cid cid;
const BlockRegistrar cidBlock("cid", cid);
Name1 name1;
const BlockRegistrar name1Block("name1", name1);
Gage gage;
const BlockRegistrar gageBlock("gage", gage);
Ifr ifr;
const BlockRegistrar ifrBlock("ifr", ifr);

// The three file arrays share the bound ind.maxfile with the arrays of Filenum, so one slot number
// is valid in all of them.
void Charx::dimension() {
    xmonam.dimension("xmonam", 14);
    filetype.dimension("filetype", ind.maxfile);
    filename.dimension("filename", ind.maxfile);
    filesuf.dimension("filesuf", ind.maxfile);
}

// These bounds are calendar and page-layout constants, not limits, so initLimits() has no effect
// on them.
void Sy1::dimension() {
    mthday.dimension("mthday", 12);
    ipage.dimension("ipage", 20);
    iline.dimension("iline", 20);
    iyrmo.dimension("iyrmo", 13);
    imomo.dimension("imomo", 13);
}

void Sy1c::dimension() { headin1.dimension("headin1", 2); }

// The month is the first and fastest index, so the 12 values of one slot lie side by side:
// sjtarget(3, 2) is at offset 2 + 1 * 12 = 14.
void Sjripc::dimension() { sjtarget.dimension("sjtarget", 12, ind.maxres); }

// Node arrays use ind.maxsta and arrays such as irusta use ind.maxrun. Both limits are 5000 at
// start-up, so the bounds check does not notice an index of one kind used in an array of the
// other.
void Sy2::dimension() {
    idncod.dimension("idncod", ind.maxsta);
    ndnnod.dimension("ndnnod", ind.maxsta);
    irusta.dimension("irusta", ind.maxrun);
    // Five elements more than nodes: with maxsta at 5000 the valid indexes are 1 to 5005. The
    // bound follows maxsta, not ind.maxrtna, which is set to 5005 separately.
    istrtn.dimension("istrtn", ind.maxsta + 5);
    irnord.dimension("irnord", ind.maxsta);
    // With 2 as the first bound, the two values of an entry are adjacent in memory; seq1 reads
    // such a pair, while seq2 runs along the entries with a stride of 2.
    nwrord.dimension("nwrord", 2, ind.maxnwr);
    qstern.dimension("qstern", ind.maxdiv);
    qtribu.dimension("qtribu", ind.maxsta);
    istaru.dimension("istaru", ind.maxsta);
    irudnd.dimension("irudnd", ind.maxrun);
    totsup.dimension("totsup", ind.maxsta);
}

// Sizes only the ID arrays. The index staidx is not touched here and has to be built from cstaid
// after the IDs are in place.
void Cid::dimension() {
    cstaid.dimension("cstaid", ind.maxsta);
    crunid.dimension("crunid", ind.maxrun);
    cifrid.dimension("cifrid", ind.maxifr);
    cresid.dimension("cresid", ind.maxres);
    cdivid.dimension("cdivid", ind.maxdiv);
    cstadn.dimension("cstadn", ind.maxsta);
    corid.dimension("corid", ind.maxopr);
    crigid.dimension("crigid", ind.maxdvr);
    cntern.dimension("cntern", 40);
    // The next four bounds are the literal 1001, well above ind.maxeva and ind.maxpre at 180, and
    // do not move when those limits change.
    cevaid.dimension("cevaid", 1001);
    cpreid.dimension("cpreid", 1001);
    cevar.dimension("cevar", 1001);
    cprer.dimension("cprer", 1001);
    ownnam.dimension("ownnam", ind.maxown);
    creswr.dimension("creswr", ind.maxrsr);
    // Bounded by ind.maxrsr like creswr, not by ind.maxopr like corid, so an index valid for corid
    // can be out of bounds here: 351 against 3701.
    copid.dimension("copid", ind.maxrsr);
    cretid.dimension("cretid", ind.maxdiv);
    idreq.dimension("idreq", ind.maxsta);
    cirtndl.dimension("cirtndl", ind.maxsta);
    // This array and cirtndl2 take their bound from wel, so wel's limits must be set before cid is
    // sized, whatever the order of the blocks in the list.
    cirtndlw.dimension("cirtndlw", wel.maxdvrw);
    cirtndl2.dimension("cirtndl2", wel.maxdvrw);
    cirtnid.dimension("cirtnid", ind.maxdly);
    cisfwr.dimension("cisfwr", ind.maxfrr);
}

// The bounds differ by kind of name: divnam1 goes up to 3060 but divnamw1 only up to wel.maxdivw,
// 402, so the two cannot share an index range.
void Name1::dimension() {
    divnam1.dimension("divnam1", ind.maxdiv);
    divnamw1.dimension("divnamw1", wel.maxdivw);
    resnam1.dimension("resnam1", ind.maxres);
    runnam1.dimension("runnam1", ind.maxrun);
    stanam1.dimension("stanam1", ind.maxsta);
    xfrnam1.dimension("xfrnam1", ind.maxifr);
    pname1.dimension("pname1", plancom.maxplan);
    usenam1.dimension("usenam1", ind.maxuse);
}

// Only the arrays are handled here; the count ngage is zeroed by the rebuild in resetState(), not
// by this call.
void Gage::dimension() {
    crunidg.dimension("crunidg", ind.maxrun);
    irustag.dimension("irustag", ind.maxrun);
    runnamg.dimension("runnamg", ind.maxrun);
}

// Arrays bounded by ind.maxfrr and by ind.maxifr stand side by side here. Both limits are 2241, so
// mixing up the two kinds of index passes the bounds check and reads the wrong element.
void Ifr::dimension() {
    dcrifr.dimension("dcrifr", ind.maxfrr);
    iifrsw.dimension("iifrsw", ind.maxfrr);
    iifrsw1.dimension("iifrsw1", ind.maxfrr);
    divi.dimension("divi", ind.maxfrr);
    ndnifs.dimension("ndnifs", ind.maxifr);
    ndnifb.dimension("ndnifb", ind.maxifr);
    ifrsta.dimension("ifrsta", ind.maxifr);
    iifrco.dimension("iifrco", ind.maxfrr);
    flowr.dimension("flowr", 12, ind.maxifr);
    flowrx.dimension("flowrx", 12, ind.maxifr);
    flowrq.dimension("flowrq", ind.maxifr);
    ifrrsw.dimension("ifrrsw", ind.maxifr);
    ifrst2.dimension("ifrst2", ind.maxifr);
    florqr.dimension("florqr", ind.maxrea);
    // By far the largest table of these blocks: 2241 * 1002 is about 2.2 million floats, so
    // raising either limit costs memory in proportion to the other.
    divir.dimension("divir", ind.maxfrr, ind.maxrea);
    qdivr.dimension("qdivr", ind.maxrea);
    iifcom.dimension("iifcom", ind.maxifr);
    demconi.dimension("demconi", ind.maxifr);
}

void Filenum::dimension() {
    ifilenum.dimension("ifilenum", ind.maxfile);
    inotfound.dimension("inotfound", ind.maxfile);
}

// Each entry holds a pointer to a member, not an address, so it applies to whichever Logging
// object it is used with. IOUT8 and IOUT08 set the same switch, while IOUT6 and IOUT06 are two
// separate ones. The count 115 is repeated in the header: a new entry needs both raised, or it
// does not compile, and a count above the number of entries leaves null names at the end.
const LogSwitchName kLogSwitchNames[115] = {
    {"IOUT01", &Logging::log_iout01},
    {"IOUT02", &Logging::log_iout02},
    {"IOUT03", &Logging::log_iout03},
    {"IOUT04", &Logging::log_iout04},
    {"IOUT05", &Logging::log_iout05},
    {"IOUT06", &Logging::log_iout06},
    {"IOUT6", &Logging::log_iout6},
    {"IOUT07", &Logging::log_iout07},
    {"IOUT8", &Logging::log_iout8},
    {"IOUT08", &Logging::log_iout8},
    {"IOUT09", &Logging::log_iout09},
    {"IOUT10", &Logging::log_iout10},
    {"IOUT11", &Logging::log_iout11},
    {"IOUT12", &Logging::log_iout12},
    {"IOUT13", &Logging::log_iout13},
    {"IOUT14", &Logging::log_iout14},
    {"IOUT15", &Logging::log_iout15},
    {"IOUT16", &Logging::log_iout16},
    {"IOUT17", &Logging::log_iout17},
    {"IOUT18", &Logging::log_iout18},
    {"IOUT19", &Logging::log_iout19},
    {"IOUT20", &Logging::log_iout20},
    {"IOUT21", &Logging::log_iout21},
    {"IOUT22", &Logging::log_iout22},
    {"IOUT23", &Logging::log_iout23},
    {"IOUT24", &Logging::log_iout24},
    {"IOUT25", &Logging::log_iout25},
    {"IOUT26", &Logging::log_iout26},
    {"IOUT27", &Logging::log_iout27},
    {"IOUT28", &Logging::log_iout28},
    {"IOUT29", &Logging::log_iout29},
    {"IOUT30", &Logging::log_iout30},
    {"IOUT31", &Logging::log_iout31},
    {"IOUT32", &Logging::log_iout32},
    {"IOUT33", &Logging::log_iout33},
    {"IOUT34", &Logging::log_iout34},
    {"IOUT35", &Logging::log_iout35},
    {"IOUT36", &Logging::log_iout36},
    {"IOUT37", &Logging::log_iout37},
    {"IOUT38", &Logging::log_iout38},
    {"IOUT39", &Logging::log_iout39},
    {"IOUT40", &Logging::log_iout40},
    {"IOUT41", &Logging::log_iout41},
    {"IOUT42", &Logging::log_iout42},
    {"IOUT43", &Logging::log_iout43},
    {"IOUT45", &Logging::log_iout45},
    {"IOUT45X", &Logging::log_iout45x},
    {"IOUT46", &Logging::log_iout46},
    {"IOUT47", &Logging::log_iout47},
    {"IOUT48", &Logging::log_iout48},
    {"IOUT49", &Logging::log_iout49},
    {"IOUT50", &Logging::log_iout50},
    {"IOUT51", &Logging::log_iout51},
    {"IOUT52", &Logging::log_iout52},
    {"IOUT54", &Logging::log_iout54},
    {"IOUT", &Logging::log_iout},
    {"IOUTA", &Logging::log_iouta},
    {"IOUTADJ", &Logging::log_ioutadj},
    {"IOUTB", &Logging::log_ioutb},
    {"IOUTC", &Logging::log_ioutc},
    {"IOUTCR", &Logging::log_ioutcr},
    {"IOUTCS", &Logging::log_ioutcs},
    {"IOUTCU", &Logging::log_ioutcu},
    {"IOUTCX", &Logging::log_ioutcx},
    {"IOUTD", &Logging::log_ioutd},
    {"IOUTE", &Logging::log_ioute},
    {"IOUTEF", &Logging::log_ioutef},
    {"IOUTEV", &Logging::log_ioutev},
    {"IOUTF", &Logging::log_ioutf},
    {"IOUTG1", &Logging::log_ioutg1},
    {"IOUTG", &Logging::log_ioutg},
    {"IOUTGVC", &Logging::log_ioutgvc},
    {"IOUTGX", &Logging::log_ioutgx},
    {"IOUTHG1", &Logging::log_iouthg1},
    {"IOUTHG", &Logging::log_iouthg},
    {"IOUTI", &Logging::log_iouti},
    {"IOUTIN", &Logging::log_ioutin},
    {"IOUTIR", &Logging::log_ioutir},
    {"IOUTIW", &Logging::log_ioutiw},
    {"IOUTQZ", &Logging::log_ioutqz},
    {"IOUTL", &Logging::log_ioutl},
    {"IOUTLIM", &Logging::log_ioutlim},
    {"IOUTN", &Logging::log_ioutn},
    {"IOUTNG", &Logging::log_ioutng},
    {"IOUTOUT", &Logging::log_ioutout},
    {"IOUTP", &Logging::log_ioutp},
    {"IOUTP1", &Logging::log_ioutp1},
    {"IOUTPPT", &Logging::log_ioutppt},
    {"IOUTPRF", &Logging::log_ioutprf},
    {"IOUTPU", &Logging::log_ioutpu},
    {"IOUTPUC", &Logging::log_ioutpuc},
    {"IOUTQ", &Logging::log_ioutq},
    {"IOUTR", &Logging::log_ioutr},
    {"IOUTRE", &Logging::log_ioutre},
    {"IOUTRE2", &Logging::log_ioutre2},
    {"IOUTREP", &Logging::log_ioutrep},
    {"IOUTRF", &Logging::log_ioutrf},
    {"IOUTRGF", &Logging::log_ioutrgf},
    {"IOUTRGS", &Logging::log_ioutrgs},
    {"IOUTRO", &Logging::log_ioutro},
    {"IOUTRTN", &Logging::log_ioutrtn},
    {"IOUTS", &Logging::log_iouts},
    {"IOUTSEP", &Logging::log_ioutsep},
    {"IOUTSM", &Logging::log_ioutsm},
    {"IOUTSO", &Logging::log_ioutso},
    {"IOUTSP", &Logging::log_ioutsp},
    {"IOUTT", &Logging::log_ioutt},
    {"IOUTTAR", &Logging::log_iouttar},
    {"IOUTURM", &Logging::log_iouturm},
    {"IOUTW", &Logging::log_ioutw},
    {"IOUTW1", &Logging::log_ioutw1},
    {"IOUTWR", &Logging::log_ioutwr},
    {"IOUTX", &Logging::log_ioutx},
    {"IOUTY", &Logging::log_iouty},
    {"IOUTZ", &Logging::log_ioutz},
};

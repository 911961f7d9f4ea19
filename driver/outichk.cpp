// outichk: the detailed check listings of the priority walk, to the log, chosen by ichk.
//
// ichk 4 or 94, the water right listing: one line per call (after every right or rule of the
// walk) with the entry's key numbers. ichk4n is the caller's line counter: it is raised by one
// per line; the explanation block comes before the first line and before the first entry of the
// first walk of a step (iw 1, iwx 1), the column header before the first and the eleventh line
// and before the first entry of every later walk; after the eleventh line's header the counter
// starts again at 1, so the header repeats every ten lines. Values in acre-feet are the cfs
// values times fac (af per cfs of the step); divsum is printed as passed (af). An operating rule
// has -1 in the decree, demand and shortage columns and divactx in the diversion column.
//
// ichk 9 or 109, the reoperation listing: one line per restart of the walk with the reason
// ichk9 (1 the caller's text rec12b, 2 a diversion's return, 3 and 4 an operating rule, 5 a
// return of the right kind l1, 6 the seepage pass), the entry that caused it, divactx x fac,
// divsum and divchk x fac; rec12b gets the reason text for codes 2 to 6. The header is written
// at the first restart of the step (iwx 2). ichk4n is printed as passed.
//
// Any other ichk writes nothing.
#include "driver.h"

#include <algorithm>

namespace {

// What the water right listing shows of one entry: the kind text, ID and administration number,
// the decree (cfs and af), the demand and the constrained shortage (af) and the right's amount
// of the step (af).
struct EntryValues {
    FStr<16> ctype;
    FStr<12> cid;
    double rank = 0.0;
    float deccfs = 0.0f, decaf = 0.0f, demaf = 0.0f, shortaf = 0.0f, amtaf = 0.0f;
};

// The shortage is what the right still lacks, constrained by what is left of its decree and of
// the structure's capacity: min(demand, capacity left, decree left), never below 0.
float constrainedShort(float demand, float caprem, float decrem) {
    return std::max(0.0f, std::min(demand, std::min(caprem, decrem)));
}

EntryValues entryValues(const int& l1, const int& l2, const float& fac) {
    EntryValues v;
    if (l1 == 1) {
        // Instream flow: the station's demand still open and the right's reservation.
        const int nf = ifr.iifrco(l2);
        v.ctype = "Instream Flow";
        v.cid = cid.cisfwr(l2);
        v.rank = right.rfrnk(l2);
        v.deccfs = ifr.dcrifr(l2);
        v.decaf = ifr.dcrifr(l2) * fac;
        v.demaf = ifr.flowrq(nf) * fac;
        const float decrem = ifr.dcrifr(l2) - ifr.divi(l2);
        v.shortaf = std::max(0.0f, std::min(ifr.flowrq(nf), decrem)) * fac;
        v.amtaf = ifr.divi(l2) * fac;
    } else if (l1 == 2) {
        // Reservoir storage: the decree and the free capacity are volumes (af) already.
        const int nr = rs3.iresco(1, l2);
        v.ctype = "Reservoir";
        v.cid = cid.creswr(l2);
        v.rank = right.rrsnk(l2);
        v.deccfs = rs3.dcrres(l2) / fac;
        v.decaf = rs3.dcrres(l2);
        v.demaf = rs1.volmax(nr) - rs2.cursto(nr);
        v.shortaf = std::max(0.0f, std::min(v.demaf, rs3.ritrem(l2)));
        v.amtaf = rs3.divr(l2) * fac;
    } else if (l1 == 3) {
        // Direct flow: the remaining demand of the right's user.
        const int nd = dv3.idivco(1, l2);
        const int iuse = dv1.nduser(nd) + dv3.idivco(2, l2) - 1;
        v.ctype = "Diversion";
        v.cid = cid.crigid(l2);
        v.rank = right.rdvnk(l2);
        v.deccfs = dv3.dcrdiv(l2);
        v.decaf = dv3.dcrdiv(l2) * fac;
        v.demaf = sy2b.divreq(iuse) * fac;
        v.shortaf = constrainedShort(sy2b.divreq(iuse), dv1.divcap(nd) - dv1.divmon(nd),
                                     dv3.dcrdiv(l2) - dv3.divd(l2)) *
                    fac;
        v.amtaf = dv3.divd(l2) * fac;
    } else if (l1 == 5) {
        // Operating rule: its decree, demand and shortage are too complex to report.
        v.ctype = "Operating Rule";
        v.cid = cid.corid(l2);
        v.rank = right.ropnk(l2);
        v.deccfs = v.decaf = v.demaf = v.shortaf = -1.0f;
        v.amtaf = opr2.divo(l2) * fac;
    } else if (l1 == 6) {
        // Well: the well's pumping demand still unmet.
        const int nw = wel.idivcow(1, l2);
        v.ctype = "Well";
        v.cid = welc.crigidw(l2);
        v.rank = welr.rdvnkw(l2);
        v.deccfs = wel.dcrdivw(l2);
        v.decaf = wel.dcrdivw(l2) * fac;
        v.demaf = wel.divreqw(nw) * fac;
        v.shortaf = constrainedShort(wel.divreqw(nw), wel.divcapw(nw) - wel.divmonw(nw),
                                     wel.dcrdivw(l2) - wel.divdw(l2)) *
                    fac;
        v.amtaf = wel.divdw(l2) * fac;
    }
    // Any other kind (the input makes no power rights) shows a blank kind, ID and zeros.
    return v;
}

constexpr const char* kExplanation = "(/,120('_'),/"
                                     "'  Detailed check option (ac-ft) = ',i5,/"
                                     "'  This report summarizes key information related ',"
                                     "'to the general operation of every water right. ',/"
                                     "'  Note: a -1 indicates general operating data is too ',"
                                     "'complex to report herein.  To view that information ',/"
                                     "'  along with some constraints that may not be shown ',"
                                     "'a detailed water right report should be requested',/"
                                     "'  (see the control file (*.ctl) variables ichk & ccall)',//"
                                     "'  Iter = iteration #, iw = water right pointer, Type = ',"
                                     "'water right type, OprType = -1 or operating rule #, ',/"
                                     "'  Right ID = water right ID, Priority = priority,',"
                                     "'Dec-cfs = water right (cfs), Dec-af = water right (af), ',"
                                     "'Demand = total demand',/"
                                     "'  Divert = diversion this iteration, Short = constrained ',"
                                     "'shortage min(demand, capacity, water right)',/"
                                     "'  DivChk = reoperaton control, DivSum = reoperaton ',"
                                     "'sum (if > DivChk reoperate), Ireop = return flow ',"
                                     "'reoperation (if = 1 reoperate)',/"
                                     "'  IchkX = location the subroutine is called from Execut',/)";

constexpr const char* kColumnHeader =
    "(/' OutIchk ;',"
    "'    # Year Mon   Day Iter   iw Type             OprType',"
    "' Right ID         Priority Dec-cfs  Dec-af  Demand  Divert',"
    "'   Short  DivChk  DivSum   Ireop   ichkX      l2  divo(l2)',/"
    "' _________',"
    "' ____ ____ ____ ____ ____ ____ ________________ _______',"
    "' ____________ ____________ _______ _______ _______ _______',"
    "' _______ _______ _______ _______ _______ _______ _________')";

constexpr const char* kRightLine = "(' OutIchk ;', i5, i5, 1x, a4, i5,i5, i5, 1x, a16, i8, 1x,a12, "
                                   "1x,f12.5, 7f8.0, 3i8, 2f10.3)";

constexpr const char* kReopHeader = "(/,72('_'),/"
                                    "'  Detailed check option (ac-ft) = ',i5,/"
                                    "'  This report summarizes key information related ',"
                                    "'to re-operation',/"
                                    "'  Divert = diversion this iteration, ',"
                                    "'DivChk = reoperaton control, DivSum = reoperaton ',"
                                    "'sum (if > DivChk reoperate)',//"
                                    "'                                                     ',"
                                    "'                               ',"
                                    "'    Divert    DivSum    DivChk',/"
                                    "'    # Year Mon Day Reop   l2 Reason       ',"
                                    "'Opr Type Right ID    ',"
                                    "' Right Name               ',"
                                    "'     af/mo     af/mo     af/mo',/"
                                    "' ____ ____ ___ ___ ____ ____ ____________ ',"
                                    "'________ ____________',"
                                    "' ________________________ ',"
                                    "' _________ _________ _________')";

constexpr const char* kReopLine =
    "(i5, i5, 1x,a4, i3, 2i5, 1x,a12,1x,i8,1x,a12, 1x, a24,1x, 20f10.2)";

void rightListing(const int& ichkx, int& ichk4n, const int& l1, const int& l2, const int& iw,
                  const int& itypex, const float& fac, const float& divactx, const float& divx,
                  const float& divsum) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;

    ichk4n = ichk4n + 1;
    if (ichk4n == 1 || (iw == 1 && ind.iwx == 1)) io::writeFmt(nlog, kExplanation, ind.ichk);
    if (ichk4n == 1 || ichk4n == 11 || (iw == 1 && ind.iwx != 1)) io::writeFmt(nlog, kColumnHeader);
    if (ichk4n > 10) ichk4n = 1;

    const EntryValues v = entryValues(l1, l2, fac);
    const float divaf = (l1 == 5 ? divactx : divx) * fac;
    const float divchkaf = dv2.divchk * fac;
    io::writeFmt(nlog, kRightLine, ichk4n, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx,
                 iw, v.ctype, itypex, v.cid, v.rank, v.deccfs, v.decaf, v.demaf, divaf, v.shortaf,
                 divchkaf, divsum, dv2.ireop, ichkx, l2, v.amtaf);
}

void reoperationListing(const int& ichk4n, const int& l1, const int& l2, const int& itypex,
                        const float& fac, const float& divactx, const float& divsum,
                        const int& ichk9, FStr<12>& rec12b) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;

    if (ind.iwx == 2) io::writeFmt(nlog, kReopHeader, ind.ichk);

    // The reason and the entry shown: an operating rule, a right of kind l1, or none.
    int kind = 0;
    switch (ichk9) {
    case 1:
        kind = 5;
        break;
    case 2:
        rec12b = "Div Return";
        kind = 3;
        break;
    case 3:
    case 4:
        rec12b = "Opr Rule";
        kind = 5;
        break;
    case 5:
        if (l1 == 2)
            rec12b = "Res Return";
        else if (l1 == 1)
            rec12b = "ISF Return";
        else if (l1 == 6)
            rec12b = "Well Return";
        else
            rec12b = "Div Return";
        // A kind that has no right records (the driver never sends one) shows no right.
        if (l1 == 1 || l1 == 2 || l1 == 3 || l1 == 6) kind = l1;
        break;
    case 6:
        rec12b = "NA";
        break;
    default:
        break;
    }

    FStr<12> crid;
    FStr<24> cname;
    int itype = itypex;
    switch (kind) {
    case 1:
        crid = cid.cisfwr(l2);
        cname = names.namei(l2);
        break;
    case 2:
        crid = cid.creswr(l2);
        cname = names.namer(l2);
        break;
    case 3:
        crid = cid.crigid(l2);
        cname = names.named(l2);
        break;
    case 5:
        crid = cid.corid(l2);
        cname = names.nameo(l2);
        itype = opr2.ityopr(l2);
        break;
    case 6:
        crid = welc.crigidw(l2);
        cname = welc.namedw(l2);
        break;
    default:
        break;
    }
    const float divaf = divactx * fac;
    const float divchkaf = dv2.divchk * fac;
    io::writeFmt(nlog, kReopLine, ichk4n, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx,
                 l2, rec12b, itype, crid, cname, divaf, divsum, divchkaf);
}

} // namespace

void outichk(const int& ichkx, int& ichk4n, const int& l1, const int& l2, const int& iw,
             const int& itypex, const float& fac, const float& divactx, const float& divx,
             const float& divsum, const int& ichk9, FStr<12>& rec12b) {
    const int ichk = ind.ichk;
    if (ichk == 4 || ichk == 94) {
        rightListing(ichkx, ichk4n, l1, l2, iw, itypex, fac, divactx, divx, divsum);
    } else if (ichk == 9 || ichk == 109) {
        reoperationListing(ichk4n, l1, l2, itypex, fac, divactx, divsum, ichk9, rec12b);
    }
}

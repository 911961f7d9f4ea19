// demand: the demand of the time step (cfs) of every diversion, D&W structure and well, made
// from the year's demand data at the start of every month (ityp 0) and, in a daily run, of
// every day (ityp 1). Sets the surface-water demands divreq and divsw, the unmet irrigation
// water requirement diwrreq with its four land-use parts, each well's pumping demand divreqw and
// requirement diwrreqw with its two ground-water parts, and the raw demand and requirement of
// the step in diverx, diwrx, diverwx and diwrwx. The demand type idemtyp decides how a D&W
// structure's demand is shared with its well: 1 each from its own file; 2 the well's demand,
// converted to the ditch's efficiency, added to the structure's total; 3 to 5 the diversion's
// file holds the total. maxdivx sizes the total-demand work vector (callers pass maxdiv);
// maxdivwx is not used. Clears the shared print flag ioutx.
#include "driver.h"

#include "state/scratch_blocks.h"

namespace {
// Each user's total demand of the step (the ditch's plus converted well demands under type 2).
// Kept between calls so that the daily calls do not allocate.
FArray<float, 1>& divreqd = scratch.demandDivreqd;

// The detail lines: one per diversion (with its supplemental well's values) and one per sole
// source well; areas acres, efficiencies percent, flows in af of the step.
void demandDetail(const int& ityp, const float& fac) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    io::writeFmt(nlog,
                 "(/, '  Demand; Demand data for Div, D&W & Well Only',' Year ', i5, "
                 "' Month ', a4, ' Day ', i5,/"
                 "'          Called by ', i5, ' where 0=bomsec & 1=dayest',/"
                 "'    # Idem DTyp   Nd   Nw ID          ',"
                 "'  AreaSP  AreaGW AreaTot effmaxs effmaxw     IWR',"
                 "' divreqw   divsw  divreq divreqd diwrreq',"
                 "' Name', /,"
                 "' ____ ____ ____ ____ ____ ____________',"
                 "' _______ _______ _______ _______ _______ _______',"
                 "' _______ _______ _______ _______ _______ _______ _______',"
                 "1x,24('_'))",
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ityp);
    const char* const line = "(5i5, 1x, a12, 11f8.0, 1x, a24)";
    int n = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nw = dv1.idivco2(nd);
        float areasp = 0.0f, areagw = 0.0f, effs = 0.0f, efff = 0.0f, divreqw = 0.0f;
        if (nw > 0) {
            areasp = tsfilec.areasp(nw);
            areagw = tsfilec.areawa(nw);
            effs = tsfilec.effmaxs(nw);
            efff = tsfilec.effmaxw(nw);
            divreqw = wel.divreqw(nw) * fac;
        }
        ++n;
        io::writeFmt(nlog, line, n, daycom.idaydem, wel.idemtyp, nd, nw, cid.cdivid(nd), areasp,
                     areagw, dv1.area(nd), effs, efff, vir1.diwrx(nd) * fac, divreqw,
                     sy2b.divsw(nd) * fac, sy2b.divreq(nd) * fac, divreqd(nd) * fac,
                     effmaxc.diwrreq(nd) * fac, name1.divnam1(nd));
    }
    const int nd0 = 0;
    const float zero = 0.0f;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivcow2(nw) != 0) continue;
        ++n;
        io::writeFmt(nlog, line, n, daycom.idaydem, wel.idemtyp, nd0, nw, welc.cdividw(nw),
                     tsfilec.areasp(nw), tsfilec.areawa(nw), wel.areaw(nw), tsfilec.effmaxs(nw),
                     tsfilec.effmaxw(nw), vir1.diwrwx(nw) * fac, wel.divreqw(nw) * fac, zero, zero,
                     zero, effmaxc.diwrreqw(nw) * fac, name1.divnamw1(nw));
    }
}
} // namespace

void demand(const int& ityp, const int& maxdivx, const int& /*maxdivwx*/) {
    const int mon = ind.mon;
    const float small = 0.001f;
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;
    bases.ioutx = 0;
    const bool iout = ind.ichk99 == 5 || (ind.ichk == 91 && mon == 1);
    if (divreqd.extent() != maxdivx) divreqd.dimension("divreqd", maxdivx);

    // Raw demand and requirement of the step.
    const bool iwrRead = effmaxc.ieffmax <= 0; // the requirement as read, not the variable one
    if (ityp == 0) {
        daycom.idy = 0;
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            divreqd(nd) = dv4.diver(mon, nd);
            vir1.diverx(nd) = divreqd(nd);
            vir1.diwrx(nd) = iwrRead ? dv4.diverir(mon, nd) : effmaxc.diwr(mon, nd);
        }
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            vir1.diverwx(nw) = wel.diverw(mon, nw);
            vir1.diwrwx(nw) = iwrRead ? wel.diverirw(mon, nw) : effmaxc.diwrw(mon, nw);
        }
    } else if (ityp == 1) {
        const int idy = daycom.idy;
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            divreqd(nd) = daycom.diverd(idy, nd);
            if (daycom.idaydem == 0) {
                vir1.diverx(nd) = divreqd(nd);
            } else if (daycom.idaydem == 1) {
                // The whole month's demand is offered on the first day; later days get what
                // the rights left of it.
                if (idy == 1)
                    vir1.diverx(nd) = (float)sy1.mthday(mon) * daycom.diverd(32, nd);
                else
                    vir1.diverx(nd) = sy2b.divreq(nd);
            }
            vir1.diwrx(nd) = iwrRead ? daycom.diverird(idy, nd) : daycom.diwrd(idy, nd);
        }
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            vir1.diverwx(nw) = daycom.diverdw(idy, nw);
            vir1.diwrwx(nw) = iwrRead ? daycom.diveridw(idy, nw) : daycom.diwrdw(idy, nw);
        }
    }

    // Diversion users, before the wells: the land-use parts never hold a well's share.
    for (int iu = 1; iu <= ind.numuse; ++iu) {
        sy2b.divreq(iu) = vir1.diverx(iu);
        effmaxc.diwrreq(iu) = vir1.diwrx(iu);
        sy2b.divsw(iu) = vir1.diverx(iu);
        newcu.diwrsf(iu) = vir1.diwrx(iu) * newcu.areasf(iu);
        newcu.diwrss(iu) = vir1.diwrx(iu) * newcu.areass(iu);
        newcu.diwrgf(iu) = vir1.diwrx(iu) * newcu.areagf(iu);
        newcu.diwrgs(iu) = vir1.diwrx(iu) * newcu.areags(iu);
    }

    // Wells in index order; under type 2 each well's demand is the running total so far.
    const bool areas = tsfilec.itsfile == 1 || tsfilec.itsfile == 10;
    const int izero = 0;
    const int idemtyp = wel.idemtyp;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        float ca = 1.0f;
        const int nd = wel.idivcow2(nw);
        if (nd == 0) {
            wel.divreqw(nw) = vir1.diverwx(nw);
            effmaxc.diwrreqw(nw) = vir1.diwrwx(nw);
        } else if (idemtyp == 1) {
            wel.divreqw(nw) = vir1.diverwx(nw);
            effmaxc.diwrreqw(nw) = (newcu.areagf(nd) + newcu.areags(nd)) * effmaxc.diwrreq(nd);
            if (areas) coeffa(tsfilec.areawa(nw), dv1.area(nd), small, ca, izero, bases.ioutx);
            effmaxc.diwrreqw(nw) = effmaxc.diwrreqw(nw) * ca;
        } else if (idemtyp == 2) {
            const int iuse = dv1.nduser(nd);
            float ceff;
            if (dv3.diveff(mon, iuse) > 0.0001f) {
                ceff = wel.diveffw(mon, nw) / dv3.diveff(mon, iuse);
            } else {
                io::writeLine(ind.nlog, "  Demand; Warning canal efficiency is < 0. May ");
                io::writeLine(ind.nlog, "          have a problem calculating total demand");
                ceff = 0.0f;
            }
            divreqd(iuse) = divreqd(iuse) + ceff * vir1.diverwx(nw);
            effmaxc.diwrreq(iuse) = effmaxc.diwrreq(iuse) + vir1.diwrwx(nw);
            vir1.diwrx(iuse) = vir1.diwrx(iuse) + ceff * vir1.diwrwx(nw);
            if (areas) coeffa(tsfilec.areawa(nw), dv1.area(nd), small, ca, izero, bases.ioutx);
            wel.divreqw(nw) = divreqd(iuse) * ca;
            effmaxc.diwrreqw(nw) = vir1.diwrx(iuse) * ca;
        } else if (idemtyp >= 3 && idemtyp <= 5) {
            const int iuse = dv1.nduser(nd);
            if (areas) coeffa(tsfilec.areawa(nw), dv1.area(nd), small, ca, izero, bases.ioutx);
            wel.divreqw(nw) = divreqd(iuse) * ca;
            effmaxc.diwrreqw(nw) = vir1.diwrx(iuse) * ca;
        }
        newcu.diwrgfw(nw) = effmaxc.diwrreqw(nw) * newcu.areagfw(nw);
        newcu.diwrgsw(nw) = effmaxc.diwrreqw(nw) * newcu.areagsw(nw);
    }

    if (iout) demandDetail(ityp, fac);
}

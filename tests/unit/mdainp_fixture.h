// Fixture of the monthly time-series input tests: a keyed response table with every slot "-1",
// the water-year calendar of a 1990-1991 study, the control file's factors, small station lists
// laid into the blocks by hand, and the text of header and record lines.
#pragma once

#include "support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "control/control.h"
#include "timeseries/timeseries.h"

namespace mdainptest {

using namespace testsupport::text;

const std::string kRule(72, '_');

// A header record for the water years 1990-1991 with the given units.
inline std::string hdr(const char* units, const char* yt = "WYR") {
    char b[64];
    std::snprintf(b, sizeof b, "%5d/%4d  -  %5d/%4d%5s%5s\n", 10, 1989, 9, 1991, units, yt);
    return b;
}
// Twelve values in 8-column fields with two decimals.
inline std::string fields(const std::vector<float>& v) {
    std::string s;
    for (float x : v) {
        char b[16];
        std::snprintf(b, sizeof b, "%8.2f", x);
        s += b;
    }
    return s;
}
// A standard monthly record; `tail` is appended as it stands (columns 114 on).
inline std::string rec(int year, const char* id, const std::vector<float>& v,
                       const std::string& tail = "") {
    char b[32];
    std::snprintf(b, sizeof b, "%4d %-12s", year, id);
    return b + fields(v) + tail + "\n";
}
// An average-year record: columns 1-5 blank.
inline std::string avg(const char* id, const std::vector<float>& v) {
    char b[32];
    std::snprintf(b, sizeof b, "     %-12s", id);
    return b + fields(v) + "\n";
}
// A standard monthly record with the twelve fields as written (each right-aligned in 8 columns).
inline std::string raw(int year, const char* id, const std::vector<std::string>& v) {
    char b[32];
    std::snprintf(b, sizeof b, "%4d %-12s", year, id);
    std::string s = b;
    for (const auto& f : v) s += std::string(f.size() < 8 ? 8 - f.size() : 0, ' ') + f;
    return s + "\n";
}
// The same value in every month.
inline std::vector<float> all(float x) { return std::vector<float>(12, x); }
// 1..12 times x.
inline std::vector<float> ramp(float x) {
    std::vector<float> v;
    for (int m = 1; m <= 12; ++m) v.push_back(x * (float)m);
    return v;
}
// Days of the water-year months OCT..SEP.
constexpr int kDays[12] = {31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30};

// The common stop of the reader.
inline bool stoppedInMdainp(const std::string& screen, const std::string& log) {
    return has(screen, "  Stopped in Mdainp, see log file (*.log)\n") &&
           has(log, "\n Stopped in Mdainp\n");
}

class MdainpTest : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        screen.clear();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        for (int i = 1; i <= ind.maxfile; ++i) charx.filename(i) = "-1";
        ind.infile = 1;
        charx.fpath1 = dir.string() + "/";
        names.cyr1 = "  WYR";
        FVec<FStr<4>, 12> xmon;
        year2(ind.nlog, sy1.mthday, xmon, charx.xmonam, names.cyr1, daycom.imstr);
        ind.iystr = 1990;
        ind.iyend = 1991;
        year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
        ind.ioptio = 2;
        ind.interv = -1;
        ind.iopflo = 1;
        // The control file's factors when it names none.
        ind.rfacto1 = 1.9835f;
        ind.dfacto1 = 1.9835f;
        ind.wfacto1 = 1.9835f;
        ind.ffacto1 = 1.0f;
        ind.cfacto1 = 1.0f;
        ind.efacto1 = 1.0f;
        ind.pfacto1 = 1.0f;
    }

    // Writes the file and names it in response slot `slot`.
    void name(int slot, const std::string& fname, const std::string& text) {
        file(fname, text);
        charx.filename(slot) = fname;
    }
    void setup() {
        int iin = 20, i12 = 0;
        mdainp(iin, i12, itarx, iter);
    }
    void yearly(int y) {
        ind.iyr = y;
        year(y, sy1.iyrmo, sy1.imomo, names.cyr1);
        int iin = 20, i12 = 12;
        mdainp(iin, i12, itarx, iter);
    }

    // Stream gauges: ID and the position of the gauge next downstream (0 none).
    void gauges(const std::vector<std::pair<const char*, int>>& g) {
        ind.numrun = (int)g.size();
        for (int i = 1; i <= ind.numrun; ++i) {
            cid.crunid(i) = g[(size_t)i - 1].first;
            sy2.irudnd(i) = g[(size_t)i - 1].second;
            sy2.irusta(i) = i;
            cid.cstaid(i) = g[(size_t)i - 1].first;
        }
    }
    // Instream stations: ID and demand type (1 monthly, 2 average-year); sets the counts the
    // station reader leaves.
    void instream(const std::vector<std::pair<const char*, int>>& s) {
        ind.numifr = (int)s.size();
        int monthly = 0, annual = 0;
        for (int i = 1; i <= ind.numifr; ++i) {
            cid.cifrid(i) = s[(size_t)i - 1].first;
            ifr.iifcom(i) = s[(size_t)i - 1].second;
            if (ifr.iifcom(i) == 1) ++monthly;
            if (ifr.iifcom(i) == 2) ++annual;
        }
        ind.nisfinm = monthly;
        ind.monisf = (annual > 0 ? 1 : 0) + (monthly > 0 ? 2 : 0);
    }
    // Wells: ID, demand data code and efficiency (percent, every month); wells on.
    struct Well {
        const char* id;
        int code;
        float eff;
    };
    void wells(const std::vector<Well>& w) {
        wel.iwell = 1;
        wel.numdivw = (int)w.size();
        for (int i = 1; i <= wel.numdivw; ++i) {
            welc.cdividw(i) = w[(size_t)i - 1].id;
            wel.idvcomw(i) = w[(size_t)i - 1].code;
            wel.idivsww(i) = 1;
            for (int m = 1; m <= 12; ++m) wel.diveffw(m, i) = w[(size_t)i - 1].eff;
        }
    }
    // Reservoirs, all active: ID and starting content.
    void reservoirs(const std::vector<std::pair<const char*, float>>& r) {
        ind.numres = (int)r.size();
        ind.nrsact = ind.numres;
        for (int i = 1; i <= ind.numres; ++i) {
            cid.cresid(i) = r[(size_t)i - 1].first;
            rs2.cursto(i) = r[(size_t)i - 1].second;
            rs1.iressw(i) = 1;
        }
    }

    // Diversions, all on, each with its one user: ID, demand data code, efficiency (percent,
    // every month) and irrigated area; sets the counts the station reader leaves.
    struct Div {
        const char* id;
        int code;
        float eff;
        float area = 0.0f;
    };
    void diversions(const std::vector<Div>& d) {
        ind.numdiv = (int)d.size();
        ind.ndivin = 0;
        bool any = false, monthly = false;
        for (int i = 1; i <= ind.numdiv; ++i) {
            const Div& x = d[(size_t)i - 1];
            cid.cdivid(i) = x.id;
            name1.divnam1(i) = std::string("Ditch ") + x.id;
            dv1.nduser(i) = i;
            dv1.idvcom(i) = x.code;
            dv1.idivsw(i) = 1;
            dv1.area(i) = x.area;
            dv1.divcap(i) = 1000.0f;
            for (int m = 1; m <= 12; ++m) dv3.diveff(m, i) = x.eff;
            if (x.code != 5) {
                ++ind.ndivin;
                any = true;
                if (x.code == 1 || x.code == 3) monthly = true;
            }
        }
        dv1.nduser(ind.numdiv + 1) = ind.numdiv + 1;
        ind.mondiv = (any ? 1 : 0) + (monthly ? 2 : 0);
    }
    // Plans by ID.
    void plans(const std::vector<const char*> ids) {
        plancom.nplan = (int)ids.size();
        for (int i = 1; i <= plancom.nplan; ++i) plancom.pid(i) = ids[(size_t)i - 1];
    }

    int itarx = 0, iter = 0;
};

} // namespace mdainptest

// The historic monthly files of the comparison reports, read once into memory, their values
// found by year and station, and the conversion of a historic value into the report's output
// unit.
//
// A file is read from where the report driver positioned it (the first record of the report's
// first year) to its end, one record "(i4, 1x, a12, 12f8.0)" a station and year. The first
// year's records give each station its position. A later year is expected to list the same
// stations in the same order; one that does not is logged, and its stations are found by ID
// (the records of a year are kept in file order, with a sorted index for such a year). The
// values are kept as read; the reports convert them month by month.
#include "summaries.h"

#include "control/control.h"

#include <algorithm>
#include <string>

void historicRead(const int& nf, std::string_view who, std::string_view recordLead,
                  const FStr<256>& fileField, std::string_view label, std::string_view stop,
                  HistoricFile& h) {
    h = HistoricFile{};
    h.given = io::isOpen(nf);
    if (!h.given) return;
    for (;;) {
        int iyr = 0;
        HistoricRecord r;
        const IoStat st = io::readFmt(nf, "(i4, 1x, a12, 12f8.0)", iyr, r.id, ioRun(&r.v[0], 12));
        if (st == IoStat::End) break;
        if (st == IoStat::Error) {
            ProblemText text;
            text.recordLead = recordLead;
            text.asRead = true;
            if (!logReadProblem(ind.nlog, who, nf, fileField.view(), text))
                logEndOfFile(ind.nlog, std::string(who).append(" End of file # "), nf,
                             fileField.view(), kFileNameLead, true);
            stopIn(stop);
        }
        if (h.years.empty()) {
            h.firstYear = h.lastYear = iyr;
            h.years.emplace_back();
        }
        // Records out of year order (or before the first year) are kept in the year they name
        // only when it follows; an earlier year's record is dropped with the warning below.
        if (iyr > h.lastYear) {
            h.years.resize((size_t)(iyr - h.firstYear + 1));
            h.lastYear = iyr;
        }
        if (iyr < h.firstYear) {
            io::writeList(ind.nlog, std::string(who) + " Warning the historic file " +
                                        std::string(label) + " holds a record of " +
                                        std::to_string(iyr) + " after " +
                                        std::to_string(h.lastYear) + "; it is not used");
            continue;
        }
        if (iyr == h.firstYear) h.ids.push_back(r.id);
        h.years[(size_t)(iyr - h.firstYear)].push_back(r);
    }
    // The later years whose stations are not the first year's, in order.
    h.order.resize(h.years.size());
    for (size_t y = 1; y < h.years.size(); ++y) {
        const std::vector<HistoricRecord>& recs = h.years[y];
        bool same = recs.size() == h.ids.size();
        for (size_t i = 0; same && i < recs.size(); ++i) same = recs[i].id == h.ids[i];
        if (same) continue;
        io::writeList(ind.nlog, std::string(who) + " Warning the historic file " +
                                    std::string(label) + " lists other stations in " +
                                    std::to_string(h.firstYear + (int)y) + " than in " +
                                    std::to_string(h.firstYear) +
                                    "; its values are matched by year and station ID");
        std::vector<std::pair<FStr<12>, int>>& o = h.order[y];
        for (size_t i = 0; i < recs.size(); ++i) o.emplace_back(recs[i].id, (int)i);
        // The first of several records of one ID counts, as by position.
        std::stable_sort(o.begin(), o.end(), [](const auto& a, const auto& b) {
            return a.first.view() < b.first.view();
        });
    }
}

const float* historicValues(const HistoricFile& h, const int& iy, const int& p, const FStr<12>& id,
                            bool& beyond) {
    beyond = h.years.empty() || iy < h.firstYear || iy > h.lastYear;
    if (beyond) return nullptr;
    const size_t y = (size_t)(iy - h.firstYear);
    const std::vector<HistoricRecord>& recs = h.years[y];
    if (h.order[y].empty()) {
        if (p >= 1 && (size_t)p <= recs.size()) return recs[(size_t)p - 1].v;
        return nullptr;
    }
    const auto& o = h.order[y];
    const auto it =
        std::lower_bound(o.begin(), o.end(), id.view(),
                         [](const auto& a, std::string_view b) { return a.first.view() < b; });
    if (it == o.end() || !(it->first == id)) return nullptr;
    return recs[(size_t)it->second].v;
}

float historicFlow(const float& v, const float& c, const int& m) {
    if (compareMissing(v)) return -999.0f;
    const float fmo = ind.fmo(m);
    if (c <= 0.001f) return v * fmo;
    const float days = (float)sy1.mthday(m);
    // Acre-feet a month reported in acre-feet a month with the file's own factor: as read.
    if (fmo == days * c) return v;
    return v / c / days * fmo;
}

float historicContent(const float& v, const float& c, const int& m) {
    if (compareMissing(v)) return -999.0f;
    const float af = c >= 0.001f ? v * c : v;
    const float fz = (float)sy1.mthday(m) * ind.factor;
    const float fmo = ind.fmo(m);
    if (fmo == fz) return af;
    return af / fz * fmo;
}

void historicNotGiven(std::string_view who, std::string_view what) {
    logAndScreen(ind.nlog, std::string(who) + " The historic file " + std::string(what) +
                               " is not given: its table has no historic values");
}

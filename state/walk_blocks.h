// The blocks of the walk's speed machinery (walkspeed/): what it keeps of the flows and the
// visits for the walks of a step, and the run table of the network. Each is renewed by
// resetState() and dimensioned from the limits; only the machinery's own files use them.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The walk's own state (walk.cpp): whether the flow state is clean, and the visit at hand of a
// right that may be kept (armed): its entry, and the least nodes' generation and the flow count
// when it began.
// The last least node walkLeastBelow gave (from lastIscd over lastNdns nodes, node lastImcd)
// and the floor no node of that way holds less than since: its value then, lowered by every take
// along the same way since (the order of the values holds under a take of the same amount at every
// node), raised by nothing (returns only raise); NaN once anything else changed.
struct WalkState {
    bool clean = false;
    bool armed = false;
    int iw = 0;
    unsigned gen0 = 0, seq0 = 0;
    bool looseOk = false; // the solver may leave the last least node (a direct right's own visit)
    int lastIscd = 0, lastNdns = 0, lastImcd = 0;
    float floor = 0.0f;
    // Every change of avail since the visit at hand began was quiet: a take along the solver's
    // last way, or a return at a node of that way, with the floor above 0.001 cfs before and
    // after (every value that changed was above 0.001 before and after).
    bool quiet = false;
    void dimension() {}
};
extern WalkState walkst;

// ---- the kept least nodes (keptleast.cpp) ---------------------------------------------------------
// A stamp holds the generation of an answer above the lowest kSeenBits bits and, in those, how
// many lowerings of single nodes of the generation were made before it (seen).
inline constexpr int kSeenBits = 4;
inline constexpr int kLoweredMax = (1 << kSeenBits) - 1;
inline constexpr unsigned kGenEnd = 1u << (32 - kSeenBits);

struct KeptLeast {
    std::vector<unsigned> stamp; // stamp[n]: generation and lowerings seen of least[n]
    std::vector<int> least;
    std::vector<int> stack;
    unsigned gen = 1; // of the answers
    // The single nodes lowered in the generation, in order, by their places in the network:
    // an answer made before lowering k holds not for the nodes whose way down passes the node,
    // those with tin in tin..tout (an answer made after it was made on the lowered value).
    struct Lowered {
        int tin, tout, node;
    } lowered[kLoweredMax];
    int nlowered = 0;
    bool answeredSince = false; // an answer was made after the last lowering
    const int* tin = nullptr;   // the places of the nodes (of the flow stamps)
    unsigned walked = 0; // the generation of the questions answered by plain walks
    int walks = 0;       // how many of them
    // The last question a plain walk answered, and the count of changes it was answered at:
    // asked again before anything changed, it has the same answer.
    unsigned memoChanges = 0;
    int memoIscd = 0, memoImcd = 0;
    bool usable = false; // every count ndnnod reaches exactly the outlet
    int numsta = 0;
    bool enabled = false; // keptLeast may answer (keptLeastEnable)
    unsigned changes = 1; // of avail: every forgetting and every lowering
    void dimension();
};
extern KeptLeast keptlst;

// ---- the flow stamps (flowstamps.cpp) -----------------------------------------------------------
// The changes of the step numbered so far, in order (cleared by flowStampsReset, and none when
// the stamps are off): the node, its places tin..tout (the nodes whose way down passes it) and
// its number.
struct FlowStampEvent {
    unsigned count;
    int tin, tout;
    int node;
};
struct FlowStampTables {
    // copy[n - 1]: avail(n) as at the last comparison, or above 0.001 when avail(n) changed
    // quietly since and is (flowStampsQuiet); exact: avail as at the last comparison or quiet
    // change (kept in the check build only).
    std::vector<float> copy, exact;
    std::vector<unsigned> stamp; // stamp[n]: number of the last event at or above n
    std::vector<int> changed;
    std::vector<FlowStampEvent> events;   // the step's events in order
    std::vector<int> eventTin,
        eventTout; // their places, apart (the looks at them test four at once)
    // up[t]: number of the last event at or below the node placed at t (tin) on its way down.
    std::vector<unsigned> up;
    std::vector<std::pair<int, int>> ranges; // of one comparison's events
    std::vector<int> look;                   // a comparison's values to look at (0-based)
    std::vector<float> was;                  // and what the copy held of them
    // The network as a tree from each outlet up: the nodes whose way down passes node n (n
    // itself too) have tin in tin[n]..tout[n]; root[n] is the outlet n drains to, depth[n] the
    // number of nodes below n on its way down.
    std::vector<int> tin, tout, root, depth, first, next;
    unsigned placings = 0;     // how many times the nodes were placed
    std::vector<int> placedOn; // the network the places are of (idncod)
    bool placed = false;
    unsigned count = 1;
    unsigned compared = 0; // the kept least nodes' generation at the last comparison
    int numsta = 0;
    bool on = false;
    void dimension();
};
extern FlowStampTables flowst;

// ---- the kept visits (keptvisits.cpp) -----------------------------------------------------------
struct KeptVisit {
    int kind = 0; // 1 instream reach right, 3 direct flow right, 6 well right
    int l2 = 0;
    // A direct right: its node, structure, call node (0: the call location is cleared), the node
    // whose flow stamp tells that its flows may have changed and the lowest node of its way down
    // that matters (0: to the outlet), and the shortage it left.
    int iscd = 0, nd = 0, call = 0, check = 0, scope = 0, ishort = 0;
    int outlet = 0; // a direct right: the outlet its node drains to
    // A well right: its well and the diversion it supplements (0 none).
    int nwe = 0, nd2 = 0;
    // A direct right whose flows changed since: 1 its reason (the structure off, nothing left to
    // take) holds whatever the flows and only its call location is found again; 2 the solver
    // found no flow below its node, which is looked at again (divrigAgainAt); 0 the visit is made.
    int again = 0;
    bool transmountain = false; // a direct right's user takes at most the flow of the step's start
    // An instream reach right: its station's node (iscd), the station (nd), check 0 for a
    // station that is off (it reads no flow), else its outlet, the lowest node of its way down
    // that matters (scope, 0: to the outlet) and whether it records a call location (call, as
    // a direct right's).
    bool callOp = false;
};

namespace walkkv {
// What the walk reads of a kept visit at every repeat, and the rest. A direct right's visit made
// again from its flows changes only its call, check and scope nodes, which are kept here alone
// (the rest's are as kept).
struct Hot {
    unsigned seq = 0; // the step's flow count when kept or last found to hold; 0 none
    int check = 0;    // a direct or instream right: its check node; 0 none (it reads no flow)
    int iscd = 0, call = 0;
    int scope = 0, ti = 0;             // KeptVisit::scope; the place of iscd (flowStampsTin)
    int outlet = 0;                    // a direct right's KeptVisit::outlet
    unsigned char kind = 0, again = 0; // KeptVisit::kind, ::again
    bool callOp = false;               // an instream right records a call location
    bool transmountain = false;        // a direct right's KeptVisit::transmountain
    unsigned epoch = 0; // Kept::epoch when kept or last found to hold (see there)
};
// Lists of entry positions by structure or well: pos[first[i]..first[i + 1] - 1].
struct Lists {
    std::vector<int> first, pos;
    void make(const std::vector<std::pair<int, int>>& of, const int& n) {
        first.assign((size_t)n + 2, 0);
        for (const auto& [i, iw] : of) ++first[(size_t)i + 1];
        for (int i = 1; i <= n + 1; ++i) first[(size_t)i] += first[(size_t)i - 1];
        pos.assign(of.size(), 0);
        std::vector<int> at(first.begin(), first.end() - 1);
        for (const auto& [i, iw] : of) pos[(size_t)at[(size_t)i]++] = iw;
    }
    bool known(const int& i) const { return i >= 1 && i + 1 < (int)first.size(); }
};
// Which entries must be looked at before their kept visits are repeated: a bit per position,
// set for an entry with no kept visit that may hold and for one that some change of the flows
// may have moved since it last held, clear for one whose kept visit holds. A direct or instream
// right's visit read the flows of its way down from its node to its scope (the lowest node that
// matters, 0: to the outlet): a change at node n can move it only when n lies on that way, that
// is when its node is at or above n and its scope at or below n (of no greater depth). The rights
// are laid out by the place of their node, so that those at or above n lie together, in blocks
// that keep the least depth of the scopes of their slots (of the visits that hold and read
// flows): the visits a change may move are found without looking at the others.
// - A direct right's visit held at its call node m at 0 holds while m holds 0, every other node
//   of its way to m more than 0 and its own node on its side of 0.001: a change that leaves a
//   node at 0 moves those whose call node is below the node (the keys of these), a change that
//   leaves more than 0 only those whose call node or own node it is (the lists by call node and
//   by node); a change to below 0 (or to no number) those whose call node is at or below it.
// - Every other visit that reads flows is moved by any change on its way (the other keys).
// The nodes' values are taken when the change is looked at: a later change of a node between
// none, 0, 0.001 or less and more is a change looked at in its turn.
namespace slots {
constexpr int none = 0x7fffffff; // the key of a slot that no change can mark
constexpr int shift = 6;         // 64 slots a block
constexpr int size = 1 << shift;
} // namespace slots
struct SlotKeys {
    // key[s]: slot s's; low[b] no more than the least key of block b's slots. A key raised
    // leaves its block's low as it was (the next look that passes the block sets it right).
    std::vector<int> key, low;
    void make(const int& n) {
        const size_t blocks = ((size_t)std::max(n, 0) >> slots::shift) + 1;
        key.assign(blocks << slots::shift, slots::none);
        low.assign(blocks, slots::none);
    }
    void set(const int& s, const int& v) {
        key[(size_t)s] = v;
        int& l = low[(size_t)s >> slots::shift];
        if (l > v) l = v;
    }
};
struct Watch {
    std::vector<unsigned long long> bits; // bit iw: look at entry iw
    // The direct and instream rights laid out by the place of their node node[iw]: slot s holds
    // entry byPlace.pos[s], those placed at t from byPlace.first[t] on; slotOf[iw] -1 for an
    // entry not laid out. byNode: the entries at each node, in list order.
    std::vector<int> node, slotOf;
    Lists byPlace, byNode;
    // firstHere[iw]: entry iw is the first at its node node[iw] (a direct right's node is its
    // structure's, which does not change in a run): before it there is nothing to record there.
    std::vector<unsigned char> firstHere;
    SlotKeys held; // the visits held at their call node at 0, keyed by the call node's depth
    SlotKeys any;  // the other visits that read flows, keyed by their scope's depth
    // The visits held at their call node at 0 by call node: a list from first[m] (0 none) by
    // next and prev; at[iw] the call node of the list entry iw is on (0 none). A marked entry
    // stays on its list until it holds at another call node or a change at its call node passes
    // it (and takes it off); after every visit was forgotten at once, the keys too hold marked
    // entries until a look at a change passes them.
    std::vector<int> first, next, prev, at;
    size_t seen = 0;        // the step's changes already looked at
    unsigned seenCount = 0; // the number of the last of them
    bool layOut = true;     // the layout is made again before the next change is looked at
    unsigned placings = 0;  // of the network the layout is of

    bool marked(const int& iw) const { return (bits[(size_t)iw >> 6] >> (iw & 63)) & 1u; }
    void unlink(const int& iw) {
        const int m = at[(size_t)iw];
        if (m == 0) return;
        const int p = prev[(size_t)iw], q = next[(size_t)iw];
        (p != 0 ? next[(size_t)p] : first[(size_t)m]) = q;
        if (q != 0) prev[(size_t)q] = p;
        at[(size_t)iw] = 0;
    }
    void link(const int& iw, const int& m) {
        const int q = first[(size_t)m];
        next[(size_t)iw] = q;
        prev[(size_t)iw] = 0;
        if (q != 0) prev[(size_t)q] = iw;
        first[(size_t)m] = iw;
        at[(size_t)iw] = m;
    }
    // Entry iw has no key in either (the lows of its blocks are set right by the next look that
    // passes them).
    void leave(const int& iw) {
        const int s = slotOf[(size_t)iw];
        if (s < 0) return;
        held.key[(size_t)s] = slots::none;
        any.key[(size_t)s] = slots::none;
    }
    // Entry iw is to be looked at.
    void mark(const int& iw) {
        bits[(size_t)iw >> 6] |= 1ull << (iw & 63);
        leave(iw);
    }
};
struct Kept {
    bool on = false;
    bool active = false; // visits are kept and repeated (from the first walk again of the step)
    unsigned base = 0;
    int ntorig = 0;
    bool listsMade = false;
    std::vector<Hot> hot; // by position iw in the list
    std::vector<KeptVisit> cold;
    Lists ofStructure, ofStation, ofWell;
    Watch watch;
    // Of entry iw, side by side (the look at a node's entries reads both): what repeating its
    // kept visit does to the call location of its node, keptVisitCall with write or nothing
    // with noCall; and the number of the walk that made it (or repeated it) by itself (Calls).
    static constexpr int noCall = -0x7fffffff;
    struct EntryCall {
        int write = noCall;
        unsigned visited = 0;
    };
    std::vector<EntryCall> entry;
    // Of the list at each position: the last direct right at or before it (0 none), and how
    // many instream and well rights lie at or before it.
    struct Before {
        int lastDirect = 0, instream = 0, wells = 0;
    };
    std::vector<Before> before;
    // Routines that report none of their changes (the operating rules) ran since a kept visit
    // was found to hold when its epoch is older than this: a direct right's visit then holds
    // only while the values of its right and structure it read (vals, as bits) are the same, the
    // visits of the other kinds not at all.
    unsigned epoch = 1;
    // The values as bits and where they are (at[k] null: not read).
    struct DirectValues {
        const void* at[9] = {};
        unsigned v[9] = {};
    };
    std::vector<DirectValues> vals; // by position iw in the list
};

// The call locations the stretches of the walk have still to record: an entry the walk made
// itself (or repeated one by one) has visited the walk's number (Kept::EntryCall), and every
// other entry from `from` on that the walk has passed lay in a stretch; at node n, the entries
// of the node (Watch::byNode, in list order) from cursor[n] on have not been looked at in this
// walk.
// A node's cursor cell holds what the look at the node reads first: its first entry (past the
// list: none) and where its entries begin in byNode (a copy of the lists' own), the next cell
// where they end.
struct Calls {
    unsigned walk = 1; // the walk's number, from 1 to 255
    bool pending = false;
    int at = 0;                         // the entry the walk is at
    int from = 1;                       // the entries before it recorded theirs before this number
    struct Cursor {
        int firstAt = 0, begin = 0;
        unsigned walk = 0;
        int k = 0;
    };
    std::vector<Cursor> cursor; // by node, 1..numsta + 1
};

} // namespace walkkv
struct KeptVisits {
    walkkv::Kept kept;
    walkkv::Calls calls;
    void dimension();
};
extern KeptVisits keptvs;

// ---- the run table (riverruns.cpp) ---------------------------------------------------------------
struct RiverRunTable {
    const int* down0 = nullptr; // the idncod the table was made from, null when not set
    int numsta = 0;
    // cell[a], a = 1..numsta: the last node of the longest run from a and the node that one
    // drains to (0 none), side by side: a walk down reads the one cell per run.
    struct Cell {
        int end = 0, below = 0;
    };
    std::vector<Cell> cell;
    void dimension();
};
extern RiverRunTable riverRunTable;

// ---- the changes of avail and its nodes below 0 (availlog.cpp) ------------------------------
// During a step's walks on the fast path every change of the flow state's avail is reported with
// its place: a way of nodes (count nodes from a node down the network), or, where a primitive
// cannot tell, everywhere. Two readers look at the ways since they last did: the nodes below 0
// (the round-off's and the checks' answers) and the flow stamps' comparison of the copy, each
// then looking at the nodes that changed instead of the network.
struct AvailLog {
    std::vector<std::pair<int, int>> ways;   // (node, count) since the slower reader looked
    size_t negAt = 0, stampsAt = 0;          // where each reader is in ways
    long long negNodes = 0, stampsNodes = 0; // the nodes of the ways after it
    bool negAll = true, stampsAll = true;    // a change of unknown place since it looked
    bool on = false;                         // the step's walks, fast path
    bool stampsRead = false;                 // the flow stamps are on and read the ways
    int untracked = 0; // a routine runs that may set avail without reporting it
    int numsta = 0;
    // The nodes that may hold avail below 0, every node that does among them (below), and by
    // node whether it is in the list.
    std::vector<int> below;
    std::vector<unsigned char> inBelow;
    bool sorted = true;
    // The nodes a comparison of the stamps looks at (0-based), and a mark by node against
    // doubles.
    std::vector<int> nodes;
    std::vector<unsigned> mark;
    unsigned markGen = 0;
    void dimension();
};
extern AvailLog availlg;

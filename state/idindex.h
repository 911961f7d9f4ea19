// Looking IDs up. A station file may give an ID twice, and each reader says whether the first or
// the last of them counts, so every lookup states its choice. An IdIndex is built once over a
// list of IDs (the network's nodes after the network is read, a file's stations before its
// records are matched), so a reader never scans the whole list per record.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "farray.h"
#include "platform/fstr.h"

enum class Match { First, Last };

// Position of `id` among ids(1..n), all 12 characters compared; 0 when absent.
inline int findId(const FArray<FStr<12>, 1>& ids, int n, const FStr<12>& id, Match m) {
    if (m == Match::First) {
        for (int i = 1; i <= n; ++i)
            if (ids(i) == id) return i;
    } else {
        for (int i = n; i >= 1; --i)
            if (ids(i) == id) return i;
    }
    return 0;
}

class IdIndex {
  public:
    // Indexes ids(1..n); an index built earlier is replaced.
    void build(const FArray<FStr<12>, 1>& ids, int n) {
        pos_.clear();
        pos_.reserve((std::size_t)(n > 0 ? n : 0));
        for (int i = 1; i <= n; ++i) {
            auto [it, fresh] = pos_.try_emplace(std::string(ids(i).view()), i, i);
            if (!fresh) it->second.second = i;
        }
        size_ = n;
    }
    void clear() {
        pos_.clear();
        size_ = 0;
    }
    // Appends position i, beyond every position indexed so far, for `id`: a list that grows
    // one entry at a time (the rules as they are read) keeps its index without a rebuild.
    void add(const FStr<12>& id, int i) {
        auto [it, fresh] = pos_.try_emplace(std::string(id.view()), i, i);
        if (!fresh) it->second.second = i;
        size_ = i;
    }
    // Position of `id` (0 when absent), the same as findId over the indexed list.
    int find(const FStr<12>& id, Match m) const {
        auto it = pos_.find(id.view());
        if (it == pos_.end()) return 0;
        return m == Match::First ? it->second.first : it->second.second;
    }
    int size() const { return size_; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::pair<int, int>, Hash, std::equal_to<>> pos_;
    int size_ = 0;
};

// An index of 12-character IDs: the position of each ID of a list, built once so that a reader
// matching many records to a long station list does not scan the list for every record. IDs are
// compared in all 12 characters, as the station lookups compare them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "farray.h"
#include "platform/fstr.h"

class IdIndex {
  public:
    // Indexes ids(1..n). With `last` the last of several equal IDs is found, else the first.
    void build(const FArray<FStr<12>, 1>& ids, int n, bool last) {
        map_.clear();
        map_.reserve((size_t)(n > 0 ? n : 0));
        for (int i = 1; i <= n; ++i) {
            std::string key(ids(i).view());
            if (last) {
                map_[key] = i;
            } else {
                map_.emplace(std::move(key), i);
            }
        }
    }
    // The position of `id`, 0 when it is not in the list.
    int find(const FStr<12>& id) const {
        auto it = map_.find(id.view());
        return it == map_.end() ? 0 : it->second;
    }
    void clear() { map_.clear(); }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct Eq {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
    };
    std::unordered_map<std::string, int, Hash, Eq> map_;
};

// The registry of the global blocks. Every block registers itself on the line after its global
// instance, in the block's .cpp:
//
//     Sy2b sy2b;
//     const BlockRegistrar sy2bBlock("sy2b", sy2b);
//
// resetState() (common.h) renews every registered block, sets the limits, then dimensions every
// block, so a block that is defined is reset without a list to keep. A block's dimension() reads
// only the limits, so the order of registration does not matter.
#pragma once

#include <new>
#include <vector>

struct BlockEntry {
    const char* name;         // the name of the global instance
    void (*renew)(void*);     // destroys the block and builds it anew: scalars 0, arrays freed
    void (*dimension)(void*); // dimensions its arrays from the limits, every element zero
    void* block;
};

// Every registered block, in the order of registration (the order of definition within a file).
std::vector<BlockEntry>& blockRegistry();

class BlockRegistrar {
  public:
    template <class B> BlockRegistrar(const char* name, B& block) {
        blockRegistry().push_back({name,
                                   [](void* p) {
                                       B* b = static_cast<B*>(p);
                                       b->~B();
                                       new (b) B();
                                   },
                                   [](void* p) { static_cast<B*>(p)->dimension(); }, &block});
    }
};

#include "pages.h"

#include <sys/mman.h>

void* mapZeroPages(std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void unmapPages(void* p, std::size_t bytes) {
    if (p) munmap(p, bytes);
}

bool rezeroPages(void* p, std::size_t bytes) {
    // Private anonymous pages read as zeros again once they are given back.
    return madvise(p, bytes, MADV_DONTNEED) == 0;
}

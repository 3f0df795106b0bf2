#pragma once

#include <windows.h>

#include <malloc.h>

#include <cstdint>
#include <span>

namespace vantix::test {

// The bytes allocated from the heaps of the process: from the C runtime's, where every `new` and
// `malloc` of the applet, the development host and the tests lands, and from all the others, which
// the system's libraries keep.
struct HeapUse {
    std::int64_t own = 0;
    std::int64_t system = 0;

    std::int64_t total() const { return own + system; }
};

inline HeapUse heapUse() {
    const auto runtimeHeap = reinterpret_cast<HANDLE>(_get_heap_handle());
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
    HeapUse use;
    for (const HANDLE heap : std::span(heaps, count <= std::size(heaps) ? count : 0)) {
        std::int64_t& bytes = heap == runtimeHeap ? use.own : use.system;
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return use;
}

inline std::int64_t heapInUse() {
    return heapUse().total();
}

}  // namespace vantix::test

#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace vantix::test {

// The bytes allocated from all heaps of the process.
inline std::int64_t heapInUse() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(std::size(heaps), heaps);
    std::int64_t bytes = 0;
    for (const HANDLE heap : std::span(heaps, count <= std::size(heaps) ? count : 0)) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

}  // namespace vantix::test

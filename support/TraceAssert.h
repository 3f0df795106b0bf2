#pragma once

namespace vantix {

// States a precondition that the code survives. A failed one has no output and no effect; this is
// the place for a breakpoint.
inline void TraceAssert([[maybe_unused]] bool holds) {}

}  // namespace vantix

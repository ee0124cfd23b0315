#pragma once

namespace engine {

// Has the C library keep freed heap memory in the process for the next allocations
// instead of handing it back to the system, so a mesh rebuilt or a level loaded again
// reuses pages already mapped rather than faulting fresh ones in. Called once, first
// thing in main, before any thread starts. True when the allocator took the policy
// (glibc); elsewhere, and where the allocator is replaced (sanitizer builds), it does
// nothing and says false.
bool KeepFreedMemoryForReuse();

}  // namespace engine

// What the process may use of the machine, and giving memory back to the system.
//
// usableProcessors(): the processors this process may run on (its affinity mask), at least 1;
// not the machine's count, which a container or a pinned process may not be allowed to use.
// keepLargeBlocksOutOfTheHeaps(): blocks of 128 KiB and more (pictures, their decoding surfaces,
// textures) are mapped from the system one by one and go straight back to it when freed, instead of
// staying in the allocator's heaps, one per thread, as glibc does once it has raised that threshold
// to the largest block freed so far. For the start of a program that loads and drops many pictures.
// returnFreeMemory(): hands the allocator's free pages back to the system (all of its arenas),
// so that the resident size follows what is in use; for after a large release such as a level
// switch. Costs a few milliseconds; does nothing where the allocator cannot do it.
#pragma once
#include <cstddef>

namespace platform {

std::size_t usableProcessors();
void keepLargeBlocksOutOfTheHeaps();
void returnFreeMemory();

}  // namespace platform

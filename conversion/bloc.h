#pragma once
// The one size of the blocks text files are read and written in, by the
// readers, the writers and the window's panes alike.
#include <cstddef>

namespace lirand {

// 256 KiB: measured right on this machine (4 MiB blocks cost 0.6 to 0.8 s
// more system time over 10 million records, smaller ones more calls).
inline constexpr std::size_t kBloc = 256 * 1024;

}  // namespace lirand

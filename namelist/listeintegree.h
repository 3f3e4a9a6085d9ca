#pragma once
// The accented first names the program carries, in their stored order.
#include <span>
#include <string_view>

namespace lirand {

// 251 entries; "Abélia" twice, "Téo" stored after "Térésa".
std::span<const std::u16string_view> ListeIntegree();

}  // namespace lirand

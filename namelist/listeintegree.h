#pragma once
// The accented first names the program carries, in their stored order and in
// start-up order.
#include <span>
#include <string_view>

namespace lirand {

// 251 entries; "Abélia" twice, "Téo" stored after "Térésa".
std::span<const std::u16string_view> ListeIntegree();

// The same entries as the start-up sort puts them under the root order, and
// under every order that is the root order (OrdreListe::EstRacine): "Téo"
// just before "Téofil", the others in stored order.
std::span<const std::u16string_view> ListeIntegreeRangee();

}  // namespace lirand

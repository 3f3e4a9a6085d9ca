#include "ui/listeicones.h"

#include <array>

#include "ui/commun/dessinsvg.h"

namespace {

// The pictures of the list, in index order.
constexpr std::array<const char*, kNombreIconesLirand> kFichiersIcones = {
    "base", "personnes", "sauver", "aide", "charger", "basereglage", "reglage",
};

}  // namespace

QIcon IconeLirand(int index) {
  if (index < 0 || index >= kNombreIconesLirand) return {};
  return IconeSvg(kFichiersIcones[static_cast<std::size_t>(index)]);
}

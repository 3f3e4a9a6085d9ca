#pragma once
// The name list on a line list, as every program sets it up and sorts it: the
// window's list pane, and the lines in memory of lirand-batch, the benchmarks
// and the tests. At start the list holds the built-in list; the start-up list
// file (emplacements.h finds it) replaces it when there is one; the start-up
// sort then puts it in list order. The sort command sorts it again on demand.
// A list loaded from another file or edited keeps the order it has.
#include <filesystem>

#include "core/listenoms.h"
#include "lignes/listelignes.h"

namespace lirand {

class OrdreListe;

// Replaces the list's lines by the built-in list, in its stored order.
void PlaceListeIntegree(ListeLignes& liste);

// The start-up sort of ordreliste.h applied to the list in one change: every
// line kept. A list of fewer than two lines is left untouched. The built-in
// list, exactly as placed, takes its start-up order ready-made when the order
// is the root order, without compiling the order's rules.
void TrieListeDemarrage(ListeLignes& liste, const OrdreListe& ordre);

// The sort command of ordreliste.h applied to the list in one change: equal
// lines once, trimmed, blank lines dropped. An empty list is left untouched.
void TrieListeCommande(ListeLignes& liste, const OrdreListe& ordre);

// The whole start-up of the list, for the programs without a window: the
// lines of `fichier` when one is named (the start-up list file, or the
// extended list), the built-in list otherwise, then the start-up sort. Throws
// Erreur when the file cannot be read, and the list is then left as it was.
void ChargeListeDemarrage(ListeLignes& liste, const std::filesystem::path& fichier, const OrdreListe& ordre);

// A copy of the list's lines, as the name list that the lookup searches.
VecteurNoms CopieNoms(const ListeLignes& liste);

}  // namespace lirand

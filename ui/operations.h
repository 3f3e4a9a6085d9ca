#pragma once
// The work behind the window's file and list commands, on line lists: a
// pane's lines or lines held in memory alike. Failures are thrown as
// lirand::Erreur, with the messages of the text-file routines.
#include <QString>

#include <filesystem>

#include "core/listenoms.h"
#include "lignes/listelignes.h"

namespace lirand {
class OrdreListe;
}

// A path as the file system spells it.
std::filesystem::path VersChemin(const QString& chemin);
// The reverse: a path of the file system as Qt spells it.
QString CheminQt(const std::filesystem::path& chemin);

// Replaces the list's lines by the file's once the whole file has been read
// and decoded; on failure the list keeps its lines and its encoding.
void RemplaceParFichier(lirand::ListeLignes& liste, const QString& chemin);
// Trims the trailing white space of every line, then writes the file.
void SauveListe(lirand::ListeLignes& liste, const QString& chemin);

// The start-up sort: every line kept, in list order.
void TrieListeDemarrage(lirand::ListeLignes& liste, const lirand::OrdreListe& ordre);
// The sort command: equal lines once, trimmed, blank lines dropped.
void TrieListeCommande(lirand::ListeLignes& liste, const lirand::OrdreListe& ordre);

// A copy of the lines of a list, as a name list for the lookup.
lirand::VecteurNoms CopieNoms(const lirand::ListeLignes& source);

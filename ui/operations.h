#pragma once
// The window's file commands on line lists: Qt's paths handed to the
// text-file routines. Failures are thrown as lirand::Erreur, with the
// messages of the text-file routines.
#include <QString>

#include <filesystem>

#include "lignes/listelignes.h"

// A path as the file system spells it.
std::filesystem::path VersChemin(const QString& chemin);
// The reverse: a path of the file system as Qt spells it.
QString CheminQt(const std::filesystem::path& chemin);

// Replaces the list's lines by the file's once the whole file has been read
// and decoded; on failure the list keeps its lines and its encoding.
void RemplaceParFichier(lirand::ListeLignes& liste, const QString& chemin);
// Trims the trailing white space of every line, then writes the file.
void SauveListe(lirand::ListeLignes& liste, const QString& chemin);

/*
 * Bridges Qt's path strings and std::filesystem paths through QFile's file-name encoding, so the
 * window can load and save line lists with Qt paths.
 */
#include "ui/operations.h"

#include <QFile>

#include "conversion/fichiertexte.h"
#include "ui/commun/memoire.h"

using lirand::ListeLignes;

std::filesystem::path VersChemin(const QString& chemin) {
  // QFile::encodeName yields the name's bytes in the local file-name encoding, and the path then
  // holds those bytes as they are.
  return std::filesystem::path(QFile::encodeName(chemin).toStdString());
}

QString CheminQt(const std::filesystem::path& chemin) { return QFile::decodeName(chemin.native().c_str()); }

void RemplaceParFichier(ListeLignes& liste, const QString& chemin) {
  // Whether the load succeeds or not, what its reading thread used goes back.
  struct Rend {
    ~Rend() { RendMemoireLibre(); }
  } rend;
  lirand::ChargeFichier(liste, VersChemin(chemin));
}

void SauveListe(ListeLignes& liste, const QString& chemin) { lirand::SauveFichier(liste, VersChemin(chemin)); }

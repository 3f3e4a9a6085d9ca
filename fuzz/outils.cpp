/*
 * Shared helpers for the fuzz targets: a failed check prints its message and aborts; Montre and
 * MontreOctets turn texts and bytes into readable traces; Entree hands out input bytes one at a
 * time; ListeBornee counts the entries a lookup reads; files go into one temporary directory, made
 * on first use and removed at exit; SortieMemoire hands its bytes back in pieces when the
 * conversion starts over.
 */
#include "fuzz/outils.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lirand::fuzz {

namespace fs = std::filesystem;

void Echec(const char* fichier, int ligne, const std::string& quoi) {
  // The flush comes before abort so the message reaches stderr.
  std::fprintf(stderr, "\n==== check failed at %s:%d\n%s\n", fichier, ligne, quoi.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string Montre(VueTexte t) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = "\"";
  for (char16_t c : t) {
    if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'"') {
      s.push_back(static_cast<char>(c));
    } else {
      s += "\\u";
      for (int k = 12; k >= 0; k -= 4) s.push_back(kHex[(c >> k) & 0xF]);
    }
  }
  return s + "\"";
}

std::string Montre(const std::vector<Texte>& lignes) {
  std::string s = "[";
  s += std::to_string(lignes.size());
  s += " lines]";
  for (const Texte& l : lignes) {
    s += "\n  ";
    s += Montre(l);
  }
  return s;
}

std::string MontreOctets(std::string_view octets) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char o : octets) {
    if (!s.empty()) s.push_back(' ');
    s.push_back(kHex[o >> 4]);
    s.push_back(kHex[o & 0xF]);
  }
  return s;
}

std::uint8_t Entree::Octet() {
  // Past the end every byte reads as 0, so a short input picks option 0 of each remaining choice.
  if (reste_ == 0) return 0;
  --reste_;
  return static_cast<std::uint8_t>(*p_++);
}

VueTexte ListeBornee::Entree(int i) const {
  // An index out of range aborts before being counted, so lectures counts only valid reads.
  if (i < 0 || i >= Nombre()) {
    Echec(__FILE__, __LINE__,
          "entry " + std::to_string(i) + " read from a list of " + std::to_string(Nombre()));
  }
  ++lectures;
  return entrees_[static_cast<std::size_t>(i)];
}

namespace {

fs::path FaitDossier() {
  std::error_code ec;
  // The writable /dev/shm is preferred, otherwise the system temporary directory.
  fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                      ? fs::path("/dev/shm")
                      : fs::temp_directory_path();
  std::string modele = (base / "lirand-fuzz-XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp: " + modele);
  return modele;
}

void Nettoie() {
  std::error_code ec;
  fs::remove_all(DossierTemporaire(), ec);
}

}  // namespace

const fs::path& DossierTemporaire() {
  static const fs::path dossier = FaitDossier();
  // Cleanup is registered once, on the first call, after the directory exists.
  static const bool inscrit = [] { return std::atexit(Nettoie) == 0; }();
  (void)inscrit;
  return dossier;
}

void EcritOctets(const fs::path& chemin, std::string_view octets) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  if (!f) Echec(__FILE__, __LINE__, "cannot write " + chemin.string());
}

std::string LitOctets(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) Echec(__FILE__, __LINE__, "cannot read " + chemin.string());
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void SortieMemoire::Recommence(const std::function<void(std::string_view)>& anciens) {
  FUZZ_VERIFIE(peutRecommencer_, "started over an output that cannot");
  // The old bytes are moved out first, so octets_ starts empty for the rewrite; they are passed in
  // pieces of morceau_ bytes, the last one shorter (10 bytes in pieces of 4 give 4, 4, 2).
  const std::string avant = std::move(octets_);
  octets_.clear();
  for (std::size_t i = 0; i < avant.size(); i += morceau_) anciens(std::string_view(avant).substr(i, morceau_));
}

}  // namespace lirand::fuzz

#include "conversion/codageutf8.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/codecs.h"
#include "conversion/erreur.h"

namespace lirand {
namespace {

// Every character placed at every offset of a long ASCII run, so that the
// wide fast paths meet it at each place of their stride.
TEST(CodageUtf8, RoundTripAtEveryOffset) {
  struct Cas {
    const char* nom;
    Texte caractere;
    std::string octets;
  };
  const Cas cas[] = {
      {"two bytes", u"é", "\xC3\xA9"},
      {"three bytes", u"€", "\xE2\x82\xAC"},
      {"four bytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone surrogate travels as it is", Texte(1, u'\xD800'), "\xED\xA0\x80"},
      {"zero", Texte(1, u'\0'), std::string(1, '\0')},
      {"last ASCII character", u"\u007F", "\x7F"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (std::size_t k = 0; k < 40; ++k) {
      const Texte texte = Texte(k, u'a') + c.caractere + Texte(40 - k, u'b');
      const std::string attendu = std::string(k, 'a') + c.octets + std::string(40 - k, 'b');
      std::string utf8 = "x";
      AjouteUtf8(texte, utf8);
      EXPECT_EQ(utf8, "x" + attendu) << "at offset " << k;
      EXPECT_EQ(TailleUtf8(texte), attendu.size()) << "at offset " << k;
      Texte retour;
      DecodeUtf8(attendu.data(), attendu.size(), retour);
      EXPECT_EQ(retour, texte) << "at offset " << k;
    }
  }
}

TEST(CodageUtf8, LongTextsAndMalformedBytes) {
  Texte long_;
  for (int i = 0; i < 2000; ++i) long_ += (i % 97 == 0) ? u"\U0001F600" : u"z";
  std::string utf8;
  AjouteUtf8(long_, utf8);
  Texte retour;
  DecodeUtf8(utf8.data(), utf8.size(), retour);
  EXPECT_EQ(retour, long_);
  // A pair astride the encoder's stretches of 256 units stays whole.
  utf8.clear();
  AjouteUtf8(Texte(255, u'a') + u"\U0001F600b", utf8);
  EXPECT_EQ(utf8, std::string(255, 'a') + "\xF0\x9F\x98\x80" + "b");
  const std::string mauvais = std::string(20, 'a') + "\xC3(" + std::string(20, 'b') + "\xF0\x9F";
  DecodeUtf8(mauvais.data(), mauvais.size(), retour);
  EXPECT_EQ(retour, Texte(20, u'a') + u"\uFFFD(" + Texte(20, u'b') + u"\uFFFD\uFFFD");
}

// The run of ASCII ends exactly at the first byte from 0x80, wherever the
// wide steps of the search meet it.
TEST(CodageUtf8, AsciiRunEndsAtTheFirstHighByte) {
  const auto p = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
  for (std::size_t k = 0; k < 40; ++k) {
    for (const char haut : {'\x80', '\xC3', '\xFF'}) {
      const std::string texte = std::string(k, 'a') + haut + std::string(40, 'b');
      EXPECT_EQ(utf8::LongueurAscii(p(texte), texte.size()), k) << "at offset " << k;
    }
    const std::string ascii(k, '\x7F');
    EXPECT_EQ(utf8::LongueurAscii(p(ascii), ascii.size()), k);
  }
}

// The two decoders read sequences alike: what the strict one of text files
// takes, the lenient one gives the same; what it refuses, the lenient one
// turns into U+FFFD, except a surrogate's three-byte form, which the panes
// keep.
TEST(CodageUtf8, StrictAndLenientDecodersAgree) {
  struct Cas {
    const char* nom;
    std::string octets;
    bool strictAccepte;
    Texte lenient;
  };
  const Cas cas[] = {
      {"two_three_four_bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, u"aé€\U0001F600"},
      {"overlong", "\xC0\xAF", false, u"\uFFFD\uFFFD"},
      {"overlong_three", "\xE0\x80\xAF", false, u"\uFFFD\uFFFD\uFFFD"},
      {"above_10FFFF", "\xF4\x90\x80\x80", false, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", false, Texte(1, u'\xD800')},
      {"stray_continuation", "\x80", false, u"\uFFFD"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Texte lenient;
    DecodeUtf8(c.octets.data(), c.octets.size(), lenient);
    EXPECT_EQ(lenient, c.lenient);
    DecodeurTexte strict;
    Texte lu;
    bool accepte = true;
    try {
      strict.Decode("\xEF\xBB\xBF" + c.octets, lu);
      strict.Finit(lu);
    } catch (const Erreur&) {
      accepte = false;
    }
    EXPECT_EQ(accepte, c.strictAccepte);
    if (accepte) {
      EXPECT_EQ(lu, lenient);
    }
  }
}

// A lone surrogate: its three-byte form for the panes, U+FFFD in files.
TEST(CodageUtf8, LoneSurrogatePolicies) {
  const Texte texte = u"a\xD800" u"b";
  char tampon[16];
  EXPECT_EQ(std::string(tampon, utf8::Encode(texte.data(), texte.size(), tampon, Surrogats::Gardes)),
            "a\xED\xA0\x80" "b");
  EXPECT_EQ(std::string(tampon, utf8::Encode(texte.data(), texte.size(), tampon, Surrogats::Remplaces)),
            "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace lirand

/*
 * Holds the drive's display tables: the parameter lists for the two drive types, and the fault,
 * state and control-source texts. Its lookups give nothing for an out-of-range code. Compile-time
 * checks keep the state and control-source texts at eight characters each and every parameter's
 * display kind within 0 to 2, so an edit that breaks either does not build.
 */
#include "protocol/display_tables.h"

#include <array>

namespace vfd {

namespace {

// A record's index is the parameter number that FindParameter takes.
constexpr std::array<ParameterRecord, 25> kRzaParameters{{
    {"Státusz", 0, ""},
    {"Üzemmód", 0, ""},
    {"frekvencia", 1, "Hz"},
    {"Imotor", 1, "A"},
    {"vezérlés alapjel", 1, "Hz"},
    {"módosított vez. alapjel", 1, "Hz"},
    {"szabályozás alapjel", 2, "%"},
    {"módosított szab. alapjel", 2, "%"},
    {"ellenőrző jel", 2, "%"},
    {"An. BE1", 0, ""},
    {"számláló 1", 0, ""},
    {"számláló 2", 0, ""},
    {"ciklus számláló", 0, ""},
    {"fordulatszám", 0, "rpm"},
    {"Pfelvett", 2, "kW"},
    {"Uhálózat", 0, "V"},
    {"Udc", 0, "V"},
    {"Umotor", 1, "V"},
    {"termelés", 1, ""},
    {"üzemóra1", 0, "óra"},
    {"üzemóra2", 0, "óra"},
    {"Dig. bemenetek", 0, ""},
    {"Nyomaték", 0, "Nm"},
    {"Relék", 0, ""},
    {"módosított mot. poti.", 0, ""},
}};

// The RZA table with "An. BE2" at 10, "IFA fordulatszám" at 15 and "Tborda" at 21.
constexpr std::array<ParameterRecord, 28> kNbeParameters{{
    {"Státusz", 0, ""},
    {"Üzemmód", 0, ""},
    {"frekvencia", 1, "Hz"},
    {"Imotor", 1, "A"},
    {"vezérlés alapjel", 1, "Hz"},
    {"módosított vez. alapjel", 1, "Hz"},
    {"szabályozás alapjel", 2, "%"},
    {"módosított szab. alapjel", 2, "%"},
    {"ellenőrző jel", 2, "%"},
    {"An. BE1", 0, ""},
    {"An. BE2", 0, ""},
    {"számláló 1", 0, ""},
    {"számláló 2", 0, ""},
    {"ciklus számláló", 0, ""},
    {"fordulatszám", 0, "rpm"},
    {"IFA fordulatszám", 0, "rpm"},
    {"Pfelvett", 2, "kW"},
    {"Uhálózat", 0, "V"},
    {"Udc", 0, "V"},
    {"Umotor", 1, "V"},
    {"termelés", 1, ""},
    {"Tborda", 0, "°C"},
    {"üzemóra1", 0, "óra"},
    {"üzemóra2", 0, "óra"},
    {"Dig. bemenetek", 0, ""},
    {"Nyomaték", 0, "Nm"},
    {"Relék", 0, ""},
    {"módosított mot. poti.", 0, ""},
}};

// A code indexes this array directly, so FaultText gives no text for codes 47 and up.
constexpr std::array<std::string_view, 47> kFaultTexts{
    "Törölt!",          "Külső hiba 1.",    "Külső hiba 2.",    "Külső hiba 3.",
    "Külső hiba 4.",    "Külső hiba 5.",    "Külső hiba 6.",    "Külső hiba 7.",
    "Komp. hiba 1.",    "Komp. hiba 2.",    "Komp. hiba 3.",    "Külső hiba 11.",
    "Motor túlmeleg",   "Motor túláram",    "Nincs motor",      "Fázis szakadt",
    "Fék túlterhelés",  "Hál. fázis hiba",  "Borda túl hideg",  "Borda túl meleg",
    "Túláram U.fázis",  "Túláram V.fázis",  "Túláram W.fázis",  "IGBT védelem",
    "HW fesz. védelem", "DC túlfeszültség", "Túlfrekvencia",    "Iu mérési hiba",
    "Iv mérési hiba",   "Iw mérési hiba",   "EEPROM hiba",      "SW hiba 1.",
    "SW hiba 2.",       "Terminál hiba",    "RS485 hiba",       "IIC hiba",
    "Terminál vész ki", "Alapjel hiba",     "Ell. jel hiba",    "Par.hiba An.BE1.",
    "Par.hiba An.BE2.", "Par.hiba 3.",      "DC fesz.hullámos", "PIC hiba",
    "Túlpörgés",        "CAN hiba",         "Ismeretlen hiba!",
};

// Eight characters each; the blanks are part of the texts.
constexpr std::array<std::string_view, 33> kStateTexts{
    " zz     ", "       1", "       2", "       3", "RepStart", "       5", "       6",
    "       7", "       8", "       9", "      10", "      11", "      12", "RrAdapt!",
    "mot.poti", "Gen.üzem", "I limit ", "U DC lim", "Idő Prg.", "Program ", "  R fék ",
    "Várakozó", "Komp.Stp", "Potm.Stp", "Szám.Stp", " Kúszás ", "f tartás", "  Leáll ",
    "Kipörgés", " DC fék ", "  Stop  ", "  U DC< ", "! Hiba !",
};

// These are padded like the state texts, so the eight-character check holds for both.
constexpr std::array<std::string_view, 5> kControlSourceTexts{
    "terminál", "s.kapocs", "term/sk.", "RS485táv", "     CAN",
};

// Characters, not bytes, of a UTF-8 text: every byte but the continuation bytes.
constexpr std::size_t CharacterCount(std::string_view text) {
  // E.g. "Gen.üzem" is nine bytes, as ü takes two in UTF-8, but counts eight characters.
  std::size_t count = 0;
  for (char c : text) {
    // Continuation bytes carry 10 in their top two bits, so masking with 0xC0 and comparing with
    // 0x80 skips them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

template <std::size_t N>
constexpr bool AllEightCharacters(const std::array<std::string_view, N>& texts) {
  // Counting characters rather than bytes lets accented texts pass.
  for (std::string_view text : texts) {
    if (CharacterCount(text) != 8) return false;
  }
  return true;
}

// The reply decoder renders only these three kinds.
template <std::size_t N>
constexpr bool KnownDisplayKinds(const std::array<ParameterRecord, N>& table) {
  // A kind outside 0 to 2 fails the static_assert below instead of reaching the decoder.
  for (const ParameterRecord& record : table) {
    if (record.displayKind < 0 || record.displayKind > 2) return false;
  }
  return true;
}

static_assert(AllEightCharacters(kStateTexts));
static_assert(AllEightCharacters(kControlSourceTexts));
static_assert(KnownDisplayKinds(kRzaParameters));
static_assert(KnownDisplayKinds(kNbeParameters));

// This is shared by the three text lookups: a code past the end of the array gives nullopt rather
// than an out-of-bounds read.
template <std::size_t N>
std::optional<std::string_view> TextAt(const std::array<std::string_view, N>& texts,
                                       unsigned code) {
  if (code >= texts.size()) return std::nullopt;
  return texts[code];
}

}  // namespace

// Index 0 selects the RZA table; any other index, negative or too large included, gets the NBE
// table.
std::span<const ParameterRecord> ParameterTable(int driveTypeIndex) {
  if (driveTypeIndex == 0) return kRzaParameters;
  return kNbeParameters;
}

// The result points into a static table, so it stays valid for the whole run. It is null when the
// number is past the table, e.g. 25 gives null on RZA but a record on NBE.
const ParameterRecord* FindParameter(int driveTypeIndex, unsigned number) {
  const std::span<const ParameterRecord> table = ParameterTable(driveTypeIndex);
  if (number >= table.size()) return nullptr;
  return &table[number];
}

std::optional<std::string_view> FaultText(unsigned code) {
  return TextAt(kFaultTexts, code);
}
// Code 32 is the last with a text; 33 and above give nullopt.
std::optional<std::string_view> StateText(unsigned code) {
  return TextAt(kStateTexts, code);
}
std::optional<std::string_view> ControlSourceText(unsigned code) {
  return TextAt(kControlSourceTexts, code);
}

}  // namespace vfd

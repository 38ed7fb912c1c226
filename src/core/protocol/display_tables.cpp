/*
 * Holds the constant parameter tables of both drive types and the fault, state and control-source
 * texts, and proves their shape at compile time with static_asserts. ParameterTable picks a table
 * by drive type, FindParameter indexes it by parameter number, and the three text lookups index
 * their tables by code through TextAt. The asserts tie the tables together: every state and
 * control-source text has eight characters, every display kind is 0, 1 or 2, the state word sits
 * at the same number in both tables, and the NBE/NBK/NBT table is the RZA table plus three records
 * and follows Quantity's order.
 */
#include "core/protocol/display_tables.h"

#include <array>

namespace vfd {

namespace {

using enum Quantity;

// Index is parameter number. Lacking the three NBE/NBK/NBT records, numbers from 10 on differ
// between the types: kCounter1 is 10 here and 11 in the NBE/NBK/NBT table.
constexpr std::array<ParameterRecord, 25> kRzaParameters{{
    {"Státusz", 0, "", kStateWord},
    {"Üzemmód", 0, "", kModeWord},
    {"frekvencia", 1, "Hz", kFrequency},
    {"Imotor", 1, "A", kMotorCurrent},
    {"vezérlés alapjel", 1, "Hz", kControlSetpoint},
    {"módosított vez. alapjel", 1, "Hz", kModifiedControlSetpoint},
    {"szabályozás alapjel", 2, "%", kRegulationSetpoint},
    {"módosított szab. alapjel", 2, "%", kModifiedRegulationSetpoint},
    {"ellenőrző jel", 2, "%", kFeedback},
    {"An. BE1", 0, "", kAnalogInput1},
    {"számláló 1", 0, "", kCounter1},
    {"számláló 2", 0, "", kCounter2},
    {"ciklus számláló", 0, "", kCycleCounter},
    {"fordulatszám", 0, "rpm", kSpeed},
    {"Pfelvett", 2, "kW", kInputPower},
    {"Uhálózat", 0, "V", kMainsVoltage},
    {"Udc", 0, "V", kDcLinkVoltage},
    {"Umotor", 1, "V", kMotorVoltage},
    {"termelés", 1, "", kProduction},
    {"üzemóra1", 0, "óra", kPowerOnHours},
    {"üzemóra2", 0, "óra", kRunHours},
    {"Dig. bemenetek", 0, "", kDigitalInputs},
    {"Nyomaték", 0, "Nm", kTorque},
    {"Relék", 0, "", kRelays},
    {"módosított mot. poti.", 0, "", kMotorPotentiometer},
}};

// The RZA table with "An. BE2" at 10, "IFA fordulatszám" at 15 and "Tborda" at 21.
constexpr std::array<ParameterRecord, 28> kNbeParameters{{
    {"Státusz", 0, "", kStateWord},
    {"Üzemmód", 0, "", kModeWord},
    {"frekvencia", 1, "Hz", kFrequency},
    {"Imotor", 1, "A", kMotorCurrent},
    {"vezérlés alapjel", 1, "Hz", kControlSetpoint},
    {"módosított vez. alapjel", 1, "Hz", kModifiedControlSetpoint},
    {"szabályozás alapjel", 2, "%", kRegulationSetpoint},
    {"módosított szab. alapjel", 2, "%", kModifiedRegulationSetpoint},
    {"ellenőrző jel", 2, "%", kFeedback},
    {"An. BE1", 0, "", kAnalogInput1},
    {"An. BE2", 0, "", kAnalogInput2},
    {"számláló 1", 0, "", kCounter1},
    {"számláló 2", 0, "", kCounter2},
    {"ciklus számláló", 0, "", kCycleCounter},
    {"fordulatszám", 0, "rpm", kSpeed},
    {"IFA fordulatszám", 0, "rpm", kEncoderSpeed},
    {"Pfelvett", 2, "kW", kInputPower},
    {"Uhálózat", 0, "V", kMainsVoltage},
    {"Udc", 0, "V", kDcLinkVoltage},
    {"Umotor", 1, "V", kMotorVoltage},
    {"termelés", 1, "", kProduction},
    {"Tborda", 0, "°C", kHeatSinkTemperature},
    {"üzemóra1", 0, "óra", kPowerOnHours},
    {"üzemóra2", 0, "óra", kRunHours},
    {"Dig. bemenetek", 0, "", kDigitalInputs},
    {"Nyomaték", 0, "Nm", kTorque},
    {"Relék", 0, "", kRelays},
    {"módosított mot. poti.", 0, "", kMotorPotentiometer},
}};

// Indexed by fault code. Callers mask the state word to six bits (0..63), so codes 47..63 find no
// text and come back as nothing.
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

// Indexed by control source code 0..4; shorter texts are padded with leading blanks to the eight
// characters asserted below.
constexpr std::array<std::string_view, 5> kControlSourceTexts{
    "terminál", "s.kapocs", "term/sk.", "RS485táv", "     CAN",
};

// Characters, not bytes, of a UTF-8 text: every byte but the continuation bytes.
constexpr std::size_t CharacterCount(std::string_view text) {
  // A UTF-8 continuation byte has its top two bits 10; every other byte starts a character.
  // "Gen.üzem" is nine bytes, since ü takes two, and counts 8.
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Written as a constexpr loop so the static_asserts below can run it while compiling.
template <std::size_t N>
constexpr bool AllEightCharacters(const std::array<std::string_view, N>& texts) {
  for (std::string_view text : texts) {
    if (CharacterCount(text) != 8) return false;
  }
  return true;
}

// The reply decoder renders only these three kinds.
template <std::size_t N>
constexpr bool KnownDisplayKinds(const std::array<ParameterRecord, N>& table) {
  for (const ParameterRecord& record : table) {
    // Any kind outside 0..2 fails the table.
    if (record.displayKind < 0 || record.displayKind > 2) return false;
  }
  return true;
}

// Editing a text to another width, or a record to an unknown display kind, stops the build here.
static_assert(AllEightCharacters(kStateTexts));
static_assert(AllEightCharacters(kControlSourceTexts));
static_assert(KnownDisplayKinds(kRzaParameters));
static_assert(KnownDisplayKinds(kNbeParameters));

// The state word stands at the same number in both tables: the scan reads it from any drive.
static_assert(kRzaParameters[kStateWordParameter].quantity == kStateWord);
static_assert(kNbeParameters[kStateWordParameter].quantity == kStateWord);

// The NBE/NBK/NBT table is the RZA table with its three quantities added: the same records
// in the same order once those are passed over.
constexpr bool NbeOnly(Quantity quantity) {
  // The three quantities only the NBE/NBK/NBT table holds.
  return quantity == kAnalogInput2 || quantity == kEncoderSpeed || quantity == kHeatSinkTemperature;
}
constexpr bool SameRecord(const ParameterRecord& a, const ParameterRecord& b) {
  return a.name == b.name && a.displayKind == b.displayKind && a.unit == b.unit &&
         a.quantity == b.quantity;
}
// Walks the NBE/NBK/NBT table, skipping its three own records, and matches each other record to
// the next RZA record in order.
constexpr bool NbeExtendsRza() {
  std::size_t r = 0;
  for (const ParameterRecord& record : kNbeParameters) {
    if (NbeOnly(record.quantity)) continue;
    // The size check comes before the index, so a surplus shared record fails instead of reading
    // past the RZA table.
    if (r == kRzaParameters.size() || !SameRecord(record, kRzaParameters[r++])) return false;
  }
  // Every RZA record must have been matched too, not only a prefix of them.
  return r == kRzaParameters.size();
}
static_assert(NbeExtendsRza());

// Quantity lists its members in NBE/NBK/NBT order: each stands once in that table.
constexpr bool InQuantityOrder(std::span<const ParameterRecord> table) {
  // Record i must carry Quantity i, so a Quantity's value equals its NBE/NBK/NBT parameter number.
  // The RZA table is not checked, as it skips three members.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].quantity != static_cast<Quantity>(i)) return false;
  }
  return true;
}
static_assert(InQuantityOrder(kNbeParameters));

template <std::size_t N>
std::optional<std::string_view> TextAt(const std::array<std::string_view, N>& texts,
                                       unsigned code) {
  // Unsigned code: only too large a code is out of range.
  if (code >= texts.size()) return std::nullopt;
  return texts[code];
}

}  // namespace

// Any type but kRza gets the NBE/NBK/NBT table.
std::span<const ParameterRecord> ParameterTable(DriveType type) {
  if (type == DriveType::kRza) return kRzaParameters;
  return kNbeParameters;
}

const ParameterRecord* FindParameter(DriveType type, unsigned number) {
  const std::span<const ParameterRecord> table = ParameterTable(type);
  // Number 25 is past the RZA table and gives nullptr, while in the NBE/NBK/NBT table it finds the
  // kTorque record.
  if (number >= table.size()) return nullptr;
  return &table[number];
}

std::optional<std::string_view> FaultText(unsigned code) {
  return TextAt(kFaultTexts, code);
}
std::optional<std::string_view> StateText(unsigned code) {
  return TextAt(kStateTexts, code);
}
std::optional<std::string_view> ControlSourceText(unsigned code) {
  return TextAt(kControlSourceTexts, code);
}

}  // namespace vfd

/*
 * Holds the report's fixed Hungarian wording as constexpr string views, so every writer takes its
 * captions, labels, file names and fault prefixes from here, and two mappings turn the report's
 * enums into words; nothing here is computed at run time.
 */
#pragma once
// Every text of the run's report, in one place: the page's captions, the step results and
// verdicts in words, the files' names and the reasons a report could not be written.

#include <string_view>

#include "services/report/run_report.h"

namespace vfd {

// Page captions and alt text are string views, so a caller that needs a std::string or a QString
// has to convert them itself.
inline constexpr std::string_view kReportTitle = "Üzembe helyezési jegyzőkönyv";
inline constexpr std::string_view kStepsCaption = "Lépések";
inline constexpr std::string_view kPictureAlt = "A követett értékek a futás alatt";
inline constexpr std::string_view kPictureCaption =
    "A követett értékek a futás alatt. A szaggatott függőleges vonalak a lépések kezdetei, "
    "fölöttük a lépés sora a sorozatfájlban.";
inline constexpr std::string_view kNoSeriesText = "Nem volt követett érték.";
inline constexpr std::string_view kNoStepsText = "Nem futott lépés.";
inline constexpr std::string_view kEmptyValue = "—";  // a header field left empty

// The header's rows, in the order shown.
inline constexpr std::string_view kStartedAtLabel = "Kezdés";
inline constexpr std::string_view kOperatorLabel = "Kezelő";
inline constexpr std::string_view kMachineLabel = "Számítógép";
inline constexpr std::string_view kPortLabel = "Port";
inline constexpr std::string_view kDriveAddressLabel = "Hajtás címe";
inline constexpr std::string_view kDriveTypeLabel = "Hajtás típusa";
inline constexpr std::string_view kDriveSerialLabel = "Hajtás gyári száma";
inline constexpr std::string_view kSequenceFileLabel = "Sorozatfájl";
inline constexpr std::string_view kSequenceSha256Label = "Sorozatfájl SHA-256";
inline constexpr std::string_view kRecordFileLabel = "Futási napló";
inline constexpr std::string_view kTotalTimeLabel = "Teljes idő";

// The steps' columns.
inline constexpr std::string_view kLineColumn = "Sor";
inline constexpr std::string_view kStepColumn = "Lépés";
inline constexpr std::string_view kResultColumn = "Eredmény";
inline constexpr std::string_view kTookColumn = "Idő";
inline constexpr std::string_view kMeasuredColumn = "Mért érték";
inline constexpr std::string_view kRemarkColumn = "Megjegyzés";
inline constexpr std::string_view kPassSuffix = ". menet";  // "(2. menet)" after a repeated step

inline constexpr std::string_view kDecimalComma = ",";
inline constexpr std::string_view kSecondsUnit = "s";

// The names the HTML page, the PDF and the run record take in the report's folder.
inline constexpr std::string_view kHtmlFileName = "jelentes.html";
inline constexpr std::string_view kPdfFileName = "jelentes.pdf";
inline constexpr std::string_view kRecordFileName = "futas.csv";  // the run record beside them

// The three prefixes end in a colon and a blank so the caller can append the folder's path or a
// reason such as kNotAFolder; kPdfNotMade is a whole sentence on its own.
inline constexpr std::string_view kFolderNotMade = "A jelentés mappája nem hozható létre: ";
inline constexpr std::string_view kFolderNotRead = "A jelentés mappája nem olvasható: ";
inline constexpr std::string_view kNotAFolder = "ez nem mappa";
inline constexpr std::string_view kFileNotWritten = "A jelentés fájlja nem írható: ";
inline constexpr std::string_view kPdfNotMade = "A jelentés PDF-je nem készíthető el.";

// Maps each of the five StepResult values to its word; the empty return after the switch is
// reached only for a value outside the enum's named ones, such as one cast from an integer.
constexpr std::string_view StepResultText(StepResult result) {
  switch (result) {
    case StepResult::kPassed:
      return "megfelelt";
    case StepResult::kFailed:
      return "nem felelt meg";
    case StepResult::kDone:
      return "kész";
    case StepResult::kAborted:
      return "megszakítva";
    case StepResult::kNotRun:
      return "nem futott";
  }
  return "";
}

// The same pattern for the run's verdict, written in capitals; kCouldNotRun, which is
// RunReport::verdict's default, gives the text for a run that never started.
constexpr std::string_view VerdictText(RunVerdict verdict) {
  switch (verdict) {
    case RunVerdict::kPassed:
      return "MEGFELELT";
    case RunVerdict::kFailed:
      return "NEM FELELT MEG";
    case RunVerdict::kAborted:
      return "MEGSZAKÍTVA";
    case RunVerdict::kCouldNotRun:
      return "NEM INDULT";
  }
  return "";
}

}  // namespace vfd

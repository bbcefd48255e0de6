// The library's own string table (registry and store messages, the smart
// date words) and the smart words' use in regular-expression masks.
#pragma once

#include <string>

#include "ui/foundation/core/resource_strings.h"

namespace data {

inline constexpr const char* cxLibraryProductKey = "cxLibrary";

extern const foundation::TResString scxCantCreateRegistryKey;
extern const foundation::TResString scxCantOpenRegistryKey;
extern const foundation::TResString scxErrorStoreObject;
extern const foundation::TResString scxConverterCantCreateStyleRepository;

extern const foundation::TResString cxSDateToday;
extern const foundation::TResString cxSDateYesterday;
extern const foundation::TResString cxSDateTomorrow;
extern const foundation::TResString cxSDateSunday;
extern const foundation::TResString cxSDateMonday;
extern const foundation::TResString cxSDateTuesday;
extern const foundation::TResString cxSDateWednesday;
extern const foundation::TResString cxSDateThursday;
extern const foundation::TResString cxSDateFriday;
extern const foundation::TResString cxSDateSaturday;
extern const foundation::TResString cxSDateFirst;
extern const foundation::TResString cxSDateSecond;
extern const foundation::TResString cxSDateThird;
extern const foundation::TResString cxSDateFourth;
extern const foundation::TResString cxSDateFifth;
extern const foundation::TResString cxSDateSixth;
extern const foundation::TResString cxSDateSeventh;
extern const foundation::TResString cxSDateBOM;
extern const foundation::TResString cxSDateEOM;
extern const foundation::TResString cxSDateNow;

// The smart date words, "today" (0) to "now" (19).
constexpr int cxSmartDateWordCount = 20;
enum : int { cxSmartWordNow = 19 };
// The word's current text (read through the repository's texts each time).
std::string cxSmartDateWord(int index);

// mask := "(" mask ")|(" words ")" and an optional signed offset of up to
// four digits; the words are quoted, "now" only when asked for.
void AddSmartWordsToMask(std::string& mask, bool withNow);

void RegisterLibraryStrings();
void UnregisterLibraryStrings();

}  // namespace data

// The library's string table and the smart date words.
#include "ui/data/locale/library_strings.h"

namespace data {

// Defines the library's messages and smart date words and offers them in two ways. A table pairs
// each string with its identifier, and a callback registered under the library's product key
// passes these pairs to the resource repository. The smart words are also read by index from the
// same table, resolved at each call, and joined into a regular expression that extends an edit
// mask. The order of the table therefore matters as much as its content.
const foundation::TResString scxCantCreateRegistryKey{"Can't create the registry key: \\%s"};
const foundation::TResString scxCantOpenRegistryKey{"Can't open the registry key: \\%s"};
const foundation::TResString scxErrorStoreObject{"Error store %s object"};
const foundation::TResString scxConverterCantCreateStyleRepository{"Can't create the Style Repository"};

const foundation::TResString cxSDateToday{"today"};
const foundation::TResString cxSDateYesterday{"yesterday"};
const foundation::TResString cxSDateTomorrow{"tomorrow"};
const foundation::TResString cxSDateSunday{"Sunday"};
const foundation::TResString cxSDateMonday{"Monday"};
const foundation::TResString cxSDateTuesday{"Tuesday"};
const foundation::TResString cxSDateWednesday{"Wednesday"};
const foundation::TResString cxSDateThursday{"Thursday"};
const foundation::TResString cxSDateFriday{"Friday"};
const foundation::TResString cxSDateSaturday{"Saturday"};
const foundation::TResString cxSDateFirst{"first"};
const foundation::TResString cxSDateSecond{"second"};
const foundation::TResString cxSDateThird{"third"};
const foundation::TResString cxSDateFourth{"fourth"};
const foundation::TResString cxSDateFifth{"fifth"};
const foundation::TResString cxSDateSixth{"sixth"};
const foundation::TResString cxSDateSeventh{"seventh"};
const foundation::TResString cxSDateBOM{"bom"};
const foundation::TResString cxSDateEOM{"eom"};
const foundation::TResString cxSDateNow{"now"};

namespace {

struct Entry {
    const char* identifier;
    const foundation::TResString* text;
};

// The smart words must stay together, in index order and with "now" last, because they are found
// by position.
const Entry entries[] = {
    {"scxCantCreateRegistryKey", &scxCantCreateRegistryKey},
    {"scxCantOpenRegistryKey", &scxCantOpenRegistryKey},
    {"scxErrorStoreObject", &scxErrorStoreObject},
    {"scxConverterCantCreateStyleRepository", &scxConverterCantCreateStyleRepository},
    {"cxSDateToday", &cxSDateToday},
    {"cxSDateYesterday", &cxSDateYesterday},
    {"cxSDateTomorrow", &cxSDateTomorrow},
    {"cxSDateSunday", &cxSDateSunday},
    {"cxSDateMonday", &cxSDateMonday},
    {"cxSDateTuesday", &cxSDateTuesday},
    {"cxSDateWednesday", &cxSDateWednesday},
    {"cxSDateThursday", &cxSDateThursday},
    {"cxSDateFriday", &cxSDateFriday},
    {"cxSDateSaturday", &cxSDateSaturday},
    {"cxSDateFirst", &cxSDateFirst},
    {"cxSDateSecond", &cxSDateSecond},
    {"cxSDateThird", &cxSDateThird},
    {"cxSDateFourth", &cxSDateFourth},
    {"cxSDateFifth", &cxSDateFifth},
    {"cxSDateSixth", &cxSDateSixth},
    {"cxSDateSeventh", &cxSDateSeventh},
    {"cxSDateBOM", &cxSDateBOM},
    {"cxSDateEOM", &cxSDateEOM},
    {"cxSDateNow", &cxSDateNow},
};

// Position of "today", after the four messages; a message added before it must raise this number.
constexpr int firstSmartWord = 4;

void AddLibraryStrings(foundation::TdxProductResourceStrings* product) {
    for (const Entry& e : entries) foundation::InvokeOwnerHandler(product, e.identifier, e.text);
}

}  // namespace

// The index must be within 0 to 19, as it isn't checked here. Index 3 reads entry 7, "Sunday".
std::string cxSmartDateWord(int index) {
    return foundation::ResolveResString(*entries[firstSmartWord + index].text);
}

void AddSmartWordsToMask(std::string& mask, bool withNow) {
    std::string words;
    // Leaving out the last word is enough to drop "now".
    const int count = withNow ? cxSmartDateWordCount : cxSmartDateWordCount - 1;
    for (int i = 0; i < count; ++i) {
        if (i) words += '|';
        words += '\'';
        for (char c : cxSmartDateWord(i)) {
            // A quote inside a word closes the quoted run, adds an escaped quote and opens a new
            // run, so a'b becomes 'a'\''b'.
            if (c == '\'') words += "'\\''";
            else words += c;
        }
        words += '\'';
    }
    // The brackets keep alternatives inside the old mask apart from the words and let the offset
    // follow any word, but not the old mask. "today+7" and "eom-1234" match; a sign without a
    // digit doesn't. The mask is changed in place, so a second call would wrap it again.
    mask = "(" + mask + ")|(" + words + ")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
}

void RegisterLibraryStrings() {
    foundation::ResourceStringsRepository()->AddProduct(cxLibraryProductKey, &AddLibraryStrings);
}

// Must use the same key as the registration to remove that product.
void UnregisterLibraryStrings() { foundation::ResourceStringsRepository()->RemoveProduct(cxLibraryProductKey); }

}  // namespace data

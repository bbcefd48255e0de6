// Single characters (code points) as the masks see them: the locale's case
// mapping of one character and the locale separators as characters.
#pragma once

namespace editors {

// The locale's upper or lower case of one character; a character whose
// case form is not one character (the German sharp s) stays.
char32_t LocaleUpperChar(char32_t c);
char32_t LocaleLowerChar(char32_t c);

// The separators of the current format settings.
char32_t LocaleDateSeparator();
char32_t LocaleTimeSeparator();
char32_t LocaleDecimalSeparator();

}  // namespace editors

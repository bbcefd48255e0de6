// The error texts: the register's own codes and the data refusals, in code page 1251.
#include "error_texts.h"

#include "vemtar9.h"

#include "platform/base/codepage.h"

#include <gtest/gtest.h>

namespace {

// Looks up a sample of error codes and compares their texts, converted from code page 1251 to
// UTF-8, with the expected wording.
TEST(ErrorTexts, EveryCodeHasItsTextAndOthersNone)
{
    // Code 20 and the code just after VEMTAR9_ERR_MARCH_DAMAGED expect an empty text, so a new
    // code added after the last one needs this table changed too.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {20, ""},
        {VEMTAR9_ERR_PORT_OPEN, "Ошибка работы порта: Не могу открыть порт"},
        {VEMTAR9_ERR_STOPPED, "Операция прервана пользователем"},
        {VEMTAR9_ERR_CARD_BASE_TOO_LARGE, "Ошибка ККМ: Превышен максимально допустимый размер базы карт в ККМ"},
        {VEMTAR9_ERR_MARCH_TYPJEST, "Ошибка данных маршрута: Неправильный тип жесткости"},
        {VEMTAR9_ERR_VALUE_RANGE, "Ошибка данных: Значение не помещается в ККМ"},
        {VEMTAR9_ERR_ARRAY_SIZE, "Ошибка данных: Количество записей не соответствует размеру массива"},
        {VEMTAR9_ERR_MARCH_DAMAGED, "Ошибка ККМ: Маршрут в ККМ поврежден: контрольная сумма не совпадает"},
        {VEMTAR9_ERR_MARCH_DAMAGED + 1, ""},
    };
    // The code is held as int so that a failure prints a number; ErrorText itself takes a single
    // byte.
    for (const auto& c : cases)
        EXPECT_EQ(platform::CodePageToUtf8(vemtar9::ErrorText(static_cast<std::uint8_t>(c.code)), 1251), c.text)
            << c.code;
}

}  // namespace

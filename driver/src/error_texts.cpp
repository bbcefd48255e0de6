// The texts of the error codes and of the register models, in code page 1251.
#include "error_texts.h"

#include <array>
#include <cstddef>

namespace vemtar9 {

namespace {

// Serves error and model descriptions as NUL-terminated strings by plain array lookup. The
// literals are decoded as UTF-8 by consteval functions, so at run time only a range check and a
// pointer into constant data remain. Callers must not free the pointers, which hold as long as the
// library stays loaded. Position carries the meaning: an error's index is its code minus the first
// code, a model's index is its number.
constexpr int FirstCode = 21;

// The last entry, index 35, is code 56; a text inserted in the middle would shift the codes of
// those after it.
constexpr const char* ErrorTextsUtf8[] = {
    "Ошибка работы порта: Не могу открыть порт",
    "Ошибка работы порта: Неправильное чтение из порта",
    "Ошибка работы порта: Неправильная запись в порт",
    "Ошибка обмена: Команда не выполнилась",
    "Ошибка обмена: Не могу определить тип ККМ",
    "Ошибка ККМ: В ККМ нет места для записи маршрута",
    "Ошибка ККМ: Необходимо закрыть смену",
    "Ошибка обмена: Не могу записать в РПЗУ",
    "Ошибка обмена: Не могу прочитать из РПЗУ",
    "Ошибка ККМ: Данная ККМ не поддерживает эту комманду",
    "Ошибка ККМ: Необходимо включить работу с базой в ККМ",
    "Операция прервана пользователем",
    "Ошибка ККМ: Данная ККМ не поддерживает этот тип маршрута",
    "Ошибка ККМ: Маршрут с таким номером уже существует",
    "Ошибка ККМ: Необходимо закрыть контрольную ленту",
    "Ошибка ККМ: Неправильный номер ККМ",
    "Ошибка ККМ: Неправильный порядковый номер маршрута",
    "Ошибка ККМ: Не могу определить тип маршрута",
    "Ошибка ККМ: Чтение маршрута данного типа не поддерживается",
    "Ошибка обмена: Не могу прочитать из ФП",
    "Ошибка ККМ: Превышено максимальное количество маршрутов в ККМ",
    "Ошибка ККМ: Необходимо включить работу с базой карт в ККМ",
    "Ошибка ККМ: Данная ККМ не поддерживает этот тип базы карт",
    "Ошибка ККМ: Превышено максимальное количество записей базы товаров в ККМ",
    "Ошибка ККМ: Превышено максимальное количество записей базы карт в ККМ",
    "Ошибка ККМ: Превышен максимально допустимый размер базы карт в ККМ",
    "Ошибка данных маршрута: Размеры массивов не соответствуют данным маршрута",
    "Ошибка данных маршрута: Количество остановок должно быть от 1 до 127",
    "Ошибка данных маршрута: Сумма или расстояние не помещается в ККМ",
    "Ошибка данных маршрута: Номер маршрута длиннее 4 символов",
    "Ошибка данных маршрута: Группа маршрута должна быть от 1 до 8",
    "Ошибка данных маршрута: Неправильный код округления",
    "Ошибка данных маршрута: Неправильный тип жесткости",
    "Ошибка данных: Значение не помещается в ККМ",
    "Ошибка данных: Количество записей не соответствует размеру массива",
    "Ошибка ККМ: Маршрут в ККМ поврежден: контрольная сумма не совпадает",
};
constexpr int ErrorCount = static_cast<int>(std::size(ErrorTextsUtf8));

// Entry 0 doubles as the answer for unknown models, so it must stay first.
constexpr const char* ModelTextsUtf8[] = {
    "Не определен",
    "Вемтар-9 торговый v1.3b",
    "Вемтар-9 транспортный v2.2b",
    "Вемтар-9 торговый v1.4b",
    "Вемтар-9 транспортный v2.6b",
    "Вемтар-12 транспортный v8.0",
};

// Room for the longest text and its NUL.
constexpr std::size_t TextRoom = 96;
using Text1251 = std::array<char, TextRoom>;

// The texts are ASCII and Cyrillic letters, converted while compiling: the
// library keeps no converter and nothing it would have to free or close, so
// a host that unloads it gets it unloaded. A character outside those, or a
// text too long, does not compile.
consteval Text1251 To1251(const char* utf8)
{
    // The zero fill supplies the terminating NUL, which is never written explicitly.
    Text1251 out{};
    std::size_t n = 0;
    for (std::size_t i = 0; utf8[i] != '\0'; ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        unsigned byte = lead;
        if (lead >= 0x80) {
            // Accepts a lead byte 110xxxxx followed by 10xxxxxx. A throw reached in a consteval
            // function is a compile error, so a bad text stops the build.
            if ((lead & 0xE0) != 0xC0 || (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80)
                throw "only two-byte characters";
            // Five bits of the lead byte join six of the next: 0xD0 0x90 gives 0x0410. The
            // increment consumes the second byte, so the loop does not see it again.
            const unsigned c = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            // The 64 letters are contiguous in both encodings, so one offset serves: 0x0410
            // becomes 0xC0 and 0x044F becomes 0xFF. Ё and ё lie outside the run and are mapped
            // singly.
            if (c >= 0x0410 && c <= 0x044F)
                byte = c - 0x0410 + 0xC0;
            else if (c == 0x0401)
                byte = 0xA8;
            else if (c == 0x0451)
                byte = 0xB8;
            else
                throw "only Cyrillic letters";
        }
        // Keeps the last element free for the NUL, so a text has at most 95 characters.
        if (n + 1 >= TextRoom)
            throw "text too long";
        out[n++] = static_cast<char>(byte);
    }
    return out;
}

template <std::size_t N>
consteval std::array<Text1251, N> To1251(const char* const (&texts)[N])
{
    std::array<Text1251, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = To1251(texts[i]);
    return out;
}

constexpr auto ErrorTexts1251 = To1251(ErrorTextsUtf8);
constexpr auto ModelTexts1251 = To1251(ModelTextsUtf8);

}  // namespace

const char* ErrorText(std::uint8_t code)
{
    // Both ends are checked because code is used as an array offset; the result is never null.
    if (code < FirstCode || code >= FirstCode + ErrorCount)
        return "";
    return ErrorTexts1251[code - FirstCode].data();
}

const char* ModelDescription(std::uint8_t model)
{
    return ModelTexts1251[model <= 5 ? model : 0].data();
}

}  // namespace vemtar9

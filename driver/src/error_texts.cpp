// The texts of the error codes and of the register models, in code page 1251.
#include "error_texts.h"

#include "platform/base/codepage.h"

#include <array>
#include <string>

namespace vemtar9 {

namespace {

constexpr int FirstCode = 21;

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
};
constexpr int ErrorCount = static_cast<int>(std::size(ErrorTextsUtf8));

constexpr const char* ModelTextsUtf8[] = {
    "Не определен",
    "Вемтар-9 торговый v1.3b",
    "Вемтар-9 транспортный v2.2b",
    "Вемтар-9 торговый v1.4b",
    "Вемтар-9 транспортный v2.6b",
    "Вемтар-12 транспортный v8.0",
};

template <std::size_t N>
std::array<std::string, N> To1251(const char* const (&texts)[N])
{
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i)
        platform::Utf8ToCodePage(texts[i], 1251, out[i]);
    return out;
}

}  // namespace

const char* ErrorText(std::uint8_t code)
{
    static const auto texts = To1251(ErrorTextsUtf8);
    if (code < FirstCode || code >= FirstCode + ErrorCount)
        return "";
    return texts[code - FirstCode].c_str();
}

const char* ModelDescription(std::uint8_t model)
{
    static const auto texts = To1251(ModelTextsUtf8);
    return texts[model <= 5 ? model : 0].c_str();
}

}  // namespace vemtar9

// The system's reasons for refusing a file, in Russian.
#include "routes/file_error.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace routes {

std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case ENOTDIR: return "часть пути не папка";
    case EISDIR: return "это папка";
    case EACCES:
    case EPERM: return "нет доступа";
    case EROFS: return "диск только для чтения";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "исчерпана квота диска";
    case EFBIG: return "файл слишком велик";
    case EIO: return "ошибка ввода-вывода";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ELOOP: return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EEXIST: return "файл уже есть";
    case EINVAL: return "система не принимает такое имя";
    case EXDEV: return "файл на другом диске";
    case ENOMEM: return "не хватает памяти";
    default: return "системная ошибка " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

std::string SystemReasonOf(const std::string& libraryText)
{
    // Error numbers are small; the C library words each one its own way,
    // and a message that quotes one ends with it. The longest fits best.
    int found = 0;
    std::size_t length = 0;
    for (int error = 1; error < 256; ++error) {
        const std::string_view words = std::strerror(error);
        if (words.size() > length && libraryText.ends_with(words)) {
            found = error;
            length = words.size();
        }
    }
    return found ? SystemReason(found) : libraryText;
}

std::string FileMessage(const std::string& text, const std::string& path, const std::string& why)
{
    return text + "\n" + path + ": " + why;
}

} // namespace routes

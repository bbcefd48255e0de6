// The settings file. Texts are kept in code page 1251 as the file always had
// them; numbers are written with the decimal separator of the program's
// format settings and read with either separator.
#include "routes/settings_file.h"

#include <unistd.h>

#include <climits>
#include <memory>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/inifiles.h"
#include "routes/app_services.h"
#include "routes/default_tariffs.h"
#include "routes/file_error.h"
#include "routes/short_text.h"

namespace routes {

std::string IniDir;
const char* const SettingsFileName = "Trevanto.ini";

namespace {

const std::string SecPort = "Port";
const std::string SecRounds = "Rounds";
const std::string SecTarifs = "Tarifs";

const char* const BagagKeys[BagagCountTotal] = {
    "TarifBagagPrM", "TarifBagagPrS", "TarifBagagPrK", "TarifBagagMejM", "TarifBagagMejS", "TarifBagagMejK",
};

std::string Key(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return ".";
    return buffer;
}

std::string SettingsPath()
{
    return IniDir + SettingsFileName;
}

// For reading: an unreadable file counts as one without keys.
std::unique_ptr<platform::TMemIniFile> OpenSettingsForReading()
{
    try {
        return std::make_unique<platform::TMemIniFile>(SettingsPath());
    } catch (const platform::Exception&) {
        return std::make_unique<platform::TMemIniFile>("");
    }
}

std::uint8_t ReadByte(platform::TMemIniFile& ini, const char* key, int defaultValue)
{
    return static_cast<std::uint8_t>(ini.ReadInteger(SecRounds, key, defaultValue));
}

} // namespace

void LoadSettings()
{
    IniDir = CurrentDirectory();
    if (IniDir.empty() || IniDir.back() != '/')
        IniDir += '/';
    auto ini = OpenSettingsForReading();

    AppServices().SetPortNum(static_cast<std::uint8_t>(ini->ReadInteger(SecPort, "PortNum", 1)));
    Rounds1 = ReadByte(*ini, "Rounds1", 1);
    Rounds2 = ReadByte(*ini, "Rounds2", 2);
    Rounds2Vec = ReadByte(*ini, "Rounds2Vec", 1);
    Rounds2_2Sep = static_cast<std::uint16_t>(ini->ReadInteger(SecRounds, "Rounds2_2Sep", 0));
    Rounds2_2 = ReadByte(*ini, "Rounds2_2", -1);
    Rounds2_2Vec = ReadByte(*ini, "Rounds2_2Vec", -1);
    for (int i = 0; i < TarifCountTotal; ++i)
        DefTarifNames[i] = ini->ReadString(SecTarifs, Key("NameTarif", i), DefaultTarifNames[i]);
    for (int i = 0; i < TarifCountTotal; ++i) {
        const std::string name = ini->ReadString(SecTarifs, Key("KKMNameTarif", i), DefaultKKMTarifNames[i]);
        if (!SetShortText(DefTarifs.Tarifs[i].Name, name))
            SetShortText(DefTarifs.Tarifs[i].Name, DefaultKKMTarifNames[i]);
    }
    for (int i = 0; i < TarifCountTotal; ++i)
        DefTarifs.Tarifs[i].Tarif = ini->ReadFloat(SecTarifs, Key("Tarif", i), 0);
    for (int i = 0; i < BagagCountTotal; ++i)
        DefBagagTarifs.Bagag[i] = ini->ReadFloat(SecTarifs, BagagKeys[i], 0);
}

bool SaveSettings()
{
    std::string refusedName;
    try {
        // An existing file that cannot be read raises here: its content is
        // unknown, so it must not be replaced by these settings alone.
        auto ini = std::make_unique<platform::TMemIniFile>(SettingsPath());
        ini->WriteInteger(SecPort, "PortNum", AppServices().GetPortNum());
        ini->WriteInteger(SecRounds, "Rounds1", Rounds1);
        ini->WriteInteger(SecRounds, "Rounds2", Rounds2);
        ini->WriteInteger(SecRounds, "Rounds2Vec", Rounds2Vec);
        ini->WriteInteger(SecRounds, "Rounds2_2Sep", Rounds2_2Sep);
        ini->WriteInteger(SecRounds, "Rounds2_2", Rounds2_2);
        ini->WriteInteger(SecRounds, "Rounds2_2Vec", Rounds2_2Vec);
        for (int i = 0; i < TarifCountTotal; ++i) {
            // A name the file's code page cannot hold keeps its previous value in the file.
            try {
                ini->WriteString(SecTarifs, Key("NameTarif", i), DefTarifNames[i]);
            } catch (const platform::EIniFileException&) {
                if (refusedName.empty())
                    refusedName = DefTarifNames[i];
            }
        }
        for (int i = 0; i < TarifCountTotal; ++i)
            ini->WriteString(SecTarifs, Key("KKMNameTarif", i), ShortText(DefTarifs.Tarifs[i].Name));
        for (int i = 0; i < TarifCountTotal; ++i)
            ini->WriteFloat(SecTarifs, Key("Tarif", i), DefTarifs.Tarifs[i].Tarif);
        for (int i = 0; i < BagagCountTotal; ++i)
            ini->WriteFloat(SecTarifs, BagagKeys[i], DefBagagTarifs.Bagag[i]);
        ini->UpdateFile();
    } catch (const platform::Exception& e) {
        // The settings file's exceptions end with the system's reason.
        ShowError(FileMessage(MsgCannotSave, SettingsPath(), SystemReasonOf(e.what())));
        return false;
    }
    if (!refusedName.empty())
        ShowError("Название тарифа \"" + refusedName + "\" содержит символы, которые нельзя сохранить в файле настроек");
    return true;
}

} // namespace routes

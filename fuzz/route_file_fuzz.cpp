// Fuzz target of the route-file reader: any file is read or refused with a
// message; a file that was read saves, and the saved file reads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "routes/app_services.h"
#include "routes/march_data.h"
#include "routes/march_file.h"

namespace {

// Messages are expected; only crashes and broken round trips are findings.
class Quiet : public routes::TAppServices {
public:
    routes::TModalResult ShowMessageDlg(const std::string&, routes::TMsgDlgType, routes::TMsgDlgButtons,
                                        int) override
    {
        return routes::mrNo;
    }
    void ShowError(const std::string&) override {}
    void ShowInfo(const std::string&) override {}
    std::uint8_t GetPortNum() override { return 1; }
    void SetPortNum(std::uint8_t) override {}
};

std::string TempPath(const char* what)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/trevanto-fuzz-" + std::to_string(getpid()) + what;
}

// Fares compare by their ten value bytes: NaN is a value a file may hold.
bool SameFares(const std::vector<long double>& a, const std::vector<long double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], 10) != 0)
            return false;
    return true;
}

bool Same(const routes::TMarchData& a, const routes::TMarchData& b)
{
    return std::memcmp(&a.Header, &b.Header, sizeof a.Header) == 0 && a.Osts.size() == b.Osts.size() &&
           (a.Osts.empty() || std::memcmp(a.Osts.data(), b.Osts.data(), a.Osts.size() * sizeof a.Osts[0]) == 0) &&
           SameFares(a.Tarifs, b.Tarifs) && a.Rasts.size() == b.Rasts.size() &&
           (a.Rasts.empty() || std::memcmp(a.Rasts.data(), b.Rasts.data(), a.Rasts.size() * sizeof(double)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Quiet quiet;
    routes::SetAppServices(&quiet);
    static const std::string input = TempPath(".mrc"), output = TempPath("-saved.mrc");
    // The scratch files go with each input: a run leaves nothing behind.
    struct Scratch {
        ~Scratch()
        {
            std::remove(input.c_str());
            std::remove(output.c_str());
        }
    } scratch;
    {
        std::ofstream f(input, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::uint8_t kind = routes::GetMarchFileTyp(input);
    if (kind == 255)
        return 0;
    routes::TMarchData route(kind);
    route.FileName = input;
    if (!route.LoadFromFile())
        return 0;
    for (std::size_t i = 0; i < route.Osts.size(); ++i)
        route.OstName(i);
    route.NumMarchText();
    route.NameMarch1Text();
    route.NameMarch2Text();
    route.FileName = output;
    if (!route.SaveToFile())
        return 0;
    routes::TMarchData back(kind);
    back.FileName = output;
    if (!back.LoadFromFile() || !Same(route, back))
        std::abort();
    return 0;
}

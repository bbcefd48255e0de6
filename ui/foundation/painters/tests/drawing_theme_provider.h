// A recording theme provider that also answers sizes, content rectangles,
// colours and regions, records texts and edges, and paints each part it is
// asked for as a flat box in a colour of its part and state, so that sheets
// of the native painter can be looked at. Also the fixture that runs the
// painter unit with the theme units restartable.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ui/foundation/theme/tests/recording_theme_provider.h"

namespace foundation::testing {

class DrawingThemeProvider : public RecordingThemeProvider {
public:
    struct Text {
        std::string classList;
        int part;
        int state;
        std::string text;
        platform::DWORD flags;
        platform::RECT rect;
    };
    struct Edge {
        std::string classList;
        int part;
        int state;
        platform::UINT edge;
        platform::UINT flags;
    };

    // (class, part, state, THEMESIZE) to a size; others answer 13 x 13
    // (true) or 8 x 8 (minimum).
    std::map<std::tuple<std::string, int, int, int>, platform::SIZE> sizes;
    // (class, part, state, property) to a colour; others fail.
    std::map<std::tuple<std::string, int, int, int>, platform::COLORREF> colors;
    int contentInset = 3;
    std::vector<Text> texts;
    std::vector<Edge> edges;

    platform::HRESULT DrawThemeBackground(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                          const platform::RECT& rect, const platform::RECT* clip) override;
    platform::HRESULT DrawThemeText(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                    const std::u16string& text, platform::DWORD flags, platform::DWORD flags2,
                                    const platform::RECT& rect) override;
    platform::HRESULT DrawThemeEdge(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                    const platform::RECT& rect, platform::UINT edge, platform::UINT flags,
                                    platform::RECT* contentRect) override;
    platform::HRESULT GetThemeBackgroundContentRect(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                                    const platform::RECT& bounds, platform::RECT* content) override;
    platform::HRESULT GetThemePartSize(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                       const platform::RECT* rect, platform::THEMESIZE kind,
                                       platform::SIZE* size) override;
    platform::HRESULT GetThemeBackgroundRegion(platform::HTHEME theme, platform::HDC dc, int part, int state,
                                               const platform::RECT& rect, platform::HRGN* region) override;
    bool IsThemeBackgroundPartiallyTransparent(platform::HTHEME theme, int part, int state) override;
    platform::HRESULT GetThemeColor(platform::HTHEME theme, int part, int state, int property,
                                    platform::COLORREF* color) override;

    // The box colour of a part and state.
    static platform::COLORREF BoxColor(int part, int state);

private:
    std::string ClassOf(platform::HTHEME theme) const;
};

// The theme fixture with the painter unit started.
class ThemedPainterTest : public ThemeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Installs the drawing provider with the classes that open.
    void OpenClasses(const std::set<std::string>& classes);

    DrawingThemeProvider drawing;
};

}  // namespace foundation::testing

// The start of an editor benchmark: a headless screen with the forms and the
// units the editors need, all finished again when it goes.
#pragma once

#include <memory>

namespace platform {
class HeadlessBackend;
}

namespace bench {

class EditorsScreen {
public:
    // `moreUnits` adds the program's own units before the units start.
    EditorsScreen(int width, int height, void (*moreUnits)() = nullptr);
    ~EditorsScreen();
    EditorsScreen(const EditorsScreen&) = delete;
    EditorsScreen& operator=(const EditorsScreen&) = delete;

    platform::HeadlessBackend& Backend() { return *screen_; }

private:
    std::unique_ptr<platform::HeadlessBackend> screen_;
};

}  // namespace bench

// Bringing the program up and down, shared by main and the tests: the GUI
// class library, every library's units in dependency order, the program's
// services, its title and look. The backend is installed before.
#pragma once

#include <memory>

namespace app {

class TProgramServices;

class TProgram {
public:
    TProgram();
    // In reverse: the windows, the services, the units, the forms.
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

private:
    std::unique_ptr<TProgramServices> services_;
};

// The editor: the program, its main window and the message loop; the exit code.
int RunEditor();

}  // namespace app

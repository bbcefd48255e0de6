// Shared fixture of the window system tests: a headless screen, a window
// class whose procedure records every message, and clean-up between tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform::testing {

// Name of a message for the log, or its number in hex.
std::string MessageName(UINT msg);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A recording window; `name` appears in the log.
  HWND Make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
            DWORD exStyle = 0);
  // Log entries "name:MESSAGE" since the last Clear, limited to `only` when given.
  std::vector<std::string> Log(const std::vector<UINT>& only = {}) const;
  void ClearLog();
  void Pump() { HeadlessBackend::ProcessMessages(); }

  std::unique_ptr<HeadlessBackend> screen;

 public:
  // Per-window overrides of the recording procedure: return true when handled.
  using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
  static void SetHandler(HWND hwnd, Handler handler);
  static LRESULT CALLBACK_Proc(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace platform::testing

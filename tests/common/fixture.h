#pragma once
// A fresh machine in memory and a sandbox as the current directory, for each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "forms.h"
#include "pc.h"
#include "pc_testing.h"
#include "problem.h"
#include "session.h"

class InSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = get_current_dir_name();
    ASSERT_EQ(chdir(box.dir().c_str()), 0);
    pc::reset_machine(pc::Adapter::vga);
    usePrograms(Program::kelvora);
    alternatives = {};
    criteria = {};
  }
  void TearDown() override {
    if (old_) {
      [[maybe_unused]] int rc = chdir(old_);
      free(old_);
    }
  }
  // n cells of the screen from (row, column), as the bytes stored there.
  static std::string screen(int row, int column, int n) {
    std::string s;
    const uint8_t* video = pc::memory(pc::kColorSegment);
    for (int i = 0; i < n; ++i) s += static_cast<char>(video[((row * 80) + column + i) * 2]);
    return s;
  }
  static uint8_t attribute(int row, int column) { return pc::memory(pc::kColorSegment)[(row * 80 + column) * 2 + 1]; }

  kt::Sandbox box;

 private:
  char* old_ = nullptr;
};

// Without colour, every stage screen still shows what its colours tell apart: the rows a
// user marked or ranked, and the bar over them, against the rows beside them.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "problems.h"
#include "session.h"
#include "terminal_model.h"
#include "terminal_present.h"

namespace {

using pc::ColourMode;

const std::string kFlats = kt::dos(
    "Flat near the station\n\nAlpha\n\n1 2 3 1\n\nLoft by the river\n\nBeta\n\n2 1 1 2\n\n"
    "Cottage out of town\n\nGamma\n\n3 3 3 3\n\n");

// The screen file as the presenter shows it without colour: the rendition of the first
// cell with text in each attribute.
class Uncoloured {
 public:
  explicit Uncoloured(const kt::Screen& s) {
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) {
        const bool text = s.glyph[r][c] != " ";
        cells_[static_cast<std::size_t>(r * 80 + c)] = static_cast<uint16_t>(s.attr[r][c] << 8 | (text ? 'x' : ' '));
        if (text && !first_[s.attr[r][c]].second) first_[s.attr[r][c]] = {r * 80 + c, true};
      }
    pc::Frame frame;
    frame.cells = cells_.data();
    auto record = std::make_unique<pc::TerminalRecord>();
    model_.feed(pc::present_frame(frame, *record, ColourMode::none, {25, 80}));
  }
  bool shows(uint8_t attribute) const { return first_[attribute].second; }
  kt::Rendition style(uint8_t attribute) const {
    const int at = first_[attribute].first;
    return model_.at(at / 80, at % 80).rendition;
  }

 private:
  std::array<uint16_t, 25 * 80> cells_{};
  std::array<std::pair<int, bool>, 256> first_{};
  kt::TerminalModel model_{25, 80};
};

struct Stage {
  const char* program;
  const char* script;  // ends with @screen s.txt
  std::vector<std::pair<uint8_t, uint8_t>> apart;  // attributes that must look different
};

TEST(NoColour, StageScreensKeepMarksApart) {
  const Stage stages[] = {
      // selection: a marked row and the others, the bar on a marked row and on another
      {"kelvora2", "Ins Down @screen s.txt", {{0x71, 0x74}, {0x17, 0x74}, {0x17, 0x71}}},
      {"kelvora2", "Ins @screen s.txt", {{0x47, 0x71}, {0x47, 0x74}}},
      // ranking: ranked and unranked criteria on both sides, the bar on each
      {"kelvora3", "F5 @screen s.txt", {{0x17, 0x74}, {0x71, 0x74}, {0x71, 0x47}, {0x17, 0x47}, {0x74, 0x47}}},
      // adjustment: a marked criterion on either side, the bar on one
      {"kelvora4", "\"3\" Down @screen s.txt", {{0x17, 0x74}, {0x71, 0x74}}},
      {"kelvora4", "\"3\" Down Right \"1\" @screen s.txt", {{0x47, 0x17}, {0x47, 0x71}, {0x47, 0x74}}},
      // comparison: each side's own disadvantages against the other's
      {"kelvora5", "@screen s.txt", {{0x71, 0x74}, {0x17, 0x74}, {0x17, 0x71}}},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(std::string(stage.program) + " " + stage.script);
    kt::Sandbox box;
    box.write("kelvattr.dat", kt::dos(kt::kFourCriteria));
    box.write("kelvalt1.dat", kFlats);
    box.write("ke_choice", kt::dos("0\n1\n2\n"));
    box.write("ke_rank.dat", kt::dos("1\n1\n2\n1\n2\n-1\n-1\n0\n3\n-1\n-1\n0\n1\n2\n0\n1\n0\n0\n2\n"));
    kt::runSession(box, stage.program, {}, std::string(stage.script) + " F7 Esc Esc \"n\" \"n\"", {"NO_COLOR=1"});
    const Uncoloured screen(box.screen("s.txt"));
    for (auto [one, other] : stage.apart) {
      ASSERT_TRUE(screen.shows(one) && screen.shows(other)) << std::hex << int{one} << " " << int{other};
      EXPECT_FALSE(screen.style(one) == screen.style(other)) << std::hex << int{one} << " and " << int{other};
    }
  }
}

}  // namespace

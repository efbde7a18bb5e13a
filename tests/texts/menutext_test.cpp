// The menu texts of ruslat.dat as the menus read them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "menutext.h"
#include "session.h"

namespace {

// readMenuText works in the current directory.
class MenuText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(getcwd(home.data(), home.size()));
    ASSERT_EQ(chdir(box.dir().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(home.data()), 0); }
  kt::Sandbox box;
  std::array<char, 4096> home{};
  std::array<char, kMenuTextSize> text{};
};

TEST_F(MenuText, FindsTheLineAfterTheKey) {
  box.write("ruslat.dat", kt::dos("comment\n10100 bar\nA,B,C\n10200\nx,y\n10400\n"));
  EXPECT_EQ(readMenuText("10200", text.data()), kMenuTextFound);
  EXPECT_STREQ(text.data(), "x,y");
  EXPECT_EQ(readMenuText("10100", text.data()), kMenuTextFound);
  EXPECT_STREQ(text.data(), "A,B,C");
  // A key without a line after it, and a key that is not there, leave the text as it was.
  EXPECT_EQ(readMenuText("10400", text.data()), kMenuTextMissing);
  EXPECT_EQ(readMenuText("10300", text.data()), kMenuTextMissing);
  EXPECT_STREQ(text.data(), "A,B,C");
}

TEST_F(MenuText, LongLinesAndBareLineEnds) {
  box.write("ruslat.dat", "10100\n" + std::string(100, 'w') + "\n");
  EXPECT_EQ(readMenuText("10100", text.data()), kMenuTextFound);
  EXPECT_EQ(std::string(text.data()), std::string(78, 'w'));
  box.write("ruslat.dat", "10100\r\nA,B");  // the last line keeps its last character
  EXPECT_EQ(readMenuText("10100", text.data()), kMenuTextFound);
  EXPECT_STREQ(text.data(), "A,B");
  box.write("ruslat.dat", std::string("10100\nMa\0n,View\n", 16));  // a NUL cuts no entries off
  EXPECT_EQ(readMenuText("10100", text.data()), kMenuTextFound);
  EXPECT_STREQ(text.data(), "Ma n,View");
}

TEST_F(MenuText, JunkFilesGiveBoundedTexts) {
  const std::string junk[] = {"",
                              "10100",
                              "10100\n",
                              "10100" + std::string(5000, ',') + "\n" + std::string(5000, ','),
                              std::string("10100\n\0\0,\r\r\n10200\n", 18),
                              "\r\r\r10100\r\n\x01\xff\xfe,\x1b[2J\n"};
  for (const auto& file : junk) {
    box.write("ruslat.dat", file);
    for (const char* key : {"10100", "10200"}) {
      text.fill('k');
      text.back() = '\0';
      readMenuText(key, text.data());
      EXPECT_LE(std::string(text.data()).size(), 79u);
    }
  }
}

TEST_F(MenuText, MissingFile) {
  text[0] = 'k';
  EXPECT_EQ(readMenuText("10100", text.data()), kMenuTextMissing);
  EXPECT_EQ(text[0], 'k');
}

TEST(MenuTextData, OurMenusFitTheirLimits) {
  std::array<char, 4096> home{};
  ASSERT_TRUE(getcwd(home.data(), home.size()));
  ASSERT_EQ(chdir(KELVORA_DATA_DIR), 0);
  const std::array<std::pair<const char*, int>, 4> menus{{{"10100", 3}, {"10200", 6}, {"10300", 2}, {"10400", 2}}};
  std::vector<std::string> bar;
  for (auto [key, items] : menus) {
    std::array<char, kMenuTextSize> text{};
    ASSERT_EQ(readMenuText(key, text.data()), kMenuTextFound) << key;
    std::vector<std::string> fields{""};
    for (char c : std::string(text.data())) {
      if (c == ',') fields.emplace_back();
      else fields.back().push_back(c);
    }
    EXPECT_EQ(static_cast<int>(fields.size()), items) << key;
    for (const auto& f : fields) EXPECT_TRUE(!f.empty() && f.size() <= 29) << key << ": " << f;
    if (bar.empty()) bar = fields;
  }
  ASSERT_EQ(chdir(home.data()), 0);
  for (std::size_t i = 0; i < bar.size(); ++i)
    for (std::size_t j = i + 1; j < bar.size(); ++j) EXPECT_NE(bar[i][0] | 0x20, bar[j][0] | 0x20);
}
}  // namespace

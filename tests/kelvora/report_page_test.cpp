// The report of the sample choice as a web page and as data: against the stored files,
// through a validator, in a real browser, and against the documented form of the data.

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "picture.h"
#include "session.h"

namespace {

std::string fixture(const std::string& name) {
  return kt::readFile(std::string(KELVORA_SOURCE_DIR) + "/tests/kelvora/" + name);
}

// The sample choice played in a sandbox; its report written there as report.html.
class SampleReport : public ::testing::Test {
 protected:
  void SetUp() override {
    box.copyData();
    ASSERT_EQ(kt::runSession(box, "kelvora", {}, fixture("choice.keys")).status, 0);
    html = kt::runSession(box, "kelvora", {"--report", "--html"}, "");
    json = kt::runSession(box, "kelvora", {"--report", "--json"}, "");
    ASSERT_EQ(html.status, 0) << html.err;
    ASSERT_EQ(json.status, 0) << json.err;
    box.write("report.html", html.out);
  }
  kt::Sandbox box;
  kt::RunResult html, json;
};

TEST_F(SampleReport, PageAndDataAsStored) {
  EXPECT_EQ(html.out, fixture("choice_report.html"));
  EXPECT_EQ(json.out, fixture("choice_report.json"));
}

// Nothing is fetched: no script, style sheet, font or image from anywhere; links go only
// to parts of the page.
TEST_F(SampleReport, PageIsValidAndSelfContained) {
  for (const char* outside : {"<script", "<link", "<img", "src=", "@import", "@font-face"})
    EXPECT_EQ(html.out.find(outside), std::string::npos) << outside;
  for (const std::string reference : {"href=\"", "url("})
    for (std::size_t at = 0; (at = html.out.find(reference, at)) != std::string::npos; ++at)
      EXPECT_EQ(html.out[at + reference.size()], '#') << html.out.substr(at, 40);
  EXPECT_NE(html.out.find("<a href=\"#drops\">Why the others left</a>"), std::string::npos);
  const auto tidy = kt::toolOnPath({"tidy"});
  ASSERT_TRUE(tidy) << "tidy is missing: scripts/deps installs it";
  const auto checked = kt::runTool(box, *tidy, {"-q", "-e", "report.html"});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.err, "");
}

// The page read by Chromium: it loads without an error, its pictures are drawn in the
// shades of the best and the worst values, and it prints.
TEST_F(SampleReport, ABrowserShowsAndPrintsThePage) {
  const auto browser = kt::toolOnPath({"chromium-headless-shell", "chromium"});
  if (!browser) GTEST_SKIP() << "no headless Chromium here, and scripts/deps could not install one";
  std::vector<std::string> flags{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=" + box.path("profile").string()};
  if (geteuid() == 0) flags.push_back("--no-sandbox");
  const std::string page = "file://" + box.path("report.html").string();
  auto run = [&](std::vector<std::string> more) {
    std::vector<std::string> args = flags;
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(page);
    return kt::runTool(box, *browser, args);
  };

  const auto dom = run({"--enable-logging=stderr", "--v=0", "--dump-dom"});
  ASSERT_EQ(dom.status, 0) << dom.err;
  EXPECT_EQ(dom.err.find("CONSOLE"), std::string::npos) << dom.err;  // no script error, no failed load
  EXPECT_NE(dom.out.find("<title>The values of every alternative</title>"), std::string::npos);
  EXPECT_NE(dom.out.find("<title>The chain of drops</title>"), std::string::npos);

  ASSERT_EQ(run({"--window-size=1100,1400", "--screenshot=" + box.path("page.png").string()}).status, 0);
  const auto shot = kt::readPicture(box.path("page.png"));
  ASSERT_TRUE(shot);
  const std::set<uint32_t> colours(shot->rgb.begin(), shot->rgb.end());
  EXPECT_TRUE(colours.count(0xfde725)) << "the best value's shade";
  EXPECT_TRUE(colours.count(0x440154)) << "the worst value's shade";

  ASSERT_EQ(run({"--print-to-pdf=" + box.path("page.pdf").string()}).status, 0);
  const std::string pdf = box.read("page.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_GT(pdf.size(), 10000u);
}

// The data as the guide documents it ("The report as data").
TEST_F(SampleReport, DataHasTheDocumentedForm) {
  const auto data = nlohmann::json::parse(json.out);
  EXPECT_EQ(data["format"], "kelvora-report 1");
  EXPECT_EQ(data["winner"], "Elm Court");
  const auto& criteria = data["criteria"];
  ASSERT_EQ(criteria.size(), 6u);
  EXPECT_EQ(criteria[0]["name"], "Rent");
  EXPECT_EQ(criteria[0]["scale"][0], "up to 700 a month");
  std::set<std::string> names;
  for (const auto& c : criteria) names.insert(c["name"]);

  const auto& alternatives = data["alternatives"];
  ASSERT_EQ(alternatives.size(), 6u);
  EXPECT_EQ(alternatives[0]["name"], "Elm Court");
  EXPECT_TRUE(alternatives[0]["left_in_round"].is_null());
  EXPECT_EQ(alternatives[0]["adjusted"], nlohmann::json::array({"Rent"}));
  EXPECT_EQ(alternatives[0]["values"][0], "up to 700 a month");
  const auto& questions = data["questions"];
  ASSERT_EQ(questions.size(), 16u);
  for (const auto& q : questions) {
    EXPECT_TRUE(q["round"].is_number_integer() && q["number"].is_number_integer());
    EXPECT_EQ(q["left"]["grades"].size(), 6u);
    EXPECT_TRUE(std::set<std::string>({"left", "right", "equal", "hard"}).count(q["answer"]));
  }

  // The drops in the order they happened, the same as the table's after the winner.
  const auto& drops = data["drops"];
  ASSERT_EQ(drops.size(), 5u);
  for (std::size_t i = 0; i < drops.size(); ++i) {
    const auto& d = drops[i];
    EXPECT_EQ(d["worse"], alternatives[i + 1]["name"]);
    EXPECT_EQ(d["round"], alternatives[i + 1]["left_in_round"]);
    EXPECT_EQ(d["better"], "Elm Court");
    for (const auto& w : d["weighed_by"]) {
      EXPECT_TRUE(names.count(w["criterion"]));
      EXPECT_LT(w["question"].get<std::size_t>(), questions.size());
    }
    EXPECT_TRUE(d["firm"]["proven_again"].get<bool>());
    for (const auto& step : d["firm"]["breaking_steps"]) EXPECT_EQ(std::abs(step["to"].get<int>() - step["from"].get<int>()), 1);
  }
  EXPECT_EQ(drops[3]["by"], "dominance");
  EXPECT_EQ(drops[3]["weighed_by"].size(), 0u);
  EXPECT_EQ(drops[0]["weighed_by"].size(), 2u);

  const auto& rounds = data["rounds"];
  ASSERT_EQ(rounds.size(), 7u);
  EXPECT_EQ(rounds[2]["outcome"], "kept");
  EXPECT_EQ(rounds[2]["proof"]["worse"], "Park View");
  EXPECT_EQ(rounds[4]["outcome"], "undecided");
  EXPECT_EQ(rounds[4]["comparisons"].size(), 2u);
  EXPECT_EQ(data["contradictions"].size(), 0u);
  ASSERT_EQ(data["adjustments"].size(), 1u);
  EXPECT_EQ(data["adjustments"][0]["after_round"], 5);
  EXPECT_EQ(data["adjustments"][0]["from"], 3);
  EXPECT_EQ(data["adjustments"][0]["to"], 1);
}

}  // namespace

#include "pictures.h"

#include <algorithm>
#include <array>

#include "pc.h"
#include "story.h"

namespace {

// From the best value of a scale to the worst: light to dark, so that the order stays
// plain without colour vision and on a grey print; the words are in every cell anyway,
// black on the three light shades and white on the two dark ones, for contrast.
constexpr std::array<const char*, 5> kShades{"#fde725", "#5ec962", "#21918c", "#3b528b", "#440154"};

int shadeOf(int grade, int steps) {
  if (steps <= 1 || grade <= 1) return 0;
  return std::clamp((grade - 1) * 4 / (steps - 1), 0, 4);
}

std::string num(int n) { return std::to_string(n); }

// Up to `count` lines of about `most` characters, broken between words; a longer rest is cut.
std::vector<std::string> wrapped(const std::string& text, std::size_t most, std::size_t count) {
  std::vector<std::string> lines{""};
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > most) {
      if (lines.size() == count) {
        line += "\u2026";
        break;
      }
      lines.push_back(word);
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
    start = end + 1;
  }
  return lines;
}

// The lines centred on y.
std::string textLines(const std::string& text, int x, int y, std::size_t most, const char* attributes,
                      std::size_t count = 2) {
  const auto lines = wrapped(text, most, count);
  std::string out;
  int dy = 4 - 6 * static_cast<int>(lines.size() - 1);
  for (const std::string& line : lines) {
    out += "<text x=\"" + num(x) + "\" y=\"" + num(y + dy) + "\" " + attributes + ">" + htmlText(line) + "</text>";
    dy += 12;
  }
  return out;
}

std::string rect(int x, int y, int w, int h, const std::string& fill, const std::string& extra = "") {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"" +
         fill + "\" " + extra + "/>";
}

std::string svgStart(int width, int height, const std::string& title, const std::string& description) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\" width=\"" +
         num(width) + "\" height=\"" + num(height) + "\" role=\"img\">" +
         "<title>" + htmlText(title) + "</title><desc>" + htmlText(description) + "</desc>";
}

std::string leftWords(const StoryAlternative& a, const Story& s) {
  if (a.name == s.winner) return "winner";
  if (!a.leftIn) return s.winner.empty() ? "still in" : "not compared";
  return "left in round " + num(a.leftIn) + (a.dominance ? ", dominance" : "");
}

}  // namespace

std::string htmlText(const std::string& text) {
  std::string out;
  for (char c : pc::printable(text, pc::Tabs::escape)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string valuesPicture(const Story& s) {
  constexpr int nameW = 150, cellW = 96, headH = 44, rowH = 46, legendH = 46;
  const int columns = static_cast<int>(s.criteria.size());
  const int width = std::max(nameW + columns * cellW + 2, 560);
  const int height = headH + static_cast<int>(s.alternatives.size()) * rowH + legendH;
  std::string out = svgStart(width, height, "The values of every alternative",
                             "One row an alternative, the winner first and the others in the order they left; one "
                             "column a criterion. Each cell holds the value in words and is shaded by its place on "
                             "the criterion's scale, light for the best value and dark for the worst.");
  for (int c = 0; c < columns; ++c)
    out += textLines(s.criteria[c].name, nameW + c * cellW + cellW / 2, headH / 2, 15,
                     "text-anchor=\"middle\" font-weight=\"bold\"");
  int y = headH;
  for (const StoryAlternative& a : s.alternatives) {
    const bool winner = a.name == s.winner;
    out += "<g><title>" + htmlText(a.name + ": " + leftWords(a, s)) + "</title>";
    out += textLines((winner ? "\u2605 " : "") + a.name, 6, y + rowH / 2 - 7, 20, winner ? "font-weight=\"bold\"" : "", 1);
    out += textLines(leftWords(a, s), 6, y + rowH / 2 + 9, 30, "class=\"note\"", 1);
    for (int c = 0; c < columns; ++c) {
      const int grade = static_cast<std::size_t>(c) < a.grades.size() ? a.grades[c] : 0;
      const int shade = shadeOf(grade, static_cast<int>(s.criteria[c].values.size()));
      const int x = nameW + c * cellW;
      out += rect(x + 1, y + 1, cellW - 2, rowH - 2, kShades[shade], "stroke=\"#ffffff\"");
      const bool adjusted = std::count(a.adjusted.begin(), a.adjusted.end(), c) > 0;
      out += textLines(valueWords(s, c, grade) + (adjusted ? " *" : ""), x + cellW / 2, y + rowH / 2, 15,
                       shade < 3 ? "text-anchor=\"middle\" fill=\"#000000\"" : "text-anchor=\"middle\" fill=\"#ffffff\"", 3);
    }
    if (winner) out += rect(2, y, width - 4, rowH, "none", "stroke=\"#000000\" stroke-width=\"3\"");
    out += "</g>";
    y += rowH;
  }
  // The legend: the shades from the best value to the worst.
  y += 12;
  out += "<text x=\"6\" y=\"" + num(y + 14) + "\">Best value</text>";
  for (int i = 0; i < 5; ++i) out += rect(80 + i * 30, y, 28, 20, kShades[i], "stroke=\"#000000\" stroke-width=\"0.5\"");
  out += "<text x=\"" + num(80 + 5 * 30 + 6) + "\" y=\"" + num(y + 14) + "\">worst value</text>";
  out += "<text x=\"" + num(80 + 5 * 30 + 90) + "\" y=\"" + num(y + 14) + "\">\u2605 the winner (framed); * adjusted</text>";
  return out + "</svg>";
}

std::string dropsPicture(const Story& s) {
  std::vector<const Round*> verdicts;
  for (const Round& r : s.rounds)
    if (r.verdict && (r.ending == Ending::dropped || r.ending == Ending::kept)) verdicts.push_back(&r);
  constexpr int boxW = 170, boxH = 30, rowH = 58, left = 10, right = 470, top = 16;
  const int width = right + boxW + 10;
  const int height = top + std::max<int>(1, static_cast<int>(verdicts.size())) * rowH + 40;
  std::string out = svgStart(width, height, "The chain of drops",
                             "One row a round that proved an alternative worse, in order: the worse one on the left, "
                             "an arrow to the one it was proven worse than, and over the arrow the round and how: by "
                             "dominance (dashed line), by your answers (solid line, with the questions), or proven worse "
                             "but kept (dotted line).");
  out += "<defs><marker id=\"arrow\" markerWidth=\"10\" markerHeight=\"8\" refX=\"9\" refY=\"4\" orient=\"auto\">"
         "<path d=\"M0,0 L10,4 L0,8 z\" fill=\"#000000\"/></marker></defs>";
  if (verdicts.empty())
    out += "<text x=\"" + num(left) + "\" y=\"" + num(top + 20) + "\">No alternative has been proven worse yet.</text>";
  int y = top;
  for (const Round* r : verdicts) {
    const Verdicted& v = *r->verdict;
    const bool kept = r->ending == Ending::kept;
    std::string how;
    if (kept) how = "proven worse, but kept";
    else if (v.dominance) how = "left by dominance";
    else {
      std::vector<int> numbers;
      for (const Weighing& w : v.weighings) numbers.push_back(s.questions[w.question].number);
      std::sort(numbers.begin(), numbers.end());
      numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
      how = "left by your answers";
      for (std::size_t i = 0; i < numbers.size(); ++i)
        how += (i == 0 ? (numbers.size() == 1 ? " to question " : " to questions ") : i + 1 == numbers.size() ? " and " : ", ") +
               num(numbers[i]);
    }
    const std::string label = "Round " + num(r->number) + ": " + v.worse + " " + how + ", against " + v.better;
    out += "<g><title>" + htmlText(label) + "</title>";
    const int boxY = y + 18;
    out += rect(left, boxY, boxW, boxH, kept ? "#ffffff" : "#dddddd", "stroke=\"#000000\"");
    out += textLines(v.worse, left + boxW / 2, boxY + boxH / 2, 26, "text-anchor=\"middle\"");
    const bool winner = v.better == s.winner;
    out += rect(right, boxY, boxW, boxH, "#ffffff", winner ? "stroke=\"#000000\" stroke-width=\"3\"" : "stroke=\"#000000\"");
    out += textLines((winner ? "\u2605 " : "") + v.better, right + boxW / 2, boxY + boxH / 2, 26,
                     winner ? "text-anchor=\"middle\" font-weight=\"bold\"" : "text-anchor=\"middle\"");
    const char* dash = kept ? " stroke-dasharray=\"2 4\"" : v.dominance ? " stroke-dasharray=\"8 4\"" : "";
    out += "<line x1=\"" + num(left + boxW) + "\" y1=\"" + num(boxY + boxH / 2) + "\" x2=\"" + num(right - 2) + "\" y2=\"" +
           num(boxY + boxH / 2) + "\" stroke=\"#000000\" stroke-width=\"2\"" + dash + " marker-end=\"url(#arrow)\"/>";
    out += "<text x=\"" + num((left + boxW + right) / 2) + "\" y=\"" + num(boxY + 8) + "\" text-anchor=\"middle\">" +
           htmlText("Round " + num(r->number) + ": " + how) + "</text>";
    out += "</g>";
    y += rowH;
  }
  if (!s.winner.empty())
    out += "<text x=\"" + num(left) + "\" y=\"" + num(y + 26) + "\" font-weight=\"bold\">" +
           htmlText("\u2605 " + s.winner + " is the winner.") + "</text>";
  return out + "</svg>";
}

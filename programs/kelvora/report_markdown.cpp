// The report as Markdown: names and values shown as they are, never as formatting.

#include <string_view>

#include "document.h"
#include "pc.h"
#include "report.h"

namespace {

std::string md(std::string_view text) {
  std::string out;
  for (char c : pc::printable(text, pc::Tabs::escape)) {
    if (std::string_view("\\`*_[]<>#|").find(c) != std::string_view::npos) out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

std::string spans(const Inline& text) {
  std::string out;
  for (const Span& s : text) out += s.strong ? "**" + md(s.text) + "**" : md(s.text);
  return out;
}

void items(std::string& out, const std::vector<ListItem>& list, bool numbered, const std::string& indent) {
  int n = 0;
  for (const ListItem& item : list) {
    const std::string mark = numbered ? std::to_string(++n) + ". " : "- ";
    out += indent + mark + spans(item.text) + "\n";
    items(out, item.items, false, indent + std::string(mark.size(), ' '));
  }
}

void table(std::string& out, const TableBlock& t) {
  std::string line = "|", rule = "|";
  for (const std::string& h : t.header) {
    line += " " + md(h) + " |";
    rule += "---|";
  }
  out += line + "\n" + rule + "\n";
  for (const auto& row : t.rows) {
    out += "|";
    for (const Inline& cell : row) out += " " + spans(cell) + " |";
    out += "\n";
  }
}

}  // namespace

std::string markdownOf(const Document& d) {
  std::string out = "# " + md(d.title) + "\n";
  for (const Block& b : d.blocks) {
    out += "\n";
    switch (b.kind) {
      case Block::Kind::heading: out += std::string(static_cast<std::size_t>(b.level), '#') + " " + spans(b.text) + "\n"; break;
      case Block::Kind::paragraph: out += spans(b.text) + "\n"; break;
      case Block::Kind::list: items(out, b.items, false, ""); break;
      case Block::Kind::numbered: items(out, b.items, true, ""); break;
      case Block::Kind::table: table(out, b.table); break;
    }
  }
  return out;
}

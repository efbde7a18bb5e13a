// The report as one web page that needs nothing from elsewhere: no script, font or image
// to fetch, the pictures drawn inline, a print style for A4.

#include "document.h"
#include "pictures.h"
#include "report.h"
#include "story.h"

namespace {

constexpr const char* kStyle = R"(
:root { color-scheme: light; }
body { font-family: sans-serif; line-height: 1.45; max-width: 62rem; margin: 1.5rem auto; padding: 0 1rem; color: #000; background: #fff; }
h1 { font-size: 1.7rem; margin-bottom: 0.4rem; }
h2 { font-size: 1.3rem; margin-top: 2rem; border-bottom: 1px solid #888; }
h3 { font-size: 1.1rem; margin-top: 1.4rem; }
figure { margin: 1rem 0; }
figure svg { max-width: 100%; height: auto; font-family: sans-serif; font-size: 11px; }
figure svg .note { font-size: 9.5px; }
figcaption { font-size: 0.9rem; color: #333; }
table { border-collapse: collapse; margin: 0.8rem 0; font-size: 0.9rem; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.3rem; }
th, td { border: 1px solid #888; padding: 0.25rem 0.45rem; text-align: left; vertical-align: top; }
thead th { background: #eee; }
li { margin: 0.2rem 0; }
nav ul { display: flex; flex-wrap: wrap; gap: 0.3rem 1.2rem; list-style: none; padding: 0; }
a { color: #0645ad; }
svg, .shade { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
@media print {
  @page { size: A4; margin: 14mm; }
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; }
  h2, h3 { break-after: avoid; }
  figure, table, li { break-inside: avoid; }
  nav { display: none; }
}
)";

std::string spans(const Inline& text) {
  std::string out;
  for (const Span& s : text) out += s.strong ? "<strong>" + htmlText(s.text) + "</strong>" : htmlText(s.text);
  return out;
}

void items(std::string& out, const std::vector<ListItem>& list, bool numbered) {
  out += numbered ? "<ol>\n" : "<ul>\n";
  for (const ListItem& item : list) {
    out += "<li>" + spans(item.text);
    if (!item.items.empty()) {
      out += "\n";
      items(out, item.items, false);
    }
    out += "</li>\n";
  }
  out += numbered ? "</ol>\n" : "</ul>\n";
}

void table(std::string& out, const TableBlock& t) {
  out += "<table>\n<caption>" + htmlText(t.caption) + "</caption>\n<thead><tr>";
  for (const std::string& h : t.header) out += "<th scope=\"col\">" + htmlText(h) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const auto& row : t.rows) {
    out += "<tr>";
    for (std::size_t i = 0; i < row.size(); ++i)
      out += i == 0 ? "<th scope=\"row\">" + spans(row[i]) + "</th>" : "<td>" + spans(row[i]) + "</td>";
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

void block(std::string& out, const Block& b) {
  switch (b.kind) {
    case Block::Kind::heading: {
      const std::string tag = "h" + std::to_string(b.level);
      out += "<" + tag + (b.id.empty() ? "" : " id=\"" + htmlText(b.id) + "\"") + ">" + spans(b.text) + "</" + tag + ">\n";
      break;
    }
    case Block::Kind::paragraph: out += "<p>" + spans(b.text) + "</p>\n"; break;
    case Block::Kind::list: items(out, b.items, false); break;
    case Block::Kind::numbered: items(out, b.items, true); break;
    case Block::Kind::table: table(out, b.table); break;
  }
}

// Links to the parts of the page, for readers who move by them.
void contents(std::string& out, const Document& d) {
  out += "<nav aria-label=\"Contents\">\n<ul>\n<li><a href=\"#pictures\">In pictures</a></li>\n";
  for (const Block& b : d.blocks)
    if (b.kind == Block::Kind::heading && b.level == 2 && !b.id.empty())
      out += "<li><a href=\"#" + htmlText(b.id) + "\">" + spans(b.text) + "</a></li>\n";
  out += "</ul>\n</nav>\n";
}

void pictures(std::string& out, const Story& story) {
  out += "<section aria-labelledby=\"pictures\">\n<h2 id=\"pictures\">In pictures</h2>\n";
  out += "<figure>\n" + valuesPicture(story) +
         "\n<figcaption>Every alternative on every criterion, shaded from the best value of each scale (light) "
         "to the worst (dark); the winner framed and starred. The same values are in the table below.</figcaption>\n"
         "</figure>\n";
  out += "<figure>\n" + dropsPicture(story) +
         "\n<figcaption>Who left against whom, in the order of the rounds, and how each was proven worse. Each proof "
         "is told in full below.</figcaption>\n</figure>\n</section>\n";
}

}  // namespace

std::string htmlOf(const Story& story, const Document& d) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                    htmlText(d.title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n<h1>" +
                    htmlText(d.title) + "</h1>\n";
  // The summary first, then the pictures, then the rest of the story.
  std::size_t next = 0;
  if (!d.blocks.empty() && d.blocks.front().kind == Block::Kind::paragraph) block(out, d.blocks[next++]);
  contents(out, d);
  pictures(out, story);
  for (; next < d.blocks.size(); ++next) block(out, d.blocks[next]);
  return out + "</main>\n</body>\n</html>\n";
}

#pragma once
// A report as a plain document: headings, paragraphs, lists and tables of plain text. The
// story is told once into it; each writer only writes it in its format.

#include <string>
#include <vector>

struct Span {
  std::string text;
  bool strong = false;
};
using Inline = std::vector<Span>;

struct ListItem {
  Inline text;
  std::vector<ListItem> items;  // a list under it
};

struct TableBlock {
  std::string caption;
  std::vector<std::string> header;
  std::vector<std::vector<Inline>> rows;  // the first cell of a row heads the row
};

struct Block {
  enum class Kind { heading, paragraph, list, numbered, table } kind = Kind::paragraph;
  int level = 2;  // of a heading
  std::string id;  // of a heading, for links in the page
  Inline text;
  std::vector<ListItem> items;
  TableBlock table;
};

struct Document {
  std::string title;
  std::vector<Block> blocks;
};

struct Story;
// The story in words.
Document documentOf(const Story& story);

#pragma once
// The report's pictures as inline SVG, each with its title and description for screen
// readers: the table of values coloured from best to worst of each scale, the winner
// marked, and the chain of drops (who left against whom, by dominance or by which answers).

#include <string>

struct Story;

std::string valuesPicture(const Story& story);
std::string dropsPicture(const Story& story);
// Text for HTML: printable, with the characters HTML gives a meaning escaped.
std::string htmlText(const std::string& text);

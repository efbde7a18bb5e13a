#pragma once
// The check of the help texts (help.dat): every section the programs show, as the help viewer
// cuts it into pages.

#include <string>

#include "checker.h"

void checkHelp(Checker& check, const std::string& text);

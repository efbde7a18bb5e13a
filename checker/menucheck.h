#pragma once
// The check of the menu texts (ruslat.dat): every menu's key and entries, as the menus read them.

#include <string>

#include "checker.h"

void checkMenus(Checker& check, const std::string& text);

#pragma once
// The checks of the problem's two files, read with the programs' own readers: the criteria
// (kelvattr.dat, criteriacheck.cpp) and the alternatives (kelvalt.dat, alternativescheck.cpp).
// Each fills the problem's table; recordcheck.h holds what they share.

#include <string>

#include "checker.h"

// The criteria as the programs read them; the count without an empty last one made by a
// trailing empty line.
int checkCriteria(Checker& check, const std::string& text);
// The alternatives as the programs count them, graded on m criteria.
int checkAlternatives(Checker& check, const std::string& text, int m);

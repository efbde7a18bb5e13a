#pragma once
// For unit tests: the library's state as at program start (use with pc::reset_machine).

void scr_reset_for_tests();
void con_reset_for_tests();
void winlib_reset_for_tests();  // all of the above and the window table

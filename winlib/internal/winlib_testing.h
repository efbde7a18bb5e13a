#pragma once
// For tests, benchmarks and fuzz targets: the library's state as at program start (use
// with pc::reset_machine).

#ifndef KELVORA_WINLIB_INTERNALS
#error "a header of the window library's own: link winlib_internals (tests, bench, fuzz)"
#endif

void scr_reset_for_tests();
void con_reset_for_tests();
void winlib_reset_for_tests();  // all of the above and the window table

#pragma once

// Narrow string literals in this project are Shift_JIS (code page 932) bytes: the build converts
// them from the UTF-8 sources (see cmake/Compiler.cmake). A build that cannot do that must say so.
#ifndef QMAKER_UTF8_LITERALS
static_assert(sizeof("\u3042") == 3,
              "narrow literals must be code page 932: compile with -fexec-charset=CP932");
#endif

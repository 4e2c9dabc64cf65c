# clang 14 cannot use libstdc++ 12's <expected>: the header is guarded on C++20
# concepts level 202002 and picks its destructor and copy/move constructors by
# constraints, which clang only learned in version 16. For fuzz builds we
# generate a copy of that header with those members written unconditionally
# (never trivial, same behaviour) and put it ahead of the system headers.
# Nothing of this reaches the shipped build, which uses g++.
include(CheckCXXSourceCompiles)
include(${CMAKE_CURRENT_LIST_DIR}/adapted_headers.cmake)

set(_pallix_expected_probe [=[
#include <expected>
#include <string>
std::expected<std::string, std::string> f(bool b) { if (b) return std::unexpected(std::string("e")); return std::string("v"); }
int main() { auto e = f(false); std::expected<void, std::string> v; return e.has_value() && v.has_value() ? 0 : 1; }
]=])

function(pallix_expected_include_dir out_var)
  set(${out_var} "" PARENT_SCOPE)
  check_cxx_source_compiles("${_pallix_expected_probe}" PALLIX_SYSTEM_EXPECTED_WORKS)
  if(PALLIX_SYSTEM_EXPECTED_WORKS)
    return()
  endif()

  # Find the header the compiler would use.
  file(WRITE ${CMAKE_BINARY_DIR}/expected_probe.cpp "#include <expected>\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++2b -H -fsyntax-only ${CMAKE_BINARY_DIR}/expected_probe.cpp
                  ERROR_VARIABLE trace OUTPUT_QUIET)
  string(REGEX MATCH "\\. ([^\n]*/expected)\n" _ "${trace}")
  set(system_header "${CMAKE_MATCH_1}")
  if(NOT system_header OR NOT EXISTS "${system_header}")
    message(FATAL_ERROR "fuzz build: cannot find the standard <expected> header to adapt")
  endif()

  file(READ "${system_header}" text)
  string(REPLACE "__cpp_concepts >= 202002L" "1" text "${text}")
  string(REPLACE "      constexpr ~expected() = default;\n" "" text "${text}")
  string(REPLACE "      expected(const expected&) = default;\n" "" text "${text}")
  string(REPLACE "      expected(expected&&) = default;\n" "" text "${text}")
  set(ws "[ \t\n]+")
  string(REGEX REPLACE "requires \\(!is_trivially_destructible_v<_Tp>\\)${ws}\\|\\| \\(!is_trivially_destructible_v<_Er>\\)" "" text "${text}")
  string(REPLACE "requires (!is_trivially_destructible_v<_Er>)" "" text "${text}")
  string(REGEX REPLACE "&& \\(!is_trivially_(copy|move)_constructible_v<_Tp>${ws}\\|\\| !is_trivially_(copy|move)_constructible_v<_Er>\\)" "" text "${text}")
  string(REGEX REPLACE "&& \\(!is_trivially_(copy|move)_constructible_v<_Er>\\)" "" text "${text}")

  set(dir ${CMAKE_BINARY_DIR}/old-clang-compat)
  file(WRITE ${dir}/expected "${text}")

  pallix_accept_adapted_headers(accepted ${dir} "${_pallix_expected_probe}" PALLIX_ADAPTED_EXPECTED_WORKS "<expected>")
  set(${out_var} ${accepted} PARENT_SCOPE)
endfunction()
